#pragma once

#include <QWidget>

#include "model/ExportTarget.h"

class QVBoxLayout;

namespace pictova {

class AppLabel;

// The export sheet's panel of planned packages: a header counting the
// targets, then one row per package folder with a short note. Display only.
class OutputTree : public QWidget {
  Q_OBJECT

 public:
  explicit OutputTree(QWidget* parent = nullptr);

  void setTargets(const ExportTargetSet& targets);
  const ExportTargetSet& targets() const { return targets_; }
  QString header() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  AppLabel* header_;
  QVBoxLayout* rows_;
  ExportTargetSet targets_;
};

}  // namespace pictova
