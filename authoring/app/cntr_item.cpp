/*
 * Ties the document's OLE items to the engine's objects in both directions. An item enters the
 * live set when constructed and writes its own address into the engine's OLE record; the engine
 * later passes such an address to the callbacks, which look it up in that set before using it.
 * Sizing and picture caching both start from the item's extent, turned into screen pixels, and
 * hand the result to the engine item.
 */
#include "cntr_item.h"

#include <platform/afx/dc.h>
#include <platform/gdi.h>
#include <platform/gdi/bitmaps.h>
#include <platform/memory.h>
#include <qnden50/files.h>
#include <qnden50/editing.h>
#include <qnden50/properties.h>

#include <cstring>
#include <new>
#include <set>

#include "qndapp.h"
#include "qnddoc.h"

namespace {

// The HRESULT values E_OUTOFMEMORY and E_FAIL as the LONG status the callbacks return.
constexpr LONG kOutOfMemory = static_cast<LONG>(0x8007000E);
constexpr LONG kFail = static_cast<LONG>(0x80004005);
// HIMETRIC units per inch.
constexpr LONG kHimetricPerInch = 2540;
// The largest side of a picture kept for an item, in pixels.
constexpr LONG kLargestCachedSide = 4000;

// The live container items: a host value the engine hands back is used
// only when it is one of them.
std::set<const bxCQndCntrItem*>& LiveItems() {
  static std::set<const bxCQndCntrItem*> items;
  return items;
}

// Compares the address without following it, so a pointer to an item already destroyed gives null.
// The cast fits because RegisterWithEngine stores a bxCQndCntrItem pointer.
bxCQndCntrItem* HeldItem(void* hostItem) {
  auto* item = static_cast<bxCQndCntrItem*>(hostItem);
  return LiveItems().count(item) != 0 ? item : nullptr;
}

// A document that is given is taken as it is; only null falls back to the active one, which may be
// null too.
bxCQndDoc* DocumentOr(void* document) {
  if (auto* doc = static_cast<bxCQndDoc*>(document)) return doc;
  bxCQndApp* app = qndGetApp();
  return app != nullptr ? app->GetActiveQndDoc() : nullptr;
}

}  // namespace

// The item exists even when registration returns FALSE, for instance for a null engine item.
bxCQndCntrItem::bxCQndCntrItem(bxCQndDoc* doc, qxObject* item)
    : COleClientItem(doc), m_pEngineItem(item), m_pDoc(doc) {
  LiveItems().insert(this);
  RegisterWithEngine();
}

// From here on HeldItem returns null for this address.
bxCQndCntrItem::~bxCQndCntrItem() { LiveItems().erase(this); }

BOOL bxCQndCntrItem::RegisterWithEngine() {
  qxObject* record = nullptr;
  if (m_pEngineItem == nullptr || qxGetLinkedObject(m_pEngineItem, qxTypeOleRecord, &record) != qxOK ||
      record == nullptr)
    return FALSE;
  qxOleProps ole{};
  ole.objectState = qxStateValid;
  ole.object = this;
  return qxSetObjectProperties(record, &ole) == qxOK;
}

BOOL bxCQndCntrItem::ExtentInPixels(DVASPECT aspect, LONG* width, LONG* height) {
  SIZE extent{};
  if (!GetExtent(&extent, aspect) || extent.cx <= 0 || extent.cy <= 0) return FALSE;
  HDC screen = ::GetDC(0);
  const LONG perInchX = ::GetDeviceCaps(screen, LOGPIXELSX);
  const LONG perInchY = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(0, screen);
  *width = ::MulDiv(extent.cx, perInchX, kHimetricPerInch);
  *height = ::MulDiv(extent.cy, perInchY, kHimetricPerInch);
  // MulDiv rounds to the nearest pixel: at 96 per inch, 2540 units give 96, but 13 units give 0.49
  // and so 0. Such an extent counts as none, though the outputs have been written.
  return *width > 0 && *height > 0;
}

