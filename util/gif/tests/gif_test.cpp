/*
 * Exercises the GIF save and load calls through real files. Round-trip cases build a picture, save
 * it to a scratch file and compare what our loader, giflib or ImageMagick decodes, so an error
 * shared by our own encoder and decoder still shows. Other cases assemble bytes by hand or open a
 * stored file to check refusals. Test coordinates count rows from the top while bxDibXY counts
 * from the bottom, hence the recurring height - 1 - y. The random pictures use fixed seeds, and
 * the ImageMagick cases need its convert and identify commands in the shell.
 */
#include <qndul50/gif.h>

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "gif_test_util.h"

namespace {

using namespace giftest;

// An 8-bit (or 1- or 4-bit) picture whose pixel (x, y from the top) has the
// index `index(x, y)` into `colors` (0xRRGGBB).
DibPtr MakeIndexed(int bits, LONG width, LONG height, const std::vector<DWORD>& colors,
                   const std::function<int(LONG, LONG)>& index) {
  // `colors` must fit the table of the chosen depth: 2, 16 or 256 entries.
  DibPtr dib(bxCreateDib(bits, width, height));
  RGBQUAD* table = static_cast<RGBQUAD*>(bxDibPalettePtr(dib.get()));
  for (size_t i = 0; i < colors.size(); ++i)
    table[i] = RGBQUAD{static_cast<BYTE>(colors[i]), static_cast<BYTE>(colors[i] >> 8), static_cast<BYTE>(colors[i] >> 16), 0};
  for (LONG y = 0; y < height; ++y)
    for (LONG x = 0; x < width; ++x) {
      // Asks for the start of the row and finds the pixel by hand, since below 8 bits several
      // pixels share a byte.
      BYTE* p = bxDibXY(dib.get(), 0, height - 1 - y);
      const int v = index(x, y);
      // Packed pixels run from the high bits down, and the neighbours in the byte are kept. At x =
      // 3, 4 bits write the low half of byte 1, and 1 bit writes mask 0x10 of byte 0.
      if (bits == 8) p[x] = static_cast<BYTE>(v);
      else if (bits == 4) p[x / 2] = static_cast<BYTE>((x & 1) ? (p[x / 2] & 0xF0) | v : (p[x / 2] & 0x0F) | (v << 4));
      else p[x / 8] = static_cast<BYTE>(v ? p[x / 8] | (0x80 >> (x & 7)) : p[x / 8] & ~(0x80 >> (x & 7)));
    }
  return dib;
}

// The same seed gives the same colours on each run. Entries may repeat, so tests compare colours
// and not indices.
std::vector<DWORD> Palette(size_t n, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<DWORD> colors(n);
  for (DWORD& c : colors) c = random() & 0xFFFFFF;
  return colors;
}

// No record count is passed: BXIR_MORE on a record announces the next one, so the last record must
// not carry it. The stream is local and gone before the caller reads the file.
LONG Save(const std::string& path, std::vector<bxImageRequest>& records) {
  Stream out(path, BXF_CREATE | BXF_WRITE);
  return bxSaveFileImage_GIF(out.get(), records.data());
}

LONG Load(const std::string& path, bxImageRequest& request) {
  Stream in(path, BXF_READ);
  return bxGetFileImage_GIF(in.get(), &request);
}

// The returned DibPtr owns the picture. `out` receives the same raw pointer in its dib field and
// must not free it. EXPECT is used because a fatal ASSERT cannot stand in a function that returns
// a value.
DibPtr LoadFrame(const std::string& path, DWORD frame, bxImageRequest* out = nullptr) {
  bxImageRequest request{};
  request.flags = BXIR_PICTURE | BXIR_INFO | BXIR_FRAME;
  request.frame = frame;
  EXPECT_EQ(Load(path, request), BXIR_OK) << path;
  if (out) *out = request;
  return DibPtr(request.dib);
}

// Colours made on a reduced palette land within a 5-bit cell of the source.
bool Near(DWORD a, DWORD b) {
  // Compares red, green and blue separately: 0x30 against 0x38 differs by 8 and passes, 0x30
  // against 0x39 fails.
  for (int shift : {16, 8, 0})
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 8) return false;
  return true;
}

// PPM holds only red, green and blue, so transparency needs a check of its own. The path sits in
// single quotes and must not contain one.
Rgb MagickPpm(const std::string& source) { return ParsePpm(Capture("convert '" + source + "' ppm:- 2>/dev/null")); }

