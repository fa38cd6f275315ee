/*
 * Checks how a picture file's type is found and which codec is made for it. PictureFile built from
 * a path detects the type, and built from a number it takes the type as given; CreateCodec then
 * turns the type into a codec or null. That choice also depends on the global image services,
 * whose filter mask can send a type to the filter bridge. The remaining tests cover opening, the
 * placeholder codecs and the row cursor that codecs share.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "filters/filter_codec.h"
#include "images/avi_frame_codec.h"
#include "images/bmp_codec.h"
#include "images/codec_file.h"
#include "images/gif_codec.h"
#include "images/image_buffer.h"
#include "images/jpeg_codec.h"
#include "images/pcx_codec.h"
#include "images/picture_file.h"
#include "images/placeholder_codecs.h"
#include "images/png_probe_codec.h"
#include "images/scene_services.h"
#include "images/tga_codec.h"
#include "images/tiff_codec.h"
#include "test_files.h"

namespace {

// A minimal valid 1x1 grey TGA.
std::vector<uint8_t> TinyTga() {
  std::vector<uint8_t> bytes(18, 0);
  bytes[2] = 3;
  bytes[12] = 1;
  bytes[14] = 1;
  bytes[16] = 8;
  bytes.push_back(0x80);
  return bytes;
}

}  // namespace

TEST(PngProbeTest, AcceptsByExtensionOnly) {
  const struct {
    const char* name;
    // Only the last extension counts and its case does not: "picture.png.tga" is refused, and so
    // is "png", which has no dot and hence no extension.
    int result;
  } cases[] = {{"picture.PNG", 0}, {"picture.Png", 0}, {"picture.png", 0},
               {"picture.png.tga", 1}, {"picture", 1}, {"png", 1}};
  for (const auto& c : cases) {
    PngProbeCodec probe(c.name);
    EXPECT_EQ(probe.Open(33, 2560), c.result) << c.name;
  }
  EXPECT_FALSE(std::filesystem::exists("picture.png"));
}

TEST(PictureFileTest, DetectionByExtensionAndContent) {
  const std::string missingPng = ScratchPath("absent.PNG");
  // A name ending in PNG is enough, even if no such file exists. Other types are told by content:
  // the TGA below is found despite its bmp name, and a missing tga file gives kNone.
  EXPECT_EQ(PictureFile(missingPng.c_str()).type, picture_type::kPng);
  EXPECT_FALSE(std::filesystem::exists(missingPng));

  const std::string tgaAsBmp = ScratchPath("really-a-tga.bmp");
  WriteBytes(tgaAsBmp, TinyTga());
  EXPECT_EQ(PictureFile(tgaAsBmp.c_str()).type, picture_type::kTga);

  EXPECT_EQ(PictureFile(ScratchPath("missing.tga").c_str()).type, picture_type::kNone);
}

TEST(PictureFileTest, CreateCodecByType) {
  EXPECT_EQ(PictureFile(0, 0).CreateCodec("x"), nullptr);
  EXPECT_EQ(PictureFile(12, 0).CreateCodec("x"), nullptr);
  // PNG is known as a type, but with its filter bit clear there is no codec to make, so the caller
  // must expect null here too.
  EXPECT_EQ(PictureFile(picture_type::kPng, 0).CreateCodec("x.png"), nullptr);
  EXPECT_NE(dynamic_cast<TgaCodec*>(PictureFile(picture_type::kTga, 0).CreateCodec("x.tga").get()), nullptr);
  const auto c = PictureFile(picture_type::kMemory, 0).CreateCodec("x");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->GetFlags(), 2);
}

namespace {

// The application's image services: TIFF, BMP and PNG go to the filter bridge.
class FilterMask82 : public ImageServices {
 public:
  // 82 is 64 + 16 + 2, one bit for each of the three types.
  FilterMask82() { filterMask_ = 82; }
};

template <typename T>
bool Makes(int type) {
  // The temporary codec lives until the end of the whole expression, so the cast result is
  // compared before the codec is destroyed. A null codec casts to null and counts as false.
  return dynamic_cast<T*>(PictureFile(type, 0).CreateCodec("x").get()) != nullptr;
}

}  // namespace

TEST(PictureFileTest, OwnCodecsWhileTheFilterBitIsClear) {
  EXPECT_TRUE(Makes<TiffCodec>(picture_type::kTiff));
  EXPECT_TRUE(Makes<PcxCodec>(picture_type::kPcx));
  EXPECT_TRUE(Makes<BmpCodec>(picture_type::kBmp));
  EXPECT_TRUE(Makes<GifCodec>(picture_type::kGif));
  EXPECT_TRUE(Makes<JpegCodec>(picture_type::kJpeg));
  EXPECT_TRUE(Makes<AviFrameCodec>(picture_type::kAvi));
  // The mask is read through a global pointer, which is kept here for the restore further down.
  ImageServices* const saved = g_imageServices;
  FilterMask82 services;
  g_imageServices = &services;
  // The types whose bit is set get the filter-backed codec.
  for (int type : {picture_type::kTiff, picture_type::kBmp, picture_type::kPng}) {
    EXPECT_TRUE(Makes<FilterCodec>(type)) << type;
    EXPECT_TRUE(PictureFile(type, 0).CreateCodec("x")->GetFlags() & FilterCodec::kFilterCodecFlag) << type;
  }
  EXPECT_TRUE(Makes<PcxCodec>(picture_type::kPcx));
  EXPECT_TRUE(Makes<GifCodec>(picture_type::kGif));
  EXPECT_TRUE(Makes<JpegCodec>(picture_type::kJpeg));
  EXPECT_TRUE(Makes<TgaCodec>(picture_type::kTga));
  // Must happen before the function ends, since services is a local object and the global would
  // otherwise point to a dead one. The checks in between are EXPECTs, which do not return early.
  g_imageServices = saved;
  // PNG has no codec of its own.
  EXPECT_EQ(PictureFile(picture_type::kPng, 0).CreateCodec("x"), nullptr);
}

TEST(PictureFileTest, DetectionFindsEveryWrittenType) {
  ImageDesc desc;
  desc.width = 5;
  desc.height = 3;
  desc.format = PixelFormat(pixel_code::kIndexed8);
  ImageBuffer image(desc);
  // Every type is written under the same tif name, so the extension is no help and detection has
  // to go by content.
  const struct {
    int type;
    const char* name;
    uint16_t code;
  } cases[] = {{picture_type::kTiff, "detect.tif", pixel_code::kIndexed8}, {picture_type::kBmp, "detect.tif", pixel_code::kIndexed8},
               {picture_type::kGif, "detect.tif", pixel_code::kIndexed8}, {picture_type::kPcx, "detect.tif", pixel_code::kIndexed8},
               {picture_type::kJpeg, "detect.tif", pixel_code::kGrey8},   {picture_type::kTga, "detect.tif", pixel_code::kIndexed8}};
  for (const auto& c : cases) {
    const std::string path = ScratchPath(c.name);
    image.SetCodec(PictureFile(c.type, 0).CreateCodec(path.c_str()), 0);
    const PackedPixelFormat format(c.code);
    // The JPEG case saves as grey and starts from a four-byte colour picture instead of the
    // indexed one.
    if (c.type == picture_type::kJpeg) {
      ImageDesc colour = desc;
      colour.format = PixelFormat(pixel_code::kRgba32);
      ImageBuffer rgba(colour);
      rgba.SetCodec(PictureFile(c.type, 0).CreateCodec(path.c_str()), 0);
      ASSERT_EQ(rgba.Save(&format), 0);
    } else {
      ASSERT_EQ(image.Save(&format), 0) << c.type;
    }
    EXPECT_EQ(PictureFile(path.c_str()).type, c.type);
  }
}

TEST(PictureCodecTest, PlaceholderAAcceptsWithoutCreatingAFile) {
  const std::string path = ScratchPath("placeholder-a.pic");
  PlaceholderCodecA a(path.c_str());
  const PixelFormat format(pixel_code::kRgba32);
  const uint8_t row[4] = {};
  EXPECT_EQ(a.Open(18, 2048), 0);
  EXPECT_EQ(a.WriteHeader(1, 1, 1.0, &format, 0, 72), 0);
  EXPECT_EQ(a.WriteRows(0, 1, row, &format), 0);
  EXPECT_FALSE(std::filesystem::exists(path));
  PlaceholderCodecB b(path.c_str());
  // The second placeholder differs from the first in refusing to open, with result 3.
  EXPECT_EQ(b.Open(18, 2048), 3);
  EXPECT_EQ(b.Reserved1(0), 0);
}

namespace {

// A codec that records the rows its PutRowSpan receives.
class RowRecorder : public PlaceholderCodecA {
 public:
  using PlaceholderCodecA::PlaceholderCodecA;
  // Ignores the pixels, which is why the test can pass a null row.
  void PutRowSpan(const Rect* rect, const uint8_t*, const PixelFormat*) override { rows.push_back(rect->top); }
  std::vector<int> rows;
};

}  // namespace

TEST(PictureCodecTest, StartRowsBottomUpCursor) {
  RowRecorder codec("x");
  const Rect bounds{0, 0, 10, 5};
  codec.StartRows(2, &bounds);
  // The bottom edge 5 is exclusive, so going upwards starts at row 4. PutNextRow then moves the
  // cursor by one row per call until row 0.
  EXPECT_EQ(codec.GetRowCursor(), 4);
  const PixelFormat format(pixel_code::kRgba32);
  for (int i = 0; i < 5; ++i) codec.PutNextRow(nullptr, &format);
  EXPECT_EQ(codec.rows, (std::vector<int>{4, 3, 2, 1, 0}));
}

TEST(PictureCodecTest, OpenWithoutReadOrWriteBitFails) {
  TgaCodec codec(ScratchPath("x.tga").c_str());
  // 16 has neither of the two lowest bits; reading uses 33, which is 32 + 1, and writing 18, which
  // is 16 + 2.
  EXPECT_EQ(codec.Open(16, 2048), codec_error::kCannotOpen);
  EXPECT_EQ(codec.Open(33, 2560), codec_error::kCannotOpen);  // must exist
}
