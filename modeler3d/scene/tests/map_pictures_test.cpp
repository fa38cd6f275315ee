#include "scene/map_pictures.h"

#include <gtest/gtest.h>
#include <platform/paths.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>
#include <string>

#include "images/image_buffer.h"
#include "images/view_messages.h"
#include "recording_services.h"

namespace {

class MapPicturesTest : public GeometryFixture {
 protected:
  void SetUp() override {
    GeometryFixture::SetUp();
    // The relocation list is global. An answer remembered by an earlier test would keep a later
    // one from asking, so it is freed both here and in TearDown.
    FreePictureRelocations();
    // Arms the one-time notice and clears all load options, which leaves asking allowed unless a
    // test turns it off.
    ProNoticePending = 1;
    PictureLoadOptions = 0;
    ImageDesc desc;
    desc.width = desc.height = 4;
    desc.format = PixelFormat(33);
    registry_.FindOrAdd(std::make_unique<ImageBuffer>(desc).release(), &picture);
    services.registry = &registry_;
  }
  void TearDown() override {
    FreePictureRelocations();
    GeometryFixture::TearDown();
  }
  static MapRecord Record(const char* path) {
    MapRecord r{};
    r.path.Set(path);
    // A value other than -1, so that a declined picture, which sets -1, can be told apart.
    r.value = 1.0f;
    return r;
  }
  // Passes the path through FilePath so that the table key has the same spelling as the full path
  // a loader gets from its record.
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

// Such a picture counts as handled: the load returns 1 but leaves the handle empty. The first
// round clears ProNoticePending, so the second shows nothing.
TEST_F(MapPicturesTest, AProPictureShowsItsNoticeOnce) {
  for (int i = 0; i < 2; ++i) {
    MapRecord r = Record("C:\\MAPS\\SKY.pro");
    ImageHandle out;
    EXPECT_EQ(LoadMapPicture(&r, &out, 0, nullptr), 1);
    EXPECT_EQ(out.GetImage(), nullptr);
  }
  EXPECT_EQ(services.Count("AskUser"), 1);
  ASSERT_FALSE(services.calls.empty());
  EXPECT_EQ(services.calls.front().code, kViewMessageProceduralRemoved);
  EXPECT_EQ(ProNoticePending, 0u);
}

// Both rounds return 1 with no image and with read set to 0. The second record is new, so the
// refusal must have been remembered outside it, by path.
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
  // Only one answer is queued. The second round has to find the new path in the relocation list,
  // and it too rewrites the record's drive from C to D.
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
  // The first answer names a path with no picture behind it, so the question is put again; the
  // second answer ends the asking.
  services.pictureAnswers = {"D:\\NOPE\\X.BMP", ""};
  MapRecord r = Record("C:\\OLD\\BRICK.BMP");
  ImageHandle out;
  EXPECT_EQ(LoadMapPicture(&r, &out, 0, nullptr), 1);
  EXPECT_EQ(out.GetImage(), nullptr);
  EXPECT_EQ(r.value, -1.0f);
  // Has to stop the test on any other count, because the loop below stores one code per call into
  // an array of two.
  ASSERT_EQ(services.Count("AskForMapPicture"), 2);
  // Asked first with 1, then with 0.
  int firsts[2] = {-1, -1}, n = 0;
  for (const RecordedCall& c : services.calls)
    if (c.name == "AskForMapPicture") firsts[n++] = c.code;
  EXPECT_EQ(firsts[0], 1);
  EXPECT_EQ(firsts[1], 0);
}

// A missing picture normally still counts as a successful load. Only the added
// kPictureLoadMissingFails turns the result from 1 into 0, and in neither case is the user asked.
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

// Both flags yield an image although the path is not in the picture table. The empty picture has
// width 0 and sets bit 3; the sequence, with sequences on, has width 16 and sets bit 1.
TEST_F(MapPicturesTest, EmptyAndSequencePicturesAreMadeWithoutAFile) {
  struct Case {
    std::uint32_t flags;
    int sequencesOn;
    int width;
  };
  for (const Case c : {Case{kMapEmptyPicture, 0, 0}, Case{kMapSequence, 1, 16}}) {
    services.sequencesOn = c.sequencesOn;
    MapRecord r = Record("C:\\MAPS\\GONE.BMP");
    r.flags = c.flags;
    ImageHandle out;
    EXPECT_EQ(LoadMapPicture(&r, &out, 0, nullptr), 1);
    ASSERT_NE(out.GetImage(), nullptr);
    // Starts at -1 so that a width of 0 proves GetSize wrote it.
    int size[2] = {-1, -1};
    out.GetImage()->GetSize(size);
    EXPECT_EQ(size[0], c.width);
    EXPECT_EQ(out.GetImage()->mapFlags.GetBit3(), (c.flags & kMapEmptyPicture) != 0 ? 1 : 0);
    EXPECT_EQ(out.GetImage()->mapFlags.GetBit1(), (c.flags & kMapSequence) != 0 ? 1 : 0);
  }
  EXPECT_EQ(services.Count("AskForMapPicture"), 0);
}

// The sequence flag alone does not create a sequence source: while sequences are off, the named
// file is loaded like an ordinary picture.
TEST_F(MapPicturesTest, ASequenceIsReadFromItsFileWhileSequencesAreOff) {
  services.pictures[Key("C:\\MAPS\\RUN0000.BMP")] = picture;
  MapRecord r = Record("C:\\MAPS\\RUN0000.BMP");
  r.flags = kMapSequence;
  ImageHandle out;
  EXPECT_EQ(LoadMapPicture(&r, &out, 0, nullptr), 1);
  EXPECT_EQ(out.GetImage(), picture.GetImage());
  EXPECT_EQ(services.Count("AddRotoscopeSource"), 0);
}

TEST_F(MapPicturesTest, TheBackgroundBitReplacesTheScenesBackground) {
  services.pictures[Key("C:\\MAPS\\SKY.BMP")] = picture;
  // The same picture is loaded without and with the flag, and one background call in total shows
  // that a plain load makes none.
  for (const std::uint32_t flags : {0u, kMapBackground}) {
    MapRecord r = Record("C:\\MAPS\\SKY.BMP");
    r.flags = flags;
    ImageHandle out;
    EXPECT_EQ(LoadMapPicture(&r, &out, 0, nullptr), 1);
  }
  EXPECT_EQ(services.Count("SetBackgroundPicture"), 1);
}

// A one-pixel 24-bit BMP file: file header, 40-byte info header, one padded row.
void WriteTinyBmp(const std::filesystem::path& file) {
  std::vector<std::uint8_t> b = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,
                                 1, 0, 24, 0};
  // The zeros fill the headers up to byte 54, where the pixel data begins. Three colour bytes and
  // one padding byte make the 58 bytes given as the file size.
  b.resize(54, 0);
  b.insert(b.end(), {0x10, 0x20, 0x30, 0});
  // The temporary stream closes at the end of this statement, so the file is complete when the
  // function returns.
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

TEST_F(MapPicturesTest, AnAnswerNamingARegisteredPictureAdoptsIt) {
  // A registered picture of the same bare file name as the user's answer in
  // the current folder takes a fresh picture of that file in its place.
  const std::filesystem::path home = std::filesystem::current_path();
  // The process id keeps test runs that go on at the same time out of each other's folder.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("maps" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  WriteTinyBmp(folder / "BRICK.BMP");
  // The current folder belongs to the whole process. It is set back before the folder is removed
  // and before the first fatal assertion, so no early return can leave it changed.
  std::filesystem::current_path(folder);
  ImageHandle registered;
  registry_.FindOrAdd(std::make_unique<ImageBuffer>("BRICK.BMP").release(), &registered);
  registered.GetImage()->mapFlags.SetBit5(1);
  registered.GetImage()->mapFlags.SetUseCount(3);
  // Kept only for comparing addresses: the registry entry stays the same while the image in it is
  // replaced.
  const ImageSource* before = registered.GetImage();
  char current[512];
  // The call returns the length without the terminator, which is what the string constructor below
  // needs.
  const DWORD n = GetCurrentDirectoryA(sizeof current, current);
  services.pictureAnswers = {std::string(current, n) + "\\BRICK.BMP"};
  MapRecord r = Record("C:\\OLD\\BRICK.BMP");
  r.type = 22;
  r.valueA = 2;
  ImageHandle out;
  EXPECT_EQ(LoadMapPicture(&r, &out, 0, nullptr), 1);
  std::filesystem::current_path(home);
  std::filesystem::remove_all(folder);
  EXPECT_TRUE(out == registered);
  ASSERT_NE(out.GetImage(), nullptr);
  EXPECT_NE(out.GetImage(), before);
  // Bit 5 and the use count of 3 were set on the old image, so they must have been carried over to
  // the new one.
  EXPECT_EQ(out.GetImage()->mapFlags.GetBit5(), 1);
  EXPECT_EQ(out.GetImage()->mapFlags.GetUseCount(), 3);
  EXPECT_EQ(r.type, 2);
  EXPECT_EQ(r.valueA, 1);
}

// In the translated cases the mode drops by one, as in kind 21 with mode 3 becoming kind 5 with
// mode 2. Kind 43 is not translated, so its mode stays 7 as well.
TEST_F(MapPicturesTest, AdoptionTranslatesKindsAndModes) {
  struct Case {
    std::uint16_t kind, mode, wantKind, wantMode;
  };
  for (const Case c : {Case{14, 1, 1, 0}, Case{21, 3, 5, 2}, Case{41, 2, 3, 1}, Case{43, 7, 43, 7}}) {
    MapRecord r = Record("C:\\A.BMP");
    r.type = c.kind, r.valueA = c.mode;
    AdoptRelocatedPicture(ImageHandle(), "A.BMP", &r);
    EXPECT_EQ(r.type, c.wantKind);
    EXPECT_EQ(r.valueA, c.wantMode);
  }
}

}  // namespace
