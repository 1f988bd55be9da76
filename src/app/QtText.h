#pragma once

#include <QString>
#include <filesystem>
#include <string>
#include <string_view>

namespace pictova {

// An English interface text, localized, as a QString.
QString uiText(std::string_view english);
QString toQString(const std::string& text);

// File paths between Qt and the standard library, in the file system's encoding.
std::filesystem::path toPath(const QString& path);
QString toQString(const std::filesystem::path& path);

}  // namespace pictova
