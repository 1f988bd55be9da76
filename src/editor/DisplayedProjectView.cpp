/*
 * Renders a project away from the UI thread and paints the newest result in the middle of the
 * widget. setProject cancels the previous request, takes a new generation number and queues a
 * render, whose callback converts the image and posts it to the UI thread. The image shown before
 * stays until a new one is accepted.
 */
#include "editor/DisplayedProjectView.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>

#include "render/IconPreviewRenderQueue.h"
#include "ui/IconPreviewImage.h"

namespace pictova {

DisplayedProjectView::DisplayedProjectView(QWidget* parent) : QWidget(parent) {
  setMinimumSize(160, 160);
}

DisplayedProjectView::~DisplayedProjectView() { cancellation_.cancel(); }

void DisplayedProjectView::setProject(const IconProject& project) {
  cancellation_.cancel();
  // The token just cancelled belongs to the older request, so the new one needs its own.
  cancellation_ = CancellationToken();
  const std::uint64_t generation = ++generation_;
  std::set<Uuid> layers;
  for (const auto& layer : project.layers) layers.insert(layer.id);
  QPointer<DisplayedProjectView> self(this);
  IconPreviewRenderQueue::shared().previewImages(
      {{renderSize, project}}, {{renderSize, std::move(layers)}}, false, cancellation_,
      [self, generation](std::map<std::int64_t, RenderedImage> images) {
        if (images.empty()) return;
        QImage image = toQImage(images.begin()->second);
        // The widget and its generation are looked at only inside the posted call, on the UI
        // thread, where neither can change during the test.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, generation, image] {
              if (!self || generation != self->generation_) return;
              self->image_ = image;
              self->update();
              emit self->imageChanged();
            },
            Qt::QueuedConnection);
      });
}

void DisplayedProjectView::paintEvent(QPaintEvent*) {
  if (image_.isNull()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // The image is scaled down but not up: a widget of 800 by 600 shows it 512 wide at 144, 44.
  const int side = std::min({width(), height(), renderSize});
  const QRect target((width() - side) / 2, (height() - side) / 2, side, side);
  painter.drawImage(target, image_);
}

}  // namespace pictova
