/*
 * Resolves face names to installed families, and families to font files, through fontconfig.
 * MapFace picks the family, LocateFont finds a file for that family and style, and SymbolFamilies
 * scans for symbol fonts. Answers, including negative ones, stay in function-local caches until
 * ForgetFontLookups empties them, so a change to the application fonts has to be followed by that
 * call. One mutex that cannot be taken twice guards fontconfig and the caches: InstalledFamily and
 * the public lookups take it themselves, while FindSymbolFamilies runs with it already held.
 */
#include "gdi/font_match.h"

#include "gdi/fixed_face.h"

#include <platform/gdi/text.h>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <strings.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>

namespace platform::gdi {

namespace {

// Two names are needed because the caller sees one family while the glyphs come from another:
// asking for Helvetica reports Arial and loads Liberation Sans.
struct Alias {
  const char* name;      // as the suite asks for it (any case)
  const char* reported;  // as GetTextFace gives it back
  const char* family;    // installed family behind it
};

constexpr Alias kAliases[] = {
    {"Arial", "Arial", "Liberation Sans"},
    {"Helvetica", "Arial", "Liberation Sans"},
    {"Times New Roman", "Times New Roman", "Liberation Serif"},
    {"Times", "Times New Roman", "Liberation Serif"},
    {"Courier New", "Courier New", "Liberation Mono"},
    {"Courier", "Courier New", "Liberation Mono"},
    {"MS Sans Serif", "MS Sans Serif", "DejaVu Sans"},
    {"MS Shell Dlg", "MS Shell Dlg", "DejaVu Sans"},
    {"MS Shell Dlg 2", "MS Shell Dlg 2", "DejaVu Sans"},
    {"System", "System", "DejaVu Sans"},
    {"Terminal", "Terminal", "DejaVu Sans Mono"},
    {"Fixedsys", "Fixedsys", "DejaVu Sans Mono"},
};

// This list is fixed and does not depend on what is installed. KnownName also reads it, so a name
// added here drops out of the symbol families.
constexpr ListedFamily kListed[] = {
    {"Arial", VARIABLE_PITCH | FF_SWISS, TRUETYPE_FONTTYPE},
    {"Courier New", FIXED_PITCH | FF_MODERN, TRUETYPE_FONTTYPE},
    {"DejaVu Sans", VARIABLE_PITCH | FF_SWISS, TRUETYPE_FONTTYPE},
    {"DejaVu Sans Condensed", VARIABLE_PITCH | FF_SWISS, TRUETYPE_FONTTYPE},
    {"DejaVu Sans Mono", FIXED_PITCH | FF_MODERN, TRUETYPE_FONTTYPE},
    {"DejaVu Serif", VARIABLE_PITCH | FF_ROMAN, TRUETYPE_FONTTYPE},
    {"Quendar Fixed", FIXED_PITCH | FF_MODERN, RASTER_FONTTYPE},
    {"Times New Roman", VARIABLE_PITCH | FF_ROMAN, TRUETYPE_FONTTYPE},
};

// The sizes are compared first, so strncasecmp stays within both views, which need not be
// terminated.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// Strings read with FcPatternGetString belong to their pattern, so they have to be copied before
// this or the font set's deleter runs.
struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetDeleter {
  void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
struct ObjectSetDeleter {
  void operator()(FcObjectSet* s) const { FcObjectSetDestroy(s); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// Fontconfig is set up once per process; lookups are cached because a
// match walks every installed font.
std::mutex& FcMutex() {
  static std::mutex mutex;
  return mutex;
}

// Fontconfig's configuration lives from the first lookup to process exit.
struct FontconfigSession {
  FontconfigSession() : ready(FcInit() == FcTrue) {}
  FontconfigSession(const FontconfigSession&) = delete;
  FontconfigSession& operator=(const FontconfigSession&) = delete;
  ~FontconfigSession() {
    // FcFini runs only to balance an FcInit that succeeded.
    if (ready) FcFini();
  }
  bool ready;
};

// The session is built on the first call, and its result is final: if FcInit fails it is not tried
// again, and lookups then find nothing.
bool FcReady() {
  static const FontconfigSession session;
  return session.ready;
}

std::map<std::string, std::optional<std::string>, std::less<>>& FamilyCache() {
  // Keys are lower-case names. An empty value records that the family is not installed, which
  // saves another search.
  static std::map<std::string, std::optional<std::string>, std::less<>> cache;
  return cache;
}

std::map<std::tuple<std::string, bool, bool>, std::optional<FontFile>>& FileCache() {
  // The key is the family name as given, then bold, then italic. An empty value records a failed
  // search.
  static std::map<std::tuple<std::string, bool, bool>, std::optional<FontFile>> cache;
  return cache;
}

std::optional<std::vector<std::string>>& SymbolCache() {
  // The outer optional tells "not scanned yet" from "scanned, with no symbol family found".
  static std::optional<std::vector<std::string>> cache;
  return cache;
}

// Code page bit 31 of the OS/2 table: the symbol character set.
constexpr FT_ULong kSymbolCodePage = 0x80000000UL;

bool IsSymbolFace(FT_Face face) {
  for (FT_Int i = 0; i < face->num_charmaps; ++i)
    if (face->charmaps[i]->encoding == FT_ENCODING_MS_SYMBOL) return true;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  // The code page fields exist from version 1 of the OS/2 table on, and FreeType uses version
  // 0xFFFF for a font without the table, so both are ruled out before the bit is read.
  return os2 != nullptr && os2->version != 0xFFFF && os2->version >= 1 && (os2->ulCodePageRange1 & kSymbolCodePage) != 0;
}

// A name the known families or their aliases already stand for.
bool KnownName(std::string_view name) {
  // Alias targets count as known too, so Liberation Sans is left out of the symbol scan just as
  // Arial is.
  for (const ListedFamily& family : kListed)
    if (SameName(name, family.name)) return true;
  for (const Alias& alias : kAliases)
    if (SameName(name, alias.name) || SameName(name, alias.family)) return true;
  return false;
}

// Every scalable outline font fontconfig lists, opened once to read its encodings.
std::vector<std::string> FindSymbolFamilies() {
  std::vector<std::string> families;
  FT_Library library = nullptr;
  if (!FcReady() || FT_Init_FreeType(&library) != 0) return families;
  Pattern pattern(FcPatternCreate());
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_INDEX, nullptr));
  std::unique_ptr<FcFontSet, FontSetDeleter> set(FcFontList(nullptr, pattern.get(), objects.get()));
  for (int i = 0; set && i < set->nfont; ++i) {
    FcChar8* family = nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    // Nothing has been opened for this entry yet, so skipping it here leaves nothing to release.
    if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch ||
        FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
      continue;
    FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
    const std::string name = reinterpret_cast<const char*>(family);
    // A face name has to fit LF_FACESIZE with its terminator, so 31 bytes is the longest kept.
    // Once a family is accepted, its other files (a bold one, say) are skipped without being
    // opened.
    if (name.empty() || name.size() >= LF_FACESIZE || KnownName(name) ||
        std::any_of(families.begin(), families.end(), [&](const std::string& f) { return SameName(f, name); }))
      continue;
    FT_Face face = nullptr;
    if (FT_New_Face(library, reinterpret_cast<const char*>(file), index, &face) != 0) continue;
    if (FT_IS_SFNT(face) && IsSymbolFace(face)) families.push_back(name);
    // Reached whether or not the face was a symbol font; the faces have to be closed before the
    // library is.
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
  // fontconfig's order is its cache's: the names are sorted for a stable list.
  std::sort(families.begin(), families.end(),
            [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; });
  return families;
}

// The installed family spelled as fontconfig knows it, when the name is one.
std::optional<std::string> InstalledFamily(const std::string& name) {
  std::lock_guard lock(FcMutex());
  auto& cache = FamilyCache();
  std::string key(name);
  // The cast to unsigned char matters: tolower is undefined for negative values, which bytes above
  // 127 can be as plain char.
  for (char& c : key) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  std::optional<std::string> found;
  if (FcReady()) {
    Pattern pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(FcObjectSetBuild(FC_FAMILY, nullptr));
    std::unique_ptr<FcFontSet, FontSetDeleter> set(FcFontList(nullptr, pattern.get(), objects.get()));
    for (int i = 0; set && i < set->nfont && !found; ++i) {
      FcChar8* family = nullptr;
      // A font can carry several family names, often one per language, so they are tried in turn
      // until the lookup returns no match.
      for (int n = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, n, &family) == FcResultMatch; ++n) {
        if (SameName(reinterpret_cast<const char*>(family), name)) {
          found = reinterpret_cast<const char*>(family);
          break;
        }
      }
    }
  }
  cache.emplace(key, found);
  return found;
}

}  // namespace

// The order decides the answer: the built-in face, then aliases, then installed families, then a
// fallback. An alias wins without checking what is installed, so "Arial" maps to Liberation Sans
// even where a real Arial exists.
FaceChoice MapFace(std::string_view requested, BYTE pitch_and_family) {
  if (SameName(requested, fixed_face::kFaceName)) return {fixed_face::kFaceName, fixed_face::kFaceName, true};
  for (const Alias& alias : kAliases)
    if (SameName(requested, alias.name)) return {alias.family, alias.reported, false};
  // An empty name goes straight to the fallback, chosen by pitch and family alone.
  if (!requested.empty()) {
    if (auto family = InstalledFamily(std::string(requested))) return {*family, *family, false};
  }
  const char* fallback = "DejaVu Sans";
  // The low two bits hold the pitch and the high four the family. Fixed pitch is tested first, so
  // FIXED_PITCH | FF_ROMAN (0x11) gives DejaVu Sans Mono and not DejaVu Serif.
  if ((pitch_and_family & 0x03) == FIXED_PITCH || (pitch_and_family & 0xF0) == FF_MODERN)
    fallback = "DejaVu Sans Mono";
  else if ((pitch_and_family & 0xF0) == FF_ROMAN)
    fallback = "DejaVu Serif";
  return {fallback, fallback, false};
}

// Returns nothing when the family is not installed, even though fontconfig would offer a
// substitute. The returned style is that of the file found and can differ from the one asked for.
std::optional<FontFile> LocateFont(const std::string& family, bool bold, bool italic) {
  std::lock_guard lock(FcMutex());
  auto& cache = FileCache();
  auto key = std::make_tuple(family, bold, italic);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  std::optional<FontFile> found;
  if (FcReady()) {
    Pattern pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    // Both substitutions have to come before FcFontMatch, which expects a pattern completed by the
    // configuration and the defaults.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
    FcChar8* file = nullptr;
    bool same_family = false;
    FcChar8* name = nullptr;
    // FcFontMatch gives the nearest font, perhaps of quite another family, so the match counts
    // only if one of its names is the requested one.
    for (int n = 0; match && FcPatternGetString(match.get(), FC_FAMILY, n, &name) == FcResultMatch; ++n)
      same_family = same_family || SameName(reinterpret_cast<const char*>(name), family);
    if (match && same_family && FcPatternGetString(match.get(), FC_FILE, 0, &file) == FcResultMatch) {
      FontFile font;
      font.path = reinterpret_cast<const char*>(file);
      FcPatternGetInteger(match.get(), FC_INDEX, 0, &font.index);
      // These defaults stand when the match does not state a weight or slant.
      int weight = FC_WEIGHT_REGULAR;
      int slant = FC_SLANT_ROMAN;
      FcPatternGetInteger(match.get(), FC_WEIGHT, 0, &weight);
      FcPatternGetInteger(match.get(), FC_SLANT, 0, &slant);
      // Demibold and heavier count as bold, and an oblique face counts as italic.
      font.bold = weight >= FC_WEIGHT_DEMIBOLD;
      font.italic = slant != FC_SLANT_ROMAN;
      found = font;
    }
  }
  cache.emplace(key, found);
  return found;
}

std::vector<std::string> SymbolFamilies() {
  std::lock_guard lock(FcMutex());
  auto& cache = SymbolCache();
  if (!cache) cache = FindSymbolFamilies();
  // Returned as a copy, since another thread may reset the cache as soon as the lock is released.
  return *cache;
}

void ForgetFontLookups() {
  std::lock_guard lock(FcMutex());
  FamilyCache().clear();
  FileCache().clear();
  SymbolCache().reset();
}

bool AddAppFontFile(const std::string& path) {
  std::lock_guard lock(FcMutex());
  // FcReady is tested first so that fontconfig is initialised before its current configuration,
  // meant by the null pointer, is changed.
  return FcReady() && FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(path.c_str())) == FcTrue;
}

// Fontconfig can only clear its application fonts as a whole, so removing one means clearing them
// and adding the rest again. A kept file that fails to load is passed over.
void ResetAppFonts(std::span<const std::string> keep) {
  std::lock_guard lock(FcMutex());
  if (!FcReady()) return;
  FcConfigAppFontClear(nullptr);
  for (const std::string& path : keep) FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(path.c_str()));
}

std::span<const ListedFamily> ListedFamilies() { return kListed; }

}  // namespace platform::gdi
