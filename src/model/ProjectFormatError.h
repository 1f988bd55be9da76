/*
 * Carries the reason a package was refused, with the detail its message needs. The static
 * factories choose the kind, and description() later reads the matching field.
 */
#pragma once

#include <cstdint>
#include <string>

#include "model/Error.h"

namespace pictova {

// Why a project package could not be opened.
class ProjectFormatError : public Error {
 public:
  enum class Kind { newerVersion, missingAsset };

  static ProjectFormatError newerVersion(std::int64_t version) {
    return ProjectFormatError(Kind::newerVersion, version, {});
  }
  // `layerName` is the image layer's name as stored.
  static ProjectFormatError missingAsset(std::string layerName) {
    return ProjectFormatError(Kind::missingAsset, 0, std::move(layerName));
  }

  Kind kind() const { return kind_; }
  // Meaningful for newerVersion only; missingAsset stores 0 here.
  std::int64_t version() const { return version_; }
  const std::string& layerName() const { return layerName_; }
  std::string description() const override;

 private:
  // Private, so new errors go through the factories, which keep kind and detail in step.
  ProjectFormatError(Kind kind, std::int64_t version, std::string layerName)
      : kind_(kind), version_(version), layerName_(std::move(layerName)) {}

  Kind kind_;
  std::int64_t version_;
  std::string layerName_;
};

}  // namespace pictova
