// Formatted RTF import: RTF or text poured into a hidden RichEdit control,
// then taken out line by line into the text at its caret with each line's
// paragraph format (style, alignment, indents, tabs) and character formats.
#include "text/txengine.h"

#include <platform/clipboard.h>
#include <platform/modules.h>
#include <platform/user.h>
#include <platform/user/richedit.h>
#include <qndul50/streams.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace tx {
namespace {

// Lines of the control past this count are not imported.
constexpr LONG kMaxLines = 1000;
constexpr LONG kMaxLineIndex = 10000;
constexpr LONG kMaxLineLength = 9999;
// Twice the room announced to EM_GETLINE, so the clamped byte count always stays inside the
// buffer.
constexpr size_t kLineBuffer = 20000;

// There are 1440 twips to the inch, so 720 becomes 0x8000. The product is 64-bit because it would
// pass 32 bits from 32768 twips on.
LONG Twips(LONG twips) { return static_cast<LONG>(int64_t{twips} * kInch / 1440); }

// The control calls this until it gets zero bytes. A failed read also reports zero and so ends the
// input, and the return value of 0 signals no error to the control.
DWORD CALLBACK ReadStream(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* read) {
  const LONG got = bxLread(static_cast<LONG>(cookie), buffer, size);
  *read = got > 0 ? got : 0;
  return 0;
}

// The hidden control with its library, released in the end.
class RichControl {
 public:
  RichControl() {
    // Loading the library registers the "RichEdit" window class, so it must precede
    // CreateWindowExA. If either step fails, window() stays 0 and Import gives up.
    library_ = LoadLibraryA("RICHED32.DLL");
    if (library_ == 0) return;
    window_ = CreateWindowExA(0, "RichEdit", "", ES_MULTILINE, 0, 0, 10000, 10000, 0, 0, 0, nullptr);
    if (window_ != 0) SendMessageA(window_, EM_SETEVENTMASK, 0, 0);
  }
  ~RichControl() {
    // The window goes first because its window procedure lives in the library.
    if (window_ != 0) DestroyWindow(window_);
    if (library_ != 0) FreeLibrary(library_);
  }
  RichControl(const RichControl&) = delete;
  RichControl& operator=(const RichControl&) = delete;
  HWND window() const { return window_; }

  // 1 read as RTF, 2 as text, 0 nothing.
  int StreamIn(LONG stream) {
    const LONG start = bxGetPos(stream);
    EDITSTREAM es{static_cast<DWORD_PTR>(stream), 0, ReadStream};
    SendMessageA(window_, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&es));
    if (es.dwError == 0) return 1;
    // The RTF attempt has consumed part of the stream, so the text attempt starts again from the
    // saved position.
    bxSetPos(stream, start, 0);
    es = EDITSTREAM{static_cast<DWORD_PTR>(stream), 0, ReadStream};
    SendMessageA(window_, EM_STREAMIN, SF_TEXT, reinterpret_cast<LPARAM>(&es));
    return es.dwError == 0 ? 2 : 0;
  }

  // 1 pasted RTF, 2 text, 0 nothing on the clipboard.
  int Paste() {
    const bool rtf = IsClipboardFormatAvailable(RegisterClipboardFormatA("Rich Text Format"));
    if (!rtf && !IsClipboardFormatAvailable(CF_TEXT)) return 0;
    SendMessageA(window_, WM_PASTE, 0, 0);
    return rtf ? 1 : 2;
  }

  // Here `to` is exclusive, as in (at, at + 1) for one character, whereas SelectInstance takes an
  // inclusive last position.
  void Select(LONG from, LONG to) {
    CHARRANGE range{from, to};
    SendMessageA(window_, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
  }

 private:
  HMODULE library_ = 0;
  HWND window_ = 0;
};

void SelectInstance(qxTextInstance* t, LONG first, LONG last) {
  const txSelection s{first, last, 1};
  txSetSelection(t, &s);
}

// A RichEdit character format onto the instance's selection.
void ApplyRichCharFormat(qxTextInstance* t, const CHARFORMATA& cf) {
  // The low four bits are bold, italic, underline and strikeout. In dwMask a set bit means the
  // control reports a value for that attribute; attributes without it are left alone.
  const LONG mask = static_cast<LONG>(cf.dwMask & 0xF);
  if (mask != 0) txSetRunAttr(t, static_cast<LONG>(cf.dwEffects & 0xF), mask);
  if (cf.dwMask & CFM_COLOR) {
    // An automatic colour has no RGB of its own, so the current system window text colour is
    // stored in its place.
    const ColorEntry color{(cf.dwEffects & CFE_AUTOCOLOR) ? GetSysColor(COLOR_WINDOWTEXT) : cf.crTextColor, 0};
    LONG reference = 0;
    if (txFindOrAddColor(t, &color, &reference)) txSetRunColor(t, reference);
  }
  // The control measures in twips, 20 to a point, and the engine in sixteenths: 240 twips are 12
  // points and become 192. The clamp allows 6 to 570 points.
  if (cf.dwMask & CFM_SIZE) txSetFontSize(t, std::clamp<LONG>(cf.yHeight * 16 / 20, kMinSize, kMaxSize));
  if ((cf.dwMask & CFM_FACE) && cf.szFaceName[0] != '\0') {
    // The extra zero byte terminates a name that fills the whole array.
    char face[sizeof cf.szFaceName + 1] = {};
    std::memcpy(face, cf.szFaceName, sizeof cf.szFaceName);
    LOGFONTA lf{};
    lf.lfCharSet = cf.bCharSet;
    lf.lfPitchAndFamily = cf.bPitchAndFamily;
    if (LONG font = txLookupFont(t, face, &lf, 0)) txSetFont(t, font);
  }
}

class Importer {
 public:
  Importer(qxTextInstance* t, RichControl& rich, bool formats) : t_(t), rich_(rich), formats_(formats) {}

