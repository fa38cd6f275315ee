/*
 * Saves a rendered picture through a codec. WritePicture prepares the pixel format, with a palette
 * for 8-bit output, and hands the codec over to the picture. WritePictureFile serves callers
 * without a dialog: it takes the type from the file name and calls WritePicture inside
 * SaveFileSafely, on a temporary path.
 */
#include "output/picture_writing.h"

#include "images/file_path.h"
#include "images/image_buffer.h"
#include "images/palette.h"
#include "images/picture_codec.h"
#include "images/picture_file.h"
#include "images/pixel_format.h"
#include "output/image_output_options.h"
#include "output/picture_types.h"
#include "scene/safe_save.h"

namespace {

constexpr int kPathChars = 400;
constexpr int kColours = 256;

}  // namespace

int WritePicture(ImageBuffer& picture, std::unique_ptr<PictureCodec> writer, int pixelCode, int compression,
                 bool transparent, int colours) {
  if (!writer) return codec_error::kNoCodec;
  PixelFormat format(static_cast<uint16_t>(pixelCode));
  // Declared at this level because the format is given a bare pointer to the palette, which must
  // live until Save returns.
  PaletteRef palette;
  if (pixelCode == pixel_code::kIndexed8) {
    palette = PaletteRef::Make(transparent ? 1 : 0);
    palette->BuildFromImage(&picture, colours);
    // Writers that store the entries' alpha (Targa colour maps) get opaque
    // colours; only the kept black of a transparent background (the last
    // entry of a palette that keeps black apart) is clear.
    const int clear = transparent ? palette->FindNearest(0, 0, 0, 1) : -1;
    // Without transparency clear is -1, which matches no index, so the whole palette becomes
    // opaque.
    for (int i = 0; i < Palette::kEntries; ++i) palette->entries[i].alpha = i == clear ? 0 : 255;
    format = PixelFormat(pixel_code::kIndexed8, palette.get());
  }
  picture.SetCodec(std::move(writer), compression);
  return picture.Save(&format);
}

int WritePictureFile(ImageBuffer& picture, const FilePath& name, const ImageOutputOptions& options) {
  char full[kPathChars] = {};
  if (!name.GetFullPath(full, sizeof full)) return codec_error::kCannotOpen;
  const int type = picture_output::TypeOfFileName(full);
  const picture_output::PictureType* entry = picture_output::FindPictureType(type);
  if (!entry) return codec_error::kNoCodec;
  // Stays an error in case the save gives up before the writer runs.
  int written = codec_error::kCannotOpen;
  const int kept = SaveFileSafely(name, [&](const char* temporary) {
    std::unique_ptr<PictureCodec> writer = PictureFile(type, 0).CreateCodec(temporary);
    ApplyOutputOptions(options, type, writer.get());
    written = WritePicture(picture, std::move(writer), picture_output::FullColourFormat(*entry),
                           options.CompressionFor(type), false, kColours);
    return written;
  });
  if (kept) return 0;
  // A picture that was written well but not kept under its name still reports kCannotOpen instead
  // of 0.
  return written != 0 ? written : codec_error::kCannotOpen;
}
