/*
 * Checks how the registry keeps pictures under handles: adding, finding by picture or file name,
 * walking, removing and purging. Pictures are made by SmallImage and released into the registry,
 * which owns them from then on, while the tests keep raw pointers for comparison. A purge takes
 * two steps, FindUnusedImages to set the pending state and PurgeUnusedImages to act on it. Scene
 * prepares one picture for each reason to be kept and one with none.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "images/image_registry.h"
#include "test_files.h"

using namespace pixel_code;

namespace {

std::unique_ptr<ImageBuffer> SmallImage() {
  ImageDesc desc;
  desc.width = 2;
  desc.height = 2;
  desc.format = PixelFormat(kRgba32);
  return std::make_unique<ImageBuffer>(desc);
}

// Images kept for a use count, for usage bit 6, for being the background
// picture, and for nothing.
struct Scene {
  // Declared before the handles, so it is destroyed after them.
  ImageRegistry registry;
  ImageHandle used, keptByBit, background, unused;

  Scene() {
    // Hands back the raw pointer so that the caller can set usage flags on a picture the registry
    // already owns.
    auto add = [&](ImageHandle& handle) {
      ImageSource* image = SmallImage().release();
      registry.FindOrAdd(image, &handle);
      return image;
    };
    add(used)->mapFlags.SetUseCount(2);
    add(keptByBit)->mapFlags.SetBit6(1);
    add(background);
    add(unused);
    BackgroundPictureHandle = background;
  }
  // The background handle is global and outlives the scene; without this reset it would go on
  // naming an entry of a destroyed registry in later tests.
  ~Scene() { BackgroundPictureHandle = ImageHandle(); }

  std::vector<ImageSource*> Remaining() {
    std::vector<ImageSource*> images;
    // No handle is passed, so the caller holds no position: GetNext continues the walk that
    // GetFirst began.
    for (ImageSource* image = registry.GetFirst(nullptr); image; image = registry.GetNext(nullptr))
      images.push_back(image);
    return images;
  }
};

}  // namespace

TEST(ImageRegistryTest, FindOrAddGivesOneEntryPerImage) {
  ImageRegistry registry;
  ImageSource* a = SmallImage().release();
  ImageSource* b = SmallImage().release();
  ImageHandle first, again, other;
  EXPECT_EQ(registry.FindOrAdd(a, &first), 0);
  // Adding the same picture again also answers 0, but yields the handle of the existing entry
  // instead of a second one.
  EXPECT_EQ(registry.FindOrAdd(a, &again), 0);
  EXPECT_EQ(registry.FindOrAdd(b, &other), 0);
  EXPECT_TRUE(first == again);
  EXPECT_FALSE(first == other);
  EXPECT_EQ(registry.GetAt(other), b);
}

TEST(ImageRegistryTest, RemovedImagesAreGoneButHandlesStayHarmless) {
  ImageRegistry registry;
  ImageHandle a, b, c;
  registry.FindOrAdd(SmallImage().release(), &a);
  ImageSource* middle = SmallImage().release();
  registry.FindOrAdd(middle, &b);
  registry.FindOrAdd(SmallImage().release(), &c);
  registry.RemoveImage(b);
  // The handle b is not reset by the removal; it still names its entry, which now has no picture,
  // so lookups through it answer null or 0.
  EXPECT_EQ(registry.GetAt(b), nullptr);
  EXPECT_EQ(b.GetImage(), nullptr);
  EXPECT_EQ(b.IsInUse(0), 0);
  ImageHandle walk;
  // Walking with a handle sets it to the entry just returned. The emptied middle entry is skipped,
  // so the walk goes from a straight to c.
  EXPECT_EQ(registry.GetFirst(&walk), a.GetImage());
  EXPECT_EQ(registry.GetNext(&walk), c.GetImage());
  EXPECT_TRUE(walk == c);
  EXPECT_EQ(registry.GetNext(&walk), nullptr);
  // The entry can take a picture again.
  ImageSource* replacement = SmallImage().release();
  registry.ReplaceImage(replacement, b);
  EXPECT_EQ(registry.GetAt(b), replacement);
}

TEST(ImageRegistryTest, PurgeKeepsUsedPicturesAndHonoursBitSixByFlag) {
  Scene scene;
  std::vector<ImageHandle> told;
  scene.registry.SetRemovedHook([&](const ImageHandle& h) { told.push_back(h); });
  scene.registry.FindUnusedImages();
  EXPECT_EQ(scene.registry.IsPurgePending(), 1);
  // With 0, bit 6 protects a picture, so one of the four goes; the later purge with 1 ignores that
  // bit and removes keptByBit too. The use count and the background role protect in both cases.
  scene.registry.PurgeUnusedImages(0);
  EXPECT_EQ(scene.registry.IsPurgePending(), 0);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_TRUE(told[0] == scene.unused);
  // The survivors come back in the order in which Scene added them.
  EXPECT_EQ(scene.Remaining(),
            (std::vector<ImageSource*>{scene.used.GetImage(), scene.keptByBit.GetImage(), scene.background.GetImage()}));
  EXPECT_EQ(scene.keptByBit.IsInUse(0), 1);
  EXPECT_EQ(scene.keptByBit.IsInUse(1), 0);

  // The first purge cleared the pending state, so the search has to run again before another purge
  // can remove anything.
  scene.registry.FindUnusedImages();
  scene.registry.PurgeUnusedImages(1);
  EXPECT_EQ(scene.keptByBit.GetImage(), nullptr);
  EXPECT_EQ(scene.Remaining(), (std::vector<ImageSource*>{scene.used.GetImage(), scene.background.GetImage()}));
}

TEST(ImageRegistryTest, PurgeOfPicturesAllInUseDeletesNothing) {
  ImageRegistry registry;
  ImageHandle a, b;
  registry.FindOrAdd(SmallImage().release(), &a);
  registry.FindOrAdd(SmallImage().release(), &b);
  a.GetImage()->mapFlags.SetUseCount(1);
  b.GetImage()->mapFlags.SetUseCount(1);
  EXPECT_EQ(registry.Purge(), 0);
  EXPECT_EQ(registry.IsPurgePending(), 0);
  EXPECT_NE(a.GetImage(), nullptr);
  EXPECT_NE(b.GetImage(), nullptr);
  // Without the pending flag a purge does nothing.
  a.GetImage()->mapFlags.SetUseCount(0);
  registry.PurgeUnusedImages(1);
  EXPECT_NE(a.GetImage(), nullptr);
}

TEST(ImageRegistryTest, FindOrLoadReadsOnceWhateverTheLetterCase) {
  const std::string path = ScratchPath("Shared.tga");
  {
    // The block ends the life of the saved picture before loading starts, so the pixels checked
    // later come from the file.
    std::unique_ptr<ImageBuffer> picture = SmallImage();
    std::memset(picture->GetData(), 0x5A, picture->GetStorageSize());
    picture->SetCodec(PictureFile(picture_type::kTga, 0).CreateCodec(path.c_str()), 0);
    const PixelFormat rgba(kRgba32);
    ASSERT_EQ(picture->Save(&rgba), 0);
  }
  ImageRegistry registry;
  ImageHandle first, second;
  ASSERT_EQ(registry.FindOrLoad(path.c_str(), &first), 0);
  ASSERT_NE(first.GetImage(), nullptr);
  auto* loaded = static_cast<ImageBuffer*>(first.GetImage());
  // Pixel (1, 1) is the last of the 2 by 2 picture, so the check reaches the end of the data.
  EXPECT_EQ(loaded->GetPixelAddress(1, 1)[0], 0x5A);
  std::string shouted = path;
  // Taking the character as unsigned char matters because toupper is undefined for negative values
  // other than EOF.
  std::transform(shouted.begin(), shouted.end(), shouted.begin(), [](unsigned char c) { return std::toupper(c); });
  ASSERT_EQ(registry.FindOrLoad(shouted.c_str(), &second), 0);
  EXPECT_TRUE(first == second);
  EXPECT_EQ(registry.FindByName(shouted.c_str()), loaded);
}

TEST(ImageRegistryTest, AFailedLoadRegistersNothing) {
  ImageRegistry registry;
  ImageHandle kept;
  ImageSource* image = SmallImage().release();
  registry.FindOrAdd(image, &kept);
  // Starts out equal to a valid handle, so a failed load that cleared or changed its output would
  // show.
  ImageHandle out = kept;
  const std::string missing = ScratchPath("missing.tga");
  EXPECT_NE(registry.FindOrLoad(missing.c_str(), &out), 0);
  EXPECT_TRUE(out == kept);
  const std::string damaged = ScratchPath("damaged.tga");
  // Three bytes are fewer than a TGA header needs, so here the file exists but its content fails,
  // unlike the missing file above.
  WriteBytes(damaged, {1, 2, 3});
  EXPECT_NE(registry.FindOrLoad(damaged.c_str(), &out), 0);
  EXPECT_TRUE(out == kept);
  // The walk finds the first picture and then ends, which shows that neither failure left an entry
  // behind.
  EXPECT_EQ(registry.GetFirst(nullptr), image);
  EXPECT_EQ(registry.GetNext(nullptr), nullptr);
}

TEST(ImageRegistryTest, ACopiedHandleNamesTheSameEntryAndReleasesNothingWhenItGoes) {
  ImageRegistry registry;
  ImageSource* image = SmallImage().release();
  ImageHandle original;
  registry.FindOrAdd(image, &original);
  {
    const ImageHandle copy(original);
    // Comparing entries as well as pictures shows that the copy points at the same slot and does
    // not hold a duplicate.
    EXPECT_EQ(copy.GetEntry(), original.GetEntry());
    EXPECT_EQ(copy.GetImage(), image);
  }
  // The copy is gone; the registry still owns and shows the picture.
  EXPECT_EQ(original.GetImage(), image);
  EXPECT_EQ(registry.GetAt(original), image);
  EXPECT_EQ(registry.GetFirst(nullptr), image);
}
