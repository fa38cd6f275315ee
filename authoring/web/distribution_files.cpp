// Finish, and the outputs that are presentation files: a file or a
// self-running program in a folder, the CD-ROM variants, a split set on
// floppies or in numbered files behind our unpacking stub, and e-mail.
#include "web/distribution_job.h"

#include <platform/afx/message_box.h>
#include <platform/files.h>
#include <qndul50/libload.h>
#include <qndul50/split.h>

#include "app/qndapp.h"
#include "app/qnddoc.h"
#include "web/distribution_ids.h"

#include <exception>

namespace {

// Kind codes by row (folder, split or mail, CD-ROM) and player.
constexpr LONG kSaveKinds[3][3] = {{1100, 9100, 10100}, {2100, 9100, 10100}, {13100, 11100, 12100}};
enum Row { kFolderRow, kSplitRow, kCdRomRow };

LONG KindOf(Row row, LONG player) { return kSaveKinds[row][player >= 0 && player <= 2 ? player : 0]; }
LPCSTR ExtensionOf(LONG player) { return player == 0 ? ".QSD" : ".EXE"; }

}  // namespace

BOOL qndCDistributionJob::Finish() {
  m_nErrorCode = qnd_dist_error::kNone;
  m_strMessage.Empty();
  m_nEngineError = 0;
  if (!SaveSettings()) {
    Fail(qnd_dist_error::kSave);
    ReportError();
    return FALSE;
  }
  // The wizard stays up under the progress window while the files are made and sent.
  m_progress.Open(m_pWizard != nullptr && m_pWizard->GetSafeHwnd() != 0 ? m_pWizard.get() : nullptr);
  BOOL ok = TRUE;
  try {
    if (m_options.format == qnd_dist::kHtml) {
      ok = !(m_options.dynamicHtml || m_options.staticHtml) || PublishHtml();
    } else {
      m_presentationSettings = qxPresentationSettings{};
      m_presentationSettings.reserved1[0] = 1;
      qxGetPresentationSettings(m_pPresentation, &m_presentationSettings);
      m_presentationSettings.backup = 0;
      m_presentationSettings.compress = 1;
      m_presentationSettings.promptProperties = 0;
      m_presentationSettings.savePreviews = 0;
      m_presentationSettings.embedResources = 1;
      m_saveRequest = qxSaveRequest{};
      m_saveRequest.targetKind = qx_target::kPath;
      m_saveRequest.name = &m_strFilePath;
      m_saveRequest.object = m_pPresentation;
      m_saveRequest.container = m_pPresentation;
      m_saveRequest.selector = qx_selector::kTarget;
      m_saveRequest.progress = &m_progress;
      m_strOutputFolder = m_options.outputPath;
      if (m_strOutputFolder.IsEmpty() || m_strOutputFolder[m_strOutputFolder.GetLength() - 1] != '\\')
        m_strOutputFolder += '\\';
      switch (m_options.format) {
        case qnd_dist::kPresentation: ok = PublishPresentation(); break;
        case qnd_dist::kCdRom: ok = PublishCdRom(); break;
        case qnd_dist::kPellicor: ok = PublishPellicor(); break;
        default: break;
      }
    }
  } catch (const std::exception&) {
    ok = Fail(qnd_dist_error::kUnspecified);
  }
  m_progress.Close();
  if (!ok) ReportError();
  return ok;
}

BOOL qndCDistributionJob::SavePresentationAs(LONG target, LONG kind) {
  m_saveRequest.targetKind = target;
  m_saveRequest.operation = kind;
  return qxSavePresentation(&m_saveRequest, &m_presentationSettings) == 0;
}

BOOL qndCDistributionJob::PublishPresentation() {
  if (m_options.destination == qnd_dist::kMail) return PublishByMail();
  if (m_options.split || m_options.useFloppy) return PublishSplit();
  m_strFilePath = m_strOutputFolder + m_options.fileName + ExtensionOf(m_options.player);
  if (!SavePresentationAs(qx_target::kPath, KindOf(kFolderRow, m_options.player)))
    return Fail(qnd_dist_error::kCreateFile, m_strFilePath);
  return TRUE;
}

