// The object properties' editing state: what the lock mask disables, the
// Locked and Scrollable boxes, the natural proportions, and the parts
// written in their order up to the first failure.
#include "objdlg/object_properties_edit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace object_properties_test {
namespace {

qxObject* const kItem = reinterpret_cast<qxObject*>(0x100);
constexpr LONG kInch = 0x10000;

// Remembers the parts in the order they came and fails the one asked.
class FakeWriter : public bxObjectPropertiesWriter {
 public:
  LONG WriteName(qxObject*, LPCSTR) override { return Part("name"); }
  LONG WriteStyle(qxObject*, qxStyleAttrs* style) override {
    lastStyle = *style;
    return Part("style");
  }
  LONG WriteGeometry(qxObject*, qxGeometryAttrs* geometry) override {
    lastGeometry = *geometry;
    return Part("geometry");
  }
  LONG Scale(qxObject*, LONG w, LONG h) override {
    scaled = {w, h};
    return Part("scale");
  }
  LONG WriteMedia(qxObject*) override { return Part("media"); }
  LONG WriteOle(qxObject*) override { return Part("ole"); }

  LONG Part(const char* name) {
    parts.emplace_back(name);
    return failing == name ? qxBadArgument : qxOK;
  }
  std::vector<std::string> parts;
  std::string failing;
  qxStyleAttrs lastStyle{};
  qxGeometryAttrs lastGeometry{};
  std::vector<LONG> scaled;
};

struct Editing {
  FakeWriter writer;
  bxObjectPropertiesEdit edit{kItem, &writer};
  Editing(WORD lockState, LONG lock) {
    edit.m_style.transparencyState = lockState;
    edit.m_style.transparency = lock;
    for (int i = 0; i < 2; ++i) {
      edit.m_geometry.naturalStates[i] = 1;
      edit.m_geometry.natural[i] = {qxUnitInches, i == 0 ? 2 * kInch : kInch};
    }
    for (int i = 0; i < 4; ++i) {
      edit.m_geometry.frameStates[i] = 1;
      edit.m_geometry.frame[i] = {qxUnitInches, kInch};
    }
    edit.Load();
  }
};

TEST(ObjectPropertiesEdit, TheLockMaskDisablesWhatItLocks) {
  struct Case {
    const char* what;
    WORD state;
    LONG lock;
    int sizeChoice;
    std::vector<UINT> enabled, disabled;
  } cases[] = {
      {"a locked width", 1, bxLockWidth, 2, {2222, 2217, 2216, 2211}, {2221, 2223, 2225}},
      {"width and height", 1, bxLockWidth | bxLockHeight, 2, {2211}, {2216, 2217, 2218, 2221, 2222, 2225}},
      {"the left edge", 1, bxLockLeft, 1, {2211, 2214}, {2213}},
      {"the position", 1, bxLockLeft | bxLockTop, 1, {2217}, {2211, 2213, 2214}},
      {"a mixed lock", 2, 0, 2, {2225}, {2211, 2213, 2216, 2221, 2222, 2517}},
      {"no lock", 1, 0, 2, {2221, 2222, 2225, 2216, 2213}, {2223, 2224}},
  };
  for (const Case& c : cases) {
    Editing e(c.state, c.lock);
    e.edit.m_nSizeChoice = c.sizeChoice;
    e.edit.m_nPositionChoice = 1;
    for (UINT id : c.enabled) EXPECT_EQ(e.edit.Enabled(id, TRUE), 1) << c.what << " " << id;
    for (UINT id : c.disabled) EXPECT_EQ(e.edit.Enabled(id, TRUE), 0) << c.what << " " << id;
  }
  // A lock of width or height leaves Maintain Aspect Ratio off.
  EXPECT_FALSE(Editing(1, bxLockWidth).edit.m_bMaintainAspect);
  EXPECT_TRUE(Editing(1, 0).edit.m_bMaintainAspect);
}

TEST(ObjectPropertiesEdit, LockedResetsBothChoicesAndScrollableDecidesShowBorder) {
  Editing e(1, 0);
  e.edit.m_nPositionChoice = 1;
  e.edit.m_nSizeChoice = 3;
  e.edit.m_style.transparency = bxLockLocked;
  e.edit.Clicked(1734);
  EXPECT_EQ(e.edit.m_nPositionChoice, 0);
  EXPECT_EQ(e.edit.m_nSizeChoice, 0);
  EXPECT_EQ(e.edit.m_style.transparencyState, 1);

  e.edit.m_style.hasMedia = 0;
  e.edit.Clicked(1731);
  EXPECT_EQ(e.edit.m_style.display8State, 3);
  EXPECT_EQ(e.edit.Enabled(1740), 0);
  e.edit.m_style.hasMedia = 1;
  e.edit.Clicked(1731);
  EXPECT_EQ(e.edit.Enabled(1740), 1);
}

TEST(ObjectPropertiesEdit, AWidthTypedKeepsTheNaturalProportions) {
  Editing e(1, 0);
  ASSERT_TRUE(e.edit.m_bMaintainAspect);
  e.edit.SizeTyped(2223, {qxUnitInches, 3 * kInch});
  EXPECT_EQ(e.edit.m_geometry.frame[3].value, 3 * kInch / 2);
  e.edit.SizeTyped(2224, {qxUnitInches, 2 * kInch});
  EXPECT_EQ(e.edit.m_geometry.frame[2].value, 4 * kInch);
  e.edit.PercentTyped(2222, 40.0);
  EXPECT_DOUBLE_EQ(e.edit.m_dWidthPercent, 40.0);
  // Without the aspect each dimension stands alone.
  e.edit.m_bMaintainAspect = FALSE;
  e.edit.SizeTyped(2223, {qxUnitInches, kInch});
  EXPECT_EQ(e.edit.m_geometry.frame[3].value, 2 * kInch);
}

TEST(ObjectPropertiesEdit, BestWritesTheNaturalSizeAndPercentScales) {
  Editing best(1, 0);
  best.edit.m_nSizeChoice = 1;
  ASSERT_TRUE(best.edit.Apply());
  EXPECT_EQ(best.writer.lastGeometry.frame[2].value, 2 * kInch);
  EXPECT_EQ(best.writer.lastGeometry.frame[3].value, kInch);
  EXPECT_EQ(best.writer.lastGeometry.frameStates[0], 2);
  EXPECT_EQ(best.writer.lastGeometry.boundsStates[2], 1);
  EXPECT_EQ(best.writer.lastGeometry.bounds[2].value, 2 * kInch);

  Editing percent(1, 0);
  percent.edit.m_nSizeChoice = 2;
  percent.edit.PercentTyped(2221, 50.0);
  ASSERT_TRUE(percent.edit.Apply());
  EXPECT_EQ(percent.writer.scaled, (std::vector<LONG>{500, 500}));
  EXPECT_EQ(percent.writer.parts, (std::vector<std::string>{"style", "scale", "media", "ole"}));
}

TEST(ObjectPropertiesEdit, PartsGoInOrderAndStopAtTheFirstFailure) {
  struct Case {
    const char* failing;
    std::vector<std::string> parts;
    BOOL applied;
  } cases[] = {
      {"", {"name", "style", "geometry", "media", "ole"}, TRUE},
      {"style", {"name", "style"}, FALSE},
      {"geometry", {"name", "style", "geometry"}, FALSE},
      {"ole", {"name", "style", "geometry", "media", "ole"}, FALSE},
  };
  for (const Case& c : cases) {
    Editing e(1, 0);
    e.edit.m_nNameState = 1;
    e.edit.m_strName = "Logo";
    e.writer.failing = c.failing;
    EXPECT_EQ(e.edit.Apply(), c.applied) << c.failing;
    EXPECT_EQ(e.writer.parts, c.parts) << c.failing;
  }
}

TEST(ObjectPropertiesEdit, TheStylePartCarriesOnlyTheSwitchesAndTheSet) {
  Editing e(1, bxLockLocked);
  e.edit.m_style.fillKindState = 1;
  e.edit.m_style.layerState = 1;
  e.edit.m_style.layer = 3;
  e.edit.m_style.pointCountState = 1;
  e.edit.m_style.pointCount = 7;
  ASSERT_EQ(e.edit.ApplyParts(bxPartStyle), qxOK);
  EXPECT_EQ(e.writer.lastStyle.fillKindState, 0);
  EXPECT_EQ(e.writer.lastStyle.layerState, 1);
  EXPECT_EQ(LONG{e.writer.lastStyle.layer}, 3);
  EXPECT_EQ(LONG{e.writer.lastStyle.transparency}, bxLockLocked);
  EXPECT_EQ(e.edit.m_nDefaultCorners, 7);
  // Without an item nothing is written.
  FakeWriter writer;
  bxObjectPropertiesEdit none(nullptr, &writer);
  EXPECT_NE(none.ApplyParts(bxPartName | bxPartStyle), qxOK);
  EXPECT_TRUE(writer.parts.empty());
}

}  // namespace
}  // namespace object_properties_test
