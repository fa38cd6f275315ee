// The slide editor as a drop target: what it takes while something is
// dragged over it, the item a dropped medium would fill (highlighted), the
// menu of a drag made with the right button, and what a drop makes: text
// and pictures through the base view's insert, other data as an OLE item,
// and a media resource dragged from the Resources pane as an item of its
// kind at the drop point, linked to the item under it with keypad plus or
// unlinked with keypad minus.
#include <platform/afx/exception.h>
#include <platform/memory.h>
#include <platform/process.h>
#include <platform/user.h>
#include <platform/user/image_list.h>
#include <qnden50/editing.h>
#include <qnden50/properties.h>
#include <qnden50/undo.h>
#include <qndul50/bitmapmenu.h>

#include <utility>

#include "app/qndapp.h"
#include "app/qnddoc.h"
#include "editor/drop_data.h"
#include "editor/slide_edit_view.h"
#include "objects/measures.h"
#include "objects/media_timeline.h"
#include "objects/object_creation.h"
#include "objects/walk_helpers.h"
#include "resources/quendar_ids.h"

namespace {

constexpr DWORD kMouseButtons = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON;
constexpr LONG kUndoInsert = 5;
// Natural sizes a dropped medium keeps, in 16.16 inches: from 3 to 20 inches.
constexpr LONG kSmallestNatural = 3;
constexpr LONG kLargestNatural = 0x140000;
constexpr LONG kTwoInches = 0x20000;
constexpr int kKeypadPlus = 1;
constexpr int kKeypadMinus = 2;

// The dragged media resource of the presentation an in-process record of
// this process names; null for none, for a foreign record or for an
// address that is none of the presentation's media resources.
qxObject* DraggedResource(COleDataObject* data, qxObject* presentation, BOOL* foreign) {
  *foreign = FALSE;
  HGLOBAL block = data->GetGlobalData(bxGetEditorFormats().appInfo);
  if (block == 0) return nullptr;
  bxAppInfoRecord record{};
  const BOOL read = bxReadAppInfoRecord(block, &record);
  ::GlobalFree(block);
  if (!read || record.processId != ::GetCurrentProcessId()) {
    *foreign = TRUE;
    return nullptr;
  }
  return bxResourceOfAppInfoRecord(record, presentation);
}

// A client point as a page position in inches at the zoom.
qxMeasure PageInches(LONG pixels, WORD zoom) {
  return {qxUnitInches, MeasureToFixedInches({qxUnitScreen, MAKELONG(pixels, zoom)})};
}

}  // namespace

DROPEFFECT bxCSlideEditView::OnDragEnter(COleDataObject* data, DWORD keyState, CPoint point) {
  m_dwDragButtons = data->IsDataAvailable(bxGetEditorFormats().appInfo) ? (keyState & kMouseButtons) : 0;
  m_bDragExamined = FALSE;
  m_bDragHighlight = FALSE;
  m_bDragMedia = FALSE;
  m_dwDragItemType = 0;
  m_pDropHighlight = nullptr;
  if (IsDropQueryActive()) return DROPEFFECT_MOVE;
  return OnDragOver(data, keyState, point);
}

