// The Bullet dialog (template 663): whether paragraphs have a bullet, and
// its character (from a grid of the codes 32 to 255 in the bullet font),
// font, size and colour, over a text format whose fields carry states.
#pragma once

#include <qndul50/colorbutton.h>
#include <qndul50/gridlist.h>
#include <qndul50/pagedialog.h>

#include <vector>

#include "textfmt/format_fields.h"

// The character grid: 12 columns, 6 rows shown, one cell a code.
class bxCBulletCharList : public bxCListWnd {
 public:
  bxCBulletCharList();
  // The grid's characters in this face; "Arial" when it cannot be made.
  void SetFace(LPCSTR face);
  BOOL DrawItem(CDC* dc, int index, const RECT& cell, const RECT& picture, const RECT& text) override;

 private:
  CFont m_gridFont;
};

// The controls shared by the Bullet dialog and the Text Formats dialog's
// Bullet page.
class bxCBulletPanel : public bxCTabPage {
 public:
  bxCBulletPanel(UINT templateId, qxObject* presentation, qxTextFormat* format, CWnd* parent);
  bxCBulletCharList& Grid() { return m_grid; }

  // The format into the controls.
  void WriteControls();
  void FillFontList();

 protected:
  BOOL OnInitDialog() override;
  // Shows the font of that table index in the grid.
  void SetGridFont(LONG index);
  // The format changed through a control.
  virtual void OnFormatChanged() {}

  afx_msg void OnBulletClicked();
  afx_msg void OnFontSelect();
  afx_msg void OnSizeChange();
  afx_msg void OnColorChanged();
  afx_msg void OnGridSelect();
  DECLARE_MESSAGE_MAP()

  qxObject* m_pPresentation;
  qxTextFormat* m_pFormat;
  bxCColorButton m_color;
  bxCBulletCharList m_grid;
  std::vector<bxFontEntry> m_fonts;
  LONG m_nGridFont = 0;
};

class bxCBulletDlg : public bxCBulletPanel {
 public:
  // The caller fills Format() before the run and reads it after IDOK.
  bxCBulletDlg(qxObject* presentation, CWnd* parent);
  qxTextFormat& Format() { return m_format; }

 protected:
  void OnOK() override;

 private:
  qxTextFormat m_format{};
};
