/*
 * Runs a floating panel that steers a show by buttons and sliders. User input goes out: OnCommand
 * and WM_HSCROLL have bxShowPanelCommands turn a control id into an action, and Send passes its
 * commands to the show object. The show's state comes in as messages, which OnShowMessage puts on
 * the controls. Keyboard focus is only borrowed: taking it sets m_hFocusPending, and ReturnFocus,
 * called once input has been handled, gives it to the window in m_hFocusTarget.
 */
#include "actors/show_control_panel.h"

#include <platform/user.h>
#include <platform/user/common_controls.h>
#include <qnden50/objects.h>

namespace {

// The six buttons in command order, a separator between each two.
constexpr std::array<UINT, 6> kButtons{kShowPanelPrevious, kShowPanelNext, kShowPanelRestart,
                                       kShowPanelPause,    kShowPanelBlank, kShowPanelStop};
constexpr int kButtonImageWidth = 16, kButtonImageHeight = 15;
constexpr int kSliderPage = 8, kSliderLine = 2;
// Until the show first asks for it the panel waits off-screen.
constexpr int kOffScreen = -500;

}  // namespace

bxCShowControlPanel::bxCShowControlPanel(qxObject* show) : bxCDialog(kTemplate, nullptr), m_pShow(show) {}

BOOL bxCShowControlPanel::CreatePanel(CWnd* parent) {
  // A floating window with its caption, not the base's captionless child panel.
  return CDialog::Create(MAKEINTRESOURCEA(kTemplate), parent);
}

BOOL bxCShowControlPanel::AttachToolBar() {
  if (!m_toolBar.SubclassDlgItem(kToolBar, this)) return FALSE;
  // The structure size has to be told before buttons are added, and the image size before the
  // bitmap.
  m_toolBar.SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
  m_toolBar.SendMessage(TB_SETBITMAPSIZE, 0, MAKELONG(kButtonImageWidth, kButtonImageHeight));
  TBADDBITMAP bitmap{AfxGetResourceHandle(), kButtonsBitmap};
  if (m_toolBar.SendMessage(TB_ADDBITMAP, kButtons.size(), reinterpret_cast<LPARAM>(&bitmap)) < 0) return FALSE;
  // Six buttons need 11 entries: the buttons take the even places 0 to 10 and the separators the
  // odd ones between.
  std::array<TBBUTTON, 2 * kButtons.size() - 1> entries{};
  for (size_t i = 0; i < kButtons.size(); ++i) {
    TBBUTTON& button = entries[2 * i];
    button.iBitmap = static_cast<int>(i);
    button.idCommand = static_cast<int>(kButtons[i]);
    button.fsState = TBSTATE_ENABLED;
    const bool check = kButtons[i] == kShowPanelPause || kButtons[i] == kShowPanelBlank;
    button.fsStyle = static_cast<BYTE>(check ? TBSTYLE_CHECK : TBSTYLE_BUTTON);
    if (i + 1 < kButtons.size()) entries[2 * i + 1].fsStyle = TBSTYLE_SEP;
  }
  return m_toolBar.AddButtons(static_cast<int>(entries.size()), entries.data());
}

