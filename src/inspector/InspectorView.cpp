/*
 * Shows one of two pages in a scrolling column and swaps them when the inspected layer appears or
 * disappears. refresh() drives this: it asks inspectedLayerID() for a layer, discards the page
 * that no longer fits, builds the other when it is missing and has a page that was already there
 * show the current values. After it returns, exactly one of layerPage_ and canvasPage_ is
 * non-null.
 */
#include "inspector/InspectorView.h"

#include <QVBoxLayout>
#include <algorithm>

#include "inspector/CanvasInspector.h"
#include "inspector/InspectorLayerPage.h"
#include "ui/ScrollingColumn.h"

namespace pictova {

namespace {

// Hides a page and deletes it once the current event is done with it (a
// control of the page may be what led here).
void dismiss(QWidget* page) {
  page->hide();
  page->deleteLater();
}

}  // namespace

InspectorView::InspectorView(InspectorInputs inputs, QWidget* parent)
    : QScrollArea(parent), inputs_(std::move(inputs)) {
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  makeScrollingColumn(this);
  auto* content = new QWidget;
  stack_ = new QVBoxLayout(content);
  stack_->setContentsMargins(padding, padding, padding, padding);
  stack_->setSpacing(16);
  // The trailing stretch takes the spare height; pages are inserted at index 0, above it, and so
  // stay at the top.
  stack_->addStretch(1);
  setWidget(content);
  refresh();
}

std::optional<Uuid> InspectorView::inspectedLayerID() const {
  const std::optional<Uuid> selection = inputs_.selection.get();
  if (!selection) return std::nullopt;
  const IconProject project = inputs_.project.get();
  const bool present = std::any_of(project.layers.begin(), project.layers.end(),
                                   [&](const IconLayer& layer) { return layer.id == *selection; });
  return present ? selection : std::nullopt;
}

void InspectorView::refresh() {
  if (const std::optional<Uuid> layerID = inspectedLayerID()) {
    // Emptying the pointer at once means a later refresh builds a new page rather than reusing one
    // that awaits deletion.
    if (canvasPage_) dismiss(std::exchange(canvasPage_, nullptr));
    if (!layerPage_) {
      layerPage_ = new InspectorLayerPage(inputs_);
      stack_->insertWidget(0, layerPage_);
    }
    layerPage_->refresh(*layerID);
  } else {
    if (layerPage_) dismiss(std::exchange(layerPage_, nullptr));
    if (!canvasPage_) {
      canvasPage_ = new CanvasInspector(inputs_);
      stack_->insertWidget(0, canvasPage_);
    } else {
      canvasPage_->refresh();
    }
  }
}

}  // namespace pictova
