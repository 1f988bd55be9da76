#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "model/IconGradient.h"
#include "ui/Binding.h"

namespace pictova::testing {

inline GradientStop stopAt(double location, RGBAColor color) {
  return GradientStop{Uuid::generate(), location, color, {}, {}, {}};
}

inline IconGradient gradientOf(GradientKind kind, std::vector<GradientStop> stops,
                               double angle = 0) {
  IconGradient g;
  g.name = "Test";
  g.kind = kind;
  g.angle = angle;
  g.stops = std::move(stops);
  return g;
}

constexpr RGBAColor red{1, 0, 0, 1};
constexpr RGBAColor blue{0, 0, 1, 1};
constexpr RGBAColor green{0, 1, 0, 1};

// A value held by a binding, with a count of the writes it received.
template <typename T>
struct Held {
  std::shared_ptr<T> value = std::make_shared<T>();
  std::shared_ptr<int> writes = std::make_shared<int>(0);

  explicit Held(T initial = {}) { *value = std::move(initial); }
  Binding<T> binding() const {
    return {[v = value] { return *v; },
            [v = value, w = writes](const T& next) {
              *v = next;
              ++*w;
            }};
  }
};

// Counts the begin and end calls of a view's gestures.
struct Gestures {
  int began = 0;
  int ended = 0;
  std::function<void()> begin() {
    return [this] { ++began; };
  }
  std::function<void()> end() {
    return [this] { ++ended; };
  }
};

}  // namespace pictova::testing
