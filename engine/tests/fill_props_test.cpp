// Gradient and outline properties: stops round trip through every kind and
// variant, the two-colour form, mirrored storage and outline points.
#include <gtest/gtest.h>

#include <qnden50/properties.h>
#include <qndul50/memory.h>

#include <vector>

#include "model/model.h"
#include "render/outline.h"
#include "tests/fakes.h"

namespace {

struct StopCase {
  DWORD color;
  // Positions run from 0 to 0x8000, the place the engine gives the last stop when it builds a pair
  // itself.
  WORD position;
};

// Colours and positions are parallel lists, so each stop adds one entry to both. Add appends, so
// pass a struct whose lists are still empty.
void GiveStops(qxGradientProps* a, const std::vector<StopCase>& stops) {
  a->stopsState = 1;
  for (const StopCase& s : stops) {
    a->stopColors.Add(s.color);
    a->stopPositions.Add(s.position);
  }
}

}  // namespace

// Creates one gradient per test through the public calls and keeps a typed view of the same object
// in pair. Tests set properties through gradient and check what was stored through pair, which
// owns nothing and is dead once the gradient is disposed.
class FillPropsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_EQ(qxCreateObject(0xFF04, &gradient, nullptr), qxOK);
    pair = reinterpret_cast<qxDataPair*>(gradient);
  }
  void TearDown() override {
    EXPECT_EQ(qxDisposeObject(gradient), qxOK);
    EngineTest::TearDown();
  }
  qxObject* gradient = nullptr;
  qxDataPair* pair = nullptr;
};

TEST_F(FillPropsTest, TwoColourGradientReportsBaseColourNotStops) {
  pair->color = {10, 20, 30, 0};
  // The field is a signed 16-bit one, so 40000 is held as -25536; the read must widen it as
  // unsigned to report 40000.
  pair->es = static_cast<SHORT>(40000);
  qxGradientProps got{};
  got.all = 1;
  // A stale entry is put in first to prove that the read empties the list.
  got.stopColors.Add(7);
  ASSERT_EQ(qxGetObjectProperties(gradient, &got), qxOK);
  EXPECT_EQ(+got.stopsState, 3);
  EXPECT_EQ(got.stopColors.GetSize(), 0);
  EXPECT_EQ(+got.baseColorState, 1);
  EXPECT_EQ(+got.baseColor, 0x001E140Au);
  EXPECT_EQ(+got.intensityState, 1);
  EXPECT_EQ(+got.intensity, 40000);
  EXPECT_EQ(+got.multiColor, 0);
}

TEST_F(FillPropsTest, AnIntensitySetIsHeldToItsRange) {
  // Out-of-range values are clamped, not truncated: keeping the low 16 bits would turn -5 into
  // 65531 and 70000 into 4464.
  for (const auto& [given, held] : {std::pair<LONG, WORD>{30000, 30000}, {-5, 0}, {70000, 65535}}) {
    qxObject* fresh = nullptr;
    ASSERT_EQ(qxCreateObject(0xFF04, &fresh, nullptr), qxOK);
    qxGradientProps a{};
    a.intensityState = 1;
    a.intensity = given;
    ASSERT_EQ(qxSetObjectProperties(fresh, &a), qxOK) << given;
    EXPECT_EQ(static_cast<WORD>(reinterpret_cast<qxDataPair*>(fresh)->es), held) << given;
    EXPECT_EQ(qxDisposeObject(fresh), qxOK);
  }
}

