#pragma once

#include <QStringList>
#include <filesystem>
#include <string>
#include <vector>

namespace pictova {

// What the program was asked to do by its command line.
struct CommandLine {
  enum class Action { run, showHelp, showVersion, fail };

  Action action = Action::run;
  std::vector<std::filesystem::path> files;  // documents to open
  bool testing = false;                      // an interface test's launch arguments
  std::string error;                         // with Action::fail

  // The exit status of a command line that stops at once.
  static constexpr int usageError = 2;

  // Reads the arguments after the program name. Options start with "-"; an
  // unknown one is an error, never a document name. After "--" every
  // argument is a document.
  static CommandLine parse(const QStringList& arguments);

  // The --help text and the --version line, each ending in a newline.
  static std::string usage();
  static std::string versionLine();
};

}  // namespace pictova
