#include "render/LayerGroupsAhead.h"

#include <algorithm>
#include <exception>

#include "render/LayerGroupThreads.h"

namespace pictova {

// One thread's context, on a stand-in for the render's target.
struct LayerGroupsAhead::Helper {
  cairo_surface_t* target;
  cairo_t* cr;
  std::optional<DrawingContext> context;

  Helper(cairo_surface_t* standIn, const DrawingContext& render)
      : target(standIn), cr(cairo_create(standIn)) {
    context.emplace(cr, render);
  }
  ~Helper() {
    context.reset();
    cairo_destroy(cr);
    cairo_surface_destroy(target);
  }
};

LayerGroupsAhead::LayerGroupsAhead(const DrawingContext& render, std::vector<Draw> draws,
                                   int threads)
    : draws_(std::move(draws)),
      window_(2 * std::size_t(std::max(threads, 1))),
      slots_(draws_.size(), Slot::left),
      groups_(draws_.size()) {
  for (int t = 0; t < threads; ++t) {
    cairo_surface_t* standIn = render.createStandInTarget();
    if (!standIn) break;
    auto helper = std::make_unique<Helper>(standIn, render);
    // A clip set on the render's target behind its context's back would
    // give the groups drawn there other extents.
    if (helper->context->visibleBounds() != render.visibleBounds()) break;
    helpers_.push_back(std::move(helper));
  }
  if (helpers_.empty()) return;
  for (std::size_t i = 0; i < draws_.size(); ++i)
    if (draws_[i]) slots_[i] = Slot::waiting;
  // A task that starts after this has gone finds `running` stopped and
  // leaves it alone; one that started is waited for.
  for (const auto& helper : helpers_)
    LayerGroupThreads::shared().run([this, running = running_, context = &*helper->context] {
      {
        std::lock_guard guard(running->lock);
        if (running->stopped) return;
        ++running->count;
      }
      drawSteps(*context);
      {
        std::lock_guard guard(running->lock);
        --running->count;
      }
      running->done.notify_all();
    });
}

LayerGroupsAhead::~LayerGroupsAhead() {
  {
    std::lock_guard guard(lock_);
    stopped_ = true;
  }
  changed_.notify_all();
  std::unique_lock guard(running_->lock);
  running_->stopped = true;
  running_->done.wait(guard, [&] { return running_->count == 0; });
}

std::optional<std::size_t> LayerGroupsAhead::claim() {
  std::unique_lock guard(lock_);
  for (;;) {
    // Steps the render went past wait no more: they are skipped here.
    while (next_ < slots_.size() && slots_[next_] != Slot::waiting) ++next_;
    if (stopped_ || next_ >= slots_.size()) return std::nullopt;
    if (held_ < window_) {
      slots_[next_] = Slot::drawing;
      ++held_;
      return next_++;
    }
    changed_.wait(guard);
  }
}

void LayerGroupsAhead::drawSteps(DrawingContext& context) {
  while (const auto step = claim()) {
    std::optional<IconRenderer::StepGroup> group;
    bool thrown = false;
    try {
      group = draws_[*step](context);
    } catch (const std::exception&) {
      // The render draws the step itself; this context may be left mid-way.
      thrown = true;
    }
    {
      std::lock_guard guard(lock_);
      // A group the render went past while it was drawn is let go (below,
      // outside the lock).
      if (group && *step >= taken_) {
        slots_[*step] = Slot::drawn;
        groups_[*step] = std::move(group);
      } else {
        slots_[*step] = group ? Slot::left : Slot::failed;
        --held_;
      }
    }
    changed_.notify_all();
    if (thrown) return;
  }
}

void LayerGroupsAhead::passBefore(std::size_t end, std::vector<IconRenderer::StepGroup>& released) {
  for (; taken_ < end; ++taken_) {
    Slot& slot = slots_[taken_];
    if (slot == Slot::drawn) {
      released.push_back(std::move(*groups_[taken_]));
      groups_[taken_].reset();
      --held_;
    }
    // One being drawn is let go once drawn.
    if (slot != Slot::drawing) slot = Slot::left;
  }
}

std::optional<IconRenderer::StepGroup> LayerGroupsAhead::take(std::size_t i) {
  std::vector<IconRenderer::StepGroup> released;
  std::optional<IconRenderer::StepGroup> group;
  {
    std::unique_lock guard(lock_);
    passBefore(i, released);
    // Not begun yet: the render, which would only wait, draws it itself.
    if (slots_[i] == Slot::waiting) slots_[i] = Slot::left;
    changed_.notify_all();
    changed_.wait(guard, [&] { return slots_[i] != Slot::drawing; });
    if (slots_[i] == Slot::drawn) {
      group = std::move(groups_[i]);
      groups_[i].reset();
      --held_;
    }
    slots_[i] = Slot::left;
    taken_ = i + 1;
  }
  changed_.notify_all();
  return group;
}

void LayerGroupsAhead::pass(std::size_t i) {
  std::vector<IconRenderer::StepGroup> released;
  {
    std::lock_guard guard(lock_);
    passBefore(i + 1, released);
  }
  changed_.notify_all();
}

}  // namespace pictova
