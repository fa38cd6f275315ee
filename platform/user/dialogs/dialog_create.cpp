// Dialogs from templates: the window, its font, its controls in template
// order, WM_INITDIALOG and the first focus.
#include "user/dialogs/dialog_create.h"

#include "res/dialog_template.h"
#include "user/dialogs/dialog_state.h"
#include "user/dialogs/dialog_units.h"

#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/memory.h>
#include <platform/user.h>

#include <algorithm>

namespace platform::user::dialogs {

namespace {

// A template handed in by address carries no length; the reader stops
// where the template ends, and no template comes near this size.
constexpr size_t kUnsizedTemplateLimit = 1u << 20;
// The point size that asks for the message-box font.
constexpr WORD kMessageBoxFontSize = 0x7FFF;

// Pairs the font with who must delete it. A stock font or no font leaves owned false, so neither
// the failure path nor kOwnsFont ever touches it. A font of 0 also means that WM_SETFONT is
// skipped and the units come from the system font.
struct DialogFont {
  HFONT font = 0;
  bool owned = false;
};

DialogFont MakeFont(const res::DialogTemplate& t) {
  if (!t.hasFont) return {};
  if (t.pointSize == kMessageBoxFontSize) return {static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)), false};
  // A memory DC answers as the screen does, without composing the screen.
  const HDC screen = CreateCompatibleDC(0);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  DeleteDC(screen);
  LOGFONTA lf{};
  // A negative height asks for the height of the characters rather than of the whole cell. 8
  // points at 96 dpi give MulDiv(8, 96, 72) = 11, so lfHeight is -11.
  lf.lfHeight = -MulDiv(t.pointSize, dpi, 72);
  lf.lfWeight = static_cast<LONG>(t.weight);
  lf.lfItalic = t.italic;
  lf.lfCharSet = t.charset;
  lstrcpynA(lf.lfFaceName, t.faceName.c_str(), static_cast<int>(sizeof lf.lfFaceName));
  const HFONT font = CreateFontIndirectA(&lf);
  // A font that could not be made is not an error: the dialog goes on as if its template named
  // none.
  return {font, font != 0};
}

// For a named class the result points into storage, so the caller must keep that string alive
// until the window is created.
LPCSTR ClassOf(const res::NameOrOrdinal& name, std::string& storage) {
  if (name.isOrdinal) {
    if (const char* predefined = res::PredefinedClassName(name.ordinal)) return predefined;
    return MAKEINTATOM(name.ordinal);
  }
  storage = name.text;
  return storage.c_str();
}

LPCSTR TitleOf(const res::NameOrOrdinal& title) {
  return title.isOrdinal ? MAKEINTRESOURCEA(title.ordinal) : title.text.c_str();
}

struct Placement {
  DWORD style;
  DWORD ex_style;
  RECT window;  // in the parent's client coordinates (the screen for top-level dialogs)
};

