// The publish wizard: a welcome page, a source choice page, a target
// choice page, the pages of the chosen source and target stages (replaced
// whenever a choice page is left again) and a summary page that the stages
// describe themselves in. The job does the work on Finish.
#pragma once

#include <qndul50/wizard.h>

#include <memory>

class qndCPublishJob;
class qndCPublishWizard;
struct qndDistributionOptions;
struct qndFtpSettings;

// What a chosen source or target adds to the wizard.
class qndCPublishStage {
 public:
  explicit qndCPublishStage(qndCPublishWizard* wizard) : m_pWizard(wizard) {}
  virtual ~qndCPublishStage() = default;
  // Appends the stage's pages; the last of them, or null for none.
  virtual bxCWizardPage* AddPages() = 0;
  virtual void RemovePages() = 0;
  virtual bxCWizardPage* GetPage() = 0;
  // Appends the stage's paragraph of the summary.
  virtual void Describe(CString& text) = 0;

 protected:
  qndCPublishWizard* m_pWizard;
};

class qndCSourceStage : public qndCPublishStage {
 public:
  using qndCPublishStage::qndCPublishStage;
};

class qndCTargetStage : public qndCPublishStage {
 public:
  using qndCPublishStage::qndCPublishStage;
};

class qndCPublishWizard : public bxCWizardEx {
 public:
  qndCPublishWizard(qndCPublishJob* job, CWnd* parent);
  ~qndCPublishWizard() override;

  // Put a new stage in place of the old one of its kind; the new summary anchor.
  bxCWizardPage* SetSourceStage(std::unique_ptr<qndCSourceStage> stage);
  bxCWizardPage* SetTargetStage(std::unique_ptr<qndCTargetStage> stage);
  void ClearSourceStage();
  void ClearTargetStage();
  void DescribeStages(CString& text);

  // A page was left with Next (after it saved its controls).
  virtual void OnPageNext(bxCWizardPage* page);
  virtual void OnPageBack(bxCWizardPage*) {}
  // The finished page hands over to the job.
  void OnPageFinished() override;

  qndCPublishJob* GetJob() const { return m_pJob; }
  bxCWizardPage* GetSummaryAnchor() const { return m_pSummaryAnchor; }

 private:
  bxCWizardPage* ComputeAnchor();

  std::unique_ptr<qndCSourceStage> m_pSourceStage;
  std::unique_ptr<qndCTargetStage> m_pTargetStage;
  qndCPublishJob* m_pJob;
  bxCWizardPage* m_pSourceLastPage = nullptr;
  bxCWizardPage* m_pTargetLastPage = nullptr;
  bxCWizardPage* m_pSummaryAnchor = nullptr;
  BOOL m_bTargetSetLast = FALSE;
};

// The base of the wizard's pages: Next saves the controls and tells the
// wizard; a page that fails its check stays.
class qndCPublishPage : public bxCWizardPageEx {
 public:
  explicit qndCPublishPage(UINT templateId, UINT bitmapId = 364);

  qndFtpSettings* GetJobFtpSettings();
  qndDistributionOptions* GetJobOptions();
  qndCPublishJob* GetJob();
  // The folder chooser with the title's string, the chosen folder in `path`.
  BOOL BrowseForFolder(UINT titleId, CString& path);
  void ShowDlgItem(int id);
  void HideDlgItem(int id);

  BOOL OnWizardNext() override;
  BOOL OnWizardBack() override;
  // A page's own check before it is left forwards; FALSE keeps it.
  virtual BOOL CanLeave() { return TRUE; }

 protected:
  qndCPublishWizard* GetWizard();
};

// The summary: what the stages will do, then only Back and Finish.
class qndCSummaryPage : public qndCPublishPage {
 public:
  qndCSummaryPage() : qndCPublishPage(3007, 298) {}
  BOOL OnSetActive() override;
};
