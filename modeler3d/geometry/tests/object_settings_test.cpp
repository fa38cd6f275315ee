/*
 * Applies text settings to small meshes and checks what reaches the object record and what is
 * reported through the recorded service calls. A typical test fills an ObjectTextSettings, picks
 * the fields to use through changeMask, applies it to a handle, then compares the record or the
 * current map settings with values worked out by hand. Fields whose mask bit is unset must leave
 * the record as it was. SceneChangedFlag and StopFlag are globals shared with the code under test,
 * so the fixture resets them before a test runs.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "geometry/link_lists.h"
#include "geometry/link_records.h"
#include "geometry/model_store.h"
#include "geometry/object_rotation.h"
#include "geometry/object_settings.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/selection_manager.h"
#include "model_builder.h"
#include "recording_services.h"
#include "scene/current_object.h"

namespace {

class ObjectSettingsTest : public GeometryFixture {
 protected:
  void SetUp() override {
    GeometryFixture::SetUp();
    TheSelectionManager().Reset();
    SceneChangedFlag = 0;
    StopFlag = 0;
  }
  void TearDown() override {
    StopFlag = 0;
    GeometryFixture::TearDown();
  }
  // A two-polygon mesh made current, with the given colour word.
  static std::int16_t SettingsMesh(std::uint8_t r = 10, std::uint8_t g = 20, std::uint8_t b = 30, std::uint8_t t = 0) {
    const BuiltModel built = BuildModel({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 1, 2}, {0, 2, 3}});
    ObjectRecord* record = GetObjectRecord(built.object);
    record->color[0] = r;
    record->color[1] = g;
    record->color[2] = b;
    record->color[3] = t;
    SetCurrentObject(built.object);
    return built.object;
  }
  std::vector<std::pair<int, double>> ChangesWith(int low, int high) const {
    std::vector<std::pair<int, double>> found;
    for (const auto& change : services.changeValues)
      if (change.first >= low && change.first <= high) found.push_back(change);
    return found;
  }
};

TEST_F(ObjectSettingsTest, GreenMaskChangesOnlyGreenButRecordsAllThreeColours) {
  const std::int16_t h = SettingsMesh(10, 20, 30, 4);
  ObjectTextSettings settings;
  settings.red = 200;
  settings.green = 150;
  settings.blue = 100;
  settings.transparency = 9;
  settings.changeMask = kSettingGreen;
  ObjectTextSettings current;
  ASSERT_EQ(ApplyObjectSettings(settings, h, current, 0, 0), 0);

  const ObjectRecord* record = GetObjectRecord(h);
  EXPECT_EQ(record->color[0], 10);
  EXPECT_EQ(record->color[1], 150);
  EXPECT_EQ(record->color[2], 30);
  EXPECT_EQ(record->color[3], 4);
  // The three colour changes are recorded together and carry the requested values, not the stored
  // ones: 42 reports 200 although red stays 10 in the record.
  const std::vector<std::pair<int, double>> expected = {{42, 200.0}, {43, 150.0}, {44, 100.0}};
  EXPECT_EQ(ChangesWith(42, 44), expected);
  EXPECT_EQ(SceneChangedFlag, 1);
  EXPECT_EQ(services.Count("RecordUndo"), 0);
}

TEST_F(ObjectSettingsTest, UndoAndRefreshAreReportedForTheObject) {
  const std::int16_t h = SettingsMesh();
  ObjectTextSettings settings;
  settings.changeMask = kSettingRed;
  ObjectTextSettings current;
  // Building the mesh may record calls of its own, so they are dropped here; front() is then the
  // first call of the apply, which has to be the undo step.
  services.Clear();
  ASSERT_EQ(ApplyObjectSettings(settings, h, current, 1, 1), 0);
  ASSERT_FALSE(services.calls.empty());
  EXPECT_EQ(services.calls.front().name, "RecordUndo");
  EXPECT_EQ(services.calls.front().code, 24);
  EXPECT_EQ(services.calls.front().handle, h);
  EXPECT_EQ(services.Count("AnimUpdateObject"), 1);
}

TEST_F(ObjectSettingsTest, AnObjectNotInUseIsLeftAlone) {
  ObjectTextSettings settings;
  settings.changeMask = kSettingRed;
  ObjectTextSettings current;
  services.Clear();
  // Undo is requested here, yet a handle that is not in use must fail before an undo step is
  // recorded or the scene is marked as changed.
  EXPECT_EQ(ApplyObjectSettings(settings, 4000, current, 1, 0), -1);
  EXPECT_TRUE(services.calls.empty());
  EXPECT_EQ(SceneChangedFlag, 0);
}

TEST_F(ObjectSettingsTest, HighlightValuesAreStoredAndRecorded) {
  struct Case {
    float width;
    float stored;
  };
  // A wider highlight is stored as a smaller spread, and not in proportion: 0 gives 24.1 and 1
  // gives 0.1, but 0.5 gives 4.1 rather than the midpoint 12.1.
  for (const Case c : {Case{0.5f, 4.1f}, Case{1.0f, 0.1f}, Case{0.0f, 24.1f}}) {
    SCOPED_TRACE(c.width);
    services.Clear();
    const std::int16_t h = SettingsMesh();
    ObjectTextSettings settings;
    settings.highlightIntensity = 0.75f;
    settings.highlightWidth = c.width;
    settings.changeMask = kSettingHighlightIntensity | kSettingHighlightWidth;
    ObjectTextSettings current;
    ASSERT_EQ(ApplyObjectSettings(settings, h, current, 0, 0), 0);
    EXPECT_FLOAT_EQ(GetObjectRecord(h)->surfaceLevel, 0.75f);
    EXPECT_NEAR(GetObjectRecord(h)->surfaceSpread, c.stored, 1e-5);
    const auto changes = ChangesWith(46, 47);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].first, 46);
    EXPECT_NEAR(changes[1].second, c.stored, 1e-5);
    EXPECT_TRUE(ChangesWith(42, 44).empty());
  }
}

TEST_F(ObjectSettingsTest, TransparencyChangesSetTheSurfaceBitOnlyAcrossOpaque) {
  struct Case {
    std::uint8_t from, to, modelValue;
    std::uint32_t flagsBefore, flagsAfter;
  };
  // The 0x080 bit is rewritten when transparency passes between zero and nonzero. Going from 5 to
  // 0 sets it for model values 11 and 8 and clears it for 3. Going from 0 to 0 is no crossing, so
  // the last row stays at 0 even with model value 11.
  const Case cases[] = {
      {5, 9, 11, 0x180, 0x180},  // stays transparent: untouched
      {5, 9, 11, 0x000, 0x000},
      {5, 0, 11, 0x000, 0x080},  // turns opaque on a keeping model
      {5, 0, 8, 0x100, 0x180},
      {5, 0, 3, 0x180, 0x100},   // turns opaque elsewhere: bit 7 cleared, bit 8 kept
      {0, 9, 11, 0x080, 0x000},  // turns transparent
      {0, 0, 11, 0x000, 0x000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.from) << "->" << int(c.to) << " model " << int(c.modelValue));
    const std::int16_t h = SettingsMesh(1, 2, 3, c.from);
    ASSERT_EQ(SetModelAttr(CurrentModelIndex, 107, &c.modelValue), 0);
    ObjectRecord* record = GetObjectRecord(h);
    record->flags = (record->flags & ~kObjectSurfaceBitsMask) | c.flagsBefore;
    ObjectTextSettings settings;
    settings.transparency = c.to;
    settings.changeMask = kSettingTransparency;
    ObjectTextSettings current;
    ASSERT_EQ(ApplyObjectSettings(settings, h, current, 0, 0), 0);
    EXPECT_EQ(record->color[3], c.to);
    EXPECT_EQ(record->flags & kObjectSurfaceBitsMask, c.flagsAfter);
  }
}

TEST_F(ObjectSettingsTest, SurfaceModesSetShadingValueAndVariantBit) {
  struct Case {
    int mode;
    std::uint32_t shading;
    bool variant;
  };
  for (const Case c : {Case{0, 0, false}, Case{1, 1, false}, Case{2, 2, false}, Case{3, 3, false}, Case{4, 2, true},
                       Case{7, 3, true}}) {
    SCOPED_TRACE(c.mode);
    const std::int16_t h = SettingsMesh();
    ObjectRecord* record = GetObjectRecord(h);
    // Shading 3 and the variant bit are set beforehand, so a mode has to clear old bits as well as
    // set its own. Mode 4 must end as shading 2 with the variant, mode 0 as shading 0 without it.
    record->flags |= (3u << 1) | kObjectShadingVariant;
    ObjectTextSettings settings;
    settings.surfaceMode = c.mode;
    settings.changeMask = kSettingSurfaceMode;
    ObjectTextSettings current;
    ASSERT_EQ(ApplyObjectSettings(settings, h, current, 0, 0), 0);
    EXPECT_EQ((record->flags & kObjectShadingMask) >> 1, c.shading);
    EXPECT_EQ((record->flags & kObjectShadingVariant) != 0, c.variant);
  }
}

TEST_F(ObjectSettingsTest, SmoothingModesMarkEveryPolygonOrSmoothAutomatically) {
  const std::int16_t h = SettingsMesh();
  const std::int16_t model = GetObjectRecord(h)->dataIndex;
  ObjectRecord* record = GetObjectRecord(h);
  // Marking comes first: a new mesh could pass the unmarked case without any work, whereas after
  // mode 1 the 0x20 bits must really be cleared.
  for (const int mode : {1, 0}) {
    SCOPED_TRACE(mode);
    record->state |= kStateSmoothingComputed;
    record->flags |= kObjectMixedSmoothing;
    ObjectTextSettings settings;
    settings.smoothingMode = mode;
    settings.changeMask = kSettingSmoothing;
    ObjectTextSettings current;
    ASSERT_EQ(ApplyObjectSettings(settings, h, current, 0, 0), 0);
    for (int i = 0; i < 2; ++i) EXPECT_EQ((GetModelPolygon(model, i)->flags & 0x20) != 0, mode == 1);
    EXPECT_EQ(record->state & kStateSmoothingComputed, 0u);
    EXPECT_EQ(record->flags & kObjectMixedSmoothing, 0u);
  }
  EXPECT_EQ(services.Count("AutoSmoothCurrentModel"), 0);

  // Mode 2 leaves the polygons to the automatic smoother, which is handed the model index and not
  // the object handle.
  ApplySmoothingMode(h, 2);
  ASSERT_EQ(services.Count("AutoSmoothCurrentModel"), 1);
  EXPECT_EQ(services.calls.back().code, 0);
  EXPECT_EQ(services.calls.back().handle, model);
}

TEST_F(ObjectSettingsTest, MapNamesAndValuesReachTheCurrentSettingsByMask) {
  const std::int16_t h = SettingsMesh();
  ObjectTextSettings settings;
  settings.surfaceMapName.Assign("wood.bmp");
  settings.surfaceMapValueA = 5;
  settings.surfaceMapValueB = 6;
  settings.pictureMapName.Assign("logo.tga");
  settings.pictureMapValueA = 7;
  settings.pictureMapValueB = 8;
  // Names and their values have separate mask bits. Surface value A and picture value B are left
  // out, so current keeps 0 and 1 there although 5 and 8 were supplied.
  settings.changeMask = kSettingSurfaceMap | kSettingSurfaceMapB | kSettingPictureMap | kSettingPictureMapA;
  ObjectTextSettings current;
  ASSERT_EQ(ApplyObjectSettings(settings, h, current, 0, 0), 0);
  EXPECT_TRUE(current.surfaceMapName == "wood.bmp");
  EXPECT_EQ(current.surfaceMapValueA, 0);
  EXPECT_EQ(current.surfaceMapValueB, 6);
  EXPECT_TRUE(current.pictureMapName == "logo.tga");
  EXPECT_EQ(current.pictureMapValueA, 7);
  EXPECT_EQ(current.pictureMapValueB, 1);
}

TEST_F(ObjectSettingsTest, ResetClearAndLoadColour) {
  ObjectTextSettings settings;
  settings.surfaceMode = 4;
  settings.pictureMapSizePercent = 30;
  settings.pictureMapName.Assign("x.gif");
  settings.changeMask = 0xFFFFFFFFu;
  // The three resets differ in what happens to the mask: ResetFields keeps it, Clear removes the
  // low 17 bits and leaves 0xFFFE0000, and Reinit sets it to 0.
  settings.ResetFields();
  EXPECT_EQ(settings.surfaceMode, 2);
  EXPECT_EQ(settings.pictureMapSizePercent, 100);
  EXPECT_TRUE(settings.pictureMapName == "");
  EXPECT_EQ(settings.changeMask, 0xFFFFFFFFu);
  settings.Clear();
  EXPECT_EQ(settings.changeMask, 0xFFFFFFFFu & ~0x1FFFFu);
  EXPECT_EQ(settings.Reinit().changeMask, 0u);

  const std::int16_t h = SettingsMesh(1, 2, 3, 4);
  settings.LoadColour(h);
  EXPECT_EQ(settings.red, 1);
  EXPECT_EQ(settings.transparency, 4);
  settings.LoadColour(4000);
  EXPECT_EQ(settings.red, 0);
  EXPECT_EQ(settings.transparency, 0);

  ASSERT_EQ(SetObjectColour(h, 7, 8, 9), 0);
  std::uint8_t rgb[3] = {};
  ASSERT_EQ(GetObjectColour(h, &rgb[0], &rgb[1], &rgb[2]), 0);
  EXPECT_EQ(rgb[0], 7);
  EXPECT_EQ(rgb[2], 9);
  EXPECT_EQ(GetObjectRecord(h)->color[3], 0);
  EXPECT_EQ(GetObjectColour(4000, &rgb[0], &rgb[1], &rgb[2]), -1);
}

TEST_F(ObjectSettingsTest, ApplyingToAllReachesTheMeshesBelowSelectedGroupsOnly) {
  const std::int16_t a = SettingsMesh();
  const std::int16_t b = SettingsMesh();
  const std::int16_t lone = SettingsMesh();
  const std::int16_t group = CreateObject(0, -1, -1);
  ASSERT_GE(group, 0);
  Adopt(group, a);
  Adopt(group, b);
  TheSelectionManager().Select(group, 1);
  // A distinct value on the group shows that the settings pass through it to the meshes below
  // without changing the group itself.
  GetObjectRecord(group)->color[0] = 77;

  ObjectTextSettings settings;
  settings.red = 99;
  settings.changeMask = kSettingRed;
  ApplyObjectSettingsToAll(settings, 1, 0);
  EXPECT_EQ(GetObjectRecord(a)->color[0], 99);
  EXPECT_EQ(GetObjectRecord(b)->color[0], 99);
  EXPECT_EQ(GetObjectRecord(lone)->color[0], 10);
  EXPECT_EQ(GetObjectRecord(group)->color[0], 77);
  EXPECT_EQ(services.Count("RecordUndo"), 2);
  EXPECT_EQ(services.Count("SetReducedZoomAndRedraw"), 2);

  services.Clear();
  // With the stop flag already up nothing is applied: mesh a keeps 99 rather than 5, and no undo
  // step is recorded.
  StopFlag = 1;
  settings.red = 5;
  ApplyObjectSettingsToAll(settings, 1, 0);
  EXPECT_EQ(GetObjectRecord(a)->color[0], 99);
  EXPECT_EQ(services.Count("RecordUndo"), 0);
}

TEST_F(ObjectSettingsTest, MapFlagsFollowTheInstalledLinksOfEachKind) {
  const std::int16_t h = SettingsMesh();
  const std::int16_t other = SettingsMesh();
  SetCurrentObject(h);
  GetObjectRecord(h)->state = 0x803;
  // The kind sits above the low eight flag bits, and the owning object's handle in the first of
  // the values. Kind 3 therefore gives 0x300 plus the in-use bit.
  const auto linkOf = [](std::uint32_t kind, std::int16_t owner) {
    LinkRecord record{};
    record.flags = (kind << 8) | kLinkInUse;
    record.useCount = 1;
    record.values816to819[0] = static_cast<std::uint16_t>(owner);
    return record;
  };
  std::int32_t number = -1;
  for (LinkRecord record : {linkOf(1, h), linkOf(2, h), linkOf(3, other)}) ASSERT_EQ(AllocLinkRecord(&record, &number), 0);
  // This link names h but has a use count of 0, so kind 3 must not show up in the object's state;
  // the other kind 3 link is skipped because it belongs to another object.
  LinkRecord unused = linkOf(3, h);
  unused.useCount = 0;
  ASSERT_EQ(AllocLinkRecord(&unused, &number), 0);

  UpdateObjectMapFlags(1);
  // Kinds 1 and 2 together add 0x8 and 0x40: 0x803 becomes 0x84B, and that whole word is what
  // change 37 reports.
  EXPECT_EQ(GetObjectRecord(h)->state, 0x803u | 0x8u | 0x40u);
  ASSERT_FALSE(services.changeValues.empty());
  EXPECT_EQ(services.changeValues.back(), std::make_pair(37, double(0x84B)));

  // The model holds no links: the word stays as it was.
  GetObjectRecord(h)->state = 0x807;
  services.Clear();
  UpdateObjectMapFlags(0);
  EXPECT_EQ(GetObjectRecord(h)->state, 0x807u);
  EXPECT_TRUE(services.changeValues.empty());

  // A kind-3 leading link replaces the earlier kind bits.
  GetObjectRecord(h)->state = 0x84B;
  // With argument 0 the links held by the model count, not the owner stored in them, so a link
  // naming the other object still applies. 0x84B loses 0x48 and gains 0x4, which gives 0x807.
  LinkRecord kind3 = linkOf(3, other);
  ASSERT_EQ(AddModelLink(CurrentModelIndex, &kind3, &number), 0);
  UpdateObjectMapFlags(0);
  EXPECT_EQ(GetObjectRecord(h)->state, 0x807u);
}

TEST(ObjectSettingsConversions, ValuesPercentagesAndLimits) {
  EXPECT_DOUBLE_EQ(StrengthToValue(127), 1.0);
  EXPECT_EQ(ValueToStrength(0.5), 63);
  EXPECT_NEAR(FactorToPercent(1.6), 60.0001, 1e-9);
  EXPECT_DOUBLE_EQ(PercentToFactor(25), 1.25);
  double limits[4];
  // A size of 60 percent centred in the full range leaves 20 percent on either side: of 65535 that
  // is 13107 for the lower limits and 52428 for the upper ones.
  SizePercentLimits(60, 65535, 65535, limits);
  EXPECT_DOUBLE_EQ(limits[0], 20 * 655.35);
  EXPECT_DOUBLE_EQ(limits[1], limits[0]);
  EXPECT_DOUBLE_EQ(limits[2], 80 * 655.35);
  EXPECT_DOUBLE_EQ(limits[3], limits[2]);
}

}  // namespace
