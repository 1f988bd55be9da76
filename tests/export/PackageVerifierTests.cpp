/*
 * Checks what the package verifier reports for exports that were altered after writing. The suite
 * exports a sample project to all targets once and keeps both the folder and the list of written
 * files. A case copies that folder, damages the copy and runs the verifier in two passes: the
 * package checks for the chosen targets, then the comparison with what was written. Messages are
 * compared as an ordered list, so wording, order and repeats count. Further tests cover the ICNS
 * length field, unselected targets and the exception that carries the messages.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "export/ExportError.h"
#include "export/ExportExecutor.h"
#include "export/ExportTestSupport.h"
#include "export/IconExporter.h"
#include "export/PackageBytes.h"
#include "export/PackageVerifier.h"

namespace pictova {
namespace {

namespace fs = std::filesystem;
using testing::ByteVector;
using testing::TemporaryDirectory;

// The stream is a temporary that dies with the statement, so the file is flushed and closed before
// the verifier reads it.
void writeBytes(const fs::path& file, const ByteVector& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

ByteVector readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // The stream buffer iterators copy raw bytes, whitespace included; the empty braces are the end
  // iterator. A file that cannot be opened gives an empty vector.
  return {std::istreambuf_iterator<char>(in), {}};
}

void replaceText(const fs::path& file, const std::string& from, const std::string& to) {
  auto text = testing::readText(file);
  // Only the first occurrence is replaced. If `from` does not occur, find gives npos and replace
  // throws std::out_of_range, so a case whose text has left the template fails instead of testing
  // an undamaged file.
  text.replace(text.find(from), from.size(), to);
  writeBytes(file, {text.begin(), text.end()});
}

// A blank image of the right size in the opaque format: a size check accepts it, so only the
// comparison with the written bytes can tell it apart.
ByteVector opaquePNG(int size) {
  const auto image =
      RenderedImage::draw(size, size, RenderedImage::Format::opaque, [](cairo_t*) {});
  return IconRenderer::encodePNG(*image).value();
}

// One intact export of every package; each case damages a copy of it.
class PackageVerifierTests : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Both objects must exist before the run, because its callback copies the list of written
    // files into `written_`. That list is the reference for the comparison pass in every case.
    intact_ = new TemporaryDirectory;
    written_ = new std::vector<WrittenFile>;
    ExportExecutor::run(IconExporter::plan(testing::sampleProject(), allExportTargets()),
                        intact_->path(), [](const auto& written) { *written_ = written; });
  }
  static void TearDownTestSuite() {
    delete intact_;
    delete written_;
  }

  // Damages a fresh copy, so cases cannot affect each other or the shared export, and returns the
  // verifier's messages in the order they were added.
  std::vector<std::string> messagesAfter(const std::function<void(const fs::path&)>& damage,
                                         const ExportTargetSet& targets = allExportTargets()) {
    TemporaryDirectory copy;
    fs::copy(intact_->path(), copy.path(), fs::copy_options::recursive);
    damage(copy.path());
    PackageVerifier verifier(copy.path());
    // The package checks run first and the comparison second on the same verifier. The expected
    // lists rely on this order: comparison messages come last, and a file already named by a
    // package check is not named again.
    verifier.verifyTargets(targets);
    // The files the selected targets' writers wrote.
    const auto paths = IconExporter::plan(testing::sampleProject(), targets).paths();
    std::vector<WrittenFile> written;
    // The shared list covers all targets. Without this filter a run for PNG alone would also look
    // for Android or Windows files that the case may have deleted.
    std::copy_if(written_->begin(), written_->end(), std::back_inserter(written),
                 [&](const WrittenFile& w) {
                   return std::find(paths.begin(), paths.end(), w.file) != paths.end();
                 });
    verifier.verifyWrittenFiles(written);
    return verifier.messages();
  }

  // Static because googletest builds a new fixture object for each test, while the export is made
  // once. Tests only read through these pointers.
  static TemporaryDirectory* intact_;
  static std::vector<WrittenFile>* written_;
};
TemporaryDirectory* PackageVerifierTests::intact_ = nullptr;
std::vector<WrittenFile>* PackageVerifierTests::written_ = nullptr;

TEST_F(PackageVerifierTests, IntactPackagesPass) {
  // The baseline: an untouched copy gives no message, so the messages in the cases below come from
  // their damage.
  EXPECT_EQ(messagesAfter([](const fs::path&) {}), std::vector<std::string>{});
  EXPECT_NO_THROW(PackageVerifier::verifyPackages(intact_->path(), allExportTargets(), *written_));
}

TEST_F(PackageVerifierTests, DamagedPackagesGiveTheirMessages) {
  const fs::path res = "Android/app/src/main/res";
  const fs::path iconset = "Apple/macOS Fallback/AppIcon.iconset";
  const fs::path icns = "Apple/macOS Fallback/AppIcon.icns";
  const fs::path assets = "Windows/Package Assets";
  const fs::path website = "Website";
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> damage;
    // The complete expected list, not a selection: an extra message fails the case as much as a
    // missing one.
    std::vector<std::string> messages;
  };
  const std::vector<Case> cases{
      {"PNG master replaced by a 512 px image",
       [](const fs::path& p) {
         // The file keeps its name, so the folder scan still finds a PNG but none of 1024 px, and
         // the comparison then reports the changed bytes too.
         writeBytes(p / "PNG/Sunrise-1024.png", testing::pngBytes(512, 512));
       },
       {"Missing 1024 px PNG in PNG",
        "Sunrise-1024.png is missing or differs from what was written"}},
      {"an upper-case extension still counts in a folder scan",
       [](const fs::path& p) { fs::rename(p / "PNG/Sunrise-1024.png", p / "PNG/Master.PNG"); },
       {"Sunrise-1024.png is missing or differs from what was written"}},
      {"iOS catalog description damaged",
       [](const fs::path& p) {
         // The two literals join into one path. The content is an object cut off inside its first
         // key, so parsing fails although the file exists.
         writeBytes(p / "Apple/iOS "
                        "Current/Assets.xcassets/AppIcon.appiconset/Contents.json",
                    {'{', '"'});
       },
       {"Contents.json is missing or invalid JSON"}},
      {"iconset without its 64 px image",
       [&](const fs::path& p) { fs::remove(p / iconset / "icon_32x32@2x.png"); },
       {"Missing 64 px PNG in AppIcon.iconset",
        "icon_32x32@2x.png is missing or differs from what was written"}},
      {"ICNS emptied",
       [&](const fs::path& p) { writeBytes(p / icns, {}); },
       {"macOS ICNS is missing or empty"}},
      {"ICNS header only",
       [&](const fs::path& p) {
         // A bare header whose big-endian length field says 8, which is the file's real size. The
         // length check therefore stays quiet and only the six absent representations are
         // reported.
         writeBytes(p / icns, {'i', 'c', 'n', 's', 0, 0, 0, 8});
       },
       {"macOS ICNS is missing its 16 px representation",
        "macOS ICNS is missing its 32 px representation",
        "macOS ICNS is missing its 128 px representation",
        "macOS ICNS is missing its 256 px representation",
        "macOS ICNS is missing its 512 px representation",
        "macOS ICNS is missing its 1024 px representation"}},
      {"Android v33 adaptive icon without its monochrome layer",
       [&](const fs::path& p) {
         replaceText(p / res / "mipmap-anydpi-v33/ic_launcher.xml", "<monochrome", "<mono");
       },
       {"ic_launcher.xml is missing required Android declarations"}},
      {"Android v26 adaptive icon that is not UTF-8 text",
       [&](const fs::path& p) {
         // The byte 0xFF cannot occur in UTF-8. The text `<background` itself is still there, so a
         // plain search would find it; the message has to come from the encoding.
         replaceText(p / res / "mipmap-anydpi-v26/ic_launcher.xml", "<background",
                     "<background\xFF");
       },
       {"ic_launcher.xml is missing required Android declarations"}},
      {"Android foreground at the wrong size is reported once",
       [&](const fs::path& p) {
         // The foreground is 108 dp, and hdpi has 1.5 px per dp, hence 162 px. The bytes differ
         // from the written ones as well, yet one message is expected.
         writeBytes(p / res / "drawable-hdpi/ic_launcher_foreground.png",
                    testing::pngBytes(10, 10));
       },
       {"ic_launcher_foreground.png is missing or not 162 × 162 px"}},
      {"a link in place of a launcher icon",
       [&](const fs::path& p) {
         const auto icon = p / res / "mipmap-mdpi/ic_launcher.png";
         // The icon has to move away before a link can take its name. The link leads to the intact
         // icon with the right size and bytes, so a check that followed it would find nothing
         // wrong.
         fs::rename(icon, p / "elsewhere.png");
         fs::create_symlink(p / "elsewhere.png", icon);
       },
       {"ic_launcher.png is missing or not 48 × 48 px"}},
      {"Windows ICO removed",
       [](const fs::path& p) { fs::remove(p / "Windows/Sunrise.ico"); },
       {"ICO file is missing or has an invalid header",
        // The folder check cannot name the file it did not find.
        "Sunrise.ico is missing or differs from what was written"}},
      {"package asset without its alpha channel",
       [&](const fs::path& p) { writeBytes(p / assets / "StoreLogo.png", opaquePNG(50)); },
       {"StoreLogo.png is missing or differs from what was written"}},
      {"a file not checked by any package check, one byte changed",
       [&](const fs::path& p) {
         auto bytes = readBytes(p / assets / "StoreLogo.png");
         // Flipping one bit in the middle keeps the length, so only a comparison of the content
         // notices it.
         bytes[bytes.size() / 2] ^= 1;
         writeBytes(p / assets / "StoreLogo.png", bytes);
       },
       {"StoreLogo.png is missing or differs from what was written"}},
      {"a text file cut short",
       [&](const fs::path& p) {
         auto bytes = readBytes(p / "Windows/README.txt");
         bytes.pop_back();
         writeBytes(p / "Windows/README.txt", bytes);
       },
       {"README.txt is missing or differs from what was written"}},
      {"wide tile of the wrong size",
       [&](const fs::path& p) {
         // The width is right and only the height is wrong, so both dimensions have to be checked.
         writeBytes(p / assets / "Wide310x150Logo.png", testing::pngBytes(310, 310));
       },
       {"Wide310x150Logo.png is missing or not 310 × 150 px"}},
      {"manifest template without its tile",
       [](const fs::path& p) {
         replaceText(p / "Windows/Package.appxmanifest.template.xml", "uap:DefaultTile", "Tile");
       },
       {"Package.appxmanifest.template.xml is missing required package "
        "manifest declarations"}},
      {"favicon with a frame twice",
       [&](const fs::path& p) {
         // Each frame is valid and no size is lacking; the repeated 32 alone makes the list
         // differ, so sizes are compared with their repeats.
         writeBytes(p / website / "favicon.ico",
                    testing::icoBytes({{16, 16, testing::pngBytes(16, 16)},
                                       {32, 32, testing::pngBytes(32, 32)},
                                       {32, 32, testing::pngBytes(32, 32)},
                                       {48, 48, testing::pngBytes(48, 48)}}));
       },
       {"favicon.ico contains [16, 32, 32, 48] instead of [16, 32, 48]"}},
      {"favicon frames in another order pass the frame check",
       [&](const fs::path& p) {
         // The frame check accepts 48, 16, 32 as the same sizes as 16, 32, 48. The changed bytes
         // are left to the comparison pass.
         writeBytes(p / website / "favicon.ico",
                    testing::icoBytes({{48, 48, testing::pngBytes(48, 48)},
                                       {16, 16, testing::pngBytes(16, 16)},
                                       {32, 32, testing::pngBytes(32, 32)}}));
       },
       {"favicon.ico is missing or differs from what was written"}},
      {"favicon frame that is not its size",
       [&](const fs::path& p) {
         // The directory entry says 32 px but its PNG is 31 px. The 48 px frame is absent too, yet
         // only the undecodable frame is reported.
         writeBytes(p / website / "favicon.ico",
                    testing::icoBytes({{16, 16, testing::pngBytes(16, 16)},
                                       {32, 32, testing::pngBytes(31, 31)}}));
       },
       {"favicon.ico frame 32 px cannot be decoded"}},
      {"favicon frame that is not square",
       [&](const fs::path& p) {
         // The entry declares 16 by 32, which is rejected before the list of sizes is compared.
         writeBytes(p / website / "favicon.ico",
                    testing::icoBytes({{16, 32, testing::pngBytes(16, 16)}}));
       },
       {"favicon.ico contains an invalid frame"}},
      {"favicon with a cut-off directory",
       [&](const fs::path& p) {
         auto bytes = readBytes(p / website / "favicon.ico");
         // Keeps the 6-byte header and two of the three 16-byte entries, 38 bytes in all, while
         // the header still announces three frames.
         bytes.resize(6 + 16 * 2);
         writeBytes(p / website / "favicon.ico", bytes);
       },
       {"favicon.ico has a truncated directory"}},
      {"favicon without frames",
       [&](const fs::path& p) { writeBytes(p / website / "favicon.ico", testing::icoBytes({})); },
       {"favicon.ico contains [] instead of [16, 32, 48]"}},
      {"web manifest damaged",
       [&](const fs::path& p) {
         writeBytes(p / website / "manifest.webmanifest", {'n', 'o'});
       },
       {"manifest.webmanifest is missing or invalid JSON"}},
      {"several packages at once, in package order",
       [&](const fs::path& p) {
         // The damage is done in another order than the expected messages, which shows that they
         // follow the packages. The ICO comes up again at the end because its package message does
         // not name the file.
         fs::remove(p / website / "apple-touch-icon.png");
         writeBytes(p / icns, {});
         fs::remove(p / "Windows/Sunrise.ico");
         fs::remove(p / "Windows/Package.appxmanifest.template.xml");
       },
       {"macOS ICNS is missing or empty", "ICO file is missing or has an invalid header",
        "Package.appxmanifest.template.xml is missing required package "
        "manifest declarations",
        "apple-touch-icon.png is missing or not 180 × 180 px",
        "Sunrise.ico is missing or differs from what was written"}},
  };

  // EXPECT rather than ASSERT lets the remaining cases run after a failure; `what` tells which one
  // failed.
  for (const auto& c : cases) EXPECT_EQ(messagesAfter(c.damage), c.messages) << c.what;
}

// Every element can be present while the file is still damaged: its length
// field then disagrees with its size.
TEST_F(PackageVerifierTests, ICNSLengthMustMatchTheFile) {
  const fs::path icns = "Apple/macOS Fallback/AppIcon.icns";
  const auto size = fs::file_size(intact_->path() / icns);
  // The header keeps the original length in both cuts below, so the declared number is the intact
  // size each time.
  const auto declares = "macOS ICNS declares " + std::to_string(size) + " bytes but has ";
  auto resizedBy = [&](std::ptrdiff_t change) {
    return messagesAfter([&](const fs::path& p) {
      auto bytes = readBytes(p / icns);
      // The sum is made in signed arithmetic so that a negative change shortens the file; growth
      // is filled with zeros.
      bytes.resize(std::size_t(std::ptrdiff_t(bytes.size()) + change), 0);
      writeBytes(p / icns, bytes);
    });
  };
  // Trailing zeros leave every element readable, so the length is the only complaint.
  EXPECT_EQ(resizedBy(100), (std::vector<std::string>{declares + std::to_string(size + 100)}));
  // Cut inside the last element, the only 1024 px one.
  EXPECT_EQ(resizedBy(-100),
            (std::vector<std::string>{declares + std::to_string(size - 100),
                                      "macOS ICNS is missing its 1024 px representation"}));
}

TEST_F(PackageVerifierTests, OnlySelectedTargetsAreChecked) {
  const auto removeAllButPNG = [](const fs::path& p) {
    for (const auto& entry : fs::directory_iterator(p))
      if (entry.path().filename() != "PNG") fs::remove_all(entry.path());
  };
  EXPECT_EQ(messagesAfter(removeAllButPNG, {ExportTarget::png}), std::vector<std::string>{});
  // The braces pass an empty set, not the default of all targets: nothing is checked, and the
  // filter leaves no written file to compare.
  EXPECT_EQ(messagesAfter(removeAllButPNG, {}), std::vector<std::string>{});
}

TEST_F(PackageVerifierTests, FailureCarriesEveryMessage) {
  // Copied by hand because this test needs the throwing entry point, which messagesAfter does not
  // use.
  TemporaryDirectory copy;
  fs::copy(intact_->path(), copy.path(), fs::copy_options::recursive);
  fs::remove(copy.path() / "Website/icon-192x192.png");
  writeBytes(copy.path() / "Website/manifest.webmanifest", {});
  try {
    PackageVerifier::verifyPackages(copy.path(), allExportTargets(), *written_);
    // Reached only when verifyPackages returns normally, which would mean the damage went
    // unnoticed.
    FAIL() << "a damaged package passed";
  } catch (const ExportError& error) {
    EXPECT_EQ(error.kind(), ExportError::Kind::validationFailed);
    // The messages are joined with "; " in the verifier's order: the manifest comes first although
    // the icon was removed before it.
    EXPECT_EQ(error.description(),
              "Export validation failed: manifest.webmanifest is missing or "
              "invalid JSON; "
              "icon-192x192.png is missing or not 192 × 192 px");
  }
}

}  // namespace
}  // namespace pictova
