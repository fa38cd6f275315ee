/*
 * Exercises saving, loading and probing of pictures through real files in a scratch directory.
 * Most tests build a DIB or raw BMP bytes, write them through SaveTo or WriteBytes, then load the
 * file back and compare header, pixels and result code. For PNG, TIFF and JPEG, ImageMagick's
 * convert serves as an independent decoder and encoder, so that tool must be installed. Loaded
 * pictures belong to the test and are put into a DibPtr or freed by hand. The PNG refusal test
 * also needs QND_TEST_DATA to name a directory of sample files.
 */
#include <qndul50/imagefiles.h>
#include <qndul50/picapi.h>

#include <gtest/gtest.h>
#include <qndtest/allocation_watch.h>

#include <cstdlib>
#include <random>

#include "gif/tests/gif_test_util.h"
#include "imagefiles/picture_probe.h"

namespace {

using namespace giftest;

// A 24-bit picture of smooth colours, which JPEG keeps closely.
DibPtr Picture24(LONG width, LONG height) {
  DibPtr dib(bxCreateDib(24, width, height));
  for (LONG y = 0; y < height; ++y)
    for (LONG x = 0; x < width; ++x) {
      // The row is flipped so that y counts from the top, as in the images ImageMagick returns. At
      // 40 x 30 the largest value is 20 + 39 * 4 + 29 * 2 = 234, so no channel wraps and the
      // colours stay smooth.
      BYTE* p = bxDibXY(dib.get(), x, height - 1 - y);
      p[0] = static_cast<BYTE>(40 + x * 3);
      p[1] = static_cast<BYTE>(200 - y * 2);
      p[2] = static_cast<BYTE>(20 + x * 4 + y * 2);
    }
  return dib;
}

LONG SaveTo(const std::string& path, bxImageRequest& request) {
  // The stream goes out of scope on return, so a test that loads the path afterwards does so with
  // this writer gone.
  Stream out(path, BXF_CREATE | BXF_WRITE);
  return bxSaveFileImage(out.get(), &request);
}

LONG LoadFrom(const std::string& path, bxImageRequest& request) {
  Stream in(path, BXF_READ);
  return bxGetFileImage(in.get(), &request);
}

struct FormatCase {
  const char* name;
  DWORD format;
  const char* extension;
  // Largest mean error per channel allowed against the source picture; 0 demands exact pixels.
  int tolerance;
};

class AdapterFormats : public testing::TestWithParam<FormatCase> {};

// Pictures we write are read by ImageMagick, and by us, with their pixels.
TEST_P(AdapterFormats, RoundTripsAndImageMagickAgrees) {
  const FormatCase& c = GetParam();
  DibPtr source = Picture24(40, 30);
  bxImageRequest save{};
  save.format = c.format;
  save.dib = source.get();
  save.quality = 3;
  const std::string path = Scratch(std::string("ours.") + c.extension);
  ASSERT_EQ(SaveTo(path, save), BXIR_OK);

  const Rgb magick = ParsePpm(Capture("convert '" + path + "' ppm:- 2>/dev/null"));
  ASSERT_EQ(magick.width, 40);
  ASSERT_EQ(magick.height, 30);
  bxImageRequest load{};
  // Asks for every output at once; frame holds the count afterwards because of BXIR_COUNT.
  load.flags = BXIR_PICTURE | BXIR_INFO | BXIR_FORMAT | BXIR_COUNT;
  ASSERT_EQ(LoadFrom(path, load), BXIR_OK);
  // The loaded picture is owned by the test from here, so later failures do not leak it.
  DibPtr back(load.dib);
  EXPECT_EQ(load.format, c.format);
  EXPECT_EQ(load.frame, 1u);
  EXPECT_EQ(load.info.biWidth, 40);
  // Mean error against the source; ours and ImageMagick's decodes agree
  // within the IDCT's rounding.
  double error = 0;
  // Two different measures: error compares ImageMagick's decode with the source and so includes
  // the encoder's loss, while disagreement compares two decoders on the same file and does not.
  int disagreement = 0;
  for (LONG y = 0; y < 30; ++y)
    for (LONG x = 0; x < 40; ++x) {
      const DWORD want = PixelOf(source.get(), x, y);
      const DWORD ours = PixelOf(back.get(), x, y);
      // Compares one 8-bit channel of the packed pixel at a time.
      for (int shift : {16, 8, 0}) {
        const int m = (magick.at(x, y) >> shift) & 0xFF;
        error += std::abs(m - static_cast<int>((want >> shift) & 0xFF));
        disagreement = std::max(disagreement, std::abs(m - static_cast<int>((ours >> shift) & 0xFF)));
      }
    }
  // The mean runs over 40 * 30 * 3 = 3600 samples, so the JPEG tolerance of 6 allows a total error
  // of 21,600, and the tolerance of 0 allows none.
  EXPECT_LE(error / (40 * 30 * 3), c.tolerance);
  EXPECT_LE(disagreement, c.format == BXIMG_JPEG ? 3 : 0);
}

// Files ImageMagick writes are read by us with ImageMagick's pixels.
TEST_P(AdapterFormats, ReadsImageMagickFiles) {
  const FormatCase& c = GetParam();
  // An odd width that is no multiple of four or eight brings in row padding and partial JPEG
  // blocks. i reaches 390, so the first two channels wrap: at i = 300 they are 2100 mod 256 = 52
  // and -45 mod 256 = 211.
  Rgb source{23, 17, {}};
  for (int i = 0; i < 23 * 17; ++i)
    source.bytes.insert(source.bytes.end(), {static_cast<BYTE>(i * 7), static_cast<BYTE>(255 - i), static_cast<BYTE>(i % 23 * 10)});
  WritePpm(Scratch("magick_src.ppm"), source);
  const std::string path = Scratch(std::string("magick.") + c.extension);
  ASSERT_EQ(Shell("convert '" + Scratch("magick_src.ppm") + "' '" + path + "'"), 0);
  // The reference is ImageMagick's decode of the finished file, not the source pixels, so JPEG's
  // encoding loss does not count against the reader.
  const Rgb expected = ParsePpm(Capture("convert '" + path + "' ppm:- 2>/dev/null"));
  bxImageRequest load{};
  load.flags = BXIR_PICTURE;
  ASSERT_EQ(LoadFrom(path, load), BXIR_OK);
  DibPtr back(load.dib);
  int worst = 0;
  for (int y = 0; y < 17; ++y)
    for (int x = 0; x < 23; ++x)
      for (int shift : {16, 8, 0})
        worst = std::max(worst, std::abs(static_cast<int>((PixelOf(back.get(), x, y) >> shift) & 0xFF) -
                                         static_cast<int>((expected.at(x, y) >> shift) & 0xFF)));
  // JPEG decoders may differ in their IDCT by a step or two.
  EXPECT_LE(worst, c.format == BXIMG_JPEG ? 3 : 0);
}

// The last argument turns the name field into the test's suffix, so names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, AdapterFormats,
                         testing::Values(FormatCase{"png", BXIMG_PNG, "png", 0}, FormatCase{"tiff", BXIMG_TIFF, "tif", 0},
                                         FormatCase{"jpeg", BXIMG_JPEG, "jpg", 6}),
                         [](const auto& info) { return info.param.name; });

