/*
 * Checks the editor's zoom, layer selection and gradient editing state without any window. The
 * state refers to layers by id and is given the project on each query that needs it, so tests
 * change the project directly and see whether the answers follow. After layers are removed,
 * keepExistingLayers has to be called to drop their ids.
 */
#include <gtest/gtest.h>

#include "app/PlaceholderEditorState.h"

namespace pictova {
namespace {

IconLayer gradientLayer() {
  IconLayer layer;
  layer.kind = LayerKind::shape;
  layer.gradient = IconGradient{};
  layer.gradientEnabled = true;
  return layer;
}

TEST(PlaceholderEditorState, ZoomStepsStopAtTheLimits) {
  PlaceholderEditorState state;
  // Twenty steps are more than the range needs, so the zoom must rest exactly on 4.0, and then on
  // 0.25.
  for (int i = 0; i < 20; ++i) state.zoomIn();
  EXPECT_EQ(state.zoom, 4.0);
  for (int i = 0; i < 20; ++i) state.zoomOut();
  EXPECT_EQ(state.zoom, 0.25);
  state.fitCanvas();
  EXPECT_EQ(state.zoom, 1.0);
}

TEST(PlaceholderEditorState, SelectAllTakesVisibleLayersWithTheTopmostPrimary) {
  IconProject project;
  project.layers.resize(3);
  project.layers[2].isVisible = false;
  PlaceholderEditorState state;
  state.selectAll(project);
  EXPECT_EQ(state.selectedLayerIDs, (std::vector{project.layers[0].id, project.layers[1].id}));
  // Later layers lie higher. The last one, index 2, is hidden, so index 1 becomes primary.
  EXPECT_EQ(state.selectedLayerID, project.layers[1].id);

  for (auto& layer : project.layers) layer.isVisible = false;
  state.selectAll(project);
  // Selecting all with nothing visible clears the earlier selection instead of keeping it.
  EXPECT_FALSE(state.hasLayerSelection());
}

TEST(PlaceholderEditorState, GradientEditingNeedsOneEditableGradientLayer) {
  IconProject project;
  project.layers = {gradientLayer(), gradientLayer()};
  PlaceholderEditorState state;
  state.select(project.layers[0].id);
  EXPECT_EQ(state.gradientEditingTarget(project), project.layers[0].id);
  state.toggleGradientEditing(project);
  EXPECT_TRUE(state.isGradientEditing(project));

  // Locking happens in the project alone, so the state must look at the layer again on each query.
  project.layers[0].isLocked = true;
  EXPECT_FALSE(state.gradientEditingTarget(project));
  EXPECT_FALSE(state.isGradientEditing(project));
  project.layers[0].isLocked = false;

  state.selectAll(project);  // two layers
  EXPECT_FALSE(state.gradientEditingTarget(project));

  state.select(project.layers[1].id);
  state.toggleGradientEditing(project);
  state.deselectAll();
  // Checks the stored id itself, which deselecting must clear, not just the answer derived from
  // it.
  EXPECT_FALSE(state.gradientEditingLayerID);
}

TEST(PlaceholderEditorState, ForgetsLayersThatNoLongerExist) {
  IconProject project;
  project.layers.resize(2);
  PlaceholderEditorState state;
  state.selectAll(project);
  project.layers.pop_back();  // the primary one
  state.keepExistingLayers(project);
  EXPECT_EQ(state.selectedLayerIDs, std::vector{project.layers[0].id});
  // The primary layer was removed, so the remaining selected layer takes over that role.
  EXPECT_EQ(state.selectedLayerID, project.layers[0].id);
  state.keepExistingLayers(IconProject{});
  EXPECT_FALSE(state.hasLayerSelection());
}

}  // namespace
}  // namespace pictova
