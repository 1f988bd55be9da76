#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace pictova {

// Looks at SVG bytes before librsvg does. librsvg refuses nested entity bombs
// but expands one large internal entity as often as it is referenced, so a few
// hundred kilobytes can become gigabytes of text. The screening reads the
// document type declaration itself, adds up what every entity reference would
// expand to and refuses what it cannot read with certainty: declarations it
// does not understand, external and parameter entities, encodings in which
// the declaration could hide, compressed data. Small internal entities, such
// as the namespace entities some design tools declare, keep working.
class SVGScreening {
 public:
  SVGScreening() = delete;

  enum class Verdict {
    accepted,
    tooLarge,                 // more bytes than maximumSourceBytes
    compressed,               // gzip data: its text cannot be screened
    unsupportedEncoding,      // UTF-16, UCS-4, EBCDIC or an undeclared-safe encoding
    malformedDeclaration,     // a document type declaration we cannot read with certainty
    externalEntity,           // an entity whose text lives in another file
    parameterEntity,          // entities inside the declaration itself
    recursiveEntity,          // an entity that refers to itself, directly or not
    entityNestingTooDeep,     // references nested deeper than maximumEntityNesting
    entityExpansionTooLarge,  // references expanding to more than maximumEntityExpansion
    tooComplex,               // more path points, crossings or elements than drawing can afford
    embeddedImageRefused,     // a "data:" image above the raster limits, or one they cannot check
  };

  static constexpr std::size_t maximumSourceBytes = 16u << 20;
  static constexpr std::uint64_t maximumEntityExpansion = 1u << 20;  // bytes, all references
  static constexpr int maximumEntityNesting = 16;
  // Drawing a path costs more than linearly in its points, so one path, all
  // paths together and the elements are each bounded: icons have a few
  // hundred points, detailed illustrations some thousands, while a single
  // path of 120,000 points takes seconds each time it is drawn.
  static constexpr std::size_t maximumPathPoints = 20'000;          // in one path
  static constexpr std::size_t maximumDocumentPathPoints = 60'000;  // in all paths
  // Written and as drawn; librsvg spends some 60 microseconds on each drawn.
  static constexpr std::size_t maximumElements = 50'000;
  // Edges crossing each other cost Cairo about a microsecond each, on every
  // draw at any size: a star of 2,000 points, whose edges cross two million
  // times, takes three seconds. Icons cross a handful of times, lettering
  // turned to outlines some hundreds.
  static constexpr std::size_t maximumPathCrossings = 50'000;  // in all paths, as drawn
  // A "use" element draws what it refers to again: a path within the budgets
  // above referred to a thousand times would take minutes. As drawn, the
  // points of all paths are bounded by a few times the budget for writing
  // them.
  static constexpr std::size_t maximumDrawnPathPoints = 4 * maximumDocumentPathPoints;

  static Verdict screen(std::span<const std::uint8_t> bytes);
  static bool isAcceptable(std::span<const std::uint8_t> bytes) {
    return screen(bytes) == Verdict::accepted;
  }
};

}  // namespace pictova
