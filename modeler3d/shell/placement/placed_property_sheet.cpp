#include "shell/placement/placed_property_sheet.h"

#include "shell/placement/dialog_location.h"

PlacedPropertySheet::PlacedPropertySheet(UINT captionId, CWnd* parent, UINT selectPage)
    : CPropertySheet(captionId, parent, selectPage) {
  name_.LoadString(captionId);
  ReadPosition();
}

PlacedPropertySheet::PlacedPropertySheet(LPCSTR caption, CWnd* parent, UINT selectPage)
    : CPropertySheet(caption, parent, selectPage), name_(caption ? caption : "") {
  ReadPosition();
}

void PlacedPropertySheet::ReadPosition() {
  const DialogLocation place = ReadDialogLocation(name_);
  x_ = place.x;
  y_ = place.y;
}

BOOL PlacedPropertySheet::OnInitDialog() {
  const BOOL result = CPropertySheet::OnInitDialog();
  SetWindowPos(nullptr, x_, y_, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return result;
}

void PlacedPropertySheet::Close(int result) {
  if (m_hWnd) {
    RECT r{};
    GetWindowRect(&r);
    x_ = r.left;
    y_ = r.top;
    WriteDialogLocation(name_, x_, y_);
  }
  EndDialog(result);
}

void PlacedPropertySheet::CloseWithOK() { Close(IDOK); }

void PlacedPropertySheet::CloseWithCancel() { Close(IDCANCEL); }
