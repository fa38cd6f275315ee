// Text builds: packing of the build parameters and the show pieces of a text
// item, each a text item showing one range of the source text in its own
// slot of the transition's time.
#include "render/text_builds.h"

#include <platform/core.h>
#include <platform/gdi.h>

#include <qndul50/fixed.h>
#include <qndul50/libload.h>
#include <qndul50/memory.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "loader/flburst.h"
#include "loader/media_loader.h"
#include "model/model.h"
#include "model/range_interactions.h"
#include "render/item_tree.h"
#include "render/rescale.h"
#include "render/text_item_paint.h"
#include "services/services.h"
#include "chart/chart_service.h"
#include "model/item_text.h"
#include "spload/transitions.h"
#include "text/txengine.h"

namespace {

// Indexed by the effect and direction that objUnpackTransitionParams clamps to 9 and 4, so a
// change of length here needs a new clamp there. Effects fit in the low four bits and directions
// leave those clear, so the two can be joined by OR: effect 3 with direction 2 gives 9 | 96 = 105.
constexpr WORD kEffectKinds[10] = {4, 5, 1, 9, 8, 10, 2, 6, 12, 0};
constexpr WORD kDirectionBits[5] = {0, 32, 96, 16, 80};
constexpr LONG kTextBuild = 1;
// The file of bullet actor n, its number in two digits.
const std::string kBulletFile = "bullet%02.2d.act";

using Snapshot = std::unique_ptr<txSnapshot, void (*)(txSnapshot*)>;

// One service function both makes and frees a snapshot, so the deleter calls it again with the
// freeing flag. The result may be null, and callers test it.
Snapshot NewSnapshot(qxObject* instance, DWORD flags) {
  return Snapshot(txNewSnapshot(instance, nullptr, 0x1000 | flags), [](txSnapshot* s) {
    if (s != nullptr) txNewSnapshot(nullptr, s, 0x2000);
  });
}

// The text build parameters of a transition, or none.
const qxTransitionParams* BuildBlock(const qxFillRecord* transition) {
  const auto* block = transition != nullptr ? static_cast<const qxTransitionParams*>(transition->pattern) : nullptr;
  return block != nullptr && block->effect == kTextBuild ? block : nullptr;
}

// Null for an item that is on no page.
qxPresentation* PresentationOf(const qxItem* item) {
  return item->page != nullptr ? item->page->presentation : nullptr;
}

// The item's contents, made when missing.
qxPage* Contents(qxItem* item) {
  // The page is kept in groupContents and used again by later calls until objFreeTextPieces drops
  // it. It takes the item's presentation because AddBulletPieces looks up actors through the
  // contents page.
  if (item->groupContents == nullptr) {
    item->groupContents = objNewSlide();
    if (item->groupContents != nullptr) item->groupContents->presentation = PresentationOf(item);
  }
  return item->groupContents;
}

// What NewTextPiece needs for one piece. index and count choose the time slot, which is 1 for the
// exit and otherwise the entry, and second asks for the piece that stands after the slot. The
// pointers are borrowed for the call.
struct PieceRequest {
  LONG index;
  LONG count;
  LONG first;
  LONG last;
  RECT rect;
  const qxColor* colour;
  const qxFillRecord* transition;
  LONG which;
  DWORD kindBits;
  bool second;
  const qxTransitionParams* data;
};

// One text piece (objNewTextPiece): a member showing the range in its slot.
qxItem* NewTextPiece(qxItem* item, const PieceRequest& r) {
  qxPage* contents = Contents(item);
  if (contents == nullptr) return nullptr;
  // Until objLinkItem hands it to the contents, the piece belongs to this function, and the
  // failure path below has to free it and the copied style.
  qxItem* piece = objNewItem(item->page);
  if (piece == nullptr) return nullptr;
  piece->type = type_code::kItemClass | item_kind::kText;
  piece->parent = item;
  piece->text = objNewTextRecord(nullptr);
  qxItemStyle* style = objCopyItemStyle(item->style);
  if (piece->text == nullptr || style == nullptr) {
    objFreeItemStyle(style);
    objFreeItem(piece);
    return nullptr;
  }
  objFreeItemStyle(piece->style);
  piece->style = style;
  // Bit 0x0010 sends an item down the whole-text path in objBuildTextPieces, so a piece must not
  // inherit it.
  style->flags &= static_cast<WORD>(~(0x0010 | 0x0100));
  objLinkItem(contents, piece, kInsertLast, nullptr);
  // The piece refers to the item for its text and adds just a range, so the item has to outlive
  // its pieces.
  piece->text->source = item;
  piece->text->piece = 1;
  piece->text->first = r.first;
  piece->text->last = r.last;
  piece->text->pieceRect = r.rect;
  if (r.colour != nullptr) {
    style->flags |= 0x0001;
    // Both fill colours are set and the pattern cleared, so the piece paints in the one colour
    // whatever the item's pattern was.
    style->colors[0] = style->colors[1] = *r.colour;
    style->fillPattern = 0;
  }
  // Exits run backwards: index 0 takes the last slot, so the last piece leaves first.
  const LONG k = r.which == 1 ? r.count - r.index - 1 : r.index;
  const LONG start = r.transition->start, end = r.transition->end;
  // Piece k gets an equal share of the time. With start 10, end 110 and count 4, slot 1 runs from
  // 35 to 60. MulDiv returns -1 for a zero divisor, so count must be at least 1.
  const LONG s = start + MulDiv(k, end - start, r.count);
  const LONG e = start + MulDiv(k + 1, end - start, r.count);
  qxFillRecord& side = r.which == 1 ? piece->exit : piece->entry;
  if (r.second) {
    // The second piece appears at once when the slot ends and stays until the item's exit starts.
    piece->entry.start = piece->entry.end = static_cast<WORD>(e);
    piece->exit.start = piece->exit.end = item->exit.start;
  } else {
    side.start = static_cast<WORD>(s);
    // Ends one before the next slot starts, so the slot from 35 to 60 is stored as 35 to 59. With
    // more pieces than time units some slots are empty, and those keep start and end equal.
    side.end = static_cast<WORD>(s < e ? e - 1 : e);
    if (r.data != nullptr) {
      if (qxTransitionParams* own = spTransitionParams(&side)) {
        *own = *r.data;
        // A text build's own words stay with the item.
        if (own->effect == kTextBuild) {
          own->effect = 0;
          own->parameters[0] = own->parameters[1] = 0;
        }
      }
    }
    // The side without the transition is fixed at the start of the item's exit. An entry piece
    // therefore stays until the item leaves, and an exit piece takes over at that moment.
    qxFillRecord& other = r.which == 1 ? piece->entry : piece->exit;
    other.start = other.end = item->exit.start;
  }
  // The range's rectangle is relative to the item's frame. It is moved onto the page and then cut
  // to the item's bounds, which is why WholeTextPieces widens those bounds for a while.
  RECT frame = r.rect;
  OffsetRect(&frame, item->frame.unscaled.left, item->frame.unscaled.top);
  IntersectRect(&frame, &frame, &item->bounds.unscaled);
  piece->frame.unscaled = piece->bounds.unscaled = frame;
  // The effect belongs to the side that carries the transition; a second piece has none.
  side.flags = r.second ? 0 : r.kindBits;
  return piece;
}

bool HasSymbolBullets(qxObject* instance) {
  Snapshot s = NewSnapshot(instance, 0x20 | 5);
  // A failed snapshot counts as having no symbol bullets, so it does not by itself cause a build.
  if (!s) return false;
  return std::any_of(s->pieces.begin(), s->pieces.end(), [](const txPiece& p) { return (p.flags & 2) != 0; });
}

// An actor item for every symbol bullet whose actor can be had, timed
// like the first text piece at or after it (or the list's first).
void AddBulletPieces(qxItem* item, const std::vector<txPiece>& pieces, const std::vector<qxItem*>& made) {
  // The contents must exist already, and made must be as long as pieces, with null where no item
  // was made.
  qxPage* contents = item->groupContents;
  qxPresentation* presentation = contents != nullptr ? contents->presentation : nullptr;
  const auto first = std::find_if(made.begin(), made.end(), [](qxItem* m) { return m != nullptr; });
  for (size_t i = 0; i < pieces.size(); ++i) {
    if ((pieces[i].flags & 2) == 0) continue;
    qxMediaResource* actor = objBulletActor(presentation, pieces[i].number);
    if (actor == nullptr) continue;
    const auto after = std::find_if(made.begin() + static_cast<std::ptrdiff_t>(i), made.end(),
                                    [](qxItem* m) { return m != nullptr; });
    // Bullet, text A, bullet, text B give made as null, A, null, B: the first bullet takes A's
    // timing and the second takes B's. A bullet after the last text falls back to the first piece
    // made.
    qxItem* partner = after != made.end() ? *after : first != made.end() ? *first : nullptr;
    qxItem* member = objNewItem(item->page);
    if (member == nullptr) continue;
    member->parent = item;
    objLinkItem(contents, member, kInsertLast, nullptr);
    if (partner == nullptr) continue;
    objCopyTransition(&member->entry, partner->entry);
    objCopyTransition(&member->exit, partner->exit);
    member->type = type_code::kItemClass | item_kind::kActor;
    member->actor = actor;
    const RECT slot{pieces[i].left, pieces[i].top, pieces[i].right, pieces[i].bottom};
    RECT frame{};
    bxScaleCenterRect(&frame, &slot, &reinterpret_cast<qxActor*>(actor)->rect);
    OffsetRect(&frame, item->frame.unscaled.left, item->frame.unscaled.top);
    member->frame.unscaled = member->bounds.unscaled = frame;
    member->file.lpSwitch = 1;
    member->file.values[1] = 6;
  }
}

// Region pieces (objAddRegionPieces): a piece for every linked range of the
// source's text, clickable from the end of the item's entry.
void AddRegionPieces(qxItem* item, qxItem* source) {
  // source may be the item itself or the laid-out copy from WholeTextPieces. The pieces join the
  // item's contents in both cases.
  qxRegionEntry* regions = nullptr;
  const LONG count = objCollectItemRegions(source, &regions, FALSE);
  const qxPresentation* presentation = PresentationOf(item);
  for (LONG i = 0; i < count; ++i) {
    const qxRegionEntry& region = regions[i];
    RECT rect = region.rect;
    // Region rectangles are relative to the bounds, while NewTextPiece adds the frame's corner.
    // With bounds at 90 and the frame at 100 the shift is -10, which puts the piece back on 90.
    OffsetRect(&rect, source->bounds.unscaled.left - source->frame.unscaled.left,
               source->bounds.unscaled.top - source->frame.unscaled.top);
    // Slot 1 of 10 is a placeholder, as the times are set again below. Passing second as true
    // keeps the piece free of the item's effect.
    const PieceRequest request{1, 10, region.first, region.end, rect, nullptr, &item->entry, 0, 0, true, nullptr};
    qxItem* piece = NewTextPiece(item, request);
    if (piece == nullptr) continue;
    // A copy, so the piece has an interaction of its own that does not depend on the region list
    // freed below.
    piece->interaction = objCopyInteraction(region.interaction);
    piece->entry.start = piece->entry.end = std::max<WORD>(item->entry.end, 1);
    piece->exit.start = piece->exit.end = item->exit.start;
    // NewTextPiece points at the item, but these ranges were measured in the copy's layout.
    if (source != item) piece->text->source = source;
    if (presentation != nullptr && presentation->webOne != 0 && piece->interaction != nullptr &&
        (piece->interaction->state & 0x03) == 0) {
      piece->interaction->state |= 0x03;
    }
  }
  bxDisposPtr(regions);
}

// The whole-text path of a looping or linked text: a laid-out copy of the
// item stands in for it, and the copy's linked ranges become region pieces.
void WholeTextPieces(qxItem* item) {
  const BYTE loop = item->file.lpSwitch;
  if (loop == 0 && objRangeInteractions(item->text).empty()) return;
  qxPage* contents = Contents(item);
  qxItem* copy = contents != nullptr ? objCopyItemTo(item, 0, 0) : nullptr;
  if (copy == nullptr) return;
  // The links move to the region pieces. Clearing the pointer keeps the freed interaction from
  // being reached through the copy.
  objFreeInteraction(copy->interaction);
  copy->interaction = nullptr;
  objLinkItem(contents, copy, kInsertLast, nullptr);
  copy->parent = item;
  copy->page = item->page;
  copy->bounds = copy->frame;
  void* instance = copy->text != nullptr ? copy->text->instance : nullptr;
  if (loop != 0 && instance != nullptr) {
    const bool vertical = (item->boundsFlags & 2) != 0;
    if (!vertical) {
      txSelectAll(static_cast<qxObject*>(instance));
      tx::qxTextInstance* text = tx::AsInstance(instance);
      text->displayFlags &= ~0x40u;
      text->anchoring = 3;
      const std::pair<LONG, LONG> paragraph[] = {{1, 1}, {0, 10}, {0, 11}, {0, 12}, {100, 5}, {0, 15}, {0x3E80000, 9}};
      for (const auto& [value, code] : paragraph) txParagraphAttr(instance, value, code);
    }
    RECT extent{};
    objMeasureItemText(copy, static_cast<qxObject*>(instance), &extent, vertical ? 2 : 4);
    const LONG width = extent.right - extent.left, height = extent.bottom - extent.top;
    RECT& frame = copy->frame.unscaled;
    // Vertical loops only let the frame grow downwards. Otherwise the frame widens when the text
    // is wider, and its height is set to fit the text even if that makes it smaller: a text 40
    // high in a frame whose top is 100 ends at 150.
    if (vertical) {
      if (frame.top + height > frame.bottom) frame.bottom = frame.top + height + 10;
    } else {
      if (frame.left + width > frame.right) frame.right = frame.left + width + 10;
      frame.bottom = copy->bounds.unscaled.bottom = frame.top + height + 10;
    }
    if (loop != 2 && copy->entry.start == 0) copy->entry.start = 1;
    // The copy's entry and exit take no time of their own; it appears and goes at once.
    copy->entry.end = copy->entry.start;
    copy->exit.start = copy->exit.end;
  }
  // No region may be cut while the pieces are made.
  const qxScaledRect itemBounds = item->bounds, copyBounds = copy->bounds;
  // NewTextPiece cuts each piece to the item's bounds, so these are enlarged for the call and put
  // back right after it. Item and copy get the same rectangle, whose corner is the copy's frame
  // corner, so AddRegionPieces shifts the regions by zero.
  RECT grown = copy->frame.unscaled;
  grown.right += 5000;
  grown.bottom += 5000;
  item->bounds.unscaled = copy->bounds.unscaled = grown;
  AddRegionPieces(item, copy);
  item->bounds = itemBounds;
  copy->bounds = copyBounds;
  // Used below without a test, because objBuildTextPieces has already turned away items without a
  // presentation.
  qxPresentation* presentation = PresentationOf(item);
  objRescaleItemTo(copy, &presentation->scale, &presentation->scale, FALSE, TRUE);
}

}  // namespace

