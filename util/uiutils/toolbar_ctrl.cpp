// A toolbar control built in one call from a table of buttons.
#include <qndul50/dlgutils.h>

#include <platform/afx/module_state.h>

#include <vector>

BOOL bxCToolBarCtrl::CreateWithButtons(RECT* rect, CWnd* parent, UINT id, const bxToolButtonEntry* buttons, int count,
                                       LPCSTR bitmap, int images, SIZE imageSize, SIZE buttonSize, DWORD style) {
  if (!rect || count < 0 || (count > 0 && !buttons)) return FALSE;
  std::vector<TBBUTTON> records(static_cast<size_t>(count), TBBUTTON{});
  if (!CWnd::Create(TOOLBARCLASSNAMEA, nullptr, style, *rect, parent, id)) return FALSE;
  for (int i = 0; i < count; ++i) {
    TBBUTTON& record = records[static_cast<size_t>(i)];
    record.fsState = TBSTATE_ENABLED;
    record.fsStyle = static_cast<BYTE>(buttons[i].style & 0xFF);
    if (record.fsStyle & TBSTYLE_SEP) continue;
    record.iBitmap = buttons[i].image;
    record.idCommand = static_cast<int>(buttons[i].command);
  }
  if (imageSize.cx && imageSize.cy) SendMessage(TB_SETBITMAPSIZE, 0, MAKELONG(imageSize.cx, imageSize.cy));
  if (buttonSize.cx && buttonSize.cy) SendMessage(TB_SETBUTTONSIZE, 0, MAKELONG(buttonSize.cx, buttonSize.cy));
  TBADDBITMAP add{};
  if (IS_INTRESOURCE(bitmap)) {
    add = {AfxFindResourceHandle(bitmap, RT_BITMAP), reinterpret_cast<UINT_PTR>(bitmap)};
  } else {
    if (!m_bitmap.LoadBitmap(bitmap)) return FALSE;
    add = {0, static_cast<UINT_PTR>(m_bitmap.GetSafeHandle())};
  }
  SendMessage(TB_ADDBITMAP, static_cast<WPARAM>(images), reinterpret_cast<LPARAM>(&add));
  if (!AddButtons(count, records.data())) return FALSE;
  // One row, measured once the buttons and their sizes are in: the bounds
  // written back cover the buttons.
  SendMessage(TB_SETROWS, static_cast<WPARAM>(MAKELONG(1, TRUE)), reinterpret_cast<LPARAM>(rect));
  return TRUE;
}