// `name` goes into the scratch file's name and the test's name, so it is limited to letters,
// digits and underscores. `colors` is both the palette size and the bound of the random indices,
// so it may not exceed 2^bits.
struct WriteCase {
  const char* name;
  int bits;
  LONG width;
  LONG height;
  size_t colors;
  bool interlace;
};

class GifWrite : public testing::TestWithParam<WriteCase> {};

// Our files decode to the same pixels with giflib and with ImageMagick.
TEST_P(GifWrite, DecodesIdenticallyElsewhere) {
  const WriteCase& c = GetParam();
  const std::vector<DWORD> colors = Palette(c.colors, 11);
  std::mt19937 random(5);
  std::vector<int> indices(static_cast<size_t>(c.width) * c.height);
  for (int& v : indices) v = static_cast<int>(random() % c.colors);
  DibPtr dib = MakeIndexed(c.bits, c.width, c.height, colors, [&](LONG x, LONG y) { return indices[y * c.width + x]; });
  std::vector<bxImageRequest> records(1);
  records[0].dib = dib.get();
  records[0].flags = c.interlace ? BXIR_INTERLACE : 0;
  const std::string path = Scratch(std::string("write_") + c.name + ".gif");
  ASSERT_EQ(Save(path, records), BXIR_OK);

  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  ASSERT_NE(gif, nullptr);
  // DGifSlurp decodes the whole file and puts interlaced rows back in order, so RasterBits can be
  // read top down in each case.
  ASSERT_EQ(DGifSlurp(gif), GIF_OK) << GifErrorString(gif->Error);
  ASSERT_EQ(gif->ImageCount, 1);
  const SavedImage& image = gif->SavedImages[0];
  ASSERT_EQ(image.ImageDesc.Width, c.width);
  ASSERT_EQ(image.ImageDesc.Height, c.height);
  // A local colour table takes precedence over the global one, and the writer may use either.
  const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(image.ImageDesc.Interlace, c.interlace);
  // Counted and checked once, as a broken 300 x 300 picture could otherwise report 90000 failures.
  size_t mismatches = 0;
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      const GifColorType g = map->Colors[image.RasterBits[y * c.width + x]];
      // Compared as colour, which leaves the writer free to order its palette differently.
      const DWORD rgb = (g.Red << 16) | (g.Green << 8) | g.Blue;
      mismatches += rgb != colors[indices[y * c.width + x]];
    }
  EXPECT_EQ(mismatches, 0u);
  DGifCloseFile(gif, &error);

  // A second, independent decoder has to agree with the same source pixels.
  const Rgb magick = MagickPpm(path);
  ASSERT_EQ(magick.width, c.width);
  ASSERT_EQ(magick.height, c.height);
  mismatches = 0;
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) mismatches += magick.at(x, y) != colors[indices[y * c.width + x]];
  EXPECT_EQ(mismatches, 0u);
}

// The sizes aim at edges. Noise of 90000 pixels needs far more codes than the 4096 an LZW table
// holds, so the table must start over. A width of 33 at 1 bit leaves one pixel in the fifth byte,
// and 17 at 4 bits leaves half a byte. The single pixel has a palette of 3, which is not a power
// of two.
INSTANTIATE_TEST_SUITE_P(Cases, GifWrite,
                         testing::Values(WriteCase{"noise300", 8, 300, 300, 256, false},
                                         WriteCase{"two_colours", 1, 33, 9, 2, false},
                                         WriteCase{"four_bit", 4, 17, 13, 16, false},
                                         WriteCase{"interlaced", 8, 41, 29, 200, true},
                                         WriteCase{"one_pixel", 8, 1, 1, 3, false}),
                         [](const auto& info) { return info.param.name; });

