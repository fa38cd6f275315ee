// Numbering, pairing and counting of the automatic map links before a render.
#include <gtest/gtest.h>

#include <cstdint>

#include "geometry/link_records.h"
#include "geometry/object_store.h"
#include "model_builder.h"
#include "recording_services.h"
#include "render/environment_links.h"
#include "render/render_state.h"

namespace {

// Gives each test one triangle whose object can own map links, and keeps RenderOptions so that
// switching mirror maps on or off does not reach the next test.
class EnvironmentLinksTest : public GeometryFixture {
 protected:
  void SetUp() override {
    GeometryFixture::SetUp();
    kept = RenderOptions;
    built = BuildModel({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
    ObjectRecord* owner = GetObjectRecordRaw(built.object);
    // The owner must have this bit for its links to be counted; the second test clears it to show
    // that.
    owner->flags |= 0x2000;
    owner->state |= 0x8 | 0x44;
  }
  void TearDown() override {
    RenderOptions = kept;
    GeometryFixture::TearDown();
  }
  // Allocates a link of the given kind, held in bits 8 and 9, and returns its number. The partner
  // starts as 7, a value that pairing does not produce here, so a link that was passed over can be
  // told from one that was set to no partner.
  std::int32_t Link(std::uint32_t kind, ImageHandle::Entry* picture, std::uint32_t extra = 0x40000) {
    LinkRecord link{};
    link.flags = kLinkInUse | (kind << 8) | extra;
    link.picture = picture;
    link.partner = 7;
    LinkOwner(link) = static_cast<std::uint16_t>(built.object);
    std::int32_t number = -1;
    EXPECT_EQ(AllocLinkRecord(&link, &number), 0);
    return number;
  }
  BuiltModel built;
  std::uint32_t kept = 0;
  // Two separate entries, as pairing depends on whether two links show the same picture.
  ImageHandle::Entry environment, automatic;
};

TEST_F(EnvironmentLinksTest, AnEnvironmentMapRidesWithTheAutomaticPictureOfItsOwner) {
  const std::int32_t one = Link(1, &environment), three = Link(3, &automatic);
  // Kind 0 with the same picture as the environment map, to show that the kind decides and not the
  // picture.
  const std::int32_t plain = Link(0, &environment);
  int kindOne = -1, kindTwoThree = -1;
  RenderOptions |= 0x8;
  PrepareEnvironmentLinks(&kindOne, &kindTwoThree);
  EXPECT_EQ(kindOne, 0) << "built with the kind-3 picture";
  EXPECT_EQ(kindTwoThree, 1);
  EXPECT_EQ(LinkOwnIndex(*GetLinkRecord(one)), one);
  EXPECT_EQ(LinkOwnIndex(*GetLinkRecord(three)), three);
  EXPECT_EQ(GetLinkRecord(three)->partner, one);
  EXPECT_EQ(GetLinkRecord(one)->partner, three);
  EXPECT_EQ(GetLinkRecord(plain)->partner, 7) << "not an automatic map";
  int count = -1;
  CountEnvironmentMapsToBuild(&count);
  EXPECT_EQ(count, 1) << "the paired kind-1 map is not built alone";

  // Showing the same picture, the automatic map takes no partner.
  GetLinkRecord(three)->picture = &environment;
  PrepareEnvironmentLinks(&kindOne, &kindTwoThree);
  EXPECT_EQ(GetLinkRecord(three)->partner, kNoPartner);
  // Pairing need not be mutual: the kind-3 link has lost its partner, while the kind-1 link still
  // names the kind-3 one.
  EXPECT_EQ(GetLinkRecord(one)->partner, three);

  // With mirror maps off only the environment map counts, alone.
  RenderOptions &= ~0x8u;
  PrepareEnvironmentLinks(&kindOne, &kindTwoThree);
  EXPECT_EQ(kindOne, 1);
  EXPECT_EQ(kindTwoThree, 0);
  EXPECT_EQ(GetLinkRecord(one)->partner, kNoPartner);
  CountEnvironmentMapsToBuild(&count);
  EXPECT_EQ(count, 1);
}

TEST_F(EnvironmentLinksTest, OwnersOutOfUseAreNotCountedAndAMissingOwnerEndsTheCount) {
  Link(1, &environment);
  int count = -1;
  GetObjectRecordRaw(built.object)->flags &= ~0x2000u;
  CountEnvironmentMapsToBuild(&count);
  EXPECT_EQ(count, 0);
  GetObjectRecordRaw(built.object)->flags |= 0x2000u;
  LinkRecord orphan{};
  orphan.flags = kLinkInUse | (1u << 8);
  orphan.partner = kNoPartner;
  // No object has this number. The link is allocated between two kind-1 links with a real owner,
  // so a count that skipped it would give 2 instead of 1.
  LinkOwner(orphan) = 0x7FFF;
  std::int32_t number = -1;
  ASSERT_EQ(AllocLinkRecord(&orphan, &number), 0);
  Link(1, &automatic);
  int kindOne = 0, kindTwoThree = 0;
  // Has to run before the count, which looks at the partners, because Link leaves 7 in them.
  PrepareEnvironmentLinks(&kindOne, &kindTwoThree);
  CountEnvironmentMapsToBuild(&count);
  EXPECT_EQ(count, 1) << "the count stops at the link without an owner";
}

}  // namespace
