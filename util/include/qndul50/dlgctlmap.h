// bxCDlgControlMap: routes the notifications, data exchange, validation and
// refresh of dialog controls to per-control hooks. Each window is bound to a
// zero-terminated list of control ids (owned by the caller); a derived class
// implements the hooks once for every window that shows those controls.
// While data is loaded into controls the map is busy: the change
// notifications that loading causes are not taken for user input.
#pragma once

#include <platform/afx/data_exchange.h>
#include <platform/afx/maps.h>
#include <platform/afx/wnd.h>
#include <qndul50/export.h>

class QNDUL_API bxCDlgControlMap {
 public:
  bxCDlgControlMap();
  virtual ~bxCDlgControlMap();
  bxCDlgControlMap(const bxCDlgControlMap&) = delete;
  bxCDlgControlMap& operator=(const bxCDlgControlMap&) = delete;

  // Binds `ids` (ended by 0) to the window; FALSE when it cannot be stored.
  virtual BOOL SetAt(CWnd* key, const UINT* ids);
  virtual BOOL RemoveKey(CWnd* key);

  virtual void OnControlClicked(CWnd* key, UINT id);
  virtual void OnControlChanged(CWnd* key, UINT id);
  virtual void OnControlSelChange(CWnd* key, UINT id);
  virtual void OnControlEditChange(CWnd* key, UINT id);
  virtual void OnControlSetFocus(CWnd* key, UINT id);
  virtual void OnControlKillFocus(CWnd* key, UINT id);
  virtual void OnControlScroll(CWnd* key, UINT id, UINT code, UINT position);
  // Hooks the map never calls, for derived classes' own use.
  virtual BOOL OnUserHook1();
  virtual void OnUserHook2(LPARAM value);
  virtual BOOL OnUserHook3();
  virtual void OnExchangeControl(CDataExchange* dx, UINT id);
  virtual BOOL OnValidateControl(CWnd* key, UINT id);
  virtual void OnUpdateControl(CWnd* key, UINT id);

  BOOL HasKey(CWnd* key) const;
  BOOL Contains(CWnd* key, UINT id) const;

  // For the exchange's window: OnExchangeControl for each of its ids.
  void DoDataExchange(CDataExchange* dx);
  void UpdateControls(CWnd* key);
  // FALSE at the first id that does not validate; TRUE for an unbound key.
  BOOL ValidateControls(CWnd* key);
  // For every bound window that exists and lists the id.
  void ValidateControl(UINT id);
  void UpdateControl(UINT id);
  void ExchangeControlData(UINT id, BOOL save);
  void UpdateAll();
  void DoDataExchangeAll(BOOL save);

  // Called from a window's command and scroll handling: TRUE (result 0)
  // when the map handled the message.
  BOOL OnCommand(CWnd* key, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  BOOL DispatchCommand(CWnd* key, UINT id, UINT code);

  BOOL IsBusy() const { return m_bBusy; }

 private:
  const UINT* IdsOf(CWnd* key) const;
  // Calls `visit` for every bound window whose handle is set.
  template <class Visit>
  void ForEachLiveKey(Visit visit);

  CMapPtrToPtr m_map;
  BOOL m_bBusy = FALSE;
};
