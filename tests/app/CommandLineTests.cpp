/*
 * Checks the command line at two levels. A table of argument lists goes directly through
 * CommandLine::parse, and then the built executable runs as a child process, where exit code,
 * standard output and standard error are compared. Help and version must exit with 0 and print to
 * standard output, an unknown option with 2 and a message on standard error.
 */
#include <gtest/gtest.h>

#include <QProcess>

#include "TestPaths.h"
#include "app/CommandLine.h"

namespace pictova {
namespace {

using Action = CommandLine::Action;

TEST(CommandLine, OptionsAreNeverDocumentNames) {
  struct Case {
    QStringList arguments;
    Action action;
    std::vector<std::filesystem::path> files;
    bool testing = false;
  };
  // The first option that decides the action ends the parsing: "--version" wins over the "-x"
  // after it, and "offscreen" after the refused "-platform" is not collected as a file. Files
  // named earlier are kept, as in "A.pictova --help".
  const std::vector<Case> cases{
      {{}, Action::run, {}},
      {{"A.pictova", "b/document.json"}, Action::run, {"A.pictova", "b/document.json"}},
      {{"A.pictova", "--help"}, Action::showHelp, {"A.pictova"}},
      {{"-h"}, Action::showHelp, {}},
      {{"--version", "-x"}, Action::showVersion, {}},
      {{"-x"}, Action::fail, {}},
      {{"A.pictova", "--open"}, Action::fail, {"A.pictova"}},
      {{"-"}, Action::fail, {}},
      {{"-platform", "offscreen"}, Action::fail, {}},
      // After "--", names starting with "-" are documents.
      {{"--", "-x.pictova", "--help"}, Action::run, {"-x.pictova", "--help"}},
      {{"--pictova-ui-testing", "--pictova-ui-test-open-document=/tmp/A.pictova"},
       Action::run,
       {},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    CommandLine line = CommandLine::parse(c.arguments);
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.files, c.files);
    EXPECT_EQ(line.testing, c.testing);
    // An error text must be there exactly when the action is fail.
    EXPECT_EQ(line.error.empty(), c.action != Action::fail);
  }
  EXPECT_EQ(CommandLine::parse({"-x"}).error,
            "pictova: unknown option “-x”\nTry “pictova --help” for more information.\n");
}

// Runs the program with no display at all: answering the command line needs none.
struct ProgramRun {
  int exitCode;
  QString out;
  QString err;
};

ProgramRun runProgram(const QStringList& arguments) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // QT_QPA_PLATFORM goes too, since an inherited value such as "offscreen" would let a graphical
  // start succeed without a display.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    environment.remove(QString::fromLatin1(name));
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(PICTOVA_EXECUTABLE), arguments);
  // An EXPECT, because googletest's ASSERT macros need a function that returns void.
  EXPECT_TRUE(process.waitForFinished(30000));
  return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

TEST(CommandLine, TheProgramAnswersHelpAndVersionAndRefusesUnknownOptions) {
  ProgramRun help = runProgram({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.out.startsWith("Usage: pictova [OPTION…] [FILE…]\n")) << help.out.toStdString();
  EXPECT_TRUE(help.out.contains("--version"));
  EXPECT_EQ(help.err, "");

  ProgramRun version = runProgram({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, QStringLiteral("pictova " PICTOVA_VERSION "\n"));

  ProgramRun unknown = runProgram({"--frobnicate", "A.pictova"});
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_EQ(unknown.out, "");
  EXPECT_TRUE(unknown.err.startsWith("pictova: unknown option “--frobnicate”"))
      << unknown.err.toStdString();
}

}  // namespace
}  // namespace pictova
