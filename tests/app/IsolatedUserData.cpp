// Document windows keep crash-recovery snapshots in the user's data folder
// and their frames in the user's settings. Every test gets folders of its
// own, so no test sees the snapshots another one left (a window that is not
// closed keeps its snapshot, as after a crash) and offers them for recovery.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

namespace {

class IsolatedUserData : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    folder_ = std::make_unique<QTemporaryDir>();
    ::setenv("XDG_DATA_HOME", (folder_->path() + "/data").toLocal8Bit().constData(), 1);
    ::setenv("XDG_CONFIG_HOME", (folder_->path() + "/config").toLocal8Bit().constData(), 1);
  }

 private:
  std::unique_ptr<QTemporaryDir> folder_;
};

const bool registered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new IsolatedUserData);
  return true;
}();

}  // namespace
