/*
 * Reads the engine's fixed table of set names and offers it as single names, a vector, a
 * comparison or a filled drop-down. The loops all go through LayerSetName, whose null ends them at
 * the first empty name or after entry 63.
 */
#include "layers/set_list.h"

#include <platform/user.h>
#include <qnden50/links.h>

LPCSTR LayerSetName(LPCSTR table, int index) {
  if (table == nullptr || index < 0 || index >= kLayerSetCount) return nullptr;
  // Entries have a fixed width: index 2 starts at byte 62.
  LPCSTR name = table + index * kLayerSetNameBytes;
  return *name != '\0' ? name : nullptr;
}

std::vector<std::string> PageSetNames(qxObject* page) {
  std::vector<std::string> names;
  LPCSTR table = page != nullptr ? qxGetSetNames(page) : nullptr;
  for (int i = 0; LPCSTR name = LayerSetName(table, i); ++i) names.emplace_back(name);
  return names;
}

// Compares without copying the table. The final test catches a page with fewer names than `names`.
bool PageSetNamesAre(qxObject* page, const std::vector<std::string>& names) {
  LPCSTR table = page != nullptr ? qxGetSetNames(page) : nullptr;
  size_t i = 0;
  for (LPCSTR name; (name = LayerSetName(table, static_cast<int>(i))) != nullptr; ++i)
    if (i >= names.size() || names[i] != name) return false;
  return i == names.size();
}

int FillSetList(CWnd* list, qxObject* page) {
  if (list == nullptr || list->m_hWnd == 0 || page == nullptr) return 0;
  LPCSTR table = qxGetSetNames(page);
  if (table == nullptr) return 0;
  list->SendMessage(CB_RESETCONTENT, 0, 0);
  int count = 0;
  for (int i = 0; LPCSTR name = LayerSetName(table, i); ++i) {
    const auto at = list->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    if (at < 0) break;
    // The index is stored at the position the list reported.
    list->SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(at), i);
    ++count;
  }
  return count;
}
