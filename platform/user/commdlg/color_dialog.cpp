// ChooseColorA: the colour dialog over our template or the caller's. The
// template's placeholders (boxes, spectrum, luminance bar, current colour)
// only give positions; the dialog draws those parts itself and answers the
// mouse over them.
#include "color_dialog.h"

#include "choose_dialogs.h"
#include "commdlg_error.h"

#include <platform/gdi.h>

#include <algorithm>
#include <cstdio>

namespace platform::user::commdlg {
namespace {

// The parts right of the boxes, shown only when the dialog is fully open.
constexpr int kFullPartIds[] = {COLOR_RAINBOW,     COLOR_LUMSCROLL, COLOR_CURRENT,    COLOR_SOLID,
                                COLOR_SOLID_LEFT,  COLOR_SOLID_RIGHT, COLOR_HUEACCEL, COLOR_HUE,
                                COLOR_SATACCEL,    COLOR_SAT,       COLOR_LUMACCEL,   COLOR_LUM,
                                COLOR_REDACCEL,    COLOR_RED,       COLOR_GREENACCEL, COLOR_GREEN,
                                COLOR_BLUEACCEL,   COLOR_BLUE,      COLOR_ADD};

// Returns where a placeholder lies in client coordinates and hides it, since the dialog paints and
// hit-tests that area itself. An item the template lacks gives an empty rectangle, which no point
// can hit.
RECT PlaceholderRect(HWND dialog, int id) {
  RECT rect{};
  const HWND item = GetDlgItem(dialog, id);
  if (!item) return rect;
  GetWindowRect(item, &rect);
  // The RECT is mapped as two points, its top left and bottom right corners.
  MapWindowPoints(0, dialog, reinterpret_cast<LPPOINT>(&rect), 2);
  ShowWindow(item, SW_HIDE);
  return rect;
}

// The luminance bar with its pointer strip.
RECT LuminanceBarArea(const ColorDialogState& state) {
  RECT area{};
  const RECT strip = LuminancePointerArea(state.luminance);
  UnionRect(&area, &state.luminance, &strip);
  return area;
}

void SetEditNumber(HWND dialog, int id, int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  SetDlgItemTextA(dialog, id, text);
}

// Setting an edit's text sends EN_CHANGE back to this dialog before the call returns. The flag
// makes EditChanged ignore these, or each number written here would be taken as typed and change
// the colour again. `hls_too` is false while the user types in an HLS edit, so the text under the
// caret isn't replaced.
void ShowValues(HWND dialog, ColorDialogState& state, bool hls_too) {
  state.updating_edits = true;
  if (hls_too) {
    SetEditNumber(dialog, COLOR_HUE, state.hls.hue);
    SetEditNumber(dialog, COLOR_SAT, state.hls.sat);
    SetEditNumber(dialog, COLOR_LUM, state.hls.lum);
  }
  SetEditNumber(dialog, COLOR_RED, GetRValue(state.current));
  SetEditNumber(dialog, COLOR_GREEN, GetGValue(state.current));
  SetEditNumber(dialog, COLOR_BLUE, GetBValue(state.current));
  state.updating_edits = false;
}

// Only marks areas as invalid; the drawing happens at the next WM_PAINT. Callers may therefore
// still change the selection after this returns and have it shown.
void Repaint(HWND dialog, const ColorDialogState& state) {
  for (const RECT* part : {&state.basic, &state.custom_area, &state.current_box}) InvalidateRect(dialog, part, FALSE);
  if (!state.full) return;
  InvalidateRect(dialog, &state.spectrum, FALSE);
  const RECT bar = LuminanceBarArea(state);
  InvalidateRect(dialog, &bar, TRUE);
}

// Frames the first box with exactly this colour, trying the basic ones before the custom ones, so
// at most one of the two indices is set. RGB(64, 0, 64) stands in the basic table twice, and the
// earlier cell is the one found.
void SelectBoxFor(ColorDialogState& state, COLORREF color) {
  const auto& basic = BasicColors();
  const auto in_basic = std::find(basic.begin(), basic.end(), color);
  state.selected_basic = in_basic == basic.end() ? -1 : static_cast<int>(in_basic - basic.begin());
  state.selected_custom = -1;
  if (state.selected_basic >= 0) return;
  const auto in_custom = std::find(state.custom.begin(), state.custom.end(), color);
  if (in_custom != state.custom.end()) state.selected_custom = static_cast<int>(in_custom - state.custom.begin());
}

// A colour from outside the edits: a box, the caller, the hook.
void SetColor(HWND dialog, ColorDialogState& state, COLORREF color) {
  // A COLORREF carries its channels in the low three bytes; the top byte is dropped.
  state.current = color & 0x00FFFFFF;
  state.hls = RgbToHls(state.current);
  ShowValues(dialog, state, true);
  Repaint(dialog, state);
}

// The colour of the spectrum, the luminance bar or the HLS edits.
void SetHls(HWND dialog, ColorDialogState& state, const Hls& hls, bool show_hls) {
  // The HLS values are kept as given and not worked back from the RGB colour, which would lose
  // information. At luminance 0 each hue gives black, and RgbToHls turns black into hue 160,
  // saturation 0, so dragging the luminance up again would have lost the chosen hue.
  state.hls = hls;
  state.current = HlsToRgb(hls);
  // The custom selection stays, because AddToCustom uses it as the box to overwrite with the mixed
  // colour.
  state.selected_basic = -1;
  ShowValues(dialog, state, show_hls);
  Repaint(dialog, state);
}

void EditChanged(HWND dialog, ColorDialogState& state, int id) {
  if (state.updating_edits) return;
  long value = 0;
  // Text that is no number, such as an edit just emptied, leaves the colour as it was until more
  // is typed.
  if (!ParseInt(ItemText(dialog, id).c_str(), value)) return;
  // Relies on the order of the control ids: hue, saturation and luminance come up to COLOR_LUM,
  // the three RGB edits after it.
  const bool hue = id == COLOR_HUE, hls_part = id <= COLOR_LUM;
  // The limits are 239 for hue, 240 for saturation and luminance, and 255 for a colour channel.
  // Typing 300 for red puts 255 back in the edit, and -5 becomes 0.
  const long top = hue ? kHueMax : hls_part ? kHlsMax : 255;
  const long clamped = std::clamp(value, 0L, top);
  if (clamped != value) {
    state.updating_edits = true;
    SetEditNumber(dialog, id, static_cast<int>(clamped));
    state.updating_edits = false;
  }
  const int v = static_cast<int>(clamped);
  if (hls_part) {
    Hls hls = state.hls;
    (id == COLOR_HUE ? hls.hue : id == COLOR_SAT ? hls.sat : hls.lum) = v;
    SetHls(dialog, state, hls, false);
    return;
  }
  // The two channels not being edited come from the current colour, not from their edits.
  COLORREF rgb = state.current;
  const BYTE r = id == COLOR_RED ? static_cast<BYTE>(v) : GetRValue(rgb);
  const BYTE g = id == COLOR_GREEN ? static_cast<BYTE>(v) : GetGValue(rgb);
  const BYTE b = id == COLOR_BLUE ? static_cast<BYTE>(v) : GetBValue(rgb);
  state.current = RGB(r, g, b);
  state.hls = RgbToHls(state.current);
  state.selected_basic = -1;
  // Only the HLS edits are rewritten, so the RGB edit being typed in keeps its text and caret.
  state.updating_edits = true;
  SetEditNumber(dialog, COLOR_HUE, state.hls.hue);
  SetEditNumber(dialog, COLOR_SAT, state.hls.sat);
  SetEditNumber(dialog, COLOR_LUM, state.hls.lum);
  state.updating_edits = false;
  Repaint(dialog, state);
}

// Folding doesn't hide the right-hand controls: it narrows the window so that they fall outside
// it, and disables them so that the Tab key can't reach them there.
void ShowFullPart(HWND dialog, ColorDialogState& state, bool full) {
  state.full = full;
  for (const int id : kFullPartIds) {
    const HWND item = GetDlgItem(dialog, id);
    if (item) EnableWindow(item, full);
  }
  RECT window{};
  GetWindowRect(dialog, &window);
  RECT client{};
  GetClientRect(dialog, &client);
  // The client rectangle starts at 0, so `right` is its width and the difference is what the
  // borders take. Folded boxes from x 10 to 210 give a client width of 210 + 10 = 220, to which
  // the borders are added.
  const int frame = (window.right - window.left) - client.right;
  // Folded, the dialog keeps the boxes with the margin left of them on
  // either side.
  const int width = full ? state.full_width : state.basic.right + state.basic.left;
  SetWindowPos(dialog, 0, 0, 0, width + frame, window.bottom - window.top, SWP_NOMOVE | SWP_NOZORDER);
  const HWND mix = GetDlgItem(dialog, COLOR_MIX);
  // The button that unfolds the dialog is of use only while it is folded, and stays disabled when
  // the caller forbids unfolding.
  if (mix) EnableWindow(mix, !full && !(state.cc->Flags & CC_PREVENTFULLOPEN));
}

// The order matters. The placeholders are measured first, because ShowFullPart needs the box area,
// and the client width is read before ShowFullPart may shrink the window. SetColor comes last, as
// it repaints according to `full`.
void InitDialog(HWND dialog, ColorDialogState& state) {
  CHOOSECOLORA& cc = *state.cc;
  state.basic = PlaceholderRect(dialog, COLOR_BOX1);
  state.custom_area = PlaceholderRect(dialog, COLOR_CUSTOM1);
  state.spectrum = PlaceholderRect(dialog, COLOR_RAINBOW);
  state.luminance = PlaceholderRect(dialog, COLOR_LUMSCROLL);
  state.current_box = PlaceholderRect(dialog, COLOR_CURRENT);
  RECT client{};
  GetClientRect(dialog, &client);
  state.full_width = client.right;
  const HWND help = GetDlgItem(dialog, pshHelp);
  if (help && !(cc.Flags & CC_SHOWHELP)) {
    ShowWindow(help, SW_HIDE);
    EnableWindow(help, FALSE);
  }
  // CC_PREVENTFULLOPEN wins when both flags are set.
  ShowFullPart(dialog, state, (cc.Flags & CC_FULLOPEN) && !(cc.Flags & CC_PREVENTFULLOPEN));
  const COLORREF start = (cc.Flags & CC_RGBINIT) ? cc.rgbResult & 0x00FFFFFF : RGB(0, 0, 0);
  // Without CC_RGBINIT the dialog starts at black but frames no box.
  if (cc.Flags & CC_RGBINIT) SelectBoxFor(state, start);
  SetColor(dialog, state, start);
}

// Fills the selected custom box, or else the next one in turn. Dropping the selection afterwards
// makes repeated adds walk through the boxes: after box 3 comes box 4, and after box 15 the count
// wraps to box 0.
void AddToCustom(HWND dialog, ColorDialogState& state) {
  const int target = state.selected_custom >= 0 ? state.selected_custom : state.next_custom;
  state.custom[static_cast<size_t>(target)] = state.current;
  state.next_custom = (target + 1) % kCustomCount;
  state.selected_custom = -1;
  InvalidateRect(dialog, &state.custom_area, FALSE);
}

void Finish(HWND dialog, ColorDialogState& state, bool ok) {
  if (ok) {
    // Stored before the hook is called, so the hook can read the chosen colour from the record. If
    // it refuses, the dialog goes on with rgbResult already changed. Cancel leaves rgbResult
    // alone.
    state.cc->rgbResult = state.current;
    // The hook may keep the dialog open by answering non-zero.
    if (state.cc->Flags & CC_ENABLEHOOK &&
        state.cc->lpfnHook(dialog, state.color_ok_message, 0, reinterpret_cast<LPARAM>(state.cc)))
      return;
  }
  EndDialog(dialog, ok ? IDOK : IDCANCEL);
}

void MouseDown(HWND dialog, ColorDialogState& state, POINT point) {
  if (const int basic = HitCell(state.basic, kBasicRows, point); basic >= 0) {
    // SetColor leaves the selection alone, so the clicked cell is recorded afterwards. Taking the
    // index from the click rather than from SelectBoxFor frames the right box even when two hold
    // the same colour.
    SetColor(dialog, state, BasicColors()[static_cast<size_t>(basic)]);
    state.selected_basic = basic;
    state.selected_custom = -1;
    return;
  }
  if (const int custom = HitCell(state.custom_area, kCustomRows, point); custom >= 0) {
    SetColor(dialog, state, state.custom[static_cast<size_t>(custom)]);
    state.selected_basic = -1;
    state.selected_custom = custom;
    return;
  }
  if (!state.full) return;
  // The pointer strip counts as part of the bar, so a press on the pointer starts a drag too.
  const RECT bar = LuminanceBarArea(state);
  if (PtInRect(&state.spectrum, point)) state.drag = ColorDialogState::Drag::Spectrum;
  else if (PtInRect(&bar, point)) state.drag = ColorDialogState::Drag::Luminance;
  else return;
  // With the capture, moves keep arriving when the mouse leaves the dialog; SpectrumAt and
  // LuminanceAt clamp such points to the edge.
  SetCapture(dialog);
}

// A spectrum drag changes hue and saturation and keeps the luminance; a bar drag changes only the
// luminance. With no drag under way a move does nothing.
void MouseTrack(HWND dialog, ColorDialogState& state, POINT point) {
  if (state.drag == ColorDialogState::Drag::Spectrum)
    SetHls(dialog, state, SpectrumAt(state.spectrum, point, state.hls.lum), true);
  else if (state.drag == ColorDialogState::Drag::Luminance)
    SetHls(dialog, state, {state.hls.hue, LuminanceAt(state.luminance, point.y), state.hls.sat}, true);
}

INT_PTR Command(HWND dialog, ColorDialogState& state, WPARAM wParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  switch (id) {
    case IDOK: Finish(dialog, state, true); return TRUE;
    case IDCANCEL: Finish(dialog, state, false); return TRUE;
    case COLOR_MIX:
      ShowFullPart(dialog, state, true);
      SetFocus(GetDlgItem(dialog, COLOR_HUE));
      InvalidateRect(dialog, nullptr, TRUE);
      return TRUE;
    case COLOR_ADD: AddToCustom(dialog, state); return TRUE;
    case pshHelp:
      SendHelpRequest(dialog, state.cc->hwndOwner, state.cc);
      return TRUE;
    case COLOR_HUE:
    case COLOR_SAT:
    case COLOR_LUM:
    case COLOR_RED:
    case COLOR_GREEN:
    case COLOR_BLUE:
      // Other notifications of the edits, such as a change of focus, are answered without touching
      // the colour.
      if (code == EN_CHANGE) EditChanged(dialog, state, id);
      return TRUE;
  }
  return FALSE;
}

INT_PTR Handle(HWND dialog, ColorDialogState& state, UINT message, WPARAM wParam, LPARAM lParam) {
  // The message number is registered at run time, so it can't be a case label. This is how a hook
  // or the caller sets the colour from outside, passed in lParam.
  if (message == state.set_rgb_message) {
    SelectBoxFor(state, static_cast<COLORREF>(lParam));
    SetColor(dialog, state, static_cast<COLORREF>(lParam));
    return TRUE;
  }
  const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_COMMAND: return Command(dialog, state, wParam);
    case WM_PAINT: {
      PAINTSTRUCT paint;
      const HDC dc = BeginPaint(dialog, &paint);
      PaintColorDialog(dialog, dc, state);
      EndPaint(dialog, &paint);
      return TRUE;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      MouseDown(dialog, state, point);
      // Tracking at once makes a plain click pick the colour under it, without waiting for a move.
      MouseTrack(dialog, state, point);
      return TRUE;
    case WM_MOUSEMOVE:
      MouseTrack(dialog, state, point);
      return TRUE;
    case WM_LBUTTONUP:
      // ReleaseCapture sends WM_CAPTURECHANGED, which ends the drag as well; the line after it
      // covers a hook that swallows that message.
      if (state.drag != ColorDialogState::Drag::None) ReleaseCapture();
      state.drag = ColorDialogState::Drag::None;
      return TRUE;
    // Also ends the drag when another window takes the capture and no button release will arrive
    // here.
    case WM_CAPTURECHANGED:
      state.drag = ColorDialogState::Drag::None;
      return TRUE;
  }
  return FALSE;
}

}  // namespace
}  // namespace platform::user::commdlg

