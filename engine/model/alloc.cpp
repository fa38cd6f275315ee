#include "model/alloc.h"

#include <qndul50/memory.h>

#include <new>
#include <vector>

namespace {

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
    case kSharedRecord: return sizeof(qxSharedRecord);
    case kObjectList: return sizeof(qxObjectList);
    case kDataPair: return sizeof(qxDataPair);
    case kItemStyle: return sizeof(qxItemStyle);
    case kInteraction: return sizeof(qxInteraction);
    default: return 0;
  }
}

std::vector<DisposeObserver>& Observers() {
  static std::vector<DisposeObserver> observers;
  return observers;
}

}  // namespace

void* objAlloc(DWORD type) {
  const LONG size = RecordSize(type);
  if (size == 0) return nullptr;
  void* block = bxNewPtrN(size);
  if (block == nullptr) return nullptr;
  if (type == type_code::kObjectList) {
    auto* list = new (block) qxObjectList{};
    list->type = type;
    return list;
  }
  static_cast<qxObject*>(block)->type = type;
  return block;
}

void objFreeRecord(void* record) {
  if (record == nullptr) return;
  objNotifyDisposed(record);
  if (TypeOf(record) == type_code::kObjectList) static_cast<qxObjectList*>(record)->~qxObjectList();
  bxDisposPtr(record);
}

void objAddDisposeObserver(DisposeObserver observer) { Observers().push_back(observer); }

void objNotifyDisposed(const void* record) {
  for (DisposeObserver observer : Observers()) observer(record);
}
