/*
 * Turns free text into a file name and picks the layers an export draws. The name is built scalar
 * by scalar from UTF-8 and then trimmed; the layer choice combines visibility with the export
 * role.
 */
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>

#include "export/IconExporter.h"
#include "model/TextUtilities.h"

namespace pictova {

namespace {

bool keptInFileName(UChar32 c) {
  if (c == '-' || c == '_' || c == ' ') return true;
  // The N mask takes in other numbers besides decimal digits, so "½" and "²" stay.
  return (U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) != 0;
}

}  // namespace

std::string IconExporter::safeFileName(std::string_view text) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto length = static_cast<std::int32_t>(text.size());
  std::string mapped;
  mapped.reserve(text.size());
  // One hyphen per scalar; a malformed byte sequence counts as one scalar.
  for (std::int32_t i = 0; i < length;) {
    const std::int32_t start = i;
    UChar32 c;
    // Moves i past the sequence and sets c negative when it is malformed; kept scalars are copied
    // as their original bytes.
    U8_NEXT(bytes, i, length, c);
    if (c >= 0 && keptInFileName(c))
      mapped.append(
          text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
    else
      mapped.push_back('-');
  }
  auto trimmed = trimmedWhitespace(mapped);
  // Hyphens survive the trimming, so "///" becomes "---" and not "Icon".
  return trimmed.empty() ? "Icon" : trimmed;
}

std::set<Uuid> IconExporter::layerIDs(const IconProject& design,
                                      std::initializer_list<LayerExportRole> roles) {
  std::set<Uuid> ids;
  for (const auto& layer : design.layers) {
    const auto role = layer.exportRole.value_or(LayerExportRole::universal);
    if (layer.isVisible && std::find(roles.begin(), roles.end(), role) != roles.end())
      ids.insert(layer.id);
  }
  return ids;
}

}  // namespace pictova
