/*
 * Checks the JPEG codec against outside programs: cjpeg makes files for it to read, djpeg decodes
 * the same files for comparison, and identify describes the files it writes. Pictures are
 * generated in code and passed between the two sides through scratch files. The remaining tests
 * cover what must be refused: unsupported pixel formats, missing files and damaged data, each with
 * an error code as the answer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codec_test_support.h"
#include "images/jpeg_codec.h"

using namespace pixel_code;

namespace {

// A PPM of the colour fixture and cjpeg's JPEG of it.
std::string CjpegFixture(const std::string& name, std::vector<std::string> options) {
  // Neither 45 nor 31 is a multiple of 8, so the last blocks in both directions are only partly
  // filled and edge handling is tested too.
  auto colour = ColourPicture(45, 31);
  const std::string ppm = ScratchPath(name + ".ppm");
  WritePpm(ppm, RgbOf(*colour));
  const std::string jpeg = ScratchPath(name + ".jpg");
  std::vector<std::string> argv = {"cjpeg"};
  // The options go before the input file, where cjpeg expects its switches.
  argv.insert(argv.end(), options.begin(), options.end());
  argv.push_back(ppm);
  // An EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a value. A
  // failure is recorded and the path is returned all the same.
  EXPECT_EQ(RunTool(argv, jpeg), 0);
  return jpeg;
}

int ReadJpegHeader(const std::string& path, int& w, int& h, PixelFormat& format) {
  JpegCodec codec(path.c_str());
  // A failed Open returns at once, without Close; after a successful one the codec is closed even
  // when the header cannot be read, and the header's result is what the caller gets.
  if (const int rc = codec.Open(33, 2560)) return rc;
  double aspect = 0;
  const int rc = codec.ReadHeader(&w, &h, &aspect, &format);
  codec.Close();
  return rc;
}

}  // namespace

TEST(JpegCodecTest, DecodeEqualsDjpegByteForByte) {
  for (const char* tool : {"cjpeg", "djpeg"}) QND_REQUIRE_PROGRAMS(tool);
  struct Case {
    const char* name;
    std::vector<std::string> options;
    uint16_t code;
  };
  const Case cases[] = {{"colour", {"-quality", "80"}, kRgb24},
                        {"grey", {"-grayscale"}, kGrey8},
                        {"progressive", {"-progressive", "-sample", "2x2"}, kRgb24}};
  for (const Case& c : cases) {
    const std::string path = CjpegFixture(std::string("jpeg_") + c.name, c.options);
    int w = 0, h = 0;
    PixelFormat format;
    ASSERT_EQ(ReadJpegHeader(path, w, h, format), 0) << c.name;
    EXPECT_EQ(format.GetCode(), c.code) << c.name;
    int rc = 0;
    auto loaded = LoadPicture(picture_type::kJpeg, path, rc);
    ASSERT_EQ(rc, 0) << c.name;
    RgbPicture judged;
    ASSERT_TRUE(ToolPicture({"djpeg", path}, judged, ScratchPath("djpeg.pnm"))) << c.name;
    ExpectSamePicture(judged, RgbOf(*loaded), std::string("djpeg ") + c.name);
    if (c.code == kRgb24) {
      EXPECT_EQ(loaded->GetBytesPerPixel(), 4);
      // A three-byte colour file is loaded into four-byte pixels, and the extra byte must be 0.
      // The last row is examined, so the decoder has to have reached the end. Grey stays at one
      // byte per pixel.
      for (int x = 0; x < w; ++x) ASSERT_EQ(loaded->GetPixelAddress(x, h - 1)[3], 0);
    } else {
      EXPECT_EQ(loaded->GetBytesPerPixel(), 1);
    }
  }
}

TEST(JpegCodecTest, RefusedFormatsAndMissingFiles) {
  const std::string path = ScratchPath("refused.jpg");
  JpegCodec writer(path.c_str());
  ASSERT_EQ(writer.Open(18, 2048), 0);
  const PixelFormat indexed(kIndexed8);
  // Palette pixels are turned down at the header, before any row is written.
  EXPECT_EQ(writer.WriteHeader(4, 4, 1.0, &indexed, 0, 72), codec_error::kBadContent);
  writer.Close();

  QND_REQUIRE_PROGRAMS("cjpeg");
  const std::string jpeg = CjpegFixture("jpeg_refused", {});
  JpegCodec reader(jpeg.c_str());
  ASSERT_EQ(reader.Open(33, 2560), 0);
  uint8_t row[45 * 4];
  const PixelFormat word(kRgb555);
  EXPECT_EQ(reader.ReadRows(0, 1, row, &word), codec_error::kFormatNotSupported);
  reader.Close();

  JpegCodec missing(ScratchPath("no_such_file.jpg").c_str());
  EXPECT_EQ(missing.Open(33, 2560), codec_error::kCannotOpen);
  // Closing after a failed Open is allowed and answers 0.
  EXPECT_EQ(missing.Close(), 0);
}

TEST(JpegCodecTest, QualityIsLimitedByTheLibrary) {
  auto image = ColourPicture(16, 16);
  auto save = [&](int quality) {
    const std::string path = ScratchPath("quality_" + std::to_string(quality) + ".jpg");
    auto codec = std::make_unique<JpegCodec>(path.c_str());
    // Has to be set before the codec is moved into SavePicture, which takes it over.
    codec->SetQuality(quality);
    EXPECT_EQ(SavePicture(*image, std::move(codec), PackedPixelFormat(kRgb24)), 0);
    return ReadBytes(path);
  };
  // Qualities 0 and 150 fall outside the range and give the same bytes as the limits 1 and 100.
  // The last comparison shows that quality has an effect at all; if it were ignored, the first two
  // would pass anyway.
  EXPECT_EQ(save(0), save(1));
  EXPECT_EQ(save(150), save(100));
  EXPECT_NE(save(1), save(100));
}

TEST(JpegCodecTest, WrittenFilesReadBackAndProgressiveShowsAsInterlaced) {
  for (const char* tool : {"djpeg", "identify"}) QND_REQUIRE_PROGRAMS(tool);
  auto image = ColourPicture(33, 21);
  for (int progressive : {0, 1}) {
    for (uint16_t code : {kRgb24, kGrey8}) {
      const std::string path = ScratchPath("written.jpg");
      auto codec = std::make_unique<JpegCodec>(path.c_str());
      codec->SetProgressive(progressive);
      ASSERT_EQ(SavePicture(*image, std::move(codec), PackedPixelFormat(code)), 0);
      int w = 0, h = 0;
      PixelFormat format;
      ASSERT_EQ(ReadJpegHeader(path, w, h, format), 0);
      EXPECT_EQ(w, 33);
      EXPECT_EQ(h, 21);
      EXPECT_EQ(format.GetCode(), code);
      const std::string info = ScratchPath("identify.txt");
      ASSERT_EQ(RunTool({"identify", "-format", "%[interlace] %[channels]", path}, info), 0);
      const std::vector<uint8_t> text = ReadBytes(info);
      const std::string described(text.begin(), text.end());
      // Searching backwards from position 0 can match only at the start, so this is a prefix test;
      // the channel description that follows is not compared.
      EXPECT_EQ(described.rfind(progressive ? "JPEG" : "None", 0), 0u) << described;
      int rc = 0;
      auto loaded = LoadPicture(picture_type::kJpeg, path, rc);
      ASSERT_EQ(rc, 0);
      RgbPicture judged;
      ASSERT_TRUE(ToolPicture({"djpeg", path}, judged, ScratchPath("djpeg.pnm")));
      ExpectSamePicture(judged, RgbOf(*loaded), "written");
      // The library with the same settings: cjpeg at quality 95 gives the
      // same colour picture (grey differs by the program's own luminance).
      if (code == kRgb24 && (qndtest::HaveProgram("cjpeg") || qndtest::MissingProgramsFail())) {
        const std::string ppm = ScratchPath("written.ppm");
        WritePpm(ppm, RgbOf(*image));
        const std::string reference = ScratchPath("reference.jpg");
        // The codec was given no quality, so agreement with 95 here also fixes its default.
        std::vector<std::string> argv = {"cjpeg", "-quality", "95"};
        if (progressive) argv.push_back("-progressive");
        argv.push_back(ppm);
        ASSERT_EQ(RunTool(argv, reference), 0);
        RgbPicture theirs;
        ASSERT_TRUE(ToolPicture({"djpeg", reference}, theirs, ScratchPath("djpeg.pnm")));
        // Compares decoded pixels rather than file bytes, since two files can differ in their
        // headers and still hold the same picture.
        ExpectSamePicture(theirs, judged, "cjpeg");
      }
    }
  }
}

TEST(JpegCodecTest, TruncatedAndCorruptFilesAnswerAnError) {
  QND_REQUIRE_PROGRAMS("cjpeg");
  const std::string path = CjpegFixture("jpeg_damage", {"-quality", "90"});
  const std::vector<uint8_t> good = ReadBytes(path);
  std::vector<std::vector<uint8_t>> damaged;
  // Half of the file and then its first 100 bytes: one cut that leaves part of the data and one
  // near the start.
  damaged.emplace_back(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
  damaged.emplace_back(good.begin(), good.begin() + 100);
  std::vector<uint8_t> corrupt = good;
  // A Huffman table whose code counts add up to more than 256.
  for (size_t i = 0; i + 1 < good.size(); ++i)
    if (good[i] == 0xFF && good[i + 1] == 0xC4) {
      // The marker takes 2 bytes, the length 2 and the table's class and number 1, so the 16 code
      // counts start at offset 5. Sixteen times 255 is 4080, far above 256.
      std::fill_n(corrupt.begin() + static_cast<long>(i) + 5, 16, 0xFF);
      break;
    }
  damaged.push_back(corrupt);
  std::vector<uint8_t> badMarker = good;
  // A JPEG file starts with FF D8 FF, so byte 3 is the code of the second marker.
  badMarker[3] = 0x01;
  damaged.push_back(badMarker);
  for (size_t i = 0; i < damaged.size(); ++i) {
    const std::string bad = ScratchPath("damaged.jpg");
    WriteBytes(bad, damaged[i]);
    int rc = 0;
    auto image = LoadPicture(picture_type::kJpeg, bad, rc);
    // Both codes are accepted, as the damage may be noticed while opening or only later while
    // reading.
    EXPECT_TRUE(rc == codec_error::kBadContent || rc == codec_error::kCannotOpen) << i << ": " << rc;
  }
  // A load stopped part way closes cleanly.
  JpegCodec partial(path.c_str());
  ASSERT_EQ(partial.Open(1, 2048), 0);
  int w, h;
  double aspect;
  PixelFormat format;
  ASSERT_EQ(partial.ReadHeader(&w, &h, &aspect, &format), 0);
  // Room for three rows of four-byte pixels: 45 * 4 * 3 = 540 bytes.
  std::vector<uint8_t> rows(static_cast<size_t>(w) * 4 * 3);
  const PixelFormat rgba(kRgba32);
  ASSERT_EQ(partial.ReadRows(0, 3, rows.data(), &rgba), 0);
  // Only 3 of the 31 rows were read, and Close must still answer 0 with the decoder in
  // mid-picture.
  EXPECT_EQ(partial.Close(), 0);
  EXPECT_EQ(PictureFile(path.c_str()).type, picture_type::kJpeg);
}
