#pragma once

namespace pictova {

// Maps a closed range of doubles onto the integer positions of a QSlider.
struct SliderScale {
  static constexpr int positions = 1000;

  double lower = 0;
  double upper = 1;

  // The position nearest to `value`. The value is clamped to the range while
  // still a double (NaN to the lower end), so any value a file holds converts.
  int position(double value) const;
  // The value a position stands for.
  double value(int position) const;
};

}  // namespace pictova
