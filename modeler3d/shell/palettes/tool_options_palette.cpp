#include "shell/palettes/tool_options_palette.h"

#include <platform/user.h>

BEGIN_MESSAGE_MAP(ToolOptionsPalette, CMiniFrameWnd)
  ON_WM_ACTIVATE()
  ON_MESSAGE(kReturnActivationMessage, OnReturnActivation)
END_MESSAGE_MAP()

int ToolOptionsPalette::Create(UINT captionId, const RECT& rect, CWnd* parent) {
  CString caption;
  if (!caption.LoadString(captionId)) return -1;
  const BOOL made = CMiniFrameWnd::Create(nullptr, caption,
                                         WS_POPUP | WS_CAPTION | WS_SYSMENU | MFS_MOVEFRAME | MFS_4THICKFRAME, rect,
                                         parent);
  ownedByWindow_ = made != FALSE;
  return made;
}

void ToolOptionsPalette::FitClient(int width, int height) {
  CRect window, client;
  GetWindowRect(&window);
  GetClientRect(&client);
  SetWindowPos(nullptr, 0, 0, window.Width() - client.Width() + width, window.Height() - client.Height() + height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  Invalidate(TRUE);
}

void ToolOptionsPalette::SetControlFont(CWnd& control) {
  control.SendMessage(WM_SETFONT, static_cast<WPARAM>(::GetStockObject(ANSI_VAR_FONT)), TRUE);
}

BOOL ToolOptionsPalette::MakeButton(CButton& button, UINT textId, DWORD style, const RECT& rect, UINT id) {
  // A string with a tool tip after its line break gives the prompt.
  CString text;
  text.LoadString(textId);
  if (const int end = text.Find('\n'); end >= 0) text = text.Left(end);
  if (!button.Create(text, WS_CHILD | WS_VISIBLE | style, rect, this, id)) return FALSE;
  SetControlFont(button);
  return TRUE;
}

void ToolOptionsPalette::FocusOwner() {
  if (CWnd* owner = GetParent()) owner->SetFocus();
}

void ToolOptionsPalette::OnActivate(UINT state, CWnd* other, BOOL minimized) {
  CMiniFrameWnd::OnActivate(state, other, minimized);
  // A click activates the palette so that the click acts; any other
  // activation goes back to the main window, where the typing goes.
  if (state == WA_ACTIVE) PostMessage(kReturnActivationMessage);
}

LRESULT ToolOptionsPalette::OnReturnActivation(WPARAM, LPARAM) {
  if (CWnd* main = AfxGetMainWnd()) main->SetActiveWindow();
  return 0;
}

void ToolOptionsPalette::PostNcDestroy() {
  // A window that failed in its creation leaves the object to its maker.
  if (!ownedByWindow_) return;
  tool_.ForgetPalette();
  delete this;
}

BOOL OpenBesideToolButton(ToolOptionsPalette& palette, CWnd* parent, UINT captionId, UINT buttonId, SIZE size) {
  PaletteFrame* frame = InstalledPaletteFrame();
  CRect place = frame ? frame->ToolButtonScreenRect(buttonId) : CRect();
  if (place.IsRectEmpty()) return FALSE;
  place.OffsetRect(2 * place.Width(), 0);
  place.right = place.left + size.cx;
  place.bottom = place.top + size.cy;
  return palette.Create(captionId, place, parent) > 0;
}
