// Document templates and the application's list of them.
#include <platform/afx/doc_template.h>

#include <platform/afx/command_ids.h>
#include <platform/afx/doc_manager.h>
#include <platform/afx/document.h>
#include <platform/afx/frame_wnd.h>
#include <platform/afx/module_state.h>
#include <platform/afx/runtime_class.h>
#include <platform/afx/win_app.h>
#include <platform/core.h>
#include <platform/res.h>
#include <platform/user.h>

#include <cstring>

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                           const CRuntimeClass* viewClass)
    : m_nIDResource(resourceId), m_pDocClass(docClass), m_pFrameClass(frameClass), m_pViewClass(viewClass) {}

CDocTemplate::~CDocTemplate() = default;

void CDocTemplate::LoadTemplate() {
  char text[512]{};
  if (m_strDocStrings.IsEmpty() && AfxLoadString(m_nIDResource, text, sizeof text) > 0) m_strDocStrings = text;
}

BOOL CDocTemplate::GetDocString(CString& text, DocStringIndex index) const {
  text.Empty();
  const char* at = m_strDocStrings;
  for (int part = 0; part < index; ++part) {
    at = std::strchr(at, '\n');
    if (!at) return FALSE;
    ++at;
  }
  const char* end = std::strchr(at, '\n');
  text = CString(at, static_cast<int>(end ? end - at : std::strlen(at)));
  return !text.IsEmpty();
}

CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCSTR pathName, CDocument*& match) {
  match = nullptr;
  if (!pathName || !*pathName) return noAttempt;
  POSITION at = GetFirstDocPosition();
  while (at) {
    CDocument* doc = GetNextDoc(at);
    if (doc && !doc->GetPathName().IsEmpty() && AfxComparePath(doc->GetPathName(), pathName)) {
      match = doc;
      return yesAlreadyOpen;
    }
  }
  CString ext;
  if (GetDocString(ext, filterExt) && ext[0] == '.') {
    const int nameLength = static_cast<int>(std::strlen(pathName));
    if (nameLength > ext.GetLength() && lstrcmpiA(pathName + nameLength - ext.GetLength(), ext) == 0)
      return yesAttemptNative;
  }
  return maybeAttemptForeign;
}

void CDocTemplate::AddDocument(CDocument* doc) {
  if (doc) doc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* doc) {
  if (doc && doc->m_pDocTemplate == this) doc->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument() {
  if (!m_pDocClass) return nullptr;
  CObject* object = m_pDocClass->CreateObject();
  auto* doc = dynamic_cast<CDocument*>(object);
  if (!doc) {
    delete object;
    return nullptr;
  }
  AddDocument(doc);
  return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* doc, CFrameWnd* other) {
  if (!m_pFrameClass) return nullptr;
  LoadTemplate();
  CCreateContext context;
  context.m_pCurrentFrame = other;
  context.m_pCurrentDoc = doc;
  context.m_pNewViewClass = m_pViewClass;
  context.m_pNewDocTemplate = this;
  CObject* object = m_pFrameClass->CreateObject();
  auto* frame = dynamic_cast<CFrameWnd*>(object);
  if (!frame) {
    delete object;
    return nullptr;
  }
  // The frame deletes itself with its window only once it is made; a
  // failed creation is undone here.
  if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
    if (frame->m_hWnd) frame->DestroyWindow();
    delete frame;
    return nullptr;
  }
  frame->m_bAutoDelete = TRUE;
  return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, BOOL makeVisible) {
  if (frame) frame->InitialUpdateFrame(doc, makeVisible);
}

void CDocTemplate::CloseAllDocuments(BOOL) {
  POSITION position = GetFirstDocPosition();
  while (position) {
    CDocument* doc = GetNextDoc(position);
    doc->OnCloseDocument();
  }
}