// A 2-colour picture: 4-entry global table, minimum code size 2, and no
// graphic control extension without delay or transparency.
TEST(GifWriteLayout, TwoColourPictureUsesSmallestTables) {
  DibPtr dib = MakeIndexed(1, 8, 2, {0xFF0000, 0x00FF00}, [](LONG x, LONG) { return static_cast<int>(x & 1); });
  std::vector<bxImageRequest> records(1);
  records[0].dib = dib.get();
  const std::string path = Scratch("two.gif");
  ASSERT_EQ(Save(path, records), BXIR_OK);
  const std::vector<BYTE> bytes = ReadBytes(path);
  // Guards the fixed offsets below, the highest of which is 25 + 10 = 35.
  ASSERT_GT(bytes.size(), 40u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), "GIF89a");
  // The high bit announces a global table, and the low three bits hold 1, for 2^(1 + 1) = 4
  // entries.
  EXPECT_EQ(bytes[10], 0x81);
  EXPECT_EQ(bytes[12], 0) << "aspect";
  // The signature takes 6 bytes, the screen descriptor 7 and the table 4 * 3 = 12, so the image
  // descriptor belongs at byte 25.
  const size_t descriptor = 13 + 4 * 3;
  EXPECT_EQ(bytes[descriptor], 0x2C) << "no extension before the image";
  EXPECT_EQ(bytes[descriptor + 9], 0x00) << "no local table, not interlaced";
  EXPECT_EQ(bytes[descriptor + 10], 2) << "minimum code size";
  // The trailer is the last byte but one; a single zero follows it.
  EXPECT_EQ(bytes[bytes.size() - 2], 0x3B);
  EXPECT_EQ(bytes.back(), 0x00);
}

// Three chained records make three frames; the reader counts them and
// refuses frame 3.
TEST(GifAnimation, ChainedRecordsMakeFramesAndFrameIndexIsChecked) {
  // Owns the pictures while the records hold bare pointers to them, so it has to outlive the Save
  // call.
  std::vector<DibPtr> frames;
  std::vector<bxImageRequest> records(3);
  for (int i = 0; i < 3; ++i) {
    // The pattern moves by one colour per frame, which makes the frames distinguishable at a
    // single pixel.
    frames.push_back(MakeIndexed(8, 12, 10, {0x102030, 0xC08040, 0x30C0F0}, [i](LONG x, LONG y) { return static_cast<int>((x + y + i) % 3); }));
    records[i].dib = frames.back().get();
    // The first two records announce a successor, and only the first asks for looping.
    records[i].flags = (i < 2 ? BXIR_MORE : 0) | BXIR_DELAY | (i == 0 ? BXIR_LOOP : 0);
    records[i].delay = 250;
  }
  const std::string path = Scratch("three.gif");
  ASSERT_EQ(Save(path, records), BXIR_OK);
  // The request's delay is in milliseconds and GIF stores hundredths of a second, so 250 appears
  // as 25 for each frame.
  EXPECT_EQ(Capture("identify -format '%T,' '" + path + "' 2>/dev/null"), (std::vector<BYTE>{'2', '5', ',', '2', '5', ',', '2', '5', ','}));

  bxImageRequest count{};
  count.flags = BXIR_COUNT | BXIR_FORMAT;
  ASSERT_EQ(Load(path, count), BXIR_OK);
  // With BXIR_COUNT the `frame` field carries the number of frames back.
  EXPECT_EQ(count.frame, 3u);
  EXPECT_EQ(count.format, static_cast<DWORD>(BXIMG_GIF));

  bxImageRequest beyond{};
  beyond.flags = BXIR_PICTURE | BXIR_FRAME;
  // Frames count from 0, so 2 is the last valid one here.
  beyond.frame = 3;
  EXPECT_EQ(Load(path, beyond), BXIR_UNSUPPORTED);
  EXPECT_EQ(beyond.dib, nullptr);

  bxImageRequest last{};
  DibPtr third = LoadFrame(path, 2, &last);
  EXPECT_EQ(last.delay, 250u);
  // Frame 2 has (0 + 0 + 2) % 3 = 2 at the top left, the third colour.
  EXPECT_TRUE(Near(PixelOf(third.get(), 0, 0), 0x30C0F0));
}

TEST(GifWriteErrors, TransparentColourWithoutColourAndMissingPicture) {
  DibPtr dib = MakeIndexed(8, 4, 4, {0x112233}, [](LONG, LONG) { return 0; });
  std::vector<bxImageRequest> records(1);
  records[0].dib = dib.get();
  records[0].flags = BXIR_TRANSPARENT;
  // No index is given and BXIR_COLOR is not set, so nothing says which pixels are to be
  // transparent.
  records[0].transparentIndex = -1;
  EXPECT_EQ(Save(Scratch("bad.gif"), records), BXIR_FAILED);
  // Cleared so that the missing picture is the only reason left to refuse.
  records[0].flags = 0;
  records[0].dib = nullptr;
  EXPECT_EQ(Save(Scratch("bad.gif"), records), BXIR_BADPICTURE);
}

