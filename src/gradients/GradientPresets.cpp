/*
 * Supplies two fixed preset lists and moves gradients between the model's draft and its library.
 * The lists are function-local statics, built on the first call, so references to their elements
 * hold while the program runs. Library edits share one pattern: copy the library, change the copy,
 * then hand the whole list back through setLibraryGradients().
 */
#include "gradients/GradientPresets.h"

#include <algorithm>
#include <initializer_list>

#include "gradients/GradientDesignerModel.h"

namespace pictova {
namespace {

struct PresetStop {
  double location;
  double red, green, blue;
};

// Stops are opaque and get newly generated ids; their optional fields stay empty, and whatever is
// not set here keeps IconGradient's defaults.
IconGradient preset(const char* name, GradientKind kind, double angle,
                    std::initializer_list<PresetStop> stops) {
  IconGradient g;
  g.name = name;  // preset names are not translated
  g.kind = kind;
  g.angle = angle;
  for (const auto& s : stops)
    g.stops.push_back(
        GradientStop{Uuid::generate(), s.location, {s.red, s.green, s.blue, 1}, {}, {}, {}});
  return g;
}

}  // namespace

const std::vector<IconGradient>& GradientPresets::basics() {
  static const std::vector<IconGradient> list{
      preset("Black to White", GradientKind::linear, -45, {{0, 0, 0, 0}, {1, 1, 1, 1}}),
      preset("Soft Light", GradientKind::linear, -35,
             {{0, 0.92, 0.94, 0.98},
              {0.34, 0.72, 0.76, 0.84},
              {0.68, 0.43, 0.48, 0.58},
              {1, 0.16, 0.2, 0.29}}),
  };
  return list;
}

const std::vector<IconGradient>& GradientPresets::colors() {
  static const std::vector<IconGradient> list{
      preset("Ocean", GradientKind::linear, -35,
             {{0, 0.02, 0.28, 0.72}, {0.55, 0, 0.7, 0.86}, {1, 0.3, 0.95, 0.82}}),
      preset("Violet Bloom", GradientKind::radial, -45,
             {{0, 0.96, 0.36, 0.84}, {0.5, 0.46, 0.2, 0.92}, {1, 0.08, 0.03, 0.24}}),
      preset("Sunset", GradientKind::linear, 25,
             {{0, 0.98, 0.22, 0.42}, {0.48, 1, 0.5, 0.18}, {1, 1, 0.82, 0.28}}),
  };
  return list;
}

void GradientPresets::saveDraftAsPreset(GradientDesignerModel& model) {
  IconGradient saved = model.draft().normalized();
  // deletePreset() finds entries by id alone and takes the first match, so the saved copy must not
  // share the draft's id.
  saved.id = Uuid::generate();
  auto library = model.libraryGradients();
  library.push_back(std::move(saved));
  model.setLibraryGradients(library);
}

void GradientPresets::applyPreset(GradientDesignerModel& model, const IconGradient& chosen) {
  IconGradient copy = chosen;
  // The draft keeps its identity and takes over only the preset's content, so a preset's own id
  // never reaches the draft.
  copy.id = model.draft().id;
  if (!model.supportsOpacity()) copy = withOpaqueStops(std::move(copy));
  model.replaceDraft(copy);
}

void GradientPresets::deletePreset(GradientDesignerModel& model, const Uuid& id) {
  auto library = model.libraryGradients();
  const auto entry = std::find_if(library.begin(), library.end(),
                                  [&](const IconGradient& g) { return g.id == id; });
  // An unknown id leaves without calling setLibraryGradients(), so the model is not told of a
  // change that did not happen.
  if (entry == library.end()) return;
  library.erase(entry);
  model.setLibraryGradients(library);
}

}  // namespace pictova
