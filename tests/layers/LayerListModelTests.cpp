#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "layers/LayerListModel.h"
#include "layers/LayerTestSupport.h"

namespace pictova::test {
namespace {

std::vector<LayerRowData> rowsOf(const LayerListModel& model) {
  std::vector<LayerRowData> rows;
  for (int row = 0; row < model.rowCount(); ++row) rows.push_back(model.row(row));
  return rows;
}

// The rows a model keeps from one edit to the next are the rows a new model
// makes of the same project: through edits of a layer alone, and of what
// other rows show of a layer (its name as a mask, its mask, its group's
// name), of the selection and of the order.
TEST(LayerListModel, RowsKeptThroughEditsAreTheRowsMadeAfresh) {
  IconProject project = projectWithLayers({"Back", "Mask", "Photo", "Badge", "Top"});
  LayerGroup group;
  group.name = "Cluster";
  project.groups.push_back(group);
  project.layers[2].maskLayerID = project.layers[1].id;
  project.layers[3].groupID = group.id;
  std::set<Uuid> selection{project.layers[3].id};
  LayerListModel kept;
  kept.setRows(project, project.layers, selection);

  struct Edit {
    const char* what;
    std::function<void(IconProject&, std::set<Uuid>&)> apply;
  };
  const Edit edits[] = {
      {"a layer moved", [](IconProject& p, auto&) { p.layers[3].transform.x += 10; }},
      {"a layer hidden", [](IconProject& p, auto&) { p.layers[4].isVisible = false; }},
      {"the mask renamed", [](IconProject& p, auto&) { p.layers[1].name = "Circle"; }},
      {"the mask taken off", [](IconProject& p, auto&) { p.layers[2].maskLayerID.reset(); }},
      {"another mask", [](IconProject& p, auto&) { p.layers[0].maskLayerID = p.layers[4].id; }},
      {"into the group", [](IconProject& p, auto&) { p.layers[4].groupID = p.groups[0].id; }},
      {"the group renamed", [](IconProject& p, auto&) { p.groups[0].name = "Set"; }},
      {"another selection", [](IconProject& p, auto& s) { s = {p.layers[0].id}; }},
      {"a layer renamed", [](IconProject& p, auto&) { p.layers[0].name = "Base"; }},
      {"the order",
       [](IconProject& p, auto&) {
         const IconLayer top = p.layers[4];
         p.layers.erase(p.layers.begin() + 4);
         p.layers.insert(p.layers.begin(), top);
       }},
  };
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.what);
    edit.apply(project, selection);
    kept.setRows(project, project.layers, selection);
    LayerListModel fresh;
    fresh.setRows(project, project.layers, selection);
    EXPECT_EQ(rowsOf(kept), rowsOf(fresh));
  }
}

}  // namespace
}  // namespace pictova::test
