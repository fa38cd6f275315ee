#include "dialogs/new_slide_dlg.h"

#include <platform/afx/controls.h>
#include <platform/afx/data_exchange.h>
#include <platform/user.h>

#include "dialogs/dialog_ids.h"

namespace {

constexpr int kNameLimit = 31;

CString Loaded(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

}  // namespace

bxCCreateNewSlideDlg::bxCCreateNewSlideDlg(qxObject* presentation, LONG pageKind, CWnd* parent)
    : bxCDialog(IDD_CREATE_NEW_SLIDE, parent), m_nPageKind(pageKind) {
  m_strName = Loaded(IDS_NEW_SLIDE_NAME);
  if (pageKind == BX_NEWSLIDE_PRINT_MASTER) m_pList = std::make_unique<bxCLayoutListWnd>(presentation);
  else m_pList = std::make_unique<bxCMasterListWnd>(presentation);
}

bxCCreateNewSlideDlg::~bxCCreateNewSlideDlg() {
  if (m_pList != nullptr && m_pList->m_hWnd != 0) m_pList->DestroyWindow();
}

UINT bxCCreateNewSlideDlg::NameControl() const {
  return m_nPageKind == BX_NEWSLIDE_SLIDE ? IDC_NEW_SLIDE_NAME : IDC_NEW_SLIDE_NAME_COMBO;
}

BOOL bxCCreateNewSlideDlg::OnInitDialog() {
  const bool printMaster = m_nPageKind == BX_NEWSLIDE_PRINT_MASTER;
  auto* masters = dynamic_cast<bxCMasterListWnd*>(m_pList.get());
  if (!printMaster && m_pMaster == nullptr && masters != nullptr) {
    LONG first = 0;
    if (masters->GetItem(0, nullptr, &first)) m_pMaster = masters->MasterOf(first);
  }
  // The list window stands where the placeholder is before the exchange
  // loads its selection.
  if (!m_pList->CreateInPlaceOf(this, IDC_NEW_SLIDE_LIST)) {
    EndDialog(-1);
    return FALSE;
  }

  const UINT keep = m_nPageKind == BX_NEWSLIDE_SLIDE ? IDC_NEW_SLIDE_MASTER_LABEL
                    : printMaster                    ? IDC_NEW_SLIDE_STYLE_LABEL
                                                     : IDC_NEW_SLIDE_BASE_LABEL;
  for (UINT label : {IDC_NEW_SLIDE_MASTER_LABEL, IDC_NEW_SLIDE_BASE_LABEL, IDC_NEW_SLIDE_STYLE_LABEL})
    if (label != keep)
      if (CWnd* wnd = GetDlgItem(label)) wnd->DestroyWindow();

  const HWND combo = ::GetDlgItem(m_hWnd, IDC_NEW_SLIDE_NAME_COMBO);
  const HWND edit = ::GetDlgItem(m_hWnd, IDC_NEW_SLIDE_NAME);
  if (m_nPageKind == BX_NEWSLIDE_SLIDE) {
    if (combo != 0) ::DestroyWindow(combo);
    if (edit != 0) ::SendMessageA(edit, EM_LIMITTEXT, kNameLimit, 0);
  } else {
    if (combo != 0) {
      const auto add = [combo](const CString& text) {
        ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(text)));
      };
      if (printMaster) {
        for (UINT id = IDS_PRINT_MASTER_NAME_FIRST; id <= IDS_PRINT_MASTER_NAME_LAST; ++id) add(Loaded(id));
      } else {
        for (UINT id = IDS_MASTER_NAME_FIRST;; ++id) {
          const CString text = Loaded(id);
          if (text.IsEmpty()) break;
          add(text);
        }
      }
      ::SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
      ::SendMessageA(combo, CB_LIMITTEXT, kNameLimit, 0);
    }
    if (edit != 0) ::DestroyWindow(edit);
  }
  const BOOL result = bxCDialog::OnInitDialog();
  if (CWnd* link = GetDlgItem(IDC_NEW_SLIDE_LINK)) {
    BOOL selected = FALSE;
    if (m_nPageKind == BX_NEWSLIDE_SLIDE && m_pSelection != nullptr) {
      qxIterator walk{};
      walk.kind = qxWalkList;
      qxObject* first = nullptr;
      selected = qxGetFirst(m_pSelection, &walk, &first) == qxOK && first != nullptr;
    }
    link->EnableWindow(selected);
  }
  UpdateOk();
  return result;
}

void bxCCreateNewSlideDlg::DoDataExchange(CDataExchange* dx) {
  bxCDialog::DoDataExchange(dx);
  if (m_pList != nullptr && m_pList->m_hWnd != 0) {
    if (auto* layouts = dynamic_cast<bxCLayoutListWnd*>(m_pList.get())) {
      if (dx->m_bSaveAndValidate) m_nPrintMasterStyle = layouts->GetSelectedLayout();
      else layouts->SelectLayout(m_nPrintMasterStyle);
    } else if (auto* masters = dynamic_cast<bxCMasterListWnd*>(m_pList.get())) {
      if (dx->m_bSaveAndValidate) {
        qxObject* chosen = nullptr;
        if (masters->GetSelectedMaster(&chosen)) m_pMaster = chosen;
      } else {
        masters->SelectMaster(m_pMaster);
      }
    }
  }
  if (GetDlgItem(IDC_NEW_SLIDE_LINK) != nullptr) DDX_Check(dx, IDC_NEW_SLIDE_LINK, m_bLink);
  if (GetDlgItem(NameControl()) != nullptr) DDX_Text(dx, static_cast<int>(NameControl()), m_strName);
}

void bxCCreateNewSlideDlg::UpdateOk() {
  CString name;
  if (CWnd* control = GetDlgItem(NameControl())) control->GetWindowText(name);
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(!name.IsEmpty());
}

BOOL bxCCreateNewSlideDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == IDC_NEW_SLIDE_NAME && code == EN_CHANGE) {
    UpdateOk();
  } else if (id == IDC_NEW_SLIDE_NAME_COMBO && (code == CBN_EDITCHANGE || code == CBN_SELCHANGE)) {
    const HWND combo = ::GetDlgItem(m_hWnd, IDC_NEW_SLIDE_NAME_COMBO);
    const int selected = combo != 0 ? static_cast<int>(::SendMessageA(combo, CB_GETCURSEL, 0, 0)) : -1;
    if (code == CBN_SELCHANGE && selected >= 0) {
      // The edit part takes the chosen text only after this notification.
      const LRESULT length = ::SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(selected), 0);
      if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(length > 0);
    } else {
      UpdateOk();
    }
  } else if (id == IDC_NEW_SLIDE_LIST && code == BX_LWN_DBLCLK) {
    CWnd* ok = GetDlgItem(IDOK);
    if (ok != nullptr && ok->IsWindowEnabled() && m_pList->GetFirstSel() >= 0) OnOK();
    return TRUE;
  }
  return bxCDialog::OnCommand(wParam, lParam);
}
