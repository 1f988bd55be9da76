#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "model/RGBAColor.h"

namespace pictova {

// Picks one colour anywhere on screen. The result (nothing when the user
// cancels or no picker is available) arrives once, on the UI thread, in sRGB.
class ScreenColorSampler {
 public:
  using Result = std::function<void(std::optional<RGBAColor>)>;

  virtual ~ScreenColorSampler() = default;
  virtual void pick(Result done) = 0;

  // The desktop portal's colour picker (works on Wayland); where no portal
  // answers, a full-screen pick over a screen grab on X11.
  static std::shared_ptr<ScreenColorSampler> systemSampler();
};

}  // namespace pictova
