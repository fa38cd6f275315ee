#include "scene/map_pictures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "images/image_buffer.h"
#include "recording_services.h"

namespace {

class MapPicturesTest : public GeometryFixture {
 protected:
  void SetUp() override {
    GeometryFixture::SetUp();
    FreePictureRelocations();
    ProNoticePending = 1;
    PictureLoadOptions = 0;
    ImageDesc desc;
    desc.width = desc.height = 4;
    desc.format = PixelFormat(33);
    registry_.FindOrAdd(std::make_unique<ImageBuffer>(desc).release(), &picture);
  }
  void TearDown() override {
    FreePictureRelocations();
    GeometryFixture::TearDown();
  }
  static MapRecord Record(const char* path) {
    MapRecord r{};
    r.path.Set(path);
    r.value = 1.0f;
    return r;
  }
  static std::string Key(const char* path) {
    FilePath p;
    p.Set(path);
    char name[512];
    p.GetFullPath(name, sizeof name);
    return name;
  }
  ImageHandle picture;
  ImageRegistry registry_;
};

TEST_F(MapPicturesTest, AFoundPictureLoadsWithoutAsking) {
  services.pictures[Key("C:\\MAPS\\BRICK.BMP")] = picture;
  MapRecord r = Record("C:\\MAPS\\BRICK.BMP");
  ImageHandle out;
  int read = -1;
  EXPECT_EQ(LoadMapPicture(&r, &out, 0, &read), 1);
  EXPECT_EQ(out.GetImage(), picture.GetImage());
  EXPECT_EQ(read, 1);
  EXPECT_EQ(services.Count("AskForMapPicture"), 0);
}

TEST_F(MapPicturesTest, AProPictureShowsItsNoticeOnce) {
  for (int i = 0; i < 2; ++i) {
    MapRecord r = Record("C:\\MAPS\\SKY.pro");
    ImageHandle out;
    EXPECT_EQ(LoadMapPicture(&r, &out, 0, nullptr), 1);
    EXPECT_EQ(out.GetImage(), nullptr);
  }
  EXPECT_EQ(services.Count("AskUser"), 1);
  ASSERT_FALSE(services.calls.empty());
  EXPECT_EQ(services.calls.front().code, kNoticeProPicture);
  EXPECT_EQ(ProNoticePending, 0u);
}

TEST_F(MapPicturesTest, ADeclinedPictureIsNotAskedForAgain) {
  for (int i = 0; i < 2; ++i) {
    MapRecord r = Record("C:\\MAPS\\GONE.BMP");
    ImageHandle out;
    int read = -1;
    EXPECT_EQ(LoadMapPicture(&r, &out, 0, &read), 1);
    EXPECT_EQ(out.GetImage(), nullptr);
    EXPECT_EQ(read, 0);
  }
  EXPECT_EQ(services.Count("AskForMapPicture"), 1);
}

TEST_F(MapPicturesTest, ARelocatedPictureIsReusedForTheSamePath) {
  services.pictures[Key("D:\\NEW\\BRICK.BMP")] = picture;
  services.pictureAnswers = {"D:\\NEW\\BRICK.BMP"};
  for (int i = 0; i < 2; ++i) {
    MapRecord r = Record("C:\\OLD\\BRICK.BMP");
    ImageHandle out;
    EXPECT_EQ(LoadMapPicture(&r, &out, 0, nullptr), 1);
    EXPECT_EQ(out.GetImage(), picture.GetImage());
    EXPECT_EQ(r.path.drive, 'D');
  }
  EXPECT_EQ(services.Count("AskForMapPicture"), 1);
  FreePictureRelocations();
  EXPECT_TRUE(PictureRelocationList.empty());
}

TEST_F(MapPicturesTest, AWrongAnswerIsAskedAgainThenDeclined) {
  services.pictureAnswers = {"D:\\NOPE\\X.BMP", ""};
  MapRecord r = Record("C:\\OLD\\BRICK.BMP");
  ImageHandle out;
  EXPECT_EQ(LoadMapPicture(&r, &out, 0, nullptr), 1);
  EXPECT_EQ(out.GetImage(), nullptr);
  EXPECT_EQ(r.value, -1.0f);
  ASSERT_EQ(services.Count("AskForMapPicture"), 2);
  // Asked first with 1, then with 0.
  int firsts[2] = {-1, -1}, n = 0;
  for (const RecordedCall& c : services.calls)
    if (c.name == "AskForMapPicture") firsts[n++] = c.code;
  EXPECT_EQ(firsts[0], 1);
  EXPECT_EQ(firsts[1], 0);
}

TEST_F(MapPicturesTest, WithoutAskingAMissingPictureFailsOnlyWhenTold) {
  struct Case {
    std::uint8_t options;
    int result;
  };
  for (const Case c : {Case{kPictureLoadNoAsking, 1}, Case{kPictureLoadNoAsking | kPictureLoadMissingFails, 0}}) {
    PictureLoadOptions = c.options;
    MapRecord r = Record("C:\\MAPS\\GONE.BMP");
    ImageHandle out;
    EXPECT_EQ(LoadMapPicture(&r, &out, 0, nullptr), c.result);
  }
  EXPECT_EQ(services.Count("AskForMapPicture"), 0);
}

}  // namespace
