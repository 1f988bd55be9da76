#pragma once

#include "export/ExportPlan.h"
#include "model/IconProject.h"

namespace pictova {

// The "Website" folder: "favicon.ico", PNG favicons, the Apple touch icon,
// the web-app icons (plain, maskable, monochrome), "manifest.webmanifest" and
// "favicon-snippet.html". Only layers every platform shares take part.
class WebsitePackageWriter {
 public:
  WebsitePackageWriter() = delete;

  static void plan(const IconProject& project, ExportPlan& plan);
};

}  // namespace pictova