// Each new intensity of a two-stop gradient tints its base colour anew; the
// stops it derived before do not make it a gradient of stops.
TEST_F(FillPropsTest, AShadingChangeKeepsATwoStopGradientAndTintsAgain) {
  // The same object is set three times, so from the second pass on it already holds two derived
  // stops. Intensity 0 tints the base to black, 65535 to white, and the midpoint 32768 leaves
  // 0x804020 as it is.
  for (LONG intensity : {0L, 65535L, 32768L}) {
    qxGradientProps a{};
    a.multiColorState = a.baseColorState = a.intensityState = 1;
    a.multiColor = 0;
    a.baseColor = 0x00804020;
    a.intensity = intensity;
    ASSERT_EQ(qxSetObjectProperties(gradient, &a), qxOK) << intensity;
    EXPECT_EQ(pair->mc, 0) << intensity;
    ASSERT_EQ(pair->kind, 2) << intensity;
    const DWORD second = static_cast<DWORD>(pair->values[1]) & 0xFFFFFF;
    EXPECT_EQ(second, intensity == 0 ? 0u : intensity == 65535 ? 0xFFFFFFu : 0x804020u) << intensity;
  }
}

TEST_F(FillPropsTest, EmptyStopListBuildsBaseAndTintedStops) {
  pair->color = {100, 100, 100, 0};
  pair->es = static_cast<SHORT>(65535);  // tint by 100 %: white
  qxGradientProps a{};
  a.multiColorState = 1;
  a.multiColor = 1;
  // stopsState is on but both lists stay empty. That is accepted and asks for a pair built from
  // the base colour, 100 being 0x64, and its tint.
  a.stopsState = 1;
  ASSERT_EQ(qxSetObjectProperties(gradient, &a), qxOK);
  ASSERT_EQ(pair->kind, 2);
  const auto* positions = static_cast<const WORD*>(pair->first);
  EXPECT_EQ(positions[0], 0);
  EXPECT_EQ(positions[1], 0x8000);
  EXPECT_EQ(static_cast<DWORD>(pair->values[0]), 0x00646464u);
  EXPECT_EQ(static_cast<DWORD>(pair->values[1]), 0x00FFFFFFu);
  EXPECT_EQ(pair->mc, 1);
}

TEST_F(FillPropsTest, StopsRoundTripForEveryKindAndVariant) {
  const std::vector<StopCase> stops = {{0x0000FF, 0}, {0x00FF00, 0x2000}, {0xFF0000, 0x8000}};
  // kind and variant are what is set; type is the code expected in pair->reference and stored the
  // number of stops expected in pair->kind. Three stops stay 3, or become 2 * 3 - 1 = 5 where they
  // are mirrored.
  struct Case {
    LONG kind;
    LONG variant;
    LONG type;
    LONG stored;
  };
  const Case cases[] = {{0, 0, 1, 3},  {0, 1, 1, 3},  {0, 2, 1, 5},  {0, 3, 1, 5},  {1, 0, 8, 3},
                        {1, 3, 8, 5},  {2, 2, 10, 5}, {3, 1, 6, 3},  {3, 3, 6, 5},  {4, 0, 0, 3},
                        {4, 1, 0, 3},  {4, 2, 16, 3}, {4, 3, 16, 3}, {5, 0, 16, 3}, {5, 1, 16, 3},
                        {5, 2, 16, 3}, {5, 3, 16, 3}};
  // One gradient serves all cases, so each set must replace the stops of the case before, also
  // when 5 stored stops go back to 3. multiColorState stays 0, yet multiColor reads back as 1:
  // giving stops switches it on.
  for (const Case& c : cases) {
    qxGradientProps a{};
    a.kindState = a.variantState = 1;
    a.kind = c.kind;
    a.variant = c.variant;
    GiveStops(&a, stops);
    ASSERT_EQ(qxSetObjectProperties(gradient, &a), qxOK);
    EXPECT_EQ(pair->reference, c.type) << c.kind << "/" << c.variant;
    EXPECT_EQ(pair->kind, c.stored) << c.kind << "/" << c.variant;
    qxGradientProps got{};
    got.all = 1;
    ASSERT_EQ(qxGetObjectProperties(gradient, &got), qxOK);
    EXPECT_EQ(+got.kind, c.kind);
    EXPECT_EQ(+got.variant, c.variant);
    EXPECT_EQ(+got.multiColor, 1);
    ASSERT_EQ(got.stopColors.GetSize(), 3) << c.kind << "/" << c.variant;
    for (INT_PTR i = 0; i < 3; ++i) {
      EXPECT_EQ(got.stopColors[i], stops[static_cast<size_t>(i)].color) << c.kind << "/" << c.variant << " " << i;
      EXPECT_EQ(got.stopPositions[i], stops[static_cast<size_t>(i)].position) << c.kind << "/" << c.variant;
    }
  }
}

