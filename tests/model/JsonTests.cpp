/*
 * Checks how JSON text is written and parsed, how parsed values are decoded into C++ types, and
 * Base64. Input passes through parseJson and then decodeJson, which fills an output argument;
 * jsonText goes the other way. Unreadable input throws JsonDecodingError and a number that JSON
 * can't hold throws JsonEncodingError, while Base64 reports bad input through an empty result
 * instead of an exception.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "model/Base64.h"
#include "model/JsonCoding.h"
#include "model/JsonText.h"

namespace pictova {
namespace {

TEST(JsonText, NumbersRoundTripBitExactly) {
  // Covers the edges of double: negative zero, the smallest subnormal and normal values, the
  // largest finite one, and whole numbers around 2^63 and 2^64, where a detour through a 64-bit
  // integer would overflow.
  const double values[] = {0.1,
                           0.1 + 0.2,
                           -0.0,
                           1.0 / 3,
                           5e-324,
                           2.2250738585072014e-308,
                           1.7976931348623157e308,
                           1e21,
                           9007199254740993.0,
                           9223372036854775808.0,
                           18446744073709551616.0,
                           18446744073709549568.0,
                           -123456789.125};
  for (double value : values) {
    const auto text = jsonText(nlohmann::json::array({value}), JsonStyle::compact);
    double back = 0;
    decodeJson(parseJson(text)[0], JsonPath(), back);
    // Compares bits because -0.0 == 0.0 is true and would hide a lost sign.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(value)) << text;
  }
  EXPECT_EQ(jsonNumberText(0.1), "0.1");
  // Whole numbers are written without a fraction, so decoding a double must also accept an integer
  // token.
  EXPECT_EQ(jsonNumberText(1), "1");
}

TEST(JsonText, NonFiniteNumbersCannotBeWritten) {
  for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()}) {
    // The bad number sits in the second layer so that the reported path has to carry the right
    // index, counted from zero. The library's own dump() would write null here and lose the value
    // silently.
    const nlohmann::json document = {{"layers", {{{"opacity", 1.0}}, {{"opacity", bad}}}}};
    try {
      jsonText(document, JsonStyle::pretty);
      FAIL() << "wrote a non-finite number";
    } catch (const JsonEncodingError& error) {
      EXPECT_EQ(error.path(), "layers[1].opacity");
      EXPECT_NE(error.description().find("layers[1].opacity"), std::string::npos);
    }
  }
}

TEST(JsonText, PrettyAndCompactFormsSortKeysByByteOrder) {
  // Byte order puts "B" before "a", and "é" last because its first UTF-8 byte is above all of
  // ASCII.
  const auto document =
      parseJson(R"({"b":[1,2.5,{"z":true,"y":null}],"a":{},"é":"x","B":[],"c":"q\"\\\n\u0001/"})");
  EXPECT_EQ(jsonText(document, JsonStyle::compact),
            R"({"B":[],"a":{},"b":[1,2.5,{"y":null,"z":true}],"c":"q\"\\\n\u0001/","é":"x"})");
  // Only the pretty form ends with a newline. Empty containers stay on one line in both forms.
  EXPECT_EQ(jsonText(document, JsonStyle::pretty),
            "{\n"
            "  \"B\" : [],\n"
            "  \"a\" : {},\n"
            "  \"b\" : [\n"
            "    1,\n"
            "    2.5,\n"
            "    {\n"
            "      \"y\" : null,\n"
            "      \"z\" : true\n"
            "    }\n"
            "  ],\n"
            "  \"c\" : \"q\\\"\\\\\\n\\u0001/\",\n"
            "  \"é\" : \"x\"\n"
            "}\n");
}

TEST(JsonText, InvalidUtf8IsWrittenAsReplacementCharacter) {
  // The literal is split because "\xffb" would be read as one longer hex escape. The final 0xC3
  // starts a two-byte character that never ends, so it is replaced just like the stray 0xFF.
  const nlohmann::json document = std::string(
      "a\xff"
      "b\xc3");
  EXPECT_EQ(jsonText(document, JsonStyle::compact),
            "\"a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD\"");
}

// Plain runs are copied whole; what breaks them must still be escaped
// exactly, wherever it falls in the run.
TEST(JsonText, StringsEscapeExactlyWhatJsonRequires) {
  const std::string longRun(70000, 'Q');
  const struct {
    std::string text;
    std::string written;
  } cases[] = {
      {"", R"("")"},
      {"plain text/+=", R"("plain text/+=")"},
      {"\"quoted\"", R"("\"quoted\"")"},
      {"\\a\\\\b\\", R"("\\a\\\\b\\")"},
      {"\n\r\t\b\f", R"("\n\r\t\u0008\u000c")"},
      {std::string("a\0b\x01\x1f\x7f", 6), "\"a\\u0000b\\u0001\\u001f\x7f\""},
      {"é\"😀\\日本", "\"é\\\"😀\\\\日本\""},
      {"ab\xff\"\xc3", "\"ab\xEF\xBF\xBD\\\"\xEF\xBF\xBD\""},
      {longRun + "\"" + longRun + "é", "\"" + longRun + "\\\"" + longRun + "é\""},
  };
  for (const auto& [text, written] : cases) {
    EXPECT_EQ(jsonText(text, JsonStyle::compact), written) << text.substr(0, 40);
    // Object keys must be escaped in the same way as values.
    EXPECT_EQ(jsonText({{text, 1}}, JsonStyle::compact), "{" + written + ":1}")
        << text.substr(0, 40);
  }
}

TEST(JsonText, TextThatIsNotJsonIsMalformed) {
  // These include text left over after a complete value, invalid UTF-8 inside a string, and 1e400,
  // which is valid grammar but too large for a double and must not turn into infinity.
  for (const char* text : {"", "{", "{\"a\":1,}", "nul", "[1] x", "\"\xff\"", "1e400"}) {
    try {
      parseJson(text);
      FAIL() << text;
    } catch (const JsonDecodingError& error) {
      EXPECT_EQ(error.kind(), JsonDecodingError::Kind::malformedValue) << text;
      EXPECT_EQ(error.description(), "The data couldn’t be read because it isn’t valid JSON.");
    }
  }
}

TEST(JsonCoding, IntegersAreNeverTruncated) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> value;  // none: malformed
  };
  // A fraction of zero is accepted, so 4.0 reads as 4. 9223372036854775808 is one above the
  // largest int64 and would turn negative if it were simply cast from unsigned; converting 1e300
  // to an integer would be undefined behavior.
  const Case cases[] = {{"4", 4},
                        {"-3", -3},
                        {"4.0", 4},
                        {"9223372036854775807", 9223372036854775807},
                        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
                        {"4.5", std::nullopt},
                        {"18446744073709551615", std::nullopt},
                        {"9223372036854775808", std::nullopt},
                        {"1e300", std::nullopt},
                        {"-1e19", std::nullopt}};
  for (const auto& c : cases) {
    std::int64_t out = 0;
    if (c.value) {
      decodeJson(parseJson(c.text), JsonPath(), out);
      EXPECT_EQ(out, *c.value) << c.text;
    } else {
      try {
        decodeJson(parseJson(c.text), JsonPath(), out);
        FAIL() << c.text << " read as " << out;
      } catch (const JsonDecodingError& error) {
        EXPECT_EQ(error.kind(), JsonDecodingError::Kind::malformedValue) << c.text;
      }
    }
  }
  std::int64_t out = 0;
  // A number inside a string is not converted either.
  EXPECT_THROW(decodeJson(parseJson("\"4\""), JsonPath(), out), JsonDecodingError);
}

TEST(JsonCoding, UuidsAreWrittenUpperCaseAndReadInAnyCase) {
  Uuid id;
  decodeJson(parseJson("\"0a1b2c3d-4e5f-6789-abcd-ef0123456789\""), JsonPath(), id);
  EXPECT_EQ(encodeJson(id), "0A1B2C3D-4E5F-6789-ABCD-EF0123456789");
  // The hyphens are required, even when all 32 digits are there.
  EXPECT_THROW(decodeJson(parseJson("\"0a1b2c3d4e5f6789abcdef0123456789\""), JsonPath(), id),
               JsonDecodingError);
}

TEST(Base64, EncodesWithStandardAlphabetAndPadding) {
  // The last case splits into the 6-bit values 62, 63, 62, 63 and so covers both symbols of the
  // alphabet.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
      {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xfb\xff\xbf", "+/+/"}};
  for (const auto& [plain, encoded] : cases) {
    const std::vector<std::uint8_t> bytes(plain.begin(), plain.end());
    EXPECT_EQ(base64Encoded(bytes), encoded);
    // For the empty string this expects a present result with no bytes, which is different from a
    // failed decode.
    EXPECT_EQ(base64Decoded(encoded), bytes) << encoded;
  }
}

TEST(Base64, DecodingIsStrict) {
  // Rejects missing or misplaced padding, whitespace in any position, the URL-safe alphabet and
  // data that follows the padding.
  for (const char* bad : {"Zg", "Zg=", "Zm9v\n", " Zm9v", "Zm9v YmFy", "-_-_",
                          "Zg==Zg==", "Z===", "====", "Zm=v", "Zm9v!"})
    EXPECT_FALSE(base64Decoded(bad)) << bad;
}

}  // namespace
}  // namespace pictova
