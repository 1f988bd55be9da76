#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "render/LayerGroupThreads.h"

namespace pictova {
namespace {

// Every thread of the set held by a task of its own, until let go one by one.
class HeldThreads {
 public:
  explicit HeldThreads(LayerGroupThreads& threads) {
    // The tasks keep their promises' addresses.
    releases_.reserve(std::size_t(threads.count()));
    starts_.reserve(std::size_t(threads.count()));
    for (int i = 0; i < threads.count(); ++i) {
      std::promise<void>& release = releases_.emplace_back();
      std::promise<void>& started = starts_.emplace_back();
      threads.run([&started, go = release.get_future().share()] {
        started.set_value();
        go.wait();
      });
    }
    for (std::promise<void>& started : starts_) started.get_future().wait();
  }
  ~HeldThreads() {
    while (!releases_.empty()) releaseOne();
  }
  void releaseOne() {
    releases_.back().set_value();
    releases_.pop_back();
  }

 private:
  std::vector<std::promise<void>> releases_, starts_;
};

TEST(LayerGroupThreads, TasksHandedOverFirstInLineAreTakenBeforeThoseWaiting) {
  LayerGroupThreads& threads = LayerGroupThreads::compositeBands();
  if (threads.count() == 0) GTEST_SKIP() << "no thread could be started";
  std::mutex lock;
  std::vector<std::string> served;
  std::promise<void> allServed;
  auto serve = [&](std::string name) {
    return [&, name] {
      std::lock_guard guard(lock);
      served.push_back(name);
      if (served.size() == 4) allServed.set_value();
    };
  };
  {
    HeldThreads held(threads);
    threads.run(serve("background 1"));
    threads.run(serve("background 2"));
    {
      const LayerGroupThreads::FirstInLine wantedNow;
      threads.run(serve("wanted now"));
    }
    // Its scope ended: in turn again.
    threads.run(serve("background 3"));
    // One thread takes them all, one after another, while the others are held.
    held.releaseOne();
    ASSERT_EQ(allServed.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
  }
  EXPECT_EQ(served, (std::vector<std::string>{"wanted now", "background 1", "background 2",
                                              "background 3"}));
}

}  // namespace
}  // namespace pictova