// Works out the outer size before the position, because centring and clamping both need the size
// with the frame.
Placement Place(const res::DialogTemplate& t, HWND parent, BaseUnits units) {
  Placement p{t.style, t.exStyle, {}};
  if (p.style & DS_MODALFRAME) p.ex_style |= WS_EX_DLGMODALFRAME;
  if (p.style & DS_CONTEXTHELP) p.ex_style |= WS_EX_CONTEXTHELP;
  if (p.style & DS_SYSMODAL) p.ex_style |= WS_EX_TOPMOST;
  if (p.style & DS_CONTROL) {
    // The caption bits must go before AdjustWindowRectEx, or the panel would get room for a title
    // bar it does not have.
    p.style &= ~static_cast<DWORD>(WS_CAPTION | WS_SYSMENU);
    p.ex_style |= WS_EX_CONTROLPARENT;
  }
  // Edges are converted, not sizes, so neighbours that share an edge in the template share it in
  // pixels. With a base width of 7, x 2 and cx 1 give edges 4 and 5, a width of 1, though cx alone
  // would round to 2.
  const RECT at = ToPixels(RECT{t.x, t.y, t.x + t.cx, t.y + t.cy}, units);
  RECT frame{0, 0, at.right - at.left, at.bottom - at.top};
  // The template gives the client size, and this adds the frame around it. Only the size is taken
  // from the result; the origin stays the outer corner.
  AdjustWindowRectEx(&frame, p.style, FALSE, p.ex_style);
  const LONG width = frame.right - frame.left;
  const LONG height = frame.bottom - frame.top;
  const bool child = p.style & WS_CHILD;
  POINT origin{at.left, at.top};
  if (!child && parent && !(p.style & DS_ABSALIGN)) ClientToScreen(parent, &origin);
  // The area has to be in the same coordinates as the origin: the parent's client area for a
  // child, the screen's work area otherwise.
  RECT area{};
  if (child) {
    GetClientRect(parent, &area);
  } else {
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  }
  if (p.style & DS_CENTER) {
    origin = {area.left + (area.right - area.left - width) / 2, area.top + (area.bottom - area.top - height) / 2};
  } else if (p.style & DS_CENTERMOUSE) {
    GetCursorPos(&origin);
    origin = {origin.x - width / 2, origin.y - height / 2};
  }
  // The outer max wins over the inner min, so a dialog too big for the area keeps its top left
  // corner in view: width 900 in an area from 0 to 800 gives min -100, then max 0.
  if (!child) {
    // Top-level dialogs stay on the screen when they fit.
    origin.x = std::max(area.left, std::min(origin.x, area.right - width));
    origin.y = std::max(area.top, std::min(origin.y, area.bottom - height));
  }
  p.window = RECT{origin.x, origin.y, origin.x + width, origin.y + height};
  return p;
}

// Stops with false at the first failure and leaves the controls already made to the caller, which
// destroys them along with the dialog.
bool CreateControls(HWND dialog, const res::DialogTemplate& t, HINSTANCE instance, BaseUnits units, HFONT font) {
  for (const res::DialogItemTemplate& item : t.items) {
    std::string class_name;
    const RECT r = ToPixels(RECT{item.x, item.y, item.x + item.cx, item.y + item.cy}, units);
    const HWND control = CreateWindowExA(
        item.exStyle | WS_EX_NOPARENTNOTIFY, ClassOf(item.windowClass, class_name), TitleOf(item.title),
        item.style | WS_CHILD, r.left, r.top, r.right - r.left, r.bottom - r.top, dialog,
        static_cast<HMENU>(item.id), instance,
        item.creationData.empty() ? nullptr : const_cast<BYTE*>(item.creationData.data()));
    // Creating a control runs window procedures that may destroy the dialog. This is tested before
    // the control itself, so that DS_NOFAILCREATE cannot carry the loop on with a dead dialog.
    if (!IsWindow(dialog)) return false;
    if (!control) {
      if (t.style & DS_NOFAILCREATE) continue;
      return false;
    }
    if (font) SendMessageA(control, WM_SETFONT, static_cast<WPARAM>(font), FALSE);
    if (item.helpId) SetWindowContextHelpId(control, item.helpId);
  }
  return true;
}

}  // namespace

std::span<const BYTE> TemplateBytes(LPCDLGTEMPLATEA dialog_template) {
  const auto* start = reinterpret_cast<const BYTE*>(dialog_template);
  if (!start) return {};
  if (const HGLOBAL block = GlobalHandle(start)) return {start, GlobalSize(block)};
  return {start, kUnsizedTemplateLimit};
}

std::span<const BYTE> TemplateResource(HINSTANCE instance, LPCSTR name) {
  const HRSRC found = FindResourceA(instance, name, RT_DIALOG);
  if (!found) return {};
  // The resource may come from another module than the one asked, so loading and sizing must use
  // the module that holds it.
  const HMODULE module = ModuleOfResource(found);
  const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
  if (!bytes) return {};
  return {bytes, SizeofResource(module, found)};
}

