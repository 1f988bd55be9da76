/*
 * Looks a pixel size up and, on a miss, adds one render and one progress report to the shared plan
 * and remembers the index.
 */
#include "export/CatalogRenderCache.h"

namespace pictova {

ExportPlan::RenderIndex CatalogRenderCache::render(std::int64_t pixelSize,
                                                   const std::string& fileName) {
  // A hit ignores fileName: size 40 asked for as a.png, then as b.png, gives one index, and the
  // request keeps the name a.png.
  if (const auto found = renders_.find(pixelSize); found != renders_.end()) return found->second;
  auto request = makeRequest_(pixelSize);
  request.fileName = fileName;
  const auto index = plan_.render(std::move(request));
  plan_.report(fileName, 1);
  renders_.emplace(pixelSize, index);
  return index;
}

}  // namespace pictova
