/*
 * Builds each export failure as a kind plus the texts its message needs, and words the message
 * only when description is called. The factories and the switch have to agree on the number of
 * texts: some kinds read exactly one, two join a whole list, and two carry none.
 */
#include "export/ExportError.h"

#include "model/LocalizedText.h"

namespace pictova {

namespace {

// The separator goes in front of each text but the first: "a" and "b" with ", " give "a, b", a
// single text comes back unchanged and an empty list gives an empty string.
std::string joined(const std::vector<std::string>& texts, std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) out += separator;
    out += texts[i];
  }
  return out;
}

}  // namespace

ExportError ExportError::renderFailed(std::string fileName) {
  return {Kind::renderFailed, {std::move(fileName)}};
}

// Kept as digits so the message never gains locale grouping.
ExportError ExportError::playStoreIconTooLarge(std::int64_t bytes) {
  return {Kind::playStoreIconTooLarge, {std::to_string(bytes)}};
}

// The titles are inserted as they come, so they must already be in the user's language; only the
// sentence around them is looked up.
ExportError ExportError::transparentBackgroundUnsupported(std::vector<std::string> targetTitles) {
  return {Kind::transparentBackgroundUnsupported, std::move(targetTitles)};
}

ExportError ExportError::validationFailed(std::vector<std::string> messages) {
  return {Kind::validationFailed, std::move(messages)};
}

ExportError ExportError::iconutilFailed() { return {Kind::iconutilFailed, {}}; }

ExportError ExportError::destinationMissing(const std::filesystem::path& destination) {
  return {Kind::destinationMissing, {destination.string()}};
}

ExportError ExportError::nameTooLong(std::string name) {
  return {Kind::nameTooLong, {std::move(name)}};
}

ExportError ExportError::cancelled() { return {Kind::cancelled, {}}; }

std::string ExportError::description() const {
  switch (kind_) {
    case Kind::renderFailed:
      // at(0) throws std::out_of_range on an empty list, so a factory whose kind is read this way
      // must store one text.
      return localizedFormat("Could not render %@.", {texts_.at(0)});
    case Kind::playStoreIconTooLarge:
      return localizedFormat("Google Play icon is %@ bytes; the maximum is 1,024 KB.",
                             {texts_.at(0)});
    case Kind::transparentBackgroundUnsupported:
      return localizedFormat(
          "Transparent backgrounds are not valid for %@. Select PNG Master only, or choose an "
          "opaque canvas background.",
          {joined(texts_, ", ")});
    case Kind::validationFailed:
      // Verification messages are not translated, so neither is their prefix.
      return "Export validation failed: " + joined(texts_, "; ");
    case Kind::iconutilFailed:
      return localizedText("The macOS ICNS could not be assembled from the generated iconset.");
    case Kind::destinationMissing:
      return localizedFormat("The export destination “%@” does not exist or is not a folder.",
                             {texts_.at(0)});
    case Kind::nameTooLong:
      return localizedFormat("The name “%@” is too long for a file on this disk.", {texts_.at(0)});
    case Kind::cancelled:
      return localizedText("The export was stopped.");
  }
  // Reached only when kind_ holds none of the listed values; a new kind without a case would end
  // here with an empty message.
  return {};
}

}  // namespace pictova
