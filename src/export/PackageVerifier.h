#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "export/PNGFileReader.h"
#include "export/WrittenFile.h"
#include "model/ExportTarget.h"

namespace pictova {

// Reads a written export package back from disk and checks it: images by
// decoding them, JSON by parsing it, ICO and ICNS containers by walking them,
// XML by the declarations it must hold. Every failed check adds a message
// and the remaining checks still run. Files are read as untrusted input:
// regular files only, size-limited, decoders with dimension limits.
class PackageVerifier {
 public:
  explicit PackageVerifier(std::filesystem::path packageFolder)
      : package_(std::move(packageFolder)) {}

  // The export's check step: the package checks of the selected targets,
  // then every file the export wrote. Throws ExportError::validationFailed
  // carrying all messages, in the order found, when any check failed.
  static void verifyPackages(const std::filesystem::path& packageFolder,
                             const ExportTargetSet& targets,
                             const std::vector<WrittenFile>& written);

  // The fixed selection of files checked for each selected target, in target
  // order. The targets are checked side by side.
  void verifyTargets(const ExportTargetSet& targets);
  // Every written file holds exactly the bytes written to it, which proves
  // what reached the disk without decoding anything. A file already reported
  // by verifyTargets is not reported a second time.
  void verifyWrittenFiles(const std::vector<WrittenFile>& written);

  const std::vector<std::string>& messages() const { return messages_; }

  // Building blocks; file and folder paths are absolute.
  void verifySquarePNG(const std::filesystem::path& file, std::int64_t size);
  void verifyPNGSize(const std::filesystem::path& file, std::int64_t width, std::int64_t height);
  void verifyDirectoryHasPNG(const std::filesystem::path& folder, std::int64_t size);
  void verifyJSON(const std::filesystem::path& file);
  // One message, `failure`, when the file cannot be read as text or lacks one
  // of the texts.
  void verifyRequiredText(const std::filesystem::path& file, const std::vector<std::string>& texts,
                          const std::string& failure);
  void verifyICO(const std::optional<std::filesystem::path>& file,
                 std::vector<std::int64_t> expectedSizes);
  void verifyICNS(const std::filesystem::path& file, const std::vector<std::int64_t>& required);

 private:
  void verifyTarget(ExportTarget target);
  void verifyAndroid();
  void verifyWindows();
  void verifyWebsite();
  // verifySquarePNG for each file and size, the files decoded side by side.
  void verifySquarePNGs(const std::vector<std::pair<std::filesystem::path, std::int64_t>>& squares);
  // The file decoded, once: a folder's search for each of several sizes
  // meets the same files again.
  std::optional<PNGFileReader::Info> readPNG(const std::filesystem::path& file);
  // Decodes the files side by side ahead of the checks that read them: one
  // target's checks decoding a dozen images one after the other were the
  // longest part of the checks on many threads.
  void readPNGs(const std::vector<std::filesystem::path>& files);
  void fail(std::string message) { messages_.push_back(std::move(message)); }
  void fail(std::string message, const std::filesystem::path& file) {
    reportedFiles_.insert(file);
    fail(std::move(message));
  }

  std::filesystem::path package_;
  std::vector<std::string> messages_;
  std::set<std::filesystem::path> reportedFiles_;
  std::map<std::filesystem::path, std::optional<PNGFileReader::Info>> decodedPNGs_;
};

}  // namespace pictova
