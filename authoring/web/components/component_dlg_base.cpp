/*
 * Links the selected gallery entry to its button on the Component bar and draws that button's
 * picture in the dialog. Adding, removing and choosing an image all change the bar first and then
 * call UpdateToolBarControls, which looks the button up again and refreshes the label, the enabled
 * states and the bitmap handle that OnDrawItem paints from.
 */
#include "web/components/component_dlg_base.h"

#include <platform/afx/file_dialog.h>
#include <platform/afx/message_box.h>
#include <platform/files.h>

#include <string>

#include "app/qndapp.h"
#include "web/components/component_files_dlg.h"
#include "web/components/component_toolbar.h"
#include "web/components/components_ids.h"

namespace {

constexpr int kButtonWidth = 16;
constexpr int kButtonHeight = 15;
constexpr UINT kBitmapFilter = 49077;

}  // namespace

BEGIN_MESSAGE_MAP(bxCComponentDlgBase, bxCDialog)
ON_BN_CLICKED(IDC_CG_ADD_TO_TOOLBAR, OnAddToToolBar)
ON_BN_CLICKED(IDC_CG_CHOOSE_IMAGE, OnChooseImage)
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

bxCComponentDlgBase::bxCComponentDlgBase(UINT templateId, CWnd* parent, bxCComponentGallery& gallery,
                                         bxCInternetComponent& component)
    : bxCDialog(templateId, parent), m_gallery(gallery), m_component(component), m_pToolBar(bxGetComponentToolBar()) {}

void bxCComponentDlgBase::OnOK() {
  // Takes the focus from the field being edited, so that its focus-loss handling runs before Apply
  // reads the values.
  SetFocus();
  if (Apply()) EndDialog(IDOK);
}

// An entry without a button can be added, one with an ordinary button can be removed or given an
// image, and a generic button turns the whole group off.
void bxCComponentDlgBase::UpdateToolBarControls(bxComponentEntry* entry) {
  bxCComponentButton* button = m_pToolBar != nullptr && entry != nullptr ? m_pToolBar->FindButton(entry) : nullptr;
  const BOOL usable = entry != nullptr && m_pToolBar != nullptr && (button == nullptr || !button->generic);
  auto enable = [this](UINT id, BOOL on) {
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on);
  };
  enable(IDC_CG_TOOLBAR_GROUP, usable);
  enable(IDC_CG_ADD_TO_TOOLBAR, usable);
  enable(IDC_CG_CHOOSE_IMAGE, usable && button != nullptr);
  enable(IDC_CG_BUTTON_IMAGE, usable && button != nullptr);
  // The handle still belongs to the button; the dialog neither copies nor deletes it, so it has to
  // be fetched anew whenever the button changes.
  m_hButtonBitmap = usable && button != nullptr ? static_cast<HBITMAP>(button->Shown().GetSafeHandle()) : 0;
  if (usable && GetDlgItem(IDC_CG_ADD_TO_TOOLBAR) != nullptr)
    SetDlgItemText(IDC_CG_ADD_TO_TOOLBAR, qndLoadString(button != nullptr ? IDS_REMOVE_THIS_COMPONENT : IDS_ADD_THIS_COMPONENT));
  if (CWnd* picture = GetDlgItem(IDC_CG_BUTTON_IMAGE)) picture->Invalidate();
}

void bxCComponentDlgBase::OnAddToToolBar() {
  if (m_pToolBar == nullptr || m_pSelected == nullptr) return;
  if (m_pToolBar->FindButton(m_pSelected) != nullptr) {
    if (!m_pToolBar->RemoveComponent(m_pSelected)) AfxMessageBox(IDS_TOOLBAR_REMOVE_FAILED, MB_ICONWARNING);
  } else if (!m_pToolBar->AddComponent(m_pSelected)) {
    AfxMessageBox(IDS_TOOLBAR_ADD_FAILED, MB_ICONWARNING);
  }
  // Runs after a failure too, so the label and picture follow what the bar really holds.
  UpdateToolBarControls(m_pSelected);
}

void bxCComponentDlgBase::OnChooseImage() {
  bxCComponentButton* button =
      m_pToolBar != nullptr && m_pSelected != nullptr ? m_pToolBar->FindButton(m_pSelected) : nullptr;
  if (button == nullptr) return;
  CString start = button->img;
  // A second character of ":" or "\" marks a full path, as in "C:\a.bmp" or a network path. Other
  // names are appended to the images folder directly, with no separator added.
  if (start.GetLength() < 2 || (start[1] != ':' && start[1] != '\\')) start = m_gallery.GetImagesFolder() + start;
  // When the file is missing, the dialog opens on the images folder instead.
  if (GetFileAttributesA(start) == INVALID_FILE_ATTRIBUTES) start = m_gallery.GetImagesFolder() + "*.*";
  const std::string filter = FileDialogFilter(kBitmapFilter);
  CFileDialog dialog(TRUE, nullptr, start, OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY, nullptr, this);
  // The dialog keeps just the pointer, so the filter string must live until DoModal returns.
  dialog.m_ofn.lpstrFilter = filter.c_str();
  if (dialog.DoModal() != IDOK) return;
  m_pToolBar->SetImage(m_pSelected, dialog.GetPathName());
  UpdateToolBarControls(m_pSelected);
}

void bxCComponentDlgBase::OnDrawItem(int id, LPDRAWITEMSTRUCT item) {
  if (id != IDC_CG_BUTTON_IMAGE) {
    bxCDialog::OnDrawItem(id, item);
    return;
  }
  FillRect(item->hDC, &item->rcItem, GetSysColorBrush(COLOR_BTNFACE));
  if (m_hButtonBitmap == 0) return;
  HDC source = CreateCompatibleDC(item->hDC);
  HGDIOBJ old = SelectObject(source, m_hButtonBitmap);
  const int width = item->rcItem.right - item->rcItem.left;
  const int height = item->rcItem.bottom - item->rcItem.top;
  // Centres the fixed-size picture: in an item 24 wide it starts (24 - 16) / 2 = 4 pixels from the
  // left.
  BitBlt(item->hDC, item->rcItem.left + (width - kButtonWidth) / 2, item->rcItem.top + (height - kButtonHeight) / 2,
         kButtonWidth, kButtonHeight, source, 0, 0, SRCCOPY);
  // The button's bitmap must be out of the device context before that is deleted, since the button
  // goes on using it.
  SelectObject(source, old);
  DeleteDC(source);
}
