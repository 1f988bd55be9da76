// A project package folder: the input is "document.json", then pairs of an
// asset file name and its bytes, all separated by zero bytes. The folder is
// written afresh for every input and read through the package reader.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "model/Error.h"
#include "model/PictovaDocument.h"

namespace {

// Splits at each zero byte, so n of them give n + 1 pieces, some perhaps empty: "a", zero, zero,
// "b" gives "a", "" and "b". Even empty input yields one piece, which the use of pieces[0] relies
// on. The views point into the input.
std::vector<std::string_view> parts(std::string_view text) {
  std::vector<std::string_view> out;
  for (;;) {
    const auto zero = text.find('\0');
    out.push_back(text.substr(0, zero));
    if (zero == std::string_view::npos) return out;
    text.remove_prefix(zero + 1);
  }
}

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// The folder is made once per process, on first use; mkdtemp overwrites the X's in `pattern` with
// the name it chose.
const std::filesystem::path& scratchFolder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "pictova-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) pictova::fuzz::fail("no scratch folder");
    return std::filesystem::path(pattern);
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pictova;
  const auto package = scratchFolder() / "Fuzz.pictova";
  // Assets left by the previous input would otherwise make a result depend on the order of inputs.
  std::filesystem::remove_all(package);
  std::filesystem::create_directories(package / "Assets");
  const auto pieces = parts(fuzz::textOf(data, size));
  writeFile(package / "document.json", pieces[0]);
  // A last name with no bytes after it is dropped: four pieces give one asset, not two.
  for (std::size_t i = 1; i + 1 < pieces.size(); i += 2) {
    const std::string_view name = pieces[i];
    // These names would lead outside Assets or name a folder instead of a file in it.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos)
      continue;
    writeFile(package / "Assets" / std::string(name), pieces[i + 1]);
  }
  try {
    const IconProject project = PictovaDocument::readProject(package);
    for (const auto& layer : project.layers)
      fuzz::check(!layer.imageData || layer.kind == LayerKind::image,
                  "only image layers get asset bytes");
  } catch (const Error&) {
  }
  return 0;
}
