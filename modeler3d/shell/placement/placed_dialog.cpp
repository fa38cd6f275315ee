#include "shell/placement/placed_dialog.h"

#include "shell/placement/dialog_location.h"

BEGIN_MESSAGE_MAP(PlacedDialog, CDialog)
ON_WM_DESTROY()
ON_WM_HELPINFO()
END_MESSAGE_MAP()

PlacedDialog::PlacedDialog(UINT templateId, CWnd* parent, LPCSTR name)
    : CDialog(templateId, parent), name_(name ? name : "") {
  const DialogLocation place = ReadDialogLocation(name_);
  x_ = place.x;
  y_ = place.y;
  stored_ = place.stored;
}

PlacedDialog::~PlacedDialog() {
  // A modeless dialog still on screen goes with this object: its window's
  // corner is the last one the user saw.
  if (m_hWnd) TakeWindowCorner();
  WriteDialogLocation(name_, x_, y_);
}

BOOL PlacedDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  if (stored_) SetWindowPos(nullptr, x_, y_, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return TRUE;
}

void PlacedDialog::TakeWindowCorner() {
  RECT r{};
  GetWindowRect(&r);
  x_ = r.left;
  y_ = r.top;
}

void PlacedDialog::OnDestroy() {
  TakeWindowCorner();
  CDialog::OnDestroy();
}

BOOL PlacedDialog::OnHelpInfo(HELPINFO*) { return TRUE; }
