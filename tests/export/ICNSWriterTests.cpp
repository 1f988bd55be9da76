/*
 * Checks the ICNS container that the writer builds from a map of pixel sizes to PNG bytes. The
 * tests make fake image data, pass it to the writer as spans, then parse the result back into
 * elements and compare types, order, lengths and contents. The writer copies image bytes without
 * needing real PNGs, so plain filler is enough here. The last two tests cover which sizes are
 * required and which are ignored.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "export/ExportError.h"
#include "export/ICNSWriter.h"

namespace pictova {
namespace {

using Images = std::map<std::int64_t, std::span<const std::uint8_t>>;

// Joins four bytes with the most significant first, so 00 00 01 44 gives 324. The at() calls throw
// on a truncated container, which fails the test instead of reading past the end.
std::uint32_t bigEndian32(const std::vector<std::uint8_t>& data, std::size_t offset) {
  return std::uint32_t{data.at(offset)} << 24 | std::uint32_t{data.at(offset + 1)} << 16 |
         std::uint32_t{data.at(offset + 2)} << 8 | std::uint32_t{data.at(offset + 3)};
}

struct Element {
  std::string type;
  std::vector<std::uint8_t> data;
};

// Walks the elements of a container, checking every length on the way.
std::vector<Element> elements(const std::vector<std::uint8_t>& icns) {
  EXPECT_EQ(std::string(icns.begin(), icns.begin() + 4), "icns");
  EXPECT_EQ(bigEndian32(icns, 4), icns.size());
  std::vector<Element> out;
  // Elements start after the eight bytes of magic and total length checked above.
  std::size_t offset = 8;
  while (offset < icns.size()) {
    const auto length = bigEndian32(icns, offset + 4);
    EXPECT_GE(length, 8u);
    EXPECT_LE(offset + length, icns.size());
    // The expectations above only record a failure and carry on, so this break is what ends the
    // walk. A length of 0 would loop forever, and one past the end would give iterators outside
    // the buffer.
    if (length < 8 || offset + length > icns.size()) break;
    // The stored length includes the element's own 8-byte header, so the data is length - 8 bytes
    // long.
    out.push_back({std::string(icns.begin() + offset, icns.begin() + offset + 4),
                   {icns.begin() + offset + 8, icns.begin() + offset + length}});
    offset += length;
  }
  return out;
}

// Distinct, recognisable stand-ins for the PNG data of each size.
std::map<std::int64_t, std::vector<std::uint8_t>> fakePNGs(std::vector<std::int64_t> sizes) {
  std::map<std::int64_t, std::vector<std::uint8_t>> data;
  // The length tells sizes apart where the fill byte can't: 512 and 1024 both fill with 0, but
  // give 310 and 320 bytes.
  for (const auto size : sizes)
    data[size] = std::vector<std::uint8_t>(static_cast<std::size_t>(size % 251 + 300),
                                           static_cast<std::uint8_t>(size % 256));
  return data;
}

// The spans point into the caller's map, which must outlive them. Passing a temporary map works
// only within the one expression that also calls the writer.
Images view(const std::map<std::int64_t, std::vector<std::uint8_t>>& data) {
  Images images;
  for (const auto& [size, bytes] : data) images[size] = bytes;
  return images;
}

TEST(ICNSWriterTests, WritesEveryElementInTypeOrderWithBigEndianLengths) {
  const auto data = fakePNGs({1024, 16, 512, 64, 32, 256, 128});
  const auto icns = ICNSWriter::makeICNS(view(data));

  // Seven images become ten elements, since 32, 256 and 512 px each serve two types.
  const std::vector<std::pair<std::string, std::int64_t>> expected{
      {"icp4", 16},  {"icp5", 32},  {"ic11", 32},  {"ic12", 64},  {"ic07", 128},
      {"ic08", 256}, {"ic13", 256}, {"ic09", 512}, {"ic14", 512}, {"ic10", 1024}};
  const auto found = elements(icns);
  ASSERT_EQ(found.size(), expected.size());
  // Starts with the container header; each element then adds its own 8-byte header and its data.
  std::size_t total = 8;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(found[i].type, expected[i].first);
    EXPECT_EQ(found[i].data, data.at(expected[i].second)) << found[i].type;
    total += 8 + found[i].data.size();
  }
  EXPECT_EQ(icns.size(), total);

  // 16 px stand-in: 16 % 251 + 300 = 316 bytes, so the first element is 324 long.
  EXPECT_EQ(std::vector<std::uint8_t>(icns.begin() + 8, icns.begin() + 16),
            (std::vector<std::uint8_t>{'i', 'c', 'p', '4', 0x00, 0x00, 0x01, 0x44}));
}

TEST(ICNSWriterTests, NeedsOneOfTheTwoLargestSizes) {
  const auto onlyLarge = fakePNGs({1024});
  const auto found = elements(ICNSWriter::makeICNS(view(onlyLarge)));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].type, "ic10");

  // ic14 is 256 pt at 2x: 512 px, like ic09.
  const auto only512 = elements(ICNSWriter::makeICNS(view(fakePNGs({512}))));
  ASSERT_EQ(only512.size(), 2u);
  EXPECT_EQ(only512[0].type, "ic09");
  EXPECT_EQ(only512[1].type, "ic14");

  // Small sizes alone and an empty map must both end in the same error.
  for (const auto& sizes : {std::vector<std::int64_t>{16, 32}, std::vector<std::int64_t>{}}) {
    try {
      ICNSWriter::makeICNS(view(fakePNGs(sizes)));
      FAIL() << "an ICNS without a 512 or 1024 px image was accepted";
    } catch (const ExportError& error) {
      EXPECT_EQ(error.kind(), ExportError::Kind::iconutilFailed);
      EXPECT_EQ(error.description(),
                "The macOS ICNS could not be assembled from the generated iconset.");
    }
  }
}

TEST(ICNSWriterTests, SizesWithoutAnElementTypeAreLeftOut) {
  // 48 px has no type, so it is skipped without an error and only the 1024 px element remains.
  const auto data = fakePNGs({1024, 48});
  EXPECT_EQ(elements(ICNSWriter::makeICNS(view(data))).size(), 1u);
}

}  // namespace
}  // namespace pictova
