// The document manager behind File New and File Open, its dialogs, and the
// shell's file types.
#include <platform/afx/doc_manager.h>

#include <platform/afx/command_ids.h>
#include <platform/afx/doc_template.h>
#include <platform/afx/document.h>
#include <platform/afx/file_dialog.h>
#include <platform/afx/frame_wnd.h>
#include <platform/afx/message_box.h>
#include <platform/afx/module_state.h>
#include <platform/afx/win_app.h>
#include <platform/core.h>
#include <platform/modules.h>
#include <platform/paths.h>
#include <platform/registry.h>

#include <cstring>

BOOL AfxFullPath(CString& full, LPCSTR path) {
  char buffer[MAX_PATH]{};
  LPSTR filePart = nullptr;
  const DWORD length = path && *path ? GetFullPathNameA(path, sizeof buffer, buffer, &filePart) : 0;
  if (length == 0 || length >= sizeof buffer) {
    full = path ? path : "";
    return FALSE;
  }
  full = buffer;
  return TRUE;
}

BOOL AfxComparePath(LPCSTR path1, LPCSTR path2) {
  CString full1, full2;
  AfxFullPath(full1, path1);
  AfxFullPath(full2, path2);
  return lstrcmpiA(full1, full2) == 0;
}

CDocManager::CDocManager() = default;
CDocManager::~CDocManager() = default;

void CDocManager::AddDocTemplate(CDocTemplate* docTemplate) {
  if (!docTemplate) return;
  for (const auto& held : templates_)
    if (held.get() == docTemplate) return;
  docTemplate->LoadTemplate();
  templates_.emplace_back(docTemplate);
}

POSITION CDocManager::GetFirstDocTemplatePosition() const {
  // A position is the address of the template's slot.
  return templates_.empty() ? nullptr
                            : reinterpret_cast<POSITION>(const_cast<std::unique_ptr<CDocTemplate>*>(templates_.data()));
}

CDocTemplate* CDocManager::GetNextDocTemplate(POSITION& position) const {
  auto* slot = reinterpret_cast<const std::unique_ptr<CDocTemplate>*>(position);
  if (!slot) return nullptr;
  const auto index = slot - templates_.data();
  position = static_cast<size_t>(index + 1) < templates_.size()
                 ? reinterpret_cast<POSITION>(const_cast<std::unique_ptr<CDocTemplate>*>(slot + 1))
                 : nullptr;
  return slot->get();
}

int CDocManager::GetOpenDocumentCount() {
  int count = 0;
  for (const auto& docTemplate : templates_) {
    POSITION at = docTemplate->GetFirstDocPosition();
    while (at) {
      docTemplate->GetNextDoc(at);
      ++count;
    }
  }
  return count;
}

BOOL CDocManager::SaveAllModified() {
  for (const auto& docTemplate : templates_) {
    POSITION at = docTemplate->GetFirstDocPosition();
    while (at)
      if (CDocument* doc = docTemplate->GetNextDoc(at); doc && !doc->SaveModified()) return FALSE;
  }
  return TRUE;
}

void CDocManager::CloseAllDocuments(BOOL endSession) {
  for (const auto& docTemplate : templates_) docTemplate->CloseAllDocuments(endSession);
}

void CDocManager::OnFileNew() {
  if (templates_.empty()) return;
  if (!templates_.front()->OpenDocumentFile(nullptr)) AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
}

void CDocManager::OnFileOpen() {
  CString name;
  if (!DoPromptFileName(name, AFX_IDS_OPENFILE, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, nullptr)) return;
  if (CWinApp* app = AfxGetApp()) app->OpenDocumentFile(name);
  else OpenDocumentFile(name);
}

