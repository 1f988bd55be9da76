#pragma once

#include <locale.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "TestPaths.h"
#include "model/LocalizedText.h"

// glibc's translation cache generation; raising it makes gettext forget the
// translations it looked up under the previous language.
extern "C" int _nl_msg_cat_cntr;

namespace pictova::testing {

// Looks texts up in `language` from the catalogues in `directory` for the life
// of the object, then goes back to the previous language and the build's
// catalogues, so that later tests in the same process see English again.
class ScopedLanguage {
 public:
  ScopedLanguage(const char* language, const std::filesystem::path& directory) {
    if (const char* previous = std::getenv("LANGUAGE")) previousLanguage_ = previous;
    previousLocale_ = setlocale(LC_MESSAGES, nullptr);
    setenv("LANGUAGE", language, 1);
    // gettext ignores LANGUAGE under the "C" locale; C.UTF-8 is always there.
    setlocale(LC_MESSAGES, "C.UTF-8");
    setLocaleDirectory(directory);
    ++_nl_msg_cat_cntr;
  }

  ~ScopedLanguage() {
    if (previousLanguage_)
      setenv("LANGUAGE", previousLanguage_->c_str(), 1);
    else
      unsetenv("LANGUAGE");
    setlocale(LC_MESSAGES, previousLocale_.c_str());
    setLocaleDirectory(PICTOVA_BUILD_LOCALE_DIR);
    ++_nl_msg_cat_cntr;
  }

  ScopedLanguage(const ScopedLanguage&) = delete;
  ScopedLanguage& operator=(const ScopedLanguage&) = delete;

 private:
  std::optional<std::string> previousLanguage_;
  std::string previousLocale_;
};

}  // namespace pictova::testing
