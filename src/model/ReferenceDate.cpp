#include "model/ReferenceDate.h"

namespace pictova {

namespace {
// 2001-01-01T00:00:00Z in seconds since the Unix epoch.
constexpr double kReferenceDateUnixSeconds = 978307200;
}  // namespace

ReferenceDate ReferenceDate::fromSystemTime(std::chrono::system_clock::time_point time) {
  const std::chrono::duration<double> sinceEpoch = time.time_since_epoch();
  return ReferenceDate{sinceEpoch.count() - kReferenceDateUnixSeconds};
}

}  // namespace pictova
