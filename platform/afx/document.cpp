// Documents, views and container documents.
#include <platform/afx/document.h>

#include <platform/afx/archive.h>
#include <platform/afx/cmd_ui.h>
#include <platform/afx/command_ids.h>
#include <platform/afx/doc_manager.h>
#include <platform/afx/doc_template.h>
#include <platform/afx/exception.h>
#include <platform/afx/file.h>
#include <platform/afx/file_exception.h>
#include <platform/afx/frame_wnd.h>
#include <platform/afx/message_box.h>
#include <platform/afx/module_state.h>
#include <platform/afx/msg_map.h>
#include <platform/afx/win_app.h>
#include <platform/files.h>
#include <platform/paths.h>
#include <platform/process.h>
#include <platform/sync.h>
#include <platform/user/commdlg.h>

#include "../internal/host_path.h"
#include "../internal/text_codec.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CView, CWnd)
IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)
IMPLEMENT_DYNAMIC(CDocItem, CCmdTarget)
IMPLEMENT_DYNAMIC(COleDocument, CDocument)

CView::~CView() {
  // Unlinks the view so the document's list never keeps a pointer to a destroyed view.
  if (m_pDocument) m_pDocument->RemoveView(this);
}

void CView::OnUpdate(CView*, LPARAM, CObject*) {
  if (GetSafeHwnd()) Invalidate(TRUE);
}

CDocument::~CDocument() {
  // The template is told first, while the document is still whole. The views outlive this call, so
  // their back pointers are cleared directly; RemoveView would erase from the list being walked.
  if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
  for (CView* view : m_viewList) view->m_pDocument = nullptr;
  // The views' commands no longer reach this document.
  if (!m_viewList.empty()) AfxCommandRoutesChanged();
}

// The frames showing the document put the new title in their captions.
void CDocument::SetTitle(LPCSTR title) {
  // A null title becomes an empty one, which SaveModified and OnFileSendMail replace with the
  // untitled name.
  m_strTitle = title ? title : "";
  for (CView* view : m_viewList)
    if (CFrameWnd* frame = view->GetParentFrame()) frame->OnUpdateFrameTitle(TRUE);
}

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
  ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
  ON_COMMAND(ID_FILE_SAVE, OnFileSave)
  ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

void CDocument::SetPathName(LPCSTR pathName, BOOL addToMRU) {
  // A null or empty path clears only the stored path; the title and the recent file list stay as
  // they are.
  if (!pathName || !*pathName) {
    m_strPathName.Empty();
    return;
  }
  AfxFullPath(m_strPathName, pathName);
  // The title is the name as the user knows it; the path keeps the layer's form.
  const std::string shown = platform::DisplayPath(std::string_view(m_strPathName));
  char title[MAX_PATH]{};
  // A nonzero result means GetFileTitleA failed or the buffer was too small; the title is then
  // everything after the folder part of the shown path.
  if (GetFileTitleA(shown.c_str(), title, sizeof title) != 0) {
    SetTitle(shown.c_str() + platform::FileNameOffset(shown));
  } else {
    SetTitle(title);
  }
  if (addToMRU)
    if (CWinApp* app = AfxGetApp()) app->AddToRecentFileList(m_strPathName);
}

// Keeps a view in at most one document and at most once in its list: null and duplicates are
// ignored, and a view held by another document leaves that one first.
void CDocument::AddView(CView* view) {
  if (!view || std::find(m_viewList.begin(), m_viewList.end(), view) != m_viewList.end()) return;
  if (view->m_pDocument && view->m_pDocument != this) view->m_pDocument->RemoveView(view);
  m_viewList.push_back(view);
  view->m_pDocument = this;
  AfxCommandRoutesChanged();
}

// Does nothing for a view that is not in the list. The view itself is not destroyed, only unlinked
// from both sides.
void CDocument::RemoveView(CView* view) {
  auto it = std::find(m_viewList.begin(), m_viewList.end(), view);
  if (it == m_viewList.end()) return;
  m_viewList.erase(it);
  view->m_pDocument = nullptr;
  AfxCommandRoutesChanged();
}

// The sender is skipped, as it already shows its own change; a null sender updates every view.
void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject) {
  // A view may leave the list while it updates; walk a copy.
  const std::vector<CView*> views = m_viewList;
  for (CView* view : views)
    if (view != sender) view->OnUpdate(sender, hint, hintObject);
}

BOOL CDocument::OnNewDocument() {
  DeleteContents();
  m_strPathName.Empty();
  SetModifiedFlag(FALSE);
  return TRUE;
}

