/*
 * These tests fix the text of the Windows package manifest, which is built from a template and the
 * project name. The first two feed escapedForXML directly, one with markup characters and one with
 * bytes that XML forbids. The last checks the whole template, where the escaped name appears both
 * as element text and inside a quoted attribute.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "export/WindowsManifest.h"

namespace pictova {
namespace {

// Input is plain text, never markup that is already escaped, so "&amp;" gains a second "amp;".
// Escaping the ampersand after the other characters would also damage their results, turning
// "&lt;" into "&amp;lt;".
TEST(WindowsManifestTests, EscapesMarkupCharactersOnce) {
  struct Case {
    std::string name, escaped;
  };
  for (const auto& c : std::vector<Case>{
           {"A & B's 'Icons' <beta>", "A &amp; B&apos;s &apos;Icons&apos; &lt;beta&gt;"},
           {"Say \"hi\"", "Say &quot;hi&quot;"},
           {"&amp;", "&amp;amp;"},
           {"  Café ☕  ", "  Café ☕  "},  // not trimmed; non-ASCII kept
           {"", ""},
       })
    EXPECT_EQ(WindowsManifest::escapedForXML(c.name), c.escaped) << c.name;
}

TEST(WindowsManifestTests, LeavesOutWhatXMLCannotHold) {
  struct Case {
    std::string name, escaped;
  };
  // The explicit length 8 carries the text past its nul byte, where a plain C string would end.
  // Some literals are split because a hex escape swallows every hex digit after it: "\x01B" would
  // be one character. For broken UTF-8 only the bad byte goes: C3 expects a continuation byte,
  // finds "(", and "(" is kept.
  for (const auto& c : std::vector<Case>{
           {std::string("A\x01"
                        "B\x1F"
                        "C",
                        5),
            "ABC"},
           {std::string("nul\0here", 8), "nulhere"},
           {"tab\there\nline\r", "tab\there\nline\r"},  // the three allowed controls stay
           {"\xEF\xBF\xBE"
            "x"
            "\xEF\xBF\xBF",
            "x"},  // U+FFFE and U+FFFF
           {"bad\xC3(utf\xFF"
            "8",
            "bad(utf8"},  // broken UTF-8 sequences
           {"\xED\xA0\x80"
            "s",
            "s"},                                     // an encoded surrogate
           {"\xF0\x9F\x8E\xA8", "\xF0\x9F\x8E\xA8"},  // U+1F3A8 is fine
       })
    EXPECT_EQ(WindowsManifest::escapedForXML(c.name), c.escaped);
}

TEST(WindowsManifestTests, TemplateTextLineByLine) {
  const std::string text = WindowsManifest::templateText("A & B's 'Icons' <beta>");
  // Checked on the raw text because getline yields the same lines with or without a final newline.
  EXPECT_NE(text.back(), '\n');
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);

  const std::string name = "A &amp; B&apos;s &apos;Icons&apos; &lt;beta&gt;";
  // Each entry is an indent and the rest of the line. The odd indents align attributes under the
  // first one: "<Package " is 9 wide, and 8 plus the 17 of "<uap:DefaultTile " gives 25.
  const std::vector<std::pair<int, std::string>> expected{
      {0, R"(<?xml version="1.0" encoding="utf-8"?>)"},
      {0, R"(<Package xmlns="http://schemas.microsoft.com/appx/manifest/foundation/windows10")"},
      {9, R"(xmlns:uap="http://schemas.microsoft.com/appx/manifest/uap/windows10">)"},
      {2,
       R"(<Identity Name="YOUR.PACKAGE.IDENTITY" Publisher="CN=YOUR-PUBLISHER" Version="1.0.0.0" />)"},
      {2, "<Properties>"},
      {4, "<DisplayName>" + name + "</DisplayName>"},
      {4, "<PublisherDisplayName>YOUR PUBLISHER</PublisherDisplayName>"},
      {4, R"(<Logo>Package Assets\StoreLogo.png</Logo>)"},
      {2, "</Properties>"},
      {2, "<Applications>"},
      {4,
       R"(<Application Id="App" Executable="$targetnametoken$.exe" EntryPoint="$targetentrypoint$">)"},
      {6, "<uap:VisualElements DisplayName=\"" + name + "\""},
      {8, R"(Square44x44Logo="Package Assets\Square44x44Logo.png")"},
      {8, R"(Square150x150Logo="Package Assets\Square150x150Logo.png")"},
      {8, R"(BackgroundColor="transparent">)"},
      {8, R"(<uap:DefaultTile Wide310x150Logo="Package Assets\Wide310x150Logo.png")"},
      {25, R"(Square71x71Logo="Package Assets\Square71x71Logo.png")"},
      {25, R"(Square310x310Logo="Package Assets\Square310x310Logo.png" />)"},
      {8, R"(<uap:SplashScreen Image="Package Assets\SplashScreen.png" />)"},
      {6, "</uap:VisualElements>"},
      {4, "</Application>"},
      {2, "</Applications>"},
      {0, "</Package>"},
  };
  // Stops the test on a mismatch, since the loop indexes both lists by the same counter.
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(lines[i], std::string(std::size_t(expected[i].first), ' ') + expected[i].second)
        << "line " << i + 1;
}

}  // namespace
}  // namespace pictova
