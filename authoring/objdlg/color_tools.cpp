#include "objdlg/color_tools.h"

#include <platform/afx/message_box.h>
#include <platform/user.h>
#include <qndul50/colorbutton.h>
#include <qndul50/ctlclass.h>
#include <qndul50/eyedropper.h>
#include <qndul50/ulstrings.h>

#include <memory>

namespace {

constexpr DWORD kPickerFlags = 1;
constexpr int kToolImageWidth = 23;
constexpr int kToolImageHeight = 21;
constexpr UINT kToolCommands[3] = {BX_CB_EYEDROPPER, BX_CB_MIXER, BX_CB_SPECTRUM};
constexpr UINT kToolTipIds[3] = {BX_IDS_EYEDROPPER, BX_IDS_MIXER, BX_IDS_SPECTRUM};

}  // namespace

UINT EyedropNotifyMessage() {
  static const UINT message = ::RegisterWindowMessageA("eyedropNOTIFYMSG");
  return message;
}

CString LibraryString(UINT id) {
  char text[256]{};
  ::LoadStringA(bxLibraryInstance(), id, text, sizeof text);
  return CString(text);
}

HWND StartEyedropper(HWND owner) {
  const int width = ::GetSystemMetrics(SM_CXSCREEN);
  const int height = ::GetSystemMetrics(SM_CYSCREEN);
  const RECT corner{width - width / 4, 0, width, height / 8};
  auto frame = std::make_unique<bxCEyedropWnd>(owner, EyedropNotifyMessage());
  if (!frame->Create(LibraryString(BX_IDS_EYEDROPPER), corner)) {
    AfxMessageBox(LibraryString(BX_IDS_EYEDROPPER_ERROR), MB_ICONERROR);
    return 0;
  }
  return frame.release()->m_hWnd;
}

BOOL PickColorWithDialog(UINT command, COLORREF current, CWnd* parent, COLORREF& chosen) {
  if (command == BX_CB_MIXER) {
    bxCColorPickerDialog picker(current, kPickerFlags, parent);
    if (picker.DoModal() != IDOK) return FALSE;
    chosen = picker.GetColor();
    return TRUE;
  }
  bxCSpectrumDialog spectrum(FALSE, parent);
  if (spectrum.DoModal() != IDOK) return FALSE;
  chosen = *spectrum.GetChosenColor();
  return TRUE;
}

bxColorToolTips::bxColorToolTips() {
  for (int i = 0; i < 3; ++i) texts[i] = LibraryString(kToolTipIds[i]);
}

BOOL CreateColorToolBar(CWnd* owner, int placeholder, SIZE buttonSize, HBITMAP& bitmap, CToolBarCtrl& bar,
                        CToolTipCtrl& tip, const bxColorToolTips& tips) {
  const HWND place = ::GetDlgItem(owner->m_hWnd, placeholder);
  if (!place) return FALSE;
  RECT where{};
  ::GetWindowRect(place, &where);
  owner->ScreenToClient(&where);
  ::DestroyWindow(place);
  if (!bitmap) bitmap = ::LoadBitmapA(bxLibraryInstance(), "IDBM_COMMON_COLORPICK");
  if (!bitmap) return FALSE;
  TBBUTTON buttons[5]{};
  for (int i = 0; i < 5; ++i) {
    if (i % 2) {
      buttons[i].fsStyle = TBSTYLE_SEP;
      continue;
    }
    buttons[i].iBitmap = i / 2;
    buttons[i].idCommand = static_cast<int>(kToolCommands[i / 2]);
    buttons[i].fsState = TBSTATE_ENABLED;
    buttons[i].fsStyle = TBSTYLE_BUTTON;
  }
  const DWORD style = WS_CHILD | WS_VISIBLE | CCS_NODIVIDER | CCS_NORESIZE | CCS_NOPARENTALIGN | TBSTYLE_FLAT;
  const HWND strip = ::CreateToolbarEx(owner->m_hWnd, style, static_cast<UINT>(placeholder), 3, 0,
                                       static_cast<UINT_PTR>(bitmap), buttons, 5, buttonSize.cx, buttonSize.cy,
                                       kToolImageWidth, kToolImageHeight, sizeof(TBBUTTON));
  if (!strip || !bar.Attach(strip)) return FALSE;
  bar.SetWindowPos(nullptr, where.left, where.top, where.right - where.left, where.bottom - where.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
  if (!tip.Create(owner, TTS_ALWAYSTIP)) return TRUE;
  for (int i = 0; i < 3; ++i) {
    RECT button{};
    bar.SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(i * 2), reinterpret_cast<LPARAM>(&button));
    tip.AddTool(&bar, tips.texts[i], &button, kToolCommands[i]);
  }
  bar.SendMessage(TB_SETTOOLTIPS, static_cast<WPARAM>(tip.m_hWnd));
  return TRUE;
}
