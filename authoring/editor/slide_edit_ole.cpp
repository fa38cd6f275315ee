// OLE objects in the slide editor: an engine item of the OLE kind with a
// container item of the document, made from pasted or dropped data
// (embedded or linked where that can be, else a static picture), sized to
// its picture and selected.
#include <platform/afx/message_box.h>
#include <platform/afx/ole_dialogs.h>
#include <platform/user.h>
#include <qnden50/editing.h>
#include <qnden50/properties.h>
#include <qnden50/undo.h>

#include "app/cntr_item.h"
#include "app/qnddoc.h"
#include "editor/drop_data.h"
#include "editor/slide_edit_view.h"
#include "objects/measures.h"
#include "objects/object_creation.h"
#include "resources/quendar_ids.h"
#include "shell/main_wnd.h"

namespace {

constexpr LONG kUndoInsert = 5;
// New OLE items: half an inch from the corner, an inch each way (16.16).
constexpr LONG kOleCorner = 0x8000;
constexpr LONG kOleSide = 0x10000;

// Removes an engine item from its page.
void DeleteItem(qxObject* item) {
  // Accepts null, so that failure paths can call it whether or not an item was made. An item
  // without a parent is left alone, as the engine deletes through the page.
  qxObject* page = nullptr;
  if (item != nullptr && qxGetParent(item, &page) == qxOK) qxDeleteObject(page, item);
}

}  // namespace

// Makes the pair: the engine item first, then the container item that refers to it. Both results
// are null on failure, which the callers' cleanup relies on.
BOOL bxCSlideEditView::CreateOleItem(COleClientItem** container, qxObject** item) {
  *container = nullptr;
  *item = nullptr;
  bxCQndDoc* doc = GetQndDoc();
  qxObject* page = GetCurrentPage();
  if (doc == nullptr || page == nullptr) return FALSE;
  qxCreateOptions options;
  options.left = options.top = {qxUnitInches, kOleCorner};
  options.width = options.height = {qxUnitInches, kOleSide};
  if (CreateNewObject(page, qxItemType(qxKindOle), 0, nullptr, item, &options, 0, 0, -1) != qxOK) return FALSE;
  *container = new bxCQndCntrItem(doc, *item);
  return TRUE;
}

// Completes a pair once the container holds its data. The size and picture come from that data, so
// this must not run before the create call. Undo is recorded after them, and the item is selected
// last.
LONG bxCSlideEditView::FinishOleItem(COleClientItem* container, qxObject* item) {
  auto* own = dynamic_cast<bxCQndCntrItem*>(container);
  if (own == nullptr) return qxBadArgument;
  own->RegisterWithEngine();
  own->UpdateLink();
  if (own->UpdateSizeFromExtent(DVASPECT_CONTENT) == qxOK) RestoreTool();
  bxCQndDoc* doc = GetQndDoc();
  own->CachePicture(doc != nullptr ? doc->GetPresentation() : nullptr);
  qxRecordUndo(doc != nullptr ? doc->GetPresentation() : nullptr, item, kUndoInsert, nullptr);
  // Only the selection's result is returned; a failed size update merely skips RestoreTool.
  return qxSelect(m_pViewPort, GetCurrentPage(), item, 0);
}

// Null data means the clipboard. A null result means either failure or that OnEditPaste took over,
// so callers cannot read it as an error.
COleClientItem* bxCSlideEditView::PasteOleObject(BOOL link, COleDataObject* data, const POINT* point) {
  HCURSOR old = ::SetCursor(::LoadCursorA(0, IDC_WAIT));
  COleDataObject clipboard;
  if (data == nullptr) {
    clipboard.AttachClipboard();
    data = &clipboard;
  }
  // The editor's own item format is tried first, since such data needs no OLE container.
  if (data->IsDataAvailable(bxGetEditorFormats().item)) {
    OnEditPaste();
    ::SetCursor(old);
    return nullptr;
  }
  COleClientItem* container = nullptr;
  qxObject* item = nullptr;
  BOOL made = CreateOleItem(&container, &item);
  if (made) {
    made = link ? container->CreateLinkFromData(data) : container->CreateFromData(data);
    // Without the object's server, its picture.
    if (!made) made = container->CreateStaticFromData(data);
  }
  if (!made) {
    // container is null when CreateOleItem itself failed, while DeleteItem copes with a null item.
    if (container != nullptr) GetQndDoc()->RemoveItem(container);
    DeleteItem(item);
    ::SetCursor(old);
    return nullptr;
  }
  if (data->IsDataAvailable(bxGetEditorFormats().descriptor)) qxRefreshObject(item);
  FinishOleItem(container, item);
  if (point != nullptr) {
    RECT pageRect{};
    GetPageRect(&pageRect);
    qxGeometryAttrs place{};
    place.announce = m_pViewPort;
    // Only left and top are marked valid, so the size that FinishOleItem took from the picture
    // stays.
    place.frameStates[0] = place.frameStates[1] = qxStateValid;
    // The distance from the page's edge is packed with the zoom and turned into 16.16 inches. A
    // point at x 130 with the page at 10 gives 120 pixels, and at zoom 1000 the value 0x03E80078.
    place.frame[0] = {qxUnitInches, MeasureToFixedInches({qxUnitScreen, MAKELONG(point->x - pageRect.left, m_nZoom)})};
    place.frame[1] = {qxUnitInches, MeasureToFixedInches({qxUnitScreen, MAKELONG(point->y - pageRect.top, m_nZoom)})};
    qxSetObjectGeometry(item, &place);
    RestoreTool();
  }
  ::SetCursor(old);
  return container;
}

void bxCSlideEditView::OnInsertObject() {
  COleInsertDialog dialog(IOF_SELECTCREATENEW, this);
  if (dialog.DoModal() != IDOK) return;
  HCURSOR old = ::SetCursor(::LoadCursorA(0, IDC_WAIT));
  COleClientItem* container = nullptr;
  qxObject* item = nullptr;
  // The chain stops at the first failure, so the container gets its data before it is finished,
  // and a failed selection also counts as not made.
  BOOL made = CreateOleItem(&container, &item) && dialog.CreateItem(container) &&
              FinishOleItem(container, item) == qxOK;
  // An object made from a file is not opened; it stays on the page as inserted.
  if (made && dialog.GetSelectionType() == COleInsertDialog::createNewItem) {
    // A new object opens for editing at once; one that cannot goes again.
    bxCMainWnd* main = qndGetMainWnd();
    if (main != nullptr) main->SetFocusQuiet();
    SetFocusQuietly();
    if (!container->DoVerb(OLEIVERB_SHOW, this)) {
      GetQndDoc()->RemoveItem(container);
      DeleteItem(item);
      container = nullptr;
      item = nullptr;
    }
  } else if (!made) {
    if (container != nullptr) GetQndDoc()->RemoveItem(container);
    DeleteItem(item);
    AfxMessageBox(IDS_CREATE_OBJECT_FAILED, MB_ICONERROR);
  }
  ::SetCursor(old);
}
