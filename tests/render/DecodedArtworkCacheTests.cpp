#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <thread>

#include "render/ArtworkFixtures.h"
#include "render/DecodedArtworkCache.h"
#include "render/GraphicSourceCache.h"
#include "render/ImportedArtwork.h"
#include "render/RenderProbe.h"

namespace pictova::test {
namespace {

// A 2 x 2 bitmap (16 bytes of pixels, 21 of cost with its halvings) as the
// cached artwork; the source bytes only identify it.
std::shared_ptr<const RasterArtwork> tinyArtwork() {
  auto image = RenderedImage::draw(2, 2, RenderedImage::Format::transparent, [](cairo_t*) {});
  return std::make_shared<const RasterArtwork>(*image);
}

const RasterArtwork* rasterIn(const std::optional<DecodedArtworkCache::Artwork>& artwork) {
  if (!artwork) return nullptr;
  const auto* raster = std::get_if<std::shared_ptr<const RasterArtwork>>(&*artwork);
  return raster ? raster->get() : nullptr;
}

TEST(DecodedArtworkCache, EvictsTheLeastRecentlyUsedPastItsBudget) {
  // Each entry costs 100 bytes of artwork plus its one source byte.
  DecodedArtworkCache cache(250);
  const Bytes a = textBytes("a"), b = textBytes("b"), c = textBytes("c");
  cache.store(a, tinyArtwork(), 100);
  cache.store(b, tinyArtwork(), 100);
  EXPECT_EQ(cache.cost(), 202u);
  ASSERT_TRUE(cache.find(a));  // a is now used more recently than b
  cache.store(c, tinyArtwork(), 100);
  EXPECT_TRUE(cache.find(a));
  EXPECT_FALSE(cache.find(b));
  EXPECT_TRUE(cache.find(c));
  EXPECT_EQ(cache.cost(), 202u);
}

TEST(DecodedArtworkCache, KeepsNothingLargerThanItsBudget) {
  DecodedArtworkCache cache(100);
  const Bytes kept = textBytes("kept");
  cache.store(kept, tinyArtwork(), 50);
  cache.store(textBytes("huge"), tinyArtwork(), 97);  // 101 with its source
  EXPECT_FALSE(cache.find(textBytes("huge")));
  EXPECT_TRUE(cache.find(kept));  // nothing was evicted for it
  EXPECT_EQ(cache.cost(), 54u);
}

TEST(DecodedArtworkCache, EqualContentInAnotherBufferHitsAndTheFirstStoreWins) {
  DecodedArtworkCache cache(1000);
  const auto first = tinyArtwork();
  cache.store(textBytes("same content"), first, 10);
  cache.store(textBytes("same content"), tinyArtwork(), 10);
  EXPECT_EQ(rasterIn(cache.find(textBytes("same content"))), first.get());
  EXPECT_FALSE(cache.find(textBytes("same contenT")));
  EXPECT_EQ(cache.cost(), 22u);
}

TEST(DecodedArtworkCache, RemembersContentThatDecodesToNothing) {
  DecodedArtworkCache cache(250);
  const Bytes damaged = textBytes("damaged"), other = textBytes("damagee");
  cache.storeUndecodable(damaged);
  EXPECT_TRUE(cache.isUndecodable(textBytes("damaged")));
  EXPECT_FALSE(cache.find(damaged));
  EXPECT_FALSE(cache.isUndecodable(other));
  // A failure is an entry like any other: it costs its source and is evicted in turn.
  EXPECT_EQ(cache.cost(), 7u);
  cache.store(textBytes("a"), tinyArtwork(), 121);
  cache.store(textBytes("b"), tinyArtwork(), 121);
  EXPECT_FALSE(cache.isUndecodable(damaged));
}

// A bitmap whose decoded pixels would pass the whole budget was once decoded
// again for every render. It is kept halved until it fits, decoded once, and
// still shows what the image shows.
TEST(DecodedArtworkCache, ABitmapLargerThanTheBudgetIsKeptHalvedAndDecodedOnce) {
  DecodedArtworkCache cache(64 << 10);
  // 96 KB of pixels, 128 KB with its halvings; 32 KB once halved.
  const Bytes png = pngBytes(200, 120, topAndBottom(200, 120, green, red));
  const auto first = cache.artwork(png);
  ASSERT_TRUE(rasterIn(first));
  EXPECT_EQ(rasterIn(first)->width(), 100);
  EXPECT_EQ(rasterIn(first)->height(), 60);
  EXPECT_LE(cache.cost(), std::size_t(64 << 10));
  EXPECT_EQ(rasterIn(cache.artwork(png)), rasterIn(first));

  const auto drawn = RenderedImage::draw(20, 20, RenderedImage::Format::transparent,
                                         [&](cairo_t* cr) { rasterIn(first)->draw(cr, 20, 20); });
  ASSERT_TRUE(drawn);
  EXPECT_TRUE(colorNear(pixelColor(*drawn, 10, 3), green));
  EXPECT_TRUE(colorNear(pixelColor(*drawn, 10, 16), red));
}

TEST(DecodedArtworkCache, AnSVGThatCannotBeDrawnIsRememberedAndAGoodOneIsNot) {
  // Refused by the screening: its edges cross each other 60,000 times.
  std::string star = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'><path d='M";
  for (int i = 0; i < 601; ++i) {
    const double angle = 2 * 3.141592653589793 * ((i * 101) % 601) / 601;
    star += (i ? " L" : "") + std::to_string(5 + 4 * std::cos(angle)) + " " +
            std::to_string(5 + 4 * std::sin(angle));
  }
  star += "'/></svg>";
  const std::string good =
      "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'><rect width='5' "
      "height='5'/></svg>";
  for (const auto& [text, drawable] : {std::pair{star, false}, std::pair{good, true}}) {
    const IconLayer layer = artworkLayer(textBytes(text), "artwork.svg", {512, 512, 512, 512, 0});
    EXPECT_EQ(ImportedArtwork::load(layer).has_value(), drawable);
    EXPECT_EQ(DecodedArtworkCache::shared().isUndecodable(normalizedVectorData(*layer.imageData)),
              !drawable);
    EXPECT_EQ(ImportedArtwork::load(layer).has_value(), drawable);
  }
}

IconProject projectWith(const IconLayer& layer) {
  IconProject project = blankProject();
  project.layers.push_back(layer);
  return project;
}

TEST(DecodedArtworkCache, RendersDecodeABitmapOnceAndShareIt) {
  // Content no other test uses, so the first render is the first decode.
  const Bytes png = pngBytes(48, 48, topAndBottom(48, 48, green, red));
  const IconLayer layer = artworkLayer(png, "once.png", {512, 512, 512, 512, 0});
  EXPECT_FALSE(DecodedArtworkCache::shared().find(png));
  const auto first = render(projectWith(layer), 256);
  const auto cached = DecodedArtworkCache::shared().find(png);
  ASSERT_TRUE(rasterIn(cached));
  EXPECT_EQ(rasterIn(cached)->width(), 48);

  // A second render, from a copy of the bytes in another buffer, draws the
  // same pixels from the same decoded bitmap.
  const Bytes copy(std::vector<std::uint8_t>(png.data(), png.data() + png.size()));
  const auto second = render(projectWith(artworkLayer(copy, "once.png", layer.transform)), 256);
  EXPECT_EQ(rasterIn(DecodedArtworkCache::shared().find(copy)), rasterIn(cached));
  EXPECT_EQ(std::memcmp(first.data(), second.data(), std::size_t(first.stride()) * 256), 0);
  EXPECT_TRUE(colorNear(probe(first, 512, 700), green));
  EXPECT_TRUE(colorNear(probe(first, 512, 300), red));
}

// A cached bitmap drawn small lets its whole bitmap go; drawn large again,
// it is decoded again from its bytes, PNG and JPEG alike, and draws what a
// render of a fresh decode draws.
TEST(DecodedArtworkCache, ABitmapLetGoIsDecodedAgainFromItsBytes) {
  const Bytes png = pngBytes(300, 300, topAndBottom(300, 300, blue, red));
  for (const auto& [bytes, name] : {std::pair{png, "again.png"},
                                    std::pair{fixtureBytes("red-blue.jpg"), "again.jpg"}}) {
    const IconProject project = projectWith(artworkLayer(bytes, name, {512, 512, 1024, 1024, 0}));
    render(project, 32);  // halved: the whole bitmap goes
    const auto again = render(project, 512);
    DecodedArtworkCache::shared().clear();
    const auto fresh = render(project, 512);
    EXPECT_EQ(std::memcmp(again.data(), fresh.data(), std::size_t(again.stride()) * 512), 0)
        << name;
  }
}

TEST(DecodedArtworkCache, APDFIsOpenedOnceAndDrawnFromTheCache) {
  const Bytes pdf = pdfBytes(80, 80, topAndBottom(80, 80, blue, green));
  const auto image =
      render(projectWith(artworkLayer(pdf, "once.pdf", {512, 512, 600, 600, 0})), 256);
  const auto cached = DecodedArtworkCache::shared().find(pdf);
  ASSERT_TRUE(cached);
  EXPECT_TRUE(std::holds_alternative<PDFArtwork>(*cached));
  EXPECT_TRUE(colorNear(probe(image, 512, 750), blue));
  EXPECT_TRUE(colorNear(probe(image, 512, 280), green));
}

// SVG artwork and symbols were parsed by librsvg for every drawing. The
// document is now parsed once, kept with its handles' estimated cost, and
// found again from a copy of the bytes in another buffer.
TEST(DecodedArtworkCache, AnSVGIsParsedOnceAndDrawnFromTheCache) {
  const std::string text =
      "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 20 10'><rect width='20' height='5' "
      "fill='#00ff00'/><rect y='5' width='20' height='5' fill='#ff0000'/></svg>";
  DecodedArtworkCache cache(1 << 20);
  const Bytes svg = textBytes(text);
  const auto first = cache.svg(svg);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->naturalSize(), (Size{20, 10}));
  const auto kept = cache.find(textBytes(text));
  ASSERT_TRUE(kept);
  EXPECT_TRUE(std::holds_alternative<SVGArtwork>(*kept));
  const std::size_t cost =
      svg.size() + SVGArtwork::handlesCost(svg, DecodedArtworkCache::keptSVGHandles());
  EXPECT_EQ(cache.cost(), cost);
  ASSERT_TRUE(cache.svg(textBytes(text)));
  EXPECT_EQ(cache.cost(), cost);

