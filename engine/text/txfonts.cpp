// The font table of a context (filled from the system's TrueType families
// and remapped when the reference device changes), font lookup, metrics
// measured once per font at 114 pixels, run fonts for drawing, the
// process-wide cache of four font handles, and counting font uses.
#include "text/txengine.h"

#include <platform/core.h>

#include <strings.h>

#include <algorithm>
#include <cstring>

namespace tx {


namespace {

// A negative height asks for the character height without internal leading. txCachedFont also
// recognises a measuring request by this exact value.
constexpr LONG kMeasureHeight = -114;

// A font of 0 marks a free slot. The key is the LOGFONTA as requested, even if the handle was
// created with another face.
struct FontSlot {
  LOGFONTA key{};
  HFONT font = 0;
};
// The next index is the slot to be overwritten, so slots are reused in turn and not by how
// recently they were used.
struct FontCache {
  std::array<FontSlot, 4> slots;
  size_t next = 0;
};
FontCache& Cache() {
  static FontCache cache;
  return cache;
}

// Searches from the end, so the last of several equal names wins. The result is a font number, one
// above the vector position: a match at position 4 gives 5, and 0 means none.
LONG FindFace(const std::vector<FontEntry>& fonts, const char* face) {
  for (size_t i = fonts.size(); i-- > 0;)
    if (SameFace(fonts[i].logfont.lfFaceName, face)) return static_cast<LONG>(i + 1);
  return 0;
}

void CopyFace(LOGFONTA& lf, const char* face) {
  // The tail after the name is zeroed because txCachedFont compares whole LOGFONTA structures byte
  // by byte; leftover characters would make equal faces look different.
  std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
  lstrcpynA(lf.lfFaceName, face, LF_FACESIZE);
}

// Lets the calls below accept either a context or an instance, which stands for its context.
qxTextContext* ContextOf(void* record) {
  if (qxTextContext* c = AsContext(record)) return c;
  if (qxTextInstance* t = AsInstance(record)) return t->context;
  return nullptr;
}

struct Enumeration {
  std::vector<FontEntry>* fonts;
};

// Returning 1 keeps the enumeration going, also for families that are skipped. One family can be
// reported several times, for instance once per character set, and only its first report is
// stored. This comparison is case-sensitive, unlike SameFace.
int CALLBACK CollectFamily(const LOGFONTA* logfont, const TEXTMETRICA*, DWORD fontType, LPARAM lParam) {
  auto* e = reinterpret_cast<Enumeration*>(lParam);
  if (!(fontType & TRUETYPE_FONTTYPE)) return 1;
  for (const FontEntry& f : *e->fonts)
    if (std::strncmp(f.logfont.lfFaceName, logfont->lfFaceName, LF_FACESIZE) == 0) return 1;
  FontEntry entry;
  entry.inUse = 1;
  entry.available = 1;
  entry.type = static_cast<LONG>(fontType);
  entry.logfont = *logfont;
  entry.logfont.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  entry.symbol = SameFace(logfont->lfFaceName, "Bullets");
  e->fonts->push_back(entry);
  return 1;
}

// Appends to the table, so a second call for another device adds only the families the first did
// not bring.
void Enumerate(HDC dc, std::vector<FontEntry>& fonts) {
  Enumeration e{&fonts};
  LOGFONTA all{};
  all.lfCharSet = DEFAULT_CHARSET;
  EnumFontFamiliesExA(dc, &all, CollectFamily, reinterpret_cast<LPARAM>(&e), 0);
}

// Index in the table of a previous entry: same face and type, else the
// last with the same face; appended when absent. 0 when nothing fits.
LONG MapEntry(std::vector<FontEntry>& fonts, const FontEntry& old) {
  for (size_t i = 0; i < fonts.size(); ++i)
    if (SameFace(fonts[i].logfont.lfFaceName, old.logfont.lfFaceName) && fonts[i].type == old.type)
      return static_cast<LONG>(i + 1);
  if (LONG index = FindFace(fonts, old.logfont.lfFaceName)) return index;
  // A face that was not enumerated is carried over, so styles and runs that use it keep its name
  // instead of falling to another font.
  FontEntry added = old;
  added.uses = 0;
  added.inUse = 1;
  added.logfont.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  fonts.push_back(added);
  return static_cast<LONG>(fonts.size());
}

// The map is indexed by old font number, with position 0 unused. Given {0, 3, 0, 1}, a style with
// font 1 gets 3 and one with font 3 gets 1. Each reference is translated once, so such swaps do
// not chain. Values of 0 or less and numbers beyond the map stay as they are.
void RemapStyles(std::vector<Style>& styles, const std::vector<LONG>& map) {
  auto remap = [&](LONG& ref) {
    if (ref > 0 && static_cast<size_t>(ref) < map.size()) ref = map[static_cast<size_t>(ref)];
  };
  for (Style& s : styles) {
    remap(s.format.font);
    remap(s.bulletFormat.font);
  }
}

// Numbers outside the table are ignored, so callers can pass references unchecked.
void Count(qxTextContext* c, LONG index) {
  if (index > 0 && static_cast<size_t>(index) <= c->fonts.size()) ++c->fonts[static_cast<size_t>(index - 1)].uses;
}

bool ReplaceInStyles(qxTextContext* c, std::vector<Style>& styles, LONG oldIndex, LONG newIndex) {
  bool changed = false;
  for (Style& s : styles) {
    bool hit = false;
    for (LONG* font : {&s.format.font, &s.bulletFormat.font}) {
      if (*font == oldIndex) {
        *font = newIndex;
        hit = true;
      }
    }
    // A style gets one new stamp even if both its text and its bullet used the old font; styles
    // without a hit keep theirs.
    if (hit) s.stamp = NewStamp(c);
    changed = changed || hit;
  }
  return changed;
}

}  // namespace

bool SameFace(const char* a, const char* b) { return strncasecmp(a, b, LF_FACESIZE) == 0; }

// A null LOGFONTA is the cache's command to delete its handles. Handles obtained earlier from
// txCachedFont must not be used afterwards.
void EmptyFontCache() { txCachedFont(0, nullptr); }

// The faces are tried in order of preference. The last resort is 1 even for an empty table, so a
// caller must check the number against the table size before indexing.
LONG DefaultFont(const qxTextContext* c) {
  for (const char* face : {"Arial", "Helvetica", "MS Sans Serif"})
    if (LONG index = FindFace(c->fonts, face)) return index;
  return 1;
}

}  // namespace tx

