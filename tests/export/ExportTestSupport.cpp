/*
 * Gives the export tests their inputs and their means of reading results back. sampleProject
 * builds a small project from circleLayer, and variantOf turns a project's base design into a
 * variant. After an export, snapshot and sortedFiles walk a folder and decodePNG turns an image
 * into pixels; readText supplies the raw bytes to snapshot and decodePNG.
 */
#include "export/ExportTestSupport.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "model/Uuid.h"

namespace pictova::testing {

namespace fs = std::filesystem;

// The random name keeps tests that run at the same time out of each other's folders.
TemporaryDirectory::TemporaryDirectory()
    : path_(fs::temp_directory_path() / ("pictova-export-test-" + Uuid::generate().text())) {
  fs::create_directories(path_);
}

TemporaryDirectory::~TemporaryDirectory() {
  // A destructor must not throw, so a failed removal is dropped.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::map<std::string, std::string> snapshot(const fs::path& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const auto relative = fs::relative(entry.path(), folder).string();
    // Links are tested first because is_directory follows them and would report a linked folder as
    // a real one.
    if (entry.is_symlink())
      entries[relative] = "-> " + fs::read_symlink(entry.path()).string();
    else if (entry.is_directory())
      entries[relative] = "<dir>";
    else
      entries[relative] = readText(entry.path());
  }
  return entries;
}

std::vector<std::string> sortedFiles(const fs::path& folder) {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), folder).string());
  // Directory iteration has no fixed order; sorting lets tests compare with a literal list.
  std::sort(files.begin(), files.end());
  return files;
}

IconLayer circleLayer(const std::string& name, double diameter, RGBAColor fill) {
  IconLayer layer;
  layer.name = name;
  layer.kind = LayerKind::shape;
  layer.shape = ShapeKind::circle;
  layer.transform = {512, 512, diameter, diameter, 0};
  layer.fill = fill;
  return layer;
}

IconProject sampleProject() {
  IconProject project;
  project.name = "Sunrise";
  project.backgroundStyle = BackgroundStyle::solid;
  project.backgroundTop = {0, 0, 1, 1};
  project.backgroundBottom = {0, 0, 1, 1};
  // Later layers are drawn on top, so Core covers the middle of Sun.
  project.layers = {circleLayer("Sun", 600, {1, 0, 0, 1}), circleLayer("Core", 200, {0, 1, 0, 1})};
  return project;
}

IconDesignVariant variantOf(const IconProject& project, PreviewPlatform platform,
                            IconAppearance appearance) {
  IconDesignVariant variant;
  variant.platform = platform;
  variant.appearance = appearance;
  variant.backgroundTop = project.backgroundTop;
  variant.backgroundBottom = project.backgroundBottom;
  variant.backgroundAngle = project.backgroundAngle;
  variant.backgroundStyle = project.backgroundStyle;
  variant.layers = project.layers;
  variant.groups = project.groups;
  return variant;
}

DecodedPNG decodePNG(const fs::path& file) {
  DecodedPNG png;
  const auto bytes = readText(file);
  // The colour type follows the 8-byte signature, 8 bytes of chunk length and type, 4 + 4 of width
  // and height and 1 of bit depth, which puts it at offset 25.
  if (bytes.size() > 25) png.colorType = static_cast<unsigned char>(bytes[25]);
  cairo_surface_t* surface = cairo_image_surface_create_from_png(file.c_str());
  // On failure the size stays 0 and argb stays empty, so pixel must not be called.
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    png.width = cairo_image_surface_get_width(surface);
    png.height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const auto* data = cairo_image_surface_get_data(surface);
    const bool opaque = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24;
    for (int y = 0; y < png.height; ++y)
      for (int x = 0; x < png.width; ++x) {
        auto word = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
        // Cairo leaves the top byte of RGB24 pixels undefined; setting it to FF lets opaque pixels
        // compare as full ARGB values.
        png.argb.push_back(opaque ? (word | 0xFF000000u) : word);
      }
  }
  cairo_surface_destroy(surface);
  return png;
}

}  // namespace pictova::testing