  const auto drawn = RenderedImage::draw(20, 20, RenderedImage::Format::transparent,
                                         [&](cairo_t* cr) { first->draw(cr, 20, 20); });
  ASSERT_TRUE(drawn);
  EXPECT_TRUE(colorNear(pixelColor(*drawn, 10, 3), green));
  EXPECT_TRUE(colorNear(pixelColor(*drawn, 10, 16), red));
}

// Threads drawing one parsed document at once each take a handle of their
// own, parsing more when all are in use, and draw what a serial drawing does.
TEST(DecodedArtworkCache, ThreadsDrawingOneSVGAtOnceDrawWhatOneThreadDraws) {
  std::string text = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 100'>";
  for (int i = 0; i < 200; ++i)
    text += "<circle cx='" + std::to_string(i % 100) + "' cy='" + std::to_string((i * 37) % 100) +
            "' r='7' fill='#" + (i % 2 ? "3366cc" : "cc6633") + "' fill-opacity='0.5'/>";
  text += "</svg>";
  DecodedArtworkCache cache(8 << 20);
  const auto svg = cache.svg(textBytes(text));
  ASSERT_TRUE(svg);
  auto draw = [&] {
    return RenderedImage::draw(300, 300, RenderedImage::Format::transparent,
                               [&](cairo_t* cr) { svg->draw(cr, 300, 300); });
  };
  const auto serial = draw();
  ASSERT_TRUE(serial);
  std::vector<std::vector<std::optional<RenderedImage>>> results(6);
  std::vector<std::thread> threads;
  for (auto& drawings : results)
    threads.emplace_back([&] {
      for (int k = 0; k < 5; ++k) drawings.push_back(draw());
    });
  for (auto& thread : threads) thread.join();
  for (const auto& drawings : results)
    for (const auto& result : drawings) {
      ASSERT_TRUE(result);
      EXPECT_EQ(std::memcmp(result->data(), serial->data(), std::size_t(serial->stride()) * 300),
                0);
    }
}

TEST(DecodedArtworkCache, UnreadableBytesAreNotKept) {
  Bytes damaged = pngBytes(8, 8, topAndBottom(8, 8, red, blue));
  std::vector<std::uint8_t> cut(damaged.data(), damaged.data() + 40);
  damaged = Bytes(std::move(cut));
  const auto image =
      render(projectWith(artworkLayer(damaged, "cut.png", {512, 512, 512, 512, 0})), 64);
  EXPECT_FALSE(DecodedArtworkCache::shared().find(damaged));
  EXPECT_TRUE(colorNear(probe(image, 512, 512), transparent));
}

TEST(DecodedArtworkCache, ThreadsMeetingANewLargeBitmapRenderWhatASerialRenderDraws) {
  // Large enough that a 256 px render draws it from halvings, which the
  // threads make on first use while the others wait for them.
  const Bytes png = pngBytes(1500, 1100, [](cairo_t* cr) {
    cairo_set_source_rgb(cr, 0.2, 0.5, 0.9);
    cairo_paint(cr);
    cairo_set_source_rgba(cr, 1, 0.8, 0.1, 0.7);
    for (int x = 0; x < 1500; x += 50) cairo_rectangle(cr, x, 0, 20, 1100);
    cairo_fill(cr);
  });
  IconProject project = projectWith(artworkLayer(png, "stripes.png", {512, 512, 700, 500, 0.3}));
  std::vector<std::optional<RenderedImage>> results(4);
  std::vector<std::thread> threads;
  for (auto& result : results)
    threads.emplace_back([&project, &result] {
      result = IconRenderer::renderImage(project, 256, {}, RenderedImage::Format::transparent);
    });
  for (auto& thread : threads) thread.join();
  const auto serial = render(project, 256);
  for (const auto& result : results) {
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(std::memcmp(result->data(), serial.data(), std::size_t(serial.stride()) * 256), 0);
  }
}

}  // namespace
}  // namespace pictova::test
