// Removing maps of chosen kinds from the meshes and the map uses of their pictures.
#include <gtest/gtest.h>

#include <memory>

#include "geometry/link_lists.h"
#include "geometry/model_store.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/vector_records.h"
#include "images/image_buffer.h"
#include "model_builder.h"
#include "recording_services.h"
#include "render/link_compaction.h"
#include "render/surface_links.h"
#include "scene/current_object.h"

namespace {

class SurfaceLinksTest : public GeometryFixture {
 protected:
  void SetUp() override {
    GeometryFixture::SetUp();
    picture.image = std::make_unique<ImageBuffer>();
    picture.valid = true;
  }
  int Uses() { return picture.image->mapFlags.GetUseCount(); }
  // A quad whose corners carry one layer for each of two maps of the same
  // picture: the first of map kind 1, the second a plain picture map.
  // The quad's object is current.
  std::int16_t TwoMapQuad() { return MappedQuad({0x40001u | (1u << 8), 0x40001u}).model; }
  BuiltModel MappedQuad(const std::vector<std::uint32_t>& maps) {
    const auto layers = static_cast<std::int32_t>(maps.size());
    const BuiltModel built = BuildModel({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 1, 2, 3}}, 4 * layers, 0);
    for (int k = 0; k < 4; ++k) GetModelEdge(built.model, k)->vectorIndex = layers * k;
    for (std::uint32_t flags : maps) {
      LinkRecord map{};
      map.flags = flags;
      map.picture = &picture;
      std::int32_t number = -1;
      EXPECT_EQ(AddModelLink(built.model, &map, &number), 0);
      AdjustPictureMapUse(&picture, 1);
    }
    ModelPolygon* polygon = GetModelPolygon(built.model, 0);
    polygon->linkSlot = 0;
    polygon->vectorsPerSide = static_cast<std::int16_t>(layers);
    polygon->flags |= 0x4 | 0x8;
    SetCurrentObject(built.object);
    return built;
  }
  ImageHandle::Entry picture;
};

TEST_F(SurfaceLinksTest, PictureUsesFollowTheModes) {
  ImageHandle::Entry other;
  other.image = std::make_unique<ImageBuffer>();
  other.valid = true;
  AdjustPictureMapUse(&picture, 1);
  AdjustPictureMapUse(&picture, 1);
  RememberMapPicture(&picture);
  AdjustPictureMapUse(&other, 2);
  EXPECT_EQ(Uses(), 1);
  EXPECT_EQ(other.image->mapFlags.GetUseCount(), 1);
  AdjustPictureMapUse(&picture, 3);
  AdjustPictureMapUse(&picture, 3);
  EXPECT_EQ(Uses(), 0) << "never below 0";
  AdjustPictureMapUse(&picture, 7);
  EXPECT_EQ(Uses(), 0);
}

TEST_F(SurfaceLinksTest, PictureUseReachesZeroOnlyWhenBothMapsAreGone) {
  const std::int16_t model = TwoMapQuad();
  ASSERT_EQ(Uses(), 2);
  ProcessSurfaceLinks(kRemoveKindOneMaps, 0);
  EXPECT_EQ(Uses(), 1);
  EXPECT_EQ(GetModelRecord(model)->linkCount, 1);
  EXPECT_EQ(GetModelPolygon(model, 0)->vectorsPerSide, 1);
  EXPECT_EQ(GetModelPolygon(model, 0)->flags & 0x8, 0u);
  EXPECT_EQ(GetModelPolygon(model, 0)->flags & 0x4, 0x4u) << "the plain picture map stays";
  EXPECT_EQ(GetModelRecord(model)->vectorRecordCount, 4);

  ProcessSurfaceLinks(kRemovePictureMaps, 1);
  EXPECT_EQ(Uses(), 0);
  EXPECT_EQ(GetModelRecord(model)->linkCount, 0);
  EXPECT_EQ(GetModelPolygon(model, 0)->vectorsPerSide, 0);
  EXPECT_EQ(GetModelPolygon(model, 0)->flags & 0x4, 0u);
  EXPECT_EQ(services.Count("RecordUndo"), 1);
}

// Each object of a selection has its maps replaced in turn: the removal
// keeps to the current object and what hangs below it.
TEST_F(SurfaceLinksTest, OnlyTheCurrentObjectAndItsChildrenLoseTheirMaps) {
  constexpr std::uint32_t kKindOneMap = 0x40001u | (1u << 8);
  const struct {
    const char* what;
    int current;
    bool loses[3];
  } cases[] = {{"a parent and its child", 0, {true, true, false}},
               {"an object beside them", 2, {false, false, true}},
               {"a child alone", 1, {false, true, false}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const BuiltModel quads[3] = {MappedQuad({kKindOneMap}), MappedQuad({kKindOneMap}), MappedQuad({kKindOneMap})};
    Adopt(quads[0].object, quads[1].object);
    const int uses = Uses();
    SetCurrentObject(quads[c.current].object);
    ProcessSurfaceLinks(kRemoveKindOneMaps, 0);
    int lost = 0;
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(GetModelRecord(quads[k].model)->linkCount, c.loses[k] ? 0 : 1) << k;
      EXPECT_EQ(GetModelPolygon(quads[k].model, 0)->flags & 0x8, c.loses[k] ? 0u : 0x8u) << k;
      lost += c.loses[k];
    }
    EXPECT_EQ(Uses(), uses - lost) << "the kept maps keep their picture's uses";
    EXPECT_EQ(CurrentObjectHandle, quads[c.current].object);
  }
}

