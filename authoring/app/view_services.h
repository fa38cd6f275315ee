// What the document's file commands ask of the program's views. The views
// are the shell's, which builds on this library: the program and the tests
// install the shell's answer; the stand-in knows of no view (no selections,
// nothing inserted, no print job).
#pragma once

#include <platform/types.h>

#include <memory>

class CView;
class qndPrintJob;
struct qxObject;

class qndViewServices {
 public:
  virtual ~qndViewServices() = default;
  // The view whose selections the commands use: the main window's active
  // view, or the current child of the tabbed view that it is.
  virtual CView* GetCommandView(CView* activeView);
  // bxCQndView::InsertFile (path, 1, 0, operation): 0 done; 1 here.
  virtual LONG InsertFile(CView* view, LPCSTR path, LONG operation);
  // The view's engine view port; null here.
  virtual qxObject* GetViewPort(CView* view);
  // The view's live page and item selection lists; null here.
  virtual qxObject* GetPageSelection(CView* view);
  virtual qxObject* GetItemSelection(CView* view);
  // The view's page kind (0 slides, 1 print masters, 2 masters).
  virtual int GetPageKind(CView* view);
  // The tabbed view's mode (0 Slide, 1 Outline, 2 Sorter) and layer (0
  // Presentation, 1 Template, 2 Print Masters); -1 without a tabbed view.
  virtual int GetViewMode(CView* view);
  virtual int GetLayer(CView* view);
  // A new print job of the view's print kind, owned by the caller; null
  // when the view prints nothing.
  virtual std::unique_ptr<qndPrintJob> GetPrintJob(CView* view);
  // The slide editor takes up its current tool again after a change made
  // behind its back.
  virtual void RestoreCurrentTool(CView* view);
};