// A 24-bit picture keyed by colour: the key's pixels read back transparent,
// and ImageMagick sees them transparent too.
TEST(GifTransparency, ColourKeyBecomesIndexZero) {
  DibPtr dib(bxCreateDib(24, 20, 10));
  for (LONG y = 0; y < 10; ++y)
    for (LONG x = 0; x < 20; ++x) {
      BYTE* p = bxDibXY(dib.get(), x, 9 - y);
      // Every fourth pixel on a diagonal pattern gets the key, 0xFF00FF. The others have blue 0x20
      // and so never equal it.
      const bool key = (x + y) % 4 == 0;
      p[0] = key ? 0xFF : 0x20;
      p[1] = key ? 0x00 : static_cast<BYTE>(x * 10);
      p[2] = key ? 0xFF : static_cast<BYTE>(y * 20);
    }
  std::vector<bxImageRequest> records(1);
  records[0].dib = dib.get();
  records[0].flags = BXIR_TRANSPARENT | BXIR_COLOR;
  records[0].transparentIndex = -1;
  records[0].color = 0xFF00FF;
  const std::string path = Scratch("keyed.gif");
  ASSERT_EQ(Save(path, records), BXIR_OK);
  bxImageRequest read{};
  DibPtr back = LoadFrame(path, 0, &read);
  // LoadFrame does not ask for transparency; the loader reports it by setting the flag itself.
  ASSERT_TRUE(read.flags & BXIR_TRANSPARENT);
  EXPECT_EQ(read.transparentIndex, 0);
  EXPECT_EQ(read.info.biClrImportant, 1u);
  for (LONG y = 0; y < 10; ++y)
    for (LONG x = 0; x < 20; ++x) {
      const bool key = (x + y) % 4 == 0;
      // Checked in both directions: key pixels must have index 0, and no opaque pixel may share
      // it.
      EXPECT_EQ(IndexOf(back.get(), x, y) == 0, key) << x << "," << y;
      if (!key) {
        // Rebuilds the source colour as 0xRRGGBB from the same x and y formulas that filled the
        // picture.
        EXPECT_TRUE(Near(PixelOf(back.get(), x, y), ((y * 20) << 16) | ((x * 10) << 8) | 0x20)) << x << "," << y;
      }
    }
  // Extracts the alpha channel as one gray byte per pixel, 20 * 10 = 200 in all, with 0 for
  // transparent.
  const std::vector<BYTE> alpha = Capture("convert '" + path + "' -alpha extract gray:- 2>/dev/null");
  ASSERT_EQ(alpha.size(), 200u);
  for (LONG y = 0; y < 10; ++y)
    for (LONG x = 0; x < 20; ++x) EXPECT_EQ(alpha[y * 20 + x] == 0, (x + y) % 4 == 0);
}

// Asked for its transparency, a picture without a transparent index says
// so: its first colour is as opaque as the others.
TEST(GifTransparency, AskedOfAnOpaquePictureTheAnswerIsNone) {
  DibPtr dib(bxCreateDib(24, 4, 2));
  for (LONG x = 0; x < 4; ++x) bxDibXY(dib.get(), x, 0)[2] = 0xFF;
  std::vector<bxImageRequest> records(1);
  records[0].dib = dib.get();
  const std::string path = Scratch("opaque.gif");
  ASSERT_EQ(Save(path, records), BXIR_OK);
  bxImageRequest read{};
  // The flags work both ways: BXIR_TRANSPARENT goes in as a question and has to come back cleared
  // when the frame has no transparent pixel.
  read.flags = BXIR_PICTURE | BXIR_INFO | BXIR_FRAME | BXIR_TRANSPARENT;
  ASSERT_EQ(Load(path, read), BXIR_OK);
  DibPtr back(read.dib);
  EXPECT_FALSE(read.flags & BXIR_TRANSPARENT);
}