extern "C" {

// Finds the presentation's actor for a bullet number, or makes and loads it, so all bullets with
// the same number share one actor. Number 0 means no actor.
qxMediaResource* objBulletActor(qxPresentation* presentation, LONG number) {
  if (presentation == nullptr || number == 0) return nullptr;
  for (qxMediaResource* r = presentation->firstActor; r != nullptr; r = r->next) {
    if (reinterpret_cast<qxActor*>(r)->bn == number) return r;
  }
  auto* actor = reinterpret_cast<qxActor*>(objNewResource(type_code::kActor));
  if (actor == nullptr) return nullptr;
  actor->bn = static_cast<WORD>(number);
  // Number 7 gives bullet07.act, and a number of three digits is written in full.
  std::snprintf(actor->fileName, sizeof actor->fileName, kBulletFile.c_str(), static_cast<int>(number));
  const std::size_t nameLength = strnlen(actor->fileName, sizeof actor->name - 1);
  std::memcpy(actor->name, actor->fileName, nameLength);
  // memcpy copies no terminator when the name is cut to the size of the field, so it is written
  // here.
  actor->name[nameLength] = 0;
  objAddResource(presentation, &actor->head);
  CHAR path[MAX_PATH];
  std::snprintf(path, sizeof path, "%s", actor->fileName);
  // The order matters: the file is found, its location is stored, and only then is it loaded. The
  // first step that fails skips the rest.
  const bool loaded = bxLoadLibrary(BXLIB_LOCATE, path, nullptr) == static_cast<HMODULE>(BXLIB_FOUND) &&
                      flbSetMediaLocation(&actor->state, presentation, path, 12, -1, 0, FALSE) >= 0 &&
                      flbLoadMedia(&actor->state, presentation, actor) == 0;
  if (!loaded) {
    // Unlinked before it is freed, or the presentation's list would keep a pointer to freed
    // memory. Nothing stays behind, so a later call tries the file again.
    objUnlinkResource(&actor->head);
    objFreeResource(&actor->head);
    return nullptr;
  }
  return &actor->head;
}

// Cuts a text shown as a picture into pieces, from one rectangle per character. kind 1 ends a
// piece at each character, 2 at words, 3 at lines, 4 at line-end characters and 5 at the end of
// the text. FALSE means a missing input; a text with nothing visible adds no piece and still
// returns TRUE.
BOOL objPictureTextPieces(std::vector<txPiece>* list, qxItem* item, qxTextRecord* text, void* instance, LONG kind) {
  const tx::qxTextInstance* t = tx::AsInstance(instance);
  const auto* rects = text != nullptr ? static_cast<const RECT*>(text->buffers[0]) : nullptr;
  const auto* picture = text != nullptr ? reinterpret_cast<const qxPicture*>(text->picture) : nullptr;
  if (list == nullptr || t == nullptr || rects == nullptr || picture == nullptr) return FALSE;
  // The number of rectangles comes from the size of the block, so the block must hold whole RECTs
  // and nothing else.
  const LONG count = bxSizePtr(text->buffers[0]) / static_cast<LONG>(sizeof(RECT));
  const auto* breaks = static_cast<const LONG*>(text->buffers[1]);
  const LONG breakCount = breaks != nullptr ? bxSizePtr(text->buffers[1]) / static_cast<LONG>(sizeof(LONG)) : 0;
  LONG nextBreak = 0;
  const LONG pictureWidth = picture->frame.right - picture->frame.left;
  const LONG pictureHeight = picture->frame.bottom - picture->frame.top;
  const RECT& frame = item->frame.unscaled;
  const LONG width = frame.right - frame.left, height = frame.bottom - frame.top;
  auto scaled = [&](RECT r) {
    // Character rectangles are in the picture's units: in a picture 200 wide shown 400 wide, x 50
    // becomes 100. A picture without width or height leaves them unscaled, as MulDiv cannot divide
    // by zero.
    if (pictureWidth != 0 && pictureHeight != 0) {
      r = {MulDiv(r.left, width, pictureWidth), MulDiv(r.top, height, pictureHeight),
           MulDiv(r.right, width, pictureWidth), MulDiv(r.bottom, height, pictureHeight)};
    }
    return r;
  };
  const LONG textLength = t->End() - 1;
  bool open = false;
  txPiece piece{};
  for (LONG position = 0; position < count && position < textLength;) {
    // The text starts at index 1 while positions and rectangles start at 0. Pieces store the index
    // into the text, hence position + 1 for their first character.
    const auto c = static_cast<BYTE>(t->text[static_cast<size_t>(position) + 1]);
    // A two-byte character uses two positions and two rectangles. The second must lie inside the
    // block, or the byte is treated as a single character.
    const bool wide = IsDBCSLeadByte(c) && position + 1 < count;
    const bool last = position >= count - 1 || c == 0;
    const bool lineEnd = c == '\n' || c == '\r';
    const bool visible = c != 0 && c != '\t' && c != ' ' && !lineEnd;
    bool broken = false;
    if (breaks != nullptr) {
      // Uses <= because a break on the second byte of a two-byte character is not visited itself;
      // the next step picks it up.
      if (nextBreak < breakCount && breaks[nextBreak] <= position) {
        broken = true;
        ++nextBreak;
      }
    } else if (position > 0) {
      broken = rects[position].top >= rects[position - 1].bottom;
    }
    const bool wordEnd = !visible || broken || wide || lineEnd;
    const bool ends = kind == 1 || (kind == 2 && wordEnd) || (kind == 3 && (lineEnd || broken)) ||
                      (kind == 4 && lineEnd) || (kind == 5 && last);
    // Spaces, tabs and line ends neither open a piece nor widen one, so several in a row make no
    // empty pieces. For "ab cd" by words, with five rectangles, a opens at 1, b extends to 2 and
    // the space closes 1 to 2; c and d then make 4 to 5.
    if (visible) {
      RECT r = rects[position];
      if (wide) UnionRect(&r, &r, &rects[position + 1]);
      const LONG lastPosition = position + (wide ? 2 : 1);
      if (!open) {
        piece = {0, 0, position + 1, lastPosition, r.left, r.top, r.right, r.bottom};
        open = true;
      } else {
        RECT u{piece.left, piece.top, piece.right, piece.bottom};
        UnionRect(&u, &u, &r);
        piece.last = lastPosition;
        piece.left = u.left, piece.top = u.top, piece.right = u.right, piece.bottom = u.bottom;
      }
    }
    // Scaling waits until the piece closes, so the union above works in picture units throughout.
    // The last character closes an open piece whatever the kind.
    if ((ends || last) && open) {
      const RECT r = scaled({piece.left, piece.top, piece.right, piece.bottom});
      piece.left = r.left, piece.top = r.top, piece.right = r.right, piece.bottom = r.bottom;
      list->push_back(piece);
      open = false;
    }
    if (last) break;
    position += wide ? 2 : 1;
  }
  return TRUE;
}

// Loads the actors of the item's symbol bullets ahead of the build. An item without text has
// nothing to load and succeeds, while a failed snapshot or the first actor that cannot be had
// gives FALSE.
BOOL objLoadBulletActors(qxItem* item) {
  if (item == nullptr || item->text == nullptr) return TRUE;
  Snapshot s = NewSnapshot(item->text->instance, 0x20 | 5);
  if (!s) return FALSE;
  for (const txPiece& p : s->pieces) {
    if ((p.flags & 2) != 0 && objBulletActor(PresentationOf(item), p.number) == nullptr) return FALSE;
  }
  return TRUE;
}

void objUnpackTransitionParams(qxBuildParams* p, BOOL map) {
  if (p == nullptr) return;
  // Has to come first: callers fill in just the packed words, and the fields clamped below are
  // read out of them.
  objConvertFillStyle(p, 0);
  p->unit = std::min<WORD>(p->unit, 4);
  p->effect = std::min<WORD>(p->effect, 9);
  p->direction = std::min<WORD>(p->direction, 4);
  // The tables have ten and five entries, and the clamps above keep these indexes inside them. A
  // caller that needs only the unit passes FALSE and gets the plain numbers.
  if (map) {
    p->effect = kEffectKinds[p->effect];
    p->direction = kDirectionBits[p->direction];
  }
}

// Maps a build unit to the kinds that objPictureTextPieces also uses: 1 gives lines, 2 words, 3
// single characters, 4 paragraphs, and any other value the whole text as one piece.
LONG objUnitToSnapshotKind(LONG unit) {
  switch (unit) {
    case 1: return 3;
    case 2: return 2;
    case 3: return 1;
    case 4: return 4;
    default: return 5;
  }
}

// 0 also stands for a failed snapshot, so it does not prove that the text is empty.
LONG objTextPieceCount(qxObject* instance, LONG unit) {
  Snapshot s = NewSnapshot(instance, static_cast<DWORD>(objUnitToSnapshotKind(unit)));
  return s ? s->count : 0;
}

// A chart with an instance comes first and counts its cells, so 3 rows by 4 columns give 12,
// whatever the transition is. A text counts only under a text build. Anything else returns FALSE
// and sets the count to 0.
BOOL objItemElementCount(qxItem* item, const qxFillRecord* transition, LONG* count) {
  LONG n = 0;
  const auto* chart = item != nullptr ? reinterpret_cast<const qxChart*>(item->chart) : nullptr;
  const qxTransitionParams* block = BuildBlock(transition);
  if (chart != nullptr && chart->instance != nullptr) {
    LONG rows = 0, columns = 0;
    engine::chart().chtGetAttr(chart->instance, 129, 0, &rows, sizeof rows);
    engine::chart().chtGetAttr(chart->instance, 130, 0, &columns, sizeof columns);
    n = rows * columns;
  } else if (block != nullptr && item->text != nullptr) {
    qxBuildParams params{};
    params.packed[0] = static_cast<DWORD>(block->parameters[0]);
    params.packed[1] = static_cast<DWORD>(block->parameters[1]);
    objUnpackTransitionParams(&params, FALSE);
    n = objTextPieceCount(item->text->instance, params.unit);
  } else {
    if (count != nullptr) *count = 0;
    return FALSE;
  }
  if (count != nullptr) *count = n;
  return TRUE;
}

// With test set it only reports whether pieces are needed and creates no items. Otherwise it adds
// them to the item's contents, and FALSE then means that the list or the contents could not be
// had.
BOOL objBuildTransitionPieces(qxItem* item, qxTextRecord* text, LONG which, BOOL test) {
  const qxFillRecord& transition = which == 1 ? item->exit : item->entry;
  qxBuildParams params{};
  // The transition's own data: what follows a text build's words, or any
  // other parameter block whole; none when its first word is 0.
  const qxTransitionParams* data = static_cast<const qxTransitionParams*>(transition.pattern);
  if (const qxTransitionParams* block = BuildBlock(&transition)) {
    params.packed[0] = static_cast<DWORD>(block->parameters[0]);
    params.packed[1] = static_cast<DWORD>(block->parameters[1]);
    objUnpackTransitionParams(&params, TRUE);
    if (block->da == 0) data = nullptr;
  } else if (data != nullptr && data->effect == 0) {
    data = nullptr;
  }
  // Colours apply to the entry only, so an exit makes no second pieces.
  if (which != 0) params.afterColor = params.withColor = 0;
  const bool links = which == 0 && !objRangeInteractions(text).empty();
  bool needed = (params.unit >= 1 && params.unit <= 4) || params.afterColor != 0 || params.withColor != 0 ||
                params.effect != 0 || links;
  // Needs a snapshot of the text, so it is left until the cheaper tests have all said no.
  if (!needed) needed = text->picture == nullptr && HasSymbolBullets(text->instance);
  if (test) return needed ? TRUE : FALSE;
  const LONG kind = objUnitToSnapshotKind(params.unit);
  std::vector<txPiece> list;
  if (text->picture != nullptr) {
    if (!objPictureTextPieces(&list, item, text, text->instance, kind)) return FALSE;
  } else {
    Snapshot snapshot = NewSnapshot(text->instance, 0x20 | static_cast<DWORD>(kind));
    if (!snapshot) return FALSE;
    list = std::move(snapshot->pieces);
  }
  if (Contents(item) == nullptr) return FALSE;
  // Uses the same flag test as the loop below, so k runs from 0 to n - 1 and the pieces fill the
  // transition's time exactly. If nothing qualifies n is 0, but then no slot is worked out either.
  const auto n = static_cast<LONG>(
      std::count_if(list.begin(), list.end(), [](const txPiece& p) { return (p.flags & 3) == 0; }));
  LONG k = 0;
  const DWORD kindBits = params.effect | static_cast<DWORD>(params.direction);
  const qxInteraction* own = item->interaction;
  // An item whose pauseByte is 4 hands that value to its pieces; otherwise the build's own
  // interaction setting gives 2, and 0 means the pieces get no interaction.
  BYTE mode = own != nullptr && own->pauseByte == 4 ? 4 : params.interaction != 0 ? 2 : 0;
  // The item made for each entry of the list; bullets have none.
  std::vector<qxItem*> made(list.size(), nullptr);
  for (size_t i = 0; i < list.size(); ++i) {
    const txPiece& entry = list[i];
    if ((entry.flags & 3) != 0) continue;
    const RECT rect{entry.left, entry.top, entry.right, entry.bottom};
    PieceRequest request{k, n, entry.first, entry.last, rect, params.withColor != 0 ? &params.color : nullptr,
                         &transition, which, kindBits, false, data};
    qxItem* piece = NewTextPiece(item, request);
    // May be null after a failure; AddBulletPieces then looks further along the list for a piece
    // to follow.
    made[i] = piece;
    if (piece != nullptr && mode != 0) {
      piece->interaction = objNewInteraction();
      if (piece->interaction != nullptr) {
        piece->interaction->pauseByte = mode;
        piece->interaction->state = static_cast<WORD>((piece->interaction->state & ~0x1C) | 0x03);
      }
      // Without the build's interaction setting only the first piece made carries the item's
      // pause, and the rest follow by their times.
      if (params.interaction == 0) mode = 0;
    }
    // The same range again, standing from the end of the slot. With afterColor it takes the
    // build's colour; with withColor alone it returns to the item's own colours. It is left out of
    // made, so bullets keep time with the moving piece.
    if (params.afterColor != 0 || params.withColor != 0) {
      request.colour = params.afterColor != 0 ? &params.color : nullptr;
      request.kindBits = 0;
      request.second = true;
      request.data = nullptr;
      NewTextPiece(item, request);
    }
    ++k;
  }
  // Has to wait for the end of the loop, because a bullet takes its timing from a text piece
  // further down the list.
  AddBulletPieces(item, list, made);
  return TRUE;
}

// Adds to contents that already exist, so building again without objFreeTextPieces in between
// leaves the earlier pieces in place beside the new ones.
void objBuildTextPieces(qxItem* item) {
  if (item == nullptr || item->text == nullptr || PresentationOf(item) == nullptr) return;
  // An item whose parent has text is itself a piece, and pieces are not split again.
  if (item->parent != nullptr && item->parent->text != nullptr) return;
  if (item->style != nullptr && (item->style->flags & 0x0010) != 0) {
    WholeTextPieces(item);
    return;
  }
  // Either side is enough: when only the exit needs pieces, the entry is built too, so that the
  // text is there to be seen before it leaves.
  if (!objBuildTransitionPieces(item, item->text, 0, TRUE) && !objBuildTransitionPieces(item, item->text, 1, TRUE))
    return;
  objBuildTransitionPieces(item, item->text, 0, FALSE);
  objBuildTransitionPieces(item, item->text, 1, FALSE);
  // Comes last so that the linked ranges follow the text pieces in the contents, where each piece
  // is inserted at the end.
  AddRegionPieces(item, item);
}

// Frees the contents page with the pieces on it. The cleared pointer makes the next build start
// with a new page. Items without text are left alone, since their groupContents are not text
// pieces.
void objFreeTextPieces(qxItem* item) {
  if (item == nullptr || item->text == nullptr || item->groupContents == nullptr) return;
  objFreeSlide(item->groupContents);
  item->groupContents = nullptr;
}

}  // extern "C"
