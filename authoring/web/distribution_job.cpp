// The Distribution Wizard's job: loading and saving its options and
// account, the web export request, and its error messages.
#include "web/distribution_job.h"

#include <platform/afx/message_box.h>
#include <qnden50/webexport.h>
#include <qndul50/settings.h>

#include "app/qndapp.h"
#include "app/qnddoc.h"
#include "web/distribution_ids.h"

namespace {

CString WithSlash(CString path) {
  if (path.IsEmpty() || path[path.GetLength() - 1] != '\\') path += '\\';
  return path;
}

}  // namespace

BOOL qndCDistributionJob::LoadSettings() {
  qndFtpSettings& ftp = m_account.settings;
  ftp.server = qndLoadString(IDS_DIST_SERVER_PRESET);
  ftp.userName = qndLoadString(IDS_DIST_USER_PRESET);
  ftp.directory = qndLoadString(IDS_DIST_DIRECTORY_PRESET);
  ftp.password.Empty();
  m_account.savePassword = TRUE;
  m_options.staticPageUrl.Empty();
  m_options.marginColour = qnd_dist::kWhite;
  bxCQndApp* app = qndGetApp();
  bxCSettings* store = app != nullptr ? app->GetUserStore() : nullptr;
  if (store == nullptr) return FALSE;
  qndReadDistributionSettings(*store, m_options);
  if (!qndReadPresentationDistribution(m_pPresentation, m_options, m_account)) {
    if (m_options.fileName.IsEmpty()) m_options.fileName = "Untitled";
    COLORREF margin = 0;
    if (store->GetBinary(kDistributionSection, "Dynamic BG Color", &margin, sizeof margin)) m_options.marginColour = margin;
    CString url;
    if (store->GetString(kDistributionSection, "Static HTML URL", m_options.staticPageUrl, url)) m_options.staticPageUrl = url;
    LONG ftpOn = 0;
    store->GetInt(kDistributionSection, "FTP", 0, &ftpOn);
    m_options.destination = HasFtpLibrary() && ftpOn != 0 ? qnd_dist::kFtp : qnd_dist::kLocalDisk;
    qndReadFtpSettings(*store, m_account);
  }
  // A password read from an older presentation is used as it is; otherwise
  // the password store has the one kept for the account.
  if (m_account.savePassword && ftp.password.IsEmpty()) m_passwords.Lookup(ftp.server, ftp.userName, ftp.password);
  return TRUE;
}

BOOL qndCDistributionJob::SaveSettings() {
  if (qndWritePresentationDistribution(m_pPresentation, m_options, m_account)) {
    if (bxCQndApp* app = qndGetApp())
      if (bxCQndDoc* doc = app->GetActiveQndDoc()) doc->SetModifiedFlag(TRUE);
  }
  bxCQndApp* app = qndGetApp();
  bxCSettings* store = app != nullptr ? app->GetUserStore() : nullptr;
  if (store == nullptr) return FALSE;
  qndWriteDistributionSettings(*store, m_options);
  qndWriteFtpSettings(*store, m_account);
  const qndFtpSettings& ftp = m_account.settings;
  if (m_account.savePassword && !ftp.password.IsEmpty()) m_passwords.Store(ftp.server, ftp.userName, ftp.password);
  else m_passwords.Forget(ftp.server, ftp.userName);
  return TRUE;
}

LONG qndCDistributionJob::FillExportRequest(expExportSettings* request) {
  const qndDistributionOptions& o = m_options;
  const qndFtpSettings& ftp = m_account.settings;
  lstrcpynA(request->outputDirectory, WithSlash(o.outputPath), sizeof request->outputDirectory);
  request->pageColour = o.marginColour;
  request->navigationTop = request->navigationBottom = request->navigationPictures = 0;
  // The two words either side of the FTP flag are ones the export leaves unread.
  request->reserved1 = 1;
  request->writeFileList = o.destination == qnd_dist::kFtp ? 1 : 0;
  request->reserved2 = 1;
  request->textAsPictures = o.textAsImages;
  request->truncatePage = o.truncatePage;
  request->jpegQuality = o.jpegQuality;
  request->fileListName[0] = '\0';
  lstrcpynA(request->ftpServer, ftp.server, sizeof request->ftpServer);
  lstrcpynA(request->ftpUser, ftp.userName, sizeof request->ftpUser);
  lstrcpynA(request->ftpPassword, ftp.password, sizeof request->ftpPassword);
  lstrcpynA(request->ftpDirectory, ftp.directory, sizeof request->ftpDirectory);
  if (bxCQndApp* app = qndGetApp()) {
    CString components;
    app->GetDirectory("Internet Components", "inetcomp", components);
    lstrcpynA(request->playerFilesDirectory, bxCQndDoc::PlayerFilesFolder(components),
              sizeof request->playerFilesDirectory);
  }
  request->slideColours = o.slideBackground;
  request->waitForAllPictures = o.waitForImages;
  request->playerFlavour = o.noJava ? 1 : 0;
  lstrcpynA(request->noDhtmlPage, o.staticPageUrl, sizeof request->noDhtmlPage);
  lstrcpynA(request->imageNamePrefix, o.idPrefix, sizeof request->imageNamePrefix);
  request->exportFlags = (o.dynamicHtml ? static_cast<int>(expPlayerPages) : 0) | (o.staticHtml ? static_cast<int>(expStaticPages) : 0);
  // The file name names the player's channel.
  lstrcpynA(request->channelName, o.fileName, sizeof request->channelName);
  request->preview = 0;
  return 1;
}

CString qndCDistributionJob::ErrorText() const {
  using namespace qnd_dist_error;
  if (m_nErrorCode == kNone) return "";
  UINT id = IDS_DIST_ERROR_UNSPECIFIED;
  if (m_nErrorCode == kLoad) id = IDS_DIST_ERROR_LOAD;
  else if (m_nErrorCode == kSave) id = IDS_DIST_ERROR_SAVE;
  else if (m_nErrorCode >= kCreateFile && m_nErrorCode <= kAborted) id = IDS_DIST_ERROR_FIRST + m_nErrorCode - kCreateFile;
  CString text;
  AfxFormatString1(text, id, m_strMessage);
  return text;
}

void qndCDistributionJob::ReportError() {
  const CString text = ErrorText();
  if (!text.IsEmpty()) AfxMessageBox(text, MB_OK | MB_ICONWARNING);
}

BOOL qndCDistributionJob::Fail(int code, LPCSTR argument) {
  m_nErrorCode = code;
  m_strMessage = argument != nullptr ? argument : "";
  return FALSE;
}