// A 24-bit picture is encoded from its own rows, any other through RGB rows
// made for it: the JPEG is the same either way, byte for byte.
TEST(AdapterJpeg, TwentyFourBitRowsEncodeAsTheirEightBitPicture) {
  // At 37 pixels both depths need padding, 37 to 40 bytes and 111 to 112, so an encoder that took
  // the padding for pixels would give different files.
  DibPtr eight(bxCreateDib(8, 37, 23));
  auto* table = static_cast<RGBQUAD*>(bxDibPalettePtr(eight.get()));
  for (int i = 0; i < 256; ++i)
    table[i] = {static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>((i * 7) & 0xFF), 0};
  // The largest index is 36 * 5 + 22 * 3 = 246, so the indices do not wrap.
  for (LONG y = 0; y < 23; ++y)
    for (LONG x = 0; x < 37; ++x) *bxDibXY(eight.get(), x, y) = static_cast<BYTE>(x * 5 + y * 3);
  // The source is kept because both pictures are saved below.
  DibPtr deep(bxConvertDib(eight.get(), 0, BXCONV_TO24 | BXCONV_KEEPSOURCE));
  ASSERT_NE(deep.get(), nullptr);
  BITMAPINFOHEADER info{};
  ASSERT_TRUE(bxDibInfo(deep.get(), &info));
  ASSERT_EQ(info.biBitCount, 24);
  std::vector<std::vector<BYTE>> files;
  for (bxPackedDib dib : {eight.get(), deep.get()}) {
    bxImageRequest save{};
    save.format = BXIMG_JPEG;
    save.dib = dib;
    save.quality = 2;
    // files.size() is 0 and then 1, which gives the two pictures separate paths.
    const std::string path = Scratch("rows" + std::to_string(files.size()) + ".jpg");
    ASSERT_EQ(SaveTo(path, save), BXIR_OK);
    files.push_back(ReadBytes(path));
  }
  // Without this, two equally empty files would pass the comparison.
  ASSERT_GT(files[0].size(), 100u);
  EXPECT_EQ(files[0], files[1]);
}

