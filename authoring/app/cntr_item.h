// bxCQndCntrItem: the program's side of an OLE object item on a slide. The
// engine item keeps its picture and place; the container item, held by the
// document, keeps the object (a static picture or a picture linked to its
// file: no OLE servers run here) and is handed to the engine item's OLE
// record. The host callbacks 1 to 6 of the engine context drive these
// items: create, finish, clone, run a verb, close and release.
#pragma once

#include <platform/afx/ole_client_item.h>
#include <qnden50/objects.h>

class bxCQndDoc;

class bxCQndCntrItem : public COleClientItem {
 public:
  // Made in the document (which owns it) for the engine item, and handed to
  // the item's OLE record.
  bxCQndCntrItem(bxCQndDoc* doc, qxObject* item);
  ~bxCQndCntrItem() override;

  qxObject* GetEngineItem() const { return m_pEngineItem; }
  bxCQndDoc* GetQndDoc() const { return m_pDoc; }
  // The window given when a verb last ran on the item; 0 otherwise.
  HWND GetParentWindow() const { return m_hParentWnd; }
  void SetParentWindow(HWND window) { m_hParentWnd = window; }

  // The engine item's OLE record gets this item; FALSE when it has none.
  BOOL RegisterWithEngine();
  // Sizes the engine item to the picture's extent, as screen pixels at
  // 100 %; the engine's status, 1 when the item has no extent.
  LONG UpdateSizeFromExtent(DVASPECT aspect);
  // Gives the engine item the picture it draws and keeps with the
  // presentation: the object's picture as a picture resource of the
  // presentation. The engine's status, 1 when the item has no picture.
  LONG CachePicture(qxObject* presentation);

 private:
  // The picture's extent as screen pixels; FALSE without one.
  BOOL ExtentInPixels(DVASPECT aspect, LONG* width, LONG* height);

  qxObject* m_pEngineItem;
  bxCQndDoc* m_pDoc;
  HWND m_hParentWnd = 0;
};

// The container item of an engine OLE item, when its record holds one of
// the document's; null otherwise.
bxCQndCntrItem* bxFindContainerItem(bxCQndDoc* doc, qxObject* item);

// The host callbacks 1 to 6 (each an OLE status).
LONG CALLBACK bxCreateContainerItem(void* document, qxObject* item, void** out);
LONG CALLBACK bxFinishContainerItem(void* hostItem, void* object, LONG moniker);
LONG CALLBACK bxCloneContainerItem(void* source, qxObject* item, void** out);
LONG CALLBACK bxRunContainerVerb(void* hostItem, HWND parent, LONG verb, const RECT* rect);
LONG CALLBACK bxCloseContainerItem(void* hostItem);
LONG CALLBACK bxReleaseContainerItem(void* hostItem);
