/*
 * These helpers let export tests hand written files to command-line tools through the shell. Paths
 * go through shellQuoted before they enter a command, and runTool sends the tool's two output
 * streams to files in a scratch folder and reads them back. androidStubFramework joins the pieces:
 * it writes a tiny resource tree, has aapt package it and returns the package path, or throws with
 * aapt's error text.
 */
#include "export/ToolCheckSupport.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "export/ExportTestSupport.h"

namespace pictova::testing {

namespace fs = std::filesystem;

bool toolAvailable(const std::string& probe) {
  return std::system((probe + " > /dev/null 2>&1").c_str()) == 0;
}

// Nothing is special to the shell inside single quotes except the closing quote itself, so each
// one closes the string, adds an escaped quote and reopens it: a'b becomes 'a'\''b'.
std::string shellQuoted(const fs::path& path) {
  std::string quoted = "'";
  for (char c : path.string()) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

ToolRun runTool(const std::string& command, const fs::path& scratch) {
  const auto out = scratch / "tool-stdout.txt";
  const auto err = scratch / "tool-stderr.txt";
  ToolRun run;
  // The redirections bind to the last command of a list, so pass a single command. The folder must
  // already exist, because the shell creates the two files but no directories.
  run.status =
      std::system((command + " > " + shellQuoted(out) + " 2> " + shellQuoted(err)).c_str());
  run.out = readText(out);
  run.err = readText(err);
  return run;
}

void writeTextFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

fs::path androidStubFramework(const fs::path& folder) {
  const auto stub = folder / "android-stub";
  writeTextFile(stub / "AndroidManifest.xml",
                "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                "<manifest xmlns:android=\"http://schemas.android.com/apk/res/android\" "
                "package=\"android\" />\n");
  writeTextFile(stub / "res/values/attrs.xml",
                "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                "<resources>\n"
                "    <attr name=\"icon\" format=\"reference\" />\n"
                "    <attr name=\"drawable\" format=\"reference\" />\n"
                "    <public type=\"attr\" name=\"icon\" id=\"0x01010002\" />\n"
                "    <public type=\"attr\" name=\"drawable\" id=\"0x01010199\" />\n"
                "</resources>\n");
  const auto apk = folder / "android-stub.apk";
  const auto run = runTool("aapt package -f -x -M " + shellQuoted(stub / "AndroidManifest.xml") +
                               " -S " + shellQuoted(stub / "res") + " -F " + shellQuoted(apk),
                           folder);
  if (run.status != 0)
    throw std::runtime_error("aapt could not build the stub framework: " + run.err);
  return apk;
}

}  // namespace pictova::testing