// A palette PNG with a transparent entry reads as an 8-bit picture with
// index 0 transparent.
TEST(AdapterTransparency, PalettePngTransparentEntryBecomesIndexZero) {
  DibPtr dib(bxCreateDib(8, 6, 4));
  RGBQUAD* table = static_cast<RGBQUAD*>(bxDibPalettePtr(dib.get()));
  // RGBQUAD lists blue first, so entries 0, 1 and 2 are red, green and blue.
  table[0] = RGBQUAD{0, 0, 255, 0};
  table[1] = RGBQUAD{0, 255, 0, 0};
  table[2] = RGBQUAD{255, 0, 0, 0};
  for (LONG y = 0; y < 4; ++y)
    for (LONG x = 0; x < 6; ++x) *bxDibXY(dib.get(), x, y) = static_cast<BYTE>((x + y) % 3);
  bxImageRequest save{};
  save.format = BXIMG_PNG;
  save.dib = dib.get();
  save.flags = BXIR_TRANSPARENT;
  // Saved as index 2 but expected back as 0, so the check covers the renumbering of the pixels as
  // well as the reported index.
  save.transparentIndex = 2;
  const std::string path = Scratch("transparent.png");
  ASSERT_EQ(SaveTo(path, save), BXIR_OK);
  const std::vector<BYTE> alpha = Capture("convert '" + path + "' -alpha extract gray:- 2>/dev/null");
  // One grey byte for each of the 6 * 4 pixels.
  ASSERT_EQ(alpha.size(), 24u);
  bxImageRequest load{};
  load.flags = BXIR_PICTURE | BXIR_INFO;
  ASSERT_EQ(LoadFrom(path, load), BXIR_OK);
  DibPtr back(load.dib);
  ASSERT_TRUE(load.flags & BXIR_TRANSPARENT);
  EXPECT_EQ(load.transparentIndex, 0);
  EXPECT_EQ(load.info.biBitCount, 8);
  for (LONG y = 0; y < 4; ++y)
    for (LONG x = 0; x < 6; ++x) {
      // The DIB was filled with y from the bottom, while alpha runs from the top, hence 3 - y. At
      // x = 2 in the top row, (2 + 3) % 3 = 2, which is the transparent entry.
      const bool clear = (x + (3 - y)) % 3 == 2;
      EXPECT_EQ(alpha[y * 6 + x] == 0, clear);
      EXPECT_EQ(IndexOf(back.get(), x, y) == 0, clear) << x << "," << y;
    }
}