using namespace tx;

extern "C" {

LONG txFindFont(void* record, LPCSTR face) {
  qxTextContext* c = ContextOf(record);
  if (c == nullptr) return 0;
  if (face == nullptr) return DefaultFont(c);
  // The pointer value 1 is a request for the first symbol font, not an address, so it has to be
  // tested before face is read as a string.
  if (face == reinterpret_cast<LPCSTR>(1)) {
    for (size_t i = 0; i < c->fonts.size(); ++i)
      if (c->fonts[i].symbol) return static_cast<LONG>(i + 1);
    return 0;
  }
  return FindFace(c->fonts, face);
}

// Finds the face or appends an entry for it, so a name the system does not know still gets a
// stable number. Appending may move the table in memory, so pointers to entries do not survive
// this call.
LONG txLookupFont(void* record, LPCSTR face, const LOGFONTA* charsetAndPitch, LONG fontType) {
  qxTextContext* c = ContextOf(record);
  if (c == nullptr || face == nullptr) return 0;
  if (*face == '\0') return DefaultFont(c);
  if (LONG index = FindFace(c->fonts, face)) return index;
  // Limits the table to 0x7FFE entries, that is 32766; a lookup of a known face still works when
  // it is full.
  if (c->fonts.size() >= 0x7FFE) return 0;
  FontEntry entry;
  entry.inUse = 1;
  entry.type = fontType != 0 ? fontType : TRUETYPE_FONTTYPE;
  const LONG fallback = DefaultFont(c);
  const LOGFONTA* model = charsetAndPitch;
  // The model may point into the table itself, so it is used up before the push_back below. Only
  // character set and pitch are taken from it.
  if (model == nullptr && static_cast<size_t>(fallback) <= c->fonts.size())
    model = &c->fonts[static_cast<size_t>(fallback - 1)].logfont;
  if (model != nullptr) {
    entry.logfont.lfCharSet = model->lfCharSet;
    entry.logfont.lfPitchAndFamily = model->lfPitchAndFamily;
  }
  entry.logfont.lfHeight = kMeasureHeight;
  entry.logfont.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  CopyFace(entry.logfont, face);
  entry.symbol = SameFace(face, "Bullets");
  c->fonts.push_back(entry);
  return static_cast<LONG>(c->fonts.size());
}

// The index here starts at 0, unlike the font numbers other calls use: font 1 is index 0. A short
// buffer truncates the name but is still terminated; with length 5, "Arial" becomes "Aria".
BOOL txGetFontName(void* record, LPSTR buffer, LONG* outType, LONG length, LONG index) {
  qxTextContext* c = ContextOf(record);
  if (c == nullptr || index < 0 || static_cast<size_t>(index) >= c->fonts.size() || buffer == nullptr || length <= 0)
    return 0;
  const FontEntry& f = c->fonts[static_cast<size_t>(index)];
  const size_t n = std::min<size_t>(strnlen(f.logfont.lfFaceName, LF_FACESIZE), static_cast<size_t>(length - 1));
  std::memcpy(buffer, f.logfont.lfFaceName, n);
  buffer[n] = '\0';
  if (outType) *outType = f.type;
  return 1;
}

// A null device selects the screen and leaves the stored device names and mode alone. A named
// device needs a mode, and if it cannot be opened the context keeps its old settings, although the
// font cache is already empty.
void txSetDevice(void* context, LPCSTR driver, LPCSTR device, LPCSTR output, const DEVMODEA* mode) {
  qxTextContext* c = AsContext(context);
  if (c == nullptr || (device != nullptr && mode == nullptr)) return;
  EmptyFontCache();
  HDC ic = CreateICA(device != nullptr ? driver : "DISPLAY", device, output, mode);
  if (ic == 0 && device != nullptr) return;
  if (ic == 0) ic = CreateICA("DISPLAY", nullptr, nullptr, nullptr);
  if (ic == 0) return;
  bool changed = false;
  if (device != nullptr) {
    const auto* bytes = reinterpret_cast<const BYTE*>(mode);
    // The DEVMODE is copied with the driver's private bytes behind it, so a change in those also
    // counts as a change of device.
    std::vector<BYTE> record(bytes, bytes + mode->dmSize + mode->dmDriverExtra);
    // The comparison has to come before the assignments below overwrite the old name and mode.
    changed = strncasecmp(c->device.c_str(), device, 128) != 0 || record != c->deviceMode;
    c->driver = driver != nullptr ? driver : "";
    c->device = std::string(device).substr(0, 128);
    c->output = output != nullptr ? output : "";
    c->deviceMode = std::move(record);
  }
  c->dpiX = GetDeviceCaps(ic, LOGPIXELSX);
  c->dpiY = GetDeviceCaps(ic, LOGPIXELSY);
  if (c->dpiX <= 0) c->dpiX = 72;
  if (c->dpiY <= 0) c->dpiY = 72;
  c->dpiFixX = c->dpiX * kInch;
  c->dpiFixY = c->dpiY * kInch;
  c->technology = GetDeviceCaps(ic, TECHNOLOGY);
  // Only metrics marked as device fonts depend on the device; the others are kept.
  if (changed) std::erase_if(c->metrics, [](const MetricEntry& m) { return m.device; });
  ++c->fontCounter;
  // The context must still be open here, because its own fonts are enumerated through it.
  txRebuildFontTable(c, ic);
  DeleteDC(ic);
}

LONG txRebuildFontTable(void* context, HDC dc) {
  qxTextContext* c = AsContext(context);
  if (c == nullptr) return 0;
  // The counts decide which old entries are carried over, so they are taken while the references
  // still match the old table.
  txCountFontUses(c);
  c->previousFonts = std::move(c->fonts);
  c->fonts.clear();
  if (HDC screen = CreateICA("DISPLAY", nullptr, nullptr, nullptr)) {
    Enumerate(screen, c->fonts);
    DeleteDC(screen);
  }
  // Screen families come first and get the lower numbers. Another raster display is not enumerated
  // again; a printer adds its own families.
  if (dc != 0 && GetDeviceCaps(dc, TECHNOLOGY) != DT_RASDISPLAY) Enumerate(dc, c->fonts);
  // Old number to new number. With three old fonts of which the second is unused, map[1] and
  // map[3] are filled and map[2] stays 0.
  std::vector<LONG> map(c->previousFonts.size() + 1, 0);
  for (size_t i = 0; i < c->previousFonts.size(); ++i)
    if (c->previousFonts[i].uses != 0) map[i + 1] = MapEntry(c->fonts, c->previousFonts[i]);
  RemapStyles(c->styles, map);
  // Font numbers are also held in each instance's own styles and font runs, so these are
  // translated along with the shared styles.
  for (qxTextInstance* t = c->firstInstance; t != nullptr; t = t->next) {
    RemapStyles(t->ownStyles, map);
    for (RunPair& p : t->runs[kFontRun])
      if (p.value > 0 && static_cast<size_t>(p.value) < map.size()) p.value = map[static_cast<size_t>(p.value)];
  }
  c->previousFonts.clear();
  return static_cast<LONG>(c->fonts.size());
}

// Metrics are cached per font number and bold/italic pair, and the result points into that cache
// rather than to a copy. A font number outside the table is replaced by the default in the
// caller's format, or in the insertion format if none was given.
MetricEntry* txGetFontMetrics(void* instance, CharFormat* format) {
  qxTextInstance* t = AsInstance(instance);
  if (t == nullptr) return nullptr;
  qxTextContext* c = t->context;
  CharFormat& f = format != nullptr ? *format : t->insertion;
  if (f.font <= 0 || static_cast<size_t>(f.font) > c->fonts.size()) f.font = DefaultFont(c);
  if (static_cast<size_t>(f.font) > c->fonts.size()) return nullptr;
  // Only bold and italic select an entry; underline and strikeout share the metrics of the plain
  // style.
  const LONG style = f.attrs & 3;
  for (MetricEntry& m : c->metrics)
    if (m.font == f.font && m.style == style) return &m;
  FontEntry& entry = c->fonts[static_cast<size_t>(f.font - 1)];
  LOGFONTA lf = entry.logfont;
  lf.lfEscapement = 0;
  lf.lfOrientation = 0;
  lf.lfWeight = (style & 1) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = (style & 2) ? 1 : 0;
  lf.lfUnderline = 0;
  lf.lfStrikeOut = 0;
  lf.lfHeight = kMeasureHeight;
  lf.lfWidth = 0;
  HDC ic = CreateICA("DISPLAY", nullptr, nullptr, nullptr);
  if (ic == 0) return nullptr;
  MetricEntry m;
  m.font = f.font;
  m.style = style;
  m.embedding = entry.embedding;
  m.device = (lf.lfPitchAndFamily & TMPF_DEVICE) && !(lf.lfPitchAndFamily & TMPF_TRUETYPE);
  HFONT font = txCachedFont(ic, &lf);
  bool measured = false;
  if (font != 0) {
    HGDIOBJ old = SelectObject(ic, font);
    INT widths[256] = {};
    measured = GetTextMetricsA(ic, &m.metrics) && GetCharWidth32A(ic, 0, 255, widths);
    std::copy(std::begin(widths), std::end(widths), m.widths.begin());
    // The handle belongs to the font cache, so it is deselected but not deleted here.
    SelectObject(ic, old);
  }
  DeleteDC(ic);
  // A failed measurement is not stored, so a later call tries again.
  if (!measured) return nullptr;
  c->metrics.push_back(m);
  return &c->metrics.back();
}

MetricEntry* txSelectRunFont(void* instance, HDC dc, CharFormat* format, HFONT* previous) {
  qxTextInstance* t = AsInstance(instance);
  if (t == nullptr) return nullptr;
  // Works on a copy: txGetFontMetrics may correct the font number, and the caller's format should
  // not change. The corrected number is what makes the table access below valid.
  CharFormat local = format != nullptr ? *format : t->insertion;
  MetricEntry* m = txGetFontMetrics(t, &local);
  if (m == nullptr) return nullptr;
  qxTextContext* c = t->context;
  LOGFONTA lf = c->fonts[static_cast<size_t>(local.font - 1)].logfont;
  // scaleY is a 16.16 factor, 0x10000 being full size. Size 192 at 0x8000 gives 96. The product is
  // formed in 64 bits so that it cannot overflow before the shift, and an exact half rounds down:
  // size 3 at 0x8000 gives 1.
  const LONG size = static_cast<LONG>((int64_t{local.size} * t->scaleY + 0x7FFF) >> 16);
  // For example, size 192 at 96 dpi gives 192 * 96 / 1152 = 16 pixels. Results under 6 are raised
  // to 6.
  LONG height = MulDiv(size, c->dpiY, 1152);
  if (height < 6) height = 6;
  lf.lfHeight = -height;
  lf.lfWidth = 0;
  lf.lfWeight = (local.attrs & 1) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = (local.attrs & 2) ? 1 : 0;
  lf.lfUnderline = 0;
  lf.lfStrikeOut = (local.attrs & 8) ? 1 : 0;
  // Text is drawn turned only while the instance has no edit window.
  lf.lfEscapement = t->editWindow == 0 ? t->angle : 0;
  lf.lfOrientation = lf.lfEscapement;
  lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  // Both branches below overwrite the clip precision, so this bit is saved and put back after
  // them; without it a hidden embedded font would not be selected.
  const BYTE readOnly = lf.lfClipPrecision & CLIP_EMBEDDED;
  if (lf.lfEscapement != 0) {
    lf.lfOutPrecision = OUT_TT_PRECIS;
    lf.lfClipPrecision = CLIP_STROKE_PRECIS;
    lf.lfQuality = PROOF_QUALITY;
  } else {
    lf.lfClipPrecision = ClipMode() == 1 ? ClipValue() : CLIP_STROKE_PRECIS;
  }
  lf.lfClipPrecision |= readOnly;
  HFONT font = txCachedFont(dc, &lf);
  if (font == 0) return nullptr;
  HGDIOBJ old = SelectObject(dc, font);
  // The caller selects this handle back when done. The run font stays owned by the cache and must
  // not be deleted by the caller. The returned metrics are those of the measuring size, not of the
  // size selected here.
  if (previous) *previous = static_cast<HFONT>(old);
  return m;
}

// A handle stays valid until its slot is reused or the cache is emptied. Since four slots are
// filled in turn, a fifth different request deletes the first handle, so callers should not keep
// handles across further requests.
HFONT txCachedFont(HDC dc, const LOGFONTA* logfont) {
  FontCache& cache = Cache();
  if (logfont == nullptr) {
    for (FontSlot& slot : cache.slots) {
      if (slot.font != 0) DeleteObject(slot.font);
      slot = FontSlot{};
    }
    cache.next = 0;
    return 0;
  }
  // The match is on bytes, so names differing only in case take separate slots. The DC plays no
  // part in the match.
  for (const FontSlot& slot : cache.slots)
    if (slot.font != 0 && std::memcmp(&slot.key, logfont, sizeof(LOGFONTA)) == 0) return slot.font;
  LOGFONTA wanted = *logfont;
  // At the measuring size the face the device really uses is asked for
  // first, so that metrics belong to the font that will draw.
  if (dc != 0 && logfont->lfHeight == kMeasureHeight) {
    LOGFONTA probe = *logfont;
    probe.lfHeight = -14;
    if (HFONT small = CreateFontIndirectA(&probe)) {
      HGDIOBJ old = SelectObject(dc, small);
      char face[LF_FACESIZE] = {};
      if (GetTextFaceA(dc, LF_FACESIZE, face) > 0) CopyFace(wanted, face);
      SelectObject(dc, old);
      DeleteObject(small);
    }
  }
  HFONT font = CreateFontIndirectA(&wanted);
  if (font == 0) return 0;
  // A slot is given up only once the new font exists, so a failed creation leaves the cache
  // unchanged.
  FontSlot& slot = cache.slots[cache.next];
  if (slot.font != 0) DeleteObject(slot.font);
  // Stores the request and not the substituted face, so the same request finds this slot next
  // time.
  slot.key = *logfont;
  slot.font = font;
  cache.next = (cache.next + 1) % cache.slots.size();
  return font;
}

// Handles one record and returns the next to visit: the context leads to its first instance, and
// each instance to its successor. The context step also sets the counts to zero, so a full count
// has to start there.
void* txCountFontUsesStep(void* record) {
  if (qxTextContext* c = AsContext(record)) {
    for (FontEntry& f : c->fonts) f.uses = 0;
    for (const Style& s : c->styles) {
      Count(c, s.format.font);
      Count(c, s.bulletFormat.font);
    }
    return c->firstInstance;
  }
  qxTextInstance* t = AsInstance(record);
  if (t == nullptr) return nullptr;
  for (const Style& s : t->ownStyles) {
    Count(t->context, s.format.font);
    Count(t->context, s.bulletFormat.font);
  }
  for (const RunPair& p : t->runs[kFontRun]) Count(t->context, p.value);
  Count(t->context, t->insertion.font);
  return t->next;
}

void txCountFontUses(void* context) {
  // A record that is not live gives null at once and the loop does nothing.
  for (void* record = txCountFontUsesStep(context); record != nullptr;) record = txCountFontUsesStep(record);
}

// For a context only the shared styles change; an instance needs its own call for its own styles
// and font runs. The new number is stored without a check against the table.
BOOL txReplaceFont(void* record, LONG oldIndex, LONG newIndex) {
  if (qxTextContext* c = AsContext(record)) {
    ++c->fontCounter;
    return ReplaceInStyles(c, c->styles, oldIndex, newIndex);
  }
  qxTextInstance* t = AsInstance(record);
  if (t == nullptr) return 0;
  bool changed = ReplaceInStyles(t->context, t->ownStyles, oldIndex, newIndex);
  for (RunPair& p : t->runs[kFontRun]) {
    if (p.value == oldIndex) {
      p.value = newIndex;
      changed = true;
    }
  }
  // Lines are rebuilt after the runs have their new fonts, and also when nothing matched.
  RebuildLines(t);
  txTrimMemory(t, 3);
  return changed;
}

}  // extern "C"
