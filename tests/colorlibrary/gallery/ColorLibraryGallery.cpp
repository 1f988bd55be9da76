// Pictures of the colour library panel: its Colors and Gradients sections on
// a realistic brand library.
#include <QApplication>

#include "colorlibrary/ColorLibrarySheet.h"
#include "colorlibrary/ColorLibrarySheetModel.h"
#include "colors/ScreenColorSampler.h"
#include "gradients/GradientPresets.h"
#include "support/Gallery.h"
#include "ui/DocumentFileChooser.h"

namespace pictova {
namespace {

// The gallery never opens dialogs or picks from the screen.
struct NoFiles : DocumentFileChooser {
  // An empty result reads as a cancelled dialog, so nothing is loaded or saved.
  std::optional<std::filesystem::path> chooseFileToImport(QWidget*) override { return {}; }
  std::optional<std::filesystem::path> chooseExportDestination(QWidget*,
                                                               const std::string&) override {
    return {};
  }
};
struct NoSampler : ScreenColorSampler {
  // Answers at once with no colour, like a cancelled pick, so the caller is not left waiting for a
  // result.
  void pick(Result done) override { done(std::nullopt); }
};

// Mixes strong, pale and near-black colours, and the last two are translucent (alpha 0.35 and
// 0.4), so the picture also shows how opacity is drawn. The order counts, because shoot() selects
// by index.
ProjectColorPalette brandPalette() {
  const std::pair<const char*, RGBAColor> colors[] = {
      {"Midnight", {0.07, 0.09, 0.2, 1}},   {"Ocean Blue", {0.04, 0.48, 1, 1}},
      {"Sky", {0.35, 0.78, 0.98, 1}},       {"Violet", {0.45, 0.3, 0.95, 1}},
      {"Coral", {1, 0.42, 0.38, 1}},        {"Sunflower", {1, 0.78, 0.18, 1}},
      {"Mint", {0.2, 0.78, 0.55, 1}},       {"Cloud", {0.95, 0.96, 0.98, 1}},
      {"Glass Highlight", {1, 1, 1, 0.35}}, {"Shadow", {0, 0, 0, 0.4}}};
  ProjectColorPalette palette{"Aurora Brand", {}};
  for (const auto& [name, color] : colors)
    palette.colors.push_back({Uuid::generate(), name, color});
  return palette;
}

// Copies four presets under brand names. The order of the picks is the order in the library, so
// index 0 is Sunrise Glow.
std::vector<IconGradient> brandGradients() {
  std::vector<IconGradient> gradients;
  // Holds pointers into the preset lists, which relies on those lists outliving this function's
  // loop and on their having at least three and two entries.
  const std::pair<const IconGradient*, const char*> picks[] = {
      {&GradientPresets::colors()[2], "Sunrise Glow"},
      {&GradientPresets::colors()[0], "Deep Ocean"},
      {&GradientPresets::colors()[1], "Violet Bloom"},
      {&GradientPresets::basics()[1], "Soft Light"}};
  for (const auto& [preset, name] : picks) {
    IconGradient gradient = *preset;
    // The copy needs its own id; with the preset's id, a selection by id could not tell the two
    // apart.
    gradient.id = Uuid::generate();
    gradient.name = name;
    gradients.push_back(gradient);
  }
  return gradients;
}

ColorLibrarySheet::Services noServices() {
  return {std::make_shared<NoFiles>(), std::make_shared<NoSampler>()};
}

// Builds a full library, selects one item and saves the picture under the given name. The index is
// not checked, so it must lie within the colour or gradient list that the section stands for.
void shoot(ColorLibrarySheetModel::LibrarySection section, int selected, const char* name) {
  // Declared before the sheet, which works on this session and so must be destroyed first.
  ColorLibrarySession session(brandPalette(), {{Uuid::generate(), "Night Mode", {}}},
                              brandGradients());
  ColorLibrarySheet sheet(
      session, [] {}, noServices());
  sheet.setWindowTitle(QStringLiteral("Project Color Library"));
  auto& model = sheet.model();
  model.setLibrarySection(section);
  // The same index is looked up in the list of the chosen section and turned into an id, because
  // the ids are generated anew on each run.
  if (section == ColorLibrarySheetModel::LibrarySection::colors)
    model.setSelection(session.palette().colors[static_cast<std::size_t>(selected)].id);
  else
    model.setGradientSelection(session.gradients()[static_cast<std::size_t>(selected)].id);
  // A fixed size keeps the pictures comparable from run to run.
  sheet.resize(1040, 650);
  gallery::saveShot(sheet, name);
}

}  // namespace

// Index 1 selects Ocean Blue, an opaque colour.
PICTOVA_GALLERY_SHOT(colorlibrary_colors) {
  shoot(ColorLibrarySheetModel::LibrarySection::colors, 1, "colorlibrary-colors-pane");
}

// Index 0 selects Sunrise Glow.
PICTOVA_GALLERY_SHOT(colorlibrary_gradients) {
  shoot(ColorLibrarySheetModel::LibrarySection::gradients, 0, "colorlibrary-gradients-pane");
}

// Builds its own sheet, because shoot() always selects an item and an empty library has none to
// look up.
PICTOVA_GALLERY_SHOT(colorlibrary_empty) {
  ColorLibrarySession session({"Brand Colors", {}}, {}, {});
  ColorLibrarySheet sheet(
      session, [] {}, noServices());
  sheet.resize(1040, 650);
  gallery::saveShot(sheet, "colorlibrary-colors-empty");
}

}  // namespace pictova
