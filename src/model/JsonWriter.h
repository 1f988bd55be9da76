#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/Bytes.h"
#include "model/JsonText.h"

namespace pictova {

// Writes one JSON document as text value by value, laid out as jsonText lays
// out the same document built as a tree, so a large document (a project with
// its images) never has to exist whole as a tree or as one string.
//
// The caller gives each object's members in byte order of their keys, as
// jsonText sorts them. With `spill`, the text goes to it in pieces of about
// a megabyte (an image's text as a piece of its own), and whatever `spill`
// throws ends the writing.
class JsonWriter {
 public:
  using Spill = std::function<void(std::string_view)>;

  explicit JsonWriter(JsonStyle style, Spill spill = {});

  void beginObject();
  void key(std::string_view key);  // the next member's; kept until the member is written
  void endObject();
  void beginArray();
  void endArray();

  // A whole value given as a tree. Throws JsonEncodingError, naming its
  // path, for a number that is not finite.
  void value(const nlohmann::json& value);
  void string(std::string_view text);
  void number(double value);
  // The bytes as a Base64 string. A buffer shared by many values (one image
  // in many layers and design variants) is encoded once per document.
  void bytes(const Bytes& bytes);

  // Ends the document and returns the text not spilled (all of it without
  // `spill`).
  std::string finish();

 private:
  struct Level {
    bool isArray = false;
    std::size_t count = 0;  // members or elements begun so far
    std::string_view key;   // an object's current member
  };

  void begin(bool isArray, char bracket);
  void end(char bracket);
  void beginValue();
  void separate(Level& level);
  void newline(std::size_t depth);
  void spillWhenFull();
  void spillNow();
  void appendLong(std::string_view text);
  std::string pathText() const;

  bool pretty_;
  Spill spill_;
  std::string out_;
  std::vector<Level> levels_;
  std::unordered_map<const std::uint8_t*, std::string> encodedBuffers_;
};

}  // namespace pictova
