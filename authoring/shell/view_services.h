// The shell's answer to what the document's file commands ask of the
// views: the tabbed view's current child, its selections, page kind, mode
// and layer, its inserts and print jobs.
#pragma once

#include "app/view_services.h"

class bxCShellViewServices : public qndViewServices {
 public:
  CView* GetCommandView(CView* activeView) override;
  LONG InsertFile(CView* view, LPCSTR path, LONG operation) override;
  qxObject* GetViewPort(CView* view) override;
  qxObject* GetPageSelection(CView* view) override;
  qxObject* GetItemSelection(CView* view) override;
  int GetPageKind(CView* view) override;
  int GetViewMode(CView* view) override;
  int GetLayer(CView* view) override;
  std::unique_ptr<qndPrintJob> GetPrintJob(CView* view) override;
};
