// CHotKeyCtrl: the framework's hot-key field over "msctls_hotkey32".
#pragma once

#include <platform/afx/wnd.h>
#include <platform/user/hotkey.h>

class CHotKeyCtrl : public CWnd {
 public:
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(HOTKEY_CLASSA, nullptr, style, rect, parent, id);
  }
  void SetHotKey(WORD key, WORD modifiers) {
    SendMessage(HKM_SETHOTKEY, MAKEWORD(static_cast<BYTE>(key), static_cast<BYTE>(modifiers)));
  }
  // LOBYTE the key, HIBYTE the modifiers.
  DWORD GetHotKey() const { return static_cast<DWORD>(SendMessage(HKM_GETHOTKEY)); }
  void GetHotKey(WORD& key, WORD& modifiers) const {
    const DWORD value = GetHotKey();
    key = LOBYTE(LOWORD(value));
    modifiers = HIBYTE(LOWORD(value));
  }
  void SetRules(WORD refused, WORD instead) { SendMessage(HKM_SETRULES, refused, static_cast<LPARAM>(instead)); }
};
