/*
 * Reads the numbers and radio choices of four transform dialogs and turns them into moves, turns,
 * scalings and stretches of the selection. Move and Scale read their edits at apply time and call
 * the geometry functions directly. Rotate and Stretch copy their controls into their tool's fields
 * in SendValuesToTool, and ApplyTransform then works from those fields, so the values must be sent
 * before an apply. Move, Scale and Stretch store their choices as raw structs in OnOK and read
 * them back in OnInitDialog, after the base has set up the dialog.
 */
#include "tools/transform_pages.h"

#include <platform/user.h>

#include <cstdio>
#include <cstdlib>

#include "geometry/object_transforms.h"
#include "geometry/selection_manager.h"
#include "geometry/vector3.h"
#include "tools/rotate_tool.h"
#include "tools/selection_tool.h"
#include "tools/stretch_tool.h"
#include "tools/transform_page_ids.h"
#include "views/view_requests.h"

namespace {

// Stored byte for byte under the template id, so changing the fields or their order changes the
// stored format.
struct MovePageSetting {
  float offset[3] = {0, 0, 0};
};

struct ScalePageSetting {
  float percent = 100;
};

// atof reads the leading number and yields 0 for empty or unreadable text, so callers see 0 and
// not an error.
double EditNumber(CWnd* page, int id) {
  CString text;
  page->GetDlgItemText(id, text);
  return std::atof(text);
}

void SetEditNumber(CWnd* page, int id, double value, const char* format) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  page->SetDlgItemText(id, text);
}

// The value is filled as raw bytes, so T must be a plain struct without pointers or owning
// members.
template <typename T>
bool LoadSetting(int id, T* value) {
  return views::CurrentViewRequests().GetBinarySetting(id, value, sizeof *value);
}

template <typename T>
void StoreSetting(int id, const T& value) {
  views::CurrentViewRequests().SetBinarySetting(id, &value, sizeof value);
}

// Relies on the three buttons having consecutive ids: with first at 5176, a checked 5178 gives 2.
// The fallback is returned when none is checked.
int CheckedOf(ZTTransformPage* page, int first, int fallback) {
  for (int i = 0; i < 3; ++i)
    if (page->GetButtonCheck(first + i) == BST_CHECKED) return i;
  return fallback;
}

void CheckOne(ZTTransformPage* page, int first, int which) {
  for (int i = 0; i < 3; ++i) page->SetButtonCheck(first + i, i == which ? BST_CHECKED : BST_UNCHECKED);
}

}  // namespace

// ---- Move ----

MoveTransformPage::MoveTransformPage(SelectionTool& tool) : ZTTransformPage(IDD_TRANSFORM_MOVE), tool_(tool) {}

PreviewTool* MoveTransformPage::GetTool() { return &tool_; }

BOOL MoveTransformPage::OnInitDialog() {
  ZTTransformPage::OnInitDialog();
  MovePageSetting stored;
  if (LoadSetting(IDD_TRANSFORM_MOVE, &stored))
    for (int i = 0; i < 3; ++i) SetEditNumber(this, IDC_TRANSFORM_X + i, stored.offset[i], "%.2f");
  return TRUE;
}

void MoveTransformPage::OnOK() {
  MovePageSetting stored;
  // The edits are read before the base handler gets to finish the page.
  for (int i = 0; i < 3; ++i) stored.offset[i] = static_cast<float>(EditNumber(this, IDC_TRANSFORM_X + i));
  StoreSetting(IDD_TRANSFORM_MOVE, stored);
  ZTTransformPage::OnOK();
}

void MoveTransformPage::ApplyTransform() {
  const Vector3 offset{static_cast<float>(EditNumber(this, IDC_TRANSFORM_X)),
                       static_cast<float>(EditNumber(this, IDC_TRANSFORM_Y)),
                       static_cast<float>(EditNumber(this, IDC_TRANSFORM_Z))};
  MoveSelectionBy(offset, 1, tool_.applyFlag, 1, 0);
}

void MoveTransformPage::OnResetValues() {
  for (int i = 0; i < 3; ++i) SetEditNumber(this, IDC_TRANSFORM_X + i, 0.0, "%.2f");
}

// ---- Rotate ----

RotateTransformPage::RotateTransformPage(RotateTool& tool) : ZTTransformPage(IDD_TRANSFORM_ROTATE), tool_(tool) {}

PreviewTool* RotateTransformPage::GetTool() { return &tool_; }

void RotateTransformPage::SendValuesToTool() {
  // Buttons count from 0 and the tool's axes from 1, so the third button sends 3, which is also
  // sent when none is checked.
  tool_.SetFieldInt(kRotateAxisField, CheckedOf(this, IDC_TRANSFORM_AXIS_X, 2) + 1);
  tool_.SetFieldFloat(kRotateAngleField, static_cast<float>(EditNumber(this, IDC_TRANSFORM_ANGLE)));
}

