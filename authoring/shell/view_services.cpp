#include "shell/view_services.h"

#include "app/print_job.h"
#include "shell/qnd_tab_view.h"
#include "shell/qnd_view.h"

namespace {

bxCQndTabView* TabViewOf(CView* view) {
  for (CWnd* window = view; window != nullptr; window = window->GetParent())
    if (auto* tabs = dynamic_cast<bxCQndTabView*>(window)) return tabs;
  return nullptr;
}

}  // namespace

CView* bxCShellViewServices::GetCommandView(CView* activeView) {
  if (auto* tabs = dynamic_cast<bxCTabView*>(activeView)) return tabs->GetCurrentView();
  return activeView;
}

LONG bxCShellViewServices::InsertFile(CView* view, LPCSTR path, LONG operation) {
  auto* qnd = dynamic_cast<bxCQndView*>(view);
  return qnd != nullptr ? qnd->InsertFile(path, TRUE, nullptr, operation) : qndInsertNothing;
}

qxObject* bxCShellViewServices::GetViewPort(CView* view) {
  auto* qnd = dynamic_cast<bxCQndView*>(view);
  return qnd != nullptr ? qnd->GetPort() : nullptr;
}

qxObject* bxCShellViewServices::GetPageSelection(CView* view) {
  auto* qnd = dynamic_cast<bxCQndView*>(view);
  return qnd != nullptr ? qnd->GetPageSelection() : nullptr;
}

qxObject* bxCShellViewServices::GetItemSelection(CView* view) {
  auto* qnd = dynamic_cast<bxCQndView*>(view);
  return qnd != nullptr ? qnd->GetItemSelection() : nullptr;
}

int bxCShellViewServices::GetPageKind(CView* view) {
  auto* qnd = dynamic_cast<bxCQndView*>(view);
  return qnd != nullptr ? qnd->GetPageKind() : qndPageSlides;
}

int bxCShellViewServices::GetViewMode(CView* view) {
  const bxCQndTabView* tabs = TabViewOf(view);
  return tabs != nullptr ? tabs->GetViewMode() : -1;
}

int bxCShellViewServices::GetLayer(CView* view) {
  const bxCQndTabView* tabs = TabViewOf(view);
  return tabs != nullptr ? tabs->GetLayer() : -1;
}

std::unique_ptr<qndPrintJob> bxCShellViewServices::GetPrintJob(CView* view) {
  auto* qnd = dynamic_cast<bxCQndView*>(view);
  return std::unique_ptr<qndPrintJob>(qnd != nullptr ? qnd->GetEditTools() : nullptr);
}
