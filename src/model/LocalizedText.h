#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace pictova {

// Every user-visible text is written in English and looked up in the gettext
// catalogue "pictova" with the English text as key; a text with no
// translation comes back as itself.
std::string localizedText(std::string_view english);

// Marks an English literal that is looked up later, when it is shown (a table
// entry, an argument of a function that looks up two texts), so that the text
// extraction (scripts/extract-texts) finds it. Like gettext's N_(), it
// returns the literal unchanged.
constexpr const char* localizable(const char* english) { return english; }

// One argument of localizedFormat.
using FormatArgument = std::variant<std::string, std::int64_t, double>;

// Looks the English format up like localizedText, then fills its placeholders
// ("%@", "%d", "%ld", "%f", "%.Nf", "%%", and positional "%1$@") with the
// arguments. Outside text only ever fills a placeholder; it is never a format.
std::string localizedFormat(std::string_view englishFormat,
                            std::initializer_list<FormatArgument> arguments);

// Fills a format that has already been looked up (no catalogue lookup).
std::string formatText(std::string_view format, std::initializer_list<FormatArgument> arguments);

// Where the compiled catalogues (<dir>/<lang>/LC_MESSAGES/pictova.mo) are
// looked for. Without a call: $PICTOVA_LOCALEDIR when set, else the
// installation's locale folder when it holds catalogues, else the build's.
// Lookups after the call use the new folder. The language follows the user's
// environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG); a program whose message
// locale is still "C" at the first lookup is switched to the user's.
void setLocaleDirectory(const std::filesystem::path& directory);

}  // namespace pictova
