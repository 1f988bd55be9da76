// The hostile artwork benchmark: for each crafted input a user might import
// (PDF bombs, SVG paths too costly to draw, damaged and huge bitmaps), one
// export of a project holding it as an image layer, on eight threads, in a
// fresh child process. Prints per input the preflight errors, the files
// written, the export's wall time, the child's peak resident memory and the
// largest PDF helper process's.
//
//   pictova_hostile_artwork_bench [--threads N]
//
// Aim: every export ends by itself in under 20 s with under 1 GB peak. A
// child still running after two minutes is killed and reported as such.
#include <oneapi/tbb/global_control.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cairo.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "PeakMemory.h"
#include "export/IconExporter.h"
#include "export/PreflightRules.h"
#include "hardening/HostileInputs.h"
#include "hardening/HostilePDF.h"
#include "model/Error.h"
#include "model/IconProject.h"

namespace pictova::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double aimSeconds = 20;
constexpr long aimKilobytes = 1 << 20;
constexpr unsigned killAfterSeconds = 120;

struct Input {
  const char* name;
  const char* fileName;
  std::function<std::vector<std::uint8_t>()> make;
};

cairo_status_t appendBytes(void* target, const unsigned char* data, unsigned int length) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(target);
  bytes->insert(bytes->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

// A valid PNG of side x side pixels in stripes: too large for the decoded
// artwork cache as it is.
std::vector<std::uint8_t> stripedPNG(int side) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, side, side);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0.2, 0.5, 0.9);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 1, 0.8, 0.1);
  for (int x = 0; x < side; x += 64) cairo_rectangle(cr, x, 0, 24, side);
  cairo_fill(cr);
  cairo_destroy(cr);
  std::vector<std::uint8_t> bytes;
  cairo_surface_write_to_png_stream(surface, appendBytes, &bytes);
  cairo_surface_destroy(surface);
  return bytes;
}

std::vector<std::uint8_t> textBytes(const std::string& text) { return {text.begin(), text.end()}; }

const std::vector<Input>& inputs() {
  using namespace pictova::test;
  static const std::vector<Input> all = {
      {"PDF, 4 million nested q", "nested.pdf", [] { return nestedSavePDF(4'000'000); }},
      {"PDF, 1 million nested q", "nested.pdf", [] { return nestedSavePDF(1'000'000); }},
      {"PDF, content inflating to 1 GiB", "spaces.pdf", [] { return gigabyteOfSpacesPDF(); }},
      {"PDF, 20000 x 20000 Flate image", "image.pdf", [] { return hugeImagePDF(); }},
      {"SVG, one path of 60,000 points", "path.svg",
       [] { return textBytes(svgWithZigZagPath(60'000)); }},
      {"SVG, 2,001-point star (2M crossings)", "star.svg",
       [] { return textBytes(svgWithStar(2'001)); }},
      {"SVG, 301-point star used 1,000 times", "uses.svg",
       [] {
         auto svg = svgWithStar(301);  // 44,849 crossings: drawn alone
         const auto path = svg.find("<path ");
         svg.insert(path + 6, "id='star' ");
         for (int i = 0; i < 1000; ++i) svg.insert(svg.size() - 6, "<use href='#star'/>");
         return textBytes(svg);
       }},
      {"SVG, entity expanding 10,000 times", "entities.svg",
       [] { return textBytes(quadraticBlowupSVG(100'000, 10'000)); }},
      {"JPEG, cut off, claims 16384 x 4096", "cut.jpg", [] { return cutOffProgressiveJPEG(); }},
      {"PNG, too little data for 16384 x 4096", "claims.png",
       [] { return pngClaiming(16'384, 4'096); }},
      {"PNG, valid 8192 x 8192", "large.png", [] { return stripedPNG(8'192); }},
  };
  return all;
}

struct Outcome {
  double seconds = 0;
  long peakKilobytes = 0;
  long helperPeakKilobytes = 0;
  int files = -1;  // -1: the export failed
  char errors[200] = {};
};

// Runs in the child: makes the input, then preflights and exports it.
Outcome measure(const Input& input, int threads) {
  IconProject project;
  IconLayer layer;
  layer.kind = LayerKind::image;
  layer.name = input.fileName;
  layer.sourceFilename = input.fileName;
  layer.transform = {512, 512, 600, 600, 0};
  layer.imageData = Bytes(input.make());
  project.layers.push_back(layer);
  const auto destination =
      fs::temp_directory_path() / ("pictova-hostile-artwork-bench-" + std::to_string(::getpid()));
  fs::create_directories(destination);

  Outcome outcome;
  resetPeak();  // making the input is not counted
  const auto start = Clock::now();
  std::string errors;
  for (const auto& issue : validateProject(project))
    if (issue.severity == ValidationSeverity::error)
      errors += (errors.empty() ? "" : "; ") + issue.title;
  try {
    tbb::global_control limit(tbb::global_control::max_allowed_parallelism, threads);
    outcome.files =
        int(IconExporter::exportProject(project, project.targetOutputs, destination).files);
  } catch (const Error& error) {
    errors += (errors.empty() ? "" : "; ") + error.description();
  }
  outcome.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  outcome.peakKilobytes = peakKilobytes();
  rusage helpers{};
  getrusage(RUSAGE_CHILDREN, &helpers);
  outcome.helperPeakKilobytes = helpers.ru_maxrss;
  std::snprintf(outcome.errors, sizeof outcome.errors, "%s", errors.c_str());
  fs::remove_all(destination);
  return outcome;
}

// The outcome of one input measured in a fresh child; false when the child
// was killed or died.
bool measureInChild(const Input& input, int threads, Outcome& outcome) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return false;
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    close(pipeFds[0]);
    alarm(killAfterSeconds);
    const Outcome measured = measure(input, threads);
    const bool written = write(pipeFds[1], &measured, sizeof measured) == ssize_t(sizeof measured);
    _exit(written ? 0 : 1);
  }
  close(pipeFds[1]);
  const bool received = read(pipeFds[0], &outcome, sizeof outcome) == ssize_t(sizeof outcome);
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return received && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace
}  // namespace pictova::bench

int main(int argc, char** argv) {
  using namespace pictova::bench;
  int threads = 8;
  if (argc == 3 && std::strcmp(argv[1], "--threads") == 0) threads = std::atoi(argv[2]);
  std::printf("One export per input on %d threads (aim: under %.0f s, under %ld MB)\n", threads,
              aimSeconds, aimKilobytes / 1024);
  std::printf("%-40s %8s %9s %11s %6s  %s\n", "input", "wall s", "peak MB", "helper MB", "files",
              "preflight errors");
  bool allWithinAim = true;
  for (const auto& input : inputs()) {
    Outcome outcome;
    if (!measureInChild(input, threads, outcome)) {
      std::printf("%-40s killed or died (no result within %u s)\n", input.name, killAfterSeconds);
      allWithinAim = false;
      continue;
    }
    const bool withinAim = outcome.seconds < aimSeconds && outcome.peakKilobytes < aimKilobytes &&
                           outcome.helperPeakKilobytes < aimKilobytes && outcome.files >= 0;
    allWithinAim = allWithinAim && withinAim;
    std::printf("%-40s %8.2f %9.0f %11.0f %6d  %s%s\n", input.name, outcome.seconds,
                double(outcome.peakKilobytes) / 1024, double(outcome.helperPeakKilobytes) / 1024,
                outcome.files, outcome.errors, withinAim ? "" : "  (MISSES THE AIM)");
  }
  return allWithinAim ? 0 : 1;
}