// Only the open is handled here; LoadContents reads the data and reports its own errors. The
// current contents survive a failed open, since DeleteContents runs after it.
BOOL CDocument::OnOpenDocument(LPCSTR pathName) {
  CFile file;
  CFileException error;
  if (!file.Open(pathName, CFile::modeRead | CFile::shareDenyWrite, &error)) {
    ReportSaveLoadException(pathName, &error, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
    return FALSE;
  }
  return LoadContents(file, pathName);
}

// Replaces the contents with what Serialize reads. A failure drops the half-read contents and
// returns with the modified flag still set; only a complete load clears it.
BOOL CDocument::LoadContents(CFile& file, LPCSTR pathName) {
  DeleteContents();
  // Modified while the contents are being replaced.
  SetModifiedFlag();
  try {
    CArchive archive(&file, CArchive::load | CArchive::bNoFlushOnDelete);
    Serialize(archive);
    archive.Close();
  } catch (CException& e) {
    DeleteContents();
    ReportSaveLoadException(pathName, &e, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
    return FALSE;
  }
  SetModifiedFlag(FALSE);
  return TRUE;
}

// The suffix goes on the whole path, so "C:\a\x.doc" is written as "C:\a\x.doc.sav~" in the same
// folder, and the final move is a rename there.
CString CDocument::SavingName(LPCSTR pathName) { return CString(pathName) + ".sav~"; }

namespace {

// The title of a document without one: the framework's "Untitled".
CString UntitledName() {
  char text[128]{};
  AfxLoadString(AFX_IDS_UNTITLED, text, sizeof text);
  return text;
}

}  // namespace

// Writes to the temporary name first and moves it over the target only when complete, so a failed
// Serialize or a full disk leaves the earlier file as it was. Success clears the modified flag.
BOOL CDocument::OnSaveDocument(LPCSTR pathName) {
  const CString temp = SavingName(pathName);
  CFile file;
  CFileException error;
  if (!file.Open(temp, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive, &error)) {
    ReportSaveLoadException(pathName, &error, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
    return FALSE;
  }
  try {
    // If Serialize throws, the archive is destroyed during unwinding; bNoFlushOnDelete keeps it
    // from writing its buffer then. Buffered data therefore needs the explicit Close below.
    CArchive archive(&file, CArchive::store | CArchive::bNoFlushOnDelete);
    Serialize(archive);
    archive.Close();
    // Closed inside the try because Close can throw, and before the move because the file was
    // opened with shareExclusive.
    file.Close();
  } catch (CException& e) {
    // Abort releases the handle without throwing, which has to come before the delete; it does
    // nothing harmful if Close already dropped the handle.
    file.Abort();
    DeleteFileA(temp);
    ReportSaveLoadException(pathName, &e, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
    return FALSE;
  }
  if (!MoveFileExA(temp, pathName, MOVEFILE_REPLACE_EXISTING)) {
    DeleteFileA(temp);
    ReportSaveLoadException(pathName, nullptr, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
    return FALSE;
  }
  SetModifiedFlag(FALSE);
  return TRUE;
}

// The prompt depends only on the path and the prompt id; the exception and the saving flag are not
// used. A null path gives an empty name.
void CDocument::ReportSaveLoadException(LPCSTR pathName, CException*, BOOL, UINT defaultPromptId) {
  CString prompt;
  AfxFormatString1(prompt, defaultPromptId, pathName ? platform::DisplayPath(pathName).c_str() : "");
  AfxMessageBox(prompt, MB_ICONEXCLAMATION, defaultPromptId);
}

// TRUE means the caller may go on and drop the contents: nothing was changed, the save worked, or
// the user chose No. Cancel and a failed save give FALSE.
BOOL CDocument::SaveModified() {
  if (!IsModified()) return TRUE;
  const CString name = m_strTitle.IsEmpty() ? UntitledName() : m_strTitle;
  CString prompt;
  AfxFormatString1(prompt, AFX_IDP_ASK_TO_SAVE, name);
  switch (AfxMessageBox(prompt, MB_YESNOCANCEL, AFX_IDP_ASK_TO_SAVE)) {
    case IDYES:
      return DoFileSave();
    case IDNO:
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL CDocument::CanCloseFrame(CFrameWnd*) { return SaveModified(); }

BOOL CDocument::DoFileSave() {
  const DWORD attributes = m_strPathName.IsEmpty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesA(m_strPathName);
  // Asks for a name when there is no path or the file is read-only. A path whose file no longer
  // exists is saved to directly; INVALID_FILE_ATTRIBUTES has all bits set, so it must be ruled out
  // before the read-only bit is tested.
  if (m_strPathName.IsEmpty() || (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)))
    return DoSave(nullptr);
  return DoSave(m_strPathName);
}

// An empty or null path asks the user, offering the current path. With replace FALSE the document
// is written as a copy and keeps its own path and title.
BOOL CDocument::DoSave(LPCSTR pathName, BOOL replace) {
  CString name = pathName ? pathName : "";
  if (name.IsEmpty()) {
    name = m_strPathName;
    if (replace && name.IsEmpty()) {
      // The title, made a file name, with the template's extension.
      name = m_strTitle;
      // The name is cut at the first such character, not cleaned of it: "Plan #2" breaks at the
      // space and, with the extension ".txt", is offered as "Plan.txt".
      const int bad = name.FindOneOf(" #%;/\\");
      if (bad >= 0) name = name.Left(bad);
      CString ext;
      if (m_pDocTemplate && m_pDocTemplate->GetDocString(ext, CDocTemplate::filterExt) && ext[0] == '.') name += ext;
    }
    CWinApp* app = AfxGetApp();
    CDocManager* manager = app ? app->m_pDocManager.get() : nullptr;
    if (!manager ||
        !manager->DoPromptFileName(name, AFX_IDS_SAVEFILE, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST,
                                   FALSE, m_pDocTemplate))
      return FALSE;
  }
  if (!OnSaveDocument(name)) return FALSE;
  // The path, and with it the title, changes only after the write succeeded.
  if (replace) SetPathName(name);
  return TRUE;
}

void CDocument::OnFileClose() {
  if (!SaveModified()) return;
  // Must stay the last step, because the document may have deleted itself when this returns.
  OnCloseDocument();
}

void CDocument::OnFileSave() { DoFileSave(); }

void CDocument::OnFileSaveAs() { DoSave(nullptr); }

void CDocument::OnUpdateFileSendMail(CCmdUI* ui) { ui->Enable(TRUE); }

// Attaches the file on disk when it matches the document; a modified or never saved document is
// first written to a temporary copy.
void CDocument::OnFileSendMail() {
  CString attachment = m_strPathName;
  if (IsModified() || attachment.IsEmpty()) {
    // A copy in the temporary folder; the document keeps its own state.
    char folder[MAX_PATH]{};
    GetTempPathA(sizeof folder, folder);
    CString name = m_strTitle.IsEmpty() ? UntitledName() : m_strTitle;
    const int bad = name.FindOneOf("\\/:*?\"<>|");
    if (bad >= 0) name = name.Left(bad);
    CString ext;
    // The extension is added only if the name does not end in it already, ignoring case: "a.TXT"
    // stays as it is with ".txt".
    if (m_pDocTemplate && m_pDocTemplate->GetDocString(ext, CDocTemplate::filterExt) && ext[0] == '.' &&
        name.Right(ext.GetLength()).CompareNoCase(ext) != 0)
      name += ext;
    attachment = CString(folder) + name;
    // OnSaveDocument clears the modified flag on success, though only the copy was saved;
    // restoring it keeps SaveModified asking about the real file.
    const BOOL modified = IsModified();
    const BOOL saved = OnSaveDocument(attachment);
    SetModifiedFlag(modified);
    if (!saved) return;
  }
  const std::string host = platform::HostPath(std::string_view(attachment));
  if (host.empty()) {
    AfxMessageBox(AFX_IDP_FAILED_MAPI_SEND);
    return;
  }
  // An argument vector: the name reaches the mail program as it is, never
  // through a shell.
  const HANDLE process = platform::StartProcess({"xdg-email", "--attach", platform::AnsiFileName(host)});
  if (!process) {
    AfxMessageBox(AFX_IDP_FAILED_MAPI_LOAD);
    return;
  }
  // A mail program that gives up at once (none configured) is reported;
  // one that stays open for the user is left to run.
  DWORD exitCode = 0;
  // Waits at most two seconds. On a timeout the first test fails, so the exit code is not read and
  // no error is shown.
  if (WaitForSingleObject(process, 2000) == WAIT_OBJECT_0 && GetExitCodeProcess(process, &exitCode) && exitCode != 0)
    AfxMessageBox(exitCode == 3 ? AFX_IDP_FAILED_MAPI_LOAD : AFX_IDP_FAILED_MAPI_SEND);
  // Releases only the handle; a program still running goes on.
  CloseHandle(process);
}

// Each round unlinks the front view before destroying its window, so the list shrinks even if the
// window is already gone. The front is read anew each time because destroying a frame may take
// other views off the list.
void CDocument::DestroyViewFrames() {
  while (!m_viewList.empty()) {
    CView* view = m_viewList.front();
    RemoveView(view);
    if (!view->GetSafeHwnd()) continue;
    CWnd* frame = view->GetTopLevelParent();
    if (frame && frame->GetSafeHwnd()) frame->DestroyWindow();
    else view->DestroyWindow();
  }
}

// Does not ask about changes; OnFileClose does that through SaveModified beforehand. With
// m_bAutoDelete set, the object is gone on return.
void CDocument::OnCloseDocument() {
  const BOOL autoDelete = m_bAutoDelete;
  // Views destroyed below must not delete the document half-way.
  m_bAutoDelete = FALSE;
  DestroyViewFrames();
  m_bAutoDelete = autoDelete;
  DeleteContents();
  if (m_bAutoDelete) delete this;
}

COleDocument::~COleDocument() { m_items.clear(); }

// Takes ownership; the returned pointer is borrowed and lasts until RemoveItem, DeleteContents or
// the destructor. A null item is not stored.
CDocItem* COleDocument::AddItem(std::unique_ptr<CDocItem> item) {
  if (!item) return nullptr;
  item->m_pDocument = this;
  m_items.push_back(std::move(item));
  return m_items.back().get();
}

// Erasing the owning pointer destroys the item; one that is not in the list is left alone.
void COleDocument::RemoveItem(CDocItem* item) {
  auto it = std::find_if(m_items.begin(), m_items.end(), [item](const auto& held) { return held.get() == item; });
  if (it != m_items.end()) m_items.erase(it);
}

void COleDocument::DeleteContents() { m_items.clear(); }
