#include "app/AboutWindow.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/DarkAppearance.h"
#include "app/QtText.h"
#include "model/LocalizedText.h"

namespace pictova {

AboutWindow::AboutWindow() : QWidget(nullptr, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(uiText("About Pictova"));
  useDarkAppearance(this);
  auto* name = new QLabel(QStringLiteral("Pictova"));
  QFont font = name->font();
  font.setPointSizeF(font.pointSizeF() * 2);
  font.setWeight(QFont::DemiBold);
  name->setFont(font);
  auto* version = new QLabel(toQString(localizedFormat("Version %@", {std::string(PICTOVA_VERSION)})));
  auto* layout = new QVBoxLayout(this);
  layout->addStretch();
  layout->addWidget(name, 0, Qt::AlignHCenter);
  layout->addWidget(version, 0, Qt::AlignHCenter);
  layout->addStretch();
  setFixedSize(windowSize);
}

}  // namespace pictova
