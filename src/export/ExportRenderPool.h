#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "export/ExportPlan.h"

namespace pictova {

// Makes the PNG images of an export plan ahead of the steps that need them.
// Requests that draw the same image are made once, and images made from the
// same canvas (see ExportCanvas) share one drawing of it, kept until the
// last of them is made. Other threads (as many as oneTBB allows, less this
// one) take the distinct images costliest first, as many at once as a budget
// of pixels allows, so that memory stays bounded however many threads there
// are. The thread that walks the plan makes an image itself when it reaches
// one that no thread has begun; while it waits for one under way, it makes
// others ahead. Every render is a pure function of its request, so the bytes
// are those of a one-thread run, and a failed render is thrown where the plan
// asks for it, as it would be without the other threads. With parallelism
// limited to one thread (see tbb::global_control), nothing runs ahead at all.
class ExportRenderPool {
 public:
  // `renders` must outlive the pool.
  explicit ExportRenderPool(const std::vector<RenderRequest>& renders);
  // Starts no further render and waits for those under way.
  ~ExportRenderPool();
  ExportRenderPool(const ExportRenderPool&) = delete;
  ExportRenderPool& operator=(const ExportRenderPool&) = delete;

  // The PNG bytes of renders[index], valid while the pool lives or until
  // release(index); throws what its render threw.
  std::span<const std::uint8_t> pngData(ExportPlan::RenderIndex index);
  // The caller needs renders[index]'s bytes no more: an image's bytes go
  // once every request that draws it is released, so that a long export
  // does not hold every PNG it has written. At most once per index, from the
  // thread that calls pngData.
  void release(ExportPlan::RenderIndex index);

  // Whether two requests draw the same pixels: everything but the file name
  // agrees, designs by value.
  static bool drawsTheSame(const RenderRequest& a, const RenderRequest& b);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace pictova
