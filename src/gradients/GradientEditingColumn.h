#pragma once

#include <QWidget>
#include <functional>

#include "model/IconGradient.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace pictova {

class GradientDesignerModel;
class GradientDesignSurface;
class GradientSliderRow;
class GradientStopTrack;
class SquareColorPicker;

// The designer's right-hand column: name, kind and "New"; the design surface
// and the stop track; "Add Stop"; and the editor of the selected stop (colour,
// alpha, and for freeform gradients the point's position and radius).
class GradientEditingColumn : public QWidget {
  Q_OBJECT

 public:
  explicit GradientEditingColumn(GradientDesignerModel& model, QWidget* parent = nullptr);
  ~GradientEditingColumn() override;

  // Shows the model's draft and selection again.
  void refresh();

  void setKind(GradientKind kind);
  void resetDraft();
  void addStop();
  void deleteSelectedStop();

  QLineEdit* nameField() const { return name_; }
  QButtonGroup* kindButtons() const { return kinds_; }
  QPushButton* addStopButton() const { return addStop_; }
  QPushButton* deleteStopButton() const { return deleteStop_; }
  QLabel* hint() const { return hint_; }
  GradientDesignSurface* surface() const { return surface_; }
  GradientStopTrack* track() const { return track_; }
  SquareColorPicker* colorPicker() const { return picker_; }
  GradientSliderRow* alphaRow() const { return alpha_; }
  QWidget* geometryBlock() const { return geometry_; }
  GradientSliderRow* xRow() const { return x_; }
  GradientSliderRow* yRow() const { return y_; }
  GradientSliderRow* radiusRow() const { return radius_; }
  // True while the prompt shows instead of the stop editor.
  bool showsPrompt() const;

 private:
  // The selected stop, or none.
  const GradientStop* selectedStop() const;
  // Writes the selected stop changed by `change`; nothing when it has gone.
  void changeSelectedStop(const std::function<void(GradientStop&)>& change);

  GradientDesignerModel& model_;
  QLineEdit* name_;
  QButtonGroup* kinds_;
  GradientDesignSurface* surface_;
  GradientStopTrack* track_;
  QLabel* hint_;
  QPushButton* addStop_;
  QStackedWidget* stopEditor_;
  SquareColorPicker* picker_;
  GradientSliderRow* alpha_ = nullptr;
  QPushButton* deleteStop_;
  QWidget* geometry_;
  GradientSliderRow* x_;
  GradientSliderRow* y_;
  GradientSliderRow* radius_;
};

}  // namespace pictova
