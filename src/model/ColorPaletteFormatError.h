#pragma once

#include <cstdint>

#include "model/Error.h"

namespace pictova {

// Why a palette file could not be imported.
class ColorPaletteFormatError : public Error {
 public:
  enum class Kind { newerVersion, tooManyColors, invalidFile };

  // `value` is the schema version found (newerVersion) or the colour count (tooManyColors).
  explicit ColorPaletteFormatError(Kind kind, std::int64_t value = 0)
      : kind_(kind), value_(value) {}

  Kind kind() const { return kind_; }
  std::int64_t value() const { return value_; }
  std::string description() const override;

 private:
  Kind kind_;
  std::int64_t value_;
};

}  // namespace pictova