CSingleDocTemplate::CSingleDocTemplate(UINT resourceId, const CRuntimeClass* docClass,
                                       const CRuntimeClass* frameClass, const CRuntimeClass* viewClass)
    : CDocTemplate(resourceId, docClass, frameClass, viewClass) {
  LoadTemplate();
}

CSingleDocTemplate::~CSingleDocTemplate() {
  if (m_pOnlyDoc && m_pOnlyDoc->m_bAutoDelete) {
    CDocument* doc = m_pOnlyDoc;
    RemoveDocument(doc);
    delete doc;
  } else if (m_pOnlyDoc) {
    RemoveDocument(m_pOnlyDoc);
  }
}

void CSingleDocTemplate::AddDocument(CDocument* doc) {
  if (!doc || m_pOnlyDoc == doc) return;
  if (m_pOnlyDoc) RemoveDocument(m_pOnlyDoc);
  m_pOnlyDoc = doc;
  CDocTemplate::AddDocument(doc);
}

void CSingleDocTemplate::RemoveDocument(CDocument* doc) {
  if (doc != m_pOnlyDoc) return;
  CDocTemplate::RemoveDocument(doc);
  m_pOnlyDoc = nullptr;
}

POSITION CSingleDocTemplate::GetFirstDocPosition() const {
  return m_pOnlyDoc ? reinterpret_cast<POSITION>(m_pOnlyDoc) : nullptr;
}

CDocument* CSingleDocTemplate::GetNextDoc(POSITION& position) const {
  CDocument* doc = position ? m_pOnlyDoc : nullptr;
  position = nullptr;
  return doc;
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* doc) {
  if (!doc) return;
  CString title;
  if (!GetDocString(title, docName)) {
    char text[128]{};
    AfxLoadString(AFX_IDS_UNTITLED, text, sizeof text);
    title = text;
  }
  doc->SetTitle(title);
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCSTR path, BOOL makeVisible) {
  CDocument* doc = m_pOnlyDoc;
  CFrameWnd* frame = nullptr;
  bool created = false;
  if (doc) {
    if (!doc->SaveModified()) return nullptr;
    // The document's frame is the main window, whatever frame holds its
    // first view (a pane's view may come before the main view); the first
    // view's frame only without a main window.
    CWinThread* thread = AfxGetThread();
    frame = thread ? dynamic_cast<CFrameWnd*>(thread->m_pMainWnd) : nullptr;
    if (frame && !frame->m_hWnd) frame = nullptr;
    for (CView* view : doc->GetViews())
      if (!frame && (frame = view->GetParentFrame())) break;
  } else {
    doc = CreateNewDocument();
    if (!doc) return nullptr;
    created = true;
  }
  if (!frame) {
    // The document lives on if its frame cannot be made.
    const BOOL autoDelete = doc->m_bAutoDelete;
    doc->m_bAutoDelete = FALSE;
    frame = CreateNewFrame(doc, nullptr);
    doc->m_bAutoDelete = autoDelete;
    if (!frame) {
      if (created) {
        RemoveDocument(doc);
        delete doc;
      }
      return nullptr;
    }
  }
  if (!path) {
    SetDefaultTitle(doc);
    if (!doc->OnNewDocument()) {
      if (created) frame->DestroyWindow();
      return nullptr;
    }
  } else {
    // A document's open marks it modified once it has begun replacing its
    // contents; a failure before that leaves it as it was.
    const BOOL wasModified = doc->IsModified();
    doc->SetModifiedFlag(FALSE);
    if (!doc->OnOpenDocument(path)) {
      if (created) {
        frame->DestroyWindow();
      } else if (!doc->IsModified()) {
        doc->SetModifiedFlag(wasModified);
      } else {
        SetDefaultTitle(doc);
        doc->OnNewDocument();
      }
      return nullptr;
    }
    doc->SetPathName(path);
  }
  CWinThread* thread = AfxGetThread();
  if (thread && !thread->m_pMainWnd) thread->m_pMainWnd = frame;
  InitialUpdateFrame(frame, doc, makeVisible);
  return doc;
}