TEST_F(FillPropsTest, ShapeKindTakesItsShapeCode) {
  const LONG codes[4] = {5, 9, 6, 10};
  for (LONG variant = 0; variant < 4; ++variant) {
    qxGradientProps a{};
    a.kindState = a.variantState = 1;
    a.kind = 5;
    a.variant = variant;
    ASSERT_EQ(qxSetObjectProperties(gradient, &a), qxOK);
    EXPECT_EQ(pair->value, codes[variant]);
  }
  // The loop leaves 10 in pair->value, so the 16 expected below shows that a change to kind 4
  // replaces the old shape code.
  qxGradientProps values{};
  values.kindState = values.variantState = values.kindValuesState = 1;
  values.kind = 4;
  values.variant = 2;
  ASSERT_EQ(qxSetObjectProperties(gradient, &values), qxOK);
  EXPECT_EQ(pair->value, 16);
}

TEST_F(FillPropsTest, MirroredStopsStandOnceInTheMiddle) {
  qxGradientProps a{};
  a.kindState = a.variantState = 1;
  a.kind = 1;
  a.variant = 3;
  GiveStops(&a, {{1, 0}, {2, 0x4000}, {3, 0x8000}});
  ASSERT_EQ(qxSetObjectProperties(gradient, &a), qxOK);
  ASSERT_EQ(pair->kind, 5);
  const auto* positions = static_cast<const WORD*>(pair->first);
  const LONG colors[5] = {1, 2, 3, 2, 1};
  // Given positions are halved, so 0x4000 lands on 0x2000 and 0x8000 on 0x4000. The way back is
  // measured from the end: 0x8000 - 0x2000 = 0x6000.
  const WORD expected[5] = {0, 0x2000, 0x4000, 0x6000, 0x8000};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(pair->values[i], colors[i]);
    EXPECT_EQ(positions[i], expected[i]);
  }
}

TEST_F(FillPropsTest, SetRefusesBadInputAndLeavesTheGradient) {
  qxGradientProps kind{};
  kind.kindState = 1;
  kind.kind = 6;
  EXPECT_EQ(qxSetObjectProperties(gradient, &kind), qxBadArgument);
  qxGradientProps uneven{};
  uneven.multiColorState = 1;
  uneven.multiColor = 1;
  uneven.stopsState = 1;
  // Two colours against one position: the request is refused as a whole, so the multiColor it also
  // carries is not applied and pair->mc stays 0.
  uneven.stopColors.Add(1);
  uneven.stopColors.Add(2);
  uneven.stopPositions.Add(0);
  EXPECT_EQ(qxSetObjectProperties(gradient, &uneven), qxBadArgument);
  EXPECT_EQ(pair->kind, 0);
  EXPECT_EQ(pair->mc, 0);
}

TEST_F(FillPropsTest, NothingToRebuildLeavesTheStops) {
  qxGradientProps a{};
  a.multiColorState = 1;
  a.multiColor = 1;
  GiveStops(&a, {{1, 0}, {2, 0x8000}});
  ASSERT_EQ(qxSetObjectProperties(gradient, &a), qxOK);
  void* stored = pair->values;
  qxGradientProps colour{};
  colour.baseColorState = 1;  // ignored while multi-colour
  colour.baseColor = 0x123456;
  ASSERT_EQ(qxSetObjectProperties(gradient, &colour), qxOK);
  EXPECT_EQ(pair->values, stored);
  // Had the colour been stored, red would be 0x56, the low byte of 0x123456.
  EXPECT_EQ(pair->color.red, 0);
}

