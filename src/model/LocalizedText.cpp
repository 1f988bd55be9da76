// Placeholder until the gettext lookup lands: English text as is.
#include "model/LocalizedText.h"

namespace pictova {

std::string localizedText(std::string_view english) { return std::string(english); }

std::string formatText(std::string_view format, std::initializer_list<FormatArgument> arguments) {
  std::string out;
  auto it = arguments.begin();
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == '@' && it != arguments.end()) {
      if (auto s = std::get_if<std::string>(&*it)) out += *s;
      else if (auto n = std::get_if<std::int64_t>(&*it)) out += std::to_string(*n);
      else out += std::to_string(std::get<double>(*it));
      ++it;
      ++i;
    } else {
      out.push_back(format[i]);
    }
  }
  return out;
}

std::string localizedFormat(std::string_view englishFormat,
                            std::initializer_list<FormatArgument> arguments) {
  return formatText(localizedText(englishFormat), arguments);
}

void setLocaleDirectory(const std::filesystem::path&) {}

}  // namespace pictova
