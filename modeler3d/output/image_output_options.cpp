/*
 * Keeps the picture options as a packed record in the settings store and deals them out by picture
 * type. Load and Store both walk the pointer list from Fields, so its order is the layout of the
 * stored bytes, four per option with the low byte first. The lookups for transparency, blending
 * and compression answer for one type, and ApplyOutputOptions pushes that type's options into
 * whichever kind of codec it is given.
 */
#include "output/image_output_options.h"

#include <array>

#include "filters/filter_codec.h"
#include "images/gif_codec.h"
#include "images/jpeg_codec.h"
#include "images/picture_file.h"
#include "output/output_ids.h"
#include "output/picture_types.h"
#include "shell/profile/settings_store.h"

namespace {

constexpr int kFields = ImageOutputOptions::kSize / 4;

// The order here is the stored order: jpegQuality is seventh, so it sits in bytes 24 to 27. Moving
// an entry would make records already stored load into the wrong options, and a new option needs a
// larger kSize as well.
std::array<std::int32_t*, kFields> Fields(ImageOutputOptions& o) {
  return {&o.gifInterlaced,   &o.gifTransparent, &o.gifBlendEdges,   &o.pngInterlaced, &o.pngTransparent,
          &o.pngSmoothEdges,  &o.jpegQuality,    &o.jpegProgressive, &o.bmpCompression, &o.bmpTransparent,
          &o.bmpBlendEdges,   &o.tiffCompression, &o.tiffTransparent, &o.tiffBlendEdges, &o.tgaCompression};
}

}  // namespace

ImageOutputOptions ImageOutputOptions::Load(const SettingsStore* store) {
  ImageOutputOptions options;
  std::uint8_t bytes[kSize];
  if (!store || !store->Get(SETTINGS_OUTPUT_OPTIONS, bytes, kSize)) return options;
  int i = 0;
  for (std::int32_t* field : Fields(options)) {
    // Bytes 5A 00 00 00 give 90. The top byte is widened to unsigned before its shift, so a
    // negative value comes back without shifting into the sign bit of an int.
    const std::uint8_t* b = bytes + 4 * i++;
    *field = static_cast<std::int32_t>(b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24));
  }
  return options;
}

void ImageOutputOptions::Store(SettingsStore* store) const {
  if (!store) return;
  std::uint8_t bytes[kSize];
  // Fields wants a record it may change, and this method is const, so the pointers go to a copy.
  ImageOutputOptions copy = *this;
  int i = 0;
  for (const std::int32_t* field : Fields(copy)) {
    const auto value = static_cast<std::uint32_t>(*field);
    std::uint8_t* b = bytes + 4 * i++;
    b[0] = value & 0xFF, b[1] = (value >> 8) & 0xFF, b[2] = (value >> 16) & 0xFF, b[3] = value >> 24;
  }
  store->Set(SETTINGS_OUTPUT_OPTIONS, bytes, kSize);
}

int ImageOutputOptions::TransparentFor(int type) const {
  switch (type) {
    case picture_type::kGif: return gifTransparent;
    case picture_type::kPng: return pngTransparent;
    case picture_type::kBmp: return bmpTransparent;
    case picture_type::kTiff: return tiffTransparent;
    default: return 0;
  }
}

int ImageOutputOptions::BlendedFor(int type) const {
  switch (type) {
    case picture_type::kGif: return gifBlendEdges;
    case picture_type::kPng: return pngSmoothEdges;
    case picture_type::kBmp: return bmpBlendEdges;
    case picture_type::kTiff: return tiffBlendEdges;
    default: return 0;
  }
}

// The rule comes from the picture type table; only the TGA and TIFF rules read an option of this
// record.
int ImageOutputOptions::CompressionFor(int type) const {
  const picture_output::PictureType* entry = picture_output::FindPictureType(type);
  if (!entry) return 0;
  switch (entry->compression) {
    case picture_output::Compression::Never: return 0;
    case picture_output::Compression::Always: return 1;
    case picture_output::Compression::TgaOption: return tgaCompression;
    case picture_output::Compression::TiffOption: return tiffCompression;
  }
  return 0;
}

// The filter codec is tried first because it serves several types and needs the type to pick its
// setters. A codec of neither expected class is left as it was.
void ApplyOutputOptions(const ImageOutputOptions& options, int type, PictureCodec* writer) {
  if (!writer) return;
  const IntPair black{};
  if (auto* filter = dynamic_cast<FilterCodec*>(writer)) {
    switch (type) {
      case picture_type::kGif:
        filter->SetGifInterlace(options.gifInterlaced);
        filter->SetGifOption(options.gifTransparent, black);
        break;
      case picture_type::kJpeg:
        filter->SetJpegQuality(options.jpegQuality);
        filter->SetJpegProgressive(options.jpegProgressive);
        break;
      case picture_type::kPng:
        filter->SetPngInterlace(options.pngInterlaced);
        filter->SetPngOption(options.pngTransparent, black);
        break;
      case picture_type::kBmp: filter->SetBmpCompression(options.bmpCompression); break;
      case picture_type::kTiff: filter->SetTiffCompression(options.tiffCompression); break;
      case picture_type::kTga: filter->SetTgaCompression(options.tgaCompression); break;
      default: break;
    }
    // A filter codec is finished here even when its type had no case above.
    return;
  }
  if (type == picture_type::kGif) {
    if (auto* gif = dynamic_cast<GifCodec*>(writer)) {
      gif->SetInterlaced(options.gifInterlaced != 0);
      gif->transparent = options.gifTransparent;
      gif->transparentColour[0] = gif->transparentColour[1] = gif->transparentColour[2] = 0;
      gif->transparentColour[3] = options.gifTransparent ? 1 : 0;
    }
  } else if (type == picture_type::kJpeg) {
    if (auto* jpeg = dynamic_cast<JpegCodec*>(writer)) {
      jpeg->SetQuality(options.jpegQuality);
      jpeg->SetProgressive(options.jpegProgressive);
    }
  }
}
