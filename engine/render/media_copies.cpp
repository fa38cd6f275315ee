// Deep copies of media data: global blocks, a picture's texture record, the
// frames of an actor and the actor itself, and the engine's heap strings.
#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/memory.h>
#include <qndul50/dib.h>
#include <qndul50/memory.h>

#include <cstdio>
#include <cstring>

#include "loader/media_loader.h"
#include "model/alloc.h"
#include "model/model.h"
#include "ole/ole.h"
#include "render/item_tree.h"
#include "render/media_copies.h"

namespace {

constexpr LONG kNoMemory = 2100;

template <typename T>
bool DupPtr(T*& slot, const T* source) {
  slot = static_cast<T*>(objDupBlock(source));
  return source == nullptr || slot != nullptr;
}

// Another actor of the presentation with the name and the same source file.
bool ActorNamed(const qxPresentation* presentation, const CHAR* name, const CHAR* fileName) {
  if (presentation == nullptr) return false;
  for (const qxMediaResource* r = presentation->firstActor; r != nullptr; r = r->next) {
    const auto* actor = reinterpret_cast<const qxActor*>(r);
    if (std::strcmp(actor->name, name) == 0 && std::strcmp(actor->fileName, fileName) == 0) return true;
  }
  return false;
}

}  // namespace

LONG objDupGlobal(HGLOBAL* block) {
  if (block == nullptr || *block == 0) return 0;
  const SIZE_T size = GlobalSize(*block);
  if (size == 0) return kNoMemory;
  HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, size);
  const void* from = GlobalLock(*block);
  void* to = copy != 0 ? GlobalLock(copy) : nullptr;
  if (from != nullptr && to != nullptr) std::memcpy(to, from, size);
  if (copy != 0) GlobalUnlock(copy);
  GlobalUnlock(*block);
  if (from == nullptr || to == nullptr) {
    if (copy != 0) GlobalFree(copy);
    return kNoMemory;
  }
  *block = copy;
  return 0;
}

LONG objDupGlobalOrClear(HGLOBAL* block) {
  const LONG result = objDupGlobal(block);
  if (result != 0) *block = 0;
  return result;
}

HBITMAP gfxCopyBitmap(HBITMAP bitmap) {
  BITMAP info{};
  if (bitmap == 0 || GetObjectA(bitmap, sizeof info, &info) == 0) return 0;
  HBITMAP copy = CreateBitmap(info.bmWidth, info.bmHeight, info.bmPlanes, info.bmBitsPixel, nullptr);
  HDC from = CreateCompatibleDC(0), to = CreateCompatibleDC(0);
  bool ok = copy != 0 && from != 0 && to != 0;
  if (ok) {
    const HGDIOBJ oldFrom = SelectObject(from, bitmap), oldTo = SelectObject(to, copy);
    ok = BitBlt(to, 0, 0, info.bmWidth, info.bmHeight, from, 0, 0, SRCCOPY) != FALSE;
    SelectObject(from, oldFrom);
    SelectObject(to, oldTo);
  }
  if (from != 0) DeleteDC(from);
  if (to != 0) DeleteDC(to);
  if (!ok && copy != 0) {
    DeleteObject(copy);
    copy = 0;
  }
  return copy;
}

qxPictureExtra* objCopyPictureExtra(const qxPictureExtra* extra) {
  if (extra == nullptr) return nullptr;
  auto* copy = static_cast<qxPictureExtra*>(objAlloc(type_code::kPictureExtra));
  if (copy == nullptr) return nullptr;
  *copy = *extra;
  copy->points = nullptr;
  copy->stops[0] = copy->stops[1] = nullptr;
  if (!DupPtr(copy->points, extra->points) || !DupPtr(copy->stops[0], extra->stops[0]) ||
      !DupPtr(copy->stops[1], extra->stops[1])) {
    objFreePictureExtra(copy);
    return nullptr;
  }
  return copy;
}

