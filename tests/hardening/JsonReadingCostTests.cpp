// A parsed JSON value takes some hundred bytes however short its text, so a
// project file within its size limit could grow into gigabytes as it is
// read. Reading counts values and nesting as it goes and stops at the limits
// with the format error, in a child process with a 2 GB address space.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "hardening/ChildProcess.h"
#include "model/Error.h"
#include "model/JsonText.h"
#include "model/PictovaDocument.h"

namespace pictova::test {
namespace {

// Only a guard against a hang: under a loaded machine or the sanitizers the
// read takes 10–30 s.
constexpr std::chrono::seconds parseDeadline{120};
const std::string notJson = "The data couldn’t be read because it isn’t valid JSON.";

std::string readOutcome(const std::filesystem::path& location) {
  try {
    PictovaDocument::readProject(location);
    return "read";
  } catch (const Error& error) {
    return error.description();
  }
}

TEST(JsonReadingCost, A250MegabyteProjectOfSmallValuesIsRefusedCleanly) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("pictova-huge-json-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto file = folder / "Huge.json";
  {
    // Valid JSON of 250 MB, under the 256 MB single-file limit: one list
    // of 125 million zeros.
    std::ofstream out(file, std::ios::binary);
    std::string zeros;
    for (int i = 0; i < 1 << 19; ++i) zeros += "0,";
    out << "{\"name\":\"Huge\",\"colorMaps\":[";
    for (int i = 0; i < 250; ++i) out << zeros;
    out << "0]}";
  }
  ASSERT_LT(std::filesystem::file_size(file), PictovaDocument::maxSingleFileBytes);
  const auto outcome = runInChild([&] { return readOutcome(file); }, twoGigabytes, parseDeadline);
  EXPECT_TRUE(outcome.finished) << "signal " << outcome.signal << " after "
                                << outcome.elapsed.count() << " s";
  EXPECT_EQ(outcome.report, notJson);
  std::filesystem::remove_all(folder);
}

// At limits small enough to show: every value counts, at any depth, and
// one more value or one level deeper is refused.
TEST(JsonReadingCost, ValuesAndNestingUpToTheLimitsRead) {
  const JsonReadLimits limits{8, 3};
  const auto parses = [&](const std::string& text) {
    try {
      parseJson(text, limits);
      return std::string("parsed");
    } catch (const Error& error) {
      return error.description();
    }
  };
  const std::pair<const char*, const char*> cases[] = {
      {"[0,1,2,3,4,5,6]", "parsed"},
      {"[0,1,2,3,4,5,6,7]", notJson.c_str()},
      {"{\"a\":[true,null],\"b\":{\"c\":\"d\"},\"e\":1}", "parsed"},
      {"{\"a\":[true,null],\"b\":{\"c\":\"d\"},\"e\":[1,2]}", notJson.c_str()},
      {"[[[]]]", "parsed"},
      {"[[[[]]]]", notJson.c_str()},
      {"{\"a\":{\"b\":[{}]}}", notJson.c_str()},
  };
  for (const auto& [text, outcome] : cases) EXPECT_EQ(parses(text), outcome) << text;
}

}  // namespace
}  // namespace pictova::test
