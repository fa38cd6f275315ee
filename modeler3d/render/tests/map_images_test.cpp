/*
 * Prepares pictures for use as maps and checks what that leaves behind: the map's state and size,
 * the pyramid block that belongs to the picture, and the entry in the global table of cached
 * pictures. MapImagesTest owns a registry and starts each test with an emptied table; its tests
 * call PrepareMapImage before they ask for render data. The fixtures further down, built on
 * GeometryFixture, check the feature bits gathered from links, the projection matrix taken from a
 * camera, and the link counts of meshes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "geometry/link_records.h"
#include "geometry/memory_block.h"
#include "geometry/memory_status.h"
#include "images/image_buffer.h"
#include "images/image_registry.h"
#include "render/cached_pictures.h"
#include "render/map_images.h"

namespace {

// Reports a fixed amount of free memory, so a test can stand exactly on either side of the limit
// that decides whether pyramids are kept. SetMemoryStatusSource receives its address, so the
// object must outlive its use as the source.
class FixedMemory : public MemoryStatusSource {
 public:
  explicit FixedMemory(std::uint64_t bytes) : bytes_(bytes) {}
  std::uint64_t AvailableBytes() const override { return bytes_; }

 private:
  std::uint64_t bytes_;
};

// Differs from a plain ImageBuffer in the answer of QueryKind alone, so a map that ends up not
// sampled owes that to the kind and not to its size or format.
class UnsampledPicture : public ImageBuffer {
 public:
  using ImageBuffer::ImageBuffer;
  int QueryKind() override { return kUnsampledPictureKind; }
};

class MapImagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The table is global and outlasts a test. Setting the mark does not empty it; the look-up
    // below does that, and its outputs are ignored.
    CachedPictureTableReset = 1;
    int flags;
    MemoryBlock* pyramid;
    ImageBase* converted;
    FindCachedPicture(ImageHandle(), &flags, &pyramid, &converted);
  }
  // Runs even when an ASSERT leaves a test early, when the source would otherwise still point at a
  // FixedMemory whose stack frame is gone.
  void TearDown() override { SetMemoryStatusSource(nullptr); }

  // Gives the picture up with release(), so the unique_ptr no longer frees it; callers reach it
  // through the returned handle.
  ImageHandle Register(std::unique_ptr<ImageBuffer> image) {
    ImageHandle handle;
    registry_.FindOrAdd(image.release(), &handle);
    return handle;
  }
  ImageHandle Picture(int w, int h, std::uint16_t code = pixel_code::kRgba32) {
    ImageDesc desc;
    desc.width = w;
    desc.height = h;
    desc.format = PixelFormat(code);
    return Register(std::make_unique<ImageBuffer>(desc));
  }

  ImageRegistry registry_;
};

TEST_F(MapImagesTest, AMipMappedPictureGetsItsPyramidAndDescription) {
  const ImageHandle handle = Picture(3, 3);
  auto* image = static_cast<ImageBuffer*>(handle.GetImage());
  // Pixels hold 40x + 7y + k, so channel k adds up to 423 + 9k over the nine pixels and averages
  // 47 + k. No value exceeds 97, so the cast to a byte loses nothing.
  std::uint32_t sums[4] = {};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x)
      for (int k = 0; k < 4; ++k) sums[k] += image->GetPixelAddress(x, y)[k] = static_cast<std::uint8_t>(x * 40 + y * 7 + k);
  MapPicture map{handle, 0, 1, nullptr};
  int w = -1, h = -1;
  ASSERT_EQ(PrepareMapImage(&map, &w, &h), 0);
  EXPECT_EQ(map.state, kMapSampledMipMapped);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 3);
  ASSERT_NE(map.pyramid, nullptr);
  // The map borrows the pyramid: the block is the one held by the picture's own map flags.
  EXPECT_EQ(map.pyramid, image->mapFlags.GetTextureCache());

  ImageBuffer* picture = nullptr;
  MipPyramidDescription description{};
  ASSERT_EQ(GetMapImageForRender(&picture, &description, &map, &w, &h), 0);
  EXPECT_EQ(picture, image);
  EXPECT_EQ(description.inUse, 1);
  EXPECT_EQ(description.levelCount, 2);
  EXPECT_EQ(description.pyramid, map.pyramid);
  // The first offset leads to the averaged level, not to the full-size pixels. Here 3 x 3 shrinks
  // to one pixel, so channel 0 must read 423 / 9 = 47.
  const std::uint8_t* level1 = map.pyramid->Base() + description.levelOffsets[0];
  for (int k = 0; k < 4; ++k) EXPECT_EQ(level1[k], sums[k] / 9) << k;

  int flags = 0;
  MemoryBlock* cached = nullptr;
  ImageBase* converted = nullptr;
  ASSERT_EQ(FindCachedPicture(handle, &flags, &cached, &converted), 1);
  EXPECT_EQ(flags, kCachedPyramid);
  EXPECT_EQ(cached, map.pyramid);

  // Prepared again, the same pyramid is used; marked out of date, it is rebuilt in its block.
  MemoryBlock* first = map.pyramid;
  ASSERT_EQ(PrepareMapImage(&map, &w, &h), 0);
  EXPECT_EQ(map.pyramid, first);
  // Blue of pixel (0, 0) goes from 0 to 255.
  image->GetPixelAddress(0, 0)[0] = 255;
  // Bit 2 is how a change of pixels is announced. The preparation rebuilds the pyramid and sets
  // the bit back to 0.
  image->mapFlags.SetBit2(1);
  ASSERT_EQ(PrepareMapImage(&map, &w, &h), 0);
  EXPECT_EQ(map.state, kMapSampledMipMapped);
  EXPECT_EQ(image->mapFlags.GetBit2(), 0);
  // The averaged level starts right behind the header. With the new blue the sum is 423 + 255 =
  // 678, and 678 / 9 gives 75 in whole numbers.
  EXPECT_EQ(map.pyramid->Base()[kMipHeaderBytes], (sums[0] + 255) / 9);
}

TEST_F(MapImagesTest, PicturesTooLargeForAPyramidAreSampledAsTheyAre) {
  const ImageHandle handle = Picture(2048, 1024, pixel_code::kGrey8);
  MapPicture map{handle, 0, 1, nullptr};
  int w = 0, h = 0;
  ASSERT_EQ(PrepareMapImage(&map, &w, &h), 0);
  EXPECT_EQ(map.state, kMapSampledAsIs);
  EXPECT_EQ(map.mipMapWanted, 0);
  EXPECT_EQ(map.pyramid, nullptr);
  // The picture has a block object even without a pyramid, so whether one exists is asked with
  // HoldsMemory and not by comparing the pointer with null.
  EXPECT_FALSE(handle.GetImage()->mapFlags.GetTextureCache()->HoldsMemory());
  EXPECT_EQ(w, 2048);
  EXPECT_EQ(h, 1024);
  ImageBuffer* picture = nullptr;
  MipPyramidDescription description{};
  // Set beforehand so that the 0 expected below must have been written by the call.
  description.inUse = 1;
  GetMapImageForRender(&picture, &description, &map, &w, &h);
  EXPECT_EQ(description.inUse, 0);
  EXPECT_EQ(description.pyramid, nullptr);
}

TEST_F(MapImagesTest, APictureOfTheUnsampledKindCountsAsEmpty) {
  ImageDesc desc;
  desc.width = 8;
  desc.height = 4;
  desc.format = PixelFormat(pixel_code::kRgba32);
  const ImageHandle handle = Register(std::make_unique<UnsampledPicture>(desc));
  MapPicture map{handle, 0, 1, nullptr};
  // Starting at -1 shows that the zeros are written by the preparation and are not left over.
  int w = -1, h = -1;
  ASSERT_EQ(PrepareMapImage(&map, &w, &h), 0);
  EXPECT_EQ(map.state, kMapNotSampled);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  // For a map that is not sampled, GetMapImageSize leaves the caller's values as they are, so
  // callers must set them first.
  w = h = 5;
  GetMapImageSize(&map, &w, &h);
  EXPECT_EQ(w, 5);
  // Drops the map's own reference; the handle held by the test still leads to the picture.
  DestroyMapImage(&map);
  EXPECT_EQ(map.picture.GetEntry(), nullptr);
  // The registry keeps the picture.
  EXPECT_NE(handle.GetImage(), nullptr);
}

TEST_F(MapImagesTest, TheCacheKeepsOneEntryPerPictureWithItsFlagsCombined) {
  const ImageHandle a = Picture(2, 2), b = Picture(2, 2);
  MemoryBlock pyramid;
  ASSERT_EQ(AddCachedPicture(a, kCachedConverted, nullptr, std::make_unique<ImageBuffer>()), 0);
  // The second call for the same picture adds its flag and pyramid to the existing entry. Its null
  // picture argument does not wipe out the converted one stored by the first call.
  ASSERT_EQ(AddCachedPicture(a, kCachedPyramid, &pyramid, nullptr), 0);
  int flags = 0;
  MemoryBlock* cached = nullptr;
  ImageBase* converted = nullptr;
  ASSERT_EQ(FindCachedPicture(a, &flags, &cached, &converted), 1);
  EXPECT_EQ(flags, kCachedConverted | kCachedPyramid);
  EXPECT_EQ(cached, &pyramid);
  EXPECT_NE(converted, nullptr);
  // A miss also resets all three outputs, so nothing of the hit on the other picture remains in
  // them.
  EXPECT_EQ(FindCachedPicture(b, &flags, &cached, &converted), 0);
  EXPECT_EQ(flags, 0);
  EXPECT_EQ(cached, nullptr);
  EXPECT_EQ(converted, nullptr);
  int entries = 0;
  for (const CachedPictureEntry& e : CachedPictures) entries += e.picture.GetEntry() != nullptr;
  EXPECT_EQ(entries, 1);
}

TEST_F(MapImagesTest, AFullTableRefusesANewPicture) {
  // Each turn registers a new picture, because adding one that is already in the table would join
  // its entry and use up no place.
  for (int i = 0; i < kCachedPictureEntries; ++i) ASSERT_EQ(AddCachedPicture(Picture(1, 1), 0, nullptr, nullptr), 0);
  EXPECT_EQ(AddCachedPicture(Picture(1, 1), 0, nullptr, nullptr), -1);
  EXPECT_EQ(AddCachedPicture(ImageHandle(), 0, nullptr, nullptr), -1);
}

TEST_F(MapImagesTest, ReleasingEmptiesTheEntriesAndKeepsPyramidsWhileMemoryLasts) {
  struct Case {
    std::uint64_t available;
    bool pyramidKept;
  };
  // The limit is inclusive: with 4000000 bytes available the pyramid stays in the picture, with
  // one byte less it is freed. The table entry goes in both cases.
  for (const Case c : {Case{4000000, true}, Case{3999999, false}}) {
    FixedMemory memory(c.available);
    SetMemoryStatusSource(&memory);
    const ImageHandle handle = Picture(16, 16);
    MapPicture map{handle, 0, 1, nullptr};
    int w, h;
    ASSERT_EQ(PrepareMapImage(&map, &w, &h), 0);
    ASSERT_EQ(map.state, kMapSampledMipMapped);
    ReleaseCachedPictures();
    EXPECT_EQ(handle.GetImage()->mapFlags.GetTextureCache()->HoldsMemory(), c.pyramidKept) << c.available;
    int flags = 0;
    MemoryBlock* cached = nullptr;
    ImageBase* converted = nullptr;
    EXPECT_EQ(FindCachedPicture(handle, &flags, &cached, &converted), 0);
    // The source must be taken back before the loop body ends and destroys the object it points
    // at.
    SetMemoryStatusSource(nullptr);
  }
}

TEST_F(MapImagesTest, AReleaseBeforeAnyLookUpDoesNothing) {
  const ImageHandle handle = Picture(2, 2);
  ASSERT_EQ(AddCachedPicture(handle, kCachedConverted, nullptr, std::make_unique<ImageBuffer>()), 0);
  // Puts the table back into the state of not yet initialised while an entry is in it, so the
  // release must leave that entry alone.
  CachedPictureTableReset = 1;
  ReleaseCachedPictures();
  EXPECT_NE(CachedPictures[0].converted, nullptr);
  int flags = 0;
  MemoryBlock* cached = nullptr;
  ImageBase* converted = nullptr;
  // The first look-up empties the table that counted as not yet initialised.
  EXPECT_EQ(FindCachedPicture(handle, &flags, &cached, &converted), 0);
  EXPECT_EQ(CachedPictures[0].converted, nullptr);
}

TEST_F(MapImagesTest, LinkFlagsGiveTheLayerFeatureBits) {
  struct Case {
    std::uint32_t flags;
    std::uint16_t bits;
  };
  // Bits 8 and 9 are read as one number: 0x300 gives 0x4, not the 0x8 and 0x40 of its two bits
  // taken singly. The field from bit 10 is compared as a whole as well, so 7 gives 0x200 but 4
  // gives nothing. The last row shows two fields combining.
  const Case cases[] = {
      {0x1, 0x1},        {0x20, 0x2},        {0x300, 0x4},       {0x100, 0x8},     {1u << 26, 0x10},
      {0x40, 0x20},      {0x200, 0x40},      {1u << 22, 0x80},   {1u << 23, 0x100}, {7u << 10, 0x200},
      {4u << 10, 0},     {0x3 | 0x300, 0x5},
  };
  // An entry without an image is enough, since the link's picture pointer only has to be non-null
  // here.
  ImageHandle::Entry entry;
  for (const Case& c : cases) {
    LinkRecord link{};
    link.flags = c.flags;
    link.picture = &entry;
    std::uint16_t features = 0;
    AddLayerFeatureBits(&features, &link);
    EXPECT_EQ(features, c.bits) << std::hex << c.flags;
    link.picture = nullptr;
    // A bit outside those the table produces. It must survive, since the function adds to the
    // caller's value and does not overwrite it.
    features = 0x400;
    AddLayerFeatureBits(&features, &link);
    EXPECT_EQ(features, 0x400);
  }
}

}  // namespace

#include "geometry/link_lists.h"
#include "geometry/object_store.h"
#include "model_builder.h"
#include "recording_services.h"

namespace {

class LayerFeaturesTest : public GeometryFixture {};

TEST_F(LayerFeaturesTest, AMeshsFeatureBitsComeFromItsLinksWithPictures) {
  const BuiltModel built = BuildModel({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
  ImageHandle::Entry entry;
  LinkRecord pictured{};
  pictured.flags = 0x3 | 0x300;
  pictured.picture = &entry;
  LinkRecord bare{};
  bare.flags = 0x20;
  std::int32_t number = -1;
  ASSERT_EQ(AddModelLink(built.model, &pictured, &number), 0);
  ASSERT_EQ(AddModelLink(built.model, &bare, &number), 0);
  // Starts with every link bit set, so stale ones must be cleared while the smoothing bit stays.
  // The pictured link gives 0x1 and 0x4; the bare link's 0x20 would give 0x2 if it had a picture.
  GetObjectRecord(built.object)->state |= kStateSurfaceLinkMask | kStateSmoothingComputed;
  ASSERT_EQ(UpdateObjectLayerFeatures(built.object), 0);
  EXPECT_EQ(GetObjectRecord(built.object)->state, kStateSmoothingComputed | 0x1 | 0x4);
  EXPECT_EQ(UpdateObjectLayerFeatures(-1), -1);
}

}  // namespace

#include <bit>
#include <cstring>

#include "geometry/model_store.h"
#include "geometry/scene_state.h"
#include "scene/camera_records.h"
#include "scene/current_object.h"

namespace {

class MapLinksTest : public GeometryFixture {};

TEST_F(MapLinksTest, ProjectionKindsZeroAndFifteenTakeTheSourcesCamera) {
  CameraRecord source{};
  source.transform.SetIdentity();
  source.rotation.SetIdentity();
  // Not a true rotation: the factor 2 on x makes the order of the matrix steps visible in the
  // result.
  source.rotation.m[0] = 2;
  source.position = {1, 2, 3};
  source.distance = 40;
  source.lens = 600;
  for (const std::uint32_t projection : {0u, 15u}) {
    LinkRecord map{};
    map.flags = projection << 10;
    BuildMapProjectionMatrix(source, &map);
    float m[16];
    std::memcpy(m, map.block836, sizeof m);
    Matrix4 expected = source.transform;
    // x and y of the position are subtracted but z is added. The rotation is applied to the moved
    // space, so m[3] becomes 2 * -1 = -2 and would be -1 the other way round.
    TranslateMatrix(expected.m, -1, -2, 3);
    Mat4Multiply(expected.m, source.rotation.m, expected.m);
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(m[i], expected.m[i]) << projection << " element " << i;
    EXPECT_FLOAT_EQ(m[3], -2.0f) << "the rotation scales the moved x";
    // Lens and distance are kept as the bit patterns of floats, in that order, so they are
    // compared as bits and not as numbers.
    EXPECT_EQ(map.values837to838[0], std::bit_cast<std::uint32_t>(600.0f));
    EXPECT_EQ(map.values837to838[1], std::bit_cast<std::uint32_t>(40.0f));
  }
  LinkRecord quad{};
  quad.flags = 1u << 10;
  BuildMapProjectionMatrix(source, &quad);
  float m[16];
  std::memcpy(m, quad.block836, sizeof m);
  // Indices 0, 5, 10 and 15 are the diagonal, so projection kind 1 yields the identity whatever
  // the camera holds.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], i % 5 == 0 ? 1.0f : 0.0f);
  EXPECT_EQ(quad.values837to838[0], 0u) << "other kinds keep their lens";
}

TEST_F(MapLinksTest, LinkCountsOfTheCurrentMeshAndOfAllMeshes) {
  const BuiltModel a = BuildModel({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {{0, 1, 2}, {1, 3, 2}});
  const BuiltModel b = BuildModel({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
  GetModelRecord(a.model)->linkCount = 2;
  GetModelRecord(b.model)->linkCount = 3;
  // A mark left from earlier must neither hide the mesh from the count nor be there afterwards: 2
  // + 3 links are expected with the mark set on the first mesh.
  GetObjectRecord(a.object)->flags |= kObjectMarkedForDeletion;
  EXPECT_EQ(CountMeshLayerLinks(0), 5);
  EXPECT_EQ(GetObjectRecord(a.object)->flags & kObjectMarkedForDeletion, 0u);

  // Per-polygon links: the polygons' own links count too, here every
  // polygon's since the model has no leading links.
  GetObjectRecord(a.object)->flags |= 0x80000;
  // With the per-polygon flag set, this field is read as the number of links the polygon owns.
  GetModelPolygon(a.model, 0)->vectorsPerSide = 1;
  GetModelPolygon(a.model, 1)->vectorsPerSide = 4;
  EXPECT_EQ(CountMeshLayerLinks(1), 2 + 1 + 4 + 3);
  // Polygons whose link slot lies below the leading count share the model's links. Polygon 0 now
  // drops out with its 1 while polygon 1 in slot 1 keeps its 4, so the sum falls from 10 to 9.
  GetModelRecord(a.model)->leadingLinkCount = 1;
  GetModelPolygon(a.model, 1)->linkSlot = 1;
  EXPECT_EQ(CountMeshLayerLinks(1), 2 + 4 + 3) << "a polygon on the model's first link owns none";

  SetCurrentObject(a.object);
  // Mode 2 looks at the current object alone. With per-polygon links it takes the polygon under
  // the edit cursor, here polygon 1 with 4; a mesh without that flag gives its model's 3.
  CurrentEditCursor.polygonFirst = 1;
  EXPECT_EQ(CountMeshLayerLinks(2), 4);
  SetCurrentObject(b.object);
  EXPECT_EQ(CountMeshLayerLinks(2), 3);
  SetCurrentObject(-1);
  EXPECT_EQ(CountMeshLayerLinks(2), 0);
}

}  // namespace
