// The "RichEdit" window class: a document read by EM_STREAMIN or pasted,
// seen as lines (one per paragraph, ended by CR LF but the last), a
// selection of character positions, and the format queries over it; shown
// wrapped at the control's width over its background colour.
#include "richedit_view.h"
#include "rtf_reader.h"

#include <platform/clipboard.h>
#include <platform/core.h>
#include <platform/memory.h>
#include <platform/modules.h>
#include <platform/user.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace platform::user::rich {
namespace {

// Bound on what one stream-in collects. It is tested before each callback, so short reads can
// carry the total past it, by less than one buffer.
constexpr size_t kStreamLimit = size_t{64} << 20;

// State of one window: made in WM_NCCREATE, reached through GWLP_USERDATA, deleted in
// WM_NCDESTROY. Line starts are not stored; each query works them out again from the document, so
// they cannot go stale when it changes.
struct Control {
  Document document;
  // Kept as the caller sent it, so cpMin may exceed cpMax; the format queries sort the two ends
  // themselves.
  CHARRANGE selection{0, 0};
  DWORD eventMask = 0;
  bool ownBackground = false;  // else the window colour
  // Has meaning only while ownBackground is true.
  COLORREF background = 0;

  // Start position of every paragraph; each but the last is followed by CR LF.
  std::vector<LONG> Starts() const {
    // Paragraphs "ab" and "c" give 0 and 4: two characters, then two positions for the CR LF.
    std::vector<LONG> starts;
    LONG at = 0;
    for (const Paragraph& p : document.paragraphs) {
      starts.push_back(at);
      at += static_cast<LONG>(p.Length()) + 2;
    }
    return starts;
  }
  LONG End() const {
    // The last paragraph adds no CR LF, so "ab" and "c" end at 4 + 1 = 5. Zero means neither text
    // nor line break, which Paste relies on.
    const std::vector<LONG> starts = Starts();
    return starts.empty() ? 0 : starts.back() + static_cast<LONG>(document.paragraphs.back().Length());
  }
  size_t LineOf(LONG position) const {
    const std::vector<LONG> starts = Starts();
    size_t line = 0;
    while (line + 1 < starts.size() && starts[line + 1] <= position) ++line;
    return line;
  }
  // The format of the character at a position (the paragraph's last one
  // for its CR LF).
  const CharFormat* FormatAt(LONG position) const {
    if (document.paragraphs.empty()) return nullptr;
    const size_t line = LineOf(position);
    const Paragraph& p = document.paragraphs[line];
    LONG offset = position - Starts()[line];
    // The offset shrinks run by run until it falls inside one: with runs "ab" and "cd", offset 3
    // becomes 1 and the second run matches. A paragraph without runs gives null. The pointer
    // refers into the document and is good only until that changes.
    const CharFormat* last = nullptr;
    for (const Run& r : p.runs) {
      last = &r.format;
      if (offset < static_cast<LONG>(r.text.size())) return &r.format;
      offset -= static_cast<LONG>(r.text.size());
    }
    return last;
  }
};

// Null before WM_NCCREATE has stored the state and after WM_NCDESTROY has cleared it.
Control* Of(HWND window) { return reinterpret_cast<Control*>(GetWindowLongPtrA(window, GWLP_USERDATA)); }

// A new control starts with one empty paragraph, not none, because EM_LINEINDEX and EM_LINELENGTH
// index the list without testing for an entry.
Document Empty() {
  Document d;
  d.paragraphs.emplace_back();
  return d;
}

// Gathers the whole stream before parsing it, so RTF that is refused leaves the old document and
// selection in place. On success the selection returns to the start and the result is the new
// length in positions.
LRESULT StreamIn(Control& c, WPARAM format, EDITSTREAM* stream) {
  if (stream == nullptr || stream->pfnCallback == nullptr) return 0;
  std::string data;
  char buffer[4096];
  while (data.size() < kStreamLimit) {
    LONG read = 0;
    // A nonzero return ends the reading and sets dwError, yet the bytes gathered so far are still
    // parsed.
    if (stream->pfnCallback(stream->dwCookie, reinterpret_cast<LPBYTE>(buffer), sizeof buffer, &read) != 0) {
      stream->dwError = 1;
      break;
    }
    if (read <= 0) break;
    // The count comes from the callback, so it is capped at the buffer's size before it serves as
    // a length.
    data.append(buffer, static_cast<size_t>(std::min<LONG>(read, sizeof buffer)));
  }
  if (format & SF_RTF) {
    std::optional<Document> read = ReadRtf(data);
    if (!read) {
      stream->dwError = 1;
      return 0;
    }
    c.document = std::move(*read);
  } else {
    c.document = ReadText(data);
  }
  c.selection = {0, 0};
  return c.End();
}

// Needs the clipboard open. The handle stays the clipboard's, so it is unlocked but not freed.
std::string ClipboardBytes(UINT format) {
  std::string out;
  if (HANDLE data = GetClipboardData(format)) {
    if (const auto* bytes = static_cast<const char*>(GlobalLock(data))) {
      // The block may be larger than its text or lack a closing null, so the scan ends at
      // GlobalSize at the latest.
      out.assign(bytes, strnlen(bytes, GlobalSize(data)));
      GlobalUnlock(data);
    }
  }
  return out;
}

// The clipboard's RTF, or else its text, after what the control holds.
void Paste(HWND window, Control& c) {
  if (!OpenClipboard(window)) return;
  // Registering a name already in use returns its existing number, so this is the format under
  // which other programs offer RTF.
  const UINT rtf = RegisterClipboardFormatA("Rich Text Format");
  std::optional<Document> pasted;
  // ReadRtf gives null for damaged data, and the plain text is then tried.
  if (IsClipboardFormatAvailable(rtf)) pasted = ReadRtf(ClipboardBytes(rtf));
  if (!pasted && IsClipboardFormatAvailable(CF_TEXT)) pasted = ReadText(ClipboardBytes(CF_TEXT));
  CloseClipboard();
  if (!pasted) return;
  // A control without text takes the pasted document whole, since appending would leave its empty
  // paragraph on top. Otherwise the first pasted paragraph starts a new line and is not joined to
  // the last one.
  if (c.End() == 0) c.document = std::move(*pasted);
  else
    for (Paragraph& p : pasted->paragraphs) c.document.paragraphs.push_back(std::move(p));
}

LRESULT GetLine(const Control& c, WPARAM line, char* buffer) {
  if (buffer == nullptr || line >= c.document.paragraphs.size()) return 0;
  // The caller passes the buffer's capacity in its first WORD, which the text then overwrites, so
  // it is read first. No closing null is added: with room for 4, "abc" before another line yields
  // "abc\r" and the result 4.
  WORD room = 0;
  std::memcpy(&room, buffer, sizeof room);
  std::string text;
  for (const Run& r : c.document.paragraphs[line].runs) text += r.text;
  if (line + 1 < c.document.paragraphs.size()) text += "\r\n";
  const size_t n = std::min<size_t>(text.size(), room);
  std::memcpy(buffer, text.data(), n);
  return static_cast<LRESULT>(n);
}

// The selection's character format: the first character's, with the mask
// bits of the fields that change over the selection cleared.
DWORD CharFormatOf(const Control& c, CHARFORMATA* out) {
  if (out == nullptr) return 0;
  const LONG from = std::min(c.selection.cpMin, c.selection.cpMax);
  const LONG to = std::max(c.selection.cpMin, c.selection.cpMax);
  const CharFormat* first = c.FormatAt(from);
  // Stands in where the selection starts in a paragraph without runs. Its height is the one the
  // readers give unformatted text, not CharFormat's own 200.
  CharFormat plain;
  plain.height = 240;
  const CharFormat& f = first != nullptr ? *first : plain;
  DWORD mask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_PROTECTED | CFM_SIZE | CFM_COLOR | CFM_FACE |
               CFM_CHARSET | CFM_OFFSET;
  // An empty selection skips this loop and keeps all mask bits.
  for (LONG p = from + 1; p < to; ++p) {
    const CharFormat* g = c.FormatAt(p);
    // An empty paragraph inside the selection has no format and does not count as a difference.
    if (g == nullptr) continue;
    // One constant serves as mask bit and effect bit, as CFM_ and CFE_ values agree for these
    // four.
    for (DWORD bit : {CFM_BOLD, CFM_ITALIC, CFM_UNDERLINE, CFM_STRIKEOUT})
      if ((g->effects ^ f.effects) & bit) mask &= ~bit;
    if (g->height != f.height) mask &= ~static_cast<DWORD>(CFM_SIZE);
    if (g->autoColor != f.autoColor || g->color != f.color) mask &= ~static_cast<DWORD>(CFM_COLOR);
    if (g->face != f.face) mask &= ~static_cast<DWORD>(CFM_FACE);
    if (g->charset != f.charset) mask &= ~static_cast<DWORD>(CFM_CHARSET);
    if (g->offset != f.offset) mask &= ~static_cast<DWORD>(CFM_OFFSET);
  }
  CHARFORMATA r{};
  r.cbSize = out->cbSize;
  r.dwMask = mask;
  r.dwEffects = f.effects | (f.autoColor ? CFE_AUTOCOLOR : 0);
  r.yHeight = f.height;
  r.yOffset = f.offset;
  r.crTextColor = f.color;
  r.bCharSet = f.charset;
  r.bPitchAndFamily = f.pitchAndFamily;
  // The structure is zeroed and one byte is held back, so a face name that is too long is cut but
  // still ends in a null.
  std::strncpy(r.szFaceName, f.face.c_str(), sizeof r.szFaceName - 1);
  // The caller's cbSize limits the copy, so a shorter structure is not overrun; zero is taken as
  // the full size.
  std::memcpy(out, &r, std::min<size_t>(out->cbSize != 0 ? out->cbSize : sizeof r, sizeof r));
  return mask;
}

// Reads the paragraph that holds the lower end of the selection.
DWORD ParaFormatOf(const Control& c, PARAFORMAT* out) {
  if (out == nullptr || c.document.paragraphs.empty()) return 0;
  const ParaFormat& f = c.document.paragraphs[c.LineOf(std::min(c.selection.cpMin, c.selection.cpMax))].format;
  PARAFORMAT r{};
  r.cbSize = out->cbSize;
  r.dwMask = PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_ALIGNMENT | PFM_TABSTOPS | PFM_NUMBERING;
  r.wNumbering = f.numbering;
  r.dxStartIndent = f.startIndent;
  r.dxRightIndent = f.rightIndent;
  r.dxOffset = f.offset;
  r.wAlignment = f.alignment;
  r.cTabCount = static_cast<SHORT>(std::min<size_t>(f.tabs.size(), MAX_TAB_STOPS));
  for (SHORT i = 0; i < r.cTabCount; ++i) r.rgxTabs[i] = f.tabs[static_cast<size_t>(i)];
  std::memcpy(out, &r, std::min<size_t>(out->cbSize != 0 ? out->cbSize : sizeof r, sizeof r));
  return r.dwMask;
}

// Tells the parent, when it asked for it, how tall the whole text is at the
// control's width.
void RequestResize(HWND window, const Control& c) {
  if (!(c.eventMask & ENM_REQUESTRESIZE)) return;
  RECT client{};
  GetClientRect(window, &client);
  HDC dc = GetDC(window);
  // Painting uses the same layout function, so the height reported is the one drawn at this width.
  const TextLayout layout = LayOut(dc, c.document, client.right);
  ReleaseDC(window, dc);
  REQRESIZE request{};
  request.nmhdr.hwndFrom = window;
  request.nmhdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(window));
  request.nmhdr.code = EN_REQUESTRESIZE;
  request.rc = {0, 0, client.right, layout.height};
  SendMessageA(GetParent(window), WM_NOTIFY, request.nmhdr.idFrom, reinterpret_cast<LPARAM>(&request));
}

