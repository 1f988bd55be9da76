// The system colour sampler against a stand-in desktop portal on a private
// session bus: the answer it turns into a colour, a cancelled pick, values out
// of range, and the fall-back when no portal is there (no X11 here, so nothing).
#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QProcess>
#include <QTest>
#include <cmath>
#include <limits>
#include <optional>

#include "colors/ScreenColorSampler.h"

namespace pictova {
namespace {

// org.freedesktop.portal.Screenshot with only PickColor: it answers on the
// request object the caller listens to, as the real portal does.
class FakeScreenshotPortal : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")

 public:
  explicit FakeScreenshotPortal(QDBusConnection connection) : connection_(std::move(connection)) {}

  uint responseCode = 0;
  std::optional<std::array<double, 3>> color;
  int calls = 0;

 public slots:
  QDBusObjectPath PickColor(const QString&, const QVariantMap& options, const QDBusMessage& call) {
    ++calls;
    QString sender = call.service().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                             .arg(sender, options.value(QStringLiteral("handle_token")).toString());
    QVariantMap results;
    if (color) {
      QDBusArgument rgb;
      rgb.beginStructure();
      rgb << (*color)[0] << (*color)[1] << (*color)[2];
      rgb.endStructure();
      results.insert(QStringLiteral("color"), QVariant::fromValue(rgb));
    }
    QDBusMessage response = QDBusMessage::createSignal(
        path, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
    response << responseCode << results;
    connection_.send(response);
    return QDBusObjectPath(path);
  }

 private:
  QDBusConnection connection_;
};

// A dbus-daemon of our own for the whole program; the application's session
// bus connects to it on first use.
class PrivateSessionBus {
 public:
  PrivateSessionBus() {
    daemon_.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--session"), QStringLiteral("--nofork"),
                   QStringLiteral("--print-address")});
    if (!daemon_.waitForReadyRead(10000)) return;
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    qputenv("DBUS_SESSION_BUS_ADDRESS", address_.toUtf8());
  }
  ~PrivateSessionBus() {
    daemon_.kill();
    daemon_.waitForFinished();
  }
  const QString& address() const { return address_; }

 private:
  QProcess daemon_;
  QString address_;
};

class ScreenColorSamplerPortal : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { bus_ = new PrivateSessionBus; }
  static void TearDownTestSuite() {
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-portal"));
    delete bus_;
  }

  void SetUp() override {
    ASSERT_FALSE(bus_->address().isEmpty()) << "dbus-daemon did not start (scripts/install-deps)";
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());
  }

  // Puts the stand-in portal on the bus for one test.
  FakeScreenshotPortal& installPortal() {
    QDBusConnection connection =
        QDBusConnection::connectToBus(bus_->address(), QStringLiteral("fake-portal"));
    portal_ = std::make_unique<FakeScreenshotPortal>(connection);
    EXPECT_TRUE(connection.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"),
                                          portal_.get(), QDBusConnection::ExportAllSlots));
    EXPECT_TRUE(connection.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
    return *portal_;
  }
  void TearDown() override {
    if (!portal_) return;
    QDBusConnection connection(QStringLiteral("fake-portal"));
    connection.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
    connection.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
    portal_.reset();
  }

  // Picks once; fails unless the answer arrives exactly once.
  static std::optional<RGBAColor> pick() {
    int answers = 0;
    std::optional<RGBAColor> picked;
    ScreenColorSampler::systemSampler()->pick([&](std::optional<RGBAColor> color) {
      ++answers;
      picked = color;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return answers > 0; }, 5000));
    QTest::qWait(50);
    EXPECT_EQ(answers, 1);
    return picked;
  }

  static inline PrivateSessionBus* bus_ = nullptr;
  std::unique_ptr<FakeScreenshotPortal> portal_;
};

TEST_F(ScreenColorSamplerPortal, ThePortalsAnswerIsThePickedColor) {
  FakeScreenshotPortal& portal = installPortal();
  portal.color = {{0.2, 0.4, 0.6}};
  const auto picked = pick();
  ASSERT_TRUE(picked);
  EXPECT_DOUBLE_EQ(picked->red, 0.2);
  EXPECT_DOUBLE_EQ(picked->green, 0.4);
  EXPECT_DOUBLE_EQ(picked->blue, 0.6);
  EXPECT_DOUBLE_EQ(picked->alpha, 1);
  EXPECT_EQ(portal.calls, 1);
}

TEST_F(ScreenColorSamplerPortal, CancelledOrColourlessAnswersPickNothing) {
  FakeScreenshotPortal& portal = installPortal();
  portal.responseCode = 1;  // the user cancelled
  portal.color = {{0.2, 0.4, 0.6}};
  EXPECT_FALSE(pick());
  portal.responseCode = 0;
  portal.color.reset();
  EXPECT_FALSE(pick());
}

TEST_F(ScreenColorSamplerPortal, ValuesOutOfRangeAreLimitedToTheUnitRange) {
  FakeScreenshotPortal& portal = installPortal();
  portal.color = {{1.5, -0.25, std::numeric_limits<double>::quiet_NaN()}};
  const auto picked = pick();
  ASSERT_TRUE(picked);
  EXPECT_EQ(picked->red, 1);
  EXPECT_EQ(picked->green, 0);
  EXPECT_EQ(picked->blue, 0);
}

TEST_F(ScreenColorSamplerPortal, WithoutAPortalThePickFallsBackAndAnswersOnce) {
  // No portal on the bus and no X11 display: the answer is "nothing", once.
  EXPECT_FALSE(pick());
}

}  // namespace
}  // namespace pictova

#include "ScreenColorSamplerPortalTests.moc"
