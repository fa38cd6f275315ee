#include "shell/naming/select_by_name_dialog.h"

#include <platform/afx/message_box.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include "geometry/object_transforms.h"
#include "geometry/selection_manager.h"
#include "shell/naming/naming_host.h"
#include "shell/naming/naming_ids.h"

namespace {

constexpr std::size_t kEnteredNameLimit = 8;

}  // namespace

BEGIN_MESSAGE_MAP(ChangeNameDialog, PlacedDialog)
  ON_EN_CHANGE(IDC_NAME_EDIT, OnNameChange)
END_MESSAGE_MAP()

ChangeNameDialog::ChangeNameDialog(const NameList& names, int entry, CWnd* parent)
    : PlacedDialog(IDD_CHANGE_NAME, parent, "Change Name"), names_(names), entry_(entry), name_(names.Name(entry)) {}

BOOL ChangeNameDialog::OnInitDialog() {
  PlacedDialog::OnInitDialog();
  ::SetDlgItemTextA(m_hWnd, IDC_NAME_EDIT, name_.c_str());
  HWND edit = ::GetDlgItem(m_hWnd, IDC_NAME_EDIT);
  ::SendMessageA(edit, EM_SETSEL, 0, -1);
  ::SendMessageA(edit, EM_SCROLLCARET, 0, 0);
  ::SetFocus(edit);
  return FALSE;
}

void ChangeNameDialog::OnNameChange() {
  ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), ::GetWindowTextLengthA(::GetDlgItem(m_hWnd, IDC_NAME_EDIT)) > 0);
}

void ChangeNameDialog::OnOK() {
  char text[256] = {};
  ::GetDlgItemTextA(m_hWnd, IDC_NAME_EDIT, text, sizeof text);
  const std::string entered = std::string(text).substr(0, kEnteredNameLimit);
  if (names_.NameUsedByOther(entry_, entered)) {
    AfxMessageBox(IDS_NAME_IN_USE, MB_OK);
    ::SendMessageA(::GetDlgItem(m_hWnd, IDC_NAME_EDIT), EM_SETSEL, 0, -1);
    return;
  }
  name_ = entered;
  EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(SelectByNameDialog, PlacedDialog)
  ON_LBN_SELCHANGE(IDC_NAME_LIST, OnListSelChange)
  ON_LBN_DBLCLK(IDC_NAME_LIST, OnListDblClk)
  ON_BN_CLICKED(IDC_CHANGE_NAME, OnChangeName)
  ON_BN_CLICKED(IDC_EXPAND, OnExpand)
  ON_BN_CLICKED(IDC_COLLAPSE, OnCollapse)
  ON_BN_CLICKED(IDC_EXPAND_ALL, OnExpandAll)
  ON_BN_CLICKED(IDC_COLLAPSE_ALL, OnCollapseAll)
  ON_BN_CLICKED(IDC_MOVE_TO_ORIGIN, OnMoveToOrigin)
END_MESSAGE_MAP()

SelectByNameDialog::SelectByNameDialog(NamingHost& host, CWnd* parent)
    : PlacedDialog(IDD_SELECT_BY_NAME, parent, "Select by Name"), host_(host) {}

SelectByNameDialog::~SelectByNameDialog() = default;

BOOL SelectByNameDialog::OnInitDialog() {
  ::SendMessageA(::GetDlgItem(m_hWnd, IDC_NAME_LIST), WM_SETFONT, static_cast<WPARAM>(::GetStockObject(ANSI_VAR_FONT)), 0);
  const BOOL result = PlacedDialog::OnInitDialog();
  names_.Build();
  ShowList();
  return result;
}

void SelectByNameDialog::ShowList() {
  HWND list = ::GetDlgItem(m_hWnd, IDC_NAME_LIST);
  const LRESULT top = ::SendMessageA(list, LB_GETTOPINDEX, 0, 0);
  const LRESULT caret = ::SendMessageA(list, LB_GETCARETINDEX, 0, 0);
  ::SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
  for (std::size_t i = 0; i < names_.Items().size(); ++i) {
    const int item = static_cast<int>(i);
    const std::string text = names_.ItemText(item);
    const LRESULT at = ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    ::SendMessageA(list, LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(names_.Items()[i]));
    if (names_.IsItemSelected(item)) ::SendMessageA(list, LB_SETSEL, TRUE, at);
  }
  if (top >= 0) ::SendMessageA(list, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
  if (caret >= 0) ::SendMessageA(list, LB_SETCARETINDEX, static_cast<WPARAM>(caret), FALSE);
  ::SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  ::InvalidateRect(list, nullptr, TRUE);
  const NameListButtons buttons = names_.Buttons();
  ::EnableWindow(::GetDlgItem(m_hWnd, IDC_CHANGE_NAME), buttons.changeName);
  ::EnableWindow(::GetDlgItem(m_hWnd, IDC_EXPAND), buttons.expand);
  ::EnableWindow(::GetDlgItem(m_hWnd, IDC_COLLAPSE), buttons.collapse);
  ::EnableWindow(::GetDlgItem(m_hWnd, IDC_MOVE_TO_ORIGIN), buttons.moveToOrigin);
}

void SelectByNameDialog::OnListSelChange() {
  HWND list = ::GetDlgItem(m_hWnd, IDC_NAME_LIST);
  const int caret = static_cast<int>(::SendMessageA(list, LB_GETCARETINDEX, 0, 0));
  if (caret < 0 || caret >= static_cast<int>(names_.Items().size())) return;
  names_.SelectionChanged(caret, ::SendMessageA(list, LB_GETSEL, static_cast<WPARAM>(caret), 0) > 0);
  ShowList();
}

void SelectByNameDialog::OnListDblClk() {
  const int caret = static_cast<int>(::SendMessageA(::GetDlgItem(m_hWnd, IDC_NAME_LIST), LB_GETCARETINDEX, 0, 0));
  if (caret < 0 || caret >= static_cast<int>(names_.Items().size())) return;
  names_.DoubleClicked(caret);
  ShowList();
}

bool SelectByNameDialog::AskNewName(int entry, std::string* name) {
  ChangeNameDialog dialog(names_, entry, this);
  if (dialog.DoModal() != IDOK) return false;
  *name = dialog.name();
  return true;
}

void SelectByNameDialog::OnChangeName() {
  const int entry = names_.SingleSelectedEntry();
  std::string name;
  if (entry < 0 || !AskNewName(entry, &name)) return;
  names_.RenameSelected(name);
  host_.SetSceneChanged();
  ShowList();
}

void SelectByNameDialog::OnExpand() {
  names_.ExpandSelected();
  ShowList();
}

void SelectByNameDialog::OnCollapse() {
  names_.CollapseSelected();
  ShowList();
}

void SelectByNameDialog::OnExpandAll() {
  names_.ExpandAll();
  ShowList();
}

void SelectByNameDialog::OnCollapseAll() {
  names_.CollapseAll();
  ShowList();
}

void SelectByNameDialog::OnMoveToOrigin() {
  host_.SuspendToolFeedback();
  SelectionManager& selection = TheSelectionManager();
  selection.PushState(0);
  names_.ApplyPicks();
  Vector3 offset{};
  CenterSelectionAtOrigin(&offset, 1);
  selection.PopState();
  host_.InvalidateModelView();
  host_.ResumeToolFeedback();
}

void SelectByNameDialog::OnOK() {
  host_.SelectTool(ID_TOOL_SELECTION);
  host_.SuspendToolFeedback();
  names_.ApplyPicks();
  host_.ResumeToolFeedback();
  EndDialog(IDOK);
}
