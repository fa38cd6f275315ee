/*
 * Shows the gallery as a three-level tree of root, categories and components, and keeps the tree
 * in step with changes to the gallery. Component items carry a plain pointer to an entry the
 * gallery owns, so an entry and its item have to go together. Selection changes run through
 * UpdateControls, which works out the selected entry and sets the buttons, description and toolbar
 * controls from it. New and Properties run an edit dialog on a separate component and touch the
 * gallery only after OK and a successful commit.
 */
#include "web/components/component_gallery_dlg.h"

#include <platform/afx/message_box.h>

#include "app/qndapp.h"
#include "web/components/component_edit_dlg.h"
#include "web/components/component_toolbar.h"
#include "web/components/components_ids.h"

BEGIN_MESSAGE_MAP(bxCComponentGalleryDlg, bxCComponentDlgBase)
ON_NOTIFY(TVN_SELCHANGED, IDC_CG_TREE, OnSelChanged)
ON_NOTIFY(NM_DBLCLK, IDC_CG_TREE, OnDoubleClick)
ON_BN_CLICKED(IDC_CG_NEW, OnNew)
ON_BN_CLICKED(IDC_CG_PROPERTIES, OnProperties)
ON_BN_CLICKED(IDC_CG_REMOVE, OnRemove)
END_MESSAGE_MAP()

bxCComponentGalleryDlg::bxCComponentGalleryDlg(CWnd* parent, bxCComponentGallery& gallery,
                                               bxCInternetComponent& component)
    : bxCComponentDlgBase(IDD_COMPONENT_GALLERY, parent, gallery, component) {}

BOOL bxCComponentGalleryDlg::OnInitDialog() {
  // The tree control must be attached before FillTree, which works through m_tree.
  m_tree.SubclassDlgItem(IDC_CG_TREE, this);
  bxCComponentDlgBase::OnInitDialog();
  if (!FillTree()) {
    EndDialog(-1);
    return TRUE;
  }
  m_tree.SortChildren(m_hRoot);
  m_tree.Expand(m_hRoot, TVE_EXPAND);
  for (auto& [category, node] : m_categories) {
    m_tree.SortChildren(node);
    m_tree.Expand(node, TVE_EXPAND);
  }
  m_tree.SelectSetFirstVisible(m_hRoot);
  m_tree.SelectItem(m_hRoot);
  UpdateControls();
  return TRUE;
}

BOOL bxCComponentGalleryDlg::FillTree() {
  m_tree.DeleteAllItems();
  m_categories.clear();
  m_hRoot = m_tree.InsertItem(qndLoadString(IDS_GALLERY_ROOT));
  m_tree.SetItemState(m_hRoot, TVIS_BOLD, TVIS_BOLD);
  CString name;
  // The loop ends when GetCategoryName fails, either past the last category or at once when the
  // categories cannot be loaded; the empty map then reports the failure.
  for (int i = 0; m_gallery.GetCategoryName(i, name, FALSE); ++i) {
    HTREEITEM node = m_tree.InsertItem(name, m_hRoot);
    m_tree.SetItemState(node, TVIS_BOLD, TVIS_BOLD);
    m_categories[i] = node;
  }
  if (m_categories.empty()) {
    AfxMessageBox(IDS_GALLERY_UNREADABLE, MB_ICONERROR);
    return FALSE;
  }
  for (bxComponentEntry* entry : m_gallery.Entries()) {
    // Category numbers from the type mapping are the same indexes used as keys above: a type
    // mapped to 2 goes under the node made for i = 2. An entry whose category has no node is left
    // out of the tree.
    auto node = m_categories.find(m_gallery.GetTypeCategory(entry->type));
    if (node == m_categories.end()) continue;
    HTREEITEM item = m_tree.InsertItem(entry->name, node->second);
    m_tree.SetItemData(item, reinterpret_cast<DWORD_PTR>(entry));
  }
  return TRUE;
}

bxComponentEntry* bxCComponentGalleryDlg::EntryOf(HTREEITEM item) {
  if (item == 0) return nullptr;
  HTREEITEM parent = m_tree.GetParentItem(item);
  // Tells the levels apart by parent: the root has none and a category has the root, so only items
  // below a category have their data read as an entry pointer.
  if (parent == 0 || parent == m_hRoot) return nullptr;
  return reinterpret_cast<bxComponentEntry*>(m_tree.GetItemData(item));
}

void bxCComponentGalleryDlg::UpdateControls() {
  m_pSelected = EntryOf(m_tree.GetSelectedItem());
  // Generic entries can be inserted, but not edited or removed.
  const BOOL editable = m_pSelected != nullptr && !m_pSelected->generic;
  GetDlgItem(IDOK)->EnableWindow(m_pSelected != nullptr);
  GetDlgItem(IDC_CG_REMOVE)->EnableWindow(editable);
  GetDlgItem(IDC_CG_PROPERTIES)->EnableWindow(editable);
  SetDlgItemText(IDC_CG_DESCRIPTION, m_pSelected != nullptr ? m_pSelected->description : CString());
  UpdateToolBarControls(m_pSelected);
}

