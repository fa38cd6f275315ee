// qndCPublishJob: what every publishing job shares: the presentation, the
// FTP library bound by name at run time with its browse, check and upload
// exports, the FTP account, the FTP error messages, a private temporary
// folder and the clean-up of what a run staged.
#pragma once

#include <platform/afx/string.h>
#include <platform/types.h>

#include <qndft50/qndftp.h>

#include "web/distribution_options.h"

#include <memory>

struct expExportSettings;
struct qxObject;
class CWnd;
class bxCWizardPage;
class qndCPublishWizard;
class qndCSourceStage;
class qndCTargetStage;

class qndCPublishJob {
 public:
  qndCPublishJob(qxObject* presentation, CWnd* parent);
  virtual ~qndCPublishJob();
  qndCPublishJob(const qndCPublishJob&) = delete;
  qndCPublishJob& operator=(const qndCPublishJob&) = delete;

  virtual qndFtpSettings* GetFtpSettings() = 0;
  virtual qndDistributionOptions* GetOptions() = 0;
  virtual BOOL LoadSettings() = 0;
  virtual BOOL SaveSettings() = 0;
  virtual LONG FillExportRequest(expExportSettings* request) = 0;
  // The stages for the choices on the source and target choice pages.
  virtual std::unique_ptr<qndCSourceStage> CreateSourceStage() = 0;
  virtual std::unique_ptr<qndCTargetStage> CreateTargetStage() = 0;
  virtual BOOL Finish() = 0;
  virtual void ReportError() {}

  // Loads the settings and runs the wizard: its result, or 3 (the error
  // reported) when the settings cannot be loaded.
  INT_PTR Run();
  void AddSummaryPage();
  void RemoveSummaryPage();
  qndCPublishWizard* GetWizard() const { return m_pWizard.get(); }

  // Whether the account's password is kept with the settings.
  BOOL& SavePasswordFlag() { return m_account.savePassword; }
  BOOL HasFtpLibrary() const { return m_hFtpLibrary != 0; }
  // The FTP library's browse and check on the account: TRUE when it answers
  // 0, else its message and FALSE; FALSE without a word when it is missing.
  BOOL BrowseFtpDirectory();
  BOOL ValidateFtp();
  // Uploads what the list names to the account's directory, then deletes the
  // staged files; TRUE when the upload answered 0.
  BOOL PutFilesToFtp(LPCSTR listPath, BOOL force);
  // The last FTP result code (0 before any call), and how many files the
  // last upload sent.
  int LastFtpResult() const { return m_nFtpResult; }
  int LastFtpFilesSent() const { return m_nFtpSent; }
  static void ShowFtpError(int code);

  // A new folder only the user can enter, in the system's temporary folder
  // (prefix "dir"), its Windows path in `folder`.
  static BOOL MakeTempFolder(CString& folder);
  // Removes such a folder with whatever is still in it.
  static void RemoveTempFolder(const CString& folder);
  // Deletes each file a list line names and the folder after its first ";",
  // then the list itself. Only paths inside the list's folder are touched: a
  // line naming anything else is skipped. FALSE when the list cannot be read.
  static BOOL DeleteListedFiles(LPCSTR listPath, BOOL force);

  // The file name the library is loaded by: "QNDFT50.DLL" unless a test
  // gives another (null restores it).
  static void SetFtpLibraryName(LPCSTR name);

  qxObject* m_pPresentation;
  CWnd* m_pParentWnd;
  std::unique_ptr<qndCPublishWizard> m_pWizard;
  bxCWizardPage* m_pWelcomePage = nullptr;
  bxCWizardPage* m_pSourceChoicePage = nullptr;
  bxCWizardPage* m_pTargetChoicePage = nullptr;
  bxCWizardPage* m_pSummaryPage = nullptr;
  int m_nErrorCode = 0;
  CString m_strMessage;

 protected:
  int CallFtp(int (*entry)(qndFtpRequest*), LPCSTR listPath);

  qndFtpAccount m_account;

 private:
  HMODULE m_hFtpLibrary = 0;
  int (*m_pBrowse)(qndFtpRequest*) = nullptr;
  int (*m_pValidate)(qndFtpRequest*) = nullptr;
  int (*m_pUpload)(qndFtpRequest*) = nullptr;
  int m_nFtpResult = 0;
  int m_nFtpSent = 0;
};