// Each message sent here can run the program's own code and end the dialog, hence the repeated
// IsWindow tests; 0 is returned once the window is gone.
HWND CreateFromTemplate(HINSTANCE instance, std::span<const BYTE> bytes, HWND parent, DLGPROC proc, LPARAM param,
                        bool modal) {
  if (parent && !IsWindow(parent)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  const auto parsed = res::ParseDialogTemplate(bytes);
  if (!parsed) return 0;
  const res::DialogTemplate& t = *parsed;
  DialogFont font = MakeFont(t);
  const BaseUnits units = UnitsOfFont(font.font);
  const Placement place = Place(t, parent, units);

  std::string class_name;
  const LPCSTR window_class = t.windowClass.empty() ? WC_DIALOG : ClassOf(t.windowClass, class_name);
  // The window is made hidden so that it does not appear half built. place.style keeps WS_VISIBLE,
  // and the end of the function reads it there.
  const HWND dialog = CreateWindowExA(place.ex_style, window_class, t.title.c_str(), place.style & ~WS_VISIBLE,
                                     place.window.left, place.window.top, place.window.right - place.window.left,
                                     place.window.bottom - place.window.top, parent, 0, instance, nullptr);
  // Without a window there is nowhere to record kOwnsFont, so the font has to be deleted here.
  if (!dialog) {
    if (font.owned) DeleteObject(font.font);
    return 0;
  }
  // The procedure is stored only once the window exists, so it does not see the messages sent
  // during creation, such as WM_CREATE.
  SetWindowLongPtrA(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
  SetWord(dialog, kFont, font.font);
  if (font.owned) SetFlags(dialog, kOwnsFont);
  if (t.helpId) SetWindowContextHelpId(dialog, t.helpId);
  if (font.font) SendMessageA(dialog, WM_SETFONT, static_cast<WPARAM>(font.font), FALSE);

  if (!IsWindow(dialog) || !CreateControls(dialog, t, instance, units, font.font)) {
    if (IsWindow(dialog)) DestroyWindow(dialog);
    return 0;
  }
  // This comes before WM_INITDIALOG so that a default id the procedure sets there replaces the
  // template's, and before the focus moves, which asks for the default id.
  RememberDefaultButton(dialog);
  const HWND first = GetNextDlgTabItem(dialog, 0, FALSE);
  const LRESULT wants_focus = SendMessageA(dialog, WM_INITDIALOG, static_cast<WPARAM>(first), param);
  if (!IsWindow(dialog)) return 0;
  // A hidden child panel does not take the focus from the dialog around it.
  const bool hidden_panel = (place.style & DS_CONTROL) && !(place.style & WS_VISIBLE);
  // A zero answer means the procedure placed the focus itself. Otherwise the first tab stop is
  // looked up again, since the procedure may have disabled or hidden the earlier one.
  if (wants_focus && !hidden_panel) {
    if (const HWND focus = GetNextDlgTabItem(dialog, 0, FALSE)) FocusControl(dialog, focus);
  }
  if ((place.style & WS_VISIBLE) && !modal) {
    ShowWindow(dialog, SW_SHOWNORMAL);
    if (place.style & DS_SETFOREGROUND) SetForegroundWindow(dialog);
    UpdateWindow(dialog);
  }
  return dialog;
}

}  // namespace platform::user::dialogs

using namespace platform::user::dialogs;

extern "C" {

HWND CreateDialogIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialogTemplate, HWND parent, DLGPROC proc,
                                LPARAM param) {
  if (!dialogTemplate) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return CreateFromTemplate(instance, TemplateBytes(dialogTemplate), parent, proc, param, false);
}

HWND CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM param) {
  const auto bytes = TemplateResource(instance, templateName);
  if (bytes.empty()) return 0;
  return CreateFromTemplate(instance, bytes, parent, proc, param, false);
}

}  // extern "C"
