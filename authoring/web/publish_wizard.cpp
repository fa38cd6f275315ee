// The publish wizard's page flow: stages made when a choice page is left,
// their pages appended at the end, and the summary page added when the
// page before it (the anchor) is left.
#include "web/publish_wizard.h"

#include <qndul50/folderbrowser.h>

#include "app/qndapp.h"
#include "web/publish_job.h"

qndCPublishWizard::qndCPublishWizard(qndCPublishJob* job, CWnd* parent) : bxCWizardEx(parent), m_pJob(job) {}

// The job is going when its wizard is: the stages take their pages out, and
// the owning wizard deletes what is still listed (the summary page with it).
qndCPublishWizard::~qndCPublishWizard() {
  for (qndCPublishStage* stage : {static_cast<qndCPublishStage*>(m_pSourceStage.get()),
                                  static_cast<qndCPublishStage*>(m_pTargetStage.get())})
    if (stage != nullptr) stage->RemovePages();
  m_pSourceStage.reset();
  m_pTargetStage.reset();
}

// The anchor is the page after which the summary belongs: the last page of the stage set most
// recently, since its pages were appended last, else the other stage's last page, else the target
// choice page when neither stage has pages.
bxCWizardPage* qndCPublishWizard::ComputeAnchor() {
  bxCWizardPage* last = m_bTargetSetLast ? m_pTargetLastPage : m_pSourceLastPage;
  bxCWizardPage* other = m_bTargetSetLast ? m_pSourceLastPage : m_pTargetLastPage;
  m_pSummaryAnchor = last != nullptr ? last : other != nullptr ? other : m_pJob->m_pTargetChoicePage;
  return m_pSummaryAnchor;
}

// The old stage is taken out before the new one adds its pages. Changing the source after a target
// was set puts the source pages behind the target's, which is why m_bTargetSetLast is recorded
// before the anchor is computed. A null stage adds no pages.
bxCWizardPage* qndCPublishWizard::SetSourceStage(std::unique_ptr<qndCSourceStage> stage) {
  ClearSourceStage();
  m_pSourceStage = std::move(stage);
  m_pSourceLastPage = m_pSourceStage ? m_pSourceStage->AddPages() : nullptr;
  m_bTargetSetLast = FALSE;
  return ComputeAnchor();
}

bxCWizardPage* qndCPublishWizard::SetTargetStage(std::unique_ptr<qndCTargetStage> stage) {
  ClearTargetStage();
  m_pTargetStage = std::move(stage);
  m_pTargetLastPage = m_pTargetStage ? m_pTargetStage->AddPages() : nullptr;
  m_bTargetSetLast = TRUE;
  return ComputeAnchor();
}

void qndCPublishWizard::ClearSourceStage() {
  // The summary goes first, so that pages added later do not land behind it. The last-page pointer
  // is cleared below because a removed stage's page must no longer serve as the anchor.
  m_pJob->RemoveSummaryPage();
  if (m_pSourceStage) m_pSourceStage->RemovePages();
  m_pSourceStage.reset();
  m_pSourceLastPage = nullptr;
}

void qndCPublishWizard::ClearTargetStage() {
  m_pJob->RemoveSummaryPage();
  if (m_pTargetStage) m_pTargetStage->RemovePages();
  m_pTargetStage.reset();
  m_pTargetLastPage = nullptr;
}

void qndCPublishWizard::DescribeStages(CString& text) {
  if (m_pSourceStage) m_pSourceStage->Describe(text);
  if (m_pTargetStage) m_pTargetStage->Describe(text);
}

void qndCPublishWizard::OnPageNext(bxCWizardPage* page) {
  // This test must come before the stages are changed, as setting one moves the anchor. When the
  // target choice page is its own anchor, the summary added here is removed again by
  // SetTargetStage; it comes back below only if this page is still the anchor.
  if (page == m_pSummaryAnchor) m_pJob->AddSummaryPage();
  if (page == m_pJob->m_pSourceChoicePage) SetSourceStage(m_pJob->CreateSourceStage());
  else if (page == m_pJob->m_pTargetChoicePage) SetTargetStage(m_pJob->CreateTargetStage());
  // A choice page that is its own anchor gets the summary after its stage's pages.
  if (page == m_pSummaryAnchor && m_pJob->m_pSummaryPage == nullptr) m_pJob->AddSummaryPage();
}

void qndCPublishWizard::OnPageFinished() { m_pJob->Finish(); }

qndCPublishPage::qndCPublishPage(UINT templateId, UINT bitmapId)
    : bxCWizardPageEx(templateId, MAKEINTRESOURCE(bitmapId), 1030) {}

qndCPublishWizard* qndCPublishPage::GetWizard() {
  // FromHandlePermanent finds only a window object that already exists and answers null otherwise,
  // and the cast gives null for a parent of another type, so callers must test the result.
  CWnd* sheet = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
  return dynamic_cast<qndCPublishWizard*>(sheet);
}

qndCPublishJob* qndCPublishPage::GetJob() {
  qndCPublishWizard* wizard = GetWizard();
  return wizard != nullptr ? wizard->GetJob() : nullptr;
}

qndFtpSettings* qndCPublishPage::GetJobFtpSettings() {
  qndCPublishJob* job = GetJob();
  return job != nullptr ? job->GetFtpSettings() : nullptr;
}

qndDistributionOptions* qndCPublishPage::GetJobOptions() {
  qndCPublishJob* job = GetJob();
  return job != nullptr ? job->GetOptions() : nullptr;
}

BOOL qndCPublishPage::BrowseForFolder(UINT titleId, CString& path) {
  bxCFolderBrowser browser(qndLoadString(titleId), 0, m_hWnd);
  browser.m_bCheckWritable = TRUE;
  if (browser.DoModal() != IDOK) return FALSE;
  return browser.GetPath(path);
}

void qndCPublishPage::ShowDlgItem(int id) {
  if (CWnd* item = GetDlgItem(id)) item->ShowWindow(SW_SHOW);
}

void qndCPublishPage::HideDlgItem(int id) {
  if (CWnd* item = GetDlgItem(id)) item->ShowWindow(SW_HIDE);
}

BOOL qndCPublishPage::OnWizardNext() {
  // The fields are read into the members first, so CanLeave runs on what the page shows now.
  // OnPageNext waits until both have passed, because it adds and removes pages.
  if (!UpdateData(TRUE) || !CanLeave()) {
    m_bStay = TRUE;
    return FALSE;
  }
  bxCWizardPageEx::OnWizardNext();
  // Checked already: leaving needs no second look.
  m_bForward = FALSE;
  if (qndCPublishWizard* wizard = GetWizard()) wizard->OnPageNext(this);
  return TRUE;
}

BOOL qndCPublishPage::OnWizardBack() {
  // The result is ignored: input that fails its check does not keep the user from going back.
  UpdateData(TRUE);
  bxCWizardPageEx::OnWizardBack();
  if (qndCPublishWizard* wizard = GetWizard()) wizard->OnPageBack(this);
  return TRUE;
}

BOOL qndCSummaryPage::OnSetActive() {
  bxCWizardPageEx::OnSetActive();
  CString text;
  // Built anew on each showing, since the stages can change when the user goes back.
  if (qndCPublishWizard* wizard = GetWizard()) wizard->DescribeStages(text);
  SetDlgItemText(2752, text);
  SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
  return TRUE;
}
