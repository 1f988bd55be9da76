#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pictova::test {

// zlib data of `unit` repeated to fill `mebibytes` MiB. Built from one
// compressed mebibyte repeated, so a gigabyte bomb takes a moment to make.
std::vector<std::uint8_t> zlibOfRepeated(std::string_view unit, std::size_t mebibytes);

// zlib data of `text`.
std::vector<std::uint8_t> zlibOf(std::string_view text);

// A one-page PDF of 100 x 100 points whose page content is the Flate stream
// `content`. With `image` (Flate data of a width x height RGB image), the
// page's resources name it /Im0.
struct PDFImage {
  std::vector<std::uint8_t> data;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};
std::vector<std::uint8_t> pdfWithContent(const std::vector<std::uint8_t>& content,
                                         const PDFImage* image = nullptr);

// The crafted pages poppler cannot bound by itself.
std::vector<std::uint8_t> nestedSavePDF(std::size_t saves);  // "q" nested `saves` deep
std::vector<std::uint8_t> gigabyteOfSpacesPDF();             // content inflating to 1 GiB
std::vector<std::uint8_t> hugeImagePDF();                    // a 20000 x 20000 Flate image

}  // namespace pictova::test
