/*
 * Builds the text of a Windows package manifest around a project name. templateText escapes the
 * name once and inserts the result in two places of an otherwise fixed text; the identity and
 * publisher values are placeholders for the user to fill in.
 */
#include "export/WindowsManifest.h"

#include <unicode/utf8.h>

#include <cstdint>

namespace pictova {

namespace {

// The Char production of XML 1.0.
bool isXMLCharacter(UChar32 c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

}  // namespace

std::string WindowsManifest::escapedForXML(std::string_view text) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto length = static_cast<std::int32_t>(text.size());
  std::string out;
  out.reserve(text.size());
  // The loop header has no increment because U8_NEXT moves i past the sequence it reads, even an
  // ill-formed one. The continue below therefore cannot loop forever.
  for (std::int32_t i = 0; i < length;) {
    const std::int32_t start = i;
    UChar32 c;
    U8_NEXT(bytes, i, length, c);
    // U8_NEXT gives a negative value for ill-formed UTF-8. Such bytes, and characters like U+0001
    // that XML 1.0 forbids even in escaped form, are dropped without a replacement, so the result
    // can be shorter than the input.
    if (c < 0 || !isXMLCharacter(c)) continue;
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        // Copies the original bytes instead of encoding c again: for a two-byte letter at index 3,
        // start is 3 and i is 5, so two bytes are appended.
        out.append(
            text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
    }
  }
  return out;
}

std::string WindowsManifest::templateText(std::string_view projectName) {
  // The name lands once as element text and once inside a double-quoted attribute. Escaping quotes
  // as well as angle brackets and ampersands lets the same string serve both.
  const std::string name = escapedForXML(projectName);
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
         "<Package xmlns=\"http://schemas.microsoft.com/appx/manifest/foundation/windows10\"\n"
         "         xmlns:uap=\"http://schemas.microsoft.com/appx/manifest/uap/windows10\">\n"
         "  <Identity Name=\"YOUR.PACKAGE.IDENTITY\" Publisher=\"CN=YOUR-PUBLISHER\" "
         "Version=\"1.0.0.0\" />\n"
         "  <Properties>\n"
         "    <DisplayName>" +
         name +
         "</DisplayName>\n"
         "    <PublisherDisplayName>YOUR PUBLISHER</PublisherDisplayName>\n"
         "    <Logo>Package Assets\\StoreLogo.png</Logo>\n"
         "  </Properties>\n"
         "  <Applications>\n"
         "    <Application Id=\"App\" Executable=\"$targetnametoken$.exe\" "
         "EntryPoint=\"$targetentrypoint$\">\n"
         "      <uap:VisualElements DisplayName=\"" +
         name +
         "\"\n"
         "        Square44x44Logo=\"Package Assets\\Square44x44Logo.png\"\n"
         "        Square150x150Logo=\"Package Assets\\Square150x150Logo.png\"\n"
         "        BackgroundColor=\"transparent\">\n"
         "        <uap:DefaultTile Wide310x150Logo=\"Package Assets\\Wide310x150Logo.png\"\n"
         "                         Square71x71Logo=\"Package Assets\\Square71x71Logo.png\"\n"
         "                         Square310x310Logo=\"Package Assets\\Square310x310Logo.png\" />\n"
         "        <uap:SplashScreen Image=\"Package Assets\\SplashScreen.png\" />\n"
         "      </uap:VisualElements>\n"
         "    </Application>\n"
         "  </Applications>\n"
         "</Package>";
}

}  // namespace pictova