// Bytes for a BMP file or bare DIB written field by field.
std::vector<BYTE> Bmp(bool fileHeader, LONG width, LONG height, WORD bits, DWORD compression,
                      const std::vector<DWORD>& masks, const std::vector<BYTE>& pixels) {
  std::vector<BYTE> out;
  // Writes the low n bytes of v, lowest first, as BMP fields are stored: put(40, 4) gives 28 00 00
  // 00 in hex.
  const auto put = [&](DWORD v, int n) {
    for (int i = 0; i < n; ++i) out.push_back(static_cast<BYTE>(v >> (8 * i)));
  };
  // Palette depths always get a full table: 256 entries at 8 bits, none above that.
  const DWORD colors = bits <= 8 ? (1u << bits) : 0;
  // Where the pixels start: an 8-bit file has 14 + 40 + 256 * 4 = 1078, and a 16-bit file with
  // three masks 14 + 40 + 12 = 66. It is written only with the file header; a bare DIB has no such
  // field.
  const DWORD offset = (fileHeader ? 14 : 0) + 40 + colors * 4 + static_cast<DWORD>(masks.size()) * 4;
  if (fileHeader) {
    out.insert(out.end(), {'B', 'M'});
    put(offset + static_cast<DWORD>(pixels.size()), 4);
    put(0, 4);
    put(offset, 4);
  }
  put(40, 4);
  put(static_cast<DWORD>(width), 4);
  put(static_cast<DWORD>(height), 4);
  put(1, 2);
  put(bits, 2);
  put(compression, 4);
  put(static_cast<DWORD>(pixels.size()), 4);
  put(0, 4);
  put(0, 4);
  put(0, 4);
  put(0, 4);
  for (DWORD m : masks) put(m, 4);
  // A grey ramp: entry 5 is 0x050505, with the reserved byte zero.
  for (DWORD i = 0; i < colors; ++i) put(i * 0x010101, 4);
  out.insert(out.end(), pixels.begin(), pixels.end());
  return out;
}

struct DibCase {
  const char* name;
  std::vector<BYTE> bytes;
  // Decides only whether a picture must come back; bits and compression are compared when one
  // does.
  LONG result;
  WORD bits;
  DWORD compression;
};

// The DIB reader's table: bare DIBs, size limits, bit fields, RLE.
// A PNG whose text chunk declares 1,953,789,044 bytes in a 355-byte file,
// and an interlaced 8000 x 8000 picture in 74 bytes: both fail as pictures
// the adapter cannot read, with nothing of their declared sizes allocated.
TEST(AdapterPng, PicturesTheirFilesCannotHoldAreRefusedWithoutTheirSize) {
  // The sample files come from outside the test, so an unset variable fails it at once.
  const char* data = std::getenv("QND_TEST_DATA");
  ASSERT_NE(data, nullptr);
  for (const char* name : {"long-text-chunk.png", "interlaced-8000-square.png"}) {
    SCOPED_TRACE(name);
    // Where allocations cannot be watched this returns false, and only the result code and the
    // null picture are checked.
    const bool watching = qndtest::WatchAllocations();
    bxImageRequest load{};
    load.flags = BXIR_PICTURE | BXIR_INFO;
    EXPECT_EQ(LoadFrom(std::string(data) + "/" + name, load), BXIR_UNSUPPORTED);
    EXPECT_EQ(load.dib, nullptr);
    if (watching) {
      // The limit is 16,777,216 bytes, far below both the declared text length and the 64,000,000
      // pixels of the square picture.
      EXPECT_LT(qndtest::LargestAllocation(), size_t{16} << 20);
    }
  }
}

