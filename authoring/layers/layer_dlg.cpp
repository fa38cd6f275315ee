/*
 * Runs the pane where a page's object sets are shown, hidden, added, removed, renamed and chosen
 * as current. WindowProc turns toolbar, list and drop-down messages into calls of the handlers.
 * The commands that add, remove or rename ask m_pSource first and then mend the check list and the
 * drop-down to match. Both lists carry the set index as item data, and that index, not the
 * position, ties an entry to its set. Refresh rebuilds both lists from the page, and UpdateButtons
 * keeps the toolbar in step with the selected set.
 */
#include "layers/layer_dlg.h"

#include "layers/set_list.h"

#include <platform/user.h>
#include <platform/user/defer_window_pos.h>

#include <array>
#include <cstring>

namespace {

constexpr UINT kButtonsBitmap = 379;
// The image count told to the toolbar; the buttons below use images 0 to 2.
constexpr int kButtonImages = 4;
constexpr UINT kPromptNewName = 40003;
constexpr UINT kTitleCreate = 40049;
constexpr UINT kTitleRename = 40052;
constexpr UINT kAskRemove = 40053;
constexpr UINT kNameTaken = 40054;
constexpr UINT kNotCreated = 40055;

// The toolbar's buttons, each with its image and tooltip string.
struct Button {
  UINT command;
  int image;
  UINT tip;
};
constexpr std::array<Button, 3> kButtons = {{{qndCLayerDlg::kInsertSet, 0, 40050},
                                            {qndCLayerDlg::kRemoveSet, 1, 40051},
                                            {qndCLayerDlg::kRenameSet, 2, 40048}}};

// GetWindowRect answers in screen coordinates, so both corners are converted to the parent's
// client area, in which a child is placed. A missing child gives an all-zero rectangle.
RECT ChildRect(CWnd* parent, UINT id) {
  RECT r{};
  if (CWnd* child = parent->GetDlgItem(id)) {
    child->GetWindowRect(&r);
    parent->ScreenToClient(&r);
  }
  return r;
}

}  // namespace

qndCLayerDlg::qndCLayerDlg(CWnd* owner, qndCLayerSource* source)
    : bxCDialog(kTemplate, owner), m_pSource(source) {}

bxCCheckListBox* qndCLayerDlg::GetSetList() const {
  return m_hWnd ? dynamic_cast<bxCCheckListBox*>(GetDlgItem(kSetList)) : nullptr;
}

// Puts a toolbar made in code where the template keeps a placeholder, then hides the placeholder.
// Without the placeholder there is no toolbar, and UpdateButtons returns at once.
BOOL qndCLayerDlg::OnInitDialog() {
  bxCDialog::OnInitDialog();
  if (CWnd* place = GetDlgItem(kToolBarPlace)) {
    RECT r = ChildRect(this, kToolBarPlace);
    ::InflateRect(&r, -1, -1);
    // The CCS styles stop the toolbar from aligning and sizing itself to its parent, so it keeps
    // the rectangle given here.
    const DWORD style = WS_CHILD | TBSTYLE_TOOLTIPS | TBSTYLE_FLAT | CCS_NODIVIDER | CCS_NOPARENTALIGN | CCS_NORESIZE;
    if (m_toolBar.Create(TOOLBARCLASSNAMEA, nullptr, style, r, this, kToolBarId)) {
      // The control must know the size of TBBUTTON before any button is added.
      m_toolBar.SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
      TBADDBITMAP add{AfxGetResourceHandle(), kButtonsBitmap};
      m_toolBar.SendMessage(TB_ADDBITMAP, kButtonImages, reinterpret_cast<LPARAM>(&add));
      if (HWND tips = static_cast<HWND>(m_toolBar.SendMessage(TB_GETTOOLTIPS, 0, 0)))
        ::SendMessageA(tips, TTM_ACTIVATE, TRUE, 0);
      // Three buttons and a separator fill the four slots: Insert 0, Remove 1, separator 2, Rename
      // 3.
      std::array<TBBUTTON, 4> buttons{};
      for (size_t i = 0, slot = 0; i < kButtons.size(); ++i) {
        // A separator stands before Rename Set.
        if (kButtons[i].command == kRenameSet) buttons[slot++].fsStyle = TBSTYLE_SEP;
        TBBUTTON& b = buttons[slot++];
        b.iBitmap = kButtons[i].image;
        b.idCommand = static_cast<int>(kButtons[i].command);
        b.fsState = TBSTATE_ENABLED;
        b.fsStyle = TBSTYLE_BUTTON;
      }
      m_toolBar.AddButtons(static_cast<int>(buttons.size()), buttons.data());
      // The bar was created without WS_VISIBLE, so it appears only now, with its buttons in place.
      m_toolBar.SetWindowPos(nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_SHOWWINDOW);
    }
    place->ShowWindow(SW_HIDE);
  }
  UpdateButtons();
  return TRUE;
}

