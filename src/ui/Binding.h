#pragma once

#include <functional>
#include <utility>

namespace pictova {

// A two-way connection to one value owned elsewhere (usually a field of the
// displayed project inside the editor). Views take bindings instead of the
// editor, so each view can be built and tested alone with a fake binding.
template <typename T>
struct Binding {
  std::function<T()> get;
  std::function<void(const T&)> set;

  T operator()() const { return get(); }

  // A binding to a plain variable the caller keeps alive (tests, previews).
  static Binding of(T& storage) {
    return {[&storage] { return storage; }, [&storage](const T& value) { storage = value; }};
  }

  // A binding that reads a fixed value and ignores writes.
  static Binding constant(T value) {
    return {[value = std::move(value)] { return value; }, [](const T&) {}};
  }

  // A binding to one member of the bound value: a write stores the whole value
  // with that member changed. (Whole delays forming the member pointer type,
  // so that Binding<double> and other non-class bindings compile.)
  template <typename Member, typename Whole = T>
  Binding<Member> member(Member Whole::*field) const {
    return {[get = get, field] { return get().*field; },
            [get = get, set = set, field](const Member& value) {
              T whole = get();
              whole.*field = value;
              set(whole);
            }};
  }
};

}  // namespace pictova