TEST(DibReader, Cases) {
  // Pairs of count and index: 2, 5 is a run of two pixels of index 5, then 0, 0 ends the line and
  // 0, 1 ends the bitmap. Only the bottom row is drawn, and the last two pairs lie after the end
  // mark.
  const std::vector<BYTE> rle8{2, 5, 0, 0, 0, 1, 0, 0, 0, 1};
  // Sizes follow the padding to four bytes: three 24-bit pixels take 12 bytes, so two rows make
  // 24. The 5001-wide row is complete at 5004 bytes, leaving its width as the reason for refusal,
  // while short_pixels supplies 5 of 16 bytes. The 555 masks are expected back as BI_RGB, since
  // that is its standard 16-bit layout; 565 keeps BI_BITFIELDS.
  const std::vector<DibCase> cases{
      {"bare_8bit", Bmp(false, 2, 2, 8, BI_RGB, {}, std::vector<BYTE>(8, 3)), BXIR_OK, 8, BI_RGB},
      {"file_24bit", Bmp(true, 3, 2, 24, BI_RGB, {}, std::vector<BYTE>(24, 9)), BXIR_OK, 24, BI_RGB},
      {"bitfields_555", Bmp(true, 2, 2, 16, BI_BITFIELDS, {0x7C00, 0x03E0, 0x001F}, std::vector<BYTE>(8, 1)), BXIR_OK, 16, BI_RGB},
      {"bitfields_565", Bmp(true, 2, 2, 16, BI_BITFIELDS, {0xF800, 0x07E0, 0x001F}, std::vector<BYTE>(8, 1)), BXIR_OK, 16, BI_BITFIELDS},
      {"rle8_expanded", Bmp(true, 2, 2, 8, BI_RLE8, {}, rle8), BXIR_OK, 8, BI_RGB},
      {"width_5001", Bmp(true, 5001, 1, 8, BI_RGB, {}, std::vector<BYTE>(5004, 0)), BXIR_UNSUPPORTED, 0, 0},
      {"24bit_rle", Bmp(true, 2, 2, 24, BI_RLE8, {}, rle8), BXIR_UNSUPPORTED, 0, 0},
      {"short_pixels", Bmp(true, 4, 4, 8, BI_RGB, {}, std::vector<BYTE>(5, 0)), BXIR_BADPICTURE, 0, 0},
  };
  for (const DibCase& c : cases) {
    const std::string path = Scratch(std::string("dib_") + c.name + ".bmp");
    WriteBytes(path, c.bytes);
    Stream in(path, BXF_READ);
    bxPackedDib dib = bxReadDIBEx(in.get(), FALSE);
    // The reader returns only a pointer, so null stands for either failure code.
    EXPECT_EQ(dib != nullptr, c.result == BXIR_OK) << c.name;
    if (dib) {
      BITMAPINFOHEADER info{};
      bxDibInfo(dib, &info);
      EXPECT_EQ(info.biBitCount, c.bits) << c.name;
      EXPECT_EQ(info.biCompression, c.compression) << c.name;
      bxFreeDibBlock(dib);
    }
  }
  // The RLE picture expands to its pixels.
  const std::string rle = Scratch("dib_rle8_expanded.bmp");
  bxImageRequest request{};
  request.flags = BXIR_PICTURE | BXIR_FORMAT | BXIR_COUNT;
  ASSERT_EQ(LoadFrom(rle, request), BXIR_OK);
  DibPtr expanded(request.dib);
  EXPECT_EQ(request.format, static_cast<DWORD>(BXIMG_BMP));
  EXPECT_EQ(request.frame, 1u);
  // Row 0 is the bottom row, the one the run of two filled.
  EXPECT_EQ(*bxDibXY(expanded.get(), 0, 0), 5);
  EXPECT_EQ(*bxDibXY(expanded.get(), 1, 0), 5);
}

