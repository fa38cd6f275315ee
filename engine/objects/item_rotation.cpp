// Item rotation: each kind turns what it shows and keeps its frame; the
// callers move frames and bounds themselves.
#include "objects/item_rotation.h"

#include <platform/gdi.h>
#include <platform/memory.h>

#include <qndul50/dib.h>
#include <qndul50/warp.h>

#include <cstring>
#include <vector>

#include "loader/media_loader.h"
#include "model/model.h"
#include "objects/actor_transform.h"
#include "render/outline.h"
#include "text/txengine.h"

namespace {

// Turns what an item shows, by a route picked from the low byte of its type. Pictures are warped
// into a new bitmap and resource, actors are replaced by a transformed copy, texts get a new
// rotation, and shapes have their outline turned in place. A route that cannot produce its result
// returns FALSE before it changes the item.
constexpr BYTE kPolygonKind = 5;
constexpr BYTE kCurveKind = 60;

BYTE KindOfItem(const qxItem* item) { return static_cast<BYTE>(item->type & 0xFF); }

// Kinds 5 and 60 must stay in this set: RotateShape leaves a turned shape as one of them, and it
// has to pass here to be turned again.
bool IsShape(BYTE kind) {
  return (kind >= 1 && kind <= 6) || (kind >= 11 && kind <= 13) || (kind >= 21 && kind <= 31) || kind == 33 ||
         (kind >= 35 && kind <= 47) || kind == 60;
}

// A copy of a bitmap (monochrome masks).
HBITMAP CopyMask(HBITMAP mask) {
  BITMAP b{};
  if (GetObjectA(mask, sizeof b, &b) == 0) return 0;
  // Rows of a GDI bitmap are padded to whole words, so the size comes from bmWidthBytes: 17
  // monochrome pixels take 4 bytes a row, and 10 rows take 40.
  const LONG size = b.bmWidthBytes * b.bmHeight;
  std::vector<BYTE> bits(static_cast<size_t>(size > 0 ? size : 0));
  if (bits.empty() || GetBitmapBits(mask, size, bits.data()) != size) return 0;
  return CreateBitmap(b.bmWidth, b.bmHeight, 1, 1, bits.data());
}

// Whether any pixel of the mask is clear (white).
bool AnyClear(HBITMAP mask) {
  BITMAP b{};
  if (GetObjectA(mask, sizeof b, &b) == 0) return false;
  const LONG size = b.bmWidthBytes * b.bmHeight;
  std::vector<BYTE> bits(static_cast<size_t>(size > 0 ? size : 0));
  if (bits.empty() || GetBitmapBits(mask, size, bits.data()) != size) return false;
  // The leftmost pixel is the top bit of its byte: x = 10 is bit 5 of byte 1. Stopping at bmWidth
  // keeps the row padding out of the test.
  for (LONG y = 0; y < b.bmHeight; ++y)
    for (LONG x = 0; x < b.bmWidth; ++x)
      if (bits[static_cast<size_t>(y * b.bmWidthBytes + x / 8)] >> (7 - x % 8) & 1) return true;
  return false;
}

BOOL RotatePicture(qxItem* item, LONG angle, const POINT* centre) {
  auto* picture = reinterpret_cast<qxPicture*>(item->style->picture);
  // The bitmap is loaded on first need; the check after it catches a load that reports success but
  // leaves no bitmap.
  if (picture->dib == 0 && flbLoadMedia(&picture->state, picture->head.presentation, picture) != 0) return FALSE;
  if (picture->dib == 0) return FALSE;
  const size_t size = GlobalSize(picture->dib);
  // The warp works on a private copy, so the item's own picture is intact if anything below fails.
  const HGLOBAL copy = size != 0 ? GlobalAlloc(GMEM_MOVEABLE, size) : 0;
  void* to = copy != 0 ? GlobalLock(copy) : nullptr;
  void* from = GlobalLock(picture->dib);
  BITMAPINFOHEADER info{};
  if (to == nullptr || from == nullptr || !bxDibInfo(from, &info)) {
    if (from != nullptr) GlobalUnlock(picture->dib);
    if (copy != 0) GlobalFree(copy);
    return FALSE;
  }
  std::memcpy(to, from, size);
  GlobalUnlock(picture->dib);
  // Without a mask every pixel shows; the turn leaves the corners clear.
  bxWarpParams params{};
  params.picture = to;
  params.mask = picture->mask != 0 ? CopyMask(picture->mask)
                                   : CreateBitmap(info.biWidth, info.biHeight < 0 ? -info.biHeight : info.biHeight, 1,
                                                  1, nullptr);
  params.flags = BXWARP_IN_PICTURE | BXWARP_OUT_PICTURE | BXWARP_MASK;
  params.mode = BXWARP_ROTATE;
  params.parameters[0] = angle;
  // Slot 3 says that slots 1 and 2 hold a centre; left at 0, the turn is about the middle.
  if (centre != nullptr) {
    params.parameters[1] = centre->x;
    params.parameters[2] = centre->y;
    params.parameters[3] = 1;
  }
  // The warp may put another handle in params.mask. The one passed in is kept here so that it is
  // deleted once if the warp fails or replaces it, and kept if it is itself the result.
  const HBITMAP startMask = params.mask;
  const bool warped = params.mask != 0 && warpImageWithMask(&params) != FALSE;
  bxFreeDibBlock(to);
  if (startMask != 0 && (!warped || params.mask != startMask)) DeleteObject(startMask);
  if (!warped) return FALSE;
  HBITMAP mask = params.mask;
  // A mask with nothing clear hides nothing, and a 0 handle already means that the whole picture
  // shows.
  if (!AnyClear(mask)) {
    DeleteObject(mask);
    mask = 0;
  }
  qxPresentation* presentation = item->page != nullptr ? item->page->presentation : picture->head.presentation;
  auto* turned = reinterpret_cast<qxPicture*>(objNewResource(type_code::kPicture));
  // No resource owns the warped bitmap and mask yet, so they are freed by hand here.
  if (turned == nullptr) {
    bxFreeDibBlock(params.picture);
    if (mask != 0) DeleteObject(mask);
    return FALSE;
  }
  BITMAPINFOHEADER out{};
  bxDibInfo(params.picture, &out);
  // The warp returns a locked pointer, while the resource stores an unlocked handle.
  turned->dib = GlobalHandle(params.picture);
  GlobalUnlock(turned->dib);
  turned->mask = mask;
  turned->frame = RECT{0, 0, out.biWidth, out.biHeight < 0 ? -out.biHeight : out.biHeight};
  turned->embedded = 1;
  turned->state.flags |= 1;
  std::memcpy(turned->name, picture->name, sizeof turned->name);
  turned->head.presentation = nullptr;
  if (presentation != nullptr) objAddResource(presentation, &turned->head);
  // A picture of the item alone goes with it; a listed one may serve others.
  if (picture->head.presentation == nullptr || !objResourceInList(picture->head.presentation, &picture->head))
    objFreeResource(&picture->head);
  // The name and presentation were taken from the old picture before it could be freed, so only
  // the style's pointer is left to replace.
  item->style->picture = &turned->head;
  return TRUE;
}

BOOL RotateActor(qxItem* item, LONG angle) {
  qxMediaResource* made = actTransform(item->actor, 0, 0, 0, 0, 0, 0, angle, angle, FALSE, FALSE, FALSE);
  if (made == nullptr) return FALSE;
  qxPresentation* presentation = item->page != nullptr ? item->page->presentation : item->actor->presentation;
  if (presentation != nullptr) objAddResource(presentation, made);
  // Switched only once the copy exists, so a failed transform keeps the old actor.
  item->actor = made;
  return TRUE;
}

BOOL RotateShape(qxItem* item, LONG angle) {
  const bool polygon = item->outlines[0] != nullptr;
  auto* outline = static_cast<qxShapeOutline*>(polygon ? item->outlines[0] : item->outlines[1]);
  if (outline == nullptr) return FALSE;
  gfxRotateOutline(outline, angle);
  // Only the low byte changes: 0x1202 with an outline in slot 0 becomes 0x1205. The old kind would
  // describe the unturned shape.
  item->type = (item->type & ~0xFFu) | (polygon ? kPolygonKind : kCurveKind);
  return TRUE;
}

}  // namespace

extern "C" BOOL objRotateItem(qxItem* item, LONG angle, const POINT* centre) {
  if (item == nullptr) return FALSE;
  const BYTE kind = KindOfItem(item);
  if (kind == item_kind::kPicture && item->style != nullptr && item->style->picture != nullptr)
    return RotatePicture(item, angle, centre);
  if (kind == item_kind::kActor && item->actor != nullptr) return RotateActor(item, angle);
  if ((kind == item_kind::kText || kind == item_kind::kButton) && item->text != nullptr) {
    if (item->text->instance == nullptr) return FALSE;
    // The text engine is given ten times the degrees, so 45 is passed as 450; `centre` plays no
    // part here.
    txTurn(item->text->instance, angle * 10);
    return TRUE;
  }
  if (IsShape(kind)) return RotateShape(item, angle);
  return FALSE;
}
