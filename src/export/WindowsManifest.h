#pragma once

#include <string>
#include <string_view>

namespace pictova {

// "Package.appxmanifest.template.xml": an MSIX package manifest that refers
// to the package assets, with the project's name as display name and
// placeholders for the package identity.
class WindowsManifest {
 public:
  WindowsManifest() = delete;

  // The text made safe for XML content and attribute values: characters XML
  // 1.0 cannot hold (most control characters, U+FFFE, U+FFFF, broken UTF-8)
  // are left out, then & < > " ' become entity references.
  static std::string escapedForXML(std::string_view text);

  // The template with the escaped project name in its two places.
  static std::string templateText(std::string_view projectName);
};

}  // namespace pictova
