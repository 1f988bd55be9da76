/*
 * Writes and reads one gradient as a JSON file that carries a marker and a version beside it. Both
 * directions share bodyRecord, so the keys written are the keys required, and both normalise, so a
 * gradient is repaired on the way out and again on the way in. readFile loads the bytes and leaves
 * the checks of their content to decodeGradient.
 */
#include "model/GradientTransferDocument.h"

#include "model/FileDescriptor.h"
#include "model/FileError.h"
#include "model/JsonRecord.h"
#include "model/LocalizedText.h"
#include "model/ModelJson.h"
#include "model/ProjectJson.h"
#include "model/SizeLimit.h"
#include "model/TextUtilities.h"
#include "model/TypeIdentifiers.h"

namespace pictova {

namespace {

// The file's JSON body.
struct PortableGradient {
  std::string format;
  std::int64_t schemaVersion = 0;
  IconGradient gradient;
};

constexpr JsonRecord bodyRecord{
    requiredKey("format", &PortableGradient::format),
    requiredKey("schemaVersion", &PortableGradient::schemaVersion),
    requiredKey("gradient", &PortableGradient::gradient),
};

void decodeJson(const nlohmann::json& value, const JsonPath& path, PortableGradient& out) {
  bodyRecord.read(value, path, out);
}

nlohmann::json encodeJson(const PortableGradient& value) { return bodyRecord.write(value); }

}  // namespace

std::string GradientTransferDocument::fileData() const {
  const PortableGradient body{std::string(formatMarker), schemaVersion, gradient.normalized()};
  std::string text = jsonText(encodeJson(body), JsonStyle::pretty);
  // Uses the cap that decodeGradient applies, so text too large to be read back is not returned.
  requireReadableSize(text.size(), maxFileBytes);
  return text;
}

IconGradient GradientTransferDocument::decodeGradient(std::string_view bytes) {
  // Comes before parsing, so oversized input costs no JSON work even when the bytes do not come
  // from readFile.
  if (bytes.size() > maxFileBytes) throw FileError(FileError::Code::readTooLarge);
  const auto body = decodeJsonDocument<PortableGradient>(bytes);
  // With schemaVersion at 1, a file of version 2 is refused. The body has to decode first, so a
  // malformed one fails with the decoder's error instead.
  if (body.format != formatMarker || body.schemaVersion > schemaVersion)
    throw FileError(FileError::Code::readCorruptFile);
  return body.gradient.normalized();
}

IconGradient GradientTransferDocument::readFile(const std::filesystem::path& path) {
  const auto bytes = FileDescriptor::readChosenFile(path, maxFileBytes);
  if (!bytes) throw FileError(FileError::Code::readCorruptFile);
  return decodeGradient({reinterpret_cast<const char*>(bytes->data()), bytes->size()});
}

std::string GradientTransferDocument::suggestedFileName(const IconGradient& gradient) {
  // Trimming follows cleaning, so a name that cleaning leaves blank also gets the default.
  std::string name = trimmedWhitespace(cleanedFileName(gradient.name));
  if (name.empty()) name = localizedText("Gradient");
  return name + "." + std::string(gradientDocument.fileExtension);
}

}  // namespace pictova
