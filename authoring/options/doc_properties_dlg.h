// The Document Properties sheet (template 753) of a presentation file: the
// General page (665) shows what the file system knows of the file, the
// Summary page (667) edits the title, subject, author, keywords and
// comments of the file's summary information. The caller fills it with
// SetFileInfo, runs it, and writes the section away after OK; Cancel leaves
// the section as it was.
#pragma once

#include <platform/afx/file.h>
#include <qndul50/pagedialog.h>
#include <qndul50/propset.h>

#include <memory>

class bxCDocGeneralPage : public bxCTabPage {
 public:
  // `isTemplate` picks the type shown.
  bxCDocGeneralPage(BOOL isTemplate, CWnd* parent);

  CFileStatus m_status{};

  BOOL OnInitDialog() override;

 private:
  void ShowFile();

  BOOL m_bTemplate;
};

class bxCDocSummaryPage : public bxCTabPage {
 public:
  explicit bxCDocSummaryPage(CWnd* parent);

  // The longest text a summary field takes.
  static constexpr int kTextLimit = 255;

  CString m_strAuthor;
  CString m_strComments;
  CString m_strKeywords;
  CString m_strSubject;
  CString m_strTitle;
  bxCPropertySection* m_pSection = nullptr;

  BOOL OnInitDialog() override;
  // The edits into the section; FALSE, the section untouched, when they
  // cannot be saved.
  BOOL SaveToSection();

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};

class bxCDocPropertiesDlg : public bxCTabDialog {
 public:
  bxCDocPropertiesDlg(BOOL isTemplate, CWnd* parent);
  ~bxCDocPropertiesDlg() override;

  void SetFileInfo(const CFileStatus& status, bxCPropertySection* section);

  bxCDocGeneralPage* GetGeneralPage() const { return m_pGeneral.get(); }
  bxCDocSummaryPage* GetSummaryPage() const { return m_pSummary.get(); }

  BOOL OnInitDialog() override;
  // A Summary page that cannot save keeps the sheet open on it.
  void OnOK() override;

 private:
  std::unique_ptr<bxCDocGeneralPage> m_pGeneral;
  std::unique_ptr<bxCDocSummaryPage> m_pSummary;
};
