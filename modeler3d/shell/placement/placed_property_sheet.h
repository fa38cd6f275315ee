// Property sheets that reopen where the user left them, under a registry
// section named by the sheet's caption. The position is written only when
// the sheet is closed through CloseWithOK or CloseWithCancel.
#pragma once

#include <platform/afx/property_sheet.h>

class PlacedPropertySheet : public CPropertySheet {
 public:
  PlacedPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
  PlacedPropertySheet(LPCSTR caption, CWnd* parent = nullptr, UINT selectPage = 0);

  // Always moves the sheet to the position (100, 100 when none was stored),
  // without a size or z-order change.
  BOOL OnInitDialog() override;
  // Remember the sheet's corner, then end it with IDOK or IDCANCEL.
  virtual void CloseWithOK();
  virtual void CloseWithCancel();

  int x() const { return x_; }
  int y() const { return y_; }
  const CString& name() const { return name_; }

 private:
  void ReadPosition();
  void Close(int result);

  int x_ = 0;
  int y_ = 0;
  CString name_;
};