BOOL qndCDistributionJob::PublishCdRom() {
  m_strFilePath = m_strOutputFolder + m_options.fileName + ExtensionOf(m_options.player);
  if (!SavePresentationAs(qx_target::kPath, KindOf(kCdRomRow, m_options.player)))
    return Fail(qnd_dist_error::kCreateFile, m_strFilePath);
  return TRUE;
}

// The attachment is written under its own name into a private temporary
// folder, which goes again with it once the mail program has it.
BOOL qndCDistributionJob::PublishByMail() {
  const CString name = m_options.fileName + ExtensionOf(m_options.player);
  CString folder;
  if (!MakeTempFolder(folder)) return Fail(qnd_dist_error::kCreateTemporaryFolder, folder);
  m_strFilePath = folder + "\\" + name;
  if (!SavePresentationAs(qx_target::kPath, KindOf(kSplitRow, m_options.player))) {
    RemoveTempFolder(folder);
    return Fail(qnd_dist_error::kCreateTemporaryFile, name);
  }
  bxCQndApp* app = qndGetApp();
  if (bxCQndDoc* doc = app != nullptr ? app->GetActiveQndDoc() : nullptr) doc->SendMailAs(m_strFilePath);
  RemoveTempFolder(folder);
  return TRUE;
}

BOOL qndCDistributionJob::PublishSplit() {
  const CString name = m_options.fileName + ExtensionOf(m_options.player);
  char stub[MAX_PATH] = {};
  lstrcpynA(stub, m_options.player == 2 ? "unchunk.bin" : "unchunk.b32", sizeof stub);
  m_strFilePath = name;
  if (!SavePresentationAs(qx_target::kTemporary, KindOf(kSplitRow, m_options.player)))
    return Fail(qnd_dist_error::kCreateTemporaryFile, name);
  const CString temporary = m_strFilePath;
  CString root;
  if (m_options.useFloppy) root.Format("%c:\\", static_cast<char>(m_options.floppyDrive & 0xFF));
  else root = m_strOutputFolder;
  bxLoadLibrary(BXLIB_LOCATE, stub, nullptr);
  const LONG pieceSize = m_options.useFloppy ? 0 : static_cast<LONG>(m_options.splitSize * 1000000);
  const LONG reserved = m_options.reserve ? m_options.reserveKb * 1024 : 0;
  chunkContext* chunks = chunkInit(temporary, name, m_options.setupName, root, stub, reserved, pieceSize,
                                   m_options.useFloppy, m_options.useFloppy);
  if (chunks == nullptr) {
    DeleteFileA(temporary);
    return Fail(qnd_dist_error::kOutOfMemory);
  }
  UINT prompt = IDS_DIST_FIRST_DISK;
  int state = CHUNK_FIRST_DISK_AGAIN;
  bool aborted = false;
  for (;;) {
    if (state == CHUNK_FIRST_DISK_AGAIN) prompt = IDS_DIST_FIRST_DISK;
    else if (state == CHUNK_NEXT_DISK) prompt = IDS_DIST_NEXT_DISK;
    else if (state == CHUNK_CANNOT_CREATE || state == CHUNK_NO_SPACE || state == CHUNK_OLD_PIECE) {
      if (!m_options.useFloppy) break;
    } else {
      break;
    }
    m_progress.HearWaitingMessages();
    if (m_progress.IsCancelled() ||
        (m_options.useFloppy && AfxMessageBox(prompt, MB_OKCANCEL | MB_ICONINFORMATION) == IDCANCEL)) {
      aborted = true;
      break;
    }
    state = chunkDiskInserted(chunks, nullptr);
  }
  chunkCleanup(chunks);
  DeleteFileA(temporary);
  if (aborted) return Fail(qnd_dist_error::kAborted);
  if (state != CHUNK_FINISHED) return Fail(qnd_dist_error::kSplit);
  return TRUE;
}
