// The font list: built from the installed TrueType faces and cached in
// "FONTS.VKI", kept as a "GSFL" block, loaded before each drawing and
// unloaded after.
#include <platform/gdi.h>
#include <platform/memory.h>
#include <platform/user.h>
#include <qndul50/streams.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "vkrender/drw_fonts.h"
#include "vkrender/drw_settings.h"
#include "vkrender/drw_text.h"

namespace {

std::unique_ptr<drwFontList>& Loaded() {
  static std::unique_ptr<drwFontList> list;
  return list;
}

bool Put(std::vector<uint8_t>& out, const void* data, size_t n) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  out.insert(out.end(), bytes, bytes + n);
  return true;
}

void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, static_cast<uint16_t>(v));
  Put16(out, static_cast<uint16_t>(v >> 16));
}

void PutString(std::vector<uint8_t>& out, const std::string& s) {
  if (s.empty()) {
    Put16(out, 0);
    return;
  }
  Put16(out, static_cast<uint16_t>(s.size() + 1));
  Put(out, s.c_str(), s.size() + 1);
}

bool Get16(LONG stream, uint16_t& v) {
  uint8_t b[2];
  if (bxLread(stream, b, 2) != 2) return false;
  v = static_cast<uint16_t>(b[0] | (b[1] << 8));
  return true;
}

bool GetString(LONG stream, std::string& s) {
  uint16_t length;
  if (!Get16(stream, length)) return false;
  s.clear();
  if (length == 0) return true;
  std::vector<char> bytes(length);
  if (bxLread(stream, bytes.data(), length) != length) return false;
  s.assign(bytes.data(), strnlen(bytes.data(), length));
  return true;
}

bool StyleFirst(const char* style) { return std::strcmp(style, "Regular") == 0 || std::strcmp(style, "Roman") == 0; }

// A string of the table, or "" for a number a damaged block made up.
const char* Name(const drwStringTable& table, int number) {
  const char* text = drwStrGet(table, number);
  return text != nullptr ? text : "";
}

}  // namespace

drwFontList* drwLoadedFontList() { return Loaded().get(); }

HGLOBAL drwWriteFontList(const drwFontList& list) {
  LONG stream = bxOpenMemFileEx(nullptr, BXF_CREATE | BXF_READWRITE, 0);
  if (stream == -1) return 0;
  std::vector<uint8_t> out;
  Put(out, "GSFL", 4);
  Put32(out, 2);
  bool ok = bxLwrite(stream, out.data(), static_cast<LONG>(out.size())) == static_cast<LONG>(out.size()) &&
            drwStrWrite(stream, list.keys) && drwStrWrite(stream, list.names);
  out.clear();
  Put16(out, static_cast<uint16_t>(list.technologies.size()));
  for (const drwTechnology& tech : list.technologies) {
    int number = tech.name.empty() ? -1 : drwStrFind(list.names, tech.name.c_str(), 0);
    Put16(out, static_cast<uint16_t>(number));
    PutString(out, tech.library);
    PutString(out, tech.extra1);
    PutString(out, tech.extra2);
  }
  Put16(out, static_cast<uint16_t>(list.families.size()));
  for (const drwFontFamily& family : list.families) {
    Put16(out, family.key);
    Put16(out, static_cast<uint16_t>(family.variants.size()));
    out.push_back(family.technology);
    out.push_back(family.extra);
    for (const drwFontVariant& v : family.variants) {
      Put16(out, v.styleName);
      Put16(out, v.faceName);
      Put16(out, v.faceName2);
      Put16(out, v.fullName);
      // Glyph-set slots: built sets never leave the process.
      for (int i = 0; i < 4; ++i) Put32(out, 0);
      Put32(out, static_cast<uint32_t>(v.word));
      out.push_back(v.byte);
    }
  }
  ok = ok && bxLwrite(stream, out.data(), static_cast<LONG>(out.size())) == static_cast<LONG>(out.size());
  HGLOBAL block = 0;
  bxClose(stream, ok ? &block : nullptr);
  return ok ? block : 0;
}

