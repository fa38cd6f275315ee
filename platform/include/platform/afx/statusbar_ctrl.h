// The framework class of the status bar common control: creation and the
// part texts.
#pragma once

#include <platform/afx/wnd.h>
#include <platform/user/common_controls.h>

class PLATFORM_API CStatusBarCtrl : public CWnd {
  DECLARE_DYNAMIC(CStatusBarCtrl)
 public:
  // The bar lays itself out along its parent's bottom edge unless the style
  // holds CCS_NORESIZE, when `rect` is kept.
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  BOOL SetText(LPCSTR text, int part, int type) {
    return SendMessage(SB_SETTEXTA, static_cast<WPARAM>(part | type), reinterpret_cast<LPARAM>(text)) != 0;
  }
  // The text of `part` into `text` (may be null); its length.
  int GetText(LPSTR text, int part) const {
    return LOWORD(SendMessage(SB_GETTEXTA, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text)));
  }
  BOOL SetParts(int count, const int* rightEdges) {
    return SendMessage(SB_SETPARTS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(rightEdges)) != 0;
  }
  BOOL GetRect(int part, RECT* rect) const {
    return SendMessage(SB_GETRECT, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(rect)) != 0;
  }
};
