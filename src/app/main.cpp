#include <QFile>
#include <clocale>
#include <iostream>

#include "app/ApplicationIcon.h"
#include "app/CommandLine.h"
#include "app/DarkAppearance.h"
#include "app/DialogPrompts.h"
#include "app/PictovaApp.h"
#include "app/PictovaApplication.h"
#include "app/SettingsLocation.h"
#include "app/SingleInstance.h"

int main(int argc, char* argv[]) {
  using pictova::CommandLine;
  // The command line is answered before any window system is needed, in the
  // user's language (QApplication sets the same locale again).
  std::setlocale(LC_ALL, "");
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments.append(QFile::decodeName(argv[i]));
  const CommandLine line = CommandLine::parse(arguments);
  switch (line.action) {
    case CommandLine::Action::showHelp:
      std::cout << CommandLine::usage();
      return 0;
    case CommandLine::Action::showVersion:
      std::cout << CommandLine::versionLine();
      return 0;
    case CommandLine::Action::fail:
      std::cerr << line.error;
      return CommandLine::usageError;
    case CommandLine::Action::run:
      break;
  }

  pictova::PictovaApplication application(argc, argv);
  pictova::nameApplication();
  // A test run keeps its settings apart and leaves the user's alone.
  if (!line.testing) pictova::adoptEarlierSettings();
  QApplication::setApplicationVersion(QStringLiteral(PICTOVA_VERSION));
  QApplication::setDesktopFileName(QStringLiteral("pictova"));
  QApplication::setWindowIcon(pictova::applicationIcon());
  pictova::useDarkAppearance(application);

  pictova::DialogPrompts prompts;
  pictova::PictovaApp app(prompts);
  pictova::SingleInstance instance(
      [&app](const pictova::SingleInstance::Files& files) { app.openHandedOver(files); });
  // An interface test run stands alone.
  if (!line.testing) {
    const QString socket = pictova::SingleInstance::socketPath();
    if (pictova::SingleInstance::handOver(socket, line.files)) return 0;
    instance.listen(socket);
  }
  app.launch(line.files);
  return QApplication::exec();
}