// The state lives on this stack frame, which outlasts the dialog because RunTemplate is modal. A
// null record is reported as one of the wrong size.
extern "C" BOOL ChooseColorA(LPCHOOSECOLORA cc) {
  using namespace platform::user::commdlg;
  if (!AcceptRecord(cc && cc->lStructSize == sizeof(CHOOSECOLORA), cc && (cc->Flags & CC_ENABLEHOOK) && !cc->lpfnHook))
    return FALSE;
  ColorDialogState state;
  state.cc = cc;
  state.color_ok_message = RegisterWindowMessageA(COLOROKSTRINGA);
  state.set_rgb_message = RegisterWindowMessageA(SETRGBSTRINGA);
  if (cc->lpCustColors) std::copy_n(cc->lpCustColors, kCustomCount, state.custom.begin());
  else state.custom.fill(RGB(255, 255, 255));

  TemplateRequest request;
  request.in_memory = (cc->Flags & CC_ENABLETEMPLATEHANDLE) != 0;
  request.named = !request.in_memory && (cc->Flags & CC_ENABLETEMPLATE);
  // One field serves both sources: a module for a named template, a global memory handle for a
  // template in memory.
  request.module = cc->hInstance;
  request.name = cc->lpTemplateName;
  request.own_name = MAKEINTRESOURCEA(CHOOSECOLORORD);
  const INT_PTR result = RunTemplate(request, cc->hwndOwner, HookedDialogProc<ColorDialogState, InitDialog, Handle>,
                                     reinterpret_cast<LPARAM>(&state));
  // PaintSpectrum creates this bitmap at the first paint that needs it and the state owns it, so
  // it is freed here for each outcome of the dialog.
  if (state.spectrum_bitmap) DeleteObject(state.spectrum_bitmap);
  if (result == -1) return FALSE;
  // The custom colours go back to the caller after Cancel too; only a dialog that failed to run
  // leaves them untouched.
  if (cc->lpCustColors) std::copy(state.custom.begin(), state.custom.end(), cc->lpCustColors);
  return result == IDOK;
}