// Nothing is emptied until the names and both controls are known to exist. AddSet selects each
// entry it adds, so the last set ends up selected in the check list.
void qndCLayerDlg::Refresh(qxObject* page) {
  LPSTR names = m_pSource->GetNames(page);
  bxCCheckListBox* sets = GetSetList();
  CWnd* current = GetDlgItem(kCurrentSet);
  if (names == nullptr || sets == nullptr || current == nullptr) return;
  sets->ResetContent();
  current->SendMessage(CB_RESETCONTENT, 0, 0);
  const BYTE* visibility = m_pSource->GetVisibility(page);
  // Without a visibility record every set is checked; with one, only the value 1 unchecks a set.
  // The last FALSE keeps the filling from writing a current set to the document.
  for (int i = 0; LPCSTR name = LayerSetName(names, i); ++i)
    AddSet(i, name, visibility == nullptr || visibility[i] != 1, FALSE);
  // A set without an entry gives -1, which clears the drop-down's choice.
  const int chosen = FindComboEntry(m_pSource->GetCurrentSet(page));
  current->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
}

// Adds one set to both lists under its index in the page's table. If the check list refuses the
// entry, the drop-down is left alone; with `choose` the set also becomes the current one.
void qndCLayerDlg::AddSet(LONG index, LPCSTR name, BOOL checked, BOOL choose) {
  bxCCheckListBox* sets = GetSetList();
  CWnd* current = GetDlgItem(kCurrentSet);
  if (sets == nullptr || current == nullptr) return;
  const int at = sets->AddString(name);
  if (at < 0) return;
  sets->SetItemData(at, static_cast<DWORD_PTR>(index));
  // Selecting from code sends no LBN_SELCHANGE, hence the direct call of UpdateButtons below.
  sets->SetCurSel(at);
  sets->SetCheck(at, checked ? 1 : 0);
  UpdateButtons();
  const auto entry = current->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
  if (entry < 0) return;
  current->SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(entry), index);
  if (choose) {
    current->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(entry), 0);
    ApplyCurrentSet();
  }
}

// Without a list the position is LB_ERR, which is negative, so the null pointer is not used.
LONG qndCLayerDlg::SelectedSet() const {
  bxCCheckListBox* sets = GetSetList();
  const int at = sets != nullptr ? sets->GetCurSel() : LB_ERR;
  return at < 0 ? -1 : static_cast<LONG>(sets->GetItemData(at));
}

// The position found holds only until the list next changes.
int qndCLayerDlg::FindSetEntry(LONG index) const {
  bxCCheckListBox* sets = GetSetList();
  for (int i = 0; sets != nullptr && i < sets->GetCount(); ++i)
    if (static_cast<LONG>(sets->GetItemData(i)) == index) return i;
  return -1;
}

int qndCLayerDlg::FindComboEntry(LONG index) const {
  CWnd* current = GetDlgItem(kCurrentSet);
  const auto count = current != nullptr ? static_cast<int>(current->SendMessage(CB_GETCOUNT, 0, 0)) : 0;
  for (int i = 0; i < count; ++i)
    if (static_cast<LONG>(current->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(i), 0)) == index) return i;
  return -1;
}

void qndCLayerDlg::UpdateButtons() {
  if (!m_toolBar.m_hWnd) return;
  const LONG set = SelectedSet();
  // The default set can be neither removed nor renamed.
  for (UINT id : {kRemoveSet, kRenameSet}) m_toolBar.EnableButton(static_cast<int>(id), set > 0);
}

