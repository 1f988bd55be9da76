/*
 * Builds small PDF files whose compressed streams expand to megabytes or beyond a gigabyte,
 * without holding the expanded data in memory. One mebibyte of a repeated pattern is compressed
 * once, and the resulting block is copied as often as needed into a hand-assembled zlib stream.
 * That stream becomes the page content or the image data of a one-page document, written object by
 * object with a matching cross-reference table.
 */
#include "hardening/HostilePDF.h"

#include <zlib.h>

#include <cstdio>
#include <stdexcept>

namespace pictova::test {

namespace {

constexpr std::size_t mebibyte = std::size_t(1) << 20;

// Raw deflate of `input` ending in a full flush: the compressor forgets all
// it saw, so these bytes decode to `input` wherever they stand in a stream.
std::vector<std::uint8_t> fullyFlushedDeflate(const std::string& input) {
  // The negative window size asks for raw deflate with no header or checksum, because
  // zlibOfRepeated() writes one of each around all the copies.
  z_stream stream{};
  if (deflateInit2(&stream, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("deflateInit2");
  // The spare 1024 bytes let a single deflate call take all the input and complete the flush, even
  // if the input barely shrinks.
  std::vector<std::uint8_t> out(input.size() + 1024);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
  stream.avail_in = uInt(input.size());
  stream.next_out = out.data();
  stream.avail_out = uInt(out.size());
  if (deflate(&stream, Z_FULL_FLUSH) != Z_OK) throw std::runtime_error("deflate");
  out.resize(out.size() - stream.avail_out);
  deflateEnd(&stream);
  return out;
}

void append(std::vector<std::uint8_t>& out, std::string_view text) {
  out.insert(out.end(), text.begin(), text.end());
}

}  // namespace

// The unit must not be empty, or the filling loop would never end. Its length should divide a
// mebibyte evenly, as one and two bytes do, or the pattern breaks where one copy meets the next.
std::vector<std::uint8_t> zlibOfRepeated(std::string_view unit, std::size_t mebibytes) {
  std::string chunk;
  while (chunk.size() < mebibyte) chunk += unit;
  chunk.resize(mebibyte);
  const auto block = fullyFlushedDeflate(chunk);
  std::vector<std::uint8_t> out = {0x78, 0xDA};
  const uLong chunkSum = adler32(1, reinterpret_cast<const Bytef*>(chunk.data()), uInt(mebibyte));
  // 1 is the Adler-32 value of no data at all.
  uLong sum = 1;
  for (std::size_t i = 0; i < mebibytes; ++i) {
    out.insert(out.end(), block.begin(), block.end());
    // Derives the checksum of the joined data from the two sums and the second length, so the
    // expanded bytes are never read through.
    sum = adler32_combine(sum, chunkSum, z_off_t(mebibyte));
  }
  // An empty final fixed-Huffman block, then the checksum.
  out.push_back(0x03);
  out.push_back(0x00);
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(sum >> shift));
  return out;
}

std::vector<std::uint8_t> zlibOf(std::string_view text) {
  std::vector<std::uint8_t> out(compressBound(uLong(text.size())));
  // Holds the buffer's capacity going into compress2 and the number of bytes written coming out.
  uLongf size = uLongf(out.size());
  if (compress2(out.data(), &size, reinterpret_cast<const Bytef*>(text.data()), uLong(text.size()),
                9) != Z_OK)
    throw std::runtime_error("compress2");
  out.resize(size);
  return out;
}

std::vector<std::uint8_t> pdfWithContent(const std::vector<std::uint8_t>& content,
                                         const PDFImage* image) {
  std::vector<std::uint8_t> pdf;
  std::vector<std::size_t> offsets;
  // Objects are numbered by the order of these calls: catalog 1, page list 2, page 3, content 4,
  // image 5. The references written into the dictionaries rely on that order.
  const auto object = [&](const std::string& dictionary, const std::vector<std::uint8_t>* stream) {
    // Recorded before anything is written, so the offset points at the object's number; the new
    // list size is that number.
    offsets.push_back(pdf.size());
    append(pdf, std::to_string(offsets.size()) + " 0 obj\n" + dictionary);
    if (stream) {
      append(pdf, "\nstream\n");
      pdf.insert(pdf.end(), stream->begin(), stream->end());
      append(pdf, "\nendstream");
    }
    append(pdf, "\nendobj\n");
  };
  append(pdf, "%PDF-1.4\n");
  object("<< /Type /Catalog /Pages 2 0 R >>", nullptr);
  object("<< /Type /Pages /Kids [3 0 R] /Count 1 >>", nullptr);
  object(std::string("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R") +
             (image ? " /Resources << /XObject << /Im0 5 0 R >> >>" : "") + " >>",
         nullptr);
  object("<< /Length " + std::to_string(content.size()) + " /Filter /FlateDecode >>", &content);
  if (image)
    object("<< /Type /XObject /Subtype /Image /Width " + std::to_string(image->width) +
               " /Height " + std::to_string(image->height) +
               " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Length " +
               std::to_string(image->data.size()) + " /Filter /FlateDecode >>",
           &image->data);
  const std::size_t xref = pdf.size();
  // The count is one more than the number of objects because entry 0 is the free-list head.
  append(pdf, "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n");
  for (const std::size_t offset : offsets) {
    // An entry is exactly 20 bytes, which lets readers find one by multiplication; the 21st is for
    // the terminating zero.
    char line[21];
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    append(pdf, line);
  }
  append(pdf, "trailer\n<< /Size " + std::to_string(offsets.size() + 1) +
                  " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n");
  return pdf;
}

// Rounds up, so the page holds at least the saves asked for: 4,000,000 need 8,000,000 bytes, which
// becomes 8 MiB, or 4,194,304 saves.
std::vector<std::uint8_t> nestedSavePDF(std::size_t saves) {
  // Two bytes per "q", so a whole number of mebibytes.
  return pdfWithContent(zlibOfRepeated("q ", (saves * 2 + mebibyte - 1) / mebibyte));
}

std::vector<std::uint8_t> gigabyteOfSpacesPDF() {
  return pdfWithContent(zlibOfRepeated(" ", 1024));
}

std::vector<std::uint8_t> hugeImagePDF() {
  // 20,000 x 20,000 pixels of three bytes are 1,200,000,000 bytes, and 1145 MiB is the first whole
  // number of mebibytes to cover them. The explicit length of 1 matters, since a plain literal
  // would end at its zero byte and give an empty unit.
  PDFImage image{zlibOfRepeated(std::string(1, '\0'), 1145), 20000, 20000};
  // The matrix stretches the image over the whole 100 x 100 page, so drawing the page involves the
  // image.
  return pdfWithContent(zlibOf("q 100 0 0 100 0 0 cm /Im0 Do Q"), &image);
}

}  // namespace pictova::test
