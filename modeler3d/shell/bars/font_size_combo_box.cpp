#include "shell/bars/font_size_combo_box.h"

#include "shell/bars/toolbar_links.h"
#include "shell/bars/zoom_text.h"

BEGIN_MESSAGE_MAP(FontSizeComboBox, EditableComboBox)
  ON_MESSAGE(kSizeListClosedMessage, OnListClosed)
END_MESSAGE_MAP()

void FontSizeComboBox::OnTextAccepted() {
  const int size = ParseDecimalInt(last_text().View()).value_or(0);
  CString held;
  if (size < minimum_) {
    held.Format("%d", minimum_);
    SetText(held);
  } else if (size > maximum_) {
    held.Format("%d", maximum_);
    SetText(held);
  }
  if (ToolbarLinks* links = InstalledToolbarLinks()) {
    links->FocusModelView();
    links->UpdateFont(0);
  }
}

void FontSizeComboBox::OnSelChange() {
  const int selected = GetCurSel();
  if (selected == CB_ERR) {
    PostMessage(kRestoreTextMessage);
    return;
  }
  CString entry;
  GetLBText(selected, entry);
  SetText(entry);
}

void FontSizeComboBox::OnCloseUpHook() { PostMessage(kSizeListClosedMessage); }

LRESULT FontSizeComboBox::OnListClosed(WPARAM, LPARAM) {
  if (ToolbarLinks* links = InstalledToolbarLinks()) {
    links->FocusModelView();
    if (links->TextToolCurrent()) links->RecreateCaret();
  }
  return 0;
}
