// bxCPickUpStylesDlg (template 363, "Pick Up Styles"): a check box for each
// style part, enabled when the picked source offers it; OK makes the checked
// parts the record's choice.
#pragma once

#include "pickup/picked_styles.h"

#include <qndul50/uidialog.h>

class bxCPickUpStylesDlg : public bxCDialog {
 public:
  bxCPickUpStylesDlg(bxCPickedStyles& styles, CWnd* parent);

  // The box of each part: its control id, kind and bit.
  struct Box {
    int id;
    int kind;
    DWORD bit;
  };
  static const Box kBoxes[12];

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  bxCPickedStyles& m_styles;
};
