/*
 * Checks the adapters that let controls work on optional model fields. Each wraps a binding to an
 * optional: a read supplies a default when the field is empty, and a write stores a present value.
 * The optionals are local variables, so a test can look at the raw field beside what the adapter
 * reports.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "inspector/InspectorValueBindings.h"
#include "model/ModelEnums.h"

namespace pictova {
namespace {

TEST(InspectorValueBindings, ReadingShowsTheDefaultAndNeverStores) {
  std::optional<double> radius;
  std::optional<RGBAColor> color;
  std::optional<bool> enabled;
  std::optional<LayerBlendMode> blend;
  std::optional<LayerExportRole> role;
  const RGBAColor fallback{0.1, 0.2, 0.3, 1};

  EXPECT_EQ(defaultingValueBinding(Binding<std::optional<double>>::of(radius), 16)(), 16);
  EXPECT_EQ(defaultingColorBinding(Binding<std::optional<RGBAColor>>::of(color), fallback)(),
            fallback);
  EXPECT_FALSE(defaultingFlagBinding(Binding<std::optional<bool>>::of(enabled))());
  EXPECT_EQ(defaultingChoiceBinding(Binding<std::optional<LayerBlendMode>>::of(blend))(),
            LayerBlendMode::normal);
  EXPECT_EQ(defaultingChoiceBinding(Binding<std::optional<LayerExportRole>>::of(role))(),
            LayerExportRole::universal);
  // A read that filled in its default would leave one of these set.
  EXPECT_FALSE(radius || color || enabled || blend || role);
}

TEST(InspectorValueBindings, WritesStoreAPresentValueEvenTheDefault) {
  std::optional<double> radius;
  auto value = defaultingValueBinding(Binding<std::optional<double>>::of(radius), 16);
  value.set(16);
  EXPECT_EQ(radius, 16);
  value.set(-40);  // no clamping
  EXPECT_EQ(radius, -40);
  // Values that are not finite are dropped, so the -40 stored before them remains.
  value.set(std::numeric_limits<double>::quiet_NaN());
  value.set(std::numeric_limits<double>::infinity());
  EXPECT_EQ(radius, -40);
  radius = 3;  // an undo elsewhere is seen at the next read
  EXPECT_EQ(value(), 3);

  std::optional<bool> enabled;
  auto flag = defaultingFlagBinding(Binding<std::optional<bool>>::of(enabled));
  flag.set(true);
  // Setting true first shows that false is stored as a value and does not empty the field.
  flag.set(false);
  EXPECT_EQ(enabled, false);

  std::optional<LayerBlendMode> blend;
  auto choice = defaultingChoiceBinding(Binding<std::optional<LayerBlendMode>>::of(blend));
  choice.set(LayerBlendMode::normal);
  EXPECT_EQ(blend, LayerBlendMode::normal);
}

TEST(InspectorValueBindings, ColoursAreClampedWhenWritten) {
  std::optional<RGBAColor> stored;
  auto color = defaultingColorBinding(Binding<std::optional<RGBAColor>>::of(stored), {});
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    RGBAColor written;
    RGBAColor kept;
  } cases[] = {
      {{1.3, -0.2, 0.5, 1}, {1, 0, 0.5, 1}},
      {{0.25, 0.5, 0.75, 0.4}, {0.25, 0.5, 0.75, 0.4}},
      {{nan, 0, 0, 2}, {0, 0, 0, 1}},
  };
  // One binding takes all the cases in turn, so each write must fully replace the colour before
  // it.
  for (const auto& c : cases) {
    color.set(c.written);
    EXPECT_EQ(stored, c.kept);
  }
}

}  // namespace
}  // namespace pictova
