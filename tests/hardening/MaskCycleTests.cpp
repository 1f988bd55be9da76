// A project read from a file can point masks at anything: at the layer
// itself, around a cycle, at a layer that shares its identifier with another.
// Every place that follows mask references must end.

#include <gtest/gtest.h>

#include <filesystem>

#include "export/IconExporter.h"
#include "export/PreflightRules.h"
#include "model/PictovaDocument.h"
#include "render/IconRenderer.h"
#include "render/LayerPreviewBitmap.h"

namespace pictova::test {
namespace {

IconLayer shape(double x) {
  IconLayer layer;
  layer.id = Uuid::generate();
  layer.kind = LayerKind::shape;
  layer.shape = ShapeKind::circle;
  layer.transform = {x, 512, 300, 300, 0};
  layer.fill = {1, 0, 0, 1};
  return layer;
}

// a -> b -> c -> a, d -> d, e shares d's identifier and is masked by a.
IconProject tangledProject() {
  IconProject project;
  IconLayer a = shape(200), b = shape(400), c = shape(600), d = shape(800), e = shape(512);
  a.maskLayerID = b.id;
  b.maskLayerID = c.id;
  c.maskLayerID = a.id;
  d.maskLayerID = d.id;
  e.id = d.id;
  e.maskLayerID = a.id;
  project.layers = {a, b, c, d, e};
  IconDesignVariant variant;
  variant.layers = project.layers;
  project.variants.push_back(variant);
  return project;
}

TEST(MaskCycles, EveryReaderOfMaskReferencesEnds) {
  const IconProject project = tangledProject();

  EXPECT_TRUE(IconRenderer::renderImage(project, 64, {}));
  for (const auto& layer : project.layers) EXPECT_TRUE(LayerPreviewBitmap::render(layer, 64));

  // Duplication keeps the cycle among the copies, pointing at the copies.
  const auto [copies, groups] = IconProject::duplicateLayers(project.layers, {}, 24, -24);
  ASSERT_EQ(copies.size(), 5u);
  EXPECT_EQ(copies[0].maskLayerID, copies[1].id);
  EXPECT_EQ(copies[2].maskLayerID, copies[0].id);
  EXPECT_EQ(copies[3].maskLayerID, copies[3].id);

  validateProject(project);

  const auto folder =
      std::filesystem::temp_directory_path() / ("pictova-mask-cycles-" + Uuid::generate().text());
  std::filesystem::create_directories(folder);
  const auto result = IconExporter::exportProject(project, {ExportTarget::png}, folder);
  EXPECT_GT(result.files, 0);
  std::filesystem::remove_all(folder);

  const auto package = PictovaDocument::packageContents(project);
  EXPECT_EQ(PictovaDocument::decodeProject(package.documentJson), project);
}

}  // namespace
}  // namespace pictova::test