  bool Run() {
    HWND control = rich_.window();
    const LONG lines = std::min<LONG>(static_cast<LONG>(SendMessageA(control, EM_GETLINECOUNT, 0, 0)), kMaxLines);
    std::vector<char> buffer(kLineBuffer, '\0');
    bool inserted = false;
    for (LONG line = 0; line < lines; ++line) {
      const auto index = static_cast<LONG>(SendMessageA(control, EM_LINEINDEX, static_cast<WPARAM>(line), 0));
      if (index < 0 || index > kMaxLineIndex * 1000) break;
      const auto length = static_cast<LONG>(SendMessageA(control, EM_LINELENGTH, static_cast<WPARAM>(index), 0));
      if (line > kMaxLineIndex || length > kMaxLineLength) break;
      // EM_GETLINE reads its limit from the first word of the buffer and adds no terminating zero,
      // so the text's length comes from the returned count.
      const WORD room = 10000;
      std::memcpy(buffer.data(), &room, sizeof room);
      const auto got = static_cast<LONG>(
          SendMessageA(control, EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(buffer.data())));
      std::string text(buffer.data(), static_cast<size_t>(std::clamp<LONG>(got, 0, 10000)));
      // Line ends are reduced to the single line feed that ends a paragraph in the instance's
      // text.
      if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) text.replace(text.size() - 2, 2, "\n");
      else if (!text.empty() && text.back() == '\r') text.back() = '\n';
      if (text.empty()) text = line + 1 == lines ? " " : "\n";
      // Bytes the text cannot hold end the line where they stand.
      text.erase(std::find(text.begin(), text.end(), '\0'), text.end());
      if (text.empty()) continue;
      // The caret before and after the insertion bounds the new text for Format.
      const LONG start = t_->caret;
      if (txReplaceSelection(t_, text.c_str()) <= 0) break;
      inserted = true;
      const LONG end = t_->caret;
      if (formats_) Format(index, length, start, end, text.back() == '\n');
      // Format leaves characters selected. Without this collapse to the end, the next
      // txReplaceSelection would overwrite them.
      const txSelection after{end, end, 0};
      txSetSelection(t_, &after);
    }
    return inserted;
  }

 private:
  void Format(LONG index, LONG length, LONG start, LONG end, bool paragraphEnd) {
    const txSelection caret{start, start, 0};
    txSetSelection(t_, &caret);
    rich_.Select(index, index);
    PARAFORMAT pf{};
    pf.cbSize = sizeof pf;
    SendMessageA(rich_.window(), EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf));
    Paragraph(pf);

