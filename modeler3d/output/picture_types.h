// The seven picture types the output dialogs offer: their names, extensions,
// file-dialog filters and the pixel formats each can be written in.
#pragma once

#include <span>
#include <string>

namespace picture_output {

struct FormatEntry {
  int labelId;
  int code;  // the pixel-format code kept as the list entry's data
};

// Where an entry's compressed flag comes from.
enum class Compression { Never, Always, TgaOption, TiffOption };

enum class OptionsKind { None, Tga, Tiff, Bmp, Gif, Jpeg, Png };

struct PictureType {
  int code;
  int nameId;
  const char* extension;
  int filterId;
  int defaultEntry;  // 0-based
  Compression compression;
  OptionsKind options;
  std::span<const FormatEntry> formats;
};

// NULL for codes without an entry (0, 6, 8 and every other).
const PictureType* FindPictureType(int code);
// The extension of a type ("" when unknown).
const char* ExtensionOfType(int code);
// The codes in the order the dialogs hold their names: TGA, TIF, BMP, JPG,
// GIF, PCX, PNG.
std::span<const int> TypeNameOrder();
// The type whose file-dialog filter lists the name's extension (without
// letter case, "*.jpeg" and "*.dib" included); 0 for none.
int TypeOfFileName(const std::string& name);
// The extensions the filters list, in the order of the type names:
// ".tga .tif .bmp ...".
std::string OfferedExtensions();
// The pixel format a picture is written in when no dialog chose one: the
// type's 24-bit entry, else its default entry.
int FullColourFormat(const PictureType& type);

}  // namespace picture_output
