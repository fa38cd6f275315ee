/*
 * Tells commands which selection, page or view port they act on. Each lookup goes through
 * ActiveView, which yields the command view together with the services to ask about it, and a null
 * view ends the lookup with null.
 */
#include "active_view.h"

#include "qndapp.h"
#include "objects/walk_helpers.h"

namespace {

// The view the accessors read, through the services that know it; null
// without an application or an active view.
CView* ActiveView(qndViewServices** views) {
  bxCQndApp* app = qndGetApp();
  CView* active = app != nullptr ? app->GetActiveView() : nullptr;
  if (active == nullptr) return nullptr;
  *views = app->m_neighbours.views.get();
  // views is set only on this path, so callers test the returned view before they use it.
  return (*views)->GetCommandView(active);
}

}  // namespace

qxObject* GetActiveItemSelection() {
  qndViewServices* views = nullptr;
  CView* view = ActiveView(&views);
  return view != nullptr ? views->GetItemSelection(view) : nullptr;
}

qxObject* GetActivePageSelection() {
  qndViewServices* views = nullptr;
  CView* view = ActiveView(&views);
  return view != nullptr ? views->GetPageSelection(view) : nullptr;
}

qxObject* GetActiveCurrentPage() {
  qxObject* pages = GetActivePageSelection();
  if (pages == nullptr) return nullptr;
  bxCIterator walk;
  qxObject* page = nullptr;
  // Any status but qxOK gives null, whatever the walk left in page.
  return FindFirstMember(pages, &walk, &page) == qxOK ? page : nullptr;
}

qxObject* GetActiveViewPort() {
  qndViewServices* views = nullptr;
  CView* view = ActiveView(&views);
  return view != nullptr ? views->GetViewPort(view) : nullptr;
}
