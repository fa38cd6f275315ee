// Outline metrics and font file bytes of the selected font, and fonts this
// process adds for itself (fontconfig application fonts), by file name.
#include "gdi/font_cache.h"
#include "gdi/font_match.h"
#include "gdi/objects.h"
#include "gdi/text_run.h"

#include <platform/core.h>
#include <platform/gdi/text.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

using namespace platform::gdi;

namespace {

// First line of the resource files this layer writes; the next lines hold
// the hidden flag and the font file's full path.
constexpr std::string_view kResourceMagic = "QNDFONTRES";

struct FreeTypeFace {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  FreeTypeFace(const std::string& path, int index) {
    if (FT_Init_FreeType(&library) != 0) {
      library = nullptr;
      return;
    }
    if (FT_New_Face(library, path.c_str(), index, &face) != 0) face = nullptr;
  }
  FreeTypeFace(const FreeTypeFace&) = delete;
  FreeTypeFace& operator=(const FreeTypeFace&) = delete;
  ~FreeTypeFace() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

std::optional<std::vector<char>> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The font file a name given to AddFontResource stands for.
std::optional<std::string> FontFileOf(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  if (!in) return std::nullopt;
  std::string magic;
  std::getline(in, magic);
  if (magic != kResourceMagic) return name;
  std::string hidden;
  std::string path;
  if (!std::getline(in, hidden) || !std::getline(in, path) || path.empty()) return std::nullopt;
  return path;
}

struct AddedFonts {
  std::mutex mutex;
  std::map<std::string, std::string> files;  // name added under -> font file
};

AddedFonts& Added() {
  static AddedFonts added;
  return added;
}

void FontsChanged() {
  ForgetFontLookups();
  ForgetRealizedFonts();
}

}  // namespace

extern "C" {

UINT GetOutlineTextMetricsA(HDC hdc, UINT size, LPOUTLINETEXTMETRICA metrics) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto font = DcFont(*dc);
  if (font->file_path().empty()) return 0;
  if (!metrics) return sizeof(OUTLINETEXTMETRICA);
  if (size < sizeof(OUTLINETEXTMETRICA)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  FreeTypeFace ft(font->file_path(), font->file_index());
  if (!ft.face) return 0;
  OUTLINETEXTMETRICA otm{};
  otm.otmSize = sizeof(OUTLINETEXTMETRICA);
  GetTextMetricsA(hdc, &otm.otmTextMetrics);
  otm.otmEMSquare = ft.face->units_per_EM;
  otm.otmAscent = otm.otmTextMetrics.tmAscent;
  otm.otmDescent = -otm.otmTextMetrics.tmDescent;
  otm.otmrcFontBox = {static_cast<LONG>(ft.face->bbox.xMin), static_cast<LONG>(ft.face->bbox.yMax),
                      static_cast<LONG>(ft.face->bbox.xMax), static_cast<LONG>(ft.face->bbox.yMin)};
  if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(ft.face, FT_SFNT_OS2))) {
    // Restricted licence: no embedding (bit 0); preview and print: read-only (bit 1).
    otm.otmfsType = (os2->fsType & 0x000F) == 0x0002 ? 0x1u : (os2->fsType & 0x0004) ? 0x2u : 0u;
    otm.otmfsSelection = os2->fsSelection;
    std::memcpy(&otm.otmPanoseNumber, os2->panose, sizeof(otm.otmPanoseNumber));
  }
  *metrics = otm;
  return sizeof(OUTLINETEXTMETRICA);
}

DWORD GetFontData(HDC hdc, DWORD table, DWORD offset, LPVOID buffer, DWORD size) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return GDI_ERROR;
  }
  auto font = DcFont(*dc);
  if (font->file_path().empty()) return GDI_ERROR;
  std::vector<char> bytes;
  if (table == 0) {
    auto file = ReadWholeFile(font->file_path());
    if (!file) return GDI_ERROR;
    bytes = std::move(*file);
  } else {
    // The tag arrives with its first letter in the low byte.
    const FT_ULong tag = ((table & 0xFF) << 24) | ((table & 0xFF00) << 8) | ((table >> 8) & 0xFF00) | (table >> 24);
    FreeTypeFace ft(font->file_path(), font->file_index());
    FT_ULong length = 0;
    if (!ft.face || FT_Load_Sfnt_Table(ft.face, tag, 0, nullptr, &length) != 0) return GDI_ERROR;
    bytes.resize(length);
    if (length && FT_Load_Sfnt_Table(ft.face, tag, 0, reinterpret_cast<FT_Byte*>(bytes.data()), &length) != 0)
      return GDI_ERROR;
  }
  if (offset > bytes.size()) return GDI_ERROR;
  const DWORD available = static_cast<DWORD>(bytes.size() - offset);
  if (!buffer) return available;
  const DWORD copied = std::min(available, size);
  std::memcpy(buffer, bytes.data() + offset, copied);
  return copied;
}

int AddFontResourceA(LPCSTR fileName) {
  if (!fileName || !*fileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto file = FontFileOf(fileName);
  if (!file) return 0;
  FreeTypeFace ft(*file, 0);
  if (!ft.face) return 0;
  const int faces = static_cast<int>(ft.face->num_faces);
  {
    AddedFonts& added = Added();
    std::lock_guard lock(added.mutex);
    if (!AddAppFontFile(*file)) return 0;
    added.files[fileName] = *file;
  }
  FontsChanged();
  return faces;
}

BOOL RemoveFontResourceA(LPCSTR fileName) {
  if (!fileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  {
    AddedFonts& added = Added();
    std::lock_guard lock(added.mutex);
    if (added.files.erase(fileName) == 0) return FALSE;
    std::vector<std::string> keep;
    for (const auto& [name, file] : added.files) keep.push_back(file);
    ResetAppFonts(keep);
  }
  FontsChanged();
  return TRUE;
}

BOOL CreateScalableFontResourceA(DWORD hidden, LPCSTR fontResource, LPCSTR fontFile, LPCSTR currentPath) {
  if (!fontResource || !*fontResource || !fontFile || !*fontFile) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::filesystem::path font(fontFile);
  if (font.is_relative() && currentPath && *currentPath) font = std::filesystem::path(currentPath) / font;
  std::error_code error;
  font = std::filesystem::absolute(font, error);
  if (error) return FALSE;
  FreeTypeFace ft(font.string(), 0);
  if (!ft.face || std::filesystem::exists(fontResource, error)) {
    SetLastError(ERROR_FILE_EXISTS);
    return FALSE;
  }
  std::ofstream out(fontResource, std::ios::binary);
  out << kResourceMagic << '\n' << (hidden ? 1 : 0) << '\n' << font.string() << '\n';
  return out.good() ? TRUE : FALSE;
}

}  // extern "C"
