#pragma once

#include <string_view>

namespace pictova {

// A content type the application declares as its own. The identifier is the
// name the program uses (also the clipboard format of copied layers); the
// MIME type and extension are how the desktop's shared-mime-info file
// ("resources/mime/pictova.xml") announces it.
struct ContentType {
  std::string_view identifier;
  std::string_view mimeType;
  std::string_view fileExtension;  // without the dot; empty when files never carry the type
};

// A project package: a folder shown as one document.
inline constexpr ContentType iconProjectPackage{
    "tamarek.pictova.project", "application/vnd.tamarek.pictova.project", "pictova"};

// A palette exchange file (JSON).
inline constexpr ContentType colorPaletteDocument{"tamarek.pictova.color-palette",
                                                  "application/vnd.tamarek.pictova.color-palette",
                                                  "iconpalette"};

// Copied layers on the clipboard (JSON bytes of a LayerClipboardPayload).
inline constexpr ContentType layerClipboardData{"tamarek.pictova.layers",
                                                "application/vnd.tamarek.pictova.layers", ""};

// A gradient exchange file (JSON).
inline constexpr ContentType gradientDocument{
    "tamarek.pictova.gradient", "application/vnd.tamarek.pictova.gradient", "icongradient"};

}  // namespace pictova