bool drwParseFontList(const uint8_t* data, size_t size, drwFontList& list) {
  if (size < 8 || size > 0x7FFFFFFF) return false;
  LONG stream = bxOpenMemFileEx(const_cast<uint8_t*>(data), BXF_MEMPTR, static_cast<LONG>(size));
  if (stream == -1) return false;
  drwFontList read;
  uint16_t techCount = 0, familyCount = 0;
  bool ok = bxSetPos(stream, 8, 0) == 8 && drwStrRead(stream, read.keys) && drwStrRead(stream, read.names) &&
            Get16(stream, techCount) && techCount <= kMaxTechnologies;
  for (int i = 0; ok && i < techCount; ++i) {
    drwTechnology tech;
    uint16_t name = 0;
    ok = Get16(stream, name) && GetString(stream, tech.library) && GetString(stream, tech.extra1) &&
         GetString(stream, tech.extra2);
    if (!ok) break;
    if (const char* text = drwStrGet(read.names, static_cast<int16_t>(name))) tech.name = text;
    read.technologies.push_back(std::move(tech));
  }
  ok = ok && Get16(stream, familyCount);
  for (int i = 0; ok && i < familyCount; ++i) {
    uint8_t head[6];
    ok = bxLread(stream, head, 6) == 6;
    if (!ok) break;
    drwFontFamily family;
    family.key = static_cast<uint16_t>(head[0] | (head[1] << 8));
    uint16_t variants = static_cast<uint16_t>(head[2] | (head[3] << 8));
    family.technology = head[4];
    family.extra = head[5];
    for (int v = 0; ok && v < variants; ++v) {
      uint8_t b[kVariantBytes];
      ok = bxLread(stream, b, kVariantBytes) == kVariantBytes;
      if (!ok) break;
      drwFontVariant variant;
      variant.styleName = static_cast<uint16_t>(b[0] | (b[1] << 8));
      variant.faceName = static_cast<uint16_t>(b[2] | (b[3] << 8));
      variant.faceName2 = static_cast<uint16_t>(b[4] | (b[5] << 8));
      variant.fullName = static_cast<uint16_t>(b[6] | (b[7] << 8));
      std::memcpy(&variant.word, b + 24, 4);
      variant.byte = b[28];
      family.variants.push_back(variant);
    }
    read.families.push_back(std::move(family));
  }
  bxClose(stream, nullptr);
  if (!ok) return false;
  list = std::move(read);
  return true;
}

int drwLoadFontList(HGLOBAL block) {
  drwUnloadFontList();
  if (block == 0) return 0;
  auto* data = static_cast<const uint8_t*>(GlobalLock(block));
  if (data == nullptr) return 0;
  auto list = std::make_unique<drwFontList>();
  bool ok = drwParseFontList(data, GlobalSize(block), *list);
  GlobalUnlock(block);
  if (!ok) return 0;
  drwStrSort(list->keys);
  Loaded() = std::move(list);
  return 1;
}

void drwUnloadFontList() {
  if (!Loaded()) return;
  drwReleaseGlyphSets();
  Loaded().reset();
}

void drwAddFontVariant(drwFontList& list, const std::string& familyName, const std::string& styleName,
                       const std::string& face, const std::string& full, uint8_t technology) {
  std::string key = familyName.substr(0, 62);
  key.push_back(static_cast<char>(technology + 128));
  std::string style = !styleName.empty() && styleName[0] == ' ' ? "Regular" : styleName;
  int keyNumber = drwStrFind(list.keys, key.c_str(), 0);
  drwFontFamily* family = nullptr;
  if (keyNumber >= 0) {
    for (drwFontFamily& f : list.families)
      if (f.key == keyNumber) family = &f;
  }
  if (family == nullptr) {
    if (!drwStrAdd(list.keys, key.c_str(), 0, &keyNumber)) return;
    family = &list.families.emplace_back();
    family->key = static_cast<uint16_t>(keyNumber);
    family->technology = technology;
  }
  for (const drwFontVariant& v : family->variants)
    if (std::strcmp(Name(list.names, v.styleName), style.c_str()) == 0) return;
  int styleNumber, faceNumber, fullNumber;
  if (!drwStrAddUnique(list.names, style.c_str(), 0, &styleNumber) ||
      !drwStrAddUnique(list.names, face.c_str(), 0, &faceNumber) ||
      !drwStrAddUnique(list.names, full.c_str(), 0, &fullNumber))
    return;
  drwFontVariant variant;
  variant.styleName = static_cast<uint16_t>(styleNumber);
  variant.faceName = variant.faceName2 = static_cast<uint16_t>(faceNumber);
  variant.fullName = static_cast<uint16_t>(fullNumber);
  family->variants.push_back(variant);
}

void drwFinishFontList(drwFontList& list) {
  drwStrSort(list.keys);
  for (drwFontFamily& family : list.families) {
    std::stable_sort(family.variants.begin(), family.variants.end(),
                     [&](const drwFontVariant& a, const drwFontVariant& b) {
                       const char* sa = Name(list.names, a.styleName);
                       const char* sb = Name(list.names, b.styleName);
                       bool fa = StyleFirst(sa), fb = StyleFirst(sb);
                       if (fa != fb) return fa;
                       return std::strcmp(sa, sb) < 0;
                     });
  }
  // The technology byte only kept families of different technologies apart.
  for (int i = 0; i < list.keys.count; ++i) {
    auto* key = const_cast<char*>(drwStrGet(list.keys, i));
    size_t length = std::strlen(key);
    if (length > 0) key[length - 1] = 0;
  }
}

