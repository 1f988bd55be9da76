#include "model/PictovaDocument.h"

#include <stdexcept>

namespace pictova {

IconProject PictovaDocument::readProject(const std::filesystem::path&) {
  throw std::logic_error("PictovaDocument::readProject is not implemented yet");
}

void PictovaDocument::writePackage(const IconProject&, const std::filesystem::path&) {
  throw std::logic_error("PictovaDocument::writePackage is not implemented yet");
}

}  // namespace pictova