BOOL bxCShowControlPanel::OnInitDialog() {
  if (!AttachToolBar()) {
    EndDialog(-1);
    return FALSE;
  }
  // Tip i goes with kButtons[i], the index TipText uses, so the strings must keep the button
  // order.
  for (size_t i = 0; i < m_tips.size(); ++i) m_tips[i].LoadString(kFirstTip + static_cast<UINT>(i));
  for (auto [slider, id] : {std::pair{&m_speed, kShowPanelSpeed}, std::pair{&m_volume, kShowPanelVolume}}) {
    slider->SubclassDlgItem(id, this);
    slider->SetRange(0, kSliderLevels);
    slider->SetPageSize(kSliderPage);
    slider->SetLineSize(kSliderLine);
  }
  SetWindowPos(nullptr, kOffScreen, kOffScreen, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return bxCDialog::OnInitDialog();
}

DWORD bxCShowControlPanel::GetHelpContextId(HWND& control, int topic) {
  if (control != m_toolBar.m_hWnd) return bxCDialog::GetHelpContextId(control, topic);
  POINT at{};
  ::GetCursorPos(&at);
  ::ScreenToClient(control, &at);
  const auto index = m_toolBar.SendMessage(TB_HITTEST, 0, reinterpret_cast<LPARAM>(&at));
  TBBUTTON button{};
  if (index < 0 || !m_toolBar.GetButton(static_cast<int>(index), &button) || (button.fsStyle & TBSTYLE_SEP) != 0)
    return 0;
  // Topic in the high word, command in the low one: topic 1 and command 100 give 0x10064.
  return static_cast<DWORD>(topic) << 16 | LOWORD(static_cast<DWORD>(button.idCommand));
}

void bxCShowControlPanel::Send(const bxShowPanelAction& action) {
  // Recorded first, so the flag already stands while the show carries out the commands.
  if (action.stop) m_bStopRequested = TRUE;
  for (const bxShowCommand& c : action.commands) {
    qxShowCommandRecord record{c.command, c.value, nullptr};
    qxShowCommand(m_pShow, &record);
  }
}

void bxCShowControlPanel::ReturnFocus() {
  if (m_hFocusPending == 0) return;
  // Cleared before SetFocus, which sends focus messages at once; a nested call then stops at the
  // test above.
  m_hFocusPending = 0;
  if (::IsWindow(m_hFocusTarget)) ::SetFocus(m_hFocusTarget);
}

BOOL bxCShowControlPanel::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  BOOL handled = TRUE;
  if (id >= kShowPanelPrevious && id <= kShowPanelStop) {
    // A check button has already taken its new state: the pauses are read
    // as they stood before the click only for the other buttons.
    const bxShowPauseButtons pause{m_toolBar.IsButtonChecked(kShowPanelPause),
                                   m_toolBar.IsButtonChecked(kShowPanelBlank)};
    Send(bxShowPanelCommands(id, pause));
  } else if (id != 0) {
    // Id 0, which kPanelShowMessage posts, skips the base and only returns the focus.
    handled = bxCDialog::OnCommand(wParam, lParam);
  }
  ReturnFocus();
  return handled;
}

// The base is not called, so the window survives and kPanelShowMessage can bring it back.
void bxCShowControlPanel::OnCancel() {
  // The close box hides the panel; the show hears that it went.
  ShowWindow(SW_HIDE);
  m_bVisible = FALSE;
  Send(bxShowPanelCommands(kShowPanelClose, {}));
}

BOOL bxCShowControlPanel::TipText(NMHDR* header) const {
  auto* tip = reinterpret_cast<NMTTDISPINFOA*>(header);
  for (size_t i = 0; i < kButtons.size(); ++i) {
    if (header->idFrom != kButtons[i]) continue;
    // szText holds 80 characters, so a longer tip is cut to 79 and a terminating null.
    lstrcpynA(tip->szText, m_tips[i], sizeof tip->szText);
    tip->lpszText = tip->szText;
    return TRUE;
  }
  return FALSE;
}