namespace {

struct Enumeration {
  drwFontList* list;
  HDC dc;
  std::vector<std::string> families;
};

constexpr const char* kStyles[4] = {"Regular", "Italic", "Bold", "Bold Italic"};

// Adds the face a style of a family realises, named after the family and
// the style asked for where the outline metrics carry no names.
void AddFace(Enumeration& e, const LOGFONTA& face, const char* styleLabel) {
  HFONT font = CreateFontIndirectA(&face);
  if (font == 0) return;
  HGDIOBJ old = SelectObject(e.dc, font);
  UINT size = GetOutlineTextMetricsA(e.dc, 0, nullptr);
  if (size >= sizeof(OUTLINETEXTMETRICA)) {
    std::vector<uint8_t> buffer(size);
    auto* otm = reinterpret_cast<OUTLINETEXTMETRICA*>(buffer.data());
    if (GetOutlineTextMetricsA(e.dc, size, otm) != 0) {
      auto text = [&](LPSTR field) {
        auto offset = reinterpret_cast<uintptr_t>(field);
        if (offset == 0 || offset >= size) return std::string();
        const char* s = reinterpret_cast<const char*>(buffer.data() + offset);
        return std::string(s, strnlen(s, size - offset));
      };
      bool weightMatches = otm->otmTextMetrics.tmWeight == face.lfWeight;
      bool italicMatches = (otm->otmTextMetrics.tmItalic != 0) == (face.lfItalic != 0);
      if (weightMatches || italicMatches) {
        std::string family = text(otm->otmpFamilyName);
        if (family.empty()) family = face.lfFaceName;
        std::string style = text(otm->otmpStyleName);
        if (style.empty()) style = styleLabel;
        std::string faceName = text(otm->otmpFaceName);
        if (faceName.empty()) faceName = style == "Regular" ? family : family + " " + style;
        std::string full = text(otm->otmpFullName);
        drwAddFontVariant(*e.list, family, style, faceName, full.empty() ? faceName : full, 1);
      }
    }
  }
  SelectObject(e.dc, old);
  DeleteObject(font);
}

int CALLBACK OnFamily(const LOGFONTA* font, const TEXTMETRICA*, DWORD type, LPARAM data) {
  auto& e = *reinterpret_cast<Enumeration*>(data);
  if ((type & TRUETYPE_FONTTYPE) &&
      std::find(e.families.begin(), e.families.end(), font->lfFaceName) == e.families.end())
    e.families.emplace_back(font->lfFaceName);
  return 1;
}

}  // namespace

int drwBuildFontList(HGLOBAL* out) {
  if (out == nullptr) return 0;
  *out = 0;
  if (HGLOBAL cached = drwReadFontCache()) {
    // A damaged cache is dropped and rebuilt like an outdated one.
    drwFontList check;
    auto* data = static_cast<const uint8_t*>(GlobalLock(cached));
    bool usable = data != nullptr && drwParseFontList(data, GlobalSize(cached), check);
    if (data != nullptr) GlobalUnlock(cached);
    if (usable) {
      *out = cached;
      return 1;
    }
    GlobalFree(cached);
  }
  drwFontList list;
  drwStrInit(list.keys, kStrIndexHash);
  drwStrInit(list.names, kStrIndexHash);
  list.technologies.push_back({"TrueType", "ttfont.dll", "", "", 0});
  drwStrAdd(list.names, "TrueType", 0, nullptr);
  HDC dc = GetDC(0);
  if (dc != 0) {
    Enumeration e{&list, dc, {}};
    LOGFONTA all{};
    all.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesExA(dc, &all, OnFamily, reinterpret_cast<LPARAM>(&e), 0);
    // The platform lists one face per family: each family is tried in its
    // four styles.
    for (const std::string& name : e.families) {
      for (int style = 0; style < 4; ++style) {
        LOGFONTA face{};
        face.lfCharSet = DEFAULT_CHARSET;
        std::strncpy(face.lfFaceName, name.c_str(), LF_FACESIZE - 1);
        face.lfItalic = (style & 1) ? 255 : 0;
        face.lfWeight = (style & 2) ? FW_BOLD : FW_NORMAL;
        AddFace(e, face, kStyles[style]);
      }
    }
    ReleaseDC(0, dc);
  }
  drwFinishFontList(list);
  *out = drwWriteFontList(list);
  if (*out != 0) drwWriteFontCache(*out);
  return 1;
}

void drwFindFontVariant(const char* faceName, uint8_t key, uint8_t* font, uint8_t* style) {
  *font = 0;
  *style = 0;
  drwFontList* list = drwLoadedFontList();
  if (key == 0 || list == nullptr || faceName == nullptr) return;
  int number = drwStrFind(list->names, faceName, 0);
  if (number < 0) return;
  for (size_t f = 0; f < list->families.size() && f < 0x1000; ++f) {
    const auto& variants = list->families[f].variants;
    for (size_t v = 0; v < variants.size() && v < 16; ++v) {
      if (variants[v].faceName != number) continue;
      *font = static_cast<uint8_t>(f & 0xFF);
      *style = static_cast<uint8_t>(((f >> 8) & 0x0F) << 4 | v);
      return;
    }
  }
}

drwFontFamily* drwFontFamilyOf(uint8_t font, uint8_t style, drwFontVariant** variant) {
  drwFontList* list = drwLoadedFontList();
  if (list == nullptr || list->families.empty()) return nullptr;
  size_t index = font + 256u * (style >> 4);
  if (index >= list->families.size()) return nullptr;
  drwFontFamily& family = list->families[index];
  if (family.variants.empty()) return nullptr;
  size_t v = style & 0x0F;
  if (v >= family.variants.size()) v = 0;
  if (variant != nullptr) *variant = &family.variants[v];
  return &family;
}