qxMediaInstance* objCopyMediaInstance(qxMediaInstance* frame, BOOL withData) {
  if (frame == nullptr) return nullptr;
  if (withData && frame->dib == 0 && frame->bitmap == 0 &&
      flbLoadMedia(&frame->state, frame->actor != nullptr ? frame->actor->presentation : nullptr, frame) != 0) {
    return nullptr;
  }
  auto* copy = static_cast<qxMediaInstance*>(bxNewPtrN(sizeof(qxMediaInstance)));
  if (copy == nullptr) return nullptr;
  *copy = *frame;
  copy->actor = nullptr;
  copy->prev = copy->next = nullptr;
  copy->bitmap = copy->mask = 0;
  copy->dib = 0;
  copy->state = {frame->state.kind, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  if (!withData) return copy;
  copy->dib = frame->dib;
  bool ok = objDupGlobalOrClear(&copy->dib) == 0;
  if (ok && frame->bitmap != 0) ok = (copy->bitmap = gfxCopyBitmap(frame->bitmap)) != 0;
  if (ok && frame->mask != 0) ok = (copy->mask = gfxCopyBitmap(frame->mask)) != 0;
  if (!ok) {
    objFreeMediaInstance(copy);
    return nullptr;
  }
  // A frame holding its pixels is as loaded as its source.
  copy->state.flags = frame->state.flags;
  return copy;
}

qxMediaResource* objCopyActor(const qxMediaResource* resource) {
  if (resource == nullptr || TypeOf(resource) != type_code::kActor) return nullptr;
  const auto* source = reinterpret_cast<const qxActor*>(resource);
  auto* copy = static_cast<qxActor*>(objAlloc(type_code::kActor));
  if (copy == nullptr) return nullptr;
  *copy = *source;
  copy->head.prev = copy->head.next = nullptr;
  copy->firstFrame = nullptr;
  copy->finalLink = nullptr;
  copy->state = {source->state.kind, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  copy->palette = source->palette != 0 ? bxCopyPalette(source->palette) : 0;
  bool ok = source->palette == 0 || copy->palette != 0;
  qxMediaInstance* last = nullptr;
  for (qxMediaInstance* frame = source->firstFrame; ok && frame != nullptr; frame = frame->next) {
    qxMediaInstance* frameCopy = objCopyMediaInstance(frame, TRUE);
    ok = frameCopy != nullptr;
    if (!ok) break;
    frameCopy->actor = &copy->head;
    frameCopy->prev = last;
    (last != nullptr ? last->next : copy->firstFrame) = frameCopy;
    last = frameCopy;
  }
  if (!ok) {
    copy->head.presentation = nullptr;
    objFreeResource(&copy->head);
    return nullptr;
  }
  // Named as a picture is, but only another actor of the same file counts.
  CHAR base[32];
  objCopyName(nullptr, source->name, base);
  std::snprintf(copy->name, sizeof copy->name, "%s", base);
  for (int n = 2; ActorNamed(source->head.presentation, copy->name, source->fileName); ++n) {
    char numbered[40];
    std::snprintf(numbered, sizeof numbered, "%.24s-%d", base, n);
    lstrcpynA(copy->name, numbered, sizeof copy->name);
  }
  return &copy->head;
}

qxOleRecord* objCopyOleRecord(const qxItem* source, qxItem* item) {
  const auto* from = source != nullptr ? reinterpret_cast<const qxOleRecord*>(source->oleRecord) : nullptr;
  if (from == nullptr || item == nullptr) return nullptr;
  qxOleRecord* copy = objNewOleRecord(item);
  if (copy == nullptr) return nullptr;
  copy->oldValue = from->oldValue;
  copy->noRender = from->noRender;
  copy->verb = from->verb;
  copy->aspect = from->aspect;
  copy->hostValue = from->hostValue;
  // The embedded object travels as its stored bytes; the copy loads its own when it is shown.
  copy->storage = from->storage;
  if (objDupGlobalOrClear(&copy->storage) == 0) copy->storageSize = from->storageSize;
  return copy;
}

qxMediaResource* objCopyMCIScript(const qxMediaResource* resource) {
  if (resource == nullptr || TypeOf(resource) != type_code::kMCIScript) return nullptr;
  const auto* source = reinterpret_cast<const qxMCIScript*>(resource);
  auto* copy = reinterpret_cast<qxMCIScript*>(objNewResource(type_code::kMCIScript));
  if (copy == nullptr) return nullptr;
  copy->head.presentation = source->head.presentation;
  std::memcpy(copy->name, source->name, sizeof copy->name);
  bool ok = true;
  for (int chain = 0; ok && chain < 4; ++chain) {
    qxStringNode** tail = &copy->commands[chain];
    for (const qxStringNode* node = source->commands[chain]; ok && node != nullptr; node = node->next) {
      auto* nodeCopy = static_cast<qxStringNode*>(bxNewPtrN(sizeof(qxStringNode)));
      ok = nodeCopy != nullptr && engSetString(&nodeCopy->text, node->text);
      if (nodeCopy != nullptr) {
        *tail = nodeCopy;
        tail = &nodeCopy->next;
      }
    }
  }
  if (!ok) {
    copy->head.presentation = nullptr;
    objFreeResource(&copy->head);
    return nullptr;
  }
  return &copy->head;
}

BOOL engSetString(CHAR** slot, const CHAR* text) {
  if (slot == nullptr) return FALSE;
  CHAR* copy = nullptr;
  if (text != nullptr) {
    const size_t length = std::strlen(text);
    copy = static_cast<CHAR*>(bxNewPtrN(static_cast<LONG>(length + 1)));
    if (copy == nullptr) return FALSE;
    std::memcpy(copy, text, length + 1);
  }
  bxDisposPtr(*slot);
  *slot = copy;
  return TRUE;
}
