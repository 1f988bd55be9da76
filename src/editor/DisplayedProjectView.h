#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>

#include "model/IconProject.h"
#include "render/CancellationToken.h"

namespace pictova {

// The centre of the editor window until the canvas takes its place: the
// displayed project drawn as one icon, rendered on the shared preview queue
// off the UI thread. A newer project cancels the render of an older one, and
// a late result of an older one is dropped.
class DisplayedProjectView : public QWidget {
  Q_OBJECT

 public:
  static constexpr int renderSize = 512;

  explicit DisplayedProjectView(QWidget* parent = nullptr);
  ~DisplayedProjectView() override;

  void setProject(const IconProject& project);
  const QImage& image() const { return image_; }

 signals:
  // A render of the latest project arrived.
  void imageChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  CancellationToken cancellation_;
  std::uint64_t generation_ = 0;
  QImage image_;
};

}  // namespace pictova
