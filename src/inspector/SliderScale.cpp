/*
 * Converts between a range of doubles and slider positions in both directions, clamping at the
 * ends.
 */
#include "inspector/SliderScale.h"

#include <cmath>

#include "model/TextUtilities.h"

namespace pictova {

int SliderScale::position(double value) const {
  // Written as a negation so that NaN bounds are caught along with an empty range, which would
  // divide by zero below.
  if (!(upper > lower)) return 0;
  const double fraction = (clamped(value, lower, upper) - lower) / (upper - lower);
  return static_cast<int>(std::lround(clamped(fraction, 0, 1) * positions));
}

double SliderScale::value(int position) const {
  if (!(upper > lower)) return lower;
  if (position <= 0) return lower;
  if (position >= positions) return upper;
  return lower + (upper - lower) * position / positions;
}

}  // namespace pictova
