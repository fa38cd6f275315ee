/*
 * Maps a record type code to a structure size, hands out blocks of that size with the code stored
 * in them, and takes them back. The stored code drives release: objFreeRecord reads it to decide
 * whether a destructor has to run. Observers registered here are told of each record before its
 * block goes, so they can drop their references while it is still readable.
 */
#include "model/alloc.h"

#include <qndul50/memory.h>

#include <new>
#include <vector>

#include "links/link_table.h"
#include "model/page_names.h"
#include "model/style_formats.h"
#include "ole/ole.h"

namespace {

// Zero means an unknown code, which objAlloc turns into null. Item and page codes are matched by
// predicate first, so all items share one size and all pages another.
LONG RecordSize(DWORD type) {
  using namespace type_code;
  if (IsItemType(type)) return sizeof(qxItem);
  if (IsPageType(type)) return sizeof(qxPage);
  switch (type) {
    case kPresentation: return sizeof(qxPresentation);
    case kMovie: return sizeof(qxMovie);
    case kActor: return sizeof(qxActor);
    case kPicture: return sizeof(qxPicture);
    case kSound: return sizeof(qxSound);
    case kMCIScript: return sizeof(qxMCIScript);
    case kTextInstance:
    case kTextContext: return sizeof(qxTextObject);
    case kMarker: return sizeof(qxMarker);
    case kMediaMarker: return sizeof(qxMediaMarker);
    case kColorScheme: return sizeof(qxColorScheme);
    case kPictograph: return sizeof(qxPictograph);
    case kSharedRecord: return sizeof(qx3DText);
    case kObjectList: return sizeof(qxObjectList);
    case kDataPair: return sizeof(qxDataPair);
    case kItemStyle: return sizeof(qxItemStyle);
    case kInteraction: return sizeof(qxInteraction);
    case kOleRecord: return sizeof(qxOleRecord);
    case kPictureExtra: return sizeof(qxPictureExtra);
    case kChart: return sizeof(qxChart);
    default: return 0;
  }
}

// Few holders register, and most frees find none to tell.
constinit std::vector<DisposeObserver> g_observers;

}  // namespace

void* objAlloc(DWORD type) {
  const LONG size = RecordSize(type);
  if (size == 0) return nullptr;
  void* block = bxNewPtrN(size);
  if (block == nullptr) return nullptr;
  // Object lists and presentations have members that need real construction, so they are built in
  // place. The braces reset the whole record, which is why the code is stored afterwards. A type
  // added here needs its destructor call in objFreeRecord too.
  if (type == type_code::kObjectList) {
    auto* list = new (block) qxObjectList{};
    list->type = type;
    return list;
  }
  if (type == type_code::kPresentation) {
    auto* presentation = new (block) qxPresentation{};
    presentation->type = type;
    return presentation;
  }
  static_cast<qxObject*>(block)->type = type;
  return block;
}

// Frees only the record itself; blocks it points to must already be released, as
// chtFreeChartRecord does.
void objFreeRecord(void* record) {
  if (record == nullptr) return;
  objNotifyDisposed(record);
  if (TypeOf(record) == type_code::kObjectList) static_cast<qxObjectList*>(record)->~qxObjectList();
  if (TypeOf(record) == type_code::kPresentation) static_cast<qxPresentation*>(record)->~qxPresentation();
  bxDisposPtr(record);
}

void objAddDisposeObserver(DisposeObserver observer) { g_observers.push_back(observer); }

void objNotifyDisposed(const void* record) {
  // Observers run in registration order. One that registered another from inside its call could
  // make the vector reallocate under this loop.
  for (DisposeObserver observer : g_observers) observer(record);
}
