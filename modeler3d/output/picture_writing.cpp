#include "output/picture_writing.h"

#include "images/image_buffer.h"
#include "images/palette.h"
#include "images/picture_codec.h"
#include "images/pixel_format.h"

int WritePicture(ImageBuffer& picture, std::unique_ptr<PictureCodec> writer, int pixelCode, int compression,
                 bool transparent, int colours) {
  if (!writer) return codec_error::kNoCodec;
  PixelFormat format(static_cast<uint16_t>(pixelCode));
  PaletteRef palette;
  if (pixelCode == pixel_code::kIndexed8) {
    palette = PaletteRef::Make(transparent ? 1 : 0);
    palette->BuildFromImage(&picture, colours);
    // Writers that store the entries' alpha (Targa colour maps) get opaque
    // colours; only the kept black of a transparent background is clear.
    for (int i = 0; i < Palette::kEntries; ++i) palette->entries[i].alpha = (transparent && i == 0) ? 0 : 255;
    format = PixelFormat(pixel_code::kIndexed8, palette.get());
  }
  picture.SetCodec(std::move(writer), compression);
  return picture.Save(&format);
}
