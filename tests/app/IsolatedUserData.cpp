// Document windows keep crash-recovery snapshots in the user's data folder;
// the tests give them a folder of their own.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdlib>

namespace {

class IsolatedUserData : public ::testing::Environment {
 public:
  void SetUp() override { ::setenv("XDG_DATA_HOME", folder_.path().toLocal8Bit().constData(), 1); }

 private:
  QTemporaryDir folder_;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new IsolatedUserData);

}  // namespace
