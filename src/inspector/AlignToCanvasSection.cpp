/*
 * Builds the row of alignment buttons from two tables, with a divider between the horizontal and
 * the vertical group. Table order is the order on screen, and a click passes the button's
 * alignment to alignSelectionToCanvas.
 */
#include "inspector/AlignToCanvasSection.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QToolButton>

#include "inspector/LayerCanvasAlignment.h"
#include "model/LocalizedText.h"
#include "ui/AppSymbol.h"

namespace pictova {

namespace {

struct AlignButton {
  const char* symbol;
  const char* tooltip;
  LayerCanvasAlignment alignment;
};

// The tables hold the untranslated tooltips; localizedText looks them up when the row is built.
constexpr AlignButton horizontalButtons[] = {
    {"align.horizontal.left", localizable("Align left"), LayerCanvasAlignment::left},
    {"align.horizontal.center", localizable("Align horizontal center"),
     LayerCanvasAlignment::horizontalCenter},
    {"align.horizontal.right", localizable("Align right"), LayerCanvasAlignment::right},
};
constexpr AlignButton verticalButtons[] = {
    {"align.vertical.top", localizable("Align top"), LayerCanvasAlignment::top},
    {"align.vertical.center", localizable("Align vertical center"),
     LayerCanvasAlignment::verticalCenter},
    {"align.vertical.bottom", localizable("Align bottom"), LayerCanvasAlignment::bottom},
};

}  // namespace

InspectorSectionContent alignToCanvasSection(const LayerSectionInputs& inputs) {
  // The row has no parent here and is handed over in the result. Its layout makes the buttons and
  // divider its children, so they are deleted with it.
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  auto addButton = [&](const AlignButton& button) {
    auto* tool = new QToolButton;
    tool->setIcon(AppSymbol::icon(button.symbol, row->palette().color(QPalette::ButtonText)));
    const QString tooltip = QString::fromStdString(localizedText(button.tooltip));
    tool->setToolTip(tooltip);
    tool->setAccessibleName(tooltip);
    tool->setObjectName(QString::fromUtf8(button.symbol));
    // The inputs and the alignment are captured by value because clicks come after this function
    // has returned. With row as the context object, the connection ends when the row is destroyed.
    QObject::connect(tool, &QToolButton::clicked, row, [inputs, alignment = button.alignment] {
      alignSelectionToCanvas(alignment, inputs.project, inputs.selection, inputs.selectedLayerIDs);
    });
    layout->addWidget(tool);
  };
  for (const AlignButton& button : horizontalButtons) addButton(button);
  auto* divider = new QFrame;
  divider->setFrameShape(QFrame::VLine);
  divider->setFrameShadow(QFrame::Sunken);
  divider->setFixedHeight(18);
  layout->addWidget(divider);
  for (const AlignButton& button : verticalButtons) addButton(button);
  // Takes up the spare width, so the buttons stay together at the leading edge.
  layout->addStretch(1);
  return {row};
}

}  // namespace pictova
