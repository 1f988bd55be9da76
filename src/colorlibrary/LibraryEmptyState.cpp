/*
 * Builds the centred placeholder as one plain widget with a column layout; each part is a child of
 * that widget, so deleting it, or its parent, removes everything.
 */
#include "colorlibrary/LibraryEmptyState.h"

#include <QLabel>
#include <QVBoxLayout>

#include "gradients/DesignerStyle.h"
#include "ui/AppSymbol.h"
#include "ui/UIText.h"

namespace pictova {

QWidget* libraryEmptyState(const char* title, const char* symbol, const char* description,
                           QWidget* parent) {
  auto* state = new QWidget(parent);
  auto* column = new QVBoxLayout(state);
  column->setSpacing(8);
  // This stretch and the equal one at the end share the spare height, which keeps the texts
  // vertically centred.
  column->addStretch();
  auto* icon = new QLabel(state);
  // The pixmap is made for the widget's pixel ratio so that the symbol stays sharp on high-density
  // screens.
  icon->setPixmap(
      AppSymbol::pixmap(symbol, 34, QColor::fromRgbF(1, 1, 1, 0.45f), state->devicePixelRatioF()));
  icon->setAlignment(Qt::AlignCenter);
  column->addWidget(icon);
  auto* heading = designerLabel(uiText(title), DesignerTextStyle::title3, false, state);
  heading->setAlignment(Qt::AlignCenter);
  column->addWidget(heading);
  auto* text = designerLabel(uiText(description), DesignerTextStyle::body, true, state);
  text->setAlignment(Qt::AlignCenter);
  text->setWordWrap(true);
  column->addWidget(text);
  column->addStretch();
  return state;
}

}  // namespace pictova
