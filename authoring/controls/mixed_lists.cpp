#include "controls/mixed_lists.h"

#include "controls/mixed_state.h"

namespace {

BYTE low(WORD state) { return static_cast<BYTE>(state & 0xFF); }
bool shown(WORD state) { return low(state) >= bxStateValue && low(state) <= bxStateNotApplicable; }

// The section combo's items under packed indexes 0 to its total count - 1.
int totalItems(bxCSectionComboBox* combo) {
  int total = 0;
  for (int section = 0; section < combo->GetSectionCount(); ++section) total += combo->GetSectionItemCount(section);
  return total;
}

// The item and section of a packed index.
bool unpack(bxCSectionComboBox* combo, int packed, int& item, int& section) {
  for (section = 0; section < combo->GetSectionCount(); ++section) {
    const int count = combo->GetSectionItemCount(section);
    if (packed < count) {
      item = packed;
      return true;
    }
    packed -= count;
  }
  return false;
}

}  // namespace

BOOL GetListWndValue(bxCListWnd* list, WORD* state, LONG* value) {
  const int selected = list ? list->GetFirstSel() : -1;
  if (selected < 0 || !list->GetItem(selected, nullptr, value)) return FALSE;
  *state = bxStateValue;
  return TRUE;
}

void SetListWndState(bxCListWnd* list, WORD state, LONG value) {
  if (!list || !shown(state)) return;
  list->EnableWindow(low(state) != bxStateNotApplicable);
  list->SetSel(low(state) == bxStateValue ? list->FindItem(nullptr, &value) : -1, BX_LWS_ONLY);
}

void DDX_ListWndState(CDataExchange* dx, UINT id, bxCListWnd* list, WORD* state, LONG* value) {
  dx->PrepareCtrl(static_cast<int>(id));
  if (!dx->m_bSaveAndValidate)
    SetListWndState(list, *state, *value);
  else if (low(*state) == bxStateValue && !GetListWndValue(list, state, value))
    dx->Fail();
}

void SetSectionComboState(bxCSectionComboBox* combo, WORD state, DWORD value) {
  if (!combo || !shown(state)) return;
  combo->EnableWindow(low(state) != bxStateNotApplicable);
  // The selection is changed only when it differs: each change repaints.
  const DWORD current = combo->GetCurSel();
  const bool none = current == BX_SECTION_NONE;
  if (low(state) != bxStateValue) {
    if (!none) combo->SetCurSel(-1, 0);
    return;
  }
  // The entry shown already is kept when it holds the value, without a search.
  if (!none && combo->GetItemValue(current) == value) return;
  FindSectionComboValue(combo, value, TRUE);
}

int FindSectionComboValue(bxCSectionComboBox* combo, DWORD value, BOOL select) {
  if (!combo) return -1;
  const int total = totalItems(combo);
  for (int packed = 0; packed < total; ++packed) {
    int item = 0, section = 0;
    if (!unpack(combo, packed, item, section) || combo->GetItemValue(item, section) != value) continue;
    if (select) combo->SetCurSel(item, section);
    return packed;
  }
  return -1;
}

void SetMenuButtonState(bxCMenuButton* button, WORD state, UINT command) {
  if (!button || !shown(state)) return;
  button->EnableWindow(low(state) != bxStateNotApplicable);
  if (low(state) == bxStateValue) button->SetCurSel(command);
}

void SetCmdUIState(CCmdUI* cmdUI, WORD state, LONG flag) {
  if (!cmdUI || !shown(state)) return;
  cmdUI->Enable(low(state) != bxStateNotApplicable);
  cmdUI->SetCheck(static_cast<int>(CheckValueFromState(state, flag)));
}
