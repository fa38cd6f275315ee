// ChooseFontA: the font dialog. Faces come from the installed families the
// font mapper lists, filtered by the caller's flags; the face, style and
// size fields take typed text, checked when the user presses OK.
#include "choose_dialogs.h"
#include "commdlg_error.h"

#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/user/choosedlg.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

namespace platform::user::commdlg {
namespace {

// Runs the font dialog from the caller's CHOOSEFONTA record and writes the chosen font back into
// it. ChooseFontA checks the record, collects the faces the flags allow and opens the dialog with
// a FontDialogState that the handlers share. InitDialog fills the lists and shows the starting
// font; after that the fields themselves hold the choice, and CurrentFont reads them again for
// each sample painting or query. Accept checks the fields on OK, and only then do font, size and
// color reach the record.
struct Face {
  std::string name;
  BYTE pitch_and_family;
  DWORD font_type;
};

// Lives on ChooseFontA's stack while the dialog runs. The faces are collected before the dialog
// opens and stay unchanged, so the pointers FindFace returns remain valid. The sample rectangle is
// empty until InitDialog measures it, and PaintSample draws nothing in an empty one.
struct FontDialogState {
  CHOOSEFONTA* cf = nullptr;
  // The flag decides: a procedure in the record without CF_ENABLEHOOK is ignored.
  LPCCHOOKPROC Hook() const { return (cf->Flags & CF_ENABLEHOOK) ? cf->lpfnHook : nullptr; }
  const void* Record() const { return cf; }
  std::vector<Face> faces;
  RECT sample{};
};

// The order is part of the code: the index is 2 for bold plus 1 for italic, so bold italic is 3.
constexpr const char* kStyles[] = {"Regular", "Italic", "Bold", "Bold Italic"};
constexpr int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
constexpr const char* kSampleText = "AaBbYyZz";

struct NamedColor {
  const char* name;
  COLORREF color;
};
constexpr NamedColor kColors[] = {
    {"Black", RGB(0, 0, 0)},         {"Maroon", RGB(128, 0, 0)},    {"Green", RGB(0, 128, 0)},
    {"Olive", RGB(128, 128, 0)},     {"Navy", RGB(0, 0, 128)},      {"Purple", RGB(128, 0, 128)},
    {"Teal", RGB(0, 128, 128)},      {"Gray", RGB(128, 128, 128)},  {"Silver", RGB(192, 192, 192)},
    {"Red", RGB(255, 0, 0)},         {"Lime", RGB(0, 255, 0)},      {"Yellow", RGB(255, 255, 0)},
    {"Blue", RGB(0, 0, 255)},        {"Fuchsia", RGB(255, 0, 255)}, {"Aqua", RGB(0, 255, 255)},
    {"White", RGB(255, 255, 255)},
};

// Called once per reported font; param is the vector to fill, and a nonzero result keeps the
// enumeration going.
int CALLBACK CollectFace(const LOGFONTA* logfont, const TEXTMETRICA*, DWORD font_type, LPARAM param) {
  auto& faces = *reinterpret_cast<std::vector<Face>*>(param);
  faces.push_back({logfont->lfFaceName, logfont->lfPitchAndFamily, font_type});
  return 1;
}

// Each flag can only rule a face out, so a face has to pass every test whose flag is set.
bool Wanted(const Face& face, DWORD flags) {
  if ((flags & CF_TTONLY) && !(face.font_type & TRUETYPE_FONTTYPE)) return false;
  // The low two bits hold the pitch; the bits above them hold the family and must be masked off
  // before comparing.
  if ((flags & CF_FIXEDPITCHONLY) && (face.pitch_and_family & 0x03) != FIXED_PITCH) return false;
  if ((flags & CF_SCALABLEONLY) && (face.font_type & RASTER_FONTTYPE)) return false;
  // A vector font is recognized by having neither the raster nor the TrueType bit.
  if ((flags & CF_NOVECTORFONTS) && !(face.font_type & (RASTER_FONTTYPE | TRUETYPE_FONTTYPE))) return false;
  return true;
}

// Enumerates on the caller's printer context when one is given and asked for, otherwise on the
// screen. Only the screen context is released here, because the printer's belongs to the caller.
std::vector<Face> ListFaces(const CHOOSEFONTA& cf) {
  std::vector<Face> all;
  const bool printer = (cf.Flags & CF_PRINTERFONTS) && cf.hDC;
  const HDC dc = printer ? cf.hDC : GetDC(0);
  EnumFontFamiliesA(dc, nullptr, CollectFace, reinterpret_cast<LPARAM>(&all));
  if (!printer) ReleaseDC(0, dc);
  std::vector<Face> out;
  for (Face& face : all)
    if (Wanted(face, cf.Flags)) out.push_back(std::move(face));
  return out;
}

// Vertical resolution of the device the font is meant for. CurrentFont turns points into pixels
// with it and ShowFont turns them back, so both have to use this same value or a size would change
// on its way through the dialog.
int PixelsPerInch(const CHOOSEFONTA& cf) {
  if ((cf.Flags & CF_PRINTERFONTS) && cf.hDC) return GetDeviceCaps(cf.hDC, LOGPIXELSY);
  const HDC screen = GetDC(0);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(0, screen);
  return dpi > 0 ? dpi : 96;
}

// Both limits are inclusive and in whole points; without CF_LIMITSIZE every size passes.
bool SizeAllowed(const CHOOSEFONTA& cf, int points) {
  return !(cf.Flags & CF_LIMITSIZE) || (points >= cf.nSizeMin && points <= cf.nSizeMax);
}

// A size as typed: points with at most one decimal, in tenths; 0 when it is
// not a size.
int ParseTenths(const std::string& text) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  while (end && (*end == ' ' || *end == '\t')) ++end;
  // Trailing blanks are fine, but other text after the number, as in "12 pt", is refused. The
  // negated comparison also catches NaN, and the upper bound keeps the result at 32760 or less.
  if (end == text.c_str() || !end || *end || !(value > 0) || value > 3276) return 0;
  // "10.5" gives 105. Further decimals are rounded, so "10.26" gives 103, and "0.04" rounds to 0
  // and counts as no size.
  return static_cast<int>(std::lround(value * 10));
}

// Starting at -1 searches the list from its top. The match covers the whole string but ignores
// case, and the result is negative when nothing matches.
int FindExact(HWND dialog, int id, const std::string& text) {
  return static_cast<int>(
      SendDlgItemMessageA(dialog, id, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str())));
}

