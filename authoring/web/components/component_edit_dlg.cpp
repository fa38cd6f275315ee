/*
 * Runs the dialogs that add, create and edit a component, all working on its working props. The
 * type in those props decides which page set is shown; choosing another type reloads the props
 * from a gallery template and rebuilds the pages. On OK, Apply gathers the pages' values and the
 * name fields into the component. Committing comes last, in bxRunComponentDialog, after the dialog
 * has closed with IDOK.
 */
#include "web/components/component_edit_dlg.h"

#include <platform/afx/message_box.h>

#include "app/qndapp.h"
#include "controls/dlg_item.h"
#include "web/components/component_gallery_dlg.h"
#include "web/components/component_pages.h"
#include "web/components/components_ids.h"

BEGIN_MESSAGE_MAP(bxCComponentEditDlg, bxCComponentDlgBase)
ON_EN_CHANGE(IDC_CE_NAME, OnNameChange)
ON_CBN_SELCHANGE(IDC_CE_TYPE, OnTypeSelChange)
END_MESSAGE_MAP()

bxCComponentEditDlg::bxCComponentEditDlg(UINT templateId, CWnd* parent, bxCComponentGallery& gallery,
                                         bxCInternetComponent& component)
    : bxCComponentDlgBase(templateId, parent, gallery, component) {}

bxCComponentEditDlg::~bxCComponentEditDlg() {
  m_host.DestroyControl();
  DestroyPageSet();
}

BOOL bxCComponentEditDlg::OnInitDialog() {
  if (CanEditName() && GetDlgItem(IDC_CE_TYPE) != nullptr) {
    CString name;
    // Item data holds the category index, which OnTypeChange reads back, so the lookup does not
    // depend on the item's position in the list.
    for (int i = 0; m_gallery.GetCategoryName(i, name, TRUE); ++i) AddComboItem(GetDlgItem(IDC_CE_TYPE), name, i);
  }
  bxCComponentDlgBase::OnInitDialog();
  SetDlgItemText(IDOK, qndLoadString(IDS_COMPONENT_OK));
  CreatePageSet();
  UpdateOK();
  return TRUE;
}

// A name made up of spaces counts as empty. The trimming is done on a local copy; Apply stores the
// name as typed.
void bxCComponentEditDlg::UpdateOK() {
  if (!CanEditName()) return;
  CString name;
  GetDlgItemText(IDC_CE_NAME, name);
  name.TrimLeft();
  GetDlgItem(IDOK)->EnableWindow(!name.IsEmpty());
}

void bxCComponentEditDlg::OnNameChange() { UpdateOK(); }

void bxCComponentEditDlg::OnTypeSelChange() { OnTypeChange(); }

// CB_SETCURSEL sends no selection-change notification, so the type change is carried out by hand.
void bxCComponentEditDlg::SelectFirstType() {
  SendDlgItemMessage(IDC_CE_TYPE, CB_SETCURSEL, 0);
  OnTypeChange();
}

// Edits made under the former type are dropped. With no selection, no template or a template that
// cannot be loaded, the props stay cleared and the page set is chosen from that state.
void bxCComponentEditDlg::OnTypeChange() {
  bxCComponentProps& props = GetWorkingProps();
  props.Clear();
  const int selection = static_cast<int>(SendDlgItemMessage(IDC_CE_TYPE, CB_GETCURSEL));
  if (selection >= 0) {
    const LONG category = static_cast<LONG>(SendDlgItemMessage(IDC_CE_TYPE, CB_GETITEMDATA, selection));
    bxComponentEntry* entry = m_gallery.FindTemplateForCategory(category);
    bxCInternetComponent* loaded = entry != nullptr ? m_gallery.GetComponent(*entry) : nullptr;
    if (loaded != nullptr) props = loaded->GetCommittedProps();
  }
  // The hosted control belongs to the former class and has to go before the new pages appear.
  m_host.DestroyControl();
  CreatePageSet();
}

void bxCComponentEditDlg::DestroyPageSet() {
  if (m_pPageSet && m_pPageSet->m_hWnd != 0) m_pPageSet->DestroyWindow();
  m_pPageSet.reset();
}

// The old page set goes first, so at most one exists. FALSE when the type has no page set or its
// window cannot be created; m_pPageSet is then null.
BOOL bxCComponentEditDlg::CreatePageSet() {
  DestroyPageSet();
  m_pPageSet = CreateComponentPageSet(GetWorkingProps().Type(), *this);
  if (m_pPageSet && !m_pPageSet->Create(IDD_COMPONENT_PAGE_SET, this)) m_pPageSet.reset();
  return m_pPageSet != nullptr;
}

BOOL bxCComponentEditDlg::QueryBeanClass(LPCSTR) {
  DeleteComponentParams(GetWorkingProps().Record()->parameters);
  return FALSE;
}

