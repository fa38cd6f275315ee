/*
 * Sends one small generated picture through the export and import filters and compares the pixels
 * with what ImageMagick makes of the same files. The fixture gives each test its own temporary
 * folder and reference picture; Write goes out through a FilterCodec, and Read comes back through
 * RunRasterImport. Further tests feed damaged, oversized and interrupted imports and expect a
 * nonzero result with no image left behind. The last test takes the longer way, through
 * SceneContext, PictureFile and ImageBuffer, and needs the context initialised and the filter mask
 * set before it loads anything.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <qndtest/allocation_watch.h>

#include "../../images/tests/external_tools.h"
#include "filters/cell_array_image.h"
#include "filters/filter_codec.h"
#include "filters/filter_links.h"
#include "filters/meta_picture_builder.h"
#include "images/host_files.h"
#include "images/image_buffer.h"
#include "images/picture_file.h"
#include "images/scene_context.h"

namespace fs = std::filesystem;

namespace {

// ImageMagick's decode, turned to the orientation its file records.
bool Judge(const std::string& path, RgbPicture& picture, const std::string& scratch) {
  // The "[0]" takes only the first frame of a file that holds several, and "ppm:-" sends the
  // picture to standard output. PPM has no alpha channel, so a comparison with this result covers
  // colours alone.
  return ToolPicture({"convert", path + "[0]", "-auto-orient", "-depth", "8", "ppm:-"}, picture, scratch);
}

// The kit installed beside the test program, judged by ImageMagick.
class FilterKitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so the pattern has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/qnd-kit-XXXXXX";
    root = mkdtemp(pattern);
    // An odd width brings row padding into play: 29 pixels of 3 bytes are 87 bytes, which a BMP
    // file stores as 88.
    reference.width = 29;
    reference.height = 17;
    // Red reaches 28 * 8 = 224 and green 16 * 15 = 240, so both fit a byte. Blue would reach 28 *
    // 16 = 448 and is cut to its low byte. Red depends on x alone and green on y alone, so a
    // mirrored or flipped picture cannot pass for the right one.
    for (int y = 0; y < reference.height; ++y)
      for (int x = 0; x < reference.width; ++x)
        reference.rgb.insert(reference.rgb.end(), {uint8_t(x * 8), uint8_t(y * 15), uint8_t((x * y) & 0xFF)});
  }
  void TearDown() override { fs::remove_all(root); }
  std::string Host(const char* name) const { return (root / name).string(); }
  std::string Windows(const char* name) const { return WindowsFolderName(root.string()) + name; }

  // Expects data without padding between rows, in the layout that pixels describes, and returns
  // WriteImage's result, 0 on success.
  int Write(const char* name, int format, const PixelFormat& pixels, const std::vector<uint8_t>& data) {
    ImageBuffer image(ImageDesc{reference.width, reference.height, pixels, 1.0, 0});
    const int bytes = pixels.BytesPerPixel();
    // Source rows follow each other at width * bytes, while the image places its own rows, so each
    // is copied to the address the image gives for it.
    for (int y = 0; y < reference.height; ++y)
      std::copy_n(data.begin() + static_cast<long>(y) * reference.width * bytes, reference.width * bytes,
                  image.GetRowAddress(y));
    FilterCodec codec(Windows(name).c_str(), format);
    codec.WriteHeader(reference.width, reference.height, 1.0, &pixels, 0, 72);
    // The codec is told the format the image reports for itself, since that describes the rows it
    // is about to take.
    PixelFormat own;
    image.GetPixelFormat(&own);
    return codec.WriteImage(&image, &own);
  }
  // The picture read back through the import filter, as RGB.
  bool Read(const char* name, int format, RgbPicture& picture) {
    std::unique_ptr<FilterCodec> image;
    const int32_t result = RunRasterImport(format, Windows(name).c_str(), &image);
    // The ASSERT macros return without a value and cannot be used in a function returning bool, so
    // the failure is recorded here and the early return is written out below.
    EXPECT_EQ(result, 0) << name;
    if (result != 0 || !image) return false;
    int width = 0, height = 0;
    double aspect = 0;
    PixelFormat fileFormat;
    image->ReadHeader(&width, &height, &aspect, &fileFormat);
    picture = RgbPicture{width, height, {}};
    const PixelFormat rgb(pixel_code::kRgb24);
    // Rows are read at four bytes a pixel even for kRgb24, so 29 pixels need 116 bytes. Three
    // bytes a pixel would be too small a buffer for the loop below.
    std::vector<uint8_t> row(static_cast<size_t>(width) * 4);
    for (int y = 0; y < height; ++y) {
      if (image->ReadRows(y, 1, row.data(), &rgb) != 0) return false;
      // The filter's rows run blue, green, red, unused; the order is turned round here to match
      // RgbPicture.
      for (int x = 0; x < width; ++x) picture.rgb.insert(picture.rgb.end(), {row[x * 4 + 2], row[x * 4 + 1], row[x * 4]});
    }
    return true;
  }

  fs::path root;
  RgbPicture reference;
};

TEST_F(FilterKitTest, PicturesWrittenThroughEveryExportFilterReadBackIdentically) {
  // The same bytes serve both pixel codes. The pixel at x = 1, y = 0 has the colour (8, 0, 0) and
  // is stored as 0, 0, 8, 0.
  std::vector<uint8_t> bgrx;
  for (size_t i = 0; i < reference.rgb.size(); i += 3)
    bgrx.insert(bgrx.end(), {reference.rgb[i + 2], reference.rgb[i + 1], reference.rgb[i], 0});
  struct Case {
    const char* name;
    int format;
  };
  // 24- and 32-bit pictures alike keep their colours in every format.
  for (const int code : {pixel_code::kRgb24, pixel_code::kRgba32})
    for (const Case c : {Case{"a.png", 9}, Case{"a.tif", 2}, Case{"a.bmp", 4}, Case{"a.tga", 1}, Case{"a.pcx", 3}}) {
      // The second pass writes the same names again, so the a.tif that tiffinfo examines further
      // down comes from the 32-bit pass.
      ASSERT_EQ(Write(c.name, c.format, PixelFormat(code), bgrx), 0) << c.name << " " << code;
      RgbPicture written;
      ASSERT_TRUE(Judge(Host(c.name), written, Host("scratch.ppm"))) << c.name << " " << code;
      EXPECT_EQ(written.width, reference.width) << c.name << " " << code;
      EXPECT_EQ(written.rgb, reference.rgb) << c.name << " " << code;
    }
  // JPEG at its default quality of 100 stays within 40 dB of the picture.
  WritePpm(Host("reference.ppm"), reference);
  ASSERT_EQ(Write("a.jpg", 7, PixelFormat(pixel_code::kRgb24), bgrx), 0);
  // compare prints its figure on standard error, hence the shell and the redirection into
  // psnr.txt. Its exit status is 1 for pictures that differ, as a lossy JPEG must; 0 would mean
  // identical and 2 an error.
  ASSERT_EQ(RunTool({"sh", "-c", "compare -metric PSNR " + Host("reference.ppm") + " " + Host("a.jpg") +
                                     " null: 2>&1"},
                    Host("psnr.txt")),
            1);
  std::ifstream psnr(Host("psnr.txt"));
  // Stays 0 if the output does not begin with a number, which then fails the expectation.
  double decibels = 0;
  psnr >> decibels;
  EXPECT_GE(decibels, 40.0);

  // The default compression switch gives an LZW TIFF.
  ASSERT_EQ(RunTool({"tiffinfo", Host("a.tif")}, Host("info.txt")), 0);
  std::ifstream info(Host("info.txt"));
  const std::string text((std::istreambuf_iterator<char>(info)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("LZW"), std::string::npos) << text;

  // Paletted pictures go out with their colour table.
  PaletteRef palette = PaletteRef::Make(0);
  // Red wraps, so entry 86 gets 258 - 256 = 2, but blue equals the index and keeps the 256 entries
  // distinct. A wrong index therefore shows up as a wrong colour.
  for (int i = 0; i < 256; ++i) palette->entries[i] = {uint8_t(i * 3), uint8_t(255 - i), uint8_t(i), 0};
  palette->colourCount = 256;
  std::vector<uint8_t> indices;
  RgbPicture expected{reference.width, reference.height, {}};
  // 7 shares no factor with 256, so the first 256 of the 493 pixels use each palette index once.
  // Pixel 37 gives 259, cut to index 3, whose colour is (9, 252, 3).
  for (int i = 0; i < reference.width * reference.height; ++i) {
    const uint8_t index = static_cast<uint8_t>(i * 7);
    indices.push_back(index);
    const PaletteEntry& e = palette->entries[index];
    expected.rgb.insert(expected.rgb.end(), {e.red, e.green, e.blue});
  }
  for (const Case c : {Case{"p.png", 9}, Case{"p.tif", 2}, Case{"p.bmp", 4}, Case{"p.gif", 5}, Case{"p.pcx", 3}}) {
    ASSERT_EQ(Write(c.name, c.format, PixelFormat(pixel_code::kIndexed8, palette.get()), indices), 0) << c.name;
    RgbPicture written;
    ASSERT_TRUE(Judge(Host(c.name), written, Host("scratch.ppm"))) << c.name;
    EXPECT_EQ(written.rgb, expected.rgb) << c.name;
  }
}

// Both sides decode the same file, and the yardstick is ImageMagick's decode, not the reference:
// colour reduction, greyscale and JPEG change the pixels before either reader sees them.
TEST_F(FilterKitTest, ImageMagicksFilesPlayIntoCellArrayImagesOfTheirPixels) {
  WritePpm(Host("reference.ppm"), reference);
  struct Case {
    const char* name;
    int format;
    std::vector<std::string> options;
  };
  // The TIFF strip heights of 5, 3 and 4 leave a short last strip, as 17 is 3 * 5 + 2, 5 * 3 + 2
  // and 4 * 4 + 1. Tiles of 16 x 16 need a 2 x 2 grid whose right and bottom tiles are only partly
  // filled.
  const std::vector<Case> cases = {
      {"strips.tif", 2, {"-compress", "LZW"}},
      {"tiles.tif", 2, {"-compress", "Zip", "-define", "tiff:tile-geometry=16x16"}},
      {"bottom.tif", 2, {"-orient", "bottom-left", "-define", "tiff:rows-per-strip=5"}},
      {"mirrored.tif", 2, {"-orient", "bottom-right", "-depth", "16", "-define", "tiff:rows-per-strip=3"}},
      {"strips16.tif", 2, {"-depth", "16", "-compress", "LZW", "-define", "tiff:rows-per-strip=4"}},
      {"interlaced.png", 9, {"-interlace", "PNG"}},
      {"grey.png", 9, {"-colorspace", "Gray"}},
      {"palette.png", 9, {"-colors", "16"}},
      {"bmp24.bmp", 4, {"-type", "TrueColor"}},
      {"bmp8.bmp", 4, {"-colors", "200", "-type", "Palette"}},
      {"bmp4.bmp", 4, {"-colors", "16", "-type", "Palette"}},
      {"bmp1.bmp", 4, {"-monochrome"}},
      {"bmp32.bmp", 4, {"-alpha", "on", "-define", "bmp:format=bmp4"}},
      {"picture.pcx", 3, {}},
      {"rle.tga", 1, {"-compress", "RLE"}},
      {"interlaced.gif", 5, {"-colors", "64", "-interlace", "GIF"}},
      {"picture.gif", 5, {"-colors", "200"}},
      {"picture.jpg", 7, {"-quality", "90"}},
      {"progressive.jpg", 7, {"-interlace", "JPEG"}},
  };
  for (const Case& c : cases) {
    // convert works through its arguments in order, so the options must stand between the input
    // and the output.
    std::vector<std::string> argv = {"convert", Host("reference.ppm")};
    argv.insert(argv.end(), c.options.begin(), c.options.end());
    argv.push_back(Host(c.name));
    ASSERT_EQ(RunTool(argv, Host("convert.txt")), 0) << c.name;
    RgbPicture magick, ours;
    ASSERT_TRUE(Judge(Host(c.name), magick, Host("scratch.ppm"))) << c.name;
    ASSERT_TRUE(Read(c.name, c.format, ours)) << c.name;
    EXPECT_EQ(ours.width, magick.width) << c.name;
    EXPECT_EQ(ours.height, magick.height) << c.name;
    EXPECT_EQ(ours.rgb, magick.rgb) << c.name;
  }
  // A bare filter name finds the support library beside the program too.
  MetaPictureBuilder builder(import_mode::kRaster);
  EXPECT_EQ(RunImportFilter(0, 0, &builder, "ibpng2.flt", Windows("interlaced.png").c_str()), 0);
  // Must stop the test on failure, because the next line dereferences the pointer.
  ASSERT_NE(builder.GetCellArrayImage(), nullptr);
  EXPECT_EQ(builder.GetCellArrayImage()->GetRaster()->Width(), reference.width);

  // Escape during the run: the driver answers -1 and the filter stops with
  // its own result, leaving no image.
  class EscapeLinks : public FilterLinks {
   public:
    // Reports a pending stop at the first pump and at each later one.
    int PumpPendingMessages() override { return 1; }
  } escape;
  InstallFilterLinks(&escape);
  std::unique_ptr<FilterCodec> stopped;
  EXPECT_EQ(RunRasterImport(9, Windows("interlaced.png").c_str(), &stopped), 4);
  EXPECT_EQ(stopped, nullptr);
  // escape is a local object, so its pointer has to be withdrawn before the test returns. Left
  // installed, it would also stop the next import, whose failure must come from the damaged file.
  InstallFilterLinks(nullptr);

  // A damaged file fails through the filter's own result and leaves no image.
  std::FILE* bad = std::fopen(Host("bad.png").c_str(), "wb");
  // The text holds no zero byte, so fputs writes all of it. The signature is a valid PNG one; what
  // follows is not a chunk.
  std::fputs("\x89PNG\r\n\x1a\nnot really", bad);
  std::fclose(bad);
  std::unique_ptr<FilterCodec> image;
  EXPECT_NE(RunRasterImport(9, Windows("bad.png").c_str(), &image), 0);
  EXPECT_EQ(image, nullptr);
}

// A 447-byte TIFF declaring 65028 x 52483 sixteen-bit pixels is refused
// with the filter's own result before anything of its size is allocated.
TEST_F(FilterKitTest, TiffDeclaringMorePixelsThanTheKitHoldsIsRefused) {
  // 65028 * 52483 is 3,412,864,524, more than a signed 32-bit integer holds, so the size check has
  // to work in a wider type.
  std::unique_ptr<FilterCodec> image;
  const std::string path = WindowsFolderName(QND_FILTER_FIXTURES) + "oversize.tif";
  EXPECT_EQ(RunRasterImport(2, path.c_str(), &image), 3);
  EXPECT_EQ(image, nullptr);
}

// A 355-byte PNG with a text chunk declaring 1,953,789,044 bytes: the
// chunk is passed over unread, so nothing of its length is allocated, and
// the file fails with the filter's own result where it ends.
// And an interlaced 8000 x 8000 picture in 74 bytes: its rows cannot come
// from so few compressed bytes, so it is refused before they are held.
TEST_F(FilterKitTest, PngsTheirFilesCannotHoldAreRefusedWithoutTheirSize) {
  for (const char* name : {"long-text-chunk.png", "interlaced-8000-square.png"}) {
    SCOPED_TRACE(name);
    // A false answer means allocations are not being recorded; the size check is then skipped,
    // while the result and the null image are still checked.
    const bool watching = qndtest::WatchAllocations();
    std::unique_ptr<FilterCodec> image;
    const std::string path = WindowsFolderName(QND_FILTER_FIXTURES) + name;
    EXPECT_EQ(RunRasterImport(9, path.c_str(), &image), 3);
    EXPECT_EQ(image, nullptr);
    if (watching) {
      // The limit is 16,777,216 bytes. The declared text length is far above it, and so are 8000 x
      // 8000 pixels at one byte each, 64,000,000.
      EXPECT_LT(qndtest::LargestAllocation(), size_t{16} << 20);
    }
  }
}

TEST_F(FilterKitTest, PictureFilesOfTheFilterFormatsLoadAndSaveThroughTheKit) {
  SceneContext context;
  context.Init();
  g_imageServices->SetFilterMask(2 + 16 + 64);
  WritePpm(Host("reference.ppm"), reference);
  // ImageMagick's TIFF, BMP and PNG files read back pixel for pixel.
  const std::pair<const char*, int> files[] = {
      {"in.tif", picture_type::kTiff}, {"in.bmp", picture_type::kBmp}, {"in.png", picture_type::kPng}};
  const PixelFormat rgba(pixel_code::kRgba32);
  std::vector<uint8_t> row(static_cast<size_t>(reference.width) * 4);
  for (auto [name, type] : files) {
    ASSERT_EQ(RunTool({"convert", Host("reference.ppm"), Host(name)}, Host("convert.txt")), 0) << name;
    ImageBuffer picture(PictureFile(type, 0), Windows(name).c_str());
    ASSERT_EQ(picture.Load(nullptr, 0), 0) << name;
    RgbPicture ours{reference.width, reference.height, {}};
    for (int y = 0; y < reference.height; ++y) {
      // The pixels are read through the pointer GetRow returns, not from the buffer handed to it;
      // null means the row could not be had.
      const uint8_t* p = picture.GetRow(row.data(), y, &rgba);
      ASSERT_NE(p, nullptr) << name;
      for (int x = 0; x < reference.width; ++x) ours.rgb.insert(ours.rgb.end(), {p[x * 4 + 2], p[x * 4 + 1], p[x * 4]});
    }
    EXPECT_EQ(ours.rgb, reference.rgb) << name;
  }

  ImageBuffer loaded(PictureFile(picture_type::kPng, 0), Windows("in.png").c_str());
  ASSERT_EQ(loaded.Load(nullptr, 0), 0);

  // Saved as a BMP, which the mask also hands to the filters.
  loaded.SetCodec(PictureFile(picture_type::kBmp, 0).CreateCodec(Windows("out.bmp").c_str()), 0);
  const PackedPixelFormat rgb(pixel_code::kRgb24);
  // The pixels were loaded from in.png before the codec was exchanged, so Save writes them to
  // out.bmp.
  ASSERT_EQ(loaded.Save(&rgb), 0);
  RgbPicture saved;
  ASSERT_TRUE(Judge(Host("out.bmp"), saved, Host("scratch.ppm")));
  EXPECT_EQ(saved.rgb, reference.rgb);
  context.Shutdown();
}

}  // namespace
