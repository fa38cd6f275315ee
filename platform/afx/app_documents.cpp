// The application's side of documents: the document manager's commands,
// recent files in the menu and the profile, and the application's printer.
#include <platform/afx/cmd_ui.h>
#include <platform/afx/command_ids.h>
#include <platform/afx/doc_manager.h>
#include <platform/afx/doc_template.h>
#include <platform/afx/document.h>
#include <platform/afx/msg_map.h>
#include <platform/afx/print_dialog.h>
#include <platform/afx/win_app.h>
#include <platform/memory.h>
#include <platform/paths.h>

#include <cstring>

// The sixteen recent-file commands share one handler, while the update handler is bound to the
// first id alone, from which the list fills the menu.
BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
  ON_COMMAND_EX_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, OnOpenRecentFile)
  ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
END_MESSAGE_MAP()

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate) {
  if (!docTemplate) return;
  // The manager is made with the first template. Until then the document commands do nothing, and
  // the queries answer null or 0.
  if (!m_pDocManager) m_pDocManager = std::make_unique<CDocManager>();
  m_pDocManager->AddDocTemplate(docTemplate);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const {
  return m_pDocManager ? m_pDocManager->GetFirstDocTemplatePosition() : nullptr;
}

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& position) const {
  return m_pDocManager ? m_pDocManager->GetNextDocTemplate(position) : nullptr;
}

int CWinApp::GetOpenDocumentCount() { return m_pDocManager ? m_pDocManager->GetOpenDocumentCount() : 0; }

void CWinApp::OnFileNew() {
  if (m_pDocManager) m_pDocManager->OnFileNew();
}

void CWinApp::OnFileOpen() {
  if (m_pDocManager) m_pDocManager->OnFileOpen();
}

CDocument* CWinApp::OpenDocumentFile(LPCSTR path) {
  return m_pDocManager ? m_pDocManager->OpenDocumentFile(path) : nullptr;
}

// Without a manager there is nothing to save, so TRUE lets the caller go on.
BOOL CWinApp::SaveAllModified() { return m_pDocManager ? m_pDocManager->SaveAllModified() : TRUE; }

void CWinApp::CloseAllDocuments(BOOL endSession) {
  if (m_pDocManager) m_pDocManager->CloseAllDocuments(endSession);
}

void CWinApp::RegisterShellFileTypes(BOOL compatible) {
  if (m_pDocManager) m_pDocManager->RegisterShellFileTypes(compatible);
}

void CWinApp::LoadStdProfileSettings(UINT maxMRU) {
  // Dropping the old list first means that a maximum of 0 leaves none, and saving or adding then
  // does nothing.
  m_pRecentFileList.reset();
  if (maxMRU == 0) return;
  // The cap matches the sixteen command ids of the message map: a request for 20 gives 16 entries.
  m_pRecentFileList = std::make_unique<CRecentFileList>(0, "Recent File List", "File%d",
                                                        static_cast<int>(maxMRU > 16 ? 16 : maxMRU));
  m_pRecentFileList->ReadList();
}

void CWinApp::SaveStdProfileSettings() {
  if (m_pRecentFileList) m_pRecentFileList->WriteList();
}

void CWinApp::AddToRecentFileList(LPCSTR pathName) {
  if (m_pRecentFileList) m_pRecentFileList->Add(pathName);
}

BOOL CWinApp::OnOpenRecentFile(UINT id) {
  if (!m_pRecentFileList) return FALSE;
  const int index = static_cast<int>(id - ID_FILE_MRU_FILE1);
  // FALSE passes the command on to other handlers; an id two above the first gives index 2, which
  // must exist and hold a path.
  if (index < 0 || index >= m_pRecentFileList->GetSize() || (*m_pRecentFileList)[index].IsEmpty()) return FALSE;
  // A copy, because opening can reorder the list and the search below still needs the path.
  const CString path = (*m_pRecentFileList)[index];
  if (!OpenDocumentFile(path)) {
    // The entry may have moved while the open ran.
    for (int i = 0; i < m_pRecentFileList->GetSize(); ++i)
      if ((*m_pRecentFileList)[i].CompareNoCase(path) == 0) {
        m_pRecentFileList->Remove(i);
        break;
      }
  }
  // A failed open also counts as handled; its entry has been taken off the list.
  return TRUE;
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* ui) {
  if (m_pRecentFileList) m_pRecentFileList->UpdateMenu(ui);
  else ui->Enable(FALSE);
}

namespace {

// Returns a new movable block that the caller must free, or null when there is no source or no
// memory.
HGLOBAL CopyGlobal(HGLOBAL source) {
  if (!source) return 0;
  const SIZE_T size = GlobalSize(source);
  HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
  const void* from = GlobalLock(source);
  void* to = copy ? GlobalLock(copy) : nullptr;
  if (from && to) std::memcpy(to, from, size);
  if (to) GlobalUnlock(copy);
  if (from) GlobalUnlock(source);
  // A block that could not be locked is freed, so the caller sees null.
  if (!to && copy) {
    GlobalFree(copy);
    copy = 0;
  }
  return copy;
}

}  // namespace

// The handles put into pd still belong to the application, so a caller must not free them.
BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLGA* pd) {
  if (!pd) return FALSE;
  if (!m_hDevNames) {
    // The default printer, taken once.
    PRINTDLGA defaults{};
    defaults.lStructSize = sizeof defaults;
    // With this flag PrintDlg shows no dialog and only fills in the default printer; it requires
    // both handles to be null on entry, as the zeroed structure has them.
    defaults.Flags = PD_RETURNDEFAULT;
    if (!PrintDlgA(&defaults)) return FALSE;
    m_hDevMode = defaults.hDevMode;
    m_hDevNames = defaults.hDevNames;
  }
  pd->hDevMode = m_hDevMode;
  pd->hDevNames = m_hDevNames;
  return m_hDevNames != 0;
}

void CWinApp::OnFilePrintSetup() {
  CPrintDialog dialog(TRUE);
  // Called first for its side effect of loading the default printer into the members, which are
  // copied next.
  GetPrinterDeviceDefaults(&dialog.m_pd);
  // The dialog hands back new blocks; the application's stay its own until
  // then.
  dialog.m_pd.hDevMode = CopyGlobal(m_hDevMode);
  dialog.m_pd.hDevNames = CopyGlobal(m_hDevNames);
  if (dialog.DoModal() != IDOK) {
    // After a cancel, the blocks in the dialog's structure are freed and the application's own
    // remain in use.
    if (dialog.m_pd.hDevMode) GlobalFree(dialog.m_pd.hDevMode);
    if (dialog.m_pd.hDevNames) GlobalFree(dialog.m_pd.hDevNames);
    return;
  }
  // The comparison keeps a handle from being freed when it is the very one about to be kept.
  if (m_hDevMode && m_hDevMode != dialog.m_pd.hDevMode) GlobalFree(m_hDevMode);
  if (m_hDevNames && m_hDevNames != dialog.m_pd.hDevNames) GlobalFree(m_hDevNames);
  m_hDevMode = dialog.m_pd.hDevMode;
  m_hDevNames = dialog.m_pd.hDevNames;
}
