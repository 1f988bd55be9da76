/*
 * Builds Windows icon files from PNG frames, in two steps. plan() adds one render per size to the
 * export plan, along with a callback that receives the encoded PNGs; the callback pairs them with
 * their sizes and calls makeICO, which lays out header, directory and image data. Sizes are
 * checked in both places, while the file's total length can only be checked in makeICO, once the
 * PNGs exist.
 */
#include "export/ICOWriter.h"

#include <limits>
#include <memory>

#include "export/ExportError.h"
#include "export/IconExporter.h"

namespace pictova {

namespace {

constexpr std::size_t headerSize = 6;
constexpr std::size_t entrySize = 16;

// The directory stores a side in one byte, where 0 stands for 256, so a real 0 could not be told
// apart and anything above 256 does not fit.
bool validFrameSize(std::int64_t size) { return size >= 1 && size <= 256; }

void appendLittleEndian16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void appendLittleEndian32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

}  // namespace

std::vector<std::uint8_t> ICOWriter::makeICO(std::span<const Frame> frames,
                                             const std::string& fileName) {
  constexpr auto max32 = std::numeric_limits<std::uint32_t>::max();
  // The header holds the frame count in 16 bits. An empty list is accepted and gives a bare 6-byte
  // header.
  if (frames.size() > std::numeric_limits<std::uint16_t>::max())
    throw ExportError::renderFailed(fileName);
  std::size_t total = headerSize + entrySize * frames.size();
  for (const auto& frame : frames) {
    if (!validFrameSize(frame.size)) throw ExportError::renderFailed(fileName);
    total += frame.png.size();
  }
  // The last frame's offset and size must both fit 32 bits; the total covers both.
  if (total > max32) throw ExportError::renderFailed(fileName);

  std::vector<std::uint8_t> file;
  file.reserve(total);
  appendLittleEndian16(file, 0);  // reserved
  appendLittleEndian16(file, 1);  // an icon, not a cursor
  appendLittleEndian16(file, static_cast<std::uint16_t>(frames.size()));

  // Image data starts right after the directory: with two frames the first lies at 6 + 2 * 16 =
  // 38, and if it is 100 bytes long, the second lies at 138.
  auto offset = headerSize + entrySize * frames.size();
  for (const auto& frame : frames) {
    const auto side = static_cast<std::uint8_t>(frame.size == 256 ? 0 : frame.size);
    file.push_back(side);            // width
    file.push_back(side);            // height
    file.push_back(0);               // no palette
    file.push_back(0);               // reserved
    appendLittleEndian16(file, 1);   // colour planes
    appendLittleEndian16(file, 32);  // bits per pixel
    appendLittleEndian32(file, static_cast<std::uint32_t>(frame.png.size()));
    appendLittleEndian32(file, static_cast<std::uint32_t>(offset));
    offset += frame.png.size();
  }
  // Must follow the directory's frame order, since the offsets above were added up in that order.
  for (const auto& frame : frames) file.insert(file.end(), frame.png.begin(), frame.png.end());
  return file;
}

void ICOWriter::plan(const IconProject& project, std::span<const std::int64_t> sizes,
                     std::initializer_list<LayerExportRole> roles, PreviewPlatform platform,
                     const std::filesystem::path& file, ExportPlan& plan) {
  const auto fileName = file.filename().string();
  // All sizes are checked before the first design or render is added, so a bad one throws with the
  // plan still unchanged.
  for (const auto size : sizes)
    if (!validFrameSize(size)) throw ExportError::renderFailed(fileName);

  // Filled in the order of sizes; the callback below relies on that when it matches pngs[i] to
  // sizes[i].
  std::vector<ExportPlan::RenderIndex> parts;
  for (const auto size : sizes) {
    // Each frame is drawn at its own size, so a variant for that size shows
    // in exactly that frame.
    const auto design = plan.design(project, platform, IconAppearance::standard, size);
    const auto pixels = std::to_string(size);
    parts.push_back(
        plan.render({.source = design,
                     .pixelSize = size,
                     .layerIDs = IconExporter::layerIDs(*design, roles),
                     .flags = {.drawBackground = true, .includeEffects = true, .supersample = true},
                     .fileName = fileName + " " + pixels + "x" + pixels}));
    plan.report(fileName + " \u00B7 " + pixels + " px", 0);
  }

  // The callback owns copies of the sizes and the name, because the span's storage and this
  // function's locals may be gone by the time it runs.
  plan.writeAssembled(file,
                      {.parts = std::move(parts),
                       .assemble =
                           [sizes = std::vector<std::int64_t>(sizes.begin(), sizes.end()),
                            fileName](const std::vector<std::span<const std::uint8_t>>& pngs) {
                             std::vector<Frame> frames;
                             for (std::size_t i = 0; i < sizes.size(); ++i)
                               frames.push_back({sizes[i], pngs[i]});
                             return makeICO(frames, fileName);
                           }},
                      true);
}

}  // namespace pictova
