#pragma once

#include <functional>

namespace pictova {

// Runs `work` away from the UI thread, then `then` on the UI thread. Tests
// hold the jobs and finish them in the order they choose.
using BackgroundRunner =
    std::function<void(std::function<void()> work, std::function<void()> then)>;

// On the application's thread pool; `then` is queued to the application object.
void runOnThreadPool(std::function<void()> work, std::function<void()> then);

}  // namespace pictova
