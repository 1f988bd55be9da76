// Readers run in a child process with a 2 GB address space and a deadline:
// hostile input must end in a clear refusal within seconds, never in a
// crash, an exhausted memory or a hang.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "hardening/ChildProcess.h"
#include "hardening/HostileInputs.h"
#include "model/Error.h"
#include "model/PictovaDocument.h"
#include "render/ImportedArtwork.h"
#include "render/SVGNormalizer.h"
#include "render/SVGScreening.h"

namespace pictova::test {
namespace {

// Applies to each child separately: every runInChild() call starts its own 30 seconds.
constexpr std::chrono::seconds readDeadline{30};

// Uses EXPECT for both checks, so a child that did not finish still shows whatever report it
// managed to send.
void expectRefusal(const ChildOutcome& outcome, const std::string& report) {
  EXPECT_TRUE(outcome.finished) << "signal " << outcome.signal << " after "
                                << outcome.elapsed.count() << " s";
  EXPECT_EQ(outcome.report, report);
}

IconLayer imageLayer(const std::vector<std::uint8_t>& bytes, const std::string& fileName) {
  IconLayer layer;
  layer.kind = LayerKind::image;
  layer.imageData = Bytes(bytes);
  layer.sourceFilename = fileName;
  return layer;
}

// Reduces the result to text because a string is all that runInChild() carries back from the
// child.
std::string artworkOutcome(const IconLayer& layer) {
  return ImportedArtwork::load(layer) ? "artwork" : "no artwork";
}

// Every input is built in the parent, outside the address-space limit, and the forked child sees
// it through its copy of the parent's memory. That is why the lambdas can capture by reference.
TEST(HostileInputLimits, ReadersRefuseWithinLimits) {
  if (!addressSpaceLimitsWork()) std::cout << "address-space limit not applied in this build\n";
  {
    SCOPED_TRACE("quadratic-blowup SVG: about 1 MB expanding to 1 GB");
    // 10,000 references to a 100,000-character entity expand to 1,000,000,000 characters, while
    // the source itself is about 130 KB: the entity once, plus three characters per reference.
    const auto svg = bytesOf(quadraticBlowupSVG(100'000, 10'000));
    expectRefusal(
        runInChild(
            [&] {
              // The verdict travels as its integer value and is compared with the same conversion
              // below, so one child covers both the screening and the load.
              return std::to_string(int(SVGScreening::screen(svg))) + " " +
                     artworkOutcome(imageLayer(svg, "bomb.svg"));
            },
            twoGigabytes, readDeadline),
        std::to_string(int(SVGScreening::Verdict::entityExpansionTooLarge)) + " no artwork");
  }
  {
    SCOPED_TRACE("SVG embedding a PNG of 20000 x 20000 pixels");
    // This PNG is complete, unlike the next case: 20,000 x 20,000 grey pixels are 400 million
    // bytes once inflated.
    const auto svg = bytesOf(svgEmbedding(blackPNG(20'000, 20'000), "image/png"));
    expectRefusal(runInChild([&] { return artworkOutcome(imageLayer(svg, "embedded.svg")); },
                             twoGigabytes, readDeadline),
                  "no artwork");
  }
  {
    SCOPED_TRACE("PNG header claiming 60000 x 60000 pixels");
    // At four bytes a pixel the claimed image would need 14.4 billion bytes, far beyond the
    // child's address space.
    const auto png = pngClaiming(60'000, 60'000);
    expectRefusal(runInChild([&] { return artworkOutcome(imageLayer(png, "huge.png")); },
                             twoGigabytes, readDeadline),
                  "no artwork");
  }
  {
    SCOPED_TRACE("project JSON nested 200,000 deep, as a single file and as a package");
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("pictova-hostile-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "Deep.pictova" / "Assets");
    const std::string json = deeplyNestedProjectJson(200'000);
    // Each temporary stream closes at the end of its statement, so the whole text is written out
    // before a child opens the file.
    std::ofstream(folder / "Deep.json") << json;
    std::ofstream(folder / "Deep.pictova" / "document.json") << json;
    for (const auto& location : {folder / "Deep.json", folder / "Deep.pictova"}) {
      expectRefusal(runInChild(
                        [&] {
                          // Caught here so that the report is the bare description; runChild()
                          // puts "exception: " in front of any std::exception that reaches it.
                          try {
                            PictovaDocument::readProject(location);
                            return std::string("read");
                          } catch (const Error& error) {
                            return error.description();
                          }
                        },
                        twoGigabytes, readDeadline),
                    "The data couldn’t be read because it isn’t valid JSON.");
    }
    // Both children have been reaped by now, so neither can still be reading from the folder.
    std::filesystem::remove_all(folder);
  }
}

// Text built so that a backtracking search would restart from each of
// hundreds of thousands of starts and read the rest of the text each time.
TEST(HostileInputLimits, SVGNormaliserFinishesOnAdversarialText) {
  // The tag is opened and the svg element is never closed, so the repeated text after it runs on
  // to the end of the input.
  const std::string box = "<svg viewBox='0 0 10 10' overflow='visible' stroke='red'>";
  // The counts make texts of millions of characters: 300,000 repeats of the 15-character svg start
  // give 4.5 million, and a million rect starts give 6 million. Work that grows with the square of
  // the length would miss the deadline.
  const std::pair<const char*, std::string> cases[] = {
      {"svg starts in one tag", repeated("", "<svg viewBox=x ", 300'000)},
      {"rect starts without an end", repeated(box, "<rect ", 1'000'000)},
      {"stroke widths", repeated(box + "<rect width='1' height='1'/>", "stroke-width:1.", 300'000)},
      {"unterminated values", repeated(box, "d=' a a -", 300'000)},
      {"overflow without a value", repeated(box, "overflow='", 300'000)},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    const Bytes source(bytesOf(text));
    const auto outcome =
        runInChild([&] { return std::to_string(normalizeSVGViewBox(source, 0.05).size()); },
                   twoGigabytes, readDeadline);
    // Only finishing in time is checked. The returned size just gives the child something to
    // report, and no particular value is expected.
    EXPECT_TRUE(outcome.finished) << "signal " << outcome.signal;
  }
}

}  // namespace
}  // namespace pictova::test
