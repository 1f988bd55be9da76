/*
 * Checks that four threads rendering one shared project at the same time each produce the pixels
 * of a serial render. The project mixes gradient text, a shape and a patterned background.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "render/PixelDifference.h"
#include "render/RenderProbe.h"

namespace pictova {
namespace {

using namespace test;

TEST(ConcurrentRenders, ThreadsRenderingAtOnceMatchASerialRender) {
  IconProject project;
  project.backgroundStyle = BackgroundStyle::engineeringPaper;
  IconLayer text;
  text.kind = LayerKind::text;
  text.text = "Ag\nQ";
  text.fontName = "DejaVuSerif";
  text.gradient = IconGradient::makeDefault();
  project.layers.push_back(text);
  project.layers.push_back(shapeLayer(ShapeKind::star, 300, 300, 300, 300, red));

  const RenderedImage serial = render(project, 256);
  // Sized before the threads start, so each one writes through a reference to its own element, and
  // read after all are joined.
  std::vector<std::optional<RenderedImage>> results(4);
  std::vector<std::thread> threads;
  for (auto& result : results)
    threads.emplace_back([&] { result = IconRenderer::renderImage(project, 256, {}); });
  for (auto& thread : threads) thread.join();

  for (const auto& result : results) {
    ASSERT_TRUE(result);
    EXPECT_EQ(firstDifference(*result, serial), "");
  }
}

}  // namespace
}  // namespace pictova