CDocument* CDocManager::OpenDocumentFile(LPCSTR fileName) {
  if (!fileName || !*fileName || templates_.empty()) return nullptr;
  CString name = fileName;
  if (name.GetLength() >= 2 && name[0] == '"' && name[name.GetLength() - 1] == '"')
    name = name.Mid(1, name.GetLength() - 2);
  CString path;
  AfxFullPath(path, name);

  CDocTemplate* best = nullptr;
  CDocTemplate::Confidence bestConfidence = CDocTemplate::noAttempt;
  for (const auto& docTemplate : templates_) {
    CDocument* open = nullptr;
    const CDocTemplate::Confidence confidence = docTemplate->MatchDocType(path, open);
    if (confidence == CDocTemplate::yesAlreadyOpen) {
      CFrameWnd* frame = nullptr;
      for (CView* view : open->GetViews())
        if ((frame = view->GetParentFrame())) break;
      if (frame) frame->ActivateFrame();
      return open;
    }
    if (confidence > bestConfidence) {
      bestConfidence = confidence;
      best = docTemplate.get();
    }
  }
  return best ? best->OpenDocumentFile(path) : nullptr;
}

namespace {

// One filter entry "Name|*.ext|" for a template; the first template's
// extension becomes the dialog's default.
void AppendFilter(CString& filter, CString* defaultExt, const CDocTemplate& docTemplate) {
  CString name, ext;
  if (!docTemplate.GetDocString(name, CDocTemplate::filterName) || !docTemplate.GetDocString(ext, CDocTemplate::filterExt))
    return;
  if (ext[0] == '.') ext = ext.Mid(1);
  if (defaultExt && defaultExt->IsEmpty()) *defaultExt = ext;
  filter += name;
  filter += "|*.";
  filter += ext;
  filter += "|";
}

CString LoadText(UINT id) {
  char text[256]{};
  AfxLoadString(id, text, sizeof text);
  return text;
}

}  // namespace

BOOL CDocManager::DoPromptFileName(CString& fileName, UINT titleId, DWORD flags, BOOL openFileDialog,
                                   CDocTemplate* docTemplate) {
  CString filter, defaultExt;
  if (docTemplate) AppendFilter(filter, &defaultExt, *docTemplate);
  else
    for (const auto& each : templates_) AppendFilter(filter, &defaultExt, *each);
  filter += LoadText(AFX_IDS_ALLFILTER);
  filter += "|*.*||";

  CFileDialog dialog(openFileDialog, defaultExt.IsEmpty() ? nullptr : static_cast<LPCSTR>(defaultExt), fileName,
                     flags | OFN_HIDEREADONLY | (openFileDialog ? 0 : OFN_OVERWRITEPROMPT), filter);
  const CString title = LoadText(titleId);
  dialog.m_ofn.lpstrTitle = title.IsEmpty() ? nullptr : static_cast<LPCSTR>(title);
  if (dialog.DoModal() != IDOK) return FALSE;
  fileName = dialog.GetPathName();
  return TRUE;
}

namespace {

LONG SetKeyText(LPCSTR key, LPCSTR text) {
  return RegSetValueA(HKEY_CLASSES_ROOT, key, REG_SZ, text, static_cast<DWORD>(std::strlen(text)));
}

}  // namespace

void CDocManager::RegisterShellFileTypes(BOOL) {
  char module[MAX_PATH]{};
  GetModuleFileNameA(AfxGetInstanceHandle(), module, sizeof module);
  for (const auto& docTemplate : templates_) {
    CString typeId, typeName, ext;
    if (!docTemplate->GetDocString(typeId, CDocTemplate::regFileTypeId) || typeId.IsEmpty()) continue;
    if (!docTemplate->GetDocString(typeName, CDocTemplate::regFileTypeName)) typeName = typeId;
    SetKeyText(typeId, typeName);
    CString command = "\"";
    command += module;
    command += "\" \"%1\"";
    SetKeyText(typeId + "\\shell\\open\\command", command);
    if (docTemplate->GetDocString(ext, CDocTemplate::filterExt) && ext[0] == '.') SetKeyText(ext, typeId);
  }
}

void CDocManager::UnregisterShellFileTypes() {
  for (const auto& docTemplate : templates_) {
    CString typeId, ext;
    if (!docTemplate->GetDocString(typeId, CDocTemplate::regFileTypeId) || typeId.IsEmpty()) continue;
    for (LPCSTR sub : {"\\shell\\open\\command", "\\shell\\open", "\\shell", ""})
      RegDeleteKeyA(HKEY_CLASSES_ROOT, typeId + sub);
    if (docTemplate->GetDocString(ext, CDocTemplate::filterExt) && ext[0] == '.') RegDeleteKeyA(HKEY_CLASSES_ROOT, ext);
  }
}
