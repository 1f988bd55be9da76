/*
 * Checks that UUID text parses in any letter case, comes back in upper case and is refused when
 * malformed, and that two generated ids differ.
 */
#include <gtest/gtest.h>

#include "model/Uuid.h"

using pictova::Uuid;

TEST(Uuid, TextIsUpperCaseAndParsesInAnyCase) {
  auto id = Uuid::fromString("0a1b2c3d-4e5f-6789-abcd-ef0123456789");
  ASSERT_TRUE(id);
  EXPECT_EQ(id->text(), "0A1B2C3D-4E5F-6789-ABCD-EF0123456789");
  EXPECT_EQ(Uuid::fromString(id->text()), id);
}

TEST(Uuid, RejectsMalformedText) {
  // Each string after the empty one breaks the form in one way.
  for (const char* text : {"", "0A1B2C3D4E5F6789ABCDEF0123456789", "0A1B2C3D-4E5F-6789-ABCD-EF012345678",
                           "0A1B2C3D-4E5F-6789-ABCD-EF012345678G", "{0A1B2C3D-4E5F-6789-ABCD-EF0123456789}",
                           "0A1B2C3D_4E5F-6789-ABCD-EF0123456789"})
    EXPECT_FALSE(Uuid::fromString(text)) << text;
}

TEST(Uuid, GeneratedIdsDiffer) { EXPECT_NE(Uuid::generate(), Uuid::generate()); }
