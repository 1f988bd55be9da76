// Layer and group lists are shared between copies of a project: a copy costs
// no element, and a write copies only what it touches.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "model/IconProject.h"
#include "model/JsonCoding.h"
#include "model/ModelJson.h"
#include "model/ProjectJson.h"
#include "model/SharedList.h"

namespace pictova {
namespace {

using Names = SharedList<std::string>;

// Whether element `index` of both lists is one shared value.
template <class T>
bool sameElement(const SharedList<T>& a, const SharedList<T>& b, std::size_t index) {
  // Both parameters are const, so indexing only reads and does not split the lists. Addresses are
  // compared because == would also hold for two separate strings with the same text.
  return &a[index] == &b[index];
}

TEST(SharedList, ACopySharesTheListAndEveryElement) {
  const Names original{"a", "b", "c"};
  const Names copy = original;
  EXPECT_TRUE(copy.sharesListWith(original));
  // Both lists are checked as well as their elements, because a list could be its own array and
  // still point to the same strings.
  for (std::size_t i = 0; i < original.size(); ++i) EXPECT_TRUE(sameElement(copy, original, i));
}

TEST(SharedList, WritingOneElementOfACopyCopiesThatElementAlone) {
  const Names original{"a", "b", "c"};
  // Each way of reaching an element for writing.
  const std::vector<std::pair<const char*, std::string& (*)(Names&)>> writes = {
      {"index", [](Names& names) -> std::string& { return names[1]; }},
      {"at", [](Names& names) -> std::string& { return names.at(1); }},
      {"iterator", [](Names& names) -> std::string& { return *(names.begin() + 1); }},
      {"reverse iterator", [](Names& names) -> std::string& { return *(names.rbegin() + 1); }},
  };
  // Each entry hands back a plain reference to the element at index 1, so one set of expectations
  // serves all four ways.
  for (const auto& [way, element] : writes) {
    SCOPED_TRACE(way);
    Names copy = original;
    // The list cannot see an assignment made through a plain reference, so it has to separate the
    // element when it hands the reference out, before "changed" is stored.
    element(copy) = "changed";
    EXPECT_EQ(original, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(copy, (std::vector<std::string>{"a", "changed", "c"}));
    EXPECT_FALSE(copy.sharesListWith(original));
    EXPECT_TRUE(sameElement(copy, original, 0));
    EXPECT_FALSE(sameElement(copy, original, 1));
    EXPECT_TRUE(sameElement(copy, original, 2));
  }
  // These two reach index 0 and index 2, the ends that the table above leaves alone.
  Names front = original, back = original;
  front.front() = "first";
  back.back() = "last";
  EXPECT_EQ(front, (std::vector<std::string>{"first", "b", "c"}));
  EXPECT_EQ(back, (std::vector<std::string>{"a", "b", "last"}));
  EXPECT_EQ(original, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(SharedList, AnElementHeldOrAppendedElsewhereIsSharedUntilTheListWritesIt) {
  Names original{"a", "b"};
  Names picked;
  // The element at index 1, "b", becomes the element at index 0 of `picked`, which is why the
  // indices differ below.
  picked.appendShared(original, 1);
  const std::shared_ptr<const std::string> held = original.sharedAt(0);
  // Neither list is const, so plain indexing would count as a write and separate the element
  // before its address could be compared.
  EXPECT_EQ(&std::as_const(picked)[0], &std::as_const(original)[1]);
  EXPECT_EQ(held.get(), &std::as_const(original)[0]);
  // Writing either list copies the element first: the other and the holder
  // still read it as it was.
  original[0] = "changed";
  original[1] = "changed too";
  EXPECT_EQ(*held, "a");
  EXPECT_EQ(picked, (std::vector<std::string>{"b"}));
  // The same in the other direction: a write through the list that received the element must not
  // reach the list it came from.
  picked[0] = "picked";
  EXPECT_EQ(original, (std::vector<std::string>{"changed", "changed too"}));
}

TEST(SharedList, ReadingACopyCopiesNothing) {
  const Names original{"a", "b"};
  Names copy = original;
  // `copy` is not const, so looping over it or indexing it directly would pick the writing
  // overloads and end the sharing. Reads go through a const reference instead.
  const Names& reader = copy;
  std::string seen;
  for (const std::string& name : reader) seen += name;
  // The loop has gathered "ab"; index 0, index 1, front and back add "a", "b", "a" and "b", which
  // makes "ababab".
  seen += reader[0] + reader.at(1) + reader.front() + reader.back();
  EXPECT_EQ(seen, "ababab");
  EXPECT_TRUE(copy.sharesListWith(original));
}

TEST(SharedList, ChangingTheShapeOfACopyLeavesTheOriginalAsItWas) {
  const Names original{"a", "b", "c"};
  // Every change has to leave something other than a, b, c, since the loop below expects the
  // result to differ from the original.
  const std::vector<std::pair<const char*, void (*)(Names&)>> changes = {
      {"push_back", [](Names& names) { names.push_back("d"); }},
      {"emplace_back", [](Names& names) { names.emplace_back("d"); }},
      {"pop_back", [](Names& names) { names.pop_back(); }},
      {"insert", [](Names& names) { names.insert(names.cbegin() + 1, "x"); }},
      {"insert range",
       [](Names& names) {
         const std::vector<std::string> more{"x", "y"};
         names.insert(names.cend(), more.begin(), more.end());
       }},
      {"erase", [](Names& names) { names.erase(names.cbegin()); }},
      {"erase range", [](Names& names) { names.erase(names.cbegin() + 1, names.cend()); }},
      {"eraseIf", [](Names& names) { names.eraseIf([](const std::string& n) { return n == "b"; }); }},
      {"clear", [](Names& names) { names.clear(); }},
      {"resize", [](Names& names) { names.resize(1); }},
      {"assign", [](Names& names) { names = {"z"}; }},
  };
  // A fresh copy for each change keeps one entry from affecting the next.
  for (const auto& [change, apply] : changes) {
    SCOPED_TRACE(change);
    Names copy = original;
    apply(copy);
    EXPECT_EQ(original, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_NE(copy, original);
    // Elements kept by the change are still the original's.
    const Names& changed = copy;
    // Elements are paired by value because a change can move them: after "erase", "b" is at index
    // 0 but at index 1 in the original. This works while the values are distinct and no added one
    // repeats them. After "clear" and "assign" nothing pairs up.
    for (std::size_t i = 0; i < changed.size(); ++i)
      for (std::size_t j = 0; j < original.size(); ++j)
        if (changed[i] == original[j]) {
          EXPECT_EQ(&changed[i], &original[j]);
        }
  }
}

TEST(SharedList, InsertAndEraseWorkFromIteratorsTakenBeforeTheCopyWasMade) {
  Names names{"a", "b", "c"};
  // This second holder keeps the array shared, so that the erase below has to separate `names`
  // from it first.
  const Names kept = names;
  // The iterator points into the array both share; the write gives `names`
  // its own array first and still finds the position.
  const auto position = std::as_const(names).begin() + 1;
  // Erasing "b" at index 1 returns the position of the element after it, "c". The insert then puts
  // "B" in front of "c".
  EXPECT_EQ(*names.erase(position), "c");
  EXPECT_EQ(*names.insert(names.cbegin() + 1, "B"), "B");
  EXPECT_EQ(names, (std::vector<std::string>{"a", "B", "c"}));
  EXPECT_EQ(kept, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(SharedList, EqualityComparesValuesWhereverTheyLive) {
  const Names list{"a", "b"};
  struct Case {
    const char* name;
    Names other;
    bool equal;
  };
  const std::vector<Case> cases = {
      {"a copy", list, true},
      {"the same values apart", Names{"a", "b"}, true},
      {"a changed value", Names{"a", "c"}, false},
      {"a longer list", Names{"a", "b", "c"}, false},
      {"a shorter list", Names{"a"}, false},
      {"the empty list", Names{}, false},
  };
  for (const auto& [name, other, equal] : cases) {
    SCOPED_TRACE(name);
    // Compared both ways round, so that a comparison that stops at the end of its left list is
    // caught: "a" alone matches the start of "a", "b".
    EXPECT_EQ(list == other, equal);
    EXPECT_EQ(other == list, equal);
  }
  EXPECT_EQ(Names{}, Names(std::vector<std::string>{}));
  // A list that has been filled and emptied again must equal one that never held anything.
  Names emptied{"a"};
  emptied.pop_back();
  EXPECT_EQ(emptied, Names{});
}

TEST(SharedList, ProjectCopiesShareTheLayersOfTheDesignAndOfEveryVariant) {
  IconProject project;
  for (int i = 0; i < 3; ++i) project.addLayer(LayerKind::shape);
  project.groups.emplace_back().name = "Group";
  project.storeVariant(project, PreviewPlatform::macOS, IconAppearance::dark, std::nullopt);

  IconProject edited = project;
  // The write goes through one variant to one layer, so the base design's lists, the variant's
  // groups and its other layers should all stay shared.
  edited.variants[0].layers[2].transform.x = 10;
  EXPECT_NE(edited, project);
  EXPECT_TRUE(edited.layers.sharesListWith(project.layers));
  EXPECT_TRUE(edited.groups.sharesListWith(project.groups));
  EXPECT_TRUE(edited.variants[0].groups.sharesListWith(project.variants[0].groups));
  EXPECT_TRUE(sameElement(edited.variants[0].layers, project.variants[0].layers, 0));
  EXPECT_FALSE(sameElement(edited.variants[0].layers, project.variants[0].layers, 2));
  // The stored variant was made from the project's own design, so its untouched layer still agrees
  // with the base layer.
  EXPECT_EQ(project.variants[0].layers[2].transform.x, project.layers[2].transform.x);

  // Writing the old value back does not bring the sharing back, yet the projects are equal again
  // because equality goes by value.
  edited.variants[0].layers[2].transform.x = project.layers[2].transform.x;
  EXPECT_EQ(edited, project);
}

TEST(SharedList, JsonIsTheSameAsTheListsAsVectors) {
  IconProject project;
  project.addLayer(LayerKind::text);
  project.addLayer(LayerKind::symbol);
  const std::vector<IconLayer> asVector(project.layers.begin(), project.layers.end());
  EXPECT_EQ(encodeJson(project.layers).dump(), encodeJson(asVector).dump());

  // A copy that wrote one layer and one that did not write the same bytes
  // when their values agree.
  IconProject copy = project;
  // The name stays the same, but reaching the layer for writing is enough to separate the lists.
  copy.layers[1].name = project.layers[1].name;
  EXPECT_FALSE(copy.layers.sharesListWith(project.layers));
  EXPECT_EQ(encodeProjectJson(copy, JsonStyle::pretty), encodeProjectJson(project, JsonStyle::pretty));
  // The decoded project is built from text alone, so this equality rests on values and not on
  // shared elements.
  EXPECT_EQ(decodeProjectJson(encodeProjectJson(project, JsonStyle::pretty)), project);
}

}  // namespace
}  // namespace pictova