// Hands the drop-down's choice to the document for the page being edited; without such a page or a
// choice nothing is written.
void qndCLayerDlg::ApplyCurrentSet() {
  CWnd* current = GetDlgItem(kCurrentSet);
  qxObject* page = m_pSource->GetEditPage();
  if (current == nullptr || page == nullptr) return;
  const auto at = current->SendMessage(CB_GETCURSEL, 0, 0);
  if (at < 0) return;
  m_pSource->SetCurrentSet(page, static_cast<LONG>(current->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(at), 0)));
}

void qndCLayerDlg::OnCurrentSetChosen() { ApplyCurrentSet(); }

void qndCLayerDlg::OnInsertSet() {
  qxObject* page = m_pSource->GetEditPage();
  CString name;
  if (page == nullptr || !m_pSource->Prompt(kPromptNewName, kTitleCreate, &name)) return;
  // The answers -1 and -2 are refusals, not indices, and leave both lists as they were.
  const LONG index = m_pSource->AddSet(page, name);
  if (index == -1 || index == -2) {
    m_pSource->ShowMessage(index == -1 ? kNotCreated : kNameTaken, MB_OK | MB_ICONERROR);
    return;
  }
  AddSet(index, name, TRUE, TRUE);
}

void qndCLayerDlg::OnRemoveSet() {
  qxObject* page = m_pSource->GetEditPage();
  bxCCheckListBox* sets = GetSetList();
  CWnd* current = GetDlgItem(kCurrentSet);
  const LONG set = SelectedSet();
  if (page == nullptr || sets == nullptr || current == nullptr || set < 0) return;
  if (m_pSource->ShowMessage(kAskRemove, MB_YESNO | MB_ICONQUESTION) != IDYES || set == 0) return;
  CString name;
  // The source removes by name, so the name is read while the entry still exists.
  sets->GetText(FindSetEntry(set), name);
  m_pSource->RemoveSet(page, name);
  // Noted before the deletion, because deleting the chosen entry leaves the drop-down without a
  // choice.
  const auto chosen = current->SendMessage(CB_GETCURSEL, 0, 0);
  const BOOL wasChosen = chosen >= 0 && static_cast<LONG>(current->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(chosen), 0)) == set;
  // The other entries keep their item data: of sets 0 to 3, removing 2 leaves set 3 at position 2.
  sets->DeleteString(static_cast<UINT>(FindSetEntry(set)));
  if (const int entry = FindComboEntry(set); entry >= 0) current->SendMessage(CB_DELETESTRING, static_cast<WPARAM>(entry), 0);
  if (wasChosen) current->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(FindComboEntry(0)), 0);
  ApplyCurrentSet();
  UpdateButtons();
}

void qndCLayerDlg::OnRenameSet() {
  qxObject* page = m_pSource->GetEditPage();
  bxCCheckListBox* sets = GetSetList();
  CWnd* current = GetDlgItem(kCurrentSet);
  const LONG set = SelectedSet();
  // The default set keeps its name.
  if (page == nullptr || sets == nullptr || current == nullptr || set <= 0) return;
  const int at = FindSetEntry(set);
  CString oldName;
  sets->GetText(at, oldName);
  CString name = oldName;
  // A cancelled prompt, or a name that differs only in case, ends here before the source is asked.
  if (!m_pSource->Prompt(kPromptNewName, kTitleRename, &name) || name.CompareNoCase(oldName) == 0) return;
  if (m_pSource->RenameSet(page, oldName, name) == -1) {
    m_pSource->ShowMessage(kNameTaken, MB_OK | MB_ICONERROR);
    return;
  }
  // A list box cannot change an entry's text in place. The entry is deleted and inserted again at
  // the same position, and the item data, check and selection lost with it are put back.
  const int checked = sets->GetCheck(at);
  sets->DeleteString(static_cast<UINT>(at));
  sets->InsertString(at, name);
  sets->SetItemData(at, static_cast<DWORD_PTR>(set));
  sets->SetCheck(at, checked);
  sets->SetCurSel(at);
  // The drop-down's entry is replaced the same way. The set keeps its index, so the document's
  // current set needs no update.
  if (const int entry = FindComboEntry(set); entry >= 0) {
    const BOOL wasChosen = current->SendMessage(CB_GETCURSEL, 0, 0) == entry;
    current->SendMessage(CB_DELETESTRING, static_cast<WPARAM>(entry), 0);
    current->SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(entry), reinterpret_cast<LPARAM>(static_cast<LPCSTR>(name)));
    current->SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(entry), set);
    if (wasChosen) current->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(entry), 0);
  }
}

