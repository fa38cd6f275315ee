// Font embedding: the TrueType files of a font's styles for writing into
// stored texts, and embedded data installed for this process while the
// context that read it lives.
#include "text/txengine.h"

#include <platform/core.h>
#include <qndul50/compress.h>
#include <qndul50/tempfiles.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace tx {

namespace {

// Embedding kind from a font's outline metrics: 16 not embeddable, 17
// embeddable, 19 embeddable read-only; 0 for a font without outlines.
LONG MeasureEmbedding(const FontEntry& entry) {
  // The return value is a set of bits that txCanEmbedFont tests: 16 marks the font as measured, 1
  // means embeddable and 2 read-only, so 19 is 16 + 2 + 1. A result of 0 leaves the entry
  // unmeasured, and the next query measures it again.
  LOGFONTA lf = entry.logfont;
  lf.lfHeight = -114;
  lf.lfWidth = 0;
  lf.lfEscapement = 0;
  // Clears bit 0x80, the CLIP_EMBEDDED mark that InstallEmbeddedFont reads as hidden; the other
  // clip bits stay.
  lf.lfClipPrecision &= 0x7F;
  HDC dc = CreateCompatibleDC(0);
  HFONT font = CreateFontIndirectA(&lf);
  HGDIOBJ old = SelectObject(dc, font);
  OUTLINETEXTMETRICA otm{};
  LONG kind = 0;
  if (GetOutlineTextMetricsA(dc, sizeof(otm), &otm) != 0)
    kind = (otm.otmfsType & 0x1) ? 16 : (otm.otmfsType & 0x2) ? 19 : 17;
  // A font must not be deleted while it is selected, so the old object goes back into the DC
  // first.
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteDC(dc);
  return kind;
}

// The whole font file a style of the entry draws with.
std::string StyleData(const FontEntry& entry, LONG attrs) {
  // Bit 1 of attrs asks for bold and bit 2 for italic, so styles 0 to 3 are regular, bold, italic
  // and bold italic. Any failure gives an empty string.
  LOGFONTA lf = entry.logfont;
  lf.lfHeight = -114;
  lf.lfWidth = 0;
  lf.lfEscapement = 0;
  lf.lfWeight = (attrs & 1) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = (attrs & 2) ? 1 : 0;
  lf.lfClipPrecision &= 0x7F;
  HDC dc = CreateCompatibleDC(0);
  HFONT font = CreateFontIndirectA(&lf);
  HGDIOBJ old = SelectObject(dc, font);
  std::string data;
  // Table 0 with offset 0 stands for the whole file, and a null buffer asks only for its size.
  const DWORD size = GetFontData(dc, 0, 0, nullptr, 0);
  if (size != GDI_ERROR && size != 0) {
    data.resize(size);
    // A second call that delivers another byte count is treated as a failure, so a partly filled
    // buffer is not returned.
    if (GetFontData(dc, 0, 0, data.data(), size) != size) data.clear();
  }
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteDC(dc);
  return data;
}

}  // namespace

std::vector<std::string> EmbeddableFontData(qxTextContext* c, LONG font) {
  std::vector<std::string> files;
  txEmbedState state;
  // With write FALSE nothing goes to the stream, so stream 0 is only a placeholder. Result 2 skips
  // a repeated file and 0 ends the loop. If regular and italic share one file, styles 0 and 1 are
  // added and style 2 is not. The list is empty while embedding is off in the context's flags.
  for (LONG style = 0; style < 4; ++style) {
    const LONG result = txWriteFontData(0, c, font, style, FALSE, nullptr, &state);
    if (result == 0) break;
    if (result == 1) files.push_back(state.data[static_cast<size_t>(style)]);
  }
  return files;
}

