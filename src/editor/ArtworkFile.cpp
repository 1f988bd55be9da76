/*
 * Turns the bytes of an artwork file into a measured image and then into a layer. read loads the
 * file and passes it to checked, which gets the size from imageSize and refuses an unusable one.
 * imageSize goes by content for PNG and JPEG, by file name for SVG, and tries whatever is left as
 * PDF. layer then works from the stored size without decoding again.
 */
#include "editor/ArtworkFile.h"

#include <QString>

#include "model/Error.h"
#include "model/FileDescriptor.h"
#include "model/PictovaDocument.h"
#include "render/GraphicSourceCache.h"
#include "render/PDFArtwork.h"
#include "render/RasterImageDecoder.h"
#include "render/SVGArtwork.h"

namespace pictova {

namespace {

// The dot stays in the result: "Photo.PNG" gives ".png", the form the comparisons in this file
// expect.
std::string lowerExtension(const std::string& fileName) {
  return QString::fromStdString(std::filesystem::path(fileName).extension().string())
      .toLower()
      .toStdString();
}

// The type identifier of the file's extension; none for other extensions.
std::optional<std::string> typeIdentifier(const std::string& extension) {
  if (extension == ".png") return "public.png";
  if (extension == ".jpg" || extension == ".jpeg") return "public.jpeg";
  if (extension == ".pdf") return "com.adobe.pdf";
  if (extension == ".svg") return "public.svg-image";
  return std::nullopt;
}

std::optional<Size> imageSize(const Bytes& data, const std::string& fileName) {
  const auto bytes = data.span();
  const bool png = RasterImageDecoder::looksLikePNG(bytes);
  if (png || RasterImageDecoder::looksLikeJPEG(bytes)) {
    const auto raster =
        png ? RasterImageDecoder::decodePNG(bytes) : RasterImageDecoder::decodeJPEG(bytes);
    // Bytes that look like PNG or JPEG but fail to decode end here; they are not tried as SVG or
    // PDF.
    if (!raster) return std::nullopt;
    return Size{double(raster->width()), double(raster->height())};
  }
  // An SVG that loads settles the answer even when it has no size. One that fails to load goes on
  // to the PDF attempt.
  if (lowerExtension(fileName) == ".svg") {
    // A document with no size of its own, or an empty one, gives no proportions.
    if (auto svg = SVGArtwork::load(normalizedVectorData(data).span())) return svg->naturalSize();
  }
  // The conversion decides what a PDF is.
  if (auto pdf = PDFArtwork::load(bytes)) return pdf->naturalSize();
  return std::nullopt;
}

}  // namespace

std::optional<ArtworkFile> ArtworkFile::read(const std::filesystem::path& path) {
  try {
    auto bytes = FileDescriptor::readChosenFile(path, PictovaDocument::maxAssetBytes);
    if (!bytes) return std::nullopt;
    return checked(Bytes(std::move(*bytes)), path.filename().string());
  } catch (const Error&) {
    // A failure thrown as Error becomes an empty result; exceptions of other types still reach the
    // caller.
    return std::nullopt;
  }
}

std::optional<ArtworkFile> ArtworkFile::checked(Bytes data, const std::string& fileName) {
  const std::optional<Size> size = imageSize(data, fileName);
  // Written as "not above 0" so that NaN is refused along with zero and negative sizes.
  if (!size || !(size->width > 0) || !(size->height > 0)) return std::nullopt;
  return ArtworkFile{std::move(data), size->width, size->height};
}

IconLayer ArtworkFile::layer(const std::string& fileName) const {
  const std::string extension = lowerExtension(fileName);
  IconLayer layer;
  layer.name = std::filesystem::path(fileName).stem().string();
  layer.kind = LayerKind::image;
  layer.imageData = data;
  layer.sourceFilename = fileName;
  layer.sourceUTI = typeIdentifier(extension);
  if (extension == ".svg") layer.svgFillMode = SVGFillMode::original;
  // An image of 1200 by 800 has the aspect 1.5 and becomes 600 by 400; one of 400 by 800 has 0.5
  // and becomes 300 by 600. A height of 1 or less counts as 1.
  const double aspect = height > 1 ? width / height : width;
  layer.transform = aspect >= 1 ? LayerTransform{512, 512, layerSide, layerSide / aspect, 0}
                                : LayerTransform{512, 512, layerSide * aspect, layerSide, 0};
  return layer;
}

}  // namespace pictova
