// The ICO and ICNS readers package verification relies on, with hostile
// input.
#include <gtest/gtest.h>

#include <map>

#include "export/ICNSReader.h"
#include "export/ICNSWriter.h"
#include "export/ICOReader.h"
#include "export/PackageBytes.h"
#include "render/IconRenderer.h"

namespace pictova {
namespace {

using testing::appendBigEndian;
using testing::appendLittleEndian;
using testing::appendText;
using testing::ByteVector;

// ---- ICO ----

TEST(ICOReaderTests, ReadsEntriesWithZeroAs256) {
  // The header takes 6 bytes and each directory entry 16, so two entries put the first frame at 6
  // + 32 = 38 and the second at 38 + 10 = 48. The fill bytes 1 and 2 tell the frames apart.
  const auto bytes = testing::icoBytes({{16, 16, ByteVector(10, 1)}, {0, 0, ByteVector(7, 2)}});
  const auto directory = ICOReader::readDirectory(bytes);
  ASSERT_EQ(directory.problem, ICOReader::Problem::none);
  EXPECT_EQ(directory.entries,
            (std::vector<ICOReader::Entry>{{16, 16, 10, 38}, {256, 256, 7, 48}}));
  EXPECT_EQ(ICOReader::frameData(bytes, directory.entries[1])->size(), 7u);
  EXPECT_EQ(ICOReader::frameData(bytes, directory.entries[1])->front(), 2);
}

TEST(ICOReaderTests, RefusesBadHeadersAndShortDirectories) {
  struct Case {
    ByteVector bytes;
    ICOReader::Problem problem;
  };
  // Builds a bare six-byte header with a frame count of 0, so only the reserved and type fields
  // can decide the result.
  auto withType = [](int reserved, int type) {
    ByteVector out;
    appendLittleEndian(out, reserved, 2);
    appendLittleEndian(out, type, 2);
    appendLittleEndian(out, 0, 2);
    return out;
  };
  // Builds a valid header that claims count entries but is followed by only extra zero bytes. One
  // entry needs 16 bytes, so 15 is one short; 0xFFFF entries need 1,048,560 bytes and get 1,600.
  auto claiming = [](std::uint64_t count, std::size_t extra) {
    ByteVector out;
    appendLittleEndian(out, 0, 2);
    appendLittleEndian(out, 1, 2);
    appendLittleEndian(out, count, 2);
    out.resize(out.size() + extra);
    return out;
  };
  for (const auto& c : std::vector<Case>{
           {{}, ICOReader::Problem::invalidHeader},
           {{0, 0, 1, 0, 1}, ICOReader::Problem::invalidHeader},  // five bytes
           {withType(1, 1), ICOReader::Problem::invalidHeader},
           {withType(0, 2), ICOReader::Problem::invalidHeader},  // a cursor
           {withType(0, 1), ICOReader::Problem::none},           // no frames at all
           {claiming(1, 15), ICOReader::Problem::truncatedDirectory},
           {claiming(0xFFFF, 16 * 100), ICOReader::Problem::truncatedDirectory},
       })
    EXPECT_EQ(ICOReader::readDirectory(c.bytes).problem, c.problem);
}

// An offset and size whose 32-bit sum wraps to a small number must not be
// taken for a frame inside the file.
TEST(ICOReaderTests, FrameBoundsAreComputedWithoutWrapping) {
  // The file is 6 + 16 + 40 = 62 bytes long and its frame starts at 22.
  const auto bytes = testing::icoBytes({{16, 16, ByteVector(40, 0)}});
  // Size 0x20 plus offset 0xFFFFFFF0 is 0x10 in 32 bits, which would look like an end at byte 16
  // of 62.
  const ICOReader::Entry wrapping{16, 16, 0x20, 0xFFFFFFF0};
  EXPECT_FALSE(ICOReader::frameData(bytes, wrapping));
  EXPECT_FALSE(ICOReader::frameData(bytes, {16, 16, 0xFFFFFFFF, 0xFFFFFFFF}));
  EXPECT_FALSE(ICOReader::frameData(bytes, {16, 16, 0, 22}));   // empty
  EXPECT_FALSE(ICOReader::frameData(bytes, {16, 16, 41, 22}));  // one byte past the end
  EXPECT_TRUE(ICOReader::frameData(bytes, {16, 16, 40, 22}));   // exactly to the end
}

// ---- ICNS ----

struct ICNSElement {
  std::string type;
  // Includes the 8 header bytes, so a consistent element has length = payload + 8.
  std::uint64_t length;  // as declared in the element header
  std::size_t payload;   // bytes actually following the header
};

// Writes the declared length and the payload independently, so a case can make them disagree. The
// file's total length stays 0, and the walk cases below still expect sizes, so elementSizes must
// not depend on that field.
ByteVector icnsWith(const std::vector<ICNSElement>& elements) {
  ByteVector out;
  appendText(out, "icns");
  appendBigEndian(out, 0, 4);
  for (const auto& element : elements) {
    appendText(out, element.type);
    appendBigEndian(out, element.length, 4);
    out.resize(out.size() + element.payload, 0);
  }
  return out;
}

TEST(ICNSReaderTests, ReadsBackWhatTheWriterAssembles) {
  const auto png = testing::pngBytes(4, 4);
  std::map<std::int64_t, std::span<const std::uint8_t>> images;
  // One 4x4 image stands under all seven sizes, so the sizes read back can only come from the
  // element types. The spans point into png, which has to outlive the map's use.
  for (const std::int64_t size : {16, 32, 64, 128, 256, 512, 1024}) images[size] = png;
  const auto icns = ICNSWriter::makeICNS(images);
  // Seven images become ten elements because 32, 256 and 512 are each stored twice.
  EXPECT_EQ(ICNSReader::elementSizes(icns),
            (std::vector<std::int64_t>{16, 32, 32, 64, 128, 256, 256, 512, 512, 1024}));
  EXPECT_EQ(ICNSReader::declaredLength(icns), icns.size());
}

TEST(ICNSReaderTests, WalkSkipsUnknownTypesAndStopsAtBrokenLengths) {
  struct Case {
    const char* what;
    ByteVector bytes;
    std::vector<std::int64_t> sizes;
  };
  // Elements found before a broken length still count, and those after it do not. In the last case
  // ic14 starts at 17, and 17 + 0xFFFFFFF8 would wrap to 9 in 32 bits, back inside the 33-byte
  // file; the walk must end there instead.
  for (const auto& c : std::vector<Case>{
           {"empty", {}, {}},
           {"header only", icnsWith({}), {}},
           {"wrong magic",
            [] {
              // The element itself is consistent, 8 + 2 = 10, so only the changed magic can empty
              // the result.
              auto b = icnsWith({{"icp4", 10, 2}});
              b[0] = 'x';
              return b;
            }(),
            {}},
           {"unknown type skipped", icnsWith({{"TOC ", 16, 8}, {"ic08", 9, 1}}), {256}},
           {"length below 8 ends the walk",
            icnsWith({{"icp4", 9, 1}, {"ic09", 4, 0}, {"ic10", 9, 1}}),
            {16}},
           {"length one past the end", icnsWith({{"icp4", 9, 1}, {"ic07", 10, 1}}), {16}},
           {"length near 2^32", icnsWith({{"ic10", 9, 1}, {"ic14", 0xFFFFFFF8, 8}}), {1024}},
       })
    EXPECT_EQ(ICNSReader::elementSizes(c.bytes), c.sizes) << c.what;
}

TEST(ICNSReaderTests, DeclaredLengthNeedsAHeader) {
  // Seven bytes, one short of the magic and the four-byte length.
  EXPECT_FALSE(ICNSReader::declaredLength(ByteVector{'i', 'c', 'n', 's', 0, 0, 0}));
  auto bytes = icnsWith({});
  // Byte 7 is the lowest byte of the big-endian length at offsets 4 to 7. The value 42 comes back
  // as declared, although the file has only 8 bytes.
  bytes[7] = 42;
  EXPECT_EQ(ICNSReader::declaredLength(bytes), 42u);
}

}  // namespace
}  // namespace pictova
