#include "webexport/item_pictures.h"

#include "webexport/export_pictures.h"

#include "model/records.h"
#include "render/outline.h"
#include "render/picture_paint.h"
#include "render/render_to_bitmap.h"

#include <platform/files.h>
#include <platform/rect.h>
#include <qndul50/streams.h>

#include <cstdlib>
#include <cstring>

namespace {

// The stored trigger look (bits 0-1 of the look word) as a look: 0 normal,
// 1 depressed, 2 shaded, 3 highlighted; the rollover look (bits 2-4) adds 4,
// the interaction's alternate image.
constexpr int kStoredToLook[4] = {1, 2, 3, 0};
constexpr int kAlternateLook = 4;

constexpr LONG kPaletteWidth = 7;

int LookOf(const qxInteraction* interaction, int state) {
  if (interaction == nullptr) return 0;
  if (state == expPictureDownState) return kStoredToLook[interaction->lookWord & 0x3];
  return (interaction->lookWord >> 2) & 0x7;
}

// How the renderer draws a look; false for the normal look.
bool LookState(const qxInteraction* interaction, int look, qxButtonState* out) {
  switch (look) {
    case 1: *out = {kStatePressed | kLookFrameInset, nullptr}; return true;
    case 2: *out = {kLookDarken, nullptr}; return true;
    case 3: *out = {kLookLighten, nullptr}; return true;
    case kAlternateLook:
      *out = {0, reinterpret_cast<qxMediaResource*>(interaction->alternateImage)};
      return out->picture != nullptr;
    default: return false;
  }
}

BYTE KindOf(const qxItem* item) {
  const BYTE kind = static_cast<BYTE>(item->type & 0xFF);
  return kind == item_kind::kPicture ? item_kind::kRectangle : kind;
}

bool IsShape(BYTE kind) { return kind >= item_kind::kRectangle && kind <= 6; }

bool SameGroup(const qxStyleGroup& a, const qxStyleGroup& b) { return a.value == b.value && a.unset == b.unset; }

bool SameStyle(const qxItemStyle* a, const qxItemStyle* b) {
  if (a == nullptr || b == nullptr) return a == b;
  if (a->type != b->type || a->dataPair != b->dataPair || a->picture != b->picture || a->mode != b->mode ||
      a->flags != b->flags || a->arrowKind != b->arrowKind || a->fillPattern != b->fillPattern ||
      a->linePattern != b->linePattern || a->shadowPattern != b->shadowPattern)
    return false;
  if (std::memcmp(a->colors, b->colors, sizeof a->colors) != 0) return false;
  for (size_t i = 0; i < std::size(a->groups); ++i)
    if (!SameGroup(a->groups[i], b->groups[i])) return false;
  for (size_t i = 0; i < std::size(a->lateGroups); ++i)
    if (!SameGroup(a->lateGroups[i], b->lateGroups[i])) return false;
  return true;
}

// Outlines with their first points aligned and every point within 8 in x and y.
bool SameOutline(const void* first, const void* second) {
  const auto* a = static_cast<const qxShapeOutline*>(first);
  const auto* b = static_cast<const qxShapeOutline*>(second);
  if (a == nullptr || b == nullptr) return a == b;
  if (a->count != b->count) return false;
  if (a->count == 0) return true;
  const LONG dx = b->points[0].x - a->points[0].x, dy = b->points[0].y - a->points[0].y;
  for (WORD i = 0; i < a->count; ++i)
    if (std::labs(b->points[i].x - dx - a->points[i].x) > 8 || std::labs(b->points[i].y - dy - a->points[i].y) > 8)
      return false;
  return true;
}

// The looks the two items take in their states are the same.
bool SameLooks(const qxItem* a, int modeA, const qxItem* b, int modeB) {
  const int lookA = LookOf(a->interaction, modeA), lookB = LookOf(b->interaction, modeB);
  if (lookA != lookB) return false;
  return lookA != kAlternateLook || a->interaction->alternateImage == b->interaction->alternateImage;
}

}  // namespace

bool expPaintsWholeArea(qxItem* item, const RECT& area) {
  const qxItemStyle* style = item->style;
  if ((item->type & 0xFF) != item_kind::kPicture || style == nullptr || (style->flags & 0x000E) != 0 ||
      !EqualRect(&item->frame.unscaled, &item->bounds.unscaled) || !EqualRect(&item->frame.unscaled, &area))
    return false;
  auto* picture = reinterpret_cast<qxPicture*>(style->picture);
  if (picture == nullptr || TypeOf(picture) != type_code::kPicture || picture->dib == 0 || picture->mask != 0 ||
      picture->metafile != 0 || picture->drawingData != 0 || picture->texture != nullptr)
    return false;
  BITMAPINFOHEADER info{};
  void* bits = GlobalLock(picture->dib);
  const bool read = bits != nullptr && bxDibInfo(bits, &info);
  if (bits != nullptr) GlobalUnlock(picture->dib);
  // Pictures of a palette may mark a transparent colour.
  if (!read || info.biBitCount <= 8) return false;
  RECT natural{};
  return objItemNaturalSize(&picture->head, &natural) == 1 && natural.right - natural.left == area.right - area.left &&
         natural.bottom - natural.top == area.bottom - area.top;
}

