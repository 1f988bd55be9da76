#include "render/SVGHandlePool.h"

#include <librsvg/rsvg.h>

namespace pictova {

void SVGHandlePool::Unref::operator()(RsvgHandle* handle) const { g_object_unref(handle); }

SVGHandlePool::Handle SVGHandlePool::parse(std::span<const std::uint8_t> source) {
  GError* error = nullptr;
  Handle handle(rsvg_handle_new_from_data(source.data(), source.size(), &error));
  g_clear_error(&error);
  return handle;
}

SVGHandlePool::SVGHandlePool(Bytes source, Handle first, std::size_t kept)
    : source_(std::move(source)), kept_(kept) {
  idle_.push_back(std::move(first));
}

void SVGHandlePool::use(const std::function<void(RsvgHandle*)>& use) {
  Handle handle;
  {
    std::lock_guard guard(lock_);
    if (!idle_.empty()) {
      handle = std::move(idle_.back());
      idle_.pop_back();
    }
  }
  // Parsed outside the lock: the source was screened when the pool was made.
  if (!handle) handle = parse(source_.span());
  if (!handle) return;
  use(handle.get());
  std::lock_guard guard(lock_);
  // A handle beyond those kept is let go after the lock, leaving scope.
  if (idle_.size() < kept_) idle_.push_back(std::move(handle));
}

}  // namespace pictova
