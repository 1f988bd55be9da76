#pragma once

#include <array>
#include <string>

namespace pictova {

// The fill choice of shape, symbol and text layers; shown, never stored.
enum class LayerPaintMode { solid, gradient };

inline constexpr std::array allLayerPaintModes{LayerPaintMode::solid, LayerPaintMode::gradient};

// The localized "Solid Color" or "Gradient".
std::string displayName(LayerPaintMode mode);

}  // namespace pictova
