#pragma once

#include <chrono>
#include <compare>

namespace pictova {

// A point in time as seconds since 1 January 2001 00:00:00 UTC, the form dates
// take in every file. Kept as the stored double so it round-trips exactly.
struct ReferenceDate {
  double secondsSinceReferenceDate = 0;

  static ReferenceDate fromSystemTime(std::chrono::system_clock::time_point time);
  static ReferenceDate now() { return fromSystemTime(std::chrono::system_clock::now()); }

  auto operator<=>(const ReferenceDate&) const = default;
};

}  // namespace pictova