DROPEFFECT bxCSlideEditView::OnDragOver(COleDataObject* data, DWORD keyState, CPoint point) {
  if (IsDropQueryActive()) return DROPEFFECT_MOVE;
  if (!bxIsDroppableData(data)) return DROPEFFECT_NONE;
  const BOOL inProcess = data->IsDataAvailable(bxGetEditorFormats().appInfo);
  if (inProcess && !m_bDragExamined) {
    m_bDragExamined = TRUE;
    BOOL foreign = FALSE;
    qxObject* resource = DraggedResource(data, ArrangePresentation(), &foreign);
    if (foreign) return DROPEFFECT_NONE;
    m_bDragMedia = resource != nullptr;
    m_dwDragItemType = resource != nullptr ? bxDropItemType(TypeCodeOf(resource), FALSE) : 0;
    m_bDragHighlight = resource != nullptr;
  } else if (inProcess) {
    BOOL foreign = FALSE;
    DraggedResource(data, ArrangePresentation(), &foreign);
    if (foreign) return DROPEFFECT_NONE;
  }
  if (m_bDragHighlight) UpdateDropHighlight(point, &m_pDropHighlight, m_dwDragItemType, FALSE, FALSE);
  DROPEFFECT effect = AfxDropEffectOfKeys(keyState);
  const DWORD buttons = keyState & kMouseButtons;
  if (inProcess && buttons != m_dwDragButtons && (m_dwDragButtons & MK_RBUTTON) != 0) {
    bxCBitmapMenu menu;
    if (menu.LoadSubMenu(IDR_DROP_MENU, 1)) {
      if (m_bDragMedia) menu.DeleteMenu(ID_DROP_MOVE_HERE, MF_BYCOMMAND);
      ::SetMenuDefaultItem(menu.GetSafeHmenu(), m_bDragMedia ? ID_DROP_COPY_HERE : ID_DROP_MOVE_HERE, FALSE);
      POINT screen = point;
      ClientToScreen(&screen);
      const int chosen = menu.TrackPopup(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, nullptr);
      if (chosen == ID_DROP_COPY_HERE) effect = DROPEFFECT_COPY;
      else if (chosen == ID_DROP_CANCEL) effect = DROPEFFECT_NONE;
    }
  }
  return effect;
}

void bxCSlideEditView::OnDragLeave() {
  m_dwDragButtons = 0;
  if (m_bDragHighlight) UpdateDropHighlight(POINT{0, 0}, &m_pDropHighlight, m_dwDragItemType, TRUE, FALSE);
  m_bDragHighlight = FALSE;
}

void bxCSlideEditView::UpdateDropHighlight(POINT point, qxObject** highlighted, DWORD itemType, BOOL eraseOnly,
                                           BOOL dragImage) {
  qxObject* target = nullptr;
  qxObject* page = GetCurrentPage();
  if (!eraseOnly && ::GetKeyState(VK_SUBTRACT) >= 0 && page != nullptr) {
    RECT pageRect{};
    GetPageRect(&pageRect);
    qxObject* hit = nullptr;
    if (HitTestItems(page, m_pViewPort, pageRect, point.x, point.y, 1, 0, &hit, TypeCodeOf(page) == qxTypeSlide) ==
            qxOK &&
        hit != nullptr && TypeCodeOf(hit) == itemType)
      target = hit;
  }
  if (target == *highlighted) return;
  if (dragImage) ::ImageList_DragLeave(m_hWnd);
  if (*highlighted != nullptr) {
    RedrawObject(*highlighted, FALSE);
    if (target == nullptr) UpdateWindow();
  }
  if (target != nullptr) {
    qxPaintRequest request{};
    request.mode = 1;
    request.highlight = target;
    request.invalidate = InvalidateCallback;
    request.hostWindow = static_cast<CWnd*>(this);
    GetPageRect(&request.pageRect);
    qxPaintView(m_pViewPort, target, &request);
  }
  if (dragImage) ::ImageList_DragEnter(m_hWnd, point.x, point.y);
  if (!eraseOnly) *highlighted = target;
}

