// Project JSON as a single-file project or a package's "document.json":
// whatever reads must write and read back to the same project, and the
// editing operations that follow an open must cope with what was read
// (duplicate identifiers, masks and groups pointing anywhere).

#include "FuzzInput.h"
#include "model/Error.h"
#include "model/PictovaDocument.h"
#include "model/ProjectJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pictova;
  IconProject project;
  try {
    project = PictovaDocument::decodeProject(fuzz::textOf(data, size));
  } catch (const Error&) {
    return 0;
  }
  const auto package = PictovaDocument::packageContents(project);
  fuzz::check(
      PictovaDocument::decodeProject(package.documentJson).layers.size() == project.layers.size(),
      "document.json reads back");
  fuzz::check(decodeProjectJson(encodeProjectJson(project, JsonStyle::compact)) == project,
              "project JSON reads back equal");
  IconProject::duplicateLayers(project.layers, project.groups, 24, -24);
  for (const auto& variant : project.variants)
    project.resolvedDesign(variant.platform, variant.appearance, variant.pixelSize);
  return 0;
}
