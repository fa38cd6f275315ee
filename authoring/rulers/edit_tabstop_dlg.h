// Edit Tabstop (template 778): one tab stop's offset within the text's
// width in the ruler's unit, its kind and its filler character.
#pragma once

#include <qndul50/uidialog.h>
#include <qnden50/objects.h>

class bxCEditTabstopDlg : public bxCDialog {
 public:
  explicit bxCEditTabstopDlg(CWnd* parent);

  // In: the unit code of the offset and the text's width that bounds it;
  // in and out: the offset, the kind (1 left, 2 right, 3 center,
  // 4 decimal) and the filler (32 to 126).
  LONG m_units = 1;
  qxMeasure m_textWidth{1, 0};
  qxMeasure m_offset{1, 0};
  LONG m_kind = 1;
  char m_filler = ' ';

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
};
