/*
 * Tests the search and filter behind the layer list as free functions. A layer must pass both the
 * name query and the filter, and the result keeps the project's bottom-first order. The filter's
 * raw values, titles and symbol names are checked separately.
 */
#include <gtest/gtest.h>

#include "layers/LayerNavigatorFilter.h"
#include "layers/LayerTestSupport.h"

namespace pictova {
namespace {

using test::layerNames;
using test::projectWithLayers;
using Names = std::vector<std::string>;

TEST(FilteredLayers, KeepsStackOrderAndMatchesTrimmedNamesIgnoringCase) {
  IconProject project = projectWithLayers({"Sun", "Moon", "Big STAR", "Straße", "Shape"});
  project.layers[1].isVisible = false;
  project.layers[3].isVisible = false;
  project.layers[4].isLocked = true;
  project.layers[4].kind = LayerKind::shape;
  using F = LayerNavigatorFilter;
  struct Case {
    const char* query;
    F filter;
    Names expected;
  };
  // " star\n" finds "Big STAR" after trimming, anywhere in the name. "STRASSE" finds "Straße", so
  // matching has to fold ß to ss, which changes the length; lowering single characters would miss
  // it.
  const Case cases[] = {
      {"", F::all, {"Sun", "Moon", "Big STAR", "Straße", "Shape"}},
      {"   ", F::all, {"Sun", "Moon", "Big STAR", "Straße", "Shape"}},
      {" star\n", F::all, {"Big STAR"}},
      {"STRASSE", F::all, {"Straße"}},
      {"", F::hidden, {"Moon", "Straße"}},
      {"", F::visible, {"Sun", "Big STAR", "Shape"}},
      {"", F::locked, {"Shape"}},
      {"o", F::hidden, {"Moon"}},
      {"symbol", F::all, {}},  // names only, not kinds
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.query) + "/" + std::string(rawValue(c.filter)));
    EXPECT_EQ(layerNames(filteredLayers(project, c.query, c.filter)), c.expected);
  }
}

TEST(FilteredLayers, OnlyAnEmptyQueryWithAllLayersIsUnfiltered) {
  EXPECT_TRUE(isUnfiltered("", LayerNavigatorFilter::all));
  // A lone space hides no layer, yet it counts as filtered because the query is judged untrimmed.
  EXPECT_FALSE(isUnfiltered(" ", LayerNavigatorFilter::all));
  EXPECT_FALSE(isUnfiltered("", LayerNavigatorFilter::visible));
}

TEST(LayerNavigatorFilter, RawValuesRoundTripAndTitlesAreEnglishKeys) {
  for (auto filter : allLayerNavigatorFilters)
    EXPECT_EQ(layerNavigatorFilter(rawValue(filter)), filter);
  // Raw values are matched with case, so a capitalised spelling gives no filter.
  EXPECT_FALSE(layerNavigatorFilter("All"));
  EXPECT_EQ(title(LayerNavigatorFilter::hidden), "Hidden Layers");
  EXPECT_EQ(symbolName(LayerNavigatorFilter::visible), "eye");
}

}  // namespace
}  // namespace pictova
