// The service table an import plug-in builds the target presentation with:
// pages, items and groups, streams, outlines and progress.
#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/paths.h>
#include <platform/rect.h>
#include <platform/user.h>
#include <qndul50/compress.h>
#include <qndul50/filekinds.h>
#include <qndul50/memory.h>
#include <qndul50/storage.h>
#include <qndul50/streams.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "impmain/impmain.h"
#include "loader/flburst.h"
#include "loader/media_loader.h"
#include "model/model.h"
#include "model/page_background.h"
#include "progress/progress.h"
#include "render/item_tree.h"
#include "render/outline.h"
#include "render/scale.h"
#include "objects/item_bounds.h"
#include "text/txobject.h"
#include "spfile/loaders.h"
#include "spfile/save_index.h"
#include "spload/movie_source.h"
#include "startup/colors.h"
#include "text/txengine.h"
#include "text/txrecords.h"

namespace {

// The slots return this when a presentation, page, item or argument they need is absent. AddMedia
// also returns it for a kind outside 1 to 5 or a stream position it cannot read or set.
constexpr LONG kMissing = 2200;
// Besides failed allocations this covers media that could not be turned into a resource, such as a
// sound stream whose kind is not recognised. A caller cannot take it to mean that memory ran out.
constexpr LONG kNoMemory = 2100;
// Item kinds as AddItem receives them, which also form the low byte of the item's type. They are
// compared there side by side with the item_kind constants.
constexpr BYTE kPolygonKind = 5;
constexpr BYTE kLineKind = 3;
constexpr BYTE kBezierKind = 60;
constexpr BYTE kChartRecordKind = 7;
constexpr BYTE kMovieKind = 14;
constexpr BYTE kSoundKind = 64;
// Plug-in scheme colours 0 to 7 as entries of the page's colour scheme.
constexpr LONG kSchemeEntries[8] = {5, 1, 6, 2, 9, 10, 11, 12};

// The slots share this one state, so a single import can run at a time. Slots that add pages,
// items and groups move the current ones on, and PageOr and ItemOr fall back to them when a
// plug-in passes null. impBuildServices resets it for a new import, and FreePresentation does when
// the target itself goes.
qxImportState g_state;
// The folder of the document being imported: the only place its files are opened from.
std::string g_folder;
// The build order numbers 1 to 32 each page of this import has used, bit n - 1 for n.
std::map<const qxPage*, DWORD> g_buildOrders;

qxPage* PageOr(qxObject* page) { return page != nullptr ? reinterpret_cast<qxPage*>(page) : g_state.currentPage; }
qxItem* ItemOr(qxObject* item) { return item != nullptr ? reinterpret_cast<qxItem*>(item) : g_state.currentItem; }
qxObject* Obj(void* record) { return static_cast<qxObject*>(record); }

// A null name leaves the page as it was, while an empty one still marks it as named. The limit of
// 31 includes the terminator, so at most 30 characters are kept.
void SetName(qxPage* page, LPCSTR name) {
  if (name == nullptr) return;
  lstrcpynA(page->name, name, 31);
  page->named = 1;
}

// Renames a listed page out of its list, which indexes the names.
void Rename(qxPage* page, LPCSTR name) {
  qxPresentation* p = page->presentation;
  if (p == nullptr || !objPageInList(p, page)) {
    SetName(page, name);
    return;
  }
  // The neighbour is read while the page is still linked, because it is what puts the page back in
  // the same place. With no page before it, the page goes back in first.
  qxPage* prev = page->prev;
  objUnlinkPage(p, page, FALSE);
  SetName(page, name);
  objLinkPage(p, page, prev != nullptr ? kInsertAfter : kInsertFirst, prev);
}

}  // namespace

// Bits 24 to 28 hold a scheme entry. When it is not zero the result is a link, with bits 29 and 30
// moved to bits 5 and 6: 0x25000000 gives link 0x25 and no colour values. When it is zero the low
// three bytes are taken as red, green and blue, and the link is 0.
qxColor impColorOf(DWORD word) {
  qxColor c{};
  const DWORD entry = word >> 24 & 0x1F;
  if (entry != 0) {
    c.link = static_cast<BYTE>(entry | ((word >> 29) & 3) << 5);
  } else {
    c = qxColor{GetRValue(word), GetGValue(word), GetBValue(word), 0};
  }
  return c;
}

namespace {

// Scales by the target's own record, or by the reference scale while there is no target. The axis
// tells lengths from positions, so a width and an edge have to be passed with different axis
// constants.
LONG Coord(LONG units, LONG axis) {
  const qxScaleRecord* scale = g_state.target != nullptr ? &g_state.target->scale : gfxReferenceScale();
  return gfxUnitsToCoord(units, scale, axis);
}

}  // namespace

// Stores the plug-in's units next to the scaled number, so a length has to be changed through here
// for the two to agree. The scaled number depends on the target's scale at the time of the call.
void impStyleLength(qxStyleGroup& g, LONG units) {
  g.length = units;
  g.value = static_cast<SHORT>(Coord(units, kAxisLengthX));
  g.unset = g.value;
}

