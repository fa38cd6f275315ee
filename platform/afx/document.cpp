// Documents, views and container documents.
#include <platform/afx/document.h>

#include <platform/afx/doc_template.h>
#include <platform/afx/frame_wnd.h>

#include <algorithm>

IMPLEMENT_DYNAMIC(CView, CWnd)
IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)
IMPLEMENT_DYNAMIC(CDocItem, CCmdTarget)
IMPLEMENT_DYNAMIC(COleDocument, CDocument)

CView::~CView() {
  if (m_pDocument) m_pDocument->RemoveView(this);
}

void CView::OnUpdate(CView*, LPARAM, CObject*) {
  if (GetSafeHwnd()) Invalidate(TRUE);
}

CDocument::~CDocument() {
  if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
  for (CView* view : m_viewList) view->m_pDocument = nullptr;
}

// The frames showing the document put the new title in their captions.
void CDocument::SetTitle(LPCSTR title) {
  m_strTitle = title ? title : "";
  for (CView* view : m_viewList)
    if (CFrameWnd* frame = view->GetParentFrame()) frame->OnUpdateFrameTitle(TRUE);
}

void CDocument::SetPathName(LPCSTR pathName) { m_strPathName = pathName ? pathName : ""; }

void CDocument::AddView(CView* view) {
  if (!view || std::find(m_viewList.begin(), m_viewList.end(), view) != m_viewList.end()) return;
  if (view->m_pDocument && view->m_pDocument != this) view->m_pDocument->RemoveView(view);
  m_viewList.push_back(view);
  view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view) {
  auto it = std::find(m_viewList.begin(), m_viewList.end(), view);
  if (it == m_viewList.end()) return;
  m_viewList.erase(it);
  view->m_pDocument = nullptr;
}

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

BOOL CDocument::OnOpenDocument(LPCSTR) {
  DeleteContents();
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCSTR) {
  SetModifiedFlag(FALSE);
  return TRUE;
}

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

CDocItem* COleDocument::AddItem(std::unique_ptr<CDocItem> item) {
  if (!item) return nullptr;
  item->m_pDocument = this;
  m_items.push_back(std::move(item));
  return m_items.back().get();
}

void COleDocument::RemoveItem(CDocItem* item) {
  auto it = std::find_if(m_items.begin(), m_items.end(), [item](const auto& held) { return held.get() == item; });
  if (it != m_items.end()) m_items.erase(it);
}

void COleDocument::DeleteContents() { m_items.clear(); }
