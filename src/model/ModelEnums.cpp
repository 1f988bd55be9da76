// Placeholder display names (raw text) until the localized tables land.
#include "model/ModelEnums.h"

namespace pictova {

std::string displayName(LayerKind v) { return std::string(rawValue(v)); }
std::string displayName(ShapeKind v) { return std::string(rawValue(v)); }
std::string displayName(LayerBlendMode v) { return std::string(rawValue(v)); }
std::string displayName(SVGFillMode v) { return std::string(rawValue(v)); }
std::string displayName(LayerExportRole v) { return std::string(rawValue(v)); }
std::string displayName(BackgroundStyle v) { return std::string(rawValue(v)); }
std::string displayName(IconAppearance v) { return std::string(rawValue(v)); }
std::string displayName(PreviewPlatform v) { return std::string(rawValue(v)); }
std::string displayName(GradientKind v) { return std::string(rawValue(v)); }

}  // namespace pictova
