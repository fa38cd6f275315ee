// qndCDistributionJob: the Distribution Wizard's job: its options and FTP
// account loaded from the presentation and the user store and saved back,
// the web export request they fill, and the publishing on Finish (a file
// into a folder, a split set, e-mail, a player package, HTML pages, into a
// folder or over FTP), with the error it ends with.
#pragma once

#include <qnden50/files.h>

#include "web/distribution_options.h"
#include "web/ftp_password_store.h"
#include "web/publish_job.h"
#include "web/publish_progress.h"
#include "web/publish_wizard.h"

#include <string>

// Error codes of a run (the messages 54478 and on).
namespace qnd_dist_error {
constexpr int kNone = 0;
constexpr int kLoad = 1;
constexpr int kSave = 2;
constexpr int kCreateFile = 3;
constexpr int kCreateTemporaryFile = 4;
constexpr int kCreateTemporaryFolder = 5;
constexpr int kOpenFile = 6;
constexpr int kWriteFile = 7;
constexpr int kReadFile = 8;
constexpr int kSplit = 9;
constexpr int kOutOfMemory = 10;
constexpr int kFtp = 11;
constexpr int kHtml = 12;
constexpr int kAborted = 13;
constexpr int kUnspecified = 14;
}  // namespace qnd_dist_error

// The fixed name of the HTML path's upload list in its staging folder.
constexpr char kHtmlUploadListName[] = "qndhtml.ftp";

class qndCDistributionJob : public qndCPublishJob {
 public:
  qndCDistributionJob(qxObject* presentation, CWnd* parent);

  qndFtpSettings* GetFtpSettings() override { return &m_account.settings; }
  qndDistributionOptions* GetOptions() override { return &m_options; }
  BOOL LoadSettings() override;
  BOOL SaveSettings() override;
  LONG FillExportRequest(expExportSettings* request) override;
  std::unique_ptr<qndCSourceStage> CreateSourceStage() override;
  std::unique_ptr<qndCTargetStage> CreateTargetStage() override;
  BOOL Finish() override;
  void ReportError() override;

  // The message of the recorded error; empty for none.
  CString ErrorText() const;
  // A test's own password store in place of the user's.
  void UsePasswordStore(const qndFtpPasswordStore& store) { m_passwords = store; }

  LONG m_nEngineError = 0;
  CString m_strOutputFolder;  // the output path with a final backslash
  CString m_strFilePath;      // the file being written

 private:
  BOOL Fail(int code, LPCSTR argument = nullptr);
  BOOL SavePresentationAs(LONG target, LONG kind);
  BOOL PublishPresentation();
  BOOL PublishCdRom();
  BOOL PublishByMail();
  BOOL PublishSplit();
  BOOL PublishPellicor();
  BOOL PublishHtml();
  // A private staging folder with an empty upload list of that name in it.
  BOOL OpenStaging(CString& staging, const CString& listName, CString& list);
  // Uploads what the list names when all went well, else deletes it; the
  // folder goes either way. The result, FALSE when the upload failed.
  BOOL CloseStaging(BOOL ok, const CString& staging, const CString& list);
  // Rewrites the manifest's "URL: " lines for the web URL.
  BOOL RewriteManifest(const CString& manifest);

  qndDistributionOptions m_options;
  qndFtpPasswordStore m_passwords;
  // Open while Finish publishes; the engine reports into it.
  qndCPublishProgressDlg m_progress;
  qxSaveRequest m_saveRequest{};
  qxPresentationSettings m_presentationSettings{};
};

// The sample page of a player package, HTML-escaped where it takes the
// options' texts; width and height those of the first slide in pixels.
std::string qndSamplePage(const qndDistributionOptions& options, int width, int height);
// The manifest's text with each "URL: " line given the web URL's folder
// (for an "http" URL); lines end CR LF.
std::string qndRewriteManifestText(const std::string& text, const CString& webUrl);
