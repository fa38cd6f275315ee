/*
 * Keeps the preview browsers as one flat array of strings in which names and commands alternate,
 * so pair n lies at 2n and 2n + 1. Loading puts the system default browser in front as pair 0 and
 * appends the numbered entries of the settings; saving leaves pair 0 out, because it is looked up
 * afresh. The current choice is a pair index, and menu command ids count from the same index,
 * which lets BuildMenu and SelectCurrent agree without a table.
 */
#include "web/browser_list.h"

#include <platform/afx/menu.h>
#include <platform/registry.h>
#include <platform/user.h>
#include <qndul50/settings.h>
#include <qndul50/strclass.h>

#include "web/web_ids.h"

namespace {

constexpr char kSection[] = "Preview Browser";

BOOL IsSeparator(CMenu* menu, UINT position) {
  return (menu->GetMenuState(position, MF_BYPOSITION) & MF_SEPARATOR) != 0;
}

bool IsBrowserCommand(UINT id) { return id >= kBrowserCommandFirst && id <= kBrowserCommandLast; }

CString Numbered(LPCSTR format, int n) {
  CString name;
  name.Format(format, n);
  return name;
}

// The system's open command for web addresses; empty when none is registered.
CString SystemOpenCommand() {
  char command[1024] = {};
  LONG size = sizeof command;
  // Reads the key's unnamed value. A command too long for the buffer makes the call fail and
  // counts as none registered.
  if (RegQueryValueA(HKEY_CLASSES_ROOT, "http\\shell\\open\\command", command, &size) != ERROR_SUCCESS) return {};
  return command;
}

}  // namespace

BOOL bxCBrowserList::GetCurrent(bxCBrowserPair& pair) const { return GetPair(m_nCurrent, pair); }

BOOL bxCBrowserList::GetNext(int& cursor, bxCBrowserPair& pair) const {
  // The cursor counts strings, not pairs: with three pairs it runs 0, 2, 4 and stops at 6. Callers
  // start it at 0 and leave it even.
  if (cursor < 0 || cursor + 1 >= m_strings.GetSize()) return FALSE;
  pair = {m_strings[cursor], m_strings[cursor + 1]};
  cursor += 2;
  return TRUE;
}

BOOL bxCBrowserList::GetPair(int index, bxCBrowserPair& pair) const {
  int cursor = index * 2;
  return index >= 0 && GetNext(cursor, pair);
}

void bxCBrowserList::SetPair(int index, const bxCBrowserPair& pair) {
  if (index < 0 || index >= GetPairCount()) return;
  m_strings[index * 2] = pair.m_strName;
  m_strings[index * 2 + 1] = pair.m_strCommand;
}

BOOL bxCBrowserList::AddPair(const bxCBrowserPair& pair) {
  try {
    m_strings.Add(pair.m_strName);
    m_strings.Add(pair.m_strCommand);
  } catch (...) {
    // If the name went in but the command did not, this cuts the odd string off again; a leftover
    // would shift the pairs added later.
    m_strings.SetSize(GetPairCount() * 2);
    return FALSE;
  }
  return TRUE;
}

void bxCBrowserList::RemovePair(int index) {
  if (index < 0 || index >= GetPairCount()) return;
  m_strings.RemoveAt(index * 2, 2);
  // A choice behind the removed pair moves down with its browser: with 3 chosen and 1 removed, it
  // becomes 2.
  if (m_nCurrent >= index) --m_nCurrent;
}