TEST_F(SurfaceLinksTest, MapsWithoutAPictureStayWhateverTheirKind) {
  const BuiltModel built = BuildModel({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
  SetCurrentObject(built.object);
  LinkRecord map{};
  map.flags = 0x40000 | (2u << 8);
  std::int32_t number = -1;
  ASSERT_EQ(AddModelLink(built.model, &map, &number), 0);
  ProcessSurfaceLinks(kRemovePictureMaps, 0);
  EXPECT_EQ(GetModelRecord(built.model)->linkCount, 1);
  ProcessSurfaceLinks(kRemoveMirrorMaps, 0);
  EXPECT_EQ(GetModelRecord(built.model)->linkCount, 0);
}

TEST_F(SurfaceLinksTest, RemovingAPicturesLinksKeepsTheOtherPicturesLayer) {
  ImageHandle::Entry other;
  other.image = std::make_unique<ImageBuffer>();
  other.valid = true;
  const std::int16_t model = TwoMapQuad();
  std::uint16_t kept = 0;
  ASSERT_EQ(GetModelLinkIndex(model, 1, &kept), 0);
  GetLinkRecord(kept)->picture = &other;
  AdjustPictureMapUse(&picture, 3);
  AdjustPictureMapUse(&other, 1);
  // Layer 1 of every corner holds the corner's number, so the survivors show.
  for (int k = 0; k < 4; ++k) GetModelNormal(model, 2 * k + 1)->x = static_cast<float>(k + 10);

  ASSERT_EQ(RemoveLinksOfPicture(&picture, 0), 0);
  EXPECT_EQ(Uses(), 0);
  EXPECT_EQ(other.image->mapFlags.GetUseCount(), 1);
  const ModelPolygon* polygon = GetModelPolygon(model, 0);
  EXPECT_EQ(polygon->vectorsPerSide, 1);
  EXPECT_EQ(polygon->flags & 0x8, 0u) << "the kind-1 flag goes with the kind-1 map";
  EXPECT_EQ(polygon->flags & 0x4, 0x4u);
  EXPECT_EQ(GetModelRecord(model)->linkCount, 1);
  EXPECT_EQ(GetModelRecord(model)->vectorRecordCount, 4);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(GetModelNormal(model, GetModelEdge(model, k)->vectorIndex)->x, k + 10.0f);
  std::uint16_t left = 0;
  ASSERT_EQ(GetModelLinkIndex(model, 0, &left), 0);
  EXPECT_EQ(left, kept);
  EXPECT_EQ(services.Count("RecordUndo"), 1);
  LinkRecord removed{};
  for (std::uint32_t i = 0; i < 2; ++i) {
    ASSERT_EQ(GetLinkRecordCopy(&removed, static_cast<std::int32_t>(i)), 0);
    if (i != kept) {
      EXPECT_EQ(removed.flags & (0x2000000 | kLinkInUse), 0u);
    }
  }

  EXPECT_EQ(RemoveLinksOfPicture(&picture, 0), 0) << "nothing left to remove";
  EXPECT_EQ(services.Count("RecordUndo"), 1);
  EXPECT_EQ(GetModelRecord(model)->linkCount, 1);
}

struct PartnerCase {
  const char* what;
  bool partnerInUse;
  std::uint16_t expected;
};

TEST_F(SurfaceLinksTest, PartnersThatAreNoLongerInUseAreCleared) {
  const PartnerCase cases[] = {{"a partner in use stays", true, 1}, {"a dropped partner goes", false, 0xFFFF}};
  for (const PartnerCase& c : cases) {
    const BuiltModel built = BuildModel({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
    LinkRecord first{}, second{};
    std::int32_t a = -1, b = -1;
    ASSERT_EQ(AddModelLink(built.model, &first, &a), 0);
    ASSERT_EQ(AddModelLink(built.model, &second, &b), 0);
    GetLinkRecord(a)->partner = static_cast<std::uint16_t>(b);
    if (!c.partnerInUse) GetLinkRecord(b)->flags &= ~kLinkInUse;
    EXPECT_EQ(ClearDanglingLinkPartners(built.model, 1), 1);
    EXPECT_EQ(GetLinkRecord(a)->partner, c.partnerInUse ? b : 0xFFFF) << c.what;
    EXPECT_EQ(ClearDanglingLinkPartners(0, 0), 1);
    EXPECT_EQ(ClearDanglingLinkPartners(0, 2), 0) << "another mode";
    const BuiltModel bare = BuildModel({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
    EXPECT_EQ(ClearDanglingLinkPartners(bare.model, 1), 0) << "a model without links";
  }
}

}  // namespace
