// The colour button: its face (swatch, arrow, focus), the colour with its
// notifications, the flyout run and the three tools.
#include <qndul50/colorbutton.h>
#include <qndul50/drawutils.h>
#include <qndul50/eyedropper.h>
#include <qndul50/libresources.h>

#include <platform/afx/win_app.h>
#include <platform/gdi.h>
#include <platform/mm.h>
#include <platform/user.h>
#include <platform/user/draw_utils.h>

#include <cmath>
#include <memory>

IMPLEMENT_DYNAMIC(bxCColorButton, CButton)

const bxControlClassInfo bxCColorButton::kClassInfo{"bxCColorButton", 0, TRUE, "Button"};

namespace {

// Width of the strip at the right edge kept for the arrow; the swatch and its focus frame end
// where it begins.
constexpr int kArrowWidth = 10;

// Carries the button's state through DrawStateA's LPARAM into DrawContent. It may live on the
// stack because the callback runs before DrawStateA returns.
struct FaceContent {
  bxColor color;
  DWORD flags;
  bxColorButtonDrawProc draw;
};

// The content at (0, 0), cx by cy: the arrow and, with a colour, the swatch.
BOOL CALLBACK DrawContent(HDC dc, LPARAM data, WPARAM, int cx, int cy) {
  const auto* face = reinterpret_cast<const FaceContent*>(data);
  const bool down = (face->flags & BX_CBS_DROPDOWN) != 0;
  // The down arrow takes a third of the height, the right arrow two thirds. For cy = 18 that is 6
  // from top 7, or 12 from top 4.
  const int height = static_cast<int>(std::lround(down ? cy / 3.0 : 2.0 * cy / 3.0));
  const int top = std::max(0, cy / 2 - height / 2) + 1;
  const RECT arrow{cx - kArrowWidth, top, cx, top + height};
  bxDrawArrow(dc, &arrow, down ? BXARROW_DOWN : BXARROW_RIGHT, ::GetSysColor(COLOR_BTNTEXT));
  // Without a colour the arrow is the whole content.
  if (face->flags & BX_CBS_NOCOLOR) return TRUE;
  // The frame drawn next shrinks this rectangle to its inside (DFCS_ADJUSTRECT), so the colour is
  // filled within the border.
  RECT swatch{0, 0, cx - kArrowWidth, cy};
  ::DrawFrameControl(dc, &swatch, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED | DFCS_ADJUSTRECT);
  if (face->draw) {
    face->draw(dc, &swatch, face->color);
  } else {
    // The low 24 bits hold the colour proper; the high byte is masked off for the brush.
    HBRUSH brush = ::CreateSolidBrush(face->color & 0xFFFFFF);
    ::FillRect(dc, &swatch, brush);
    ::DeleteObject(brush);
  }
  return TRUE;
}

// Plays in the background, and stays silent if the sound is not defined.
void PlayChoiceSound() { ::PlaySoundA("MenuCommand", 0, SND_ALIAS | SND_ASYNC | SND_NODEFAULT); }

}  // namespace

bxCColorButton::bxCColorButton() { EyedropMessage(); }

bxCColorButton::bxCColorButton(bxColor color) : m_color(color) { EyedropMessage(); }

// Registered once per process. Windows gives the same number for the same name, so other code that
// registers the name gets the matching message.
UINT bxCColorButton::EyedropMessage() {
  static const UINT message = ::RegisterWindowMessageA("eyedropNOTIFYMSG");
  return message;
}

BOOL bxCColorButton::Create(LPCSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // The low four bits of the style hold the button type. They are replaced, since DrawItem is
  // called for owner-drawn buttons.
  return CButton::Create(caption, (style & ~0xFu) | BS_OWNERDRAW, rect, parent, id);
}

void bxCColorButton::PreSubclassWindow() {
  CButton::PreSubclassWindow();
  // Does the same for a button that comes from a dialog template and does not pass through Create.
  if ((GetStyle() & 0xF) != BS_OWNERDRAW) ModifyStyle(0xF, BS_OWNERDRAW);
}

// The parent hears BX_CBN_COLORCHANGING while GetColor still gives the old state, and
// BX_CBN_COLORCHANGED once the new one is in place. Setting the same colour does nothing, unless
// the button was showing no colour.
void bxCColorButton::SetColor(bxColor color, BOOL notify) {
  if (color == m_color && !(m_dwFlags & BX_CBS_NOCOLOR)) return;
  if (notify) NotifyParent(BX_CBN_COLORCHANGING);
  m_color = color;
  if (m_dwFlags & BX_CBS_NOCOLOR) SetFlags(m_dwFlags & ~BX_CBS_NOCOLOR);
  if (m_hWnd) Invalidate(FALSE);
  if (notify) NotifyParent(BX_CBN_COLORCHANGED);
}