void SelectText(HWND dialog, int id, const std::string& text) {
  const int index = FindExact(dialog, id, text);
  SendDlgItemMessageA(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  SetDlgItemTextA(dialog, id, index >= 0 || !text.empty() ? text.c_str() : "");
}

// Compares without regard to case. The result points into state.faces, or is null when the name
// isn't listed.
const Face* FindFace(const FontDialogState& state, const std::string& name) {
  for (const Face& face : state.faces)
    if (strcasecmp(face.name.c_str(), name.c_str()) == 0) return &face;
  return nullptr;
}

// The font as the fields stand, without checking them.
LOGFONTA CurrentFont(HWND dialog, const FontDialogState& state, int* tenths_out = nullptr) {
  LOGFONTA lf{};
  const std::string typed = ItemText(dialog, cmb1);
  const Face* face = FindFace(state, typed);
  // A listed face gives its own spelling in place of the typed one. The copy is cut to the size of
  // lfFaceName and always ends in a null.
  std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", face ? face->name.c_str() : typed.c_str());
  lf.lfPitchAndFamily = face ? face->pitch_and_family : 0;
  const std::string style = ItemText(dialog, cmb2);
  // The style is read by the words in it, so "Bold Italic" sets both weight and slant.
  lf.lfWeight = style.find("Bold") != std::string::npos ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = style.find("Italic") != std::string::npos;
  const int tenths = ParseTenths(ItemText(dialog, cmb3));
  if (tenths_out) *tenths_out = tenths;
  // 720 is 72 points per inch times ten for the tenths. 12 points at 96 pixels per inch is 120 *
  // 96 / 720 = 16, stored as -16 because a negative height means character height rather than cell
  // height. A size that can't be read leaves 0, the font mapper's default height.
  lf.lfHeight = tenths ? -MulDiv(tenths, PixelsPerInch(*state.cf), 720) : 0;
  if (state.cf->Flags & CF_EFFECTS) {
    lf.lfStrikeOut = IsDlgButtonChecked(dialog, chx1) == BST_CHECKED;
    lf.lfUnderline = IsDlgButtonChecked(dialog, chx2) == BST_CHECKED;
  }
  lf.lfCharSet = ANSI_CHARSET;
  lf.lfOutPrecision = OUT_STROKE_PRECIS;
  lf.lfClipPrecision = CLIP_STROKE_PRECIS;
  lf.lfQuality = PROOF_QUALITY;
  return lf;
}

// The color is stored with each list item. With nothing selected the caller's own color stands.
COLORREF CurrentColor(HWND dialog, const FontDialogState& state) {
  const auto index = SendDlgItemMessageA(dialog, cmb4, CB_GETCURSEL, 0, 0);
  if (index < 0) return state.cf->rgbColors;
  return static_cast<COLORREF>(SendDlgItemMessageA(dialog, cmb4, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

void FillSizes(HWND dialog, const CHOOSEFONTA& cf) {
  SendDlgItemMessageA(dialog, cmb3, CB_RESETCONTENT, 0, 0);
  for (const int size : kSizes) {
    if (!SizeAllowed(cf, size)) continue;
    const std::string text = std::to_string(size);
    SendDlgItemMessageA(dialog, cmb3, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
}

// Tenths appear only when there are any: 105 shows as "10.5" and 120 as "12". Zero or less empties
// the field.
void ShowSize(HWND dialog, int tenths) {
  char text[16];
  if (tenths % 10) std::snprintf(text, sizeof text, "%d.%d", tenths / 10, tenths % 10);
  else std::snprintf(text, sizeof text, "%d", tenths / 10);
  SelectText(dialog, cmb3, tenths > 0 ? text : "");
}

// Puts a LOGFONT into the fields.
void ShowFont(HWND dialog, const FontDialogState& state, const LOGFONTA& lf, const char* style) {
  const Face* face = FindFace(state, lf.lfFaceName);
  // A face that isn't in the list leaves the name field empty, and Accept then refuses it until
  // the user picks one.
  SelectText(dialog, cmb1, face ? face->name : std::string());
  const bool bold = lf.lfWeight >= 600, italic = lf.lfItalic != 0;
  // A style name from the caller wins over weight and slant. Otherwise weights from 600 up count
  // as bold, so 700 with italic gives index 3.
  SelectText(dialog, cmb2, style && *style ? style : kStyles[(bold ? 2 : 0) + (italic ? 1 : 0)]);
  // A height of 0 says nothing about size, so the size field keeps what it has.
  if (lf.lfHeight) {
    const int dpi = PixelsPerInch(*state.cf);
    // The reverse of the sum in CurrentFont: -16 at 96 pixels per inch is 16 * 720 / 96 = 120
    // tenths, shown as "12". The sign is dropped, so a positive cell height is read the same way.
    ShowSize(dialog, MulDiv(std::abs(static_cast<int>(lf.lfHeight)), 720, dpi));
  }
  CheckDlgButton(dialog, chx1, lf.lfStrikeOut ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, chx2, lf.lfUnderline ? BST_CHECKED : BST_UNCHECKED);
}

// The lists have to be filled before ShowFont runs at the end, because SelectText searches them
// for the entries to select.
void InitDialog(HWND dialog, FontDialogState& state) {
  CHOOSEFONTA& cf = *state.cf;
  for (const Face& face : state.faces)
    SendDlgItemMessageA(dialog, cmb1, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(face.name.c_str()));
  for (const char* style : kStyles) SendDlgItemMessageA(dialog, cmb2, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(style));
  FillSizes(dialog, cf);
  SendDlgItemMessageA(dialog, cmb5, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Western"));
  SendDlgItemMessageA(dialog, cmb5, CB_SETCURSEL, 0, 0);
  if (cf.Flags & CF_NOSCRIPTSEL) EnableWindow(GetDlgItem(dialog, cmb5), FALSE);

  const bool effects = (cf.Flags & CF_EFFECTS) != 0;
  int chosen_color = -1;
  for (const NamedColor& color : kColors) {
    const auto index = SendDlgItemMessageA(dialog, cmb4, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(color.name));
    SendDlgItemMessageA(dialog, cmb4, CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(color.color));
    // Only the low three bytes hold the color, so the high byte of the caller's value is masked
    // off before comparing.
    if (color.color == (cf.rgbColors & 0x00FFFFFF)) chosen_color = static_cast<int>(index);
  }
  // A color outside the table gets an entry of its own with the caller's value, so pressing OK
  // without touching the list returns it unchanged.
  if (chosen_color < 0) {
    chosen_color = static_cast<int>(SendDlgItemMessageA(dialog, cmb4, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Custom")));
    SendDlgItemMessageA(dialog, cmb4, CB_SETITEMDATA, static_cast<WPARAM>(chosen_color), static_cast<LPARAM>(cf.rgbColors));
  }
  SendDlgItemMessageA(dialog, cmb4, CB_SETCURSEL, static_cast<WPARAM>(chosen_color), 0);
  for (const int id : {grp1, chx1, chx2, stc4, cmb4}) {
    const HWND item = GetDlgItem(dialog, id);
    if (item && !effects) ShowWindow(item, SW_HIDE);
  }
  for (const auto& [id, flag] : {std::pair{pshHelp, CF_SHOWHELP}, std::pair{psh3, CF_APPLY}}) {
    const HWND item = GetDlgItem(dialog, id);
    if (item && !(cf.Flags & flag)) {
      ShowWindow(item, SW_HIDE);
      EnableWindow(item, FALSE);
    }
  }
  // The control only marks where the sample goes. Its rectangle is converted from screen to dialog
  // coordinates, and the control is hidden so that it doesn't cover what PaintSample draws there.
  if (const HWND sample = GetDlgItem(dialog, stc5)) {
    GetWindowRect(sample, &state.sample);
    MapWindowPoints(0, dialog, reinterpret_cast<LPPOINT>(&state.sample), 2);
    ShowWindow(sample, SW_HIDE);
  }

  LOGFONTA initial{};
  if ((cf.Flags & CF_INITTOLOGFONTSTRUCT) && cf.lpLogFont) initial = *cf.lpLogFont;
  // Without a face name from the caller the first listed face is shown.
  if (!initial.lfFaceName[0] && !state.faces.empty())
    std::snprintf(initial.lfFaceName, sizeof initial.lfFaceName, "%s", state.faces.front().name.c_str());
  ShowFont(dialog, state, initial, (cf.Flags & CF_USESTYLE) ? cf.lpszStyle : nullptr);
}

void PaintSample(HWND dialog, const FontDialogState& state) {
  PAINTSTRUCT paint;
  // BeginPaint and EndPaint run even when there is no sample to draw; they mark the window as
  // painted, and without them WM_PAINT would keep coming.
  const HDC dc = BeginPaint(dialog, &paint);
  if (state.sample.right > state.sample.left) {
    // A copy, because BF_ADJUST shrinks the rectangle to the inside of the edge while state.sample
    // must keep its full size.
    RECT box = state.sample;
    DrawEdge(dc, &box, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
    const LOGFONTA lf = CurrentFont(dialog, state);
    const HFONT font = CreateFontIndirectA(&lf);
    const HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, (state.cf->Flags & CF_EFFECTS) ? CurrentColor(dialog, state) : GetSysColor(COLOR_BTNTEXT));
    // The clip holds a large sample, such as 72 points, inside the box. The state is saved after
    // the font is selected, so RestoreDC undoes the clip but leaves the font in place.
    const int save = SaveDC(dc);
    IntersectClipRect(dc, box.left, box.top, box.right, box.bottom);
    DrawTextA(dc, kSampleText, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    RestoreDC(dc, save);
    // The old font goes back first, since a font still selected into a device context must not be
    // deleted.
    SelectObject(dc, old);
    DeleteObject(font);
  }
  EndPaint(dialog, &paint);
}

void ShowError(HWND dialog, int focus, const char* text) {
  MessageBoxA(dialog, text, "Font", MB_OK | MB_ICONINFORMATION);
  SetFocus(GetDlgItem(dialog, focus));
}

// Checks the fields and, when they hold a font, gives it to the caller.
bool Accept(HWND dialog, FontDialogState& state) {
  CHOOSEFONTA& cf = *state.cf;
  // The checks run face, style, size, and each failure moves the focus to its field. Nothing is
  // written to the record until all have passed, so a refused OK leaves it as it was.
  const Face* face = FindFace(state, ItemText(dialog, cmb1));
  if (!face) {
    ShowError(dialog, cmb1, "There is no font with that name.\nChoose a font from the list of fonts.");
    return false;
  }
  const std::string style = ItemText(dialog, cmb2);
  if (FindExact(dialog, cmb2, style) < 0) {
    ShowError(dialog, cmb2, "There is no style of this font by that name.\nChoose a style from the list of styles.");
    return false;
  }
  int tenths = 0;
  LOGFONTA lf = CurrentFont(dialog, state, &tenths);
  if (!tenths) {
    ShowError(dialog, cmb3, "Size must be a number.");
    return false;
  }
  // Compared in tenths so that fractions count: with a maximum of 12, a typed 12.5 is 125 against
  // 120 and is refused.
  if ((cf.Flags & CF_LIMITSIZE) && (tenths < cf.nSizeMin * 10 || tenths > cf.nSizeMax * 10)) {
    char text[80];
    std::snprintf(text, sizeof text, "Size must be between %d and %d points.", cf.nSizeMin, cf.nSizeMax);
    ShowError(dialog, cmb3, text);
    return false;
  }
  if (cf.lpLogFont) *cf.lpLogFont = lf;
  cf.iPointSize = tenths;
  if (cf.Flags & CF_EFFECTS) cf.rgbColors = CurrentColor(dialog, state);
  const bool bold = lf.lfWeight >= 600, italic = lf.lfItalic != 0;
  // Regular is set only when neither bold nor italic is, so the style bits always name at least
  // one style.
  cf.nFontType = static_cast<WORD>(SCREEN_FONTTYPE | (bold ? BOLD_FONTTYPE : 0) | (italic ? ITALIC_FONTTYPE : 0) |
                                   (!bold && !italic ? REGULAR_FONTTYPE : 0));
  // The caller's buffer receives up to 12 bytes, for "Bold Italic" and its null.
  if (cf.lpszStyle)
    std::snprintf(cf.lpszStyle, LF_FACESIZE, "%s", kStyles[(bold ? 2 : 0) + (italic ? 1 : 0)]);
  return true;
}

INT_PTR Command(HWND dialog, FontDialogState& state, WPARAM wParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  switch (id) {
    case IDOK:
      // When Accept refuses, the dialog stays open for the user to correct the field.
      if (Accept(dialog, state)) EndDialog(dialog, IDOK);
      return TRUE;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    case pshHelp:
      SendHelpRequest(dialog, state.cf->hwndOwner, state.cf);
      return TRUE;
    case cmb1:
    case cmb2:
    case cmb3:
    case cmb4:
    case chx1:
    case chx2:
      // The sample follows the fields as they change, without checks. The background needn't be
      // erased, because PaintSample refills the whole box.
      if (code == CBN_SELCHANGE || code == CBN_EDITCHANGE || code == BN_CLICKED)
        InvalidateRect(dialog, &state.sample, FALSE);
      return TRUE;
  }
  return FALSE;
}

// TRUE marks a message as handled here; FALSE passes on the rest.
INT_PTR Handle(HWND dialog, FontDialogState& state, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: return Command(dialog, state, wParam);
    case WM_CHOOSEFONT_GETLOGFONT:
      // Gives the fields as they stand, even when OK would refuse them.
      if (lParam) *reinterpret_cast<LOGFONTA*>(lParam) = CurrentFont(dialog, state);
      return TRUE;
    case WM_CHOOSEFONT_SETLOGFONT:
      // With no style name passed, the style follows the weight and slant of the given font.
      if (lParam) ShowFont(dialog, state, *reinterpret_cast<const LOGFONTA*>(lParam), nullptr);
      InvalidateRect(dialog, &state.sample, FALSE);
      return TRUE;
    case WM_CHOOSEFONT_SETFLAGS:
      // Replaces all the flags. Later painting and the checks in Accept follow the new ones, while
      // the controls and the size list stay as InitDialog set them up.
      state.cf->Flags = static_cast<DWORD>(lParam);
      return TRUE;
    case WM_PAINT:
      PaintSample(dialog, state);
      return TRUE;
  }
  return FALSE;
}

}  // namespace
}  // namespace platform::user::commdlg

// Returns TRUE only when the user leaves with OK. The record errors are found before any dialog
// appears.
extern "C" BOOL ChooseFontA(LPCHOOSEFONTA cf) {
  using namespace platform::user::commdlg;
  // Each test looks at cf first, so a null record is never read. The second argument is true when
  // a hook is asked for but not supplied.
  if (!AcceptRecord(cf && cf->lStructSize == sizeof(CHOOSEFONTA), cf && (cf->Flags & CF_ENABLEHOOK) && !cf->lpfnHook))
    return FALSE;
  if ((cf->Flags & CF_LIMITSIZE) && cf->nSizeMax < cf->nSizeMin) {
    SetExtendedError(CFERR_MAXLESSTHANMIN);
    return FALSE;
  }
  FontDialogState state;
  state.cf = cf;
  // With neither the screen nor the printer flag set no faces are collected, and the call ends
  // with CFERR_NOFONTS.
  if (cf->Flags & (CF_SCREENFONTS | CF_PRINTERFONTS)) state.faces = ListFaces(*cf);
  if (state.faces.empty()) {
    SetExtendedError(CFERR_NOFONTS);
    return FALSE;
  }
  TemplateRequest request;
  request.in_memory = (cf->Flags & CF_ENABLETEMPLATEHANDLE) != 0;
  // A template in memory wins when both template flags are set.
  request.named = !request.in_memory && (cf->Flags & CF_ENABLETEMPLATE);
  request.module = cf->hInstance;
  request.name = cf->lpTemplateName;
  request.own_name = MAKEINTRESOURCEA(FORMATDLGORD31);
  const INT_PTR result = RunTemplate(request, cf->hwndOwner, HookedDialogProc<FontDialogState, InitDialog, Handle>,
                                     reinterpret_cast<LPARAM>(&state));
  return result == IDOK;
}
