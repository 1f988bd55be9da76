/*
 * Turns file bytes into a gradient that can replace the draft, and a draft into a file. Import
 * decodes first, then checks the stop count, then adjusts ids and opacity; a failure throws before
 * anything is returned, so the caller's draft is untouched.
 */
#include "gradients/GradientFileTransfer.h"

#include <unordered_set>

#include "model/AtomicFile.h"
#include "model/Error.h"
#include "model/FileDescriptor.h"
#include "model/FileError.h"
#include "model/GradientTransferDocument.h"
#include "model/LocalizedText.h"

namespace pictova {
namespace {

class TooManyStopsError : public Error {
 public:
  explicit TooManyStopsError(std::size_t count) : count_(count) {}
  std::string description() const override {
    return localizedFormat("This gradient has too many stops: %@.", {std::to_string(count_)});
  }

 private:
  std::size_t count_;
};

}  // namespace

IconGradient GradientFileTransfer::importedGradient(std::string_view bytes, const Uuid& draftId,
                                                    bool supportsOpacity) {
  IconGradient gradient = GradientTransferDocument::decodeGradient(bytes);
  // Checked before the stops are walked: 1024 stops pass, 1025 throw.
  if (gradient.stops.size() > maxImportedStops) throw TooManyStopsError(gradient.stops.size());
  gradient.id = draftId;
  // Stops are found by id, so ids must be unique. For A, A, B the second A gets a new id, drawn
  // again if that one is taken too.
  std::unordered_set<Uuid> seen;
  for (auto& stop : gradient.stops) {
    while (!seen.insert(stop.id).second) stop.id = Uuid::generate();
    if (!supportsOpacity) stop.color.alpha = 1;
  }
  return gradient;
}

IconGradient GradientFileTransfer::importFile(const std::filesystem::path& path,
                                              const Uuid& draftId, bool supportsOpacity) {
  const auto bytes = FileDescriptor::readChosenFile(path, GradientTransferDocument::maxFileBytes);
  // No bytes is reported as a corrupt file.
  if (!bytes) throw FileError(FileError::Code::readCorruptFile);
  return importedGradient({reinterpret_cast<const char*>(bytes->data()), bytes->size()}, draftId,
                          supportsOpacity);
}

void GradientFileTransfer::exportFile(const IconGradient& gradient,
                                      const std::filesystem::path& path) {
  // Normalising yields a separate gradient, so exporting leaves the draft as it is.
  writeFileAtomically(path, GradientTransferDocument{gradient.normalized()}.fileData());
}

std::string GradientFileTransfer::exportFileName(const IconGradient& draft) {
  return GradientTransferDocument::suggestedFileName(draft);
}

}  // namespace pictova
