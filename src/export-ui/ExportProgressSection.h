#pragma once

#include <QWidget>
#include <optional>

#include "export/ExportProgress.h"

class QLabel;
class QProgressBar;

namespace pictova {

// The export sheet's live progress: a bar, the stage with its counts and the
// file just written.
class ExportProgressSection : public QWidget {
  Q_OBJECT

 public:
  explicit ExportProgressSection(QWidget* parent = nullptr);

  void setProgress(const std::optional<ExportProgress>& progress);

  QProgressBar* bar() const { return bar_; }
  QString stageText() const;
  // Empty when no counts are shown.
  QString countsText() const;
  QString detailText() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void elideDetail();

  QProgressBar* bar_;
  QLabel* stage_;
  QLabel* counts_;
  QLabel* detail_;
  QString fullDetail_;
};

}  // namespace pictova
