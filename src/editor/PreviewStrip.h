#pragma once

#include <QWidget>
#include <vector>

#include "editor/PreviewStripModel.h"

class QButtonGroup;
class QHBoxLayout;
class QLabel;
class QToolButton;

namespace pictova {

class PreviewTile;
class PreviewOptionsMenu;

// The band under the canvas: the preview target control and its options
// menu, the colour space and status line, and one tile per preview size of
// the shown platform. Coming on screen renders at once; leaving it drops the
// render, the images and the background choice.
class PreviewStrip : public QWidget {
  Q_OBJECT

 public:
  explicit PreviewStrip(PreviewStripModel::Bindings bindings, OneShotTimerFactory timers = {},
                        PreviewStripModel::RenderFunction render = {}, QWidget* parent = nullptr);
  ~PreviewStrip() override;

  PreviewStripModel& model() { return *model_; }
  // The bound values may have changed.
  void refresh() { model_->refresh(); }

  QWidget* targetControl() const { return targets_; }
  QToolButton* optionsButton() const { return options_; }
  PreviewOptionsMenu& optionsMenu() const { return *menu_; }
  QLabel* statusLabel() const { return status_; }
  std::vector<PreviewTile*> tiles() const { return tiles_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QWidget* makeLeftColumn();
  QWidget* makeRightColumn();
  void sync();
  void syncTargets();
  void syncTiles();

  PreviewStripModel* model_;
  QWidget* targets_;
  QButtonGroup* targetButtons_;
  std::vector<EditorPreviewTarget> offered_;
  QToolButton* options_;
  PreviewOptionsMenu* menu_;
  QLabel* status_;
  QHBoxLayout* tileRow_;
  std::vector<PreviewTile*> tiles_;
  PreviewEvaluationBackground paintedBackground_ = PreviewEvaluationBackground::workspace;
};

}  // namespace pictova
