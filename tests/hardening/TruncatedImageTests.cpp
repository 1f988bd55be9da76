/*
 * Decodes two JPEG fixtures whole and then with their last bytes cut off, and expects an image
 * from the whole file and none from the cut one.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "TestPaths.h"
#include "render/RasterImageDecoder.h"

namespace pictova::test {
namespace {

std::vector<std::uint8_t> fixture(const char* name) {
  std::ifstream in(std::string(PICTOVA_FIXTURES_DIR) + "/artwork/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// libjpeg fills the rows of a file that ends early with grey; we refuse it.
TEST(TruncatedImages, AJPEGThatEndsEarlyDecodesToNothing) {
  for (const char* name : {"red-blue.jpg", "red-blue-cmyk.jpg"}) {
    const auto whole = fixture(name);
    // A fixture that cannot be opened reads as an empty vector; stopping here names it and keeps
    // the subtraction below within the data.
    ASSERT_GT(whole.size(), 100u) << name;
    EXPECT_TRUE(RasterImageDecoder::decodeJPEG(whole)) << name;
    for (const std::size_t missing : {2, 8}) {
      const std::vector<std::uint8_t> cut(whole.begin(), whole.end() - std::ptrdiff_t(missing));
      EXPECT_FALSE(RasterImageDecoder::decodeJPEG(cut)) << name << " without " << missing;
    }
  }
}

}  // namespace
}  // namespace pictova::test
