#pragma once

#include <memory>

#include "ui/Binding.h"

namespace pictova {

// A binding that reaches `binding` only while `lifetime` is held: once its
// owner has gone, writes are dropped and reads return the last value seen, so
// a window that outlives its owner for a moment can never touch a freed document.
template <typename T>
Binding<T> guardedBinding(Binding<T> binding, const std::shared_ptr<int>& lifetime) {
  auto last = std::make_shared<T>();
  auto alive = std::weak_ptr<int>(lifetime);
  return {[binding, alive, last] {
            if (!alive.expired()) *last = binding.get();
            return *last;
          },
          [binding, alive, last](const T& value) {
            if (alive.expired()) return;
            *last = value;
            binding.set(value);
          }};
}

}  // namespace pictova
