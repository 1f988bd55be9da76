// The settings live under the organisation's name; the values that builds
// naming no organisation kept are read once.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>

#include "AppTestSupport.h"
#include "app/QtText.h"
#include "app/SettingsLocation.h"

namespace pictova {
namespace {

using testing::TemporaryFolder;

constexpr char widthKey[] = "Pictova.Editor.SidebarWidth";
constexpr char frameKey[] = "NSWindow Frame PictovaMainDocumentWindow";

// The user's settings folder is the test's, and the application is named as
// the program names itself, until the test ends.
class SettingsLocationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
      QSettings::setPath(format, QSettings::UserScope, toQString(config.path()));
    nameApplication();
  }
  void TearDown() override {
    QCoreApplication::setOrganizationName(organization_);
    QCoreApplication::setApplicationName(application_);
    for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
      QSettings::setPath(format, QSettings::UserScope,
                         QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
  }
  // The file the settings went to while no organisation was named.
  static QSettings earlier() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope,
                     QStringLiteral("Unknown Organization"), QStringLiteral("Pictova"));
  }

  TemporaryFolder config;

 private:
  QString organization_ = QCoreApplication::organizationName();
  QString application_ = QCoreApplication::applicationName();
};

TEST_F(SettingsLocationTest, TheOrganisationNamesTheFolderAndEarlierValuesAreReadOnce) {
  {
    QSettings old = earlier();
    old.setValue(widthKey, 300);
    old.setValue(frameKey, QByteArray("saved frame"));
  }
  adoptEarlierSettings();
  QSettings settings;
  EXPECT_EQ(settings.fileName(), toQString(config / "tamarek" / "Pictova.conf"));
  EXPECT_EQ(settings.value(widthKey).toInt(), 300);
  EXPECT_EQ(settings.value(frameKey).toByteArray(), "saved frame");

  // Later starts keep what the user changed since.
  settings.setValue(widthKey, 260);
  settings.sync();
  earlier().setValue(widthKey, 280);
  adoptEarlierSettings();
  EXPECT_EQ(QSettings().value(widthKey).toInt(), 260);
  EXPECT_EQ(earlier().value(widthKey).toInt(), 280);  // the old file is left alone
}

TEST_F(SettingsLocationTest, WithoutEarlierSettingsNothingIsWritten) {
  adoptEarlierSettings();
  EXPECT_FALSE(std::filesystem::exists(config / "tamarek"));
}

}  // namespace
}  // namespace pictova
