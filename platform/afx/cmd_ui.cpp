// Applying command-update answers to the controls that carry commands.
#include <platform/afx/cmd_ui.h>
#include <platform/afx/controls.h>
#include <platform/afx/msg_map.h>

// Asks command targets how a command should look and applies their answers to a menu item or a
// control. DoUpdate sends the question through the target's OnCmdMsg, which calls AskHandler on
// matching entries until one answers; DoUpdateThrough goes straight to an entry learnt earlier.
// The handler replies through Enable, SetCheck, SetRadio or SetText, and m_bEnableChanged tells
// whether the enabled state was settled, so that EnableByHandler steps in only when it was not.
// LearntRoute reports what may be kept for next time; m_bHandlerAsked must be cleared by the
// caller before a pass it wants to learn from.
void CCmdUI::Enable(BOOL on) {
  if (m_hMenu && m_pSubMenu) {
    // Popup entries are not changed on behalf of their first command.
  } else if (m_hMenu) {
    ::EnableMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED));
  } else if (m_pOther) {
    // A control losing its enabled state gives the focus away first.
    if (!on && ::GetFocus() == m_pOther->m_hWnd) {
      if (HWND parent = ::GetParent(m_pOther->m_hWnd)) ::SendMessageA(parent, WM_NEXTDLGCTL, 0, FALSE);
    }
    m_pOther->EnableWindow(on);
  }
  m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int check) {
  if (m_hMenu && m_pSubMenu) return;
  // A menu item shows no third state here: check 2 marks it just as 1 does, while a button gets
  // the value unchanged.
  if (m_hMenu)
    ::CheckMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
  else if (m_pOther && (m_pOther->SendMessage(WM_GETDLGCODE) & DLGC_BUTTON))
    m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(check));
}

void CCmdUI::SetRadio(BOOL on) {
  if (m_hMenu && m_pSubMenu) return;
  // With the item as its own whole range, no neighbour loses its mark.
  if (m_hMenu && on)
    ::CheckMenuRadioItem(m_hMenu, m_nIndex, m_nIndex, m_nIndex, MF_BYPOSITION);
  else
    SetCheck(on ? 1 : 0);
}

void CCmdUI::SetText(LPCSTR text) {
  if (m_hMenu && m_pSubMenu) return;
  if (m_hMenu) {
    // The new text keeps the item's enabled and checked state.
    const UINT kept = ::GetMenuState(m_hMenu, m_nIndex, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
    ::ModifyMenuA(m_hMenu, m_nIndex, MF_BYPOSITION | MF_STRING | kept, m_nID, text);
  } else if (m_pOther) {
    m_pOther->SetWindowText(text);
  }
}

BOOL CCmdUI::AskHandler(CCmdTarget& handlerTarget, const AFX_MSGMAP_ENTRY& entry, UINT id) {
  const BOOL first = !m_bHandlerAsked;
  m_bHandlerAsked = TRUE;
  m_bContinueRouting = FALSE;
  AFX_DISPATCH call{WM_COMMAND, 0, 0, static_cast<int>(LOWORD(CN_UPDATE_COMMAND_UI)), id, this, 0};
  // A handler that ran but called ContinueRouting counts as not answering, which makes OnCmdMsg
  // try the next entry.
  const BOOL answered = entry.pfnDispatch(handlerTarget, call) && !m_bContinueRouting;
  // Only the first entry asked is recorded. If it passes and a later one answers,
  // m_bFirstAskedAnswered stays false and LearntRoute keeps no route.
  if (first) {
    m_nCommandHandler = -1;
    m_pFirstAskedTarget = &handlerTarget;
    m_pFirstAskedEntry = &entry;
    m_bFirstAskedAnswered = answered;
  }
  return answered;
}

void CCmdUI::EnableByHandler(CCmdTarget& target, signed char known) {
  // -1 means not known yet. Given an info record, CCmdTarget::OnCmdMsg fills it in and returns
  // without running the command.
  if (known < 0) {
    AFX_CMDHANDLERINFO info{};
    known = target.OnCmdMsg(m_nID, CN_COMMAND, this, &info) ? 1 : 0;
  }
  m_nCommandHandler = known;
  Enable(known != 0);
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler) {
  if (!target) return FALSE;
  m_bEnableChanged = FALSE;
  m_bContinueRouting = FALSE;
  m_nCommandHandler = -1;
  const BOOL handled = target->OnCmdMsg(m_nID, static_cast<int>(CN_UPDATE_COMMAND_UI), this, nullptr);
  if (disableIfNoHandler && !m_bEnableChanged) EnableByHandler(*target, -1);
  return handled;
}

BOOL CCmdUI::DoUpdateThrough(const Route& route, CCmdTarget* target, BOOL disableIfNoHandler) {
  if (!route.handler || !route.entry) return FALSE;
  // The handler may change what holds `route`.
  const signed char commandHandler = route.commandHandler;
  m_bEnableChanged = FALSE;
  if (!AskHandler(*route.handler, *route.entry, m_nID)) return FALSE;
  if (target && disableIfNoHandler && !m_bEnableChanged) EnableByHandler(*target, commandHandler);
  return TRUE;
}

CCmdUI::Route CCmdUI::LearntRoute(BOOL handled) const {
  // No entry was even asked, so the route is settled as having no handler.
  if (!handled && !m_bHandlerAsked) return {true};
  if (handled && m_bHandlerAsked && m_bFirstAskedAnswered)
    return {false, m_pFirstAskedTarget, m_pFirstAskedEntry, m_nCommandHandler};
  return {};
}

void CTestCmdUI::Enable(BOOL on) {
  m_bEnabled = on;
  m_bEnableChanged = TRUE;
}

BOOL CTestCmdUI::IsEnabled(CCmdTarget* target) {
  // Stays TRUE if the target is null, since DoUpdate then returns at once.
  m_bEnabled = TRUE;
  m_bHandlerAsked = FALSE;
  DoUpdate(target, TRUE);
  return m_bEnabled;
}
