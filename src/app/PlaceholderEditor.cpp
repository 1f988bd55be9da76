/*
 * Shows the document's name and icon and turns menu commands into edits. A command that changes
 * the project edits a copy and hands it to setProject(), whose changed() signal leads back to
 * documentChanged() and refreshes the view. A command that changes only the view state goes
 * through changeState(). Both paths emit commandActionsChanged(), after which a holder of the
 * actions has to fetch them again: their flags are a snapshot, while their lambdas work on the
 * live document.
 */
#include "app/PlaceholderEditor.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include "app/DarkAppearance.h"
#include "app/IconPreviewImage.h"
#include "app/OpenDocument.h"
#include "app/QtText.h"

namespace pictova {

PlaceholderEditor::PlaceholderEditor(OpenDocument& document, QWidget* parent)
    : QWidget(parent), document_(document), name_(new QLabel), preview_(new QLabel) {
  useDarkAppearance(this);
  QFont font = name_->font();
  font.setPointSizeF(font.pointSizeF() * 2);
  font.setWeight(QFont::DemiBold);
  name_->setFont(font);
  name_->setAlignment(Qt::AlignCenter);
  preview_->setFixedSize(previewSize, previewSize);

  // The labels are created without a parent; adding them to this widget's layout makes the editor
  // their owner.
  auto* layout = new QVBoxLayout(this);
  layout->addStretch();
  layout->addWidget(name_, 0, Qt::AlignHCenter);
  layout->addSpacing(24);
  layout->addWidget(preview_, 0, Qt::AlignHCenter);
  layout->addStretch();

  connect(&document_, &OpenDocument::changed, this, &PlaceholderEditor::documentChanged);
  // The signal reports only later changes, so the first fill is done by hand.
  documentChanged();
}

void PlaceholderEditor::documentChanged() {
  // Ids of removed layers go first, so listeners to the signal below do not find a selection that
  // the project no longer holds.
  state_.keepExistingLayers(document_.project());
  name_->setText(toQString(document_.displayName()));
  // A null image gives a null pixmap, which leaves the preview blank.
  preview_->setPixmap(QPixmap::fromImage(iconPreviewImage(document_.project(), previewSize)));
  emit commandActionsChanged();
}

// It publishes without comparing, so an edit without effect, such as zooming in at the maximum,
// still emits the signal.
void PlaceholderEditor::changeState(const std::function<void(PlaceholderEditorState&)>& edit) {
  edit(state_);
  emit commandActionsChanged();
}

// The pointer to member lets one method flip either flag, and the change takes the same route
// through setProject() as other project edits.
void PlaceholderEditor::toggleProjectFlag(bool IconProject::*flag) {
  IconProject project = document_.project();
  project.*flag = !(project.*flag);
  document_.setProject(std::move(project));
}

EditorCommandActions PlaceholderEditor::commandActions() {
  const IconProject& project = document_.project();
  EditorCommandActions actions;
  // The project receives the layer before it is selected, so the actions published by
  // changeState() refer to a layer that exists. One addition publishes twice, first from
  // documentChanged() and then from the selection.
  actions.addLayer = [this](LayerKind kind) {
    IconProject edited = document_.project();
    Uuid added = edited.addLayer(kind);
    document_.setProject(std::move(edited));
    changeState([&](PlaceholderEditorState& state) { state.select(added); });
  };
  actions.toggleGrid = [this] { toggleProjectFlag(&IconProject::showGrid); };
  actions.toggleSafeArea = [this] { toggleProjectFlag(&IconProject::showSafeArea); };
  actions.togglePreviews = [this] {
    changeState([](PlaceholderEditorState& state) { state.showPreviews = !state.showPreviews; });
  };
  actions.toggleInspector = [this] {
    changeState([](PlaceholderEditorState& state) { state.showInspector = !state.showInspector; });
  };
  actions.toggleSidebar = [this] {
    changeState([](PlaceholderEditorState& state) { state.showSidebar = !state.showSidebar; });
  };
  actions.zoomIn = [this] { changeState([](PlaceholderEditorState& state) { state.zoomIn(); }); };
  actions.zoomOut = [this] { changeState([](PlaceholderEditorState& state) { state.zoomOut(); }); };
  actions.fitCanvas = [this] {
    changeState([](PlaceholderEditorState& state) { state.fitCanvas(); });
  };
  actions.selectAllLayers = [this] {
    // The project is read when the command runs, so layers added since these actions were fetched
    // are selected too.
    changeState([this](PlaceholderEditorState& state) { state.selectAll(document_.project()); });
  };
  actions.deselectAllLayers = [this] {
    changeState([](PlaceholderEditorState& state) { state.deselectAll(); });
  };
  actions.toggleGradientEditing = [this] {
    changeState([this](PlaceholderEditorState& state) {
      state.toggleGradientEditing(document_.project());
    });
  };

  // From here on the values are fixed at the time of the call and describe what the menus should
  // enable or check.
  actions.hasLayerSelection = state_.hasLayerSelection();
  actions.canEditGradient = state_.gradientEditingTarget(project).has_value();
  actions.isGridVisible = project.showGrid;
  actions.isSafeAreaVisible = project.showSafeArea;
  actions.isGradientEditing = state_.isGradientEditing(project);
  actions.arePreviewsVisible = state_.showPreviews;
  actions.isInspectorVisible = state_.showInspector;
  actions.isSidebarVisible = state_.showSidebar;
  // Steps of 0.25 are exact in binary, so twelve steps from 1.0 give exactly 4.0 and this turns
  // false at the limit. Three steps down reach 0.25 in the same way.
  actions.canZoomIn = state_.zoom < PlaceholderEditorState::maximumZoom;
  actions.canZoomOut = state_.zoom > PlaceholderEditorState::minimumZoom;
  return actions;
}

}  // namespace pictova
