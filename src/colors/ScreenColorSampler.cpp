/*
 * Picks a colour from the screen through the desktop portal over D-Bus, or from a screenshot
 * overlay when there is no session bus or the portal call fails. The result callback is handed
 * along from pick() to a PortalResponse and, on fallback, to the overlay, so one object holds it
 * at a time. Each holder empties its copy before calling it, which keeps a result from being
 * reported twice. Answers come later through the event loop or, if no fallback is possible, before
 * pick() returns.
 */
#include "colors/ScreenColorSampler.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QUuid>
#include <QWidget>

namespace pictova {
namespace {

// A frameless full-screen copy of the screen: a click picks the pixel under
// the pointer, Escape or any other button cancels.
class ScreenGrabOverlay : public QWidget {
 public:
  // The screen is grabbed during construction, before the overlay is shown, so the overlay is not
  // in its own picture.
  ScreenGrabOverlay(QScreen* screen, ScreenColorSampler::Result done)
      : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
        image_(screen->grabWindow(0).toImage()),
        done_(std::move(done)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setCursor(Qt::CrossCursor);
    setGeometry(screen->geometry());
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(rect(), image_); }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return finish(std::nullopt);
    // Scales from widget units to image pixels, which differ on high-density screens: x 100 in a
    // 1920-wide widget over a 3840-wide image is pixel 200.
    const QPoint pixel(int(event->position().x() * image_.width() / std::max(1, width())),
                       int(event->position().y() * image_.height() / std::max(1, height())));
    // Also covers a failed grab, as a null image has no valid pixel.
    if (!image_.valid(pixel)) return finish(std::nullopt);
    const QColor color = image_.pixelColor(pixel).toRgb();
    finish(RGBAColor{color.redF(), color.greenF(), color.blueF(), color.alphaF()});
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape) finish(std::nullopt);
  }

 private:
  void finish(std::optional<RGBAColor> color) {
    if (!done_) return;
    // Taken out before close(), so the callback no longer depends on the overlay, which is deleted
    // after closing.
    auto done = std::move(done_);
    done_ = nullptr;
    close();
    done(color ? std::optional(color->clampedToUnit()) : std::nullopt);
  }

  QImage image_;
  ScreenColorSampler::Result done_;
};

void pickFromScreenGrab(ScreenColorSampler::Result done) {
  QScreen* screen = QGuiApplication::primaryScreen();
  // The grab is used on X11 only; on other platforms the pick ends without a colour.
  if (!screen || QGuiApplication::platformName() != QLatin1String("xcb")) return done(std::nullopt);
  auto* overlay = new ScreenGrabOverlay(screen, std::move(done));
  overlay->show();
  overlay->activateWindow();
}

// Waits for the portal request's Response signal.
class PortalResponse : public QObject {
  Q_OBJECT

 public:
  explicit PortalResponse(ScreenColorSampler::Result done) : done_(std::move(done)) {}

  void finish(std::optional<RGBAColor> color) {
    if (!done_) return;
    auto done = std::move(done_);
    done_ = nullptr;
    // Deferred, because this runs inside the object's own slot.
    deleteLater();
    done(color);
  }
  // Passes the callback on uncalled, so the overlay gives the answer instead.
  void fallBack() {
    if (!done_) return;
    auto done = std::move(done_);
    done_ = nullptr;
    deleteLater();
    pickFromScreenGrab(std::move(done));
  }

 public slots:
  void response(uint code, const QVariantMap& results) {
    // In the portal protocol 0 means success; other codes mean the request was cancelled or ended.
    if (code != 0 || !results.contains(QStringLiteral("color"))) return finish(std::nullopt);
    const QDBusArgument argument = results.value(QStringLiteral("color")).value<QDBusArgument>();
    double red = 0, green = 0, blue = 0;
    argument.beginStructure();
    // The colour arrives as a structure of three doubles without alpha, hence the 1 below.
    argument >> red >> green >> blue;
    argument.endStructure();
    finish(RGBAColor{red, green, blue, 1}.clampedToUnit());
  }

 private:
  ScreenColorSampler::Result done_;
};

// Keeps no state between picks, so it may be released while one is running.
class SystemColorSampler : public ScreenColorSampler {
 public:
  void pick(Result done) override {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return pickFromScreenGrab(std::move(done));

    // The token becomes part of an object path, which allows letters, digits and underscores; the
    // Id128 form has no braces or hyphens.
    const QString token = QStringLiteral("pictova") + QUuid::createUuid().toString(QUuid::Id128);
    // The portal builds the request path from the caller's bus name: \":1.42\" becomes \"1_42\".
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString requestPath =
        QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
    // Has no parent; it deletes itself in finish() or fallBack().
    auto* response = new PortalResponse(std::move(done));
    // Listen before asking, so that a quick answer is not missed.
    bus.connect(QStringLiteral("org.freedesktop.portal.Desktop"), requestPath,
                QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"),
                response, SLOT(response(uint, QVariantMap)));

    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"),
        QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Screenshot"), QStringLiteral("PickColor"));
    // Makes the portal use the request path that is already being listened to.
    call << QString() << QVariantMap{{QStringLiteral("handle_token"), token}};
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), response);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, response,
                     [response](QDBusPendingCallWatcher* finished) {
                       finished->deleteLater();
                       // A successful reply only means that the request was accepted; the colour
                       // comes with the Response signal.
                       if (finished->isError()) response->fallBack();
                     });
  }
};

}  // namespace

std::shared_ptr<ScreenColorSampler> ScreenColorSampler::systemSampler() {
  return std::make_shared<SystemColorSampler>();
}

}  // namespace pictova

#include "ScreenColorSampler.moc"
