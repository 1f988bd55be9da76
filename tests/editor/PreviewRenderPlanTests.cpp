/*
 * Builds render plans and inspects them without drawing anything. The tests cover which layers a
 * target shows according to their export role, which resolved design each pixel size receives, and
 * how the monochrome appearance on Android narrows the layers and turns off background and
 * effects. Throughout, a layer set that is absent means that all layers are shown, which is not
 * the same as an empty set.
 */
#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "editor/PreviewRenderPlan.h"

namespace pictova {
namespace {

using testing::namedLayer;
using Role = LayerExportRole;
using P = PreviewPlatform;

TEST(PreviewRenderPlan, PlatformsShowTheLayersOfTheRolesTheyExport) {
  IconProject project;
  const std::optional<Role> roles[] = {std::nullopt,
                                       Role::universal,
                                       Role::apple,
                                       Role::androidForeground,
                                       Role::androidBackground,
                                       Role::androidMonochrome};
  // Adds one layer per entry in the order of the array, so position i in the expected lists below
  // speaks about roles[i].
  for (const auto& role : roles) {
    IconLayer layer = namedLayer(role ? std::string(rawValue(*role)) : "no role");
    layer.exportRole = role;
    project.layers.push_back(layer);
  }
  // Which of the six layers above each target shows.
  struct Case {
    EditorPreviewTarget target;
    std::vector<bool> shown;
  };
  // Layers without a role and universal ones show on every platform, the others only on the
  // platforms of their family. The Android monochrome layer is in none of these lists and shows
  // only in the base design; the monochrome appearance picks it up separately.
  const std::vector<bool> apple{true, true, true, false, false, false};
  const std::vector<bool> android{true, true, false, true, true, false};
  const std::vector<bool> universal{true, true, false, false, false, false};
  const Case cases[] = {
      {EditorPreviewTarget::baseDesign(), {true, true, true, true, true, true}},
      {EditorPreviewTarget::of(P::iOS), apple},
      {EditorPreviewTarget::of(P::macOS), apple},
      {EditorPreviewTarget::of(P::watchOS), apple},
      {EditorPreviewTarget::of(P::android), android},
      {EditorPreviewTarget::of(P::windows), universal},
      {EditorPreviewTarget::of(P::website), universal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target.id());
    // Without a set the check below counts each layer as shown, which is what the base design
    // expects. A platform gets a set even if that set leaves nothing out.
    const auto ids = PreviewRenderPlan::previewLayerIDs(project, c.target);
    // Every layer shown needs no set.
    EXPECT_EQ(ids.has_value(), !c.target.isBaseDesign());
    for (std::size_t i = 0; i < project.layers.size(); ++i)
      EXPECT_EQ(!ids || ids->contains(project.layers[i].id), c.shown[i]) << project.layers[i].name;
  }
}

// A variant for the exact size wins over the project's own design, and a variant for all sizes
// covers each size of its appearance.
TEST(PreviewRenderPlan, EachSizeRendersItsOwnResolvedDesign) {
  IconProject project = testing::projectWithLayers({"Star"});
  IconProject moved = project;
  moved.layers[0].transform.x = 120;
  project.storeVariant(moved, P::iOS, IconAppearance::standard, 120);
  // The same copy is used again for the dark variant. The 120 px variant already stored keeps its
  // x of 120, as the checks below confirm.
  moved.layers[0].transform.x = 999;
  project.storeVariant(moved, P::iOS, IconAppearance::dark, std::nullopt);
  // A size whose design has a layer of its own lists it, and only there.
  IconProject badged = project;
  badged.layers.push_back(namedLayer("Badge"));
  project.storeVariant(badged, P::iOS, IconAppearance::standard, 60);

  const auto standard =
      PreviewRenderPlan::make(project, EditorPreviewTarget::of(P::iOS), IconAppearance::standard);
  EXPECT_FALSE(standard.silhouette);
  std::map<std::int64_t, double> xs;
  for (const auto& [size, design] : standard.designs) xs[size] = design.layers[0].transform.x;
  // 40 and 180 px have no variant and take the project's 512. 120 px takes its variant's 120. 60
  // px has a variant too, but its star was not moved, so only the second layer counted below tells
  // it apart.
  EXPECT_EQ(xs, (std::map<std::int64_t, double>{{40, 512}, {60, 512}, {120, 120}, {180, 512}}));
  for (const auto& [size, design] : standard.designs)
    EXPECT_EQ(design.layers.size(), size == 60 ? 2u : 1u) << size;
  // Every layer of each design is shown.
  for (const auto& [size, ids] : standard.layerIDs) EXPECT_FALSE(ids) << size;

  const auto dark =
      PreviewRenderPlan::make(project, EditorPreviewTarget::of(P::iOS), IconAppearance::dark);
  // The one dark variant was stored without a size, so it serves them all. The standard variants
  // for 60 and 120 px have no say here.
  for (const auto& [size, design] : dark.designs) EXPECT_EQ(design.layers[0].transform.x, 999);

  // The base design renders the project as it stands, at the iOS sizes.
  const auto base =
      PreviewRenderPlan::make(project, EditorPreviewTarget::baseDesign(), IconAppearance::standard);
  ASSERT_EQ(base.designs.size(), 4u);
  // Comparing with the whole project shows that no variant was applied, although iOS variants
  // exist for two of these sizes.
  for (const auto& [size, design] : base.designs) EXPECT_EQ(design, project);
  EXPECT_EQ(base.designs.begin()->first, 40);
  EXPECT_FALSE(base.layerIDs.at(180));

  const auto macOS = PreviewRenderPlan::make(project, EditorPreviewTarget::of(P::macOS),
                                             IconAppearance::monochrome);
  EXPECT_TRUE(macOS.silhouette);
  std::vector<std::int64_t> sizes;
  for (const auto& entry : macOS.designs) sizes.push_back(entry.first);
  // The designs are held in a map keyed by size, so they come out in ascending order.
  EXPECT_EQ(sizes, (std::vector<std::int64_t>{16, 32, 128, 512}));
}

TEST(PreviewRenderPlan, AndroidMonoDrawsTheExportsMonochromeLayer) {
  IconProject project;
  for (const Role role : {Role::universal, Role::androidForeground, Role::androidBackground,
                          Role::androidMonochrome}) {
    IconLayer layer = namedLayer(std::string(rawValue(role)));
    layer.exportRole = role;
    project.layers.push_back(layer);
  }
  // Looks the layers up at the time of the call. After the last layer is removed further down,
  // only indices 0 to 2 remain valid.
  auto ids = [&](std::initializer_list<std::size_t> indices) {
    IconRenderer::LayerIDSet out;
    for (std::size_t i : indices) out.insert(project.layers[i].id);
    return out;
  };
  const auto android = EditorPreviewTarget::of(P::android);
  auto plan = PreviewRenderPlan::make(project, android, IconAppearance::monochrome);
  // Index 3 is the monochrome layer. Once it exists it is drawn alone, without even the universal
  // layer.
  for (const auto& [size, layers] : plan.layerIDs) EXPECT_EQ(layers, ids({3})) << size;
  EXPECT_TRUE(plan.silhouette);
  EXPECT_FALSE(plan.drawBackground);
  EXPECT_FALSE(plan.includeEffects);

  // Without monochrome artwork the foreground's silhouette stands in.
  project.layers.pop_back();
  plan = PreviewRenderPlan::make(project, android, IconAppearance::monochrome);
  // The universal and the foreground layer remain, and the background layer at index 2 is left
  // out. In a silhouette a layer that fills the icon would hide the shape of the foreground.
  EXPECT_EQ(plan.layerIDs.at(192), ids({0, 1}));

  // Other appearances and platforms keep their layers and the background.
  for (const auto& [target, appearance] :
       {std::pair{android, IconAppearance::dark},
        std::pair{EditorPreviewTarget::of(P::iOS), IconAppearance::monochrome}}) {
    // Each pair meets one half of the special case, Android or monochrome, but not both. That must
    // not be enough to drop the background or the effects.
    plan = PreviewRenderPlan::make(project, target, appearance);
    EXPECT_TRUE(plan.drawBackground);
    EXPECT_TRUE(plan.includeEffects);
    EXPECT_EQ(plan.layerIDs.begin()->second,
              PreviewRenderPlan::previewLayerIDs(plan.designs.begin()->second, target));
  }
}

}  // namespace
}  // namespace pictova