// The pointer may be null when just the answer matters. In the no-colour state the result is FALSE
// and the colour 0.
BOOL bxCColorButton::GetColor(bxColor* color) const {
  if (m_dwFlags & BX_CBS_NOCOLOR) {
    if (color) *color = 0;
    return FALSE;
  }
  if (color) *color = m_color;
  return TRUE;
}

void bxCColorButton::SetFlags(DWORD flags) {
  m_dwFlags = flags;
  if (m_hWnd) Invalidate(FALSE);
}

// Sent, not posted, so the parent has dealt with the notification before the caller goes on.
void bxCColorButton::NotifyParent(UINT code) {
  const HWND parent = ::GetParent(m_hWnd);
  if (!parent) return;
  ::SendMessageA(parent, WM_COMMAND, static_cast<WPARAM>(MAKELONG(GetDlgCtrlID(), code)), static_cast<LPARAM>(m_hWnd));
}

void bxCColorButton::DrawItem(LPDRAWITEMSTRUCT item) {
  const HDC dc = item->hDC;
  RECT frame = item->rcItem;
  const bool pushed = (item->itemState & ODS_SELECTED) != 0;
  ::DrawFrameControl(dc, &frame, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (pushed ? DFCS_PUSHED : 0));
  // Moves the content by one pixel, so the button appears pressed in.
  if (pushed) ::OffsetRect(&frame, 1, 1);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  if (width <= 0 || height <= 0) return;
  FaceContent face{m_color, m_dwFlags, m_pfnDraw};
  const bool disabled = (item->itemState & ODS_DISABLED) != 0 || !IsWindowEnabled();
  ::DrawStateA(dc, 0, &DrawContent, reinterpret_cast<LPARAM>(&face), 0, frame.left, frame.top, width, height,
               DST_COMPLEX | (disabled ? DSS_DISABLED : DSS_NORMAL));
  if (item->itemState & ODS_FOCUS) {
    RECT focus = frame;
    if (m_dwFlags & BX_CBS_NOCOLOR) {
      ::InflateRect(&focus, -1, -1);
    } else {
      // With a colour the focus frame surrounds the swatch and leaves the arrow out.
      focus.right -= kArrowWidth;
      ::InflateRect(&focus, -2, -2);
    }
    ::DrawFocusRect(dc, &focus);
  }
}

CWnd* bxCColorButton::DialogParent() {
  CWnd* top = GetTopLevelParent();
  // Falls back to the main window if the button has no top-level parent or is itself the top
  // window.
  return top && top->m_hWnd != m_hWnd ? top : AfxGetMainWnd();
}

bxCColorFlyout* bxCColorButton::CreateFlyout() { return new bxCColorFlyout(GetParent()); }

// Counterpart of CreateFlyout: a change in how the flyout is made needs a matching change here.
void bxCColorButton::DestroyFlyout(bxCColorFlyout* flyout) { delete flyout; }

void bxCColorButton::RunFlyout() {
  RECT button{};
  GetWindowRect(&button);
  // A drop-down button opens the flyout below its left edge, the other kind beside its right edge.
  const POINT anchor = (m_dwFlags & BX_CBS_DROPDOWN) ? POINT{button.left, button.bottom}
                                                      : POINT{button.right, button.top - 1};
  bxCColorFlyout* flyout = CreateFlyout();
  if (!flyout) return;
  INT_PTR result = 0;
  {
    // Held for the modal run alone and given up before the choice is handled.
    bxCLibraryResources library;
    result = flyout->DoModalAt(anchor.x, anchor.y, BX_POPUP_ITEMMODE);
  }
  // The choice is posted, not carried out here, so the parent gets BX_CBN_FLYOUTCLOSED before the
  // colour notifications or a tool's dialog. The values are taken before DestroyFlyout frees the
  // flyout. The 1 in wParam asks SetColor to notify.
  if (result == BX_IDC_COLOR_WELL && flyout->GetChosenColor()) {
    PlayChoiceSound();
    PostMessage(BX_CBM_SETCOLOR, 1, static_cast<LPARAM>(*flyout->GetChosenColor()));
  } else if (result == BX_IDC_COLOR_TOOLS && flyout->GetChoice()) {
    PlayChoiceSound();
    // Arrives with lParam 0, which is how OnCommand tells a tool choice from a control's
    // notification.
    PostMessage(WM_COMMAND, flyout->GetChoice());
  }
  DestroyFlyout(flyout);
}

