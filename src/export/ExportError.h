#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "model/Error.h"

namespace pictova {

// A failure raised by the export engine itself. File-system failures are
// FileError (model/FileError.h).
class ExportError : public Error {
 public:
  enum class Kind {
    renderFailed,                      // payload: the image's file name
    playStoreIconTooLarge,             // payload: the icon's size in bytes
    transparentBackgroundUnsupported,  // payload: localized target titles
    validationFailed,                  // payload: verification messages
    iconutilFailed,
    destinationMissing,  // payload: the destination folder
    nameTooLong,         // payload: the name that does not fit
    cancelled,           // the user stopped the export
  };

  static ExportError renderFailed(std::string fileName);
  static ExportError playStoreIconTooLarge(std::int64_t bytes);
  static ExportError transparentBackgroundUnsupported(std::vector<std::string> targetTitles);
  static ExportError validationFailed(std::vector<std::string> messages);
  static ExportError iconutilFailed();
  static ExportError destinationMissing(const std::filesystem::path& destination);
  static ExportError nameTooLong(std::string name);
  static ExportError cancelled();

  Kind kind() const { return kind_; }
  // The texts the message is built from (file name, titles, messages, path).
  const std::vector<std::string>& texts() const { return texts_; }

  std::string description() const override;

 private:
  ExportError(Kind kind, std::vector<std::string> texts) : kind_(kind), texts_(std::move(texts)) {}

  Kind kind_;
  std::vector<std::string> texts_;
};

}  // namespace pictova
