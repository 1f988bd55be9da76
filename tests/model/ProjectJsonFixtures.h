#pragma once

// Projects and helpers shared by the JSON, package, recovery and clipboard tests.

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "model/IconProject.h"
#include "model/Uuid.h"

namespace pictova::testing {

inline Uuid fixedId(const char* text) { return *Uuid::fromString(text); }

inline Bytes bytesOf(std::string_view text) {
  return Bytes(std::vector<std::uint8_t>(text.begin(), text.end()));
}

// A layer with every optional field set and awkward numbers in the doubles.
inline IconLayer everyFieldLayer(LayerKind kind, const char* id) {
  IconLayer l;
  l.id = fixedId(id);
  l.name = "Layer “ü” \"quoted\"\n";
  l.kind = kind;
  l.shape = ShapeKind::star;
  l.symbolName = "star.fill";
  l.text = "Hello";
  l.imageData = bytesOf(std::string("\x89PNG\0\x01\xff", 7));
  l.sourceFilename = "Artwork.SVG";
  l.sourceUTI = "public.svg-image";
  l.svgFillMode = SVGFillMode::gradient;
  l.gradientEnd = RGBAColor{0.1, 0.2, 0.3, 0.4};
  IconGradient g = IconGradient::makeDefault();
  g.kind = GradientKind::freeform;
  g.scaleX = 1.5;
  g.scaleY = 0.25;
  g.stops[0].x = 0.1;
  g.stops[0].y = 0.9;
  g.stops[0].radius = 0.5;
  l.gradient = g;
  l.gradientEnabled = false;
  l.solidFillBackup = RGBAColor{1.0 / 3, 2.0 / 3, 1e-9, 1};
  l.strokeColor = RGBAColor{0, 0, 0, 0.5};
  l.strokeWidth = 0.1 + 0.2;
  l.blendMode = LayerBlendMode::softLight;
  l.exportRole = LayerExportRole::androidMonochrome;
  l.fontName = "Helvetica-Bold";
  l.fontSize = 144.5;
  l.transform = LayerTransform{-0.0, 1e-300, 1024, 5e-324, 400};
  l.fill = RGBAColor{1.5, -0.25, 0.3, 1};
  l.opacity = 0.7;
  l.cornerRadius = 12.125;
  l.isVisible = false;
  l.isLocked = true;
  l.shadowRadius = 3;
  l.shadowOpacity = 0.45;
  l.shadowColor = RGBAColor{0.2, 0.2, 0.2, 1};
  l.shadowOffsetX = -4;
  l.shadowOffsetY = 1e21;
  l.innerShadowEnabled = true;
  l.innerShadowColor = RGBAColor{0.9, 0.8, 0.7, 0.6};
  l.innerShadowRadius = 5;
  l.innerShadowOffsetX = 6;
  l.innerShadowOffsetY = -7;
  l.glowEnabled = true;
  l.glowColor = RGBAColor{1, 1, 0, 1};
  l.glowRadius = 22;
  l.glowOpacity = 0.33;
  l.blurRadius = 2.5;
  l.glassEnabled = true;
  l.glassTint = RGBAColor{0.5, 0.6, 0.7, 0.2};
  l.glassOpacity = 0.8;
  l.glassRefraction = 0.4;
  l.glassSpecular = 0.9;
  l.glassLightAngle = -135;
  l.groupID = fixedId("00000000-0000-4000-8000-0000000000A1");
  l.maskLayerID = fixedId("00000000-0000-4000-8000-0000000000B2");
  l.stylePresetID = fixedId("00000000-0000-4000-8000-0000000000C3");
  return l;
}

// A project that sets every field of every record.
inline IconProject everyFieldProject() {
  IconProject p;
  p.schemaVersion = 3;
  p.name = "Every Field";
  p.backgroundTop = RGBAColor{0.01, 0.02, 0.03, 1};
  p.backgroundBottom = RGBAColor{0.9, 0.8, 0.7, 0.6};
  p.backgroundAngle = 12.5;
  p.backgroundGradient = IconGradient::makeDefault();
  p.backgroundStyle = BackgroundStyle::technicalMatrix;
  p.backgroundGridScale = 1.25;
  p.backgroundGridOpacity = 0.4;
  p.colorPalette = ProjectColorPalette{
      "Brand", {{Uuid::generate(), "Ink", {0, 0, 0, 1}}, {Uuid::generate(), "", {1, 1, 1, 0.5}}}};
  p.colorMaps = {
      ProjectColorMap{Uuid::generate(), "Map", {{Uuid::generate(), "A", {0.5, 0.5, 0.5, 1}}}}};
  p.globalGradients = {IconGradient::makeDefault(), IconGradient::makeDefault()};
  p.globalGradients[1].kind = GradientKind::radial;
  LayerStylePreset full;
  full.name = "Full";
  full.strokeColor = RGBAColor{1, 0, 0, 1};
  full.strokeWidth = 2;
  full.shadowRadius = 4;
  full.shadowOpacity = 0.5;
  full.shadowColor = RGBAColor{0, 0, 1, 1};
  full.shadowOffsetX = 1;
  full.shadowOffsetY = -1;
  full.glassEnabled = false;
  full.glassTint = RGBAColor{0, 1, 0, 1};
  full.glassOpacity = 0.1;
  full.glassRefraction = 0.2;
  full.glassSpecular = 0.3;
  full.glassLightAngle = 45;
  LayerStylePreset bare;
  bare.name = "Bare";
  p.layerStyles = {full, bare};

  p.layers = {everyFieldLayer(LayerKind::image, "11111111-1111-4111-8111-111111111111"),
              everyFieldLayer(LayerKind::text, "22222222-2222-4222-8222-222222222222"), IconLayer{},
              IconLayer{}};
  p.layers[1].imageData.reset();  // a package keeps bytes of image layers only
  p.layers[2].kind = LayerKind::shape;
  p.layers[3].kind = LayerKind::image;  // an image layer without bytes
  p.groups = {LayerGroup{fixedId("00000000-0000-4000-8000-0000000000A1"), "Group",
                         fixedId("00000000-0000-4000-8000-0000000000C3")},
              LayerGroup{Uuid::generate(), "Plain", std::nullopt}};

  IconDesignVariant sized;
  sized.platform = PreviewPlatform::android;
  sized.appearance = IconAppearance::monochrome;
  sized.pixelSize = 48;
  sized.backgroundTop = RGBAColor{0.3, 0.3, 0.3, 1};
  sized.backgroundBottom = RGBAColor{0.4, 0.4, 0.4, 1};
  sized.backgroundAngle = 90;
  sized.backgroundGradient = IconGradient::makeDefault();
  sized.backgroundStyle = BackgroundStyle::none;
  sized.backgroundGridScale = 2;
  sized.backgroundGridOpacity = 0.05;
  sized.layers = p.layers;  // same identifiers, same bytes as the base design
  sized.groups = p.groups;
  IconDesignVariant plain;
  plain.platform = PreviewPlatform::website;
  plain.appearance = IconAppearance::dark;
  plain.layers = {everyFieldLayer(LayerKind::image, "33333333-3333-4333-8333-333333333333")};
  plain.layers[0].imageData = bytesOf("variant bytes");
  plain.layers[0].sourceFilename = std::nullopt;
  p.variants = {sized, plain};
  p.targetOutputs = {ExportTarget::android, ExportTarget::png};
  p.showGrid = true;
  p.showSafeArea = false;
  return p;
}

// everyFieldProject with what a project's text must get exactly right: text
// needing escapes (quotes, backslashes, control characters, non-ASCII and
// invalid UTF-8), an image of `imageBytes` bytes shared by layers of the base
// design and of every variant, an equal image in a buffer of its own, and
// an empty one.
inline IconProject textHeavyProject(std::size_t imageBytes) {
  IconProject p = everyFieldProject();
  p.name = "Quote\" back\\slash \x01\x1f\x7f tab\t line\n é 😀 bad\xff\xc3";
  std::vector<std::uint8_t> pixels(imageBytes);
  for (std::size_t i = 0; i < imageBytes; ++i)
    pixels[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 13);
  const Bytes image(pixels);
  p.layers[0].imageData = image;
  p.layers[0].text = "\\\"\u00e9\r\x02";
  p.layers[1].imageData = Bytes(pixels);
  p.layers[3].imageData = Bytes();
  p.variants[0].layers = p.layers;
  p.variants[1].layers[0].imageData = image;
  return p;
}

// The first offset at which two texts differ; npos when they are equal.
// (Texts of images are too long to print whole.)
inline std::size_t firstDifference(std::string_view a, std::string_view b) {
  if (a == b) return std::string_view::npos;
  return static_cast<std::size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first -
                                  a.begin());
}

// A fresh folder under the system's temporary folder, removed afterwards.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pictova-test-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// `size` bytes of input that are never touched, so refusing them by size costs nothing.
class UntouchedInput {
 public:
  explicit UntouchedInput(std::size_t size) : size_(size) {
    data_ = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  }
  ~UntouchedInput() { ::munmap(data_, size_); }
  UntouchedInput(const UntouchedInput&) = delete;
  UntouchedInput& operator=(const UntouchedInput&) = delete;
  std::string_view text() const { return {static_cast<const char*>(data_), size_}; }

 private:
  void* data_;
  std::size_t size_;
};

inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace pictova::testing
