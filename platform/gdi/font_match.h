// Which installed face stands for a face name the suite asks for: the
// common Windows faces map to their metric twins (Arial to Liberation Sans,
// Times New Roman to Liberation Serif, Courier New to Liberation Mono), an
// installed family stands for itself, and the rest fall to DejaVu by pitch
// and family.
#pragma once

#include <platform/gdi/records.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::gdi {

struct FaceChoice {
  std::string family;    // the installed family to load
  std::string reported;  // the face name the suite sees (GetTextFace)
  bool builtin = false;  // the built-in bitmap face
};

FaceChoice MapFace(std::string_view requested, BYTE pitch_and_family);

// A font file found through fontconfig for a family and style, with the
// style the file really has (a missing bold or italic is synthesised).
struct FontFile {
  std::string path;
  int index = 0;
  bool bold = false;
  bool italic = false;
};
// Drops remembered lookups after the process's own fonts change.
void ForgetFontLookups();
// The process's own font files: one added, or all replaced by a kept list.
bool AddAppFontFile(const std::string& path);
void ResetAppFonts(std::span<const std::string> keep);
std::optional<FontFile> LocateFont(const std::string& family, bool bold, bool italic);

// The families font enumeration lists: the names the suite knows.
struct ListedFamily {
  const char* name;
  BYTE pitch_and_family;
  DWORD font_type;  // TRUETYPE_FONTTYPE or RASTER_FONTTYPE
};
std::span<const ListedFamily> ListedFamilies();
// The installed families of symbol fonts (a Microsoft symbol character map,
// or the symbol set among their code pages), by name; the enumeration lists
// them after the known families with the symbol character set.
std::vector<std::string> SymbolFamilies();

}  // namespace platform::gdi
