/*
 * Runs SVG text through the screening and compares the exact verdict, with accepted and refused
 * samples for the same rules so that both sides of a limit are held. The samples vary the
 * encoding, the source size, the document type declarations, how far entities expand and nest, and
 * the images carried in data URLs. One test goes on to load artwork, to show that the loader
 * follows the verdict.
 */
#include <gtest/gtest.h>

#include "hardening/HostileInputs.h"
#include "model/Base64.h"
#include "render/SVGArtwork.h"
#include "render/SVGScreening.h"

namespace pictova::test {
namespace {

using Verdict = SVGScreening::Verdict;

// Mostly appended to the prolog under test, so that a refusal comes from the prolog. One refused
// sample puts it in front instead, as a document type may not follow the root element.
const std::string svgBody =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\">"
    "<rect width=\"10\" height=\"10\" fill=\"red\"/></svg>";

Verdict screen(const std::string& text) { return SVGScreening::screen(bytesOf(text)); }

// Design tools declare the namespaces they write as entities, next to an
// external DTD that is never fetched.
const std::string namespaceEntitiesSVG =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<!-- Generator: a design tool -->\n"
    "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
    "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\" [\n"
    "\t<!ENTITY ns_extend \"http://ns.adobe.com/Extensibility/1.0/\">\n"
    "\t<!ENTITY ns_ai \"http://ns.adobe.com/AdobeIllustrator/10.0/\">\n"
    "\t<!ENTITY fill_colour \"#FF0000\">\n"
    "]>\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:x=\"&ns_extend;\" xmlns:i=\"&ns_ai;\" "
    "viewBox=\"0 0 10 10\"><rect width=\"10\" height=\"10\" fill=\"&fill_colour;\"/></svg>";

// Entities alone are no reason to refuse: they may refer to one another or be used many times
// while the total stays small. Here &box; expands to "0 0 10 10", and the last sample's 100 x
// 5,000 is half a million against 10^9 in its refused counterpart.
TEST(SVGScreening, AcceptsOrdinaryDocumentsAndSmallEntities) {
  const std::pair<const char*, std::string> cases[] = {
      {"plain", svgBody},
      {"XML declaration and BOM",
       "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + svgBody},
      {"Latin-1 declared", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + svgBody},
      {"document type without internal subset",
       "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"svg11.dtd\">" + svgBody},
      {"namespace entities", namespaceEntitiesSVG},
      {"entity referring to another",
       "<!DOCTYPE svg [<!ENTITY a \"0 0\"><!ENTITY box \"&a; 10 10\">]>"
       "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"&box;\"/>"},
      {"character references and predefined entities", "<svg><text>&#65;&amp;&lt;</text></svg>"},
      {"element and attribute declarations",
       "<!DOCTYPE svg [<!ELEMENT svg ANY><!ATTLIST svg version CDATA \"1.1\">"
       "<!-- comment --><?pi x?>]>" +
           svgBody},
      {"many small references", quadraticBlowupSVG(100, 5000)},
  };
  for (const auto& [name, text] : cases) EXPECT_EQ(screen(text), Verdict::accepted) << name;
}

TEST(SVGScreening, RefusesWhatItCannotVouchFor) {
  // In the chain l0 to l6 each level repeats the one below ten times, so &l6; alone is 3 x 10^6
  // characters. In the next sample &b; leads through &a; to the 100,000 letters of big, and 10,000
  // uses give 10^9. Strings holding zero bytes need their length spelled out, as a plain literal
  // would end at the first zero: a byte order mark and six two-byte characters make 14.
  const std::pair<std::string, Verdict> cases[] = {
      {quadraticBlowupSVG(100'000, 10'000), Verdict::entityExpansionTooLarge},
      {"<!DOCTYPE svg [<!ENTITY l0 \"lol\">"
       "<!ENTITY l1 \"&l0;&l0;&l0;&l0;&l0;&l0;&l0;&l0;&l0;&l0;\">"
       "<!ENTITY l2 \"&l1;&l1;&l1;&l1;&l1;&l1;&l1;&l1;&l1;&l1;\">"
       "<!ENTITY l3 \"&l2;&l2;&l2;&l2;&l2;&l2;&l2;&l2;&l2;&l2;\">"
       "<!ENTITY l4 \"&l3;&l3;&l3;&l3;&l3;&l3;&l3;&l3;&l3;&l3;\">"
       "<!ENTITY l5 \"&l4;&l4;&l4;&l4;&l4;&l4;&l4;&l4;&l4;&l4;\">"
       "<!ENTITY l6 \"&l5;&l5;&l5;&l5;&l5;&l5;&l5;&l5;&l5;&l5;\">]>"
       "<svg><text>&l6;</text></svg>",
       Verdict::entityExpansionTooLarge},
      // A character reference in a value becomes a reference when the entity is used.
      {"<!DOCTYPE svg [<!ENTITY big \"" + std::string(100'000, 'a') +
           "\"><!ENTITY a \"&#38;big;\"><!ENTITY b \"&#x26;a;\">]><svg>" +
           repeated("", "&b;", 10'000) + "</svg>",
       Verdict::entityExpansionTooLarge},
      {"<!DOCTYPE svg [<!ENTITY a \"&b;\"><!ENTITY b \"&a;\">]><svg>&a;</svg>",
       Verdict::recursiveEntity},
      {"<!DOCTYPE svg [<!ENTITY a \"x&a;\">]><svg>&a;</svg>", Verdict::recursiveEntity},
      {"<!DOCTYPE svg [<!ENTITY secret SYSTEM \"file:///etc/passwd\">]><svg>&secret;</svg>",
       Verdict::externalEntity},
      {"<!DOCTYPE svg [<!ENTITY % p \"<!ENTITY a 'x'>\"> %p;]><svg/>", Verdict::parameterEntity},
      {"<!DOCTYPE svg [%p;]><svg/>", Verdict::parameterEntity},
      {"<!DOCTYPE svg [<!ATTLIST rect fill CDATA \"&a;\">]><svg/>", Verdict::malformedDeclaration},
      {"<!DOCTYPE svg [<!ENTITY a \"x\"><garbage>]><svg/>", Verdict::malformedDeclaration},
      {"<!DOCTYPE svg [<!ENTITY a \"unterminated]><svg/>", Verdict::malformedDeclaration},
      {svgBody + "<!DOCTYPE svg [<!ENTITY a \"x\">]>", Verdict::malformedDeclaration},
      {"<?xml version=\"1.0\" encoding=\"UTF-7\"?>" + svgBody, Verdict::unsupportedEncoding},
      {std::string("\xFF\xFE<\0s\0v\0g\0/\0>\0", 14), Verdict::unsupportedEncoding},
      {std::string("\x1F\x8B\x08\x00", 4), Verdict::compressed},
      {std::string(SVGScreening::maximumSourceBytes + 1, ' '), Verdict::tooLarge},
  };
  // One sample is longer than the source limit, so a failure prints no more than 120 characters of
  // it.
  for (const auto& [text, verdict] : cases) EXPECT_EQ(screen(text), verdict) << text.substr(0, 120);
}

// Each entity refers once to the one before it, so the whole chain expands to a single x and depth
// alone decides. With a limit of 2 the chain would be e3, e2, e1, e0.
TEST(SVGScreening, EntityChainsDeeperThanTheLimitAreRefused) {
  std::string declarations = "<!ENTITY e0 \"x\">";
  const int depth = SVGScreening::maximumEntityNesting + 1;
  for (int i = 1; i <= depth; ++i)
    declarations += "<!ENTITY e" + std::to_string(i) + " \"&e" + std::to_string(i - 1) + ";\">";
  const std::string text =
      "<!DOCTYPE svg [" + declarations + "]><svg>&e" + std::to_string(depth) + ";</svg>";
  EXPECT_EQ(screen(text), Verdict::entityNestingTooDeep);
}

TEST(SVGScreening, ScreenedArtworkLoadsAndRefusedArtworkDoesNot) {
  const auto accepted = SVGArtwork::load(bytesOf(namespaceEntitiesSVG));
  ASSERT_TRUE(accepted);
  // The root element has no width or height, so the size comes from its viewBox.
  EXPECT_EQ(accepted->naturalSize(), (Size{10, 10}));
  EXPECT_FALSE(SVGArtwork::load(bytesOf(quadraticBlowupSVG(100'000, 10'000))));
}

// librsvg decodes images embedded as "data:" URLs by itself; the screening
// holds them to the limits of the raster decoder.
TEST(SVGScreening, HoldsEmbeddedImagesToTheRasterLimits) {
  const auto small = blackPNG(64, 64);
  // Splices a second image in: the text before the closing tag, then the text from the image
  // element on, which brings the closing tag along.
  const auto embeddedTwice = [](const std::vector<std::uint8_t>& image) {
    const std::string one = svgEmbedding(image, "image/png");
    const std::string element = one.substr(one.find("<image"));
    return one.substr(0, one.find("</svg>")) + element;
  };
  // A side of 16384 is the last one accepted; the refused list takes up at 16385. The word "data:"
  // in plain text must not count as an image.
  const std::pair<const char*, std::string> accepted[] = {
      {"small PNG", svgEmbedding(small, "image/png")},
      {"JPEG", svgEmbedding(progressiveJPEGClaiming(640, 480), "image/jpeg")},
      {"PNG in a style",
       "<svg xmlns='http://www.w3.org/2000/svg'><rect style=\"fill:url(data:image/png;base64," +
           base64Encoded(small) + ")\"/></svg>"},
      {"the words in text", "<svg xmlns='http://www.w3.org/2000/svg'><text>data: 1</text></svg>"},
      {"image at the side limit", svgEmbedding(pngClaiming(16384, 1), "image/png")},
  };
  for (const auto& [name, text] : accepted) EXPECT_EQ(screen(text), Verdict::accepted) << name;

  // Two images of 8192 x 8192 have 67,108,864 pixels each and 134,217,728 together, so the limit
  // has to hold for the sum. In the percent-encoded sample N%20 is the bytes 4E 20, or 20,000, for
  // both sides. In the entity sample the image reaches the attribute by expansion of &i; and is
  // not written there.
  const std::pair<const char*, std::string> refused[] = {
      {"PNG of 20000 x 20000", svgEmbedding(pngClaiming(20'000, 20'000), "image/png")},
      {"PNG one pixel past the side limit", svgEmbedding(pngClaiming(16385, 1), "image/png")},
      {"JPEG of 20000 x 20000",
       svgEmbedding(progressiveJPEGClaiming(20'000, 20'000), "image/jpeg")},
      {"two images, each within the limits, past them together",
       embeddedTwice(pngClaiming(8192, 8192))},
      {"kind whose size the decoder cannot read",
       svgEmbedding(bytesOf("GIF89a\x10\x27\x10\x27"), "image/gif")},
      {"no data", "<svg xmlns='http://www.w3.org/2000/svg'><image href='data:image/png'/></svg>"},
      {"percent-encoded PNG",
       "<svg xmlns='http://www.w3.org/2000/svg'><image href=\"data:image/png,%89PNG%0D%0A%1A%0A" +
           std::string("%00%00%00%0DIHDR%00%00N%20%00%00N%20%08%00%00%00%00\"/></svg>")},
      {"image in an entity",
       "<!DOCTYPE svg [<!ENTITY i \"data:image/png;base64," +
           base64Encoded(pngClaiming(20'000, 20'000)) +
           "\">]><svg xmlns='http://www.w3.org/2000/svg'><image href='&i;'/></svg>"},
  };
  for (const auto& [name, text] : refused)
    EXPECT_EQ(screen(text), Verdict::embeddedImageRefused) << name;
}

}  // namespace
}  // namespace pictova::test
