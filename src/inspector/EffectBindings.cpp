/*
 * Presents a shadow's opacity as an on/off switch, with no separate flag that could disagree with
 * it.
 */
#include "inspector/EffectBindings.h"

namespace pictova {

Binding<bool> shadowEnabledBinding(Binding<double> shadowOpacity) {
  return {[get = shadowOpacity.get] { return get() > 0; },
          [set = shadowOpacity.set](const bool& on) {
            set(on ? EffectDefaults::shadowOpacityWhenOn : 0.0);
          }};
}

}  // namespace pictova
