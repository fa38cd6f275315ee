// The option record every picture-writing dialog shares (settings 4146,
// fifteen 32-bit integers) and the hand-over of one type's options to the
// writer that makes its file.
#pragma once

#include <cstdint>

class PictureCodec;
class SettingsStore;

struct ImageOutputOptions {
  static constexpr int kSize = 60;

  std::int32_t gifInterlaced = 0;
  std::int32_t gifTransparent = 0;
  std::int32_t gifBlendEdges = 0;
  std::int32_t pngInterlaced = 0;
  std::int32_t pngTransparent = 1;
  std::int32_t pngSmoothEdges = 0;
  std::int32_t jpegQuality = 90;
  std::int32_t jpegProgressive = 0;
  std::int32_t bmpCompression = 0;
  std::int32_t bmpTransparent = 0;
  std::int32_t bmpBlendEdges = 0;
  std::int32_t tiffCompression = 1;
  std::int32_t tiffTransparent = 0;
  std::int32_t tiffBlendEdges = 0;
  std::int32_t tgaCompression = 1;

  // The stored record, or the defaults when there is none of 60 bytes.
  static ImageOutputOptions Load(const SettingsStore* store);
  void Store(SettingsStore* store) const;

  // The transparent-background and blend-edges options of a type (GIF, PNG,
  // BMP, TIF); 0 for every other type.
  int TransparentFor(int type) const;
  int BlendedFor(int type) const;
  // The writer's compression flag of a type: its own option for TGA and
  // TIF, always for PCX, GIF, JPG and PNG, never for BMP and unknown types.
  int CompressionFor(int type) const;

  bool operator==(const ImageOutputOptions&) const = default;
};

// Hands the stored options of one picture type to its writer: the filter
// writer's or the program's own GIF and JPEG settings. PCX, unknown types
// and a null writer take nothing.
void ApplyOutputOptions(const ImageOutputOptions& options, int type, PictureCodec* writer);
