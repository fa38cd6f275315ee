// Message map look-up and command routing through a target's map chain.
#include <platform/afx/cmd_target.h>
#include <platform/afx/cmd_ui.h>
#include <platform/afx/msg_map.h>

#include <atomic>

#include "msg_map_cache.h"

namespace {

std::atomic<UINT> g_routeGeneration{1};

// RegisterWindowMessage hands out ids from here on.
constexpr UINT kFirstRegisteredMessage = 0xC000;

}  // namespace

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

UINT AfxGetCommandRouteGeneration() { return g_routeGeneration.load(std::memory_order_relaxed); }
void AfxCommandRoutesChanged() { g_routeGeneration.fetch_add(1, std::memory_order_relaxed); }

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
  static const AFX_MSGMAP map = {nullptr, entries};
  return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id) {
  if (message == 0) return nullptr;
  if (message < kFirstRegisteredMessage) return afx_map::Matches(map, message, code, id).First();
  // A registered message's entries carry the id where it is kept, which
  // can change after the look-up: these are walked every time.
  for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->pfnDispatch; ++entry) {
      const UINT entry_message = entry->pnRegistered ? *entry->pnRegistered : entry->nMessage;
      if (entry_message != message || entry_message == 0) continue;
      if (entry->nCode == code && entry->nID <= id && id <= entry->nLastID) return entry;
    }
  }
  return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  // The high word names the message (0 for WM_COMMAND), the low word the
  // notification code; CN_UPDATE_COMMAND_UI is all ones.
  UINT message = WM_COMMAND;
  UINT code = LOWORD(nCode);
  if (static_cast<UINT>(nCode) != CN_UPDATE_COMMAND_UI && HIWORD(nCode) != 0) message = HIWORD(nCode);
  // Entry by entry, so an _EX handler that declines, or an update handler
  // that calls ContinueRouting, lets a later entry (or a base class's, or a
  // later target) have the command.
  CCmdUI* const update =
      static_cast<UINT>(nCode) == CN_UPDATE_COMMAND_UI && !pHandlerInfo ? static_cast<CCmdUI*>(pExtra) : nullptr;
  for (const AFX_MSGMAP_ENTRY* entry : afx_map::Matches(GetMessageMap(), message, code, nID)) {
    if (update) {
      if (update->AskHandler(*this, *entry, nID)) return TRUE;
      continue;
    }
    if (pHandlerInfo) {
      auto* info = static_cast<AFX_CMDHANDLERINFO*>(pHandlerInfo);
      info->pTarget = this;
      info->pfnDispatch = entry->pfnDispatch;
      return TRUE;
    }
    AFX_DISPATCH call{message, 0, 0, static_cast<int>(code), nID, pExtra, 0};
    if (entry->pfnDispatch(*this, call)) return TRUE;
  }
  return FALSE;
}
