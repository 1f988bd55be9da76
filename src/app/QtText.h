#pragma once

#include <QString>
#include <filesystem>
#include <string>

namespace pictova {

// A standard string as a QString.
QString toQString(const std::string& text);

// File paths between Qt and the standard library, in the file system's encoding.
std::filesystem::path toPath(const QString& path);
QString toQString(const std::filesystem::path& path);

}  // namespace pictova
