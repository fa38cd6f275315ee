// The Font dialog (template 632): the font, style, size, colour and four
// effects of a text format whose fields carry states, over the
// presentation's font table, with a live sample drawn by the engine on a
// text item of its own.
#pragma once

#include <qndul50/colorbutton.h>
#include <qndul50/pagedialog.h>

#include <memory>
#include <vector>

#include "textfmt/format_fields.h"
#include "textfmt/sample_item.h"

// The controls shared by the Font dialog and the Text Formats dialog's
// Font page: the lists, the colour button and the effects.
class bxCFontPanel : public bxCTabPage {
 public:
  bxCFontPanel(UINT templateId, qxObject* presentation, qxTextFormat* format, CWnd* parent);

  // The format into the controls.
  virtual void WriteControls();

 protected:
  BOOL OnInitDialog() override;
  // The format changed through a control.
  virtual void OnFormatChanged() {}

  afx_msg void OnFontSelect();
  afx_msg void OnStyleSelect();
  afx_msg void OnColorChanged();
  afx_msg void OnUnderline();
  afx_msg void OnStrikeout();
  afx_msg void OnShadow();
  afx_msg void OnEmboss();
  DECLARE_MESSAGE_MAP()

  qxObject* m_pPresentation;
  qxTextFormat* m_pFormat;
  bxCColorButton m_color;
  std::vector<CString> m_fonts;
};

class bxCFontDlg : public bxCFontPanel {
 public:
  // The caller fills Format() before the run and reads it after IDOK.
  bxCFontDlg(qxObject* presentation, CWnd* parent);
  qxTextFormat& Format() { return m_format; }
  BOOL IsSampleReady() const { return m_bSampleReady; }

 protected:
  BOOL OnInitDialog() override;
  void WriteControls() override;
  void OnFormatChanged() override;

  afx_msg void OnFontEdit();
  afx_msg void OnStyleEdit();
  afx_msg void OnSizeEdit();
  afx_msg void OnListSelect(UINT id);
  afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
  DECLARE_MESSAGE_MAP()

 private:
  BOOL CreateSample();
  void UpdateSample();
  CString ControlText(UINT id) const;
  void ShowInList(UINT id, const CString& text);

  qxTextFormat m_format{};
  std::unique_ptr<bxCSampleItem> m_sample;
  qxObject* m_pSample = nullptr;
  BOOL m_bSampleReady = FALSE;
  BOOL m_bSyncing = FALSE;
};
