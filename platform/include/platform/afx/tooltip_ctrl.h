// The framework class of the tooltip common control: creation, tools given
// by a window and an id or a rectangle, and the relay of mouse messages.
#pragma once

#include <platform/afx/wnd.h>
#include <platform/user/common_controls.h>

class PLATFORM_API CToolTipCtrl : public CWnd {
  DECLARE_DYNAMIC(CToolTipCtrl)
 public:
  // A top-most popup owned by `parent`.
  using CWnd::Create;
  BOOL Create(CWnd* parent, DWORD style = 0);

  // A tool for the whole of `window` (TTF_IDISHWND), or for `rect` of it
  // under `id` when a rectangle is given.
  BOOL AddTool(CWnd* window, LPCSTR text, const RECT* rect = nullptr, UINT_PTR id = 0);
  void DelTool(CWnd* window, UINT_PTR id = 0);
  void UpdateTipText(LPCSTR text, CWnd* window, UINT_PTR id = 0);
  int GetToolCount() const { return static_cast<int>(SendMessage(TTM_GETTOOLCOUNT)); }
  void Activate(BOOL activate) { SendMessage(TTM_ACTIVATE, static_cast<WPARAM>(activate)); }
  void RelayEvent(LPMSG message) { SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(message)); }

 private:
  TOOLINFOA Tool(CWnd* window, const RECT* rect, UINT_PTR id, LPCSTR text) const;
};
