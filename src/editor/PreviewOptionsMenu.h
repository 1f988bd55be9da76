#pragma once

#include <QMenu>

namespace pictova {

class PreviewStripModel;

// The preview strip's menu of design variants, size variants and the
// evaluation background. Its items are built anew from the strip each time
// it opens.
class PreviewOptionsMenu : public QMenu {
  Q_OBJECT

 public:
  explicit PreviewOptionsMenu(PreviewStripModel& model, QWidget* parent = nullptr);

  // Fills the menu from the strip's current state.
  void rebuild();

 private:
  void addDesignVariantMenu();
  void addSizeVariantMenu();
  void addEvaluationBackgroundMenu();

  PreviewStripModel& model_;
};

}  // namespace pictova