BOOL bxCSlideEditView::OnDrop(COleDataObject* data, DROPEFFECT effect, CPoint point) {
  m_dwDragButtons = 0;
  if (IsDropQueryActive()) return FALSE;
  if (m_bDragHighlight) UpdateDropHighlight(point, &m_pDropHighlight, m_dwDragItemType, TRUE, FALSE);
  qxObject* highlighted = std::exchange(m_pDropHighlight, nullptr);
  m_bDragHighlight = FALSE;
  const bxEditorFormats& formats = bxGetEditorFormats();
  const CLIPFORMAT format = bxChooseDropFormat(data);
  const BOOL inProcess = data->IsDataAvailable(formats.appInfo);
  RECT pageRect{};
  GetPageRect(&pageRect);
  if (format == 0 && !inProcess) {
    try {
      return PasteOleObject((effect & DROPEFFECT_LINK) != 0, data, &point) != nullptr;
    } catch (const CException&) {
      return FALSE;
    }
  }
  if (format == CF_HDROP) return FALSE;
  if (format != 0) {
    HGLOBAL block = data->GetGlobalData(format);
    if (block == 0) return FALSE;
    if (format == formats.netscape && !bxStampNetscapeImage(block)) {
      ::GlobalFree(block);
      return FALSE;
    }
    // The base view's insert places at a client point.
    const POINT at = point;
    const LONG status = InsertMemoryFile(block, TRUE, &at, FALSE);
    ::GlobalFree(block);
    return status == qndInsertDone;
  }

  // A resource dragged in this process.
  BOOL foreign = FALSE;
  qxObject* resource = DraggedResource(data, ArrangePresentation(), &foreign);
  const DWORD itemType = resource != nullptr ? bxDropItemType(TypeCodeOf(resource), TRUE) : 0;
  if (itemType == 0) return FALSE;
  qxGeometryAttrs natural{};
  natural.all = 1;
  qxCreateOptions options;
  options.width = options.height = {qxUnitInches, kTwoInches};
  if (qxGetObjectGeometry(resource, &natural) == qxOK) {
    const LONG width = MeasureToFixedInches(natural.natural[0]);
    const LONG height = MeasureToFixedInches(natural.natural[1]);
    if (width >= kSmallestNatural && width <= kLargestNatural && height >= kSmallestNatural &&
        height <= kLargestNatural) {
      options.width = {qxUnitInches, width};
      options.height = {qxUnitInches, height};
    }
  }
  options.left = PageInches(point.x - pageRect.left, m_nZoom);
  options.top = PageInches(point.y - pageRect.top, m_nZoom);
  qxObject* page = GetCurrentPage();
  if (page == nullptr) return FALSE;
  const BOOL sound = itemType == qxItemType(qxKindSound);
  const BOOL timed = sound || itemType == qxItemType(qxKindMovie);
  // With keypad plus the new item links to the item now under the point.
  const int keypad = GetKeypadMode();
  qxObject* under = nullptr;
  if (keypad == kKeypadPlus) HitTestItems(page, m_pViewPort, pageRect, point.x, point.y, 1, 0, &under, 1);
  qxObject* item = nullptr;
  qxObject* made = nullptr;
  if (TypeCodeOf(page) != qxTypeSlide && highlighted != nullptr) {
    item = highlighted;
  } else {
    const BOOL placed = !sound && itemType != qxItemType(qxKindMCI);
    if (CreateNewObject(page, itemType, 0, nullptr, &item, placed ? &options : nullptr, 0, 0, -1) != qxOK ||
        item == nullptr)
      return FALSE;
    made = item;
  }
  if (qxSetLinkedObject(item, resource, m_pViewPort) != qxOK || qxSelect(m_pViewPort, page, item, 0) != qxOK) {
    if (made != nullptr) qxDeleteObject(page, made);
    return FALSE;
  }
  bxCQndDoc* doc = GetQndDoc();
  qxRecordUndo(doc != nullptr ? doc->GetPresentation() : nullptr, item, kUndoInsert, nullptr);
  if (highlighted != nullptr) LinkAndFitObject(item, highlighted, m_pViewPort, TRUE, nullptr);
  qxMediaProps media{};
  media.states[qxMfVolume] = qxStateValid;
  if (qxGetMediaProperties(resource, &media) == qxOK) {
    qxMediaProps update{};
    update.states[qxMfVolume] = update.states[qxMfSpeed] = qxStateValid;
    update.volume = media.volume;
    update.speed = -1;
    if (!timed) {
      update.states[qxMfLoop] = qxStateValid;
      update.loop = 1;
    }
    qxSetMediaProperties(item, &update);
  }
  if (timed) {
    bxCQndApp* app = qndGetApp();
    if (app != nullptr && app->m_neighbours.editingTools) app->m_neighbours.editingTools->ExtendSlideDuration(this, item, resource);
    FitTimelineToMedia(item);
  }
  if (keypad == kKeypadPlus || keypad == kKeypadMinus) {
    qxObject* related = keypad == kKeypadPlus ? under : kLinkClear;
    bxCIterator walk;
    qxObject* member = nullptr;
    for (LONG s = FindFirstMember(m_pItemSelection, &walk, &member); s == qxOK && member != nullptr;
         s = qxGetNext(&walk, &member))
      if (related != nullptr && related != member) qxSetLinkedObject(member, related, m_pViewPort);
  }
  return TRUE;
}
