#pragma once

#include <string>

#include "model/Error.h"

namespace pictova {

// A JSON document that does not hold the expected value. The path names the
// offending value ("layers[2].transform.x"); it is empty for the document itself.
class JsonDecodingError : public Error {
 public:
  enum class Kind { keyMissing, valueMissing, wrongType, malformedValue };

  JsonDecodingError(Kind kind, std::string path) : kind_(kind), path_(std::move(path)) {}

  Kind kind() const { return kind_; }
  const std::string& path() const { return path_; }
  std::string description() const override;

 private:
  Kind kind_;
  std::string path_;
};

// A value that has no JSON form (a number that is not finite). Nothing is written.
class JsonEncodingError : public Error {
 public:
  explicit JsonEncodingError(std::string path) : path_(std::move(path)) {}

  const std::string& path() const { return path_; }
  std::string description() const override;

 private:
  std::string path_;
};

}  // namespace pictova
