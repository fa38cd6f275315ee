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
  // The first update handler asked since m_bHandlerAsked was cleared: its
  // target, its map entry, and whether it answered or let routing go on.
  // While the command routes stay, a route whose first handler answered
  // can be taken straight to that handler.
  CCmdTarget* m_pFirstAskedTarget = nullptr;
  const AFX_MSGMAP_ENTRY* m_pFirstAskedEntry = nullptr;
  BOOL m_bFirstAskedAnswered = FALSE;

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
  // What updating one item through a route taught of it, for whoever
  // updates the item again while the command routes stay: nothing answered
  // and no update handler was asked (settled: there is nothing to ask), or
  // the first update handler asked answered (it can be asked straight),
  // with whether the route holds the command's own handler once that was
  // asked (-1 while it was not).
  struct Route {
    bool settled = false;
    CCmdTarget* handler = nullptr;
    const AFX_MSGMAP_ENTRY* entry = nullptr;
    signed char commandHandler = -1;
  };
  // What the route DoUpdate just took taught, from its answer and the
  // handlers it asked (m_bHandlerAsked cleared before it).
  Route LearntRoute(BOOL handled) const;
  // Asks the handler `route` learnt straight, as DoUpdate would have
  // reached it; TRUE when it answered. When it did and
  // `disableIfNoHandler` while it left the enabled state alone, the item
  // is enabled exactly when `target`'s route holds the command's handler.
  BOOL DoUpdateThrough(const Route& route, CCmdTarget* target, BOOL disableIfNoHandler);
  // Asks one update handler for command `id` as routing does: sets
  // m_bHandlerAsked (and the first-asked record when it is the first);
  // FALSE when the handler called ContinueRouting.
  BOOL AskHandler(CCmdTarget& handlerTarget, const AFX_MSGMAP_ENTRY& entry, UINT id);

 private:
  // Enables the item exactly when `target`'s route holds the command's
  // handler, known from `known` when it is not -1.
  void EnableByHandler(CCmdTarget& target, signed char known);
  // What the last EnableByHandler found, -1 when DoUpdate did not ask.
  signed char m_nCommandHandler = -1;
};

// Asks whether a command is enabled with no menu item or control behind the
// question, as a key that stands for a command asks before it runs one.
class PLATFORM_API CTestCmdUI : public CCmdUI {
 public:
  explicit CTestCmdUI(UINT id) { m_nID = id; }

  void Enable(BOOL on = TRUE) override;
  void SetCheck(int) override {}
  void SetRadio(BOOL) override {}
  void SetText(LPCSTR) override {}

  // TRUE when `target`'s route holds the command's handler and no update
  // handler on it disabled the command.
  BOOL IsEnabled(CCmdTarget* target);

  BOOL m_bEnabled = TRUE;
};
