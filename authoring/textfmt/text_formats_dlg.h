// The Text Formats dialog (template 639): the presentation's named text
// styles chosen in a list, merged into one working format that the Font,
// Paragraph and Bullet pages edit, a sample of three paragraphs drawn by
// the engine, and the edited fields written back to the chosen styles.
#pragma once

#include <qndul50/pagedialog.h>

#include <memory>

#include "textfmt/bullet_dlg.h"
#include "textfmt/font_dlg.h"
#include "textfmt/paragraph_dlg.h"
#include "textfmt/sample_item.h"
#include "textfmt/text_styles.h"

class bxCTextFormatsDlg;

class bxCFontPage : public bxCFontPanel {
 public:
  explicit bxCFontPage(bxCTextFormatsDlg& owner);
  void WriteControls() override;
  BOOL OnSetActive() override;

 protected:
  void OnFormatChanged() override;
  afx_msg void OnSizeChange();
  DECLARE_MESSAGE_MAP()

 private:
  bxCTextFormatsDlg& m_owner;
  // The size edit speaks for the format once it has been written: the
  // empty text it is made with is no size the user typed.
  BOOL m_bSizeShown = FALSE;
};

class bxCParagraphPage : public bxCParagraphPanel {
 public:
  explicit bxCParagraphPage(bxCTextFormatsDlg& owner);
  BOOL OnSetActive() override;

 protected:
  void OnFormatChanged() override;

 private:
  bxCTextFormatsDlg& m_owner;
};

class bxCBulletPage : public bxCBulletPanel {
 public:
  explicit bxCBulletPage(bxCTextFormatsDlg& owner);
  BOOL OnSetActive() override;

 protected:
  void OnFormatChanged() override;

 private:
  bxCTextFormatsDlg& m_owner;
};

class bxCTextFormatsDlg : public bxCTabDialog {
 public:
  // `style`: the style selected first (1 to 10).
  bxCTextFormatsDlg(qxObject* presentation, LONG style, CWnd* parent);
  ~bxCTextFormatsDlg() override;

  // Writes the working format to the chosen styles; the engine's status.
  LONG ApplyStyles();
  // A page changed the working format (TRUE) or the sample's text changed.
  void UpdatePreview(BOOL modified);
  // The sample area and its repeat buttons, shown for the Font and
  // Paragraph pages, hidden for the Bullet page.
  void ShowSample(BOOL show);

  qxObject* Presentation() const { return m_pPresentation; }
  qxTextFormat& Format() { return m_styles.Format(); }
  const bxCTextStyles& Styles() const { return m_styles; }
  LONG RepeatCount() const { return m_nRepeat; }
  BOOL IsSampleReady() const { return m_bSampleReady; }
  qxObject* SampleItem() const { return m_sample ? m_sample->Get() : nullptr; }

 protected:
  BOOL OnInitDialog() override;

  afx_msg void OnStyleSelect();
  afx_msg void OnFewer();
  afx_msg void OnMore();
  afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
  DECLARE_MESSAGE_MAP()

 private:
  void LoadSelection();
  void SetSampleText();

  qxObject* m_pPresentation;
  LONG m_nFirstStyle;
  bxCTextStyles m_styles;
  std::unique_ptr<bxCFontPage> m_fontPage;
  std::unique_ptr<bxCParagraphPage> m_paragraphPage;
  std::unique_ptr<bxCBulletPage> m_bulletPage;
  std::unique_ptr<bxCSampleItem> m_sample;
  BOOL m_bSampleReady = FALSE;
  BOOL m_bModified = FALSE;
  LONG m_nRepeat = 1;
};