// A frame placed inside a larger logical screen reads as its own rectangle.
TEST(GifRead, FirstFrameIsItsOwnRectangle) {
  DibPtr dib = MakeIndexed(8, 6, 4, {0x000000, 0x808080}, [](LONG x, LONG) { return static_cast<int>(x & 1); });
  std::vector<bxImageRequest> records(1);
  records[0].dib = dib.get();
  records[0].flags = BXIR_POSITION;
  // The offset is stored with the frame. Reading must return the 6 x 4 picture with x and y beside
  // it, not a picture enlarged to hold the offset.
  records[0].x = 5;
  records[0].y = 3;
  const std::string path = Scratch("offset.gif");
  ASSERT_EQ(Save(path, records), BXIR_OK);
  bxImageRequest read{};
  DibPtr back = LoadFrame(path, 0, &read);
  EXPECT_EQ(read.info.biWidth, 6);
  EXPECT_EQ(read.info.biHeight, 4);
  EXPECT_EQ(read.x, 5);
  EXPECT_EQ(read.y, 3);
  // Black comes back with a blue of 8, while 0x808080 below returns unchanged.
  EXPECT_EQ(PixelOf(back.get(), 0, 0), 0x000008u) << "pure black lifted";
  EXPECT_EQ(PixelOf(back.get(), 1, 0), 0x808080u);
}

// `options` goes into the command unquoted and may hold several arguments. `prefix` stands
// directly before the output path, inside its quotes, where ImageMagick reads it as a format name
// such as GIF87.
struct MagickCase {
  const char* name;
  int width;
  int height;
  const char* options;
  const char* prefix = "";
};

class MagickGif : public testing::TestWithParam<MagickCase> {};

// GIFs that ImageMagick writes read back with ImageMagick's own pixels.
TEST_P(MagickGif, ReadsLikeImageMagick) {
  const MagickCase& c = GetParam();
  Rgb source;
  source.width = c.width;
  source.height = c.height;
  std::mt19937 random(3);
  // Sixty colours at most, so the picture fits a GIF palette without reduction.
  const std::vector<DWORD> colors = Palette(60, 9);
  for (int i = 0; i < c.width * c.height; ++i) {
    const DWORD rgb = colors[random() % colors.size()];
    source.bytes.insert(source.bytes.end(), {static_cast<BYTE>(rgb >> 16), static_cast<BYTE>(rgb >> 8), static_cast<BYTE>(rgb)});
  }
  const std::string ppm = Scratch(std::string("src_") + c.name + ".ppm");
  const std::string gif = Scratch(std::string("magick_") + c.name + ".gif");
  WritePpm(ppm, source);
  ASSERT_EQ(Shell("convert '" + ppm + "' " + c.options + " '" + c.prefix + gif + "'"), 0);
  // The expectation is ImageMagick's reading of the finished GIF and not the source picture, so
  // only the decoding is compared.
  const Rgb expected = MagickPpm(gif);
  ASSERT_EQ(expected.width, c.width);
  DibPtr dib = LoadFrame(gif, 0);
  ASSERT_TRUE(dib);
  size_t mismatches = 0;
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) mismatches += PixelOf(dib.get(), x, y) != Lifted(expected.at(x, y));
  EXPECT_EQ(mismatches, 0u);
}

// GIF interlacing sends rows from 0, then from 4, then from 2, then the odd ones. With 3 or 4 rows
// the second pass is empty, and with 2 rows the third is empty as well, so the small heights check
// that empty passes take no data.
INSTANTIATE_TEST_SUITE_P(Cases, MagickGif,
                         testing::Values(MagickCase{"plain", 37, 23, ""},
                                         MagickCase{"interlaced", 37, 23, "-interlace GIF"},
                                         MagickCase{"interlaced_3_rows", 9, 3, "-interlace GIF"},
                                         MagickCase{"interlaced_4_rows", 9, 4, "-interlace GIF"},
                                         MagickCase{"interlaced_2_rows", 9, 2, "-interlace GIF"},
                                         MagickCase{"gif87", 16, 16, "", "GIF87:"}),
                         [](const auto& info) { return info.param.name; });

