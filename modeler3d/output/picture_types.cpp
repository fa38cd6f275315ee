#include "output/picture_types.h"

#include <array>

#include "output/output_ids.h"

namespace picture_output {
namespace {

constexpr FormatEntry kTgaFormats[] = {
    {IDS_FORMAT_8BIT, 17}, {IDS_FORMAT_16BIT, 66}, {IDS_FORMAT_24BIT, 4}, {IDS_FORMAT_32BIT, 68}};
constexpr FormatEntry kTifFormats[] = {{IDS_FORMAT_8BIT, 17}, {IDS_FORMAT_GREY, 33}, {IDS_FORMAT_24BIT, 4}};
constexpr FormatEntry kPcxFormats[] = {{IDS_FORMAT_8BIT, 17}};
constexpr FormatEntry kBmpFormats[] = {{IDS_FORMAT_8BIT, 17}, {IDS_FORMAT_24BIT, 4}};
constexpr FormatEntry kGifFormats[] = {{IDS_FORMAT_8BIT, 17}};
constexpr FormatEntry kJpgFormats[] = {{IDS_FORMAT_GREY, 33}, {IDS_FORMAT_24BIT, 4}};
constexpr FormatEntry kPngFormats[] = {{IDS_FORMAT_8BIT, 17}, {IDS_FORMAT_GREY, 33}, {IDS_FORMAT_24BIT, 4}};

constexpr PictureType kTypes[] = {
    {1, IDS_TYPE_TGA, "tga", IDS_FILTER_TGA, 2, Compression::TgaOption, OptionsKind::Tga, kTgaFormats},
    {2, IDS_TYPE_TIF, "tif", IDS_FILTER_TIF, 2, Compression::TiffOption, OptionsKind::Tiff, kTifFormats},
    {3, IDS_TYPE_PCX, "pcx", IDS_FILTER_PCX, 0, Compression::Always, OptionsKind::None, kPcxFormats},
    {4, IDS_TYPE_BMP, "bmp", IDS_FILTER_BMP, 1, Compression::Never, OptionsKind::Bmp, kBmpFormats},
    {5, IDS_TYPE_GIF, "gif", IDS_FILTER_GIF, 0, Compression::Always, OptionsKind::Gif, kGifFormats},
    {7, IDS_TYPE_JPG, "jpg", IDS_FILTER_JPG, 1, Compression::Always, OptionsKind::Jpeg, kJpgFormats},
    {9, IDS_TYPE_PNG, "png", IDS_FILTER_PNG, 0, Compression::Always, OptionsKind::Png, kPngFormats},
};

constexpr int kNameOrder[] = {1, 2, 4, 7, 5, 3, 9};

}  // namespace

const PictureType* FindPictureType(int code) {
  for (const PictureType& type : kTypes)
    if (type.code == code) return &type;
  return nullptr;
}

const char* ExtensionOfType(int code) {
  const PictureType* type = FindPictureType(code);
  return type ? type->extension : "";
}

std::span<const int> TypeNameOrder() { return kNameOrder; }

}  // namespace picture_output