TEST_F(EngineTest, OutlinePointsAreSetAndRead) {
  qxObject* object = nullptr;
  ASSERT_EQ(qxCreateObject(0xFF03, &object, nullptr), qxOK);
  auto* outline = reinterpret_cast<qxShapeOutline*>(object);
  qxOutlineProps a{};
  a.pointsState = 1;
  // Unit 1 holds inches in 16.16 fixed point, so 0x10000 is one inch. Unit 2 holds twips, 1440 to
  // the inch, so 2880 reads back as 0x20000 in unit 1.
  a.points.Add({{1, 0x10000}, {1, 0x20000}});
  a.points.Add({{2, 2880}, {1, 0x10000}});  // two inches in twips
  a.points.Add({{1, 0x30000}, {1, 0x40000}});
  ASSERT_EQ(qxSetObjectProperties(object, &a), qxOK);
  ASSERT_EQ(outline->count, 3);
  EXPECT_GT(outline->points[0].x, 0);
  EXPECT_EQ(outline->points[1].x, outline->points[0].x * 2);
  EXPECT_EQ(outline->bounds.left, outline->points[0].x);
  EXPECT_EQ(outline->bounds.bottom, outline->points[2].y);
  EXPECT_EQ(outline->shadowBounds.right, outline->bounds.right);
  qxOutlineProps got{};
  got.pointsState = 1;
  ASSERT_EQ(qxGetObjectProperties(object, &got), qxOK);
  ASSERT_EQ(got.points.GetSize(), 3);
  EXPECT_EQ(got.points[1].x.unit, 1);
  EXPECT_EQ(got.points[1].x.value, 0x20000);
  EXPECT_EQ(got.points[2].y.value, 0x40000);
  EXPECT_EQ(qxDisposeObject(object), qxOK);
}

TEST_F(FillPropsTest, DifferentStopsOverAListAreMixed) {
  qxObject* other = nullptr;
  ASSERT_EQ(qxCreateObject(0xFF04, &other, nullptr), qxOK);
  qxGradientProps a{};
  a.multiColorState = 1;
  a.multiColor = 1;
  GiveStops(&a, {{1, 0}, {2, 0x8000}});
  ASSERT_EQ(qxSetObjectProperties(gradient, &a), qxOK);
  qxGradientProps b{};
  b.multiColorState = 1;
  b.multiColor = 1;
  // Only the second colour differs from the first gradient, yet that makes the whole property
  // mixed: state 2 and both lists empty.
  GiveStops(&b, {{1, 0}, {3, 0x8000}});
  ASSERT_EQ(qxSetObjectProperties(other, &b), qxOK);
  qxObject* list = nullptr;
  ASSERT_EQ(qxCreateObject(0xFF02, &list, nullptr), qxOK);
  ASSERT_EQ(qxInsertObject(list, gradient, nullptr), qxOK);
  ASSERT_EQ(qxInsertObject(list, other, nullptr), qxOK);
  qxGradientProps got{};
  got.stopsState = got.multiColorState = 1;
  ASSERT_EQ(qxGetObjectProperties(list, &got), qxOK);
  EXPECT_EQ(got.stopsState & 0xFF, 2);
  EXPECT_EQ(got.stopColors.GetSize(), 0);
  EXPECT_EQ(got.stopPositions.GetSize(), 0);
  EXPECT_EQ(got.multiColorState & 0xFF, 1);
  // Disposing the list leaves its members alive: other is disposed next and gradient in TearDown.
  EXPECT_EQ(qxDisposeObject(list), qxOK);
  EXPECT_EQ(qxDisposeObject(other), qxOK);
}
