#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/ExportTarget.h"
#include "model/IconDesignVariant.h"
#include "model/IconGradient.h"
#include "model/IconLayer.h"
#include "model/LayerGroup.h"
#include "model/LayerStylePreset.h"
#include "model/ModelEnums.h"
#include "model/ProjectColorPalette.h"
#include "model/RGBAColor.h"
#include "model/SharedList.h"

namespace pictova {

// The whole document as one value. A default-constructed IconProject is the
// default project: schema 4, "Untitled Icon", all seven targets.
struct IconProject {
  static constexpr std::int64_t currentSchemaVersion = 4;

  std::int64_t schemaVersion = currentSchemaVersion;
  std::string name = defaultName();
  RGBAColor backgroundTop{0.08, 0.12, 0.2, 1};
  RGBAColor backgroundBottom{0.18, 0.24, 0.38, 1};
  double backgroundAngle = -35;
  std::optional<IconGradient> backgroundGradient;
  std::optional<BackgroundStyle> backgroundStyle;
  std::optional<double> backgroundGridScale;
  std::optional<double> backgroundGridOpacity;
  std::optional<ProjectColorPalette> colorPalette;
  std::vector<ProjectColorMap> colorMaps;
  std::vector<IconGradient> globalGradients;
  std::vector<LayerStylePreset> layerStyles;
  SharedList<IconLayer> layers;
  SharedList<LayerGroup> groups;
  std::vector<IconDesignVariant> variants;
  ExportTargetSet targetOutputs = allExportTargets();
  bool showGrid = false;
  bool showSafeArea = true;

  // The localized "Untitled Icon".
  static std::string defaultName();

  // A copy titled by the file location's base name, else the trimmed name,
  // else "Untitled Icon".
  IconProject named(const std::optional<std::filesystem::path>& location) const;

  // Layer factory and duplication.
  Uuid addLayer(LayerKind kind);
  static std::pair<SharedList<IconLayer>, SharedList<LayerGroup>> duplicateLayers(
      const SharedList<IconLayer>& layers, const SharedList<LayerGroup>& groups, double dx,
      double dy);

  // Design variants.
  IconProject resolvedDesign(PreviewPlatform platform, IconAppearance appearance,
                             std::optional<std::int64_t> pixelSize) const;
  void storeVariant(const IconProject& design, PreviewPlatform platform,
                    IconAppearance appearance, std::optional<std::int64_t> pixelSize);
  void applyBaseDesign(const IconProject& design);
  bool hasVariant(PreviewPlatform platform, IconAppearance appearance,
                  std::optional<std::int64_t> pixelSize) const;
  // The design a variant overrides: the background members, layers and groups.
  bool hasSameDesign(const IconProject& other) const;
  void takeDesign(const IconProject& from);

  bool operator==(const IconProject&) const = default;
};

// Whether `layers` holds the layers of `before` in the same places, however
// each changed: what an edit of layers keeps, and a move in the stack, an
// addition or a removal does not. Reads only the elements the two do not share.
bool sameLayerPlaces(const SharedList<IconLayer>& layers, const SharedList<IconLayer>& before);

}  // namespace pictova
