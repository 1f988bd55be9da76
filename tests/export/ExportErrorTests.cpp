/*
 * Compares the full English text of export errors, built through their factory functions, with the
 * wording users are meant to read.
 */
#include <gtest/gtest.h>

#include "export/ExportError.h"

namespace pictova {
namespace {

TEST(ExportErrorTests, DescriptionsInEnglish) {
  struct Case {
    ExportError error;
    std::string message;
  };
  // 1048577 is 1024 * 1024 + 1, the first size over the limit. The two validation cases show that
  // problems are joined by "; " with none at the end, and that an empty list leaves just the
  // prefix with its trailing space.
  const Case cases[] = {
      {ExportError::renderFailed("icon-512.png"), "Could not render icon-512.png."},
      {ExportError::playStoreIconTooLarge(1048577),
       "Google Play icon is 1048577 bytes; the maximum is 1,024 KB."},
      {ExportError::transparentBackgroundUnsupported({"Android", "iOS & iPadOS"}),
       "Transparent backgrounds are not valid for Android, iOS & iPadOS. Select PNG Master only, "
       "or choose an opaque canvas background."},
      {ExportError::validationFailed({"a", "b"}), "Export validation failed: a; b"},
      {ExportError::validationFailed({}), "Export validation failed: "},
      {ExportError::iconutilFailed(),
       "The macOS ICNS could not be assembled from the generated iconset."},
      {ExportError::destinationMissing("/no/such"),
       "The export destination “/no/such” does not exist or is not a folder."},
      {ExportError::nameTooLong("x"), "The name “x” is too long for a file on this disk."},
      {ExportError::cancelled(), "The export was stopped."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.error.description(), c.message);
    // Code that catches only std::exception sees what(), so it has to carry the same text.
    EXPECT_STREQ(c.error.what(), c.message.c_str());
  }
}

}  // namespace
}  // namespace pictova
