#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "export/ExportStage.h"
#include "export/ImagePlacement.h"
#include "model/IconProject.h"
#include "model/Uuid.h"

namespace pictova {

// How one image is drawn (see IconExporter::renderPNG).
struct RenderFlags {
  bool drawBackground = false;
  bool opaque = false;  // no alpha channel; the background is forced opaque
  bool includeEffects = false;
  bool silhouette = false;   // everything drawn turns white with its own coverage
  bool supersample = false;  // below 1024 px, effects and the matrix grid are drawn larger

  bool operator==(const RenderFlags&) const = default;
};

// One image to render: a self-contained value, so renders can run on any thread.
struct RenderRequest {
  std::shared_ptr<const IconProject> source;  // the project or a resolved design
  std::int64_t pixelSize = 0;
  std::optional<std::set<Uuid>> layerIDs;  // absent: every visible layer; empty: background only
  RenderFlags flags;
  std::string fileName;  // names the image when its render fails
  ImageClip clip = ImageClip::none;
  // Above 0: the rendered square centred on a transparent canvas this size.
  std::int64_t canvasWidth = 0;
  std::int64_t canvasHeight = 0;
};

// Everything an export writes, in the order it writes it, described before
// anything is drawn or written. Package writers fill a plan; ExportExecutor
// carries it out. Paths are relative to the package folder.
class ExportPlan {
 public:
  using RenderIndex = std::size_t;

  struct BeginStage {
    ExportStage stage;
  };
  struct CreateFolder {
    std::filesystem::path folder;
  };
  // Produces the PNG bytes of renders()[index]; a failure ends the export here.
  struct Render {
    RenderIndex index;
  };
  struct Report {
    std::string detail;
    std::int64_t units;
  };
  // A file built from several renders (an ICNS or ICO container): `assemble`
  // receives their bytes in the order of `parts`.
  struct Assembled {
    std::vector<RenderIndex> parts;
    std::function<std::vector<std::uint8_t>(const std::vector<std::span<const std::uint8_t>>&)>
        assemble;
  };
  struct WriteFile {
    std::filesystem::path file;
    std::variant<RenderIndex, std::string, Assembled> content;  // rendered, UTF-8 text, built
    bool reportsProgress;  // one unit named by the file, right after the write
  };
  // Examines what has been written so far; throws to end the export.
  struct Check {
    void (*run)(const std::filesystem::path& packageFolder);
  };
  using Step = std::variant<BeginStage, CreateFolder, Render, Report, WriteFile, Check>;

  void beginStage(ExportStage stage);
  void createFolder(std::filesystem::path folder);
  RenderIndex render(RenderRequest request);
  void report(std::string detail, std::int64_t units);
  void writeRendered(std::filesystem::path file, RenderIndex render, bool reportsProgress);
  void writeText(std::filesystem::path file, std::string text);
  void writeAssembled(std::filesystem::path file, Assembled content, bool reportsProgress);
  void check(void (*run)(const std::filesystem::path& packageFolder));

  // The common image file: render, write, then one unit named by the file.
  void writeImage(std::filesystem::path file, RenderRequest request);

  // The design of `project` an image for the platform, appearance and size
  // draws (IconProject::resolvedDesign), as a render's source. Images whose
  // design comes from the same variant, or all from the base design, share
  // one copy: a plan is made for one project, and copying it for every
  // image would cost more than planning.
  std::shared_ptr<const IconProject> design(const IconProject& project, PreviewPlatform platform,
                                            IconAppearance appearance,
                                            std::optional<std::int64_t> pixelSize);
  // The project itself, as a render's source: the base design.
  std::shared_ptr<const IconProject> baseDesign(const IconProject& project);

  const std::vector<Step>& steps() const { return steps_; }
  const std::vector<RenderRequest>& renders() const { return renders_; }

  std::int64_t fileCount() const;      // files written
  std::int64_t progressUnits() const;  // units reported while writing them
  // Every folder and file the plan creates, in plan order.
  std::vector<std::filesystem::path> paths() const;

 private:
  std::shared_ptr<const IconProject> designFrom(const IconProject& project,
                                                const IconDesignVariant* variant,
                                                const std::function<IconProject()>& resolve);

  std::vector<Step> steps_;
  std::vector<RenderRequest> renders_;
  // The designs made so far, by the variant of the project they come from
  // (null: the base design).
  const IconProject* designsOf_ = nullptr;
  std::map<const IconDesignVariant*, std::shared_ptr<const IconProject>> designs_;
};

}  // namespace pictova
