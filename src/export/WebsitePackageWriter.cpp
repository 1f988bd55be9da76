/*
 * Queues the contents of the Website folder on an ExportPlan: the ICO, the PNG icons, then the
 * manifest and the HTML snippet that refer to them. The PNG icons go through one local helper,
 * which picks the universal layers of the design it is given; the callers vary the size,
 * appearance and render flags. The manifest and snippet hold file names as fixed text, so they
 * must change together with the names written in plan.
 */
#include "export/WebsitePackageWriter.h"

#include <array>
#include <memory>
#include <string_view>

#include "export/ICOWriter.h"
#include "export/IconExporter.h"
#include "model/JsonText.h"

namespace pictova {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view snippet =
    "<!-- Put these files in your website root or public folder. -->\n"
    "<link rel=\"manifest\" href=\"/manifest.webmanifest\">\n"
    "<link rel=\"icon\" href=\"/favicon.ico\" sizes=\"16x16 32x32 48x48\">\n"
    "<link rel=\"icon\" type=\"image/png\" sizes=\"32x32\" href=\"/favicon-32x32.png\">\n"
    "<link rel=\"apple-touch-icon\" sizes=\"180x180\" href=\"/apple-touch-icon.png\">";

// Sets the sizes inside favicon.ico and those of the separate PNG favicons. The snippet lists the
// same three sizes as text and has to be kept in step.
constexpr std::array<std::int64_t, 3> faviconSizes{16, 32, 48};

nlohmann::json manifestIcon(std::string_view src, std::string_view sizes,
                            std::string_view purpose) {
  return {{"src", src}, {"sizes", sizes}, {"type", "image/png"}, {"purpose", purpose}};
}

// The project name as typed: the manifest is JSON, not a file name.
std::string manifestText(const std::string& projectName) {
  // The JSON library reads a braced list as an object when each element is a pair that starts with
  // a string. The outer list becomes an object that way, while the four icons, being objects
  // themselves, become an array.
  const nlohmann::json manifest = {
      {"name", projectName},
      {"short_name", projectName},
      {"display", "standalone"},
      {"icons",
       {manifestIcon("/icon-192x192.png", "192x192", "any"),
        manifestIcon("/icon-512x512.png", "512x512", "any"),
        manifestIcon("/icon-maskable-512x512.png", "512x512", "maskable"),
        manifestIcon("/icon-monochrome-512x512.png", "512x512", "monochrome")}},
  };
  return jsonText(manifest, JsonStyle::pretty);
}

// "favicon-16x16.png", "icon-192x192.png".
std::string squareName(std::string_view prefix, std::int64_t pixels) {
  const auto side = std::to_string(pixels);
  return std::string(prefix) + side + "x" + side + ".png";
}

}  // namespace

void WebsitePackageWriter::plan(const IconProject& project, ExportPlan& plan) {
  const fs::path folder = "Website";
  plan.createFolder(folder);
  ICOWriter::plan(project, faviconSizes, {LayerExportRole::universal}, PreviewPlatform::website,
                  folder / "favicon.ico", plan);

  const RenderFlags withAlpha{.drawBackground = true, .includeEffects = true, .supersample = true};
  auto design = [&](IconAppearance appearance, std::int64_t pixels) {
    return plan.design(project, PreviewPlatform::website, appearance, pixels);
  };
  auto writeImage = [&](const std::string& name, std::int64_t pixels,
                        std::shared_ptr<const IconProject> source, RenderFlags flags) {
    // Must come before source is moved into the request below; afterwards the pointer is empty.
    // The IDs are read from the very design that is drawn, including the white copy made for the
    // maskable icon.
    const auto layerIDs = IconExporter::layerIDs(*source, {LayerExportRole::universal});
    plan.writeImage(folder / name, {.source = std::move(source),
                                    .pixelSize = pixels,
                                    .layerIDs = layerIDs,
                                    .flags = flags,
                                    .fileName = {}});
  };

  for (const auto pixels : faviconSizes)
    writeImage(squareName("favicon-", pixels), pixels, design(IconAppearance::standard, pixels),
               withAlpha);
  writeImage("apple-touch-icon.png", 180, design(IconAppearance::standard, 180), withAlpha);
  for (const auto pixels : {192, 512})
    writeImage(squareName("icon-", pixels), pixels, design(IconAppearance::standard, pixels),
               withAlpha);

  // A maskable icon must fill its square: a transparent canvas becomes white.
  std::shared_ptr<const IconProject> maskable = design(IconAppearance::standard, 512);
  // An unset style does not equal none, so only a project explicitly set to no background is given
  // the white one.
  if (maskable->backgroundStyle == BackgroundStyle::none) {
    // The design is shared and const, so the change is made on a copy. Both colours are set
    // although the style is solid, which leaves no old colour behind.
    auto white = std::make_shared<IconProject>(*maskable);
    white->backgroundStyle = BackgroundStyle::solid;
    white->backgroundTop = {1, 1, 1, 1};
    white->backgroundBottom = {1, 1, 1, 1};
    maskable = std::move(white);
  }
  auto opaque = withAlpha;
  opaque.opaque = true;
  writeImage("icon-maskable-512x512.png", 512, std::move(maskable), opaque);

  // The white silhouette of the artwork on transparency: with the background
  // drawn it would be a plain white square.
  writeImage("icon-monochrome-512x512.png", 512, design(IconAppearance::monochrome, 512),
             {.includeEffects = true, .silhouette = true, .supersample = true});

  plan.writeText(folder / "manifest.webmanifest", manifestText(project.name));
  plan.writeText(folder / "favicon-snippet.html", std::string(snippet));
}

}  // namespace pictova
