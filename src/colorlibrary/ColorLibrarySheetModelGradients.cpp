// The gradients pane's operations on the library gradients.
#include "colorlibrary/ColorLibrarySheetModel.h"
#include "colorlibrary/LibraryListEditing.h"
#include "model/LocalizedText.h"

namespace pictova {

void ColorLibrarySheetModel::addGradient() {
  auto gradients = session_.gradients();
  IconGradient gradient = IconGradient::makeDefault();
  gradient.name = localizedFormat("Gradient %@", {std::to_string(gradients.size() + 1)});
  // The id is read before the gradient is moved into the list, since it is needed for the
  // selection afterwards.
  const Uuid id = gradient.id;
  gradients.push_back(std::move(gradient));
  session_.replaceGradients(std::move(gradients));
  // The session already holds the gradient here, so views that react to this signal can find it.
  setGradientSelection(id);
  setLibrarySection(LibrarySection::gradients);
}

// Turns a copy of the selected gradient into an independent one and appends it, whatever the
// position of its source. Without a selected gradient nothing happens.
void ColorLibrarySheetModel::duplicateGradient() {
  auto copy = selectedGradient();
  if (!copy) return;
  copy->id = Uuid::generate();
  copy->name += " Copy";
  // Stops carry ids of their own; renewing them keeps the copy from sharing any with its source.
  for (auto& stop : copy->stops) stop.id = Uuid::generate();
  const Uuid id = copy->id;
  auto gradients = session_.gradients();
  gradients.push_back(std::move(*copy));
  session_.replaceGradients(std::move(gradients));
  setGradientSelection(id);
}

void ColorLibrarySheetModel::deleteGradient(const Uuid& id) {
  auto gradients = session_.gradients();
  std::optional<Uuid> selection = gradientSelection_;
  if (!libraryList::remove(gradients, id, selection)) return;
  // Stored ahead of the replacement for the same reason as in deleteColor: the selection repair
  // then finds an id that fits the new list.
  gradientSelection_ = selection;
  session_.replaceGradients(std::move(gradients));
}

void ColorLibrarySheetModel::deleteSelectedGradient() {
  if (gradientSelection_) deleteGradient(*gradientSelection_);
}

// Only a move that really took place replaces the session's list, so a refused one causes no
// notification.
void ColorLibrarySheetModel::moveGradient(int offset) {
  auto gradients = session_.gradients();
  if (libraryList::move(gradients, gradientSelection_, offset))
    session_.replaceGradients(std::move(gradients));
}

bool ColorLibrarySheetModel::canMoveGradient(int offset) const {
  return libraryList::canMove(session_.gradients(), gradientSelection_, offset);
}

std::optional<IconGradient> ColorLibrarySheetModel::selectedGradient() const {
  const auto& gradients = session_.gradients();
  if (const auto index = libraryList::indexOf(gradients, gradientSelection_))
    return gradients[*index];
  return std::nullopt;
}

// Follows the pattern of swatchBinding: the gradient is found by id on each access, and a write is
// dropped once the gradient or the session is gone. Here a read without a match gives a default
// gradient.
std::optional<Binding<IconGradient>> ColorLibrarySheetModel::gradientBinding(const Uuid& id) {
  if (!libraryList::indexOf(session_.gradients(), std::optional<Uuid>(id))) return std::nullopt;
  QPointer<ColorLibrarySession> session(&session_);
  return Binding<IconGradient>{
      [session, id] {
        if (session) {
          const auto& gradients = session->gradients();
          if (const auto index = libraryList::indexOf(gradients, std::optional<Uuid>(id)))
            return gradients[*index];
        }
        return IconGradient::makeDefault();
      },
      [session, id](const IconGradient& gradient) {
        if (!session) return;
        auto gradients = session->gradients();
        const auto index = libraryList::indexOf(gradients, std::optional<Uuid>(id));
        if (!index) return;
        gradients[*index] = gradient;
        session->replaceGradients(std::move(gradients));
      }};
}

// Reads and writes the complete list, so a write also removes whatever gradients the caller left
// out. After the session is gone, reads give an empty list and writes do nothing.
Binding<std::vector<IconGradient>> ColorLibrarySheetModel::gradientsBinding() {
  QPointer<ColorLibrarySession> session(&session_);
  return {[session] { return session ? session->gradients() : std::vector<IconGradient>(); },
          [session](const std::vector<IconGradient>& gradients) {
            if (!session) return;
            session->replaceGradients(gradients);
          }};
}

}  // namespace pictova