void bxCComponentGalleryDlg::OnSelChanged(NMHDR*, LRESULT* result) {
  UpdateControls();
  *result = 0;
}

void bxCComponentGalleryDlg::OnDoubleClick(NMHDR*, LRESULT* result) {
  *result = 0;
  // A double click on the root or a category must not close the dialog, since there is no
  // component to insert.
  if (EntryOf(m_tree.GetSelectedItem()) != nullptr) OnOK();
}

BOOL bxCComponentGalleryDlg::Apply() {
  bxComponentEntry* entry = EntryOf(m_tree.GetSelectedItem());
  bxCInternetComponent* chosen = entry != nullptr ? m_gallery.GetComponent(*entry) : nullptr;
  if (chosen == nullptr) return FALSE;
  return m_component.CopyFrom(*chosen);
}

void bxCComponentGalleryDlg::OnNew() {
  bxCInternetComponent created(2);
  bxCNewComponentDlg dialog(this, m_gallery, created);
  dialog.SetToolBar(m_pToolBar);
  // The edits sit in the working block until Commit, and AddEntry reads the committed one, so the
  // commit has to come first.
  if (dialog.DoModal() != IDOK || !created.Commit()) return;
  bxComponentEntry* entry = m_gallery.AddEntry(created);
  if (entry == nullptr) {
    AfxMessageBox(IDS_ADD_TO_GALLERY_FAILED, MB_ICONWARNING);
    return;
  }
  auto node = m_categories.find(m_gallery.GetTypeCategory(entry->type));
  // The component is in the gallery by now; without a category node it just gets no tree item.
  if (node == m_categories.end()) return;
  HTREEITEM item = m_tree.InsertItem(entry->name, node->second, TVI_SORT);
  m_tree.SetItemData(item, reinterpret_cast<DWORD_PTR>(entry));
  m_tree.SortChildren(node->second);
  m_tree.Expand(node->second, TVE_EXPAND);
  m_tree.SelectItem(item);
}

void bxCComponentGalleryDlg::OnProperties() {
  HTREEITEM item = m_tree.GetSelectedItem();
  bxComponentEntry* entry = EntryOf(item);
  bxCInternetComponent* original = entry != nullptr ? m_gallery.GetComponent(*entry) : nullptr;
  if (original == nullptr || entry->generic) return;
  // The dialog edits a copy, so Cancel or a failed commit leaves the gallery's component as it
  // was.
  bxCInternetComponent copy;
  copy.CopyFrom(*original);
  copy.Commit();
  // Taken by value because UpdateEntry overwrites entry->name; the comparison below decides
  // whether the item needs a new label and its siblings a new sort.
  const CString oldName = entry->name;
  bxCComponentPropertiesDlg dialog(this, m_gallery, copy);
  dialog.SetToolBar(m_pToolBar);
  if (dialog.DoModal() != IDOK || !copy.Commit()) return;
  if (!m_gallery.UpdateEntry(*entry, copy)) {
    AfxMessageBox(IDS_MODIFY_COMPONENT_FAILED, MB_ICONWARNING);
    return;
  }
  if (entry->name != oldName) {
    m_tree.SetItemText(item, entry->name);
    m_tree.SortChildren(m_tree.GetParentItem(item));
  }
  UpdateControls();
}

void bxCComponentGalleryDlg::OnRemove() {
  HTREEITEM item = m_tree.GetSelectedItem();
  bxComponentEntry* entry = EntryOf(item);
  if (entry == nullptr || entry->generic) return;
  if (AfxMessageBox(IDS_REMOVE_COMPONENT_QUERY, MB_ICONQUESTION | MB_YESNO) != IDYES) return;
  // The toolbar button goes first, while the entry still exists, because RemoveEntry destroys it.
  // With no toolbar, or no button for this entry, the step counts as done; if the button cannot be
  // removed, the gallery is left alone.
  const BOOL offBar = m_pToolBar == nullptr || m_pToolBar->FindButton(entry) == nullptr ||
                      m_pToolBar->RemoveComponent(entry);
  if (!offBar || !m_gallery.RemoveEntry(entry)) {
    AfxMessageBox(IDS_REMOVE_FROM_GALLERY_FAILED, MB_ICONWARNING);
    return;
  }
  HTREEITEM parent = m_tree.GetParentItem(item);
  m_tree.DeleteItem(item);
  m_tree.SortChildren(parent);
  // Replaces m_pSelected, which may still point to the destroyed entry, with the entry of the item
  // now selected.
  UpdateControls();
}
