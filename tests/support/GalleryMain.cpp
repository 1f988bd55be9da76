// Runs every registered gallery shot on the offscreen platform, in English
// and in the program's dark palette, and writes the pictures into the folder given as the only argument.
#include <QApplication>
#include <QDir>
#include <QWidget>
#include <cstdio>
#include <utility>
#include <vector>

#include "app/DarkAppearance.h"
#include "support/Gallery.h"

namespace pictova::gallery {
namespace {

struct Shot {
  const char* name;
  std::function<void()> run;
};

std::vector<Shot>& shots() {
  static std::vector<Shot> all;
  return all;
}

QString& outputFolder() {
  static QString folder;
  return folder;
}

}  // namespace

Registration::Registration(const char* name, std::function<void()> shot) {
  shots().push_back({name, std::move(shot)});
}

void saveShot(QWidget& widget, const QString& name) {
  widget.show();
  QApplication::processEvents();
  const QString path = QDir(outputFolder()).filePath(name + ".png");
  if (!widget.grab().save(path, "PNG"))
    std::fprintf(stderr, "could not write %s\n", qPrintable(path));
}

}  // namespace pictova::gallery

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qunsetenv("LANGUAGE");
  qputenv("LC_ALL", "C.UTF-8");
  QApplication application(argc, argv);
  pictova::useDarkAppearance(application);
  pictova::gallery::outputFolder() = QString::fromLocal8Bit(argv[1]);
  for (const auto& shot : pictova::gallery::shots()) shot.run();
  return 0;
}
