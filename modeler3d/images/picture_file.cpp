#include "images/picture_file.h"

#include "images/codec_file.h"
#include "images/picture_codec.h"
#include "images/placeholder_codecs.h"
#include "images/png_probe_codec.h"
#include "images/scene_services.h"
#include "images/tga_codec.h"

namespace {

bool FilterSelected(int type) {
  const int bit = FilterBitOfType(type);
  return bit && g_imageServices && g_imageServices->TestFilterMask(bit);
}

struct DetectionCandidate {
  int type;
  std::unique_ptr<PictureCodec> (*make)(const char* name);
};

// Readers in the order they are tried. TGA has no signature, so it goes last.
constexpr DetectionCandidate kCandidates[] = {
    {picture_type::kPng, [](const char* n) -> std::unique_ptr<PictureCodec> { return std::make_unique<PngProbeCodec>(n); }},
    {picture_type::kTga, [](const char* n) -> std::unique_ptr<PictureCodec> { return std::make_unique<TgaCodec>(n); }},
};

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

PictureFile::PictureFile(const char* name) {
  for (const DetectionCandidate& candidate : kCandidates) {
    std::unique_ptr<PictureCodec> codec = candidate.make(name);
    if (codec->Open(open_mode::kRead | open_mode::kMustExist, share_mode::kDenyWrite) == 0) {
      codec->Close();
      type = candidate.type;
      return;
    }
  }
}

std::unique_ptr<PictureCodec> PictureFile::CreateCodec(const char* name) const {
  switch (type) {
    case picture_type::kTga:
      // The outside filter library is not part of this program yet; a type
      // handed to it has no codec.
      if (FilterSelected(type)) return nullptr;
      return std::make_unique<TgaCodec>(name);
    case picture_type::kPlaceholderA: return std::make_unique<PlaceholderCodecA>(name);
    case picture_type::kPlaceholderB: return std::make_unique<PlaceholderCodecB>(name);
    case picture_type::kMemory: return std::make_unique<PlaceholderCodecC>(name);
    default: return nullptr;
  }
}