    // The last character to format, inclusive and without the line feed. "abc\n" inserted at 1
    // leaves the caret at 5, so last is 3; an empty line gives last below start and needs no
    // character format.
    const LONG last = end - 1 - (paragraphEnd ? 1 : 0);
    if (last < start) return;
    CHARFORMATA cf{};
    cf.cbSize = sizeof cf;
    rich_.Select(index, index + length);
    SendMessageA(rich_.window(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
    // These bits cover the four attributes plus size, colour and face. When the control reports
    // them all, the format is uniform over the line and one call is enough; otherwise each
    // character is queried and set by itself.
    if ((cf.dwMask & 0xE000000F) == 0xE000000F) {
      SelectInstance(t_, start, last);
      ApplyRichCharFormat(t_, cf);
      return;
    }
    for (LONG p = start; p <= last; ++p) {
      const LONG at = index + (p - start);
      rich_.Select(at, at + 1);
      cf = CHARFORMATA{};
      cf.cbSize = sizeof cf;
      SendMessageA(rich_.window(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
      SelectInstance(t_, p, p);
      ApplyRichCharFormat(t_, cf);
    }
  }

  void Paragraph(const PARAFORMAT& pf) {
    const LONG startIndent = Twips(pf.dxStartIndent);
    LONG style = 5;
    if ((pf.dwMask & PFM_NUMBERING) && pf.wNumbering != 0) {
      // The first bulleted indent between about a sixth and half an inch becomes the width of one
      // level for the rest of the import. An indent of 360 twips is 16384 units and sets the step;
      // it is then level 1, style 7, and 720 twips later on is level 2, style 8. Levels above 3
      // share style 10.
      if (!learned_ && startIndent > 10922 && startIndent < 0x8000) {
        step_ = startIndent;
        learned_ = true;
      }
      const LONG level = std::max<LONG>(startIndent / step_, 0);
      style = level <= 3 ? 6 + level : 10;
    }
    // The style goes on first and the line's own attributes follow, so that they override it.
    txApplyStyle(t_, style, 0);
    const LONG alignment = (pf.dwMask & PFM_ALIGNMENT) ? pf.wAlignment : 0;
    txParagraphAttr(t_, 0, alignment == PFA_RIGHT || alignment == PFA_CENTER ? alignment : 1);
    LONG first = 0;
    if (pf.dwMask & PFM_STARTINDENT) {
      first = startIndent;
      txParagraphAttr(t_, first, 11);
    }
    // dxOffset is relative to the first line's indent, so the two are added: a start of 720 twips
    // with an offset of -360 gives 16384, a quarter inch.
    if (pf.dwMask & PFM_OFFSET) txParagraphAttr(t_, first + Twips(pf.dxOffset), 10);
    // The right indent is passed as a negative distance whichever sign the control reports.
    if (pf.dwMask & PFM_RIGHTINDENT) txParagraphAttr(t_, -std::abs(Twips(pf.dxRightIndent)), 9);
    if (pf.dwMask & PFM_TABSTOPS) {
      std::vector<TabEntry> tabs;
      for (SHORT i = 0; i < std::min<SHORT>(pf.cTabCount, MAX_TAB_STOPS); ++i)
        if (pf.rgxTabs[i] > 0) tabs.push_back({Twips(pf.rgxTabs[i]), 1, 0});
      tabs.push_back({0x8000, 0x81, 0});
      txSetTabs(t_, static_cast<LONG>(tabs.size()), tabs.data());
    }
  }

  qxTextInstance* t_;
  RichControl& rich_;
  bool formats_;
  LONG step_ = 0x8000;
  bool learned_ = false;
};

// Formatted import into the instance at its caret; nothing is drawn or laid
// out line by line, the text lays out once at the end.
BOOL Import(qxTextInstance* t, LONG stream) {
  RichControl rich;
  if (rich.window() == 0) return 0;
  const LONG position = stream != 0 ? bxGetPos(stream) : 0;
  const int read = stream != 0 ? rich.StreamIn(stream) : rich.Paste();
  // The stream is put back where the caller had it, whether or not anything was read.
  if (stream != 0) bxSetPos(stream, position, 0);
  if (read == 0) return 0;
  // The selection is deleted only after the source has been read, so an unreadable stream or empty
  // clipboard leaves the text as it was.
  if (t->anchor != t->caret) txDeleteSelection(t, TRUE);
  const DWORD display = t->displayFlags;
  const DWORD layout = t->layoutFlags;
  const HWND window = t->editWindow;
  // The flags and window are saved above and put back before txRelayout, which has to run with the
  // real ones.
  t->displayFlags |= 0x80;
  t->layoutFlags |= 1 | 0x40;
  t->editWindow = 0;
  // Formats are taken over only from RTF; plain text keeps the formatting at the caret.
  const bool inserted = Importer(t, rich, read == 1).Run();
  t->displayFlags = display;
  t->layoutFlags = layout;
  t->editWindow = window;
  txRelayout(t, 0);
  return inserted ? 1 : 0;
}

}  // namespace
}  // namespace tx

using namespace tx;

extern "C" {

BOOL txImportRtf(void* instance, LONG stream, char** text) {
  // With an output pointer the call only converts the stream to text, and the instance is not
  // looked at.
  if (text != nullptr) {
    *text = txRtfToText(stream);
    return *text != nullptr ? 1 : 0;
  }
  qxTextInstance* t = AsInstance(instance);
  return t != nullptr ? Import(t, stream) : 0;
}

// Stream 0 stands for the clipboard in Import.
BOOL txPasteRtf(void* instance) { return txImportRtf(instance, 0, nullptr); }

BOOL txCanPasteRtf() {
  return IsClipboardFormatAvailable(RegisterClipboardFormatA("Rich Text Format")) || IsClipboardFormatAvailable(CF_TEXT);
}

}  // extern "C"
