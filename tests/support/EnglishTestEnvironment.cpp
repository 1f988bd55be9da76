// Core tests expect the English texts unless a test picks a language itself,
// so the developer's own language settings must not leak in. This runs
// before any test looks a text up.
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