// The set shown or hidden is the one the entry names by its item data: after
// a removal, positions no longer match set indices.
void qndCLayerDlg::OnCheckChanged() {
  bxCCheckListBox* sets = GetSetList();
  qxObject* page = m_pSource->GetEditPage();
  const int at = sets != nullptr ? sets->GetCurSel() : LB_ERR;
  if (page == nullptr || at < 0) return;
  BYTE* visibility = m_pSource->GetVisibility(page);
  const auto set = static_cast<LONG>(sets->GetItemData(at));
  if (visibility == nullptr || set < 0 || set >= kLayerSetCount) return;
  // Check and byte are opposites: unchecked writes 1, checked writes 0. The byte is changed in the
  // record itself, so the notice must come after it.
  visibility[set] = sets->GetCheck(at) == 0 ? 1 : 0;
  m_pSource->VisibilityChanged();
}

// The first size is only recorded, as there is nothing to measure it against. Going from 200 by
// 300 to 220 by 330, the check list grows by 20 and 30, while the label and the drop-down widen by
// 20 and move down by 30.
void qndCLayerDlg::OnSized(int width, int height) {
  if (m_lastSize.cx != 0 || m_lastSize.cy != 0) {
    const int dx = width - m_lastSize.cx, dy = height - m_lastSize.cy;
    if (dx != 0 || dy != 0) {
      // Once the batch handle is null, the remaining moves are skipped and no batch is ended. A
      // missing child is just left out.
      HDWP batch = BeginDeferWindowPos(4);
      auto grow = [&](UINT id, int moveY, int growX, int growY) {
        CWnd* child = GetDlgItem(id);
        if (batch == nullptr || child == nullptr) return;
        const RECT r = ChildRect(this, id);
        batch = DeferWindowPos(batch, child->m_hWnd, 0, r.left, r.top + moveY, r.right - r.left + growX,
                               r.bottom - r.top + growY, SWP_NOZORDER | SWP_NOACTIVATE);
      };
      grow(kToolBarPlace, 0, dx, 0);
      grow(kSetList, 0, dx, dy);
      grow(kCurrentLabel, dy, dx, 0);
      grow(kCurrentSet, dy, dx, 0);
      if (batch != nullptr) EndDeferWindowPos(batch);
    }
  }
  m_lastSize = SIZE{width, height};
}

BOOL qndCLayerDlg::AnswerToolTip(NMHDR* header) {
  if (header->code != TTN_NEEDTEXTA) return FALSE;
  for (const Button& b : kButtons) {
    if (header->idFrom != b.command) continue;
    auto* info = reinterpret_cast<NMTTDISPINFOA*>(header);
    CString tip;
    tip.LoadString(b.tip);
    // strncpy writes no end mark when the text fills the buffer, so the last byte is set by hand.
    // The text goes into the notice's own buffer because `tip` is gone after the return.
    std::strncpy(info->szText, tip, sizeof info->szText - 1);
    info->szText[sizeof info->szText - 1] = 0;
    info->lpszText = info->szText;
    return TRUE;
  }
  return FALSE;
}

// Toolbar commands match on their id alone, the two lists on id and notification code; other
// commands go to the base class.
LRESULT qndCLayerDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      const UINT id = LOWORD(wParam), code = HIWORD(wParam);
      if (id == kInsertSet) OnInsertSet();
      else if (id == kRemoveSet) OnRemoveSet();
      else if (id == kRenameSet) OnRenameSet();
      else if (id == kCurrentSet && code == CBN_SELCHANGE) OnCurrentSetChosen();
      else if (id == kSetList && code == LBN_SELCHANGE) UpdateButtons();
      else if (id == kSetList && code == BX_CLBN_CHKCHANGE) OnCheckChanged();
      else break;
      return 0;
    }
    case WM_NOTIFY:
      if (lParam && AnswerToolTip(reinterpret_cast<NMHDR*>(lParam))) return TRUE;
      break;
    case WM_SIZE: {
      const LRESULT result = bxCDialog::WindowProc(message, wParam, lParam);
      OnSized(LOWORD(lParam), HIWORD(lParam));
      return result;
    }
    default:
      break;
  }
  return bxCDialog::WindowProc(message, wParam, lParam);
}
