/*
 * Takes the grid settings through one round trip: SetValues fills plain members, OnInitDialog
 * copies them into the controls, and only OnOK copies the controls back, so after a cancel the
 * getters still give what was put in. The two spin edits hold the spacings while the window is up;
 * notifications and commands just tell them when to read their text or step. Both ways of closing
 * detach the fields before the base class ends the dialog.
 */
#include "shell/frame/grid_dialog.h"

#include <platform/user.h>

#include "shell/frame/frame_ids.h"

namespace {

constexpr float kLargestSpacing = 1000.0f;
// Steps to one whole unit: an arrow delta of 3 takes 20.0 to 20.3.
constexpr int kTenths = 10;

}  // namespace

GridDialog::GridDialog(CWnd* parent, int smallestX, int smallestY)
    : PlacedDialog(IDD_GRID, parent, "Grid"),
      fieldX_(IDC_GRID_SPIN_X, IDC_GRID_SPACING_X),
      fieldY_(IDC_GRID_SPIN_Y, IDC_GRID_SPACING_Y),
      spacingX_(static_cast<float>(smallestX)),
      spacingY_(static_cast<float>(smallestY)),
      smallestX_(static_cast<float>(smallestX)),
      smallestY_(static_cast<float>(smallestY)) {}

// Call this before the window is made, as the controls are filled only in OnInitDialog. The values
// are stored as given; the range is set on the fields later.
void GridDialog::SetValues(float spacingX, float spacingY, int showGrid, int snap) {
  spacingX_ = spacingX;
  spacingY_ = spacingY;
  showGrid_ = showGrid;
  snap_ = snap;
}

BOOL GridDialog::OnInitDialog() {
  const BOOL result = PlacedDialog::OnInitDialog();
  const auto setUp = [this](NumericSpinEdit& field, float smallest, float value) {
    field.Attach(this);
    field.SetScale(kTenths);
    field.SetRange(smallest, kLargestSpacing);
    field.SetValue(value);
  };
  setUp(fieldX_, smallestX_, spacingX_);
  setUp(fieldY_, smallestY_, spacingY_);
  CheckDlgButton(IDC_GRID_SHOW, showGrid_ ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_GRID_SNAP, snap_ ? BST_CHECKED : BST_UNCHECKED);
  return result;
}

BOOL GridDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header && header->code == UDN_DELTAPOS &&
      (header->idFrom == IDC_GRID_SPIN_X || header->idFrom == IDC_GRID_SPIN_Y)) {
    NumericSpinEdit& field = header->idFrom == IDC_GRID_SPIN_X ? fieldX_ : fieldY_;
    // Reading the text first makes the step start from what has been typed, not from the value the
    // field held before.
    field.ReadText();
    field.Step(reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta);
    if (result) *result = 0;
    return TRUE;
  }
  return PlacedDialog::OnNotify(wParam, lParam, result);
}

BOOL GridDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == EN_KILLFOCUS) {
    if (LOWORD(wParam) == IDC_GRID_SPACING_X) fieldX_.ReadText();
    if (LOWORD(wParam) == IDC_GRID_SPACING_Y) fieldY_.ReadText();
  }
  return PlacedDialog::OnCommand(wParam, lParam);
}

void GridDialog::OnOK() {
  // The field being typed in gives up its text first.
  SetFocus();
  fieldX_.ReadText();
  fieldY_.ReadText();
  showGrid_ = IsDlgButtonChecked(IDC_GRID_SHOW) == BST_CHECKED ? 1 : 0;
  snap_ = IsDlgButtonChecked(IDC_GRID_SNAP) == BST_CHECKED ? 1 : 0;
  // The values are taken after ReadText, so they include the last typing, and before Detach.
  spacingX_ = static_cast<float>(fieldX_.GetValue());
  spacingY_ = static_cast<float>(fieldY_.GetValue());
  fieldX_.Detach();
  fieldY_.Detach();
  PlacedDialog::OnOK();
}

void GridDialog::OnCancel() {
  fieldX_.Detach();
  fieldY_.Detach();
  PlacedDialog::OnCancel();
}
