// Export messages are checked in English, whatever the developer's language.
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class EnglishTestEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    unsetenv("LANGUAGE");
    setenv("LC_ALL", "C.UTF-8", 1);
  }
};

[[maybe_unused]] testing::Environment* const englishEnvironment =
    testing::AddGlobalTestEnvironment(new EnglishTestEnvironment);

}  // namespace