void bxCColorButton::TakeToolColor(bxColor color) {
  SetColor(color, TRUE);
  // SetColor returns early for an unchanged colour, so the repaint is asked for here as well.
  Invalidate(FALSE);
  if (CWnd* parent = GetParent()) parent->Invalidate();
}

void bxCColorButton::RunEyedropper() {
  const int width = ::GetSystemMetrics(SM_CXSCREEN), height = ::GetSystemMetrics(SM_CYSCREEN);
  // The right quarter of the screen's top eighth: on 1920 by 1080 this is {1440, 0, 1920, 135}.
  const RECT where{width - width / 4, 0, width, height / 8};
  char title[64]{};
  ::LoadStringA(bxLibraryInstance(), BX_IDS_EYEDROPPER, title, sizeof(title));
  // The tool reports back to this window with the registered message, which WindowProc picks up.
  // Until the window has been created the pointer owns the object and frees it on failure.
  auto dropper = std::make_unique<bxCEyedropWnd>(m_hWnd, EyedropMessage());
  if (dropper->Create(title, where)) {
    dropper.release();  // the window owns itself from here on
    return;
  }
  char text[128]{};
  ::LoadStringA(bxLibraryInstance(), BX_IDS_EYEDROPPER_ERROR, text, sizeof(text));
  ::MessageBoxA(m_hWnd, text, nullptr, MB_OK | MB_ICONERROR);
}

void bxCColorButton::RunMixer() {
  bxCColorPickerDialog picker(m_color & 0xFFFFFF, 0, DialogParent());
  if (picker.DoModal() == IDOK) TakeToolColor(picker.GetColor());
}

void bxCColorButton::RunSpectrum() {
  bxCSpectrumDialog spectrum(FALSE, DialogParent());
  INT_PTR result = 0;
  {
    bxCLibraryResources library;
    result = spectrum.DoModal();
  }
  if (result == IDOK) TakeToolColor(*spectrum.GetChosenColor());
}

BOOL bxCColorButton::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Other commands, and messages that come from a control, go on to the base class.
  if (lParam == 0) {
    switch (LOWORD(wParam)) {
      case BX_CB_EYEDROPPER:
        RunEyedropper();
        return TRUE;
      case BX_CB_MIXER:
        RunMixer();
        return TRUE;
      case BX_CB_SPECTRUM:
        RunSpectrum();
        return TRUE;
    }
  }
  return CButton::OnCommand(wParam, lParam);
}

LRESULT bxCColorButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Compared outside the switch because the number is known at run time and cannot be a case
  // label.
  if (message == EyedropMessage()) {
    // A zero wParam brings no colour: the message is consumed and the button keeps its state.
    if (wParam) TakeToolColor(static_cast<bxColor>(lParam));
    return 0;
  }
  switch (message) {
    case WM_LBUTTONUP: {
      // Read before the base class handles the release, since that handling can run other code and
      // move the focus.
      const bool focused = ::GetFocus() == m_hWnd;
      const LRESULT result = CButton::WindowProc(message, wParam, lParam);
      RECT client{};
      GetClientRect(&client);
      const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      // Releasing the button outside the client area cancels the click. The flyout is posted, so
      // the release is fully handled before the modal run starts.
      if (focused && ::PtInRect(&client, point)) PostMessage(BX_CBM_OPENFLYOUT);
      return result;
    }
    case WM_KEYUP: {
      const LRESULT result = CButton::WindowProc(message, wParam, lParam);
      // The space key opens the flyout on release, like the mouse.
      if (wParam == VK_SPACE) PostMessage(BX_CBM_OPENFLYOUT);
      return result;
    }
    case BX_CBM_OPENFLYOUT:
      // RunFlyout returns once the flyout is gone, so the two notifications enclose its whole
      // life, even when no flyout could be made.
      NotifyParent(BX_CBN_FLYOUTOPENING);
      RunFlyout();
      NotifyParent(BX_CBN_FLYOUTCLOSED);
      return 0;
    case BX_CBM_SETCOLOR:
      SetColor(static_cast<bxColor>(lParam), static_cast<BOOL>(wParam));
      return 0;
  }
  return CButton::WindowProc(message, wParam, lParam);
}
