/*
 * Holds the table of picture types and answers lookups by code, file name or pixel format.
 * Extensions come from two places: the table gives the single one used to build names, while
 * recognising a name reads the patterns of the file-dialog filter strings, so several endings can
 * lead to one type. The tables are constant, so returned pointers and spans stay valid for the
 * life of the program.
 */
#include "output/picture_types.h"

#include <platform/afx.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

#include "images/pixel_format.h"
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

// The fifth value is an index into the type's own format table, not a pixel code: TGA's 2 picks
// its 24-bit entry. Inserting or removing a row in a format table can shift it.
constexpr PictureType kTypes[] = {
    {1, IDS_TYPE_TGA, "tga", IDS_FILTER_TGA, 2, Compression::TgaOption, OptionsKind::Tga, kTgaFormats},
    {2, IDS_TYPE_TIF, "tif", IDS_FILTER_TIF, 2, Compression::TiffOption, OptionsKind::Tiff, kTifFormats},
    {3, IDS_TYPE_PCX, "pcx", IDS_FILTER_PCX, 0, Compression::Always, OptionsKind::None, kPcxFormats},
    {4, IDS_TYPE_BMP, "bmp", IDS_FILTER_BMP, 1, Compression::Never, OptionsKind::Bmp, kBmpFormats},
    {5, IDS_TYPE_GIF, "gif", IDS_FILTER_GIF, 0, Compression::Always, OptionsKind::Gif, kGifFormats},
    {7, IDS_TYPE_JPG, "jpg", IDS_FILTER_JPG, 1, Compression::Always, OptionsKind::Jpeg, kJpgFormats},
    {9, IDS_TYPE_PNG, "png", IDS_FILTER_PNG, 0, Compression::Always, OptionsKind::Png, kPngFormats},
};

// Every code here needs a row in kTypes, because OfferedExtensions dereferences the lookup without
// a test.
constexpr int kNameOrder[] = {1, 2, 4, 7, 5, 3, 9};

std::string Lower(std::string text) {
  // The cast matters for bytes above 127, which tolower does not accept as negative values.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The extensions of a filter's patterns ("Name |*.bmp;*.dib|" gives bmp and dib).
std::vector<std::string> FilterExtensions(const PictureType& type) {
  CString filter;
  filter.LoadString(type.filterId);
  const std::string text = static_cast<LPCSTR>(filter);
  const std::size_t start = text.find('|');
  const std::size_t end = start == std::string::npos ? start : text.find('|', start + 1);
  std::vector<std::string> extensions;
  // A string that failed to load or has fewer than two bars lists nothing, so no file name matches
  // that type.
  if (end == std::string::npos) return extensions;
  const std::string patterns = text.substr(start + 1, end - start - 1);
  // For *.bmp;*.dib the pieces start at 0 and 6. The last one ends at the size, 11, which makes
  // the next start 12 and stops the loop.
  for (std::size_t at = 0; at <= patterns.size();) {
    const std::size_t next = std::min(patterns.find(';', at), patterns.size());
    const std::string pattern = patterns.substr(at, next - at);
    if (pattern.rfind("*.", 0) == 0 && pattern.size() > 2) extensions.push_back(Lower(pattern.substr(2)));
    at = next + 1;
  }
  return extensions;
}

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

int TypeOfFileName(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  const std::size_t slash = name.find_last_of("\\/");
  // A dot inside a folder name is no extension: C:\v1.2\logo gives 0.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return 0;
  const std::string extension = Lower(name.substr(dot + 1));
  for (const PictureType& type : kTypes) {
    const std::vector<std::string> listed = FilterExtensions(type);
    if (std::find(listed.begin(), listed.end(), extension) != listed.end()) return type.code;
  }
  return 0;
}

std::string OfferedExtensions() {
  std::string text;
  for (const int code : kNameOrder)
    for (const std::string& extension : FilterExtensions(*FindPictureType(code)))
      text += (text.empty() ? "." : " .") + extension;
  return text;
}

int FullColourFormat(const PictureType& type) {
  // GIF and PCX have no 24-bit entry, so they fall through to their default, the 8-bit one.
  for (const FormatEntry& entry : type.formats)
    if (entry.code == pixel_code::kRgb24) return entry.code;
  return type.formats[static_cast<std::size_t>(type.defaultEntry)].code;
}

}  // namespace picture_output