// An ImageMagick animation: a transparent second frame composited over the
// first, with its delay, and the looping extension read.
TEST(MagickGifAnimation, SecondFrameCompositesOverFirst) {
  // The first frame is one solid colour. The second has a hole at every third pixel, painted 255,
  // 0, 255 for convert to turn transparent.
  Rgb a{8, 6, {}};
  Rgb b{8, 6, {}};
  for (int i = 0; i < 48; ++i) {
    a.bytes.insert(a.bytes.end(), {200, 30, 30});
    const bool hole = i % 3 == 0;
    b.bytes.insert(b.bytes.end(), {static_cast<BYTE>(hole ? 255 : 20), static_cast<BYTE>(hole ? 0 : 40), static_cast<BYTE>(hole ? 255 : 220)});
  }
  WritePpm(Scratch("anim_a.ppm"), a);
  WritePpm(Scratch("anim_b.ppm"), b);
  const std::string gif = Scratch("anim.gif");
  // The escaped parentheses confine -transparent to the second picture. The delay of 30 hundredths
  // is expected back as 300 milliseconds.
  ASSERT_EQ(Shell("convert -delay 30 '" + Scratch("anim_a.ppm") + "' \\( '" + Scratch("anim_b.ppm") +
                "' -transparent 'rgb(255,0,255)' \\) -loop 0 '" + gif + "'"),
            0);
  bxImageRequest count{};
  count.flags = BXIR_COUNT;
  ASSERT_EQ(Load(gif, count), BXIR_OK);
  EXPECT_EQ(count.frame, 2u);
  bxImageRequest second{};
  DibPtr dib = LoadFrame(gif, 1, &second);
  EXPECT_EQ(second.delay, 300u);
  // The frame has transparent pixels of its own, but the solid first frame lies under each of
  // them, so the composed picture has none.
  EXPECT_FALSE(second.flags & BXIR_TRANSPARENT) << "the first frame shows through";
  // Holes show the first frame's 200, 30, 30 as 0xC81E1E; the rest is 20, 40, 220 or 0x1428DC.
  for (int i = 0; i < 48; ++i)
    EXPECT_EQ(PixelOf(dib.get(), i % 8, i / 8), i % 3 == 0 ? 0xC81E1Eu : 0x1428DCu) << i;
}

// Hand-made files: a canvas over the pixel limit, a bad signature, a file
// without images, and a truncated image.
TEST(GifReadErrors, RefusesBadFiles) {
  // Signature, size with the low byte first, and a zero flags byte, meaning no global colour
  // table.
  const auto header = [](int w, int h) {
    return std::vector<BYTE>{'G', 'I', 'F', '8', '9', 'a', static_cast<BYTE>(w), static_cast<BYTE>(w >> 8),
                             static_cast<BYTE>(h), static_cast<BYTE>(h >> 8), 0x00, 0, 0};
  };
  std::vector<BYTE> image{0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
  struct Case {
    const char* name;
    std::vector<BYTE> bytes;
    LONG result;
  };
  // Bodies are appended below by position, so the order of the entries matters. The signature case
  // stays as it is.
  std::vector<Case> cases{
      {"canvas_2049x1024", header(2049, 1024), BXIR_UNSUPPORTED},
      {"signature", {'G', 'I', 'F', '8', '8', 'a', 1, 0, 1, 0, 0, 0, 0}, BXIR_UNSUPPORTED},
      {"no_image", header(4, 4), BXIR_UNSUPPORTED},
      {"unknown_extension", header(4, 4), BXIR_UNSUPPORTED},
      {"code_size_9", header(1, 1), BXIR_UNSUPPORTED},
  };
  cases[0].bytes.insert(cases[0].bytes.end(), image.begin(), image.end());
  cases[2].bytes.push_back(0x3B);
  // A complete image follows the extension, which leaves the unknown label as the reason for
  // refusal.
  cases[3].bytes.insert(cases[3].bytes.end(), {0x21, 0x77, 0x00});
  cases[3].bytes.insert(cases[3].bytes.end(), image.begin(), image.end());
  // Byte 10 is the minimum code size, for which GIF allows at most 8. It is changed only after the
  // other cases have copied the image.
  image[10] = 9;
  cases[4].bytes.insert(cases[4].bytes.end(), image.begin(), image.end());
  for (const Case& c : cases) {
    const std::string path = Scratch(std::string("bad_") + c.name + ".gif");
    WriteBytes(path, c.bytes);
    bxImageRequest request{};
    request.flags = BXIR_PICTURE;
    EXPECT_EQ(Load(path, request), c.result) << c.name;
    // A refused file must also leave no picture behind in the request.
    EXPECT_EQ(request.dib, nullptr) << c.name;
  }
}

TEST(GifRead, StreamPositionIsRestored) {
  DibPtr dib = MakeIndexed(8, 3, 3, {0x123456}, [](LONG, LONG) { return 0; });
  std::vector<bxImageRequest> records(1);
  records[0].dib = dib.get();
  const std::string path = Scratch("position.gif");
  ASSERT_EQ(Save(path, records), BXIR_OK);
  // Opened here and not through Load, because the position is asked for after the call on the same
  // stream.
  Stream in(path, BXF_READ);
  bxImageRequest request{};
  request.flags = BXIR_PICTURE;
  ASSERT_EQ(bxGetFileImage_GIF(in.get(), &request), BXIR_OK);
  // The loader reads ahead in blocks, so the stream stands at 0 again only if the position is put
  // back.
  EXPECT_EQ(bxGetPos(in.get()), 0);
  bxFreeDibBlock(request.dib);
}

}  // namespace

