#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "render/RenderProbe.h"

namespace pictova {
namespace {

using namespace test;

bool samePixels(const RenderedImage& a, const RenderedImage& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) return false;
  return true;
}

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
  std::vector<std::optional<RenderedImage>> results(4);
  std::vector<std::thread> threads;
  for (auto& result : results)
    threads.emplace_back([&] { result = IconRenderer::renderImage(project, 256, {}); });
  for (auto& thread : threads) thread.join();

  for (const auto& result : results) {
    ASSERT_TRUE(result);
    EXPECT_TRUE(samePixels(*result, serial));
  }
}

}  // namespace
}  // namespace pictova
