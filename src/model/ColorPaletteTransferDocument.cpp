/*
 * Reads and writes palette exchange files as JSON. Writing goes from the document through
 * normalisation into a private body struct, then to text; reading parses the same struct, checks
 * it and builds a normalised document from it. Both directions share one key table and the same
 * colour and size limits. readFile only fetches the bytes and leaves the checks on the contents to
 * decodePalette.
 */
#include "model/ColorPaletteTransferDocument.h"

#include "model/ColorPaletteFormatError.h"
#include "model/FileDescriptor.h"
#include "model/FileError.h"
#include "model/JsonRecord.h"
#include "model/ModelJson.h"
#include "model/ProjectJson.h"
#include "model/SizeLimit.h"

namespace pictova {

namespace {

// The file's JSON body.
struct PortableColorPalette {
  std::string format;
  std::int64_t schemaVersion = 0;
  std::string name;
  std::vector<ProjectColorSwatch> colors;
  std::optional<std::vector<IconGradient>> gradients;
};

// One table serves reading and writing, so a key added here takes effect in both. A required key
// makes files without it unreadable, so later additions belong under optionalKey, as with
// gradients.
constexpr JsonRecord bodyRecord{
    requiredKey("format", &PortableColorPalette::format),
    requiredKey("schemaVersion", &PortableColorPalette::schemaVersion),
    requiredKey("name", &PortableColorPalette::name),
    requiredKey("colors", &PortableColorPalette::colors),
    optionalKey("gradients", &PortableColorPalette::gradients),
};

void decodeJson(const nlohmann::json& value, const JsonPath& path, PortableColorPalette& out) {
  bodyRecord.read(value, path, out);
}

nlohmann::json encodeJson(const PortableColorPalette& value) { return bodyRecord.write(value); }

std::vector<IconGradient> normalizedGradients(const std::vector<IconGradient>& gradients) {
  std::vector<IconGradient> out;
  out.reserve(gradients.size());
  for (const auto& gradient : gradients) out.push_back(gradient.normalized());
  return out;
}

}  // namespace

ColorPaletteTransferDocument::ColorPaletteTransferDocument(
    const ProjectColorPalette& palette, const std::vector<IconGradient>& gradients)
    : palette(palette.normalized()), gradients(normalizedGradients(gradients)) {}

std::string ColorPaletteTransferDocument::fileData() const {
  // Normalised again because the members are public and may have changed since construction.
  const auto normalizedPalette = palette.normalized();
  const PortableColorPalette body{std::string(formatMarker), schemaVersion, normalizedPalette.name,
                                  normalizedPalette.colors, normalizedGradients(gradients)};
  // What decodePalette would refuse is not written.
  if (body.colors.size() > maxColors)
    throw ColorPaletteFormatError(ColorPaletteFormatError::Kind::tooManyColors,
                                  static_cast<std::int64_t>(body.colors.size()));
  // The size is known only once the text exists, so this limit is checked last.
  std::string text = jsonText(encodeJson(body), JsonStyle::pretty);
  requireReadableSize(text.size(), maxFileBytes);
  return text;
}

ColorPaletteTransferDocument ColorPaletteTransferDocument::decodePalette(std::string_view bytes) {
  using Kind = ColorPaletteFormatError::Kind;
  // Checked before parsing, so oversized input costs no JSON work.
  if (bytes.size() > maxFileBytes) throw FileError(FileError::Code::readTooLarge);
  PortableColorPalette body;
  try {
    body = decodeJsonDocument<PortableColorPalette>(bytes);
  } catch (const JsonDecodingError&) {
    // Callers see malformed JSON and a wrong marker as the same invalidFile error.
    throw ColorPaletteFormatError(Kind::invalidFile);
  }
  // The marker comes before the version, so unrelated JSON with a high schemaVersion is reported
  // as invalid, not as newer.
  if (body.format != formatMarker) throw ColorPaletteFormatError(Kind::invalidFile);
  // Version 2 passes; version 3 is refused, and the error carries the 3 for its message.
  if (body.schemaVersion > schemaVersion)
    throw ColorPaletteFormatError(Kind::newerVersion, body.schemaVersion);
  // Counts the colours as read, before normalisation: 4096 pass, 4097 do not.
  if (body.colors.size() > maxColors)
    throw ColorPaletteFormatError(Kind::tooManyColors,
                                  static_cast<std::int64_t>(body.colors.size()));
  // A body without gradients becomes a document with an empty list.
  return ColorPaletteTransferDocument(ProjectColorPalette{body.name, std::move(body.colors)},
                                      body.gradients.value_or(std::vector<IconGradient>()));
}

ColorPaletteTransferDocument ColorPaletteTransferDocument::readFile(
    const std::filesystem::path& path) {
  const auto bytes = FileDescriptor::readChosenFile(path, maxFileBytes);
  if (!bytes) throw ColorPaletteFormatError(ColorPaletteFormatError::Kind::invalidFile);
  // The view borrows from bytes, which outlives the call.
  return decodePalette({reinterpret_cast<const char*>(bytes->data()), bytes->size()});
}

}  // namespace pictova