namespace {

// An image of 65535 x 16535 pixels inside a small screen is refused before
// its pixels are allocated.
TEST(GifReadErrors, HugeImageIsRefusedUpFront) {
  const std::string path = std::string(GIF_TEST_DATA) + "/huge_image.gif";
  giftest::Stream in(path, BXF_READ);
  // Without this check a missing data file could pass for a refusal.
  ASSERT_NE(in.get(), -1);
  bxImageRequest request{};
  request.flags = BXIR_PICTURE;
  EXPECT_EQ(bxGetFileImage_GIF(in.get(), &request), BXIR_UNSUPPORTED);
}

}  // namespace

namespace {

using namespace giftest;

// Two deep frames of many colours get no common palette: each carries a
// local colour table, which giflib finds, and both read back close to
// their source colours.
TEST(GifAnimation, ManyColoursGiveLocalTables) {
  std::vector<DibPtr> frames;
  std::vector<bxImageRequest> records(2);
  for (int i = 0; i < 2; ++i) {
    DibPtr dib(bxCreateDib(24, 256, 256));
    for (LONG y = 0; y < 256; ++y)
      for (LONG x = 0; x < 256; ++x) {
        BYTE* p = bxDibXY(dib.get(), x, 255 - y);
        // Blue follows x and green follows y, so each frame has 65536 different colours, far
        // beyond one palette. The red ramps differ between the two frames.
        p[0] = static_cast<BYTE>(x);
        p[1] = static_cast<BYTE>(y);
        p[2] = static_cast<BYTE>(i ? 255 - x : (x + y) / 2);
      }
    // The bare pointer is taken before the move below; the picture stays at the same address when
    // its owner changes.
    records[i].dib = dib.get();
    records[i].flags = i == 0 ? BXIR_MORE : 0;
    frames.push_back(std::move(dib));
  }
  const std::string path = Scratch("local_tables.gif");
  {
    // The inner scope ends the output stream before giflib opens the file.
    Stream out(path, BXF_CREATE | BXF_WRITE);
    ASSERT_EQ(bxSaveFileImage_GIF(out.get(), records.data()), BXIR_OK);
  }
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  ASSERT_NE(gif, nullptr);
  ASSERT_EQ(DGifSlurp(gif), GIF_OK);
  ASSERT_EQ(gif->ImageCount, 2);
  // A non-null map on the image itself is a local table; the global one would be in SColorMap.
  EXPECT_NE(gif->SavedImages[0].ImageDesc.ColorMap, nullptr);
  EXPECT_NE(gif->SavedImages[1].ImageDesc.ColorMap, nullptr);
  DGifCloseFile(gif, &error);

  bxImageRequest request{};
  request.flags = BXIR_PICTURE | BXIR_FRAME;
  request.frame = 1;
  Stream in(path, BXF_READ);
  ASSERT_EQ(bxGetFileImage_GIF(in.get(), &request), BXIR_OK);
  DibPtr back(request.dib);
  int worst = 0;
  // Steps of 17 and 13 sample 16 rows of 20 pixels, spread over the whole picture.
  for (LONG y = 0; y < 256; y += 17)
    for (LONG x = 0; x < 256; x += 13) {
      const DWORD got = PixelOf(back.get(), x, y);
      // The source formula of the second frame, where red is 255 - x.
      const DWORD want = ((255 - x) << 16) | (y << 8) | x;
      for (int shift : {16, 8, 0})
        worst = std::max(worst, std::abs(static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF)));
    }
  // The largest error of any sampled channel. With 65536 colours reduced to one palette, exact
  // equality is out of reach.
  EXPECT_LE(worst, 40) << "a palette of its own keeps colours close";
}

}  // namespace