void bxCBrowserList::BuildMenu(CMenu* menu, int beforeId, BOOL separator) const {
  if (menu == nullptr) return;
  int stopped = -1;
  // Runs backwards so that a deletion does not shift the positions still to be visited. `stopped`
  // ends as the lowest position deleted.
  for (int position = static_cast<int>(menu->GetMenuItemCount()) - 1; position >= 0; --position) {
    const UINT id = menu->GetMenuItemID(position);
    if (!IsBrowserCommand(id)) continue;
    menu->DeleteMenu(static_cast<UINT>(position), MF_BYPOSITION);
    stopped = position;
    if (id == kBrowserCommandFirst) break;
  }
  // The separator the old entries stood after, now beside the one they had below them.
  if (stopped > 0) {
    const UINT before = static_cast<UINT>(stopped - 1);
    const UINT count = menu->GetMenuItemCount();
    // Removes the separator only if it would now end the menu or stand next to another one.
    if (IsSeparator(menu, before) && (before + 1 == count || IsSeparator(menu, before + 1)))
      menu->DeleteMenu(before, MF_BYPOSITION);
  }
  UINT position = menu->GetMenuItemCount();
  // GetMenuItemID also returns -1 for a submenu, so -1 must not be searched for. Without a match
  // the entries go to the end.
  if (beforeId != -1) {
    for (UINT i = 0; i < menu->GetMenuItemCount(); ++i)
      if (menu->GetMenuItemID(static_cast<int>(i)) == static_cast<UINT>(beforeId)) {
        position = i;
        break;
      }
  }
  for (int i = 0; i < GetPairCount(); ++i) {
    const UINT flags = MF_BYPOSITION | MF_STRING | (i == m_nCurrent ? MF_CHECKED : MF_UNCHECKED);
    menu->InsertMenu(position++, flags, kBrowserCommandFirst + static_cast<UINT>(i), m_strings[i * 2]);
  }
  if (separator) menu->InsertMenu(position, MF_BYPOSITION | MF_SEPARATOR);
}

BOOL bxCBrowserList::SelectCurrent(CMenu* menu, UINT commandId) {
  // The first test keeps the unsigned subtraction in the second from wrapping around.
  if (commandId < kBrowserCommandFirst || commandId - kBrowserCommandFirst >= static_cast<UINT>(GetPairCount()))
    return FALSE;
  // The old mark is cleared before m_nCurrent changes, as its command id is derived from that
  // value.
  if (menu != nullptr && m_nCurrent >= 0)
    menu->CheckMenuItem(kBrowserCommandFirst + static_cast<UINT>(m_nCurrent), MF_BYCOMMAND | MF_UNCHECKED);
  m_nCurrent = static_cast<int>(commandId - kBrowserCommandFirst);
  if (menu != nullptr) menu->CheckMenuItem(commandId, MF_BYCOMMAND | MF_CHECKED);
  return TRUE;
}

BOOL LoadPreviewBrowsers(bxCBrowserList& list, bxCSettings& settings) {
  // Added before the stored entries, so that it is pair 0, as SavePreviewBrowsers expects.
  list.AddPair({bxCString(IDS_SYSTEM_DEFAULT_BROWSER), SystemOpenCommand()});
  for (int n = 0;; ++n) {
    CString name, command;
    // The first missing or empty name ends the list, so the stored numbers must run from 0 without
    // gaps.
    if (!settings.GetString(kSection, Numbered("Name%d", n), "", name) || name.IsEmpty()) break;
    if (!settings.GetString(kSection, Numbered("Exec%d", n), "", command)) break;
    if (!list.AddPair({name, command})) break;
  }
  LONG value = -1;
  settings.GetInt(kSection, "Current", -1, &value);
  // A stored choice beyond the list (its browsers removed elsewhere) falls back to the first.
  if (value < 0 || value >= list.GetPairCount()) value = list.GetPairCount() > 0 ? 0 : -1;
  list.m_nCurrent = static_cast<int>(value);
  value = 0;
  settings.GetInt(kSection, "CurrentPreviewType", 0, &value);
  list.m_nPreviewType = value > 2 ? 1 : static_cast<int>(value);
  value = 0;
  settings.GetInt(kSection, "CurrentJavaType", 0, &value);
  list.m_nPlayerType = static_cast<int>(value);
  return TRUE;
}

BOOL SavePreviewBrowsers(const bxCBrowserList& list, bxCSettings& settings) {
  // Clears the old entries first; after a browser was removed, the highest numbers would otherwise
  // remain and be loaded again.
  settings.DeleteSection(kSection);
  if (list.GetPairCount() == 0) return FALSE;
  // Pair 1 is written as Name0 and Exec0, pair 2 as Name1 and Exec1.
  for (int i = 1; i < list.GetPairCount(); ++i) {
    bxCBrowserPair pair;
    list.GetPair(i, pair);
    settings.WriteString(kSection, Numbered("Name%d", i - 1), pair.m_strName);
    settings.WriteString(kSection, Numbered("Exec%d", i - 1), pair.m_strCommand);
  }
  // This index does count pair 0, so a value of 2 means the browser stored as Name1.
  settings.WriteInt(kSection, "Current", list.m_nCurrent);
  settings.WriteInt(kSection, "CurrentPreviewType", list.m_nPreviewType);
  settings.WriteInt(kSection, "CurrentJavaType", list.m_nPlayerType);
  return TRUE;
}