BOOL expItemsLookAlike(qxItem* a, int modeA, qxItem* b, int modeB) {
  if (a == nullptr || b == nullptr) return FALSE;
  if (a == b) return modeA == modeB || SameLooks(a, modeA, b, modeB);
  const BYTE kind = KindOf(a);
  if (kind != KindOf(b) || !SameLooks(a, modeA, b, modeB)) return FALSE;
  // The style first: it tells most items apart without measuring them.
  if (!SameStyle(a->style, b->style)) return FALSE;
  RECT ra{}, rb{};
  objItemVisibleRect(a, &ra);
  objItemVisibleRect(b, &rb);
  if (ra.right - ra.left != rb.right - rb.left || ra.bottom - ra.top != rb.bottom - rb.top) return FALSE;
  // The part of the frame the content covers sits alike inside both frames.
  if (ra.left - a->frame.unscaled.left != rb.left - b->frame.unscaled.left ||
      ra.top - a->frame.unscaled.top != rb.top - b->frame.unscaled.top)
    return FALSE;
  if ((a->parent != nullptr) != (b->parent != nullptr)) return FALSE;
  if (a->parent != nullptr &&
      (a->frame.unscaled.left - a->parent->frame.unscaled.left != b->frame.unscaled.left - b->parent->frame.unscaled.left ||
       a->frame.unscaled.top - a->parent->frame.unscaled.top != b->frame.unscaled.top - b->parent->frame.unscaled.top))
    return FALSE;
  switch (kind) {
    case item_kind::kMovie: return a->movie != nullptr && a->movie == b->movie;
    case item_kind::kActor: return a->actor != nullptr && a->actor == b->actor;
    case item_kind::kSound: return a->sound != nullptr && a->sound == b->sound;
    default: break;
  }
  // A shape that carries a text draws it too.
  if (!IsShape(kind) || a->text != nullptr || b->text != nullptr) return FALSE;
  return SameOutline(a->outlines[0], b->outlines[0]) && SameOutline(a->outlines[1], b->outlines[1]);
}

bxPackedDib expRenderItemState(qxItem* item, int state, bool opaque) {
  if (state == expPictureNormalState) {
    qxItem* items[1] = {item};
    RECT visible{};
    objItemVisibleRect(item, &visible);
    // An item that covers its whole area needs no second painting to find its transparent pixels.
    const LONG options = opaque || expPaintsWholeArea(item, visible) ? kRenderTo24 : kRenderTransparent | kRenderTo24;
    const gfxRenderRequest request{items, 1, 0, nullptr, options};
    return gfxRenderItemsToDIB(&request);
  }
  qxButtonState states[3]{};
  const qxInteraction* interaction = item->interaction;
  if (!LookState(interaction, LookOf(interaction, state), &states[state])) return nullptr;
  const int other = state == expPictureDownState ? expPictureOverState : expPictureDownState;
  if (!LookState(interaction, LookOf(interaction, other), &states[other])) states[other] = {-1, nullptr};
  return gfxRenderButtonState(item, state, states);
}

LONG expSaveItemPicture(qxItem* item, std::string& path, DWORD format, int state, bxPackedDib dib,
                        std::string* bytes) {
  const bool own = dib != nullptr;
  if (!own) dib = expRenderItemState(item, state);
  if (dib == nullptr) return expNothingToDraw;
  BITMAPINFOHEADER info{};
  bxDibInfo(dib, &info);
  // A drawn item at most 7 pixels wide is written with a palette.
  if (!own && info.biWidth <= kPaletteWidth && info.biBitCount > 8) {
    dib = bxConvertDib(dib, 0, BXCONV_TO8 | BXCONV_DITHER | BXCONV_SOURCEONFAIL);
    bxDibInfo(dib, &info);
  }
  if (info.biBitCount <= 8) {
    const bool marked = info.biBitCount == 8 && info.biClrImportant == 1 && info.biClrUsed > 1;
    const bool key = marked && (format & expWantKeyColour) != 0 && expApplyKeyColour(dib);
    const bool gif = key || (format & expAllowPng) == 0 || info.biClrUsed <= 128;
    format = (format & ~expKindMask) | (gif ? expKindGif : expKindPng);
  }
  path = expWithPictureExtension(path, format);
  const LONG status = expWritePictureFile(path, dib, format, bytes);
  if (!own) bxFreeDibBlock(dib);
  if (status != 0) DeleteFileA(path.c_str());
  return status;
}

LONG expSaveBackgroundPicture(qxItem* item, std::string& path, DWORD format, std::string* bytes) {
  bxPackedDib dib = expRenderItemState(item, expPictureNormalState, true);
  if (dib == nullptr) return expNothingToDraw;
  BITMAPINFOHEADER info{};
  bxDibInfo(dib, &info);
  if (info.biBitCount <= 8) dib = bxConvertDib(dib, 0, BXCONV_TO24 | BXCONV_EXPAND | BXCONV_SOURCEONFAIL);
  const LONG status = expSaveItemPicture(item, path, format, expPictureNormalState, dib, bytes);
  bxFreeDibBlock(dib);
  return status;
}