namespace {

// The gradient kinds a plug-in names: the record's type A, values B and C,
// subtype D, and whether the colours run the other way.
struct GradientRow {
  SHORT kind;
  // BuildGradient stores these as the pair's reference, ed, et and value, in that order. A row
  // with c of 2 or more and b of 3 or less also makes the colours run out and back again.
  BYTE a, b, c, d;
  bool reverse;
};
// The kinds are signed 16-bit values, hence the two negative ones. The search in BuildGradient
// does not stop at a match, so a second row with the same kind would override the first; keep the
// kinds unique.
constexpr GradientRow kGradients[] = {
    {4, 1, 0, 0, 0, false},        {1, 1, 0, 1, 0, true},       {133, 1, 0, 2, 0, false},   {5, 1, 0, 3, 0, true},
    {8, 8, 1, 0, 0, false},        {2, 8, 1, 1, 0, true},       {138, 8, 1, 2, 0, false},   {10, 8, 1, 3, 0, true},
    {780, 10, 2, 0, 0, false},     {771, 10, 2, 1, 0, true},    {911, 10, 2, 2, 0, false},  {783, 10, 2, 3, 0, true},
    {1030, 6, 3, 0, 0, false},     {1033, 6, 3, 1, 0, true},    {1167, 6, 3, 2, 0, false},  {1039, 6, 3, 3, 0, true},
    {12, 16, 5, 0, 5, false},      {6, 16, 5, 1, 9, true},      {9, 16, 5, 2, 6, true},     {3, 16, 5, 3, 10, false},
    {15, 16, 4, 3, 0, true},       {143, 16, 4, 2, 0, false},   {-32768, 0, 4, 1, 0, false}, {-32640, 0, 4, 0, 0, false},
};
// Bounds the arrays built from a plug-in's count: 256 colours that run out and back need 2 * 256 -
// 1 = 511 entries.
constexpr LONG kMaxGradientColors = 256;
// Fills the second colour's entry when a gradient gives one colour and a shade.
constexpr DWORD kNoColor = 0xFF000000;
// A medium recorded with this flag is loaded at once.
constexpr LONG kLoadNow = 0x10;
// The text engine's paragraph attribute of the right indent.
constexpr LONG kRightIndentCode = 9;
// The placement of a fill picture repeated at its natural size.
constexpr BYTE kTiledFill = 2;

// Makes the gradient record for a style and hands it to the caller, which has to pass it on or
// free it. Null comes back for a count outside 1 to 256, missing colours, a kind that kGradients
// does not list, or a failed allocation.
qxDataPair* BuildGradient(const qxImportStyle& s) {
  if (s.colorCount < 1 || s.colorCount > kMaxGradientColors || s.gradientColors == nullptr) return nullptr;
  const GradientRow* row = nullptr;
  for (const GradientRow& r : kGradients)
    if (r.kind == s.gradientKind) row = &r;
  if (row == nullptr) return nullptr;
  qxDataPair* pair = objNewDataPair();
  if (pair == nullptr) return nullptr;
  pair->reference = row->a;
  pair->ed = row->b;
  pair->et = row->c;
  pair->value = row->d;
  pair->rect = RECT{500, 500, 500, 500};
  // Kind 133 has b 0 and c 2 and is mirrored; kind 15 has c 3 but b 4 and is not. Mirrored colours
  // share the middle entry, so A B C becomes A B C B A, five entries from three.
  const bool mirrored = row->c >= 2 && row->b <= 3;
  // Without multiColor two colours are used whatever colorCount says. That makes n 2 or 3, which
  // is the room the two-colour branch below relies on.
  const LONG count = s.multiColor != 0 ? s.colorCount : 2;
  const LONG n = mirrored ? 2 * count - 1 : count;
  if (s.focusGiven != 0) {
    // The last two focus values are insets from the far edges on a scale of 1000: 250 for all four
    // gives the rectangle 250, 250, 750, 750. The value set next replaces the subtype taken from
    // the row.
    pair->rect = RECT{s.focus[0], s.focus[1], 1000 - s.focus[2], 1000 - s.focus[3]};
    pair->value = 16;
  }
  auto* colors = static_cast<DWORD*>(bxNewPtrN(n * 4));
  if (colors == nullptr) {
    objFreeDataPair(pair);
    return nullptr;
  }
  // The array is attached before the positions are allocated, so if that fails it is handed to
  // objFreeDataPair along with the pair.
  pair->values = reinterpret_cast<LONG*>(colors);
  pair->kind = n;
  if (s.multiColor == 0) {
    const DWORD c1 = s.gradientColors[0];
    DWORD c2 = kNoColor;
    if (s.colorCount == 1) {
      // Moves the shade onto a 16-bit scale: -255 gives 0, 0 gives 32640 and 255 gives 65279,
      // whose bits are kept in the signed field. The flag mc stays unset on this path, unlike the
      // one with two colours.
      pair->es = static_cast<SHORT>(MulDiv(s.shade + 255, 0xFFFF, 512));
      std::memcpy(&pair->color, &c1, sizeof pair->color);
    } else {
      pair->mc = 1;
      c2 = s.gradientColors[1];
    }
    colors[0] = row->reverse ? c2 : c1;
    colors[1] = row->reverse ? c1 : c2;
    // A mirrored pair ends on the colour it began with. This slot exists only when n is 3.
    if (mirrored) colors[2] = colors[0];
    return pair;
  }
  pair->mc = 1;
  WORD* positions = nullptr;
  if (s.positions != nullptr) {
    positions = static_cast<WORD*>(bxNewPtrN(n * 2));
    if (positions == nullptr) {
      objFreeDataPair(pair);
      return nullptr;
    }
    pair->first = positions;
  }
  // Fills from both ends at once when mirrored; at the last i both indexes meet on the middle
  // entry. Positions use 0x8000 as the full length, so 0, 0x4000, 0x8000 become 0, 0x2000, 0x4000,
  // 0x6000, 0x8000. A reversed row reads the colours backwards and takes each position from
  // 0x8000, which keeps ascending positions ascending.
  for (LONG i = 0; i < count; ++i) {
    const LONG j = row->reverse ? count - 1 - i : i;
    colors[i] = s.gradientColors[j];
    if (mirrored) colors[n - 1 - i] = colors[i];
    if (positions == nullptr) continue;
    const WORD p = static_cast<WORD>(std::min<WORD>(s.positions[j], 0x8000));
    const WORD at = row->reverse ? static_cast<WORD>(0x8000 - p) : p;
    if (mirrored) {
      positions[i] = static_cast<WORD>(at / 2);
      positions[n - 1 - i] = static_cast<WORD>(0x8000 - at / 2);
    } else {
      positions[i] = at;
    }
  }
  return pair;
}

// Copies what does not depend on the item's place. The fill picture and the rotation are left out
// here: ApplyFillPicture needs the placed item, and AddItem applies the rotation to text once the
// text record exists.
void ApplyStyle(qxItem* item, const qxImportStyle* s) {
  qxItemStyle* style = item->style;
  if (style == nullptr || s == nullptr) return;
  for (int i = 0; i < 6; ++i) style->colors[i] = impColorOf(s->colors[i]);
  impStyleLength(style->groups[1], s->penWidth);
  impStyleLength(style->groups[2], s->penHeight);
  impStyleLength(style->groups[3], s->shadowX);
  impStyleLength(style->groups[4], s->shadowY);
  impStyleLength(style->groups[0], s->lineSize);
  impStyleLength(style->lateGroups[0], s->arrowLength);
  impStyleLength(style->lateGroups[1], s->arrowWidth);
  impStyleLength(style->lateGroups[2], s->arrowNotch);
  style->arrowKind = s->arrowKind;
  style->fillPattern = s->fillPattern;
  style->linePattern = s->linePattern;
  style->shadowPattern = s->shadowPattern;
  style->flags = s->showState;
  // Overwrites the whole byte, so this has to come before PlaceItem, which then puts its own flips
  // into the two lowest bits and keeps the others.
  item->boundsFlags = s->flipOptions;
  if (s->gradient != 0) objReplaceDataPair(&style->dataPair, BuildGradient(*s));
}

// The fill picture of the style record, tiled when the record asks; after
// the item is placed, as a metafile takes the item's size.
void ApplyFillPicture(qxItem* item, const qxImportStyle* s) {
  // A gradient takes precedence: with one present the picture is ignored.
  if (s == nullptr || s->gradient != 0 || s->picture == nullptr || item->style == nullptr) return;
  // The placement is written only after the picture is attached, because impAttachPicture returns
  // early, attaching nothing, for a style whose fileByte is already set. Passing false keeps the
  // picture out of the presentation's list, so it belongs to this style alone.
  if (impAttachPicture(item, s->picture, false) && s->pictureFill != 0) item->style->fileByte = kTiledFill;
}

// The style's counter-clockwise degrees as the engine's clockwise ones.
LONG RotationOf(const qxImportStyle& s) { return ((360 - s.rotation) % 360 + 360) % 360; }

// Bounds in 16.16 inches, edges in either order: swapped edges are flips.
// Edges are held within 10,000 inches of the page's origin, so widths and
// centres of what plug-ins place fit the engine's 32-bit page arithmetic.
void PlaceItem(qxItem* item, const LONG* bounds) {
  // The limit is 655,360,000, so the widest item measures 1,310,720,000, still below the 32-bit
  // maximum of 2,147,483,647.
  static constexpr LONG kEdgeLimit = 10000 * 65536;
  const auto held = [](LONG edge) { return std::clamp<LONG>(edge, -kEdgeLimit, kEdgeLimit); };
  LONG flips = 0;
  const RECT unscaled =
      gfxOrderedRect(RECT{held(bounds[0]), held(bounds[1]), held(bounds[2]), held(bounds[3])}, flips);
  const RECT stored{Coord(unscaled.left, kAxisPositionX), Coord(unscaled.top, kAxisPositionY),
                    Coord(unscaled.right, kAxisPositionX), Coord(unscaled.bottom, kAxisPositionY)};
  // Frame and bounds start out the same. AddItem widens the bounds of lines afterwards, so it has
  // to place the item first.
  for (qxScaledRect* r : {&item->frame, &item->bounds}) *r = qxScaledRect{stored, stored, unscaled};
  // The flips found from the edge order replace the two lowest bits, including what ApplyStyle put
  // there from the style record.
  item->boundsFlags = static_cast<BYTE>((item->boundsFlags & ~3) | flips);
}

// While a group is open the item goes into the group's contents page and not onto the page passed
// in. Its page member then names that contents page, which FreePage relies on when it looks for
// the outermost group.
void InsertItem(qxPage* page, qxItem* item) {
  qxItem* group = g_state.currentGroup;
  qxPage* list = group != nullptr ? group->groupContents : page;
  item->page = list;
  item->parent = group;
  objLinkItem(list, item, kInsertLast, nullptr);
}

// The new page becomes current, so later slots that get a null page, and items added next, apply
// to it.
void AddPage(qxPage* page) {
  objLinkPage(g_state.target, page, kInsertLast, nullptr);
  g_state.currentPage = page;
}

// Returns a page that is in no list yet; the callers link it through AddPage once it is set up.
// Slides take their name and sub page at any depth, other pages only while no group is open. The
// page setup is shared with the presentation by pointer.
qxPage* NewPage(DWORD type, LPCSTR name, qxObject* subPage) {
  if (g_state.target == nullptr) return nullptr;
  qxPage* page = objNewSlide();
  if (page == nullptr) return nullptr;
  page->type = type;
  page->presentation = g_state.target;
  page->pageSetup = &g_state.target->pageSetup;
  if (type == type_code::kSlide || g_state.groupDepth == 0) {
    SetName(page, name);
    page->notes = reinterpret_cast<qxPage*>(subPage);
  }
  return page;
}

LONG SetBackground(qxObject* page, const qxImportStyle* style) {
  qxPage* p = PageOr(page);
  if (p == nullptr || style == nullptr) return kMissing;
  qxItem* background = objGetBackgroundItem(p);
  if (background == nullptr) return kNoMemory;
  ApplyStyle(background, style);
  ApplyFillPicture(background, style);
  return 0;
}

// Creates nothing: the plug-in works on the presentation that impBuildServices was given, which
// the other slots find in the shared state.
qxObject* NewPresentation() { return nullptr; }

LONG FreePresentation(qxObject* presentation) {
  auto* p = presentation != nullptr ? reinterpret_cast<qxPresentation*>(presentation) : g_state.target;
  if (p == nullptr) return kMissing;
  // The state is cleared before the presentation is freed, so no slot is left with a pointer to
  // the target or to its pages, items and groups.
  if (p == g_state.target) g_state = qxImportState{};
  objFreePresentation(p);
  return 0;
}

void SetDocumentInfo(const qxImportDocInfo* info) {
  qxPresentation* p = g_state.target;
  if (info == nullptr || p == nullptr) return;
  p->pageSetup.reference = RECT{info->pageRect[0], info->pageRect[1], info->pageRect[2], info->pageRect[3]};
  p->pageSetup.cached.left = -32000;
  lstrcpynA(p->name, info->name, sizeof p->name);
  // The field may be filled to its end without a terminator, hence the bounded length.
  // impImportOle later reads this path as the compound file for objects whose record names none.
  p->file.path = std::string(info->path, strnlen(info->path, sizeof info->path));
  if (tx::qxTextContext* context = tx::AsContext(p->textContext)) context->windowColor = static_cast<COLORREF>(info->windowColor);
}

void GetDocumentInfo(qxImportDocInfo* info) {
  const qxPresentation* p = g_state.target;
  if (info == nullptr || p == nullptr) return;
  const RECT& r = p->pageSetup.reference;
  const LONG rect[4] = {r.left, r.top, r.right, r.bottom};
  std::copy(std::begin(rect), std::end(rect), info->pageRect);
  lstrcpynA(info->name, p->name, sizeof info->name);
  lstrcpynA(info->path, p->file.path.c_str(), sizeof info->path);
  info->windowColor = 0;
}

qxObject* NewMaster(LPCSTR name, qxObject* subPage, const qxImportStyle* style) {
  qxPage* page = NewPage(type_code::kMaster, name, subPage);
  if (page == nullptr) return nullptr;
  AddPage(page);
  if (g_state.groupDepth == 0 && style != nullptr) SetBackground(Obj(page), style);
  return Obj(page);
}

qxObject* NewSlide(LPCSTR name, qxObject* master, qxObject* subPage, const qxImportStyle* style) {
  qxPage* page = NewPage(type_code::kSlide, name, subPage);
  if (page == nullptr) return nullptr;
  page->master = reinterpret_cast<qxPage*>(master);
  AddPage(page);
  // A new slide ends whatever groups are still open. InsertItem looks at the current group before
  // the page, so without this reset the slide's items would land in a group of an earlier page.
  g_state.groupDepth = 0;
  g_state.currentGroup = nullptr;
  if (style != nullptr) SetBackground(Obj(page), style);
  return Obj(page);
}

LONG FreePage(qxObject* page) {
  if (page == nullptr || g_state.target == nullptr) return kMissing;
  auto* p = reinterpret_cast<qxPage*>(page);
  // Groups open on the page go with it.
  const qxItem* outer = g_state.currentGroup;
  while (outer != nullptr && outer->parent != nullptr) outer = outer->parent;
  // The outermost open group is compared, because a nested one has its parent's contents page as
  // its page and would not match.
  if (outer != nullptr && outer->page == p) {
    g_state.currentGroup = nullptr;
    g_state.groupDepth = 0;
  }
  objUnlinkPage(g_state.target, p, TRUE);
  // The numbers are kept by the page's address, and a later page may be allocated at the same
  // address. Without this it would start with the freed page's numbers already taken.
  g_buildOrders.erase(p);
  objFreeSlide(p);
  // The last slide becomes current whichever page was freed, and null does when no slide is left.
  // The current item is dropped too, as it may have been on the freed page.
  g_state.currentPage = g_state.target->lastSlide;
  g_state.currentItem = nullptr;
  return 0;
}

qxObject* CopyPage(qxObject* page) {
  if (page == nullptr || g_state.target == nullptr) return nullptr;
  qxPage* copy = objCopySlide(reinterpret_cast<qxPage*>(page));
  if (copy == nullptr) return nullptr;
  AddPage(copy);
  return Obj(copy);
}

LONG SetPageMaster(qxObject* page, qxObject* master) {
  qxPage* p = PageOr(page);
  if (p == nullptr) return kMissing;
  p->master = reinterpret_cast<qxPage*>(master);
  return 0;
}

LONG AttachSubPage(qxObject* page, qxObject* subPage) {
  qxPage* p = PageOr(page);
  if (p == nullptr || subPage == nullptr) return kMissing;
  auto* sub = reinterpret_cast<qxPage*>(subPage);
  // The sub page leaves the presentation's list, because from here on it is reached through the
  // notes of the page it is attached to.
  if (g_state.target != nullptr) objUnlinkPage(g_state.target, sub, FALSE);
  p->notes = sub;
  return 0;
}

LONG SetPageTiming(qxObject* page, LONG milliseconds, LONG automatic) {
  qxPage* p = PageOr(page);
  if (p == nullptr) return kMissing;
  // Times from 1 to 399,999 are used, raised to at least 500; others, zero and negative ones
  // included, become 15,000. The advance mode records which case applied: 200 with automatic set
  // gives 500 and mode 3, while 0 with automatic set gives 15,000 and mode 4.
  if (milliseconds > 0 && milliseconds < 400000) {
    p->duration = std::max<LONG>(milliseconds, 500);
    p->advanceMode = automatic != 0 ? 3 : 0;
  } else {
    p->duration = 15000;
    p->advanceMode = automatic != 0 ? 4 : 2;
  }
  return 0;
}

LONG SetPageName(qxObject* page, LPCSTR name) {
  qxPage* p = PageOr(page);
  if (p == nullptr || name == nullptr) return kMissing;
  Rename(p, name);
  return 0;
}

void SetPageTransition(LONG effect, LONG value1, LONG value2, LONG value3, LONG sound) {
  qxPage* p = g_state.currentPage;
  if (p == nullptr) return;
  p->code = effect;
  p->values[0] = value1;
  p->values[1] = value2;
  p->values[2] = 0;
  p->values[3] = value3;
  // impSaveId turns negative numbers into 0, so a negative sound means none. Number 0 is a real
  // sound, saved as 1.
  if (impSaveId(sound) == 0) return;
  // A sound item that plays while the transition runs.
  if (qxItem* item = impNewSoundItem(p, sound)) item->file.soundSwitches[1] = 1;
}

LONG SetPageColorScheme(qxObject* page, const qxImportScheme* scheme) {
  qxPage* p = PageOr(page);
  if (p == nullptr || scheme == nullptr) return kMissing;
  if (p->scheme == nullptr) {
    // A copy of the scheme the page uses now: its master's or its presentation's.
    const qxColorScheme* used = clrGetScheme(p);
    p->scheme = objNewAuxRecord();
    if (p->scheme == nullptr) return kNoMemory;
    // The plug-in gives eight colours, for entries 1, 2, 5, 6 and 9 to 12. Copying the scheme in
    // use first keeps its colours for entries 3, 4, 7 and 8.
    if (used != nullptr) *p->scheme = *used;
  }
  lstrcpynA(p->scheme->name, scheme->name, sizeof p->scheme->name);
  // Entries count from 1 and the array from 0, hence the subtraction.
  for (int i = 0; i < 8; ++i) p->scheme->colors[kSchemeEntries[i] - 1] = impColorOf(scheme->colors[i]);
  return 0;
}

// Packs a plug-in colour index into the form impColorOf reads, keeping bits 5 and 6 of the index.
// Index 0x22 means colour 2, which is entry 6, so it gives 0x26000000 and later link 0x26. Colours
// above 7 give 0, which impColorOf reads as plain black.
DWORD SchemeColor(LONG index) {
  const LONG n = index & 0x1F;
  if (n < 0 || n > 7) return 0;
  return static_cast<DWORD>(kSchemeEntries[n]) << 24 | (static_cast<DWORD>(index) & 0x60) << 24;
}

// The presentation's movie or sound that the plug-in numbered `id`.
qxMediaResource* MediaById(const void* record, bool movie) {
  // The record begins with the number as a LONG, copied out bytewise so that the pointer needs no
  // particular type or alignment. The index is built anew on each call, from what the target holds
  // at that moment.
  if (record == nullptr || g_state.target == nullptr) return nullptr;
  LONG id = 0;
  std::memcpy(&id, record, sizeof id);
  const spSaveIndex index(g_state.target);
  return movie ? index.movie(impSaveId(id)) : index.sound(impSaveId(id));
}

// Style flags a picture item does not keep.
constexpr WORD kNotForPictures = 0x0004 | 0x0008 | 0x0100 | 0x0200 | 0x0400;

// A turned text keeps the width of its box as its right indent, set at its end.
void TurnText(qxItem* item, LONG degrees) {
  qxObject* instance = item->text->instance;
  if (tx::qxTextInstance* t = tx::AsInstance(instance)) {
    const txSelection end{t->End(), t->End(), 0};
    txSetSelection(t, &end);
    // The width comes from the item's frame, so PlaceItem must have run. The empty selection set
    // just before, at the end of the text, is what the attribute applies to.
    txParagraphAttr(t, item->frame.reference.right - item->frame.reference.left, kRightIndentCode);
  }
  // txTurn is given tenths of a degree: 90 degrees is passed as 900.
  txTurn(instance, degrees * 10);
}

// A button: its bevel, made like the presentation's default one, with the
// record's style value as its kind, and a text holding the label.
bool MakeButton(qxItem* item, const qxImportButton* record) {
  qxPresentation* p = g_state.target;
  item->button = objNewButtonBevel(p);
  if (item->button == nullptr) return false;
  if (record != nullptr) static_cast<qxBevel*>(item->button)->kind = static_cast<BYTE>(record->style);
  // The text is a clone of the presentation's default one, so a presentation without a default
  // text gets no button. A false result makes AddItem keep the item as a plain rectangle, unless
  // it is a placeholder.
  qxObject* instance = p->defaultText != nullptr ? txObject(txClone(p->defaultText)) : nullptr;
  if (instance == nullptr) return false;
  item->text = objNewTextRecord(instance);
  if (item->text == nullptr) {
    // The clone has no owner until a text record holds it, so it is destroyed here when that
    // record cannot be made.
    txDestroy(instance);
    return false;
  }
  item->text->scaleX = item->text->scaleY = 0x10000;
  if (record != nullptr && record->label != nullptr) txReplaceSelection(instance, record->label);
  return true;
}

// Builds an item in a fixed order: style, place, fill picture, then the data of its kind, and
// links it last. What kindData points to depends on the kind: an outline, a chart, text, button,
// object or picture record, or a medium's number. Null is returned for no current page, no bounds,
// a kind outside 1 to 255, a failed allocation or a failed chart; other failures still give an
// item.
qxObject* AddItem(const LONG* bounds, LONG kind, LONG placeholder, const qxImportStyle* style, void* kindData, LONG) {
  qxPage* page = g_state.currentPage;
  if (page == nullptr || bounds == nullptr || kind <= 0 || kind > 0xFF) return nullptr;
  auto* outline = static_cast<qxShapeOutline*>(kindData);
  qxItem* item = objNewItem(page);
  if (item == nullptr) return nullptr;
  BYTE k = static_cast<BYTE>(kind);
  item->type = type_code::kItemClass | k;
  ApplyStyle(item, style);
  PlaceItem(item, bounds);
  ApplyFillPicture(item, style);
  // A kind whose record is missing is incomplete.
  bool complete = true;
  if (k == kPolygonKind || k == kBezierKind) {
    complete = outline != nullptr;
    // The item stores the plug-in's own outline pointer and not a copy, so the plug-in must not
    // free the outline while the item uses it.
    if (complete) item->outlines[k == kPolygonKind ? 0 : 1] = outline;
  }
  if (k == kLineKind && item->style != nullptr) {
    RECT& r = item->bounds.unscaled;
    // Widens a line's bounds by the scaled pen, at least 1 each way, and leaves the frame alone.
    // The odd unit goes right and down: a pen 3 wide moves the left edge by 1 and the right edge
    // by 2.
    const LONG w = std::max<LONG>(1, item->style->groups[1].value);
    const LONG h = std::max<LONG>(1, item->style->groups[2].value);
    r = RECT{r.left - w / 2, r.top - h / 2, r.right + (w + 1) / 2, r.bottom + (h + 1) / 2};
    item->bounds.cached = r;
  }
  if (k == kChartRecordKind) {
    if (!impBuildChartItem(item, static_cast<const qxImportChart*>(kindData))) {
      // The item is not linked to a page yet, so freeing it is enough. Unlike other kinds, a chart
      // that fails leaves no rectangle behind.
      objFreeItem(item);
      return nullptr;
    }
    item->buildOrder = impTakeBuildOrder(page, 0);
  }
  if (k == item_kind::kText) {
    complete = kindData != nullptr && (item->text = objNewTextRecord(static_cast<qxObject*>(kindData))) != nullptr;
    if (item->text != nullptr) item->text->scaleX = item->text->scaleY = 0x10000;
    const LONG turn = style != nullptr ? RotationOf(*style) : 0;
    if (complete && turn != 0) TurnText(item, turn);
  }
  if (k == item_kind::kButton) complete = MakeButton(item, static_cast<const qxImportButton*>(kindData));
  // impImportOle may change the item's type to a picture, movie or sound. The tests that follow
  // look at k, the kind asked for, so their handling is not applied to such an item a second time.
  if (k == item_kind::kOle) complete = impImportOle(item, static_cast<const qxImportOle*>(kindData));
  if (k == kMovieKind || k == kSoundKind) {
    // Only a missing record counts as incomplete. When the number finds no medium, the item keeps
    // its kind and is linked without one.
    complete = kindData != nullptr;
    qxMediaResource* media = MediaById(kindData, k == kMovieKind);
    if (k == kMovieKind) item->movie = media;
    if (k == kSoundKind) {
      item->sound = media;
      if (item->style != nullptr) item->style->flags = 1;
    }
  }
  if (k == item_kind::kPicture) {
    // Passing true puts a new picture into the presentation's list, where later items made from
    // the same data can share it; fill pictures get private ones.
    complete = impAttachPicture(item, static_cast<qxImportPicture*>(kindData), true);
    if (item->style != nullptr) item->style->flags = static_cast<WORD>(item->style->flags & ~kNotForPictures);
  }
  // An incomplete item keeps only its box, unless it is a placeholder.
  if (!complete && placeholder == 0) item->type = type_code::kItemClass | item_kind::kRectangle;
  item->placeholderKind = static_cast<WORD>(placeholder);
  if (item->text != nullptr) impFinishText(item->text->instance);
  InsertItem(page, item);
  g_state.currentItem = item;
  return Obj(item);
}

LONG SetItemBounds(qxObject* item, const LONG* bounds) {
  qxItem* i = ItemOr(item);
  if (i == nullptr || bounds == nullptr) return kMissing;
  PlaceItem(i, bounds);
  return 0;
}

qxObject* BeginGroup(LONG) {
  qxPage* page = g_state.currentPage;
  if (page == nullptr) return nullptr;
  qxItem* group = objNewItem(page);
  if (group == nullptr) return nullptr;
  group->groupContents = objNewSlide();
  if (group->groupContents == nullptr) {
    objFreeItem(group);
    return nullptr;
  }
  group->groupContents->presentation = g_state.target;
  group->type = type_code::kItemClass | item_kind::kGroup;
  // The group is linked while the outer group, if there is one, is still current, so it becomes
  // that group's member. Making it current first would link it into its own contents.
  InsertItem(page, group);
  g_state.currentGroup = group;
  ++g_state.groupDepth;
  return Obj(group);
}

// The unions of the members' unscaled frames and bounds, members with
// contents by their own computed ones; empty rectangles do not count.
void GroupRects(qxItem* group) {
  RECT frame{};
  RECT bounds{};
  bool anyFrame = false;
  bool anyBounds = false;
  auto add = [](RECT& onto, bool& any, const RECT& r) {
    if (r.left >= r.right || r.top >= r.bottom) return;
    onto = any ? RECT{std::min(onto.left, r.left), std::min(onto.top, r.top), std::max(onto.right, r.right),
                      std::max(onto.bottom, r.bottom)}
               : r;
    any = true;
  };
  // Nested groups are worked out first, so their rectangles are ready when they are added here.
  // The union is taken in the unconverted units and turned into coordinates once at the end. A
  // group with nothing but empty members gets zero rectangles.
  for (qxItem* m = group->groupContents->firstItem; m != nullptr; m = m->next) {
    if (m->groupContents != nullptr) GroupRects(m);
    add(frame, anyFrame, m->frame.reference);
    add(bounds, anyBounds, m->bounds.reference);
  }
  auto stored = [](const RECT& r) {
    return RECT{Coord(r.left, kAxisPositionX), Coord(r.top, kAxisPositionY), Coord(r.right, kAxisPositionX),
                Coord(r.bottom, kAxisPositionY)};
  };
  group->frame = qxScaledRect{stored(frame), stored(frame), frame};
  group->bounds = qxScaledRect{stored(bounds), stored(bounds), bounds};
}

LONG EndGroup() {
  qxItem* group = g_state.currentGroup;
  if (group == nullptr) return 0;
  // The group spans its members: the earliest start and the latest end for entry and for exit. The
  // initial values give way to the first member's unless that lies beyond them, and an empty group
  // keeps them, 32000 and 0. Nested groups took theirs at their own EndGroup.
  WORD entryStart = 32000, entryEnd = 0, exitStart = 32000, exitEnd = 0;
  for (const qxItem* m = group->groupContents->firstItem; m != nullptr; m = m->next) {
    entryStart = std::min(entryStart, m->entry.start);
    entryEnd = std::max(entryEnd, m->entry.end);
    exitStart = std::min(exitStart, m->exit.start);
    exitEnd = std::max(exitEnd, m->exit.end);
  }
  group->entry.start = entryStart;
  group->entry.end = entryEnd;
  group->exit.start = exitStart;
  group->exit.end = exitEnd;
  objReparentGroup(group);
  // Rectangles are computed only when the outermost group closes. GroupRects goes down into the
  // nested ones itself, so doing it at each level would repeat the work.
  if (g_state.groupDepth <= 1) GroupRects(group);
  g_state.currentGroup = group->parent;
  g_state.groupDepth = std::max<LONG>(0, g_state.groupDepth - 1);
  return 0;
}

LONG SetItemMasterItem(qxObject* item, qxObject* masterItem) {
  qxItem* i = ItemOr(item);
  if (i == nullptr) return kMissing;
  i->masterItem = reinterpret_cast<qxItem*>(masterItem);
  return 0;
}

// The name as this system's path, as the document's folder was made.
std::string HostPath(LPCSTR name) {
  CHAR host[MAX_PATH] = {};
  // An empty result stands for a null name or one that cannot be made into a full path; both
  // callers treat it as no file.
  if (name == nullptr || GetFullPathNameA(name, MAX_PATH, host, nullptr) == 0) return {};
  std::string path = host;
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

}  // namespace

// Whether the file lies inside the imported document's folder.
bool impInsideDocument(const std::string& name) {
  const std::string host = HostPath(name.c_str());
  if (g_folder.empty() || host.empty()) return false;
  std::error_code error;
  // Links and ".." are resolved before the comparison, and the end of the path need not exist.
  // With the folder /in/talk/, the name /in/talk/../b.wav becomes /in/b.wav and is refused.
  const std::filesystem::path full = std::filesystem::weakly_canonical(host, error);
  if (error) return false;
  const std::string text = full.string();
  // The folder ends in a separator, so /in/talk2/a.wav does not pass for /in/talk/. The size test
  // leaves out the folder itself.
  return text.size() > g_folder.size() && text.compare(0, g_folder.size(), g_folder) == 0;
}

namespace {

bool HostPathInside(LPCSTR name, CHAR (&path)[MAX_PATH]) {
  // Cuts the name to the buffer first and then tests the cut copy, so the path that was tested is
  // the very one the caller opens.
  lstrcpynA(path, name, MAX_PATH);
  return impInsideDocument(path);
}

}  // namespace

// A moved file is looked for as the media loader would, as a sound, then a
// movie; what it finds must lie in the document's folder too.
LONG impOpenFile(LPCSTR name) {
  if (name == nullptr) return -1;
  CHAR path[MAX_PATH];
  if (HostPathInside(name, path)) {
    const LONG handle = bxOpenEx(path, BXF_READ);
    if (handle != -1) return handle;
  }
  for (LONG kind : {26, 22}) {
    CHAR found[MAX_PATH] = {};
    if (flbLocateMediaFile(name, found, nullptr, kind) == 0 || !HostPathInside(found, path)) continue;
    const LONG handle = bxOpenEx(path, BXF_READ);
    if (handle != -1) return handle;
  }
  return -1;
}

LONG impOpenStorageStream(LPCSTR file, LPCSTR stream) {
  // Only an existing compound file is opened: the storage layer would make a missing one.
  if (file == nullptr || stream == nullptr || !impInsideDocument(file) || bxIsStorage(file) != TRUE) return -1;
  bxStorageInfo info{};
  const LONG handle = bxOpenStream(file, stream, 0, &info);
  // The first stream opened in an import leaves its name in the state; later ones do not replace
  // it. Names longer than the field are cut.
  if (handle != -1 && g_state.streamName[0] == '\0') lstrcpynA(g_state.streamName, stream, sizeof g_state.streamName);
  return handle;
}

namespace {

LONG OpenFile(LPCSTR name, LONG) { return impOpenFile(name); }
LONG OpenStorageStream(LPCSTR file, LPCSTR stream) { return impOpenStorageStream(file, stream); }
LONG Close(LONG handle) { return bxClose(handle, nullptr); }
LONG Read(LONG handle, void* buffer, LONG count) { return bxLread(handle, buffer, count); }
LONG Seek(LONG handle, LONG position, LONG origin) { return bxSetPos(handle, position, origin); }

qxShapeOutline* NewOutline(LONG count) { return count > 0 && count <= 0x10000 ? gfxNewOutline3(count) : nullptr; }
void FreeOutline(qxShapeOutline* outline) { gfxFreeOutline(outline); }

LONG RotateOutline(qxShapeOutline* outline, LONG tenths) {
  if (outline == nullptr) return kMissing;
  // gfxRotateOutline gets whole degrees here: 455 tenths are passed as 45.
  gfxRotateOutline(outline, tenths / 10);
  return 0;
}

void AddOutlinePoint(qxShapeOutline* outline, const LONG* point) {
  // Points past the capacity set at creation are dropped without a report, since the slot returns
  // nothing.
  if (outline == nullptr || point == nullptr || outline->count >= gfxOutlineCapacity(outline)) return;
  // Outline points are page coordinates: values past their range are cut to it.
  const LONG x = std::clamp<LONG>(point[0], -0x7FFF, 0x7FFF);
  const LONG y = std::clamp<LONG>(point[1], -0x7FFF, 0x7FFF);
  outline->points[outline->count] = POINT{x, y};
  RECT& b = outline->bounds;
  // The first point sets the bounds by itself. Joining it to the zero rectangle would pull the
  // origin into the bounds, and mirroring, which uses their edges, would shift the outline.
  b = outline->count == 0 ? RECT{x, y, x, y}
                          : RECT{std::min(b.left, x), std::min(b.top, y), std::max(b.right, x), std::max(b.bottom, y)};
  ++outline->count;
}

// a + b - v, kept within the coordinate range for any values a plug-in gives.
LONG Mirrored(LONG a, LONG b, LONG v) {
  // Reflects v between the edges a and b: with edges 100 and 300, 120 becomes 280. The sum is done
  // in 64 bits because a + b alone can pass the 32-bit range.
  const int64_t m = int64_t{a} + b - v;
  return static_cast<LONG>(std::clamp<int64_t>(m, INT32_MIN, INT32_MAX));
}

void MirrorX(qxShapeOutline* outline) {
  if (outline == nullptr) return;
  for (LONG i = 0; i < outline->count; ++i)
    outline->points[i].x = Mirrored(outline->bounds.left, outline->bounds.right, outline->points[i].x);
}

void MirrorY(qxShapeOutline* outline) {
  if (outline == nullptr) return;
  for (LONG i = 0; i < outline->count; ++i)
    outline->points[i].y = Mirrored(outline->bounds.top, outline->bounds.bottom, outline->points[i].y);
}

LONG ProgressBegin(LONG total, HMODULE module, UINT id) {
  CHAR text[256] = {};
  // The buffer starts out zeroed, so a string that cannot be loaded leaves an empty caption.
  LoadStringA(module, id, text, sizeof text);
  return engProgressBegin(total, text);
}
LONG ProgressUpdate(LONG value) {
  engProgressUpdate(value, 0, nullptr);
  return 0;
}
LONG ProgressEnd() { return engProgressEnd(); }

// A picture of kind 2 (PNG) or 3 (metafile) at the record's position.
LONG AddPictureMedia(const qxImportMedia* media, LONG entryPosition) {
  qxPresentation* p = g_state.target;
  const LONG stream = media->stream;
  auto* picture = reinterpret_cast<qxPicture*>(objNewResource(type_code::kPicture));
  if (picture == nullptr) return kNoMemory;
  objAddResource(p, &picture->head);
  spSetResourceSaveId(&picture->head, impSaveId(media->id));
  LONG position = media->position;
  LONG length = media->length;
  LONG kind = media_kind::kMetafile;
  LONG flags = 0xC008;
  if (media->kind == 2) {
    picture->embedded = media->position != 0;
    kind = media_kind::kDib;
    flags = 0x8008;
    // The data begins one byte before the "PNG" of its signature.
    BYTE head[100] = {};
    if (length > 100 && bxLread(stream, head, 100) == 100) {
      for (LONG i = 1; i + 3 <= 100; ++i) {
        // A match at i = 9 means the signature starts at byte 8, so the position moves on by 8 and
        // the length shrinks by 8. Data of 100 bytes or less, or without a match, is used as
        // given. The read moves the stream, which does no harm: the location below gets an
        // explicit position and AddMedia restores the old one.
        if (std::memcmp(head + i, "PNG", 3) == 0) {
          position += i - 1;
          length -= i - 1;
          break;
        }
      }
    }
  } else {
    picture->embedded = entryPosition != 0;
    picture->frame = RECT{0, 0, media->width, media->height};
  }
  picture->state.flags |= flags;
  picture->state.size = length;
  if (flbSetMediaLocation(&picture->state, p, nullptr, kind, stream, position, FALSE) == 0) {
    // The picture was listed before its location was known, so it has to leave the list before it
    // is freed.
    objUnlinkResource(&picture->head);
    objFreeResource(&picture->head);
    return kNoMemory;
  }
  // Neither value of flags above contains kLoadNow, so this tests what the state already held or
  // flbSetMediaLocation put there. It must therefore come after that call.
  if ((picture->state.flags & kLoadNow) != 0 && flbLoadMedia(&picture->state, p, picture) == 0) picture->embedded = 1;
  if (media->name[0] != '\0') lstrcpynA(picture->name, media->name, 31);
  return 0;
}

// A metafile picture deflated behind a 52-byte header that gives its plain
// length. The length is held to what the compressed bytes can hold.
LONG AddDeflatedMedia(qxImportMedia* media, LONG entryPosition) {
  static constexpr LONG kHeader = 52;
  static constexpr int64_t kMostInflation = 1032;
  static constexpr LONG kMostPlain = 256 << 20;
  BYTE header[kHeader] = {};
  if (media->length <= kHeader || bxLread(media->stream, header, kHeader) != kHeader) return kMissing;
  const LONG plain = static_cast<LONG>(header[16] | header[17] << 8 | header[18] << 16 | static_cast<DWORD>(header[19]) << 24);
  // Deflate cannot expand data by more than about 1032 to 1, so a record of 152 bytes, 100 of them
  // compressed, can claim at most 103,200. The product is formed in 64 bits because it can pass
  // the 32-bit range.
  if (plain <= 0 || plain > kMostPlain || plain > int64_t{media->length - kHeader} * kMostInflation) return kMissing;
  // The record is handled as a metafile from here on, and says so.
  media->kind = 3;
  // Position and length are changed in a copy, so the plug-in's record keeps its own. From here
  // the length is that of the plain data, not of the compressed bytes.
  qxImportMedia inner = *media;
  inner.position = media->position + kHeader;
  inner.length = plain;
  // The mode is set on the plug-in's own handle just for this call. It must be switched back
  // before returning, as AddMedia seeks on the same handle next and the plug-in goes on reading
  // from it.
  bxFileCompressed(media->stream, BX_COMPRESS_DEFLATE);
  const LONG result = AddPictureMedia(&inner, entryPosition);
  bxFileCompressed(media->stream, BX_COMPRESS_NONE);
  return result;
}

}  // namespace

qxSound* impNewSound(LONG stream, LONG position, LPCSTR name) {
  bxFileProperties properties{};
  properties.size = BXFP_SIZE;
  properties.version = BXFP_VERSION;
  // The stream must already stand at the sound's data, because no position is passed here.
  // AddMedia and ImportObjectData both seek before they call.
  if (g_state.target == nullptr || !bxGetFileProperties(stream, &properties) || properties.kindFlags == 0) return nullptr;
  qxLoadContext context{};
  context.presentation = g_state.target;
  context.dataStream = stream;
  context.sourceStream = stream;
  context.kind = properties;
  bxFileDescFromHandle(stream, &context.source);
  // A sound port opens files: a sound inside a compound file's stream is
  // copied out from the position as memory data is.
  if (context.source.streamName[0] != '\0') context.source.fileName[0] = '\0';
  qxSound* sound = nullptr;
  if (spNewSoundFromFile(&context, properties.kind, &sound) != 0 || sound == nullptr) return nullptr;
  if (name != nullptr && name[0] != '\0') lstrcpynA(sound->name, name, 31);
  sound->dataPosition = position;
  // The sound is listed last, so the failures above leave the presentation's list untouched.
  objAddResource(g_state.target, &sound->head);
  return sound;
}

namespace {

// A sound or other playable medium the stream holds.
LONG AddSoundMedia(const qxImportMedia* media) {
  qxSound* sound = impNewSound(media->stream, media->position, media->name);
  if (sound == nullptr) return kNoMemory;
  spSetResourceSaveId(&sound->head, impSaveId(media->id));
  return 0;
}

// A movie file the stream is open on.
LONG AddMovieMedia(const qxImportMedia* media) {
  bxFileDesc desc{};
  // The movie is kept by its path and not by the stream, so a stream that has no file name cannot
  // be used.
  if (!bxFileDescFromHandle(media->stream, &desc) || desc.fileName[0] == '\0') return kNoMemory;
  auto* movie = reinterpret_cast<qxMovie*>(objNewResource(type_code::kMovie));
  if (movie == nullptr) return kNoMemory;
  lstrcpynA(movie->path, desc.fileName, sizeof movie->path);
  // The source is prepared before the movie is listed, so a failure needs only the free and no
  // unlinking.
  if (objPrepareMovieSource(movie) == 0) {
    objFreeResource(&movie->head);
    return kNoMemory;
  }
  objAddResource(g_state.target, &movie->head);
  spSetResourceSaveId(&movie->head, impSaveId(media->id));
  if (media->name[0] != '\0') lstrcpynA(movie->name, media->name, 31);
  return 0;
}

LONG AddMedia(qxImportMedia* media) {
  if (media == nullptr || g_state.target == nullptr) return kMissing;
  if (media->kind < 1 || media->kind > 5) return kMissing;
  const LONG stream = media->stream;
  // The plug-in's position is put back after the medium is added, whether or not that worked. It
  // is also handed to the picture functions, where a nonzero value marks a metafile as embedded.
  const LONG at = bxGetPos(stream);
  if (at == -1) return kMissing;
  if (at != media->position && bxSetPos(stream, media->position, 0) == -1) return kMissing;
  LONG result = kNoMemory;
  switch (media->kind) {
    case 1: result = AddSoundMedia(media); break;
    case 4: result = AddDeflatedMedia(media, at); break;
    case 5: result = AddMovieMedia(media); break;
    default: result = AddPictureMedia(media, at); break;
  }
  bxSetPos(stream, at, 0);
  return result;
}

}  // namespace

qxImportState& impState() { return g_state; }

// The document's folder (with its separator) for the stream slots.
void impSetDocumentFolder(LPCSTR fileName) {
  // Cleared first, so a name that cannot be resolved leaves no folder, and impInsideDocument then
  // refuses every file. The folder is stored in the resolved form that function compares with.
  g_folder.clear();
  const std::string path = HostPath(fileName);
  if (path.empty()) return;
  std::error_code error;
  const std::filesystem::path full = std::filesystem::weakly_canonical(path, error);
  if (error || !full.has_parent_path()) return;
  g_folder = full.parent_path().string() + "/";
}

// A requested number is returned as it is, even when already taken, and is recorded if it is at
// most 32. Otherwise the lowest free number is taken: after requests for 1 and 3, two calls with 0
// give 2 and 4. With all 32 used the answer is 33, which is not recorded.
LONG impTakeBuildOrder(const qxPage* page, LONG requested) {
  DWORD& used = g_buildOrders[page];
  if (requested > 0) {
    if (requested <= 32) used |= 1u << (requested - 1);
    return requested;
  }
  for (LONG n = 1; n <= 32; ++n) {
    if ((used & 1u << (n - 1)) != 0) continue;
    used |= 1u << (n - 1);
    return n;
  }
  return 33;
}

// Starts an import: what the previous one left in the state, the build orders and the metafile
// pictures is dropped before the target is set. The order matters, as the reset would wipe a
// target set earlier. The document folder is not touched here; impSetDocumentFolder sets it.
extern "C" void impBuildServices(qxImportServices* table, qxPresentation* presentation) {
  g_state = qxImportState{};
  g_buildOrders.clear();
  impForgetPictures();
  g_state.target = presentation;
  impPrepareText(presentation);
  *table = qxImportServices{};
  table->impNewPresentation = NewPresentation;
  table->impFreePresentation = FreePresentation;
  table->impSetDocumentInfo = SetDocumentInfo;
  table->impGetDocumentInfo = GetDocumentInfo;
  table->impAddMedia = AddMedia;
  table->impNewMaster = NewMaster;
  table->impNewSlide = NewSlide;
  table->impFreePage = FreePage;
  table->impCopyPage = CopyPage;
  table->impSetPageMaster = SetPageMaster;
  table->impAttachSubPage = AttachSubPage;
  table->impSetPageTiming = SetPageTiming;
  table->impSetPageName = SetPageName;
  table->impSetPageBackground = SetBackground;
  table->impSetPageTransition = SetPageTransition;
  table->impSetPageColorScheme = SetPageColorScheme;
  table->impSchemeColor = SchemeColor;
  table->impAddItem = AddItem;
  table->impSetItemBounds = SetItemBounds;
  table->impBeginGroup = BeginGroup;
  table->impEndGroup = EndGroup;
  table->impSetItemMasterItem = SetItemMasterItem;
  table->impOpenFile = OpenFile;
  table->impOpenStorageStream = OpenStorageStream;
  table->impClose = Close;
  table->impRead = Read;
  table->impSeek = Seek;
  table->impNewOutline = NewOutline;
  table->impFreeOutline = FreeOutline;
  table->impRotateOutline = RotateOutline;
  table->impAddOutlinePoint = AddOutlinePoint;
  table->impMirrorOutlineX = MirrorX;
  table->impMirrorOutlineY = MirrorY;
  table->impProgressBegin = ProgressBegin;
  table->impProgressUpdate = ProgressUpdate;
  table->impProgressEnd = ProgressEnd;
  // These add their slots to the same table, so they have to come after it is zeroed above. A slot
  // that nothing fills stays null.
  impFillTextServices(table);
  impFillEffectServices(table);
  impFillChartServices(table);
}
