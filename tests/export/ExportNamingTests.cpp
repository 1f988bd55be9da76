#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <functional>

#include "export/ExportTestSupport.h"
#include "export/IconExporter.h"
#include "export/NoReplaceRename.h"
#include "model/FileError.h"

namespace pictova {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryDirectory;

TEST(ExportNamingTests, SafeFileName) {
  struct Case {
    std::string input, expected;
  };
  const Case cases[] = {
      {"My Icon!", "My Icon-"},
      {"", "Icon"},
      {"   ", "Icon"},
      {"Café", "Café"},
      {"Cafe\xCC\x81", "Cafe\xCC\x81"},  // a combining mark is kept
      {"A/B", "A-B"},
      {"../etc", "---etc"},
      {"  Sun_rise-2  ", "Sun_rise-2"},
      {"日本 ٣", "日本 ٣"},  // letters and digits of any script
      {"a\tb\xC2\xA0"
       "c",
       "a-b-c"},  // tab and no-break space are not kept
      {"★ Star ★", "- Star -"},
      {"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", "--"},  // one hyphen per scalar
      {"bad\xFF", "bad-"},
  };
  for (const auto& c : cases) EXPECT_EQ(IconExporter::safeFileName(c.input), c.expected) << c.input;
}

// Whatever stands in the way (a plain file, a folder, a link to nothing)
// takes the name, and the move never replaces it.
TEST(ExportNamingTests, FreeNameSkipsEverythingInTheWay) {
  using Obstacle = void (*)(const fs::path&);
  const std::pair<const char*, Obstacle> obstacles[] = {
      {"plain file", [](const fs::path& p) { std::ofstream(p) << "keep"; }},
      {"folder", [](const fs::path& p) { fs::create_directory(p); }},
      {"dangling symlink", [](const fs::path& p) { fs::create_symlink("/nonexistent/target", p); }},
  };
  for (const auto& [label, block] : obstacles) {
    SCOPED_TRACE(label);
    TemporaryDirectory dir;
    const auto destination = dir.path();
    EXPECT_EQ(IconExporter::uniqueDestination(destination, "Sun Assets"),
              destination / "Sun Assets");

    block(destination / "Sun Assets");
    EXPECT_EQ(IconExporter::uniqueDestination(destination, "Sun Assets"),
              destination / "Sun Assets 2");
    block(destination / "Sun Assets 2");
    EXPECT_EQ(IconExporter::uniqueDestination(destination, "Sun Assets"),
              destination / "Sun Assets 3");

    const auto before = testing::snapshot(destination);
    const auto package = destination / ".work" / "Sun Assets";
    fs::create_directories(package);
    std::ofstream(package / "f.txt") << "new";
    const auto moved = IconExporter::moveToFreeName(package, destination, "Sun Assets");
    EXPECT_EQ(moved, destination / "Sun Assets 3");
    EXPECT_EQ(testing::readText(moved / "f.txt"), "new");
    fs::remove(destination / ".work");
    auto after = testing::snapshot(destination);
    after.erase("Sun Assets 3");
    after.erase("Sun Assets 3/f.txt");
    EXPECT_EQ(after, before);
  }
}

// Plays a file system that refuses RENAME_NOREPLACE with `error`; `onCall`
// runs first, so a test can take the name just before the move.
class RefusedNoReplaceFlag {
 public:
  explicit RefusedNoReplaceFlag(int error, std::function<void(const fs::path&)> onCall = {}) {
    error_ = error;
    onCall_ = std::move(onCall);
    saved_ = noReplaceRename();
    noReplaceRename() = [](const char*, const char* to) {
      if (onCall_) onCall_(to);
      errno = error_;
      return -1;
    };
  }
  ~RefusedNoReplaceFlag() {
    noReplaceRename() = saved_;
    onCall_ = {};
  }

 private:
  static inline int error_ = 0;
  static inline std::function<void(const fs::path&)> onCall_;
  NoReplaceRename saved_;
};

// Without the flag the move reserves the free name with an empty folder and
// renames onto it; a name taken meanwhile, even by an empty folder, is kept.
TEST(ExportNamingTests, FinalMoveWithoutNoReplaceFlag) {
  for (const int error : {EINVAL, ENOSYS}) {
    SCOPED_TRACE(error);
    TemporaryDirectory dir;
    const auto destination = dir.path();
    std::ofstream(destination / "Sun Assets") << "keep";
    const auto package = destination / ".work" / "Sun Assets";
    fs::create_directories(package);
    std::ofstream(package / "f.txt") << "new";

    RefusedNoReplaceFlag refused(error, [](const fs::path& to) {
      if (to.filename() == "Sun Assets 2") fs::create_directory(to);
    });
    const auto moved = IconExporter::moveToFreeName(package, destination, "Sun Assets");
    EXPECT_EQ(moved, destination / "Sun Assets 3");
    EXPECT_EQ(testing::readText(moved / "f.txt"), "new");
    EXPECT_FALSE(fs::exists(package));
    EXPECT_EQ(testing::readText(destination / "Sun Assets"), "keep");
    EXPECT_TRUE(fs::is_empty(destination / "Sun Assets 2"));
  }
}

// Any other refusal fails the move and leaves the package where it was.
TEST(ExportNamingTests, FinalMoveReportsOtherFailures) {
  TemporaryDirectory dir;
  const auto package = dir.path() / ".work" / "Sun Assets";
  fs::create_directories(package);
  RefusedNoReplaceFlag refused(EACCES);
  try {
    IconExporter::moveToFreeName(package, dir.path(), "Sun Assets");
    ADD_FAILURE() << "the move should fail";
  } catch (const FileError& e) {
    EXPECT_EQ(e.systemError(), EACCES);
  }
  EXPECT_TRUE(fs::is_directory(package));
  EXPECT_FALSE(fs::exists(dir.path() / "Sun Assets"));
}

TEST(ExportNamingTests, LayerIDsTakeVisibleLayersOfTheRoles) {
  IconProject project;
  auto add = [&](std::optional<LayerExportRole> role, bool visible) {
    IconLayer layer;
    layer.exportRole = role;
    layer.isVisible = visible;
    project.layers.push_back(layer);
    return layer.id;
  };
  const auto unset = add(std::nullopt, true);
  const auto apple = add(LayerExportRole::apple, true);
  add(LayerExportRole::apple, false);
  const auto android = add(LayerExportRole::androidForeground, true);

  EXPECT_EQ(IconExporter::layerIDs(project, {LayerExportRole::universal, LayerExportRole::apple}),
            (std::set<Uuid>{unset, apple}));
  EXPECT_EQ(IconExporter::layerIDs(project, {LayerExportRole::androidForeground}),
            (std::set<Uuid>{android}));
  EXPECT_TRUE(IconExporter::layerIDs(project, {}).empty());
}

}  // namespace
}  // namespace pictova
