/*
 * Maps picture types to codecs, both for detecting the type of a file and for creating the codec
 * that handles it. Detection opens the file with one reader after another and keeps the first type
 * whose Open answers 0. CreateCodec then prefers a filter codec when the image services have
 * selected one for the type, and otherwise falls back to the program's own codec.
 */
#include "images/picture_file.h"

#include "filters/filter_codec.h"
#include "images/avi_frame_codec.h"
#include "images/bmp_codec.h"
#include "images/codec_file.h"
#include "images/gif_codec.h"
#include "images/jpeg_codec.h"
#include "images/pcx_codec.h"
#include "images/picture_codec.h"
#include "images/placeholder_codecs.h"
#include "images/png_probe_codec.h"
#include "images/scene_services.h"
#include "images/tga_codec.h"
#include "images/tiff_codec.h"

namespace {

// Types without a filter bit, and a program without image services, count as not selected.
bool FilterSelected(int type) {
  const int bit = FilterBitOfType(type);
  return bit && g_imageServices && g_imageServices->TestFilterMask(bit);
}

// The program's own codec of a type; NULL for a type without one.
std::unique_ptr<PictureCodec> OwnCodec(int type, const char* name) {
  switch (type) {
    case picture_type::kTga: return std::make_unique<TgaCodec>(name);
    case picture_type::kTiff: return std::make_unique<TiffCodec>(name);
    case picture_type::kPcx: return std::make_unique<PcxCodec>(name);
    case picture_type::kBmp: return std::make_unique<BmpCodec>(name);
    case picture_type::kGif: return std::make_unique<GifCodec>(name);
    case picture_type::kJpeg: return std::make_unique<JpegCodec>(name);
    case picture_type::kAvi: return std::make_unique<AviFrameCodec>(name);
    default: return nullptr;
  }
}

// Readers in the order they are tried. TGA has no signature, so it goes last.
constexpr int kDetectionOrder[] = {picture_type::kPng, picture_type::kTiff, picture_type::kBmp, picture_type::kGif, picture_type::kPcx, picture_type::kJpeg, picture_type::kAvi, picture_type::kTga};

}  // namespace

int FilterBitOfType(int type) {
  switch (type) {
    case picture_type::kTga: return 1;
    case picture_type::kTiff: return 2;
    case picture_type::kPcx: return 32;
    case picture_type::kBmp: return 16;
    case picture_type::kGif: return 8;
    case picture_type::kJpeg: return 4;
    case picture_type::kPng: return 64;
    default: return 0;
  }
}

// The order decides when more than one reader would accept the file. If none does, type keeps its
// initial 0, for which CreateCodec answers NULL.
PictureFile::PictureFile(const char* name) {
  for (const int candidate : kDetectionOrder) {
    // PNG has no entry in OwnCodec, so a probe stands in for detection. Any other type added to
    // the order needs an entry there, because the result is used without a null test.
    std::unique_ptr<PictureCodec> codec =
        candidate == picture_type::kPng ? std::make_unique<PngProbeCodec>(name) : OwnCodec(candidate, name);
    if (codec->Open(open_mode::kRead | open_mode::kMustExist, share_mode::kDenyWrite) == 0) {
      codec->Close();
      type = candidate;
      return;
    }
  }
}

std::unique_ptr<PictureCodec> PictureFile::CreateCodec(const char* name) const {
  switch (type) {
    case picture_type::kTga:
    case picture_type::kTiff:
    case picture_type::kPcx:
    case picture_type::kBmp:
    case picture_type::kGif:
    case picture_type::kJpeg:
    case picture_type::kPng:
      // A PNG file can therefore be detected but gets a codec only while its filter is selected;
      // without it, OwnCodec answers NULL.
      if (FilterSelected(type)) return std::make_unique<FilterCodec>(name, type);
      return OwnCodec(type, name);
    case picture_type::kPlaceholderA: return std::make_unique<PlaceholderCodecA>(name);
    case picture_type::kPlaceholderB: return std::make_unique<PlaceholderCodecB>(name);
    case picture_type::kMemory: return std::make_unique<PlaceholderCodecC>(name);
    case picture_type::kAvi: return OwnCodec(type, name);
    default: return nullptr;
  }
}
