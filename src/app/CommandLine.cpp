/*
 * Turns the program's arguments into a CommandLine value and builds the texts for help and
 * version. Parsing is one pass from left to right that either gathers files or stops at the first
 * argument that settles the action.
 */
#include "app/CommandLine.h"

#include "app/QtText.h"
#include "app/UITestLaunch.h"
#include "model/LocalizedText.h"

namespace pictova {

CommandLine CommandLine::parse(const QStringList& arguments) {
  CommandLine line;
  bool optionsEnded = false;
  for (const QString& argument : arguments) {
    // After "--" the dash test is skipped: in "-- -a.pictova" the second argument is a file, while
    // "-a.pictova" alone would be taken as an option.
    if (optionsEnded || !argument.startsWith(QLatin1Char('-'))) {
      line.files.push_back(toPath(argument));
    } else if (argument == QLatin1String("--")) {
      optionsEnded = true;
    } else if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
      line.action = Action::showHelp;
      return line;
    } else if (argument == QLatin1String("--version")) {
      line.action = Action::showVersion;
      return line;
    } else if (UITestLaunch::isLaunchArgument(argument)) {
      line.testing = true;
    } else {
      // Whichever deciding argument comes first wins: "--help --bogus" shows the help, "--bogus
      // --help" fails. Files gathered before it stay in the list.
      line.action = Action::fail;
      line.error = "pictova: " + localizedFormat("unknown option “%@”", {argument.toStdString()}) +
                   "\n" + localizedText("Try “pictova --help” for more information.") + "\n";
      return line;
    }
  }
  return line;
}

std::string CommandLine::usage() {
  return localizedText("Usage: pictova [OPTION…] [FILE…]") + "\n" +
         localizedText("Opens Pictova projects: .pictova packages or single-file JSON projects.") +
         "\n" + localizedText("When Pictova is already running, the files open there.") + "\n\n" +
         "  -h, --help     " + localizedText("Show this help and exit") + "\n" +
         "      --version  " + localizedText("Show the version and exit") + "\n";
}

std::string CommandLine::versionLine() { return std::string("pictova ") + PICTOVA_VERSION + "\n"; }

}  // namespace pictova