bool InstallEmbeddedFont(qxTextContext* c, const std::string& data, const FontEntry& entry) {
  // Flag 2 of the context refuses installation, before a temporary file is made.
  if (c->flags & 2) return false;
  char name[MAX_PATH] = {};
  if (bxGetTempFile(nullptr, name, "qnd.ttf", 0, BXT_SYSTEM_TEMP | BXT_TEMPLATE_EXT) != 0) return false;
  const std::filesystem::path ttf(name);
  {
    // The block closes the stream, so the file is flushed before the system reads it below.
    std::ofstream out(ttf, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    if (!out.good()) {
      std::filesystem::remove(ttf);
      return false;
    }
  }
  std::filesystem::path fot = ttf;
  // The font resource file sits beside the TrueType file under the same base name. Both have to
  // stay on disk while the font is installed.
  fot.replace_extension("fot");
  // A hidden resource is not listed when fonts are enumerated, and the entry asks for it through
  // its CLIP_EMBEDDED bit.
  const bool hidden = (entry.logfont.lfClipPrecision & 0x80) != 0;
  if (!CreateScalableFontResourceA(hidden ? 1 : 0, fot.c_str(), ttf.filename().c_str(), ttf.parent_path().c_str()) ||
      AddFontResourceA(fot.c_str()) == 0) {
    std::error_code ignored;
    std::filesystem::remove(fot, ignored);
    std::filesystem::remove(ttf, ignored);
    return false;
  }
  // The order of the pair matters: txRemoveEmbeddedFonts takes first as the TrueType file and
  // second as the resource to unregister.
  c->installedFonts.emplace_back(ttf.string(), fot.string());
  bxGetTempFile(nullptr, nullptr, fot.c_str(), 0, BXT_LIST);
  // Cached handles may have been made with a substitute while this face was absent. The same
  // LOGFONTA would keep finding them, so the cache is emptied.
  EmptyFontCache();
  return true;
}

}  // namespace tx

using namespace tx;