TEST(ImageFiles, BareDibAndBmpSavingAndErrors) {
  const std::string bare = Scratch("bare.dib");
  // The two pixels are 7 and 8; the zeros pad the row to four bytes. No file header is written, so
  // the loader has to recognise the bare info header.
  WriteBytes(bare, Bmp(false, 2, 1, 8, BI_RGB, {}, {7, 8, 0, 0}));
  bxImageRequest request{};
  request.flags = BXIR_PICTURE | BXIR_INFO;
  ASSERT_EQ(LoadFrom(bare, request), BXIR_OK);
  DibPtr dib(request.dib);
  EXPECT_EQ(request.info.biWidth, 2);

  bxImageRequest save{};
  save.format = BXIMG_BMP;
  save.dib = dib.get();
  const std::string bmp = Scratch("saved.bmp");
  ASSERT_EQ(SaveTo(bmp, save), BXIR_OK);
  EXPECT_EQ(ReadBytes(bmp)[0], 'B');
  const std::vector<BYTE> identified = Capture("identify -format '%wx%h %m' '" + bmp + "' 2>/dev/null");
  // Only the first seven characters are compared, so whatever follows BMP in the tool's answer
  // does not matter.
  EXPECT_EQ(std::string(identified.begin(), identified.end()).substr(0, 7), "2x1 BMP");

  bxImageRequest empty{};
  empty.format = BXIMG_PNG;
  // A request without a picture must fail, even with a valid format.
  EXPECT_EQ(SaveTo(Scratch("none.png"), empty), BXIR_FAILED);

  const std::string text = Scratch("text.txt");
  // A hundred letters match no picture signature, so the load must end as unsupported and leave
  // dib null.
  WriteBytes(text, std::vector<BYTE>(100, 'a'));
  bxImageRequest unknown{};
  unknown.flags = BXIR_PICTURE;
  EXPECT_EQ(LoadFrom(text, unknown), BXIR_UNSUPPORTED);
  EXPECT_EQ(unknown.dib, nullptr);

  bxImageRequest vector{};
  // Here the format is given by the caller, not detected. The file still holds plain text, and the
  // request must succeed with one frame as long as the picture itself is not asked for.
  vector.flags = BXIR_HASFORMAT | BXIR_COUNT | BXIR_INFO;
  vector.format = BXIMG_METAFILE;
  EXPECT_EQ(LoadFrom(text, vector), BXIR_OK);
  EXPECT_EQ(vector.frame, 1u);
}

// Format-only requests identify GIFs through the fallback reader.
TEST(ImageFiles, GifFallsBackThroughTheAdapter) {
  DibPtr dib = Picture24(8, 8);
  bxImageRequest save{};
  // The adapter has no GIF case in either direction, so saving and recognising this file both
  // depend on the code behind it.
  save.format = BXIMG_GIF;
  save.dib = dib.get();
  const std::string path = Scratch("fallback.gif");
  ASSERT_EQ(SaveTo(path, save), BXIR_OK);
  bxImageRequest request{};
  // With neither picture nor header requested, no DIB comes back to be freed.
  request.flags = BXIR_FORMAT;
  EXPECT_EQ(LoadFrom(path, request), BXIR_OK);
  EXPECT_EQ(request.format, static_cast<DWORD>(BXIMG_GIF));
}

TEST(PictureProbe, FormatsAndMovies) {
  DibPtr dib = Picture24(8, 8);
  // Covers the three adapter formats as well as BMP and GIF. The path has no extension, so the
  // answer has to come from the contents.
  for (const DWORD format : {BXIMG_BMP, BXIMG_GIF, BXIMG_PNG, BXIMG_JPEG, BXIMG_TIFF}) {
    bxImageRequest save{};
    save.format = format;
    save.dib = dib.get();
    const std::string path = Scratch("probe_" + std::to_string(format));
    ASSERT_EQ(SaveTo(path, save), BXIR_OK) << format;
    Stream in(path, BXF_READ);
    EXPECT_EQ(qnd::imagefiles::ProbePictureFormat(in.get()), format);
    // Checked between the two probes because they share the stream: ProbeMovie has to start at the
    // beginning too.
    EXPECT_EQ(bxGetPos(in.get()), 0);
    EXPECT_FALSE(qnd::imagefiles::ProbeMovie(in.get()));
  }
  const std::string text = Scratch("probe.txt");
  WriteBytes(text, std::vector<BYTE>(300, 'x'));
  Stream in(text, BXF_READ);
  // Text gives 0, the value for no recognised format.
  EXPECT_EQ(qnd::imagefiles::ProbePictureFormat(in.get()), 0u);
}

}  // namespace