BOOL bxCComponentEditDlg::Apply() {
  // The pages have to store their fields in the working props before those are used below. The
  // message is sent, not posted, so they are done when the call returns, and the deep flag reaches
  // windows nested inside the page set.
  SendMessageToDescendants(WM_COMPONENT_STORE, 0, 0, TRUE);
  if (CanEditName()) {
    GetDlgItemText(IDC_CE_NAME, GetWorkingProps().Name());
    GetDlgItemText(IDC_CE_DESCRIPTION, m_component.m_strDescription);
  }
  if (GetWorkingProps().Type() == 8) return QueryBeanClass(GetWorkingProps().ClassText());
  return TRUE;
}

bxCAddComponentDlg::bxCAddComponentDlg(CWnd* parent, bxCComponentGallery& gallery, bxCInternetComponent& component)
    : bxCComponentEditDlg(IDD_COMPONENT_EDIT, parent, gallery, component) {}

BOOL bxCAddComponentDlg::OnInitDialog() {
  bxCComponentEditDlg::OnInitDialog();
  SelectFirstType();
  return TRUE;
}

// The gallery gets a component of its own, committed here with the values just entered, while the
// dialog's component stays uncommitted. Failing to add it brings a warning but does not stop the
// dialog from closing.
BOOL bxCAddComponentDlg::Apply() {
  if (!bxCComponentEditDlg::Apply()) return FALSE;
  if (IsDlgButtonChecked(IDC_CE_ADD_TO_GALLERY) != BST_CHECKED) return TRUE;
  bxCInternetComponent kept;
  kept.CopyFrom(m_component);
  kept.GetWorkingProps() = GetWorkingProps();
  kept.m_strDescription = m_component.m_strDescription;
  if (!kept.Commit() || m_gallery.AddEntry(kept) == nullptr) AfxMessageBox(IDS_ADD_TO_GALLERY_FAILED, MB_ICONWARNING);
  return TRUE;
}

bxCEditComponentItemDlg::bxCEditComponentItemDlg(CWnd* parent, bxCComponentGallery& gallery,
                                                 bxCInternetComponent& component)
    : bxCComponentEditDlg(IDD_COMPONENT_ITEM, parent, gallery, component) {}

bxCNewComponentDlg::bxCNewComponentDlg(CWnd* parent, bxCComponentGallery& gallery, bxCInternetComponent& component)
    : bxCComponentEditDlg(IDD_COMPONENT_EDIT, parent, gallery, component) {}

BOOL bxCNewComponentDlg::OnInitDialog() {
  bxCComponentEditDlg::OnInitDialog();
  SetWindowText(qndLoadString(IDS_NEW_COMPONENT));
  CheckDlgButton(IDC_CE_ADD_TO_GALLERY, BST_CHECKED);
  GetDlgItem(IDC_CE_ADD_TO_GALLERY)->EnableWindow(FALSE);
  // Must follow the base initialisation, which fills the type list. It replaces the page set made
  // there with the one for the first type.
  SelectFirstType();
  return TRUE;
}

bxCComponentPropertiesDlg::bxCComponentPropertiesDlg(CWnd* parent, bxCComponentGallery& gallery,
                                                     bxCInternetComponent& component)
    : bxCComponentEditDlg(IDD_COMPONENT_EDIT, parent, gallery, component) {}

BOOL bxCComponentPropertiesDlg::OnInitDialog() {
  bxCComponentEditDlg::OnInitDialog();
  SetWindowText(qndLoadString(IDS_COMPONENT_PROPERTIES));
  const LONG category = m_gallery.GetTypeCategory(GetWorkingProps().Type());
  bxCDlgItem<CComboBox> typesItem(this, IDC_CE_TYPE, FALSE);
  CComboBox* types = typesItem.Get();
  for (int i = 0; i < types->GetCount(); ++i) {
    // SetCurSel raises no notification either, so OnTypeChange does not run and the component's
    // existing props survive.
    if (static_cast<LONG>(types->GetItemData(i)) == category) types->SetCurSel(i);
  }
  types->EnableWindow(FALSE);
  SetDlgItemText(IDC_CE_NAME, GetWorkingProps().Name());
  SetDlgItemText(IDC_CE_DESCRIPTION, m_component.m_strDescription);
  CheckDlgButton(IDC_CE_ADD_TO_GALLERY, BST_CHECKED);
  GetDlgItem(IDC_CE_ADD_TO_GALLERY)->EnableWindow(FALSE);
  // The base class made this check before the component's name was in the field.
  UpdateOK();
  return TRUE;
}

INT_PTR bxRunComponentDialog(int dialog, CWnd* parent, bxCComponentGallery& gallery, bxCInternetComponent& component) {
  std::unique_ptr<bxCComponentDlgBase> shown;
  if (dialog == kComponentGalleryDialog)
    shown = std::make_unique<bxCComponentGalleryDlg>(parent, gallery, component);
  else if (dialog == kComponentEditDialog)
    shown = std::make_unique<bxCEditComponentItemDlg>(parent, gallery, component);
  else
    shown = std::make_unique<bxCAddComponentDlg>(parent, gallery, component);
  const INT_PTR result = shown->DoModal();
  // IDOK is returned only if the commit succeeds as well; a failed commit is reported as IDCANCEL.
  // Any other result passes through without a commit.
  return result == IDOK && component.Commit() ? IDOK : result == IDOK ? IDCANCEL : result;
}
