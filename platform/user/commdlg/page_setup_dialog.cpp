// PageSetupDlgA: paper, orientation and margins, in thousandths of an inch
// or hundredths of a millimetre as the caller asks.
#include "choose_dialogs.h"
#include "commdlg_error.h"
#include "print_devices.h"

#include <platform/gdi.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform::user::commdlg {
namespace {

// Runs the page setup dialog, or only reports the defaults, from the caller's PAGESETUPDLGA
// record. PageSetupDlgA first settles unit, printer, settings and margins in a PageSetupState,
// which the handlers then share. Choices of paper and orientation go straight into its settings,
// so that PaintSample shows them at once. Typed margins are read and checked by Accept on OK,
// which writes margins and paper size to the record; the device blocks are replaced after the
// dialog has closed.
struct PageSetupState {
  PAGESETUPDLGA* psd = nullptr;
  LPCCHOOKPROC Hook() const { return (psd->Flags & PSD_ENABLEPAGESETUPHOOK) ? psd->lpfnPageSetupHook : nullptr; }
  const void* Record() const { return psd; }
  bool millimetres = false;
  Printer printer;
  PrinterSettings settings;
  RECT sample{};
};

// In the order of RECT's members, because ShowMargins and Accept pair each field with its margin
// by index alone.
constexpr int kMarginIds[] = {edt4, edt5, edt6, edt7};  // left, top, right, bottom

// Units per inch or per millimetre in the record.
int Scale(const PageSetupState& state) { return state.millimetres ? 100 : 1000; }

// The result is in the record's unit, so it can be compared with the margins directly. Sizes are
// listed upright and the sides swap for landscape: 8500 by 11000 becomes 11000 by 8500.
POINT PaperSize(const PageSetupState& state) {
  const Paper& paper = PaperById(state.settings.paper);
  POINT size = state.millimetres ? POINT{paper.width_hmm, paper.height_hmm} : POINT{paper.width_mils, paper.height_mils};
  if (state.settings.orientation == DMORIENT_LANDSCAPE) std::swap(size.x, size.y);
  return size;
}

// 1250 at scale 1000 is "1.25".
std::string FormatMeasure(LONG value, int scale) {
  std::string text = std::to_string(value / scale);
  const LONG fraction = value % scale;
  if (fraction) {
    char digits[8];
    // The fraction is padded with zeros to the digits of the scale before trailing zeros are cut.
    // 1050 at scale 1000 leaves 50, written "050" and cut to "05", giving "1.05"; without the
    // padding it would read "1.5".
    std::snprintf(digits, sizeof digits, scale == 1000 ? "%03ld" : "%02ld", static_cast<long>(fraction));
    std::string tail = digits;
    while (!tail.empty() && tail.back() == '0') tail.pop_back();
    text += "." + tail;
  }
  return text;
}

// A typed measure, with an optional unit after it; -1 when it is not one.
LONG ParseMeasure(const std::string& text, int scale) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // Zero is a valid margin, which is why failure is -1. The negated comparison refuses NaN along
  // with negative numbers.
  if (end == text.c_str() || !(value >= 0) || value > 1000) return -1;
  std::string unit(end);
  while (!unit.empty() && (unit.front() == ' ' || unit.front() == '\t')) unit.erase(0, 1);
  while (!unit.empty() && (unit.back() == ' ' || unit.back() == '\t')) unit.pop_back();
  if (!unit.empty() && unit != "\"" && unit != "in" && unit != "mm") return -1;
  // Rounded to the nearest unit: "1.25" gives 1250 at scale 1000 and 125 at scale 100.
  return std::lround(value * scale);
}

void ShowMargins(HWND dialog, const PageSetupState& state) {
  const RECT& m = state.psd->rtMargin;
  const LONG values[] = {m.left, m.top, m.right, m.bottom};
  for (int i = 0; i < 4; ++i)
    SetDlgItemTextA(dialog, kMarginIds[i], FormatMeasure(values[i], Scale(state)).c_str());
}

