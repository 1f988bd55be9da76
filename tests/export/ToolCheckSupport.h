#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pictova::testing {

// Running the outside tools that read exported files (label "files").

// Whether `probe` (a shell command) runs and exits 0.
bool toolAvailable(const std::string& probe);

// A path inside single quotes, safe in a shell command whatever it holds.
std::string shellQuoted(const std::filesystem::path& path);

struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs a shell command; its output is kept in files inside `scratch`.
ToolRun runTool(const std::string& command, const std::filesystem::path& scratch);

// Writes `text` to `file`, creating its folders.
void writeTextFile(const std::filesystem::path& file, const std::string& text);

// Debian has no android.jar: builds, with aapt, a tiny stand-in framework
// package below `folder` that declares the attributes launcher resources
// use, and returns its path, for "aapt package -I".
std::filesystem::path androidStubFramework(const std::filesystem::path& folder);

}  // namespace pictova::testing