LONG bxCQndCntrItem::UpdateSizeFromExtent(DVASPECT aspect) {
  LONG width = 0, height = 0;
  if (!ExtentInPixels(aspect, &width, &height)) return 1;
  qxGeometryAttrs geometry{};
  // Entries 2 and 3 are the width and height; only they are marked, so the position is not part of
  // the change.
  geometry.frameStates[2] = geometry.frameStates[3] = qxStateValid;
  // MAKELONG puts the pixel count in the low word and 1000 in the high word. The conversions below
  // write the inches straight into the frame.
  qxMeasure w{qxUnitScreen, MAKELONG(width, 1000)}, h{qxUnitScreen, MAKELONG(height, 1000)};
  qxConvertMeasure(&w, qxUnitInches, 0, &geometry.frame[2]);
  qxConvertMeasure(&h, qxUnitInches, 0, &geometry.frame[3]);
  return qxSetObjectGeometry(m_pEngineItem, &geometry);
}

// Draws the item into a memory bitmap, wraps the pixels as .bmp bytes in a global block, has the
// engine load that block and links the result to the engine item. A failure before the load
// returns 1.
LONG bxCQndCntrItem::CachePicture(qxObject* presentation) {
  LONG width = 0, height = 0;
  if (presentation == nullptr || !ExtentInPixels(DVASPECT_CONTENT, &width, &height) ||
      width > kLargestCachedSide || height > kLargestCachedSide)
    return 1;
  // The picture drawn on white into a 24-bit bitmap, kept as a .bmp file's bytes.
  const LONG stride = (width * 3 + 3) & ~3;
  // Rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and are stored as 16. With
  // sides of at most 4000 the product is at most 48,000,000, which fits a LONG.
  const DWORD pixels = static_cast<DWORD>(stride * height);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A positive height means rows from the bottom up, the usual .bmp order, so the bits can be
  // copied unchanged.
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biSizeImage = pixels;
  HDC screen = ::GetDC(0);
  HDC memory = ::CreateCompatibleDC(screen);
  ::ReleaseDC(0, screen);
  void* bits = nullptr;
  // The bits belong to the bitmap, so they must be copied out before it is deleted.
  HBITMAP bitmap = memory != 0 ? ::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, 0, 0) : 0;
  if (bitmap == 0 || bits == nullptr) {
    if (memory != 0) ::DeleteDC(memory);
    return 1;
  }
  HGDIOBJ old = ::SelectObject(memory, bitmap);
  const RECT area{0, 0, width, height};
  ::FillRect(memory, &area, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  CDC dc;
  dc.Attach(memory);
  const BOOL drawn = Draw(&dc, &area);
  // Without this the CDC's destructor would delete the memory DC, which is still needed and is
  // deleted by hand below.
  dc.Detach();
  constexpr DWORD kFileHeader = 14;
  const DWORD offset = kFileHeader + sizeof(BITMAPINFOHEADER);
  // A failed Draw leaves the block at 0, so the GDI cleanup still runs before the return of 1.
  HGLOBAL block = drawn ? ::GlobalAlloc(GMEM_MOVEABLE, offset + pixels) : 0;
  if (block != 0) {
    auto* file = static_cast<BYTE*>(::GlobalLock(block));
    const DWORD size = offset + pixels;
    // The size is stored low byte first. The offset is 14 + 40 = 54, so a single byte holds it.
    const BYTE header[kFileHeader] = {'B', 'M', static_cast<BYTE>(size), static_cast<BYTE>(size >> 8),
                                      static_cast<BYTE>(size >> 16), static_cast<BYTE>(size >> 24), 0, 0, 0, 0,
                                      static_cast<BYTE>(offset), 0, 0, 0};
    std::memcpy(file, header, kFileHeader);
    std::memcpy(file + kFileHeader, &info.bmiHeader, sizeof(BITMAPINFOHEADER));
    std::memcpy(file + offset, bits, pixels);
    ::GlobalUnlock(block);
  }
  ::SelectObject(memory, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(memory);
  if (block == 0) return 1;
  qxLoadRequest load{};
  load.sourceKind = qx_source::kMemory;
  load.source = reinterpret_cast<void*>(block);
  load.operation = qx_operation::kPicture;
  load.target = presentation;
  load.callerReports = 1;
  LONG status = qxLoadPresentation(&load);
  ::GlobalFree(block);
  // Links only a loaded picture; otherwise the load's own status goes back.
  if (status == qxOK && load.result != nullptr) status = qxSetLinkedObject(m_pEngineItem, load.result, nullptr);
  return status;
}

bxCQndCntrItem* bxFindContainerItem(bxCQndDoc* doc, qxObject* item) {
  qxObject* record = nullptr;
  if (doc == nullptr || item == nullptr || qxGetLinkedObject(item, qxTypeOleRecord, &record) != qxOK ||
      record == nullptr)
    return nullptr;
  qxOleProps ole{};
  ole.all = 1;
  if (qxGetObjectProperties(record, &ole) != qxOK || ole.object == nullptr) return nullptr;
  // The record's address is only compared, never followed, so an item of another document gives
  // null. The comparison relies on COleClientItem being the sole base, with both pointers at the
  // same address.
  for (COleClientItem* candidate : doc->GetClientItems())
    if (candidate == ole.object) return dynamic_cast<bxCQndCntrItem*>(candidate);
  return nullptr;
}

// The callbacks.

LONG CALLBACK bxCreateContainerItem(void* document, qxObject* item, void** out) {
  // The result is cleared before anything can fail, so the engine never reads a stale pointer
  // after an error.
  if (out == nullptr) return kFail;
  *out = nullptr;
  bxCQndDoc* doc = DocumentOr(document);
  if (doc == nullptr) return kOutOfMemory;
  auto* made = new (std::nothrow) bxCQndCntrItem(doc, item);
  if (made == nullptr) return kOutOfMemory;
  *out = made;
  return 0;
}

// An embedded object handed over by the engine needs its server to be
// saved into the item's storage: none runs here, so no item is finished.
LONG CALLBACK bxFinishContainerItem(void*, void*, LONG) { return kFail; }

LONG CALLBACK bxCloneContainerItem(void* source, qxObject* item, void** out) {
  if (out == nullptr) return kOutOfMemory;
  *out = nullptr;
  bxCQndCntrItem* from = HeldItem(source);
  if (from == nullptr) return kOutOfMemory;
  // The clone joins the source's document and registers with the new engine item, not the
  // source's.
  auto* made = new (std::nothrow) bxCQndCntrItem(from->GetQndDoc(), item);
  if (made == nullptr) return kOutOfMemory;
  if (!made->CreateCloneFrom(from)) {
    // The constructor has already placed the clone in the document, so a failed copy is taken out
    // through the document.
    from->GetQndDoc()->RemoveItem(made);
    return kOutOfMemory;
  }
  *out = made;
  return 0;
}

LONG CALLBACK bxRunContainerVerb(void* hostItem, HWND parent, LONG verb, const RECT*) {
  bxCQndCntrItem* item = HeldItem(hostItem);
  if (item == nullptr) return kFail;
  // Set before the verb runs, so that the item can reach its window during DoVerb.
  item->SetParentWindow(parent);
  return item->DoVerb(verb, nullptr) ? 0 : item->GetLastStatus();
}

LONG CALLBACK bxCloseContainerItem(void* hostItem) {
  // An unknown item counts as closed, and changes are not saved.
  if (bxCQndCntrItem* item = HeldItem(hostItem)) item->Close(OLECLOSE_NOSAVE);
  return 0;
}

LONG CALLBACK bxReleaseContainerItem(void* hostItem) {
  bxCQndCntrItem* item = HeldItem(hostItem);
  // An address no longer in the live set has nothing left to release, which counts as success.
  if (item == nullptr) return 0;
  item->Release();
  // This comes last: the document is fetched through the item, which must not be used once
  // removed.
  item->GetQndDoc()->RemoveItem(item);
  return 0;
}
