#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "export/ExportPlan.h"

namespace pictova {

// Plans the renders of an asset catalog in which several files share one
// pixel size: each size is rendered once, at the first file that needs it,
// and reports one unit named by that file; later files reuse the bytes and
// report nothing.
class CatalogRenderCache {
 public:
  // The render of one pixel size; its file name is filled in here.
  using MakeRequest = std::function<RenderRequest(std::int64_t pixelSize)>;

  CatalogRenderCache(ExportPlan& plan, MakeRequest makeRequest)
      : plan_(plan), makeRequest_(std::move(makeRequest)) {}

  ExportPlan::RenderIndex render(std::int64_t pixelSize, const std::string& fileName);

  // Every size rendered so far and its render.
  const std::map<std::int64_t, ExportPlan::RenderIndex>& renders() const { return renders_; }

 private:
  ExportPlan& plan_;
  MakeRequest makeRequest_;
  std::map<std::int64_t, ExportPlan::RenderIndex> renders_;
};

}  // namespace pictova