void InitDialog(HWND dialog, PageSetupState& state) {
  const PAGESETUPDLGA& psd = *state.psd;
  for (const Paper& paper : Papers()) {
    const auto index = SendDlgItemMessageA(dialog, cmb2, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(paper.name));
    SendDlgItemMessageA(dialog, cmb2, CB_SETITEMDATA, static_cast<WPARAM>(index), paper.id);
    // Without a match nothing is selected, and Accept then keeps the paper from the settings.
    if (paper.id == state.settings.paper) SendDlgItemMessageA(dialog, cmb2, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
  SendDlgItemMessageA(dialog, cmb3, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Automatically Select"));
  SendDlgItemMessageA(dialog, cmb3, CB_SETCURSEL, 0, 0);
  CheckRadioButton(dialog, rad1, rad2, state.settings.orientation == DMORIENT_LANDSCAPE ? rad2 : rad1);
  SetDlgItemTextA(dialog, grp4, state.millimetres ? "Margins (millimeters)" : "Margins (inches)");
  ShowMargins(dialog, state);
  const auto disable = [dialog](std::initializer_list<int> ids) {
    for (const int id : ids)
      if (const HWND item = GetDlgItem(dialog, id)) EnableWindow(item, FALSE);
  };
  if (psd.Flags & PSD_DISABLEMARGINS) disable({edt4, edt5, edt6, edt7});
  if (psd.Flags & PSD_DISABLEORIENTATION) disable({rad1, rad2});
  if (psd.Flags & PSD_DISABLEPAPER) disable({cmb2, cmb3});
  // There are no printer drivers whose settings the printer button could show.
  disable({psh3});
  if (!(psd.Flags & PSD_SHOWHELP))
    if (const HWND help = GetDlgItem(dialog, pshHelp)) ShowWindow(help, SW_HIDE);
  // The control only marks the place of the sample. Its rectangle is kept in dialog coordinates
  // and the control is hidden, as PaintSample draws there itself.
  if (const HWND sample = GetDlgItem(dialog, rct1)) {
    GetWindowRect(sample, &state.sample);
    MapWindowPoints(0, dialog, reinterpret_cast<LPPOINT>(&state.sample), 2);
    ShowWindow(sample, SW_HIDE);
  }
}

// The page in the sample area: the paper in proportion, the margins dotted.
void PaintSample(HWND dialog, const PageSetupState& state) {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(dialog, &paint);
  const RECT& area = state.sample;
  const POINT paper = PaperSize(state);
  // Eight pixels are held back in each direction, which leaves space around the page and for its
  // shadow.
  const int room_w = area.right - area.left - 8, room_h = area.bottom - area.top - 8;
  if (room_w > 0 && room_h > 0 && paper.x > 0 && paper.y > 0) {
    // The smaller ratio makes the whole sheet fit. With 100 by 110 pixels and paper of 8500 by
    // 11000, the ratios are about 0.0118 and 0.01, so the page is drawn 85 by 110.
    const double scale = std::min(static_cast<double>(room_w) / paper.x, static_cast<double>(room_h) / paper.y);
    const int w = static_cast<int>(paper.x * scale), h = static_cast<int>(paper.y * scale);
    const int left = area.left + (area.right - area.left - w) / 2, top = area.top + (area.bottom - area.top - h) / 2;
    // Drawn before the page, which covers all of it but a strip at the right and bottom.
    const RECT shadow{left + 3, top + 3, left + w + 3, top + h + 3};
    FillRect(dc, &shadow, GetSysColorBrush(COLOR_BTNSHADOW));
    const RECT page{left, top, left + w, top + h};
    FillRect(dc, &page, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    FrameRect(dc, &page, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    const RECT& m = state.psd->rtMargin;
    RECT inner{left + static_cast<int>(m.left * scale), top + static_cast<int>(m.top * scale),
               left + w - static_cast<int>(m.right * scale), top + h - static_cast<int>(m.bottom * scale)};
    // Margins that meet or cross leave no inner rectangle, and then no dotted line is drawn.
    if (inner.right > inner.left && inner.bottom > inner.top) DrawFocusRect(dc, &inner);
  }
  EndPaint(dialog, &paint);
}

// Margins and paper size reach the record only after every check has passed. Paper and orientation
// are stored in the settings before that, because PaperSize works from them.
bool Accept(HWND dialog, PageSetupState& state) {
  PAGESETUPDLGA& psd = *state.psd;
  LONG values[4];
  for (int i = 0; i < 4; ++i) {
    values[i] = ParseMeasure(ItemText(dialog, kMarginIds[i]), Scale(state));
    // Stops at the first field that can't be read and puts the focus there.
    if (values[i] < 0) {
      MessageBoxA(dialog, "Enter a margin measurement.", "Page Setup", MB_OK | MB_ICONEXCLAMATION);
      SetFocus(GetDlgItem(dialog, kMarginIds[i]));
      return false;
    }
  }
  const auto paper_index = SendDlgItemMessageA(dialog, cmb2, CB_GETCURSEL, 0, 0);
  // With no paper selected the index is negative and the earlier paper stays.
  if (paper_index >= 0)
    state.settings.paper =
        static_cast<short>(SendDlgItemMessageA(dialog, cmb2, CB_GETITEMDATA, static_cast<WPARAM>(paper_index), 0));
  state.settings.orientation =
      IsDlgButtonChecked(dialog, rad2) == BST_CHECKED ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  const RECT margins{values[0], values[1], values[2], values[3]};
  // Must follow the two assignments above, or the margins would be checked against the previous
  // sheet.
  const POINT paper = PaperSize(state);
  const RECT& least = psd.rtMinMargin;
  // The caller's minimum counts only when PSD_MINMARGINS is set; a margin equal to the minimum
  // passes.
  const bool below_minimum = (psd.Flags & PSD_MINMARGINS) && (margins.left < least.left || margins.top < least.top ||
                                                               margins.right < least.right ||
                                                               margins.bottom < least.bottom);
  // Margins that use up the sheet exactly are refused too: 4250 and 4250 on a width of 8500 leave
  // no room to print.
  if (below_minimum || margins.left + margins.right >= paper.x || margins.top + margins.bottom >= paper.y) {
    MessageBoxA(dialog, "The margins overlap or they are off the paper.\nEnter a margin measurement.", "Page Setup",
                MB_OK | MB_ICONEXCLAMATION);
    SetFocus(GetDlgItem(dialog, edt4));
    return false;
  }
  psd.rtMargin = margins;
  psd.ptPaperSize = paper;
  return true;
}

INT_PTR Command(HWND dialog, PageSetupState& state, WPARAM wParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  switch (id) {
    case IDOK:
      if (Accept(dialog, state)) EndDialog(dialog, IDOK);
      return TRUE;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    case rad1:
    case rad2:
      state.settings.orientation = id == rad2 ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
      // The background is erased as well, since the new page may not cover the old one after its
      // shape changes.
      InvalidateRect(dialog, &state.sample, TRUE);
      return TRUE;
    case cmb2:
      // Other notifications from the list, such as its opening or closing, are handled without
      // changing the paper.
      if (code == CBN_SELCHANGE) {
        const auto index = SendDlgItemMessageA(dialog, cmb2, CB_GETCURSEL, 0, 0);
        state.settings.paper =
            static_cast<short>(SendDlgItemMessageA(dialog, cmb2, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
        InvalidateRect(dialog, &state.sample, TRUE);
      }
      return TRUE;
    case pshHelp:
      SendHelpRequest(dialog, state.psd->hwndOwner, state.psd);
      return TRUE;
  }
  return FALSE;
}

INT_PTR Handle(HWND dialog, PageSetupState& state, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_COMMAND: return Command(dialog, state, wParam);
    case WM_PAINT:
      PaintSample(dialog, state);
      return TRUE;
  }
  return FALSE;
}

}  // namespace
}  // namespace platform::user::commdlg

// Returns TRUE after OK, or when PSD_RETURNDEFAULT was met without a dialog. Cancelling gives
// FALSE.
extern "C" BOOL PageSetupDlgA(LPPAGESETUPDLGA psd) {
  using namespace platform::user::commdlg;
  if (!AcceptRecord(psd && psd->lStructSize == sizeof(PAGESETUPDLGA),
                    psd && (((psd->Flags & PSD_ENABLEPAGESETUPHOOK) && !psd->lpfnPageSetupHook) ||
                            ((psd->Flags & PSD_ENABLEPAGEPAINTHOOK) && !psd->lpfnPagePaintHook))))
    return FALSE;
  // Needed even when the caller names a printer, because the default is used if the named one
  // isn't listed.
  const std::optional<Printer> fallback = DefaultPrinter();
  if (!fallback) {
    SetExtendedError(PDERR_NODEFAULTPRN);
    return FALSE;
  }
  PageSetupState state;
  state.psd = psd;
  state.millimetres = (psd->Flags & PSD_INHUNDREDTHSOFMILLIMETERS) != 0;
  // Both unit flags are cleared and one is set again, so the caller can read from the record which
  // unit its numbers are in. Thousandths of an inch apply when neither was set, and hundredths of
  // a millimetre win when both were.
  psd->Flags &= ~static_cast<DWORD>(PSD_INTHOUSANDTHSOFINCHES | PSD_INHUNDREDTHSOFMILLIMETERS);
  psd->Flags |= state.millimetres ? PSD_INHUNDREDTHSOFMILLIMETERS : PSD_INTHOUSANDTHSOFINCHES;
  state.printer = *fallback;
  if (psd->Flags & PSD_RETURNDEFAULT) {
    // The defaults are returned in new blocks, so the caller must pass both handles empty.
    if (psd->hDevMode || psd->hDevNames) {
      SetExtendedError(PDERR_RETDEFFAILURE);
      return FALSE;
    }
    if (!ReplaceDeviceBlocks(psd->hDevMode, psd->hDevNames, state.printer, state.settings)) {
      SetExtendedError(CDERR_MEMALLOCFAILURE);
      return FALSE;
    }
    // The settings are still untouched here, so this is the size of the default paper.
    psd->ptPaperSize = PaperSize(state);
    return TRUE;
  }
  if (psd->hDevNames) {
    const std::optional<Printer> named = ReadDevNames(psd->hDevNames);
    if (!named) {
      SetExtendedError(PDERR_INITFAILURE);
      return FALSE;
    }
    // The full entry is taken from the printer list by name. If no name matches, state.printer
    // remains the default.
    for (const Printer& printer : ListPrinters())
      if (printer.name == named->name) state.printer = printer;
  }
  if (psd->hDevMode) state.settings = ReadDevMode(psd->hDevMode);
  if (!(psd->Flags & PSD_MARGINS)) {
    // One inch in either unit: 2540 hundredths of a millimetre are 25.4 millimetres.
    const LONG inch = state.millimetres ? 2540 : 1000;
    psd->rtMargin = {inch, inch, inch, inch};
  }
  // Cleared so that the record doesn't carry leftover minimums when the caller set none.
  if (!(psd->Flags & PSD_MINMARGINS)) psd->rtMinMargin = {0, 0, 0, 0};

  TemplateRequest request;
  request.in_memory = (psd->Flags & PSD_ENABLEPAGESETUPTEMPLATEHANDLE) != 0;
  request.named = !request.in_memory && (psd->Flags & PSD_ENABLEPAGESETUPTEMPLATE);
  // A template in memory travels in the module field, in place of the instance that a named
  // template is loaded from.
  request.module = request.in_memory ? psd->hPageSetupTemplate : psd->hInstance;
  request.name = psd->lpPageSetupTemplateName;
  request.own_name = MAKEINTRESOURCEA(PAGESETUPDLGORD);
  // Taken after the defaults are filled in, so a cancelled dialog leaves those in the record.
  const RECT margins_before = psd->rtMargin;
  const INT_PTR result = RunTemplate(request, psd->hwndOwner, HookedDialogProc<PageSetupState, InitDialog, Handle>,
                                     reinterpret_cast<LPARAM>(&state));
  if (result != IDOK) {
    psd->rtMargin = margins_before;
    return FALSE;
  }
  // Only after OK do the caller's device blocks take on the printer, paper and orientation now in
  // the state.
  if (!ReplaceDeviceBlocks(psd->hDevMode, psd->hDevNames, state.printer, state.settings)) {
    SetExtendedError(CDERR_MEMALLOCFAILURE);
    return FALSE;
  }
  return TRUE;
}