LRESULT CALLBACK RichEditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto control = std::make_unique<Control>();
    control->document = Empty();
    // The window owns the state from here on; WM_NCDESTROY must delete it.
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(control.release()));
    return DefWindowProcA(window, message, wParam, lParam);
  }
  Control* c = Of(window);
  if (c == nullptr) return DefWindowProcA(window, message, wParam, lParam);
  switch (message) {
    case WM_NCDESTROY:
      SetWindowLongPtrA(window, GWLP_USERDATA, 0);
      delete c;
      return 0;
    case EM_STREAMIN: {
      const LRESULT read = StreamIn(*c, wParam, reinterpret_cast<EDITSTREAM*>(lParam));
      InvalidateRect(window, nullptr, TRUE);
      return read;
    }
    case WM_PASTE:
      Paste(window, *c);
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    // Reports the erasing as done, because WM_PAINT fills the whole client area itself.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:
      PaintDocument(window, c->document, c->ownBackground ? c->background : GetSysColor(COLOR_WINDOW));
      return 0;
    case EM_SETBKGNDCOLOR: {
      // Taken before the fields change, as the message returns the former colour. A nonzero wParam
      // goes back to the window colour.
      const COLORREF old = c->ownBackground ? c->background : GetSysColor(COLOR_WINDOW);
      c->ownBackground = wParam == 0;
      c->background = static_cast<COLORREF>(lParam);
      InvalidateRect(window, nullptr, TRUE);
      return old;
    }
    case EM_REQUESTRESIZE: RequestResize(window, *c); return 0;
    case EM_SETEVENTMASK: {
      const DWORD old = c->eventMask;
      c->eventMask = static_cast<DWORD>(lParam);
      return old;
    }
    case EM_GETEVENTMASK: return c->eventMask;
    case EM_GETLINECOUNT: return static_cast<LRESULT>(c->document.paragraphs.size());
    case EM_LINEINDEX: {
      const std::vector<LONG> starts = c->Starts();
      const auto line = static_cast<LONG>(wParam);
      // -1 asks for the line where the selection starts; other numbers outside the document give
      // -1.
      if (line == -1) return starts[c->LineOf(c->selection.cpMin)];
      return line >= 0 && static_cast<size_t>(line) < starts.size() ? starts[static_cast<size_t>(line)] : -1;
    }
    case EM_LINELENGTH: {
      const auto position = static_cast<LONG>(wParam);
      // wParam is a character position, not a line number. The length leaves out the CR LF.
      return static_cast<LRESULT>(c->document.paragraphs[c->LineOf(std::max<LONG>(position, 0))].Length());
    }
    case EM_EXLINEFROMCHAR:
    case EM_LINEFROMCHAR: return static_cast<LRESULT>(c->LineOf(static_cast<LONG>(lParam)));
    case EM_GETLINE: return GetLine(*c, wParam, reinterpret_cast<char*>(lParam));
    case EM_SETSEL:
      c->selection = {static_cast<LONG>(wParam), static_cast<LONG>(lParam)};
      // A negative end stands for the end of the text, so 0 and -1 select everything.
      if (c->selection.cpMax < 0) c->selection.cpMax = c->End();
      return 0;
    case EM_EXSETSEL:
      if (const auto* range = reinterpret_cast<const CHARRANGE*>(lParam)) {
        c->selection = *range;
        if (c->selection.cpMax < 0) c->selection.cpMax = c->End();
      }
      return c->selection.cpMax;
    case EM_EXGETSEL:
      if (auto* range = reinterpret_cast<CHARRANGE*>(lParam)) *range = c->selection;
      return 0;
    case EM_GETCHARFORMAT: return CharFormatOf(*c, reinterpret_cast<CHARFORMATA*>(lParam));
    case EM_GETPARAFORMAT: return ParaFormatOf(*c, reinterpret_cast<PARAFORMAT*>(lParam));
    case WM_GETTEXTLENGTH: return c->End();
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace
}  // namespace platform::user::rich

// Loading the library registers the class; unloading takes it away.
extern "C" __attribute__((visibility("default"))) BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    WNDCLASSA richClass{};
    // Lets other modules in the process create windows of a class registered under this library's
    // instance.
    richClass.style = CS_GLOBALCLASS;
    richClass.lpfnWndProc = platform::user::rich::RichEditProc;
    richClass.hInstance = instance;
    richClass.hCursor = LoadCursorA(0, IDC_IBEAM);
    richClass.lpszClassName = RICHEDIT_CLASSA;
    // A class of this name that is already there counts as success; FALSE would make the load
    // fail.
    return RegisterClassA(&richClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  }
  if (reason == DLL_PROCESS_DETACH) UnregisterClassA(RICHEDIT_CLASSA, instance);
  return TRUE;
}