void RotateTransformPage::ApplyTransform() {
  // The turn goes about the selection's centre, which the saved state keeps.
  tool_.SaveSelectionState();
  // Uses the axis and angle last set by SendValuesToTool; the saved state is freed only once the
  // turn is done with it.
  tool_.ApplyFields();
  tool_.FreeSelectionState();
}

void RotateTransformPage::OnResetValues() {
  SetEditNumber(this, IDC_TRANSFORM_ANGLE, 0.0, "%.1f");
  // The fallback -1 tells an empty group from a checked first button, so an axis already chosen
  // survives the reset.
  if (CheckedOf(this, IDC_TRANSFORM_AXIS_X, -1) < 0) CheckOne(this, IDC_TRANSFORM_AXIS_X, 2);
}

// ---- Scale ----

ScaleTransformPage::ScaleTransformPage(SelectionTool& tool) : ZTTransformPage(IDD_TRANSFORM_SCALE), tool_(tool) {}

PreviewTool* ScaleTransformPage::GetTool() { return &tool_; }

BOOL ScaleTransformPage::OnInitDialog() {
  ZTTransformPage::OnInitDialog();
  ScalePageSetting stored;
  if (LoadSetting(IDD_TRANSFORM_SCALE, &stored)) SetEditNumber(this, IDC_TRANSFORM_PERCENT, stored.percent, "%.2f");
  return TRUE;
}

void ScaleTransformPage::OnOK() {
  ScalePageSetting stored;
  stored.percent = static_cast<float>(EditNumber(this, IDC_TRANSFORM_PERCENT));
  StoreSetting(IDD_TRANSFORM_SCALE, stored);
  ZTTransformPage::OnOK();
}

void ScaleTransformPage::ApplyTransform() {
  // 150 percent gives 1.5. An empty or unreadable edit gives 0, which the next check turns into no
  // change at all.
  const double factor = EditNumber(this, IDC_TRANSFORM_PERCENT) / 100.0;
  if (factor <= 0) return;
  const WindowRect bounds = TheSelectionManager().GetBoundsRect(0);
  ScaleSelection((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2, factor, tool_.applyFlag, 1, 1, 0);
}

void ScaleTransformPage::OnResetValues() { SetEditNumber(this, IDC_TRANSFORM_PERCENT, 100.0, "%.2f"); }

// ---- Stretch ----

StretchTransformPage::StretchTransformPage(StretchTool& tool) : ZTTransformPage(IDD_TRANSFORM_STRETCH), tool_(tool) {}

PreviewTool* StretchTransformPage::GetTool() { return &tool_; }

int StretchTransformPage::CheckedAxis() { return CheckedOf(this, IDC_TRANSFORM_AXIS_X, 0) + 1; }

// The button's index is itself the mode value, 0 to 2, with no shift as the axis has.
int StretchTransformPage::CheckedMode() { return CheckedOf(this, IDC_TRANSFORM_FROM_SIDE, kStretchFromSide); }

BOOL StretchTransformPage::OnInitDialog() {
  ZTTransformPage::OnInitDialog();
  StretchPageSetting stored;
  LoadSetting(IDD_TRANSFORM_STRETCH, &stored);
  // Stored values are range checked before they become button indexes: axis 3 checks the third
  // button, while 0 or 7 falls back to the first.
  CheckOne(this, IDC_TRANSFORM_AXIS_X, stored.axis >= 1 && stored.axis <= 3 ? stored.axis - 1 : 0);
  CheckOne(this, IDC_TRANSFORM_FROM_SIDE, stored.mode >= 0 && stored.mode <= 2 ? stored.mode : 0);
  return TRUE;
}

void StretchTransformPage::OnOK() {
  StoreSetting(IDD_TRANSFORM_STRETCH, StretchPageSetting{CheckedAxis(), CheckedMode()});
  ZTTransformPage::OnOK();
}

void StretchTransformPage::SendValuesToTool() {
  tool_.SetFieldInt(kStretchModeField, CheckedMode());
  tool_.SetFieldInt(kStretchAxisField, CheckedAxis());
  tool_.SetFieldFloat(kStretchFactorField, static_cast<float>(EditNumber(this, IDC_TRANSFORM_PERCENT) / 100.0));
  tool_.SetPagedAxis(CheckedAxis());
}

void StretchTransformPage::ApplyTransform() {
  // Tests the factor held by the tool, not the edit, so it sees what SendValuesToTool last sent.
  if (tool_.GetFieldFloat(kStretchFactorField) <= 0) return;
  tool_.Stretch(0);
  tool_.Deactivate();
  tool_.ActivateHosted(GetModelView(), 1);
}

void StretchTransformPage::OnResetValues() { SetEditNumber(this, IDC_TRANSFORM_PERCENT, 100.0, "%.2f"); }
