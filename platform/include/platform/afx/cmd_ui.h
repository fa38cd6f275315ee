// CCmdUI: asks a command's update handler whether the command is enabled,
// checked or has another text, and applies the answer to the control or
// menu item that carries the command.
#pragma once

#include <platform/afx/cmd_target.h>

class CMenu;
class CWnd;

class PLATFORM_API CCmdUI {
 public:
  CCmdUI() = default;
  virtual ~CCmdUI() = default;

  UINT m_nID = 0;
  UINT m_nIndex = 0;
  UINT m_nIndexMax = 0;
  HMENU m_hMenu = 0;         // the menu holding the item, when it is one
  CWnd* m_pOther = nullptr;  // the control carrying the command, when it is one
  // The popup that the menu item at m_nIndex opens, when the query is for a
  // popup entry (m_nID is then the popup's first command). Enable, SetCheck,
  // SetRadio and SetText leave a popup entry alone; a handler that serves
  // the popup enables or greys it by position in m_hMenu itself.
  CMenu* m_pSubMenu = nullptr;
  BOOL m_bEnableChanged = FALSE;
  BOOL m_bContinueRouting = FALSE;
  // Set when an update handler on the route was asked (whether it answered
  // or let routing go on); whoever reads it clears it before routing.
  BOOL m_bHandlerAsked = FALSE;

  virtual void Enable(BOOL on = TRUE);
  virtual void SetCheck(int check = 1);
  virtual void SetRadio(BOOL on = TRUE);
  virtual void SetText(LPCSTR text);
  // Called by an update handler that wants later targets asked as well.
  void ContinueRouting() { m_bContinueRouting = TRUE; }

  // Routes the update query to `target`; when nothing answered and
  // `disableIfNoHandler`, the item is enabled exactly when the command has
  // a handler.
  BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);
};
