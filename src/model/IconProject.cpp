/*
 * Carries out a project's edits: naming, adding and duplicating layers, and moving designs between
 * the base and its variants. copyDesign fixes which fields count as the design, and resolving,
 * storing, applying and taking a design all go through it, so the name, outputs and version are
 * handled apart from it. resolvedDesign lays a variant over a copy of the project, and
 * storeVariant writes an edited design back under a platform, appearance and pixel size.
 */
#include "model/IconProject.h"

#include <unordered_map>

#include "model/DesignVariantChoice.h"
#include "model/LocalizedText.h"
#include "model/TextUtilities.h"

namespace pictova {

namespace {

// The fields that make up a design: background, layers and groups.
template <class From, class To>
void copyDesign(const From& from, To& to) {
  // Serves both directions, since a project and a variant use the same field names. A new design
  // field must be added here and in hasSameDesign, or it would be lost between variants and missed
  // in comparisons.
  to.backgroundTop = from.backgroundTop;
  to.backgroundBottom = from.backgroundBottom;
  to.backgroundAngle = from.backgroundAngle;
  to.backgroundGradient = from.backgroundGradient;
  to.backgroundStyle = from.backgroundStyle;
  to.backgroundGridScale = from.backgroundGridScale;
  to.backgroundGridOpacity = from.backgroundGridOpacity;
  to.layers = from.layers;
  to.groups = from.groups;
}

}  // namespace

std::string IconProject::defaultName() { return localizedText("Untitled Icon"); }

IconProject IconProject::named(const std::optional<std::filesystem::path>& location) const {
  IconProject copy = *this;
  if (location) {
    // A package is a folder, so its path may end in a separator.
    const auto& file = location->has_filename() ? *location : location->parent_path();
    // stem drops the last extension alone: "Work/Logo.v2.icon/" has no file name, so its parent
    // path is used and the base is "Logo.v2". A blank result falls through to the stored name.
    std::string base = trimmedWhitespace(file.stem().string());
    if (!base.empty()) {
      copy.name = base;
      return copy;
    }
  }
  std::string trimmed = trimmedWhitespace(name);
  copy.name = trimmed.empty() ? defaultName() : trimmed;
  return copy;
}

Uuid IconProject::addLayer(LayerKind kind) {
  IconLayer layer;
  layer.kind = kind;
  layer.name = displayName(kind);
  // Other kinds keep the defaults of IconLayer, 520 by 520 and opaque white.
  if (kind == LayerKind::shape) {
    layer.transform.width = 660;
    layer.transform.height = 660;
    layer.fill = {1, 1, 1, 0.18};
  }
  layers.push_back(layer);
  return layer.id;
}

// Works on the lists passed in and returns the copies, leaving it to the caller to add them. New
// ids are made for the whole list before a layer is copied, so a layer can refer to a mask that
// comes later in the list.
std::pair<SharedList<IconLayer>, SharedList<LayerGroup>> IconProject::duplicateLayers(
    const SharedList<IconLayer>& layers, const SharedList<LayerGroup>& groups, double dx,
    double dy) {
  // References map to the copy of the first source with that id; every copy
  // gets its own fresh id even when the sources repeat one (clipboard data can).
  std::unordered_map<Uuid, Uuid> groupMap;
  std::vector<Uuid> newGroupIDs;
  for (const auto& group : groups) {
    newGroupIDs.push_back(Uuid::generate());
    // try_emplace keeps the first entry. For source ids A, A, B the map holds two entries, A to
    // the first copy and B to the third, while newGroupIDs holds three.
    groupMap.try_emplace(group.id, newGroupIDs.back());
  }
  std::unordered_map<Uuid, Uuid> layerMap;
  std::vector<Uuid> newLayerIDs;
  for (const auto& layer : layers) {
    newLayerIDs.push_back(Uuid::generate());
    layerMap.try_emplace(layer.id, newLayerIDs.back());
  }

  auto remap = [](const std::optional<Uuid>& ref, const std::unordered_map<Uuid, Uuid>& map)
      -> std::optional<Uuid> {
    if (!ref) return std::nullopt;
    auto found = map.find(*ref);
    // A reference to something outside the copied lists is dropped, so a layer duplicated without
    // its mask has no mask.
    if (found == map.end()) return std::nullopt;
    return found->second;
  };

  SharedList<IconLayer> copies;
  copies.reserve(layers.size());
  for (std::size_t i = 0; i < layers.size(); ++i) {
    IconLayer copy = layers[i];
    // Taken by index, not from layerMap, which would give repeated source ids the same new id.
    copy.id = newLayerIDs[i];
    copy.name = localizedFormat("%@ Copy", {layers[i].name});
    copy.transform.x += dx;
    copy.transform.y += dy;
    copy.groupID = remap(layers[i].groupID, groupMap);
    copy.maskLayerID = remap(layers[i].maskLayerID, layerMap);
    copies.push_back(std::move(copy));
  }

  SharedList<LayerGroup> newGroups;
  newGroups.reserve(groups.size());
  // Presets are not duplicated here, so stylePresetID is carried over unchanged.
  for (std::size_t i = 0; i < groups.size(); ++i)
    newGroups.push_back(LayerGroup{newGroupIDs[i], groups[i].name, groups[i].stylePresetID});
  return {std::move(copies), std::move(newGroups)};
}

IconProject IconProject::resolvedDesign(PreviewPlatform platform, IconAppearance appearance,
                                        std::optional<std::int64_t> pixelSize) const {
  // Starting from the whole project keeps its name, settings and stored variants; with no matching
  // variant the base design is returned as it is.
  IconProject result = *this;
  if (const IconDesignVariant* chosen = resolvedVariant(*this, platform, appearance, pixelSize))
    copyDesign(*chosen, result);
  return result;
}

void IconProject::storeVariant(const IconProject& design, PreviewPlatform platform,
                               IconAppearance appearance, std::optional<std::int64_t> pixelSize) {
  // Outputs and the two guide switches belong to the project, not to a variant, so they are taken
  // over here. An empty set of outputs becomes the full set.
  targetOutputs = design.targetOutputs.empty() ? allExportTargets() : design.targetOutputs;
  showGrid = design.showGrid;
  showSafeArea = design.showSafeArea;

  IconDesignVariant variant;
  variant.id = Uuid::generate();
  variant.platform = platform;
  variant.appearance = appearance;
  variant.pixelSize = pixelSize;
  copyDesign(design, variant);

  for (auto& existing : variants) {
    // The match is exact, and an absent pixelSize equals only another absent one, so a variant for
    // every size and one for 1024 pixels are separate entries.
    if (existing.platform == platform && existing.appearance == appearance &&
        existing.pixelSize == pixelSize) {
      // Replacing keeps the entry's id and its place in the list; the id must be set before the
      // variant is moved.
      variant.id = existing.id;
      existing = std::move(variant);
      return;
    }
  }
  variants.push_back(std::move(variant));
}

void IconProject::applyBaseDesign(const IconProject& design) {
  // The variants are set aside first because the assignment below replaces the list with the one
  // in design.
  std::vector<IconDesignVariant> kept = std::move(variants);
  *this = design;
  // Each kept variant takes the new design as well, losing its own layers and background but
  // keeping its id, platform, appearance and pixel size.
  for (auto& variant : kept) copyDesign(design, variant);
  variants = std::move(kept);
  // Must follow the assignment, which brings in the version stored in design.
  schemaVersion = currentSchemaVersion;
}

// Compares the same fields that copyDesign copies, so projects that differ just in name, outputs
// or variants count as equal.
bool IconProject::hasSameDesign(const IconProject& other) const {
  return backgroundTop == other.backgroundTop && backgroundBottom == other.backgroundBottom &&
         backgroundAngle == other.backgroundAngle &&
         backgroundGradient == other.backgroundGradient &&
         backgroundStyle == other.backgroundStyle &&
         backgroundGridScale == other.backgroundGridScale &&
         backgroundGridOpacity == other.backgroundGridOpacity && layers == other.layers &&
         groups == other.groups;
}

void IconProject::takeDesign(const IconProject& from) { copyDesign(from, *this); }

bool IconProject::hasVariant(PreviewPlatform platform, IconAppearance appearance,
                             std::optional<std::int64_t> pixelSize) const {
  return storedVariant(variants, platform, appearance, pixelSize) != nullptr;
}

// The comparison looks at ids alone, so a change to a layer's style or position makes no
// difference.
bool sameLayerPlaces(const SharedList<IconLayer>& layers, const SharedList<IconLayer>& before) {
  return layers.matchesInPlace(before,
                               [](const IconLayer& a, const IconLayer& b) { return a.id == b.id; });
}

}  // namespace pictova
