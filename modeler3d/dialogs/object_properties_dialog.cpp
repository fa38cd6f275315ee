/*
 * Shows totals for the selection and lets the user rename a single selected object. Opening fills
 * the fields from CostOfSelection and enables the name edit just for a selection of one; OK counts
 * the selection again, tests the typed name and writes it into the object record. A refused name
 * leaves the dialog open with the text selected for retyping.
 */
#include "dialogs/object_properties_dialog.h"

#include <platform/afx/message_box.h>
#include <platform/user.h>

#include <cstring>
#include <string>

#include "dialogs/object_statistics.h"
#include "dialogs/view_dialog_ids.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/selection_manager.h"
#include "scene/selection_filters.h"

namespace {

constexpr LPCSTR kPropertiesPositionName = "Object Properties";
constexpr std::size_t kLongestName = 8;

CString Formatted(UINT formatId, const char* value) {
  CString format, text;
  format.LoadString(formatId);
  const LPCSTR args[1] = {value};
  AfxFormatStrings(text, format, args, 1);
  return text;
}

std::string Printed(const char* format, double value) {
  // Text beyond 63 characters is cut; snprintf keeps the result terminated.
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string Printed(int value) { return std::to_string(value); }

}  // namespace

ZTObjectPropertiesDlg::ZTObjectPropertiesDlg(CWnd* parent)
    : PlacedDialog(IDD_OBJECT_PROPERTIES, parent, kPropertiesPositionName) {}

BOOL ZTObjectPropertiesDlg::OnInitDialog() {
  PlacedDialog::OnInitDialog();
  SelectionManager& selection = TheSelectionManager();
  const int selected = selection.Count(IsObjectSelected);
  SetDlgItemText(IDC_PROPERTIES_SELECTED, Formatted(IDS_OBJECTS_SELECTED, Printed(selected).c_str()));
  BOOL focusSet = FALSE;
  CWnd* edit = GetDlgItem(IDC_PROPERTIES_NAME);
  if (edit) {
    edit->EnableWindow(selected == 1 ? TRUE : FALSE);
    const ObjectRecord* object = selected == 1 ? GetObjectRecord(selection.At(0, IsObjectSelected)) : nullptr;
    if (object) {
      // A name that fills the whole field has no terminating zero, so the length is bounded by the
      // field size.
      edit->SetWindowText(std::string(object->name, strnlen(object->name, sizeof object->name)).c_str());
      edit->SendMessage(EM_SETSEL, 0, -1);
      edit->SendMessage(EM_SCROLLCARET);
      edit->SetFocus();
      focusSet = TRUE;
    }
  }
  const SelectionCost cost = CostOfSelection();
  SetDlgItemText(IDC_PROPERTIES_MEMORY, Formatted(IDS_KILOBYTES, Printed("%.2f", cost.memoryKilobytes).c_str()));
  SetDlgItemText(IDC_PROPERTIES_IMAGES, Formatted(IDS_IMAGES_USED, Printed(cost.pictures).c_str()));
  SetDlgItemText(IDC_PROPERTIES_IMAGE_SIZE, Formatted(IDS_KILOBYTES, Printed("%.2f", cost.pictureKilobytes).c_str()));
  SetDlgItemText(IDC_PROPERTIES_POLYGONS, Printed(cost.polygons).c_str());
  SetDlgItemText(IDC_PROPERTIES_VERTICES, Printed(cost.vertices).c_str());
  // FALSE tells the dialog manager to leave the focus where this method put it; TRUE lets it
  // choose the control itself.
  return focusSet ? FALSE : TRUE;
}

void ZTObjectPropertiesDlg::RefuseName(UINT messageId) {
  AfxMessageBox(messageId, MB_OK);
  if (CWnd* edit = GetDlgItem(IDC_PROPERTIES_NAME)) {
    edit->SetFocus();
    edit->SendMessage(EM_SETSEL, 0, -1);
  }
}

void ZTObjectPropertiesDlg::OnOK() {
  SelectionManager& selection = TheSelectionManager();
  if (GetDlgItem(IDC_PROPERTIES_NAME) && selection.Count(IsObjectSelected) == 1) {
    char text[256] = {};
    ::GetDlgItemTextA(m_hWnd, IDC_PROPERTIES_NAME, text, sizeof text);
    const std::size_t length = std::strlen(text);
    // Also passed to IsNameTaken as the record to skip, so confirming an unchanged name is not
    // refused.
    const std::int16_t handle = selection.At(0, IsObjectSelected);
    // Eight characters pass, nine are refused.
    if (length > kLongestName) {
      RefuseName(IDS_NAME_TOO_LONG);
      return;
    }
    // Every record never named holds the empty name, which stays free to take.
    if (length > 0 && IsNameTaken(text, handle)) {
      RefuseName(IDS_NAME_IN_USE_HERE);
      return;
    }
    if (ObjectRecord* object = GetObjectRecord(handle)) {
      // Clearing the field first keeps the tail of a longer old name out: "Box" over "Cylinder"
      // would otherwise read "Boxinder".
      std::memset(object->name, 0, sizeof object->name);
      std::memcpy(object->name, text, length);
      // Set even when the text equals the old name.
      renamed_ = true;
      DocumentModifiedFlag = 1;
    }
  }
  PlacedDialog::OnOK();
}