LRESULT bxCShowControlPanel::OnShowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kPanelShowMessage:
      if (wParam == 0) return 0;
      ShowWindow(SW_SHOWNA);
      // Only the first showing moves the panel, from its off-screen place to 0, 0; later ones
      // leave it where the user put it.
      if (m_bFirstShow) {
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_bFirstShow = FALSE;
      }
      m_bVisible = TRUE;
      m_hFocusPending = m_hWnd;
      // Posted, not sent, so the focus goes back through OnCommand once the present message is
      // done.
      PostMessage(WM_COMMAND, 0, 0);
      return TRUE;
    case kPanelHideMessage:
      if (wParam != 0) {
        ShowWindow(SW_HIDE);
        m_bVisible = FALSE;
      }
      return 0;
    case kPanelVolumeMessage: m_volume.SetPos(static_cast<int>(wParam)); return 0;
    case kPanelSpeedMessage: m_speed.SetPos(static_cast<int>(wParam)); return 0;
    case kPanelPausedMessage:
      // With wParam 0, Pause is down and enabled while Blank is up and disabled; any other value
      // swaps them, so only the pause in force can be clicked off.
      m_toolBar.CheckButton(kShowPanelPause, wParam == 0);
      m_toolBar.CheckButton(kShowPanelBlank, wParam != 0);
      m_toolBar.EnableButton(kShowPanelPause, wParam == 0);
      m_toolBar.EnableButton(kShowPanelBlank, wParam != 0);
      return 0;
    case kPanelRunsMessage:
      for (UINT id : {kShowPanelPause, kShowPanelBlank}) {
        m_toolBar.CheckButton(static_cast<int>(id), FALSE);
        m_toolBar.EnableButton(static_cast<int>(id), TRUE);
      }
      return 0;
    case kPanelSlideMessage: {
      const auto* slide = reinterpret_cast<const qxShowSlideNotice*>(lParam);
      SetWindowText(slide != nullptr && slide->name != nullptr ? slide->name : "");
      // Without a notice both buttons are disabled; with one, Previous goes off when first is set
      // and Next when last is.
      m_toolBar.EnableButton(kShowPanelPrevious, slide != nullptr && slide->first == 0);
      m_toolBar.EnableButton(kShowPanelNext, slide != nullptr && slide->last == 0);
      return 0;
    }
    // WindowProc's range test lets every message between the two ends in here, so a new one needs
    // its own case or it would replace the focus target.
    default:  // kPanelFocusMessage
      m_hFocusTarget = static_cast<HWND>(lParam);
      return 0;
  }
}

LRESULT bxCShowControlPanel::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= kPanelShowMessage && message <= kPanelFocusMessage) return OnShowMessage(message, wParam, lParam);
  switch (message) {
    case WM_SETFOCUS:
      // ReturnFocus tests this only for zero; the panel's own handle stands in when no window lost
      // the focus.
      m_hFocusPending = wParam != 0 ? static_cast<HWND>(wParam) : m_hWnd;
      break;
    case WM_NCACTIVATE:
      // The caption keeps its active look while the show has the focus.
      bxCDialog::WindowProc(message, TRUE, lParam);
      return TRUE;
    case WM_HSCROLL: {
      const UINT code = LOWORD(wParam);
      const auto slider = static_cast<HWND>(lParam);
      if ((code == TB_THUMBPOSITION || code == TB_THUMBTRACK) && slider != 0) {
        const UINT id = static_cast<UINT>(::GetDlgCtrlID(slider));
        Send(bxShowPanelCommands(id, {}, static_cast<LONG>(::SendMessageA(slider, TBM_GETPOS, 0, 0))));
      }
      ReturnFocus();
      return 0;
    }
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (header != nullptr && header->code == static_cast<UINT>(NM_SETFOCUS)) {
        // Only marked, not returned: the return waits for a later command, scroll, notification or
        // paint.
        m_hFocusPending = GetParent() != nullptr ? GetParent()->m_hWnd : m_hWnd;
        return 0;
      }
      if (header != nullptr && header->code == TTN_NEEDTEXTA && TipText(header)) return 0;
      const LRESULT result = bxCDialog::WindowProc(message, wParam, lParam);
      ReturnFocus();
      return result;
    }
    case WM_PAINT: {
      const LRESULT result = bxCDialog::WindowProc(message, wParam, lParam);
      ReturnFocus();
      return result;
    }
    default: break;
  }
  return bxCDialog::WindowProc(message, wParam, lParam);
}

std::unique_ptr<qndShowController> bxCreateShowControlPanel(qxObject* presentation, CWnd* parent) {
  auto panel = std::make_unique<bxCShowControlPanel>(presentation);
  // On failure the unique_ptr destroys the panel, and the caller gets null.
  if (!panel->CreatePanel(parent)) return nullptr;
  return panel;
}