extern "C" {

// Font numbers start at 1. The first successful measurement is kept in the entry. Kind 19 passes
// with allowReadOnly (19 & 1 is 1) but not without it (19 & 3 is 3); 17 passes both ways and 16
// neither. The readOnly answer is set even when the result is FALSE.
BOOL txCanEmbedFont(void* context, LONG font, BOOL allowReadOnly, BOOL* readOnly) {
  qxTextContext* c = AsContext(context);
  if (readOnly) *readOnly = FALSE;
  if (c == nullptr || font < 1 || font > static_cast<LONG>(c->fonts.size())) return FALSE;
  FontEntry& entry = c->fonts[static_cast<size_t>(font - 1)];
  if (entry.embedding == 0) entry.embedding = MeasureEmbedding(entry);
  if (readOnly) *readOnly = (entry.embedding & 2) ? TRUE : FALSE;
  return (entry.embedding & (allowReadOnly ? 1 : 3)) == 1 ? TRUE : FALSE;
}

BOOL txSetFontEmbedding(void* context, BOOL embed) {
  qxTextContext* c = AsContext(context);
  if (c == nullptr) return FALSE;
  const BOOL previous = (c->flags & 1) != 0 ? TRUE : FALSE;
  // Only bit 1 changes; the refusal bit 2 and the read-only permission bit 4 keep their values.
  c->flags = embed ? (c->flags | 1) : (c->flags & ~DWORD{1});
  return previous;
}

// The state caches one file per style, so a call with write FALSE followed by one with write TRUE
// loads the file once. It does not record which font the files belong to, so it must be emptied
// between fonts; otherwise the earlier font's bytes would be written for the next one.
LONG txWriteFontData(LONG stream, void* context, LONG font, LONG style, BOOL write, BOOL* readOnly,
                     txEmbedState* state) {
  qxTextContext* c = AsContext(context);
  if (c == nullptr || state == nullptr) return 0;
  if (style == txEmbedOpen || style == txEmbedClose) {
    state->data = {};
    return 1;
  }
  // If the style or the embedding flag fails here, txCanEmbedFont is not reached and readOnly
  // stays untouched.
  if (style < 0 || style > 3 || !(c->flags & 1) || !txCanEmbedFont(c, font, (c->flags & 4) != 0, readOnly)) return 0;
  std::string& data = state->data[static_cast<size_t>(style)];
  if (data.empty()) {
    std::string file = StyleData(c->fonts[static_cast<size_t>(font - 1)], style);
    if (file.empty()) return 0;
    // The slot of a repeated file stays empty, so asking for that style again compares again and
    // gives 2 again.
    for (LONG earlier = 0; earlier < style; ++earlier)
      if (state->data[static_cast<size_t>(earlier)] == file) return 2;
    data = std::move(file);
  }
  if (write && bxHwrite(stream, data.data(), static_cast<LONG>(data.size())) != static_cast<LONG>(data.size())) return 0;
  return 1;
}

BOOL txInstallEmbeddedFont(LONG stream, LONG length, void* context, FontEntry* entry) {
  qxTextContext* c = AsContext(context);
  // These refusals come before the read, so the stream position has not moved; after a short read
  // or a failed installation it has.
  if (c == nullptr || entry == nullptr || length <= 0 || (c->flags & 2)) return FALSE;
  std::string data(static_cast<size_t>(length), '\0');
  if (bxHread(stream, data.data(), length) != length) return FALSE;
  if (!InstallEmbeddedFont(c, data, *entry)) return FALSE;
  entry->available = 1;
  return TRUE;
}

BOOL txCollectMissingFonts(void* instance, DWORD flags, std::vector<LONG>* out) {
  qxTextInstance* t = AsInstance(instance);
  if (t == nullptr) return FALSE;
  qxTextContext* c = t->context;
  if (out != nullptr && (flags & 4)) out->clear();
  BOOL complete = TRUE;
  // The lambda returns false only to stop the search, which happens when there is no out array to
  // fill. With one, it records the font, clears complete and goes on. Numbers outside the table
  // count as present.
  auto check = [&](LONG font) {
    if (font < 1 || font > static_cast<LONG>(c->fonts.size())) return true;
    const FontEntry& e = c->fonts[static_cast<size_t>(font - 1)];
    if (e.available && ((flags & 1) || txCanEmbedFont(c, font, (flags & 2) != 0, nullptr))) return true;
    complete = FALSE;
    if (out == nullptr) return false;
    // Each font is listed once. Without flag 4 this also holds against what the array already
    // contained, so results of several instances can be gathered in one array.
    if (std::find(out->begin(), out->end(), font) == out->end()) out->push_back(font);
    return true;
  };
  // Style runs start only at paragraph starts: their values are the
  // paragraphs' styles.
  for (const RunPair& p : t->runs[kStyleRun]) {
    const Style* s = txGetStyle(t, p.value);
    if (s == nullptr) continue;
    if (!check(s->format.font)) return FALSE;
    // The bullet's font matters only if the style shows a bullet.
    if (s->bullet != 0 && !check(s->bulletFormat.font)) return FALSE;
  }
  for (const RunPair& p : t->runs[kFontRun])
    if (p.value != kInherit && !check(p.value)) return FALSE;
  return complete;
}

BOOL txRemoveEmbeddedFonts(void* context) {
  qxTextContext* c = AsContext(context);
  if (c == nullptr) return FALSE;
  std::error_code ignored;
  // Undoes the installations newest first. Each resource is unregistered before its files are
  // deleted, and a file that cannot be deleted does not stop the rest.
  for (auto it = c->installedFonts.rbegin(); it != c->installedFonts.rend(); ++it) {
    RemoveFontResourceA(it->second.c_str());
    std::filesystem::remove(it->second, ignored);
    std::filesystem::remove(it->first, ignored);
  }
  c->installedFonts.clear();
  EmptyFontCache();
  return TRUE;
}

}  // extern "C"
