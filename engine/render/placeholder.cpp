// The editor's frame of an empty or placeholder item: a patterned bevel, the
// kind's icon from the placeholder bitmap and a label drawn with a shadow.
#include <platform/gdi.h>
#include <platform/user.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "errors/message_box.h"
#include "render/draw_state.h"
#include "render/item_tree.h"
#include "render/paint.h"
#include "render/patterns.h"
#include "render/text_item_paint.h"
#include "resources/engine_ids.h"
#include "text/txobject.h"

namespace {

// Side in pixels of one icon in the placeholder bitmap, which DrawIcon reads as one column per
// icon number and two rows: plain at y 0, edited at y 12.
constexpr LONG kCell = 12;
// Negative because 0 is a real column, the one the text kinds use.
constexpr LONG kNoIcon = -1;
constexpr BYTE k3DText = 72;
constexpr BYTE kComponent = 69;
constexpr BYTE kChartOld2 = 32;
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Kinds are compared by the low byte of type alone, so two items that differ only in the higher
// bits count as the same kind. Compare through this function, not on type itself.
BYTE KindByte(const qxItem* item) { return static_cast<BYTE>(item->type & 0xFF); }

struct KindLook {
  LONG icon;
  UINT word;  // 0: no word of its own
};

// icon is a column of the bitmap, so a chart's 6 is copied from x = 72. Kinds not listed still get
// a word but no icon.
KindLook LookOf(const qxItem* item) {
  switch (KindByte(item)) {
    case item_kind::kOldChart:
    case kChartOld2:
    case item_kind::kChart: return {6, ENG_IDS_CHART};
    case item_kind::kText:
      // For text the placeholder kind changes only the word; the icon stays column 0.
      switch (item->placeholderKind) {
        case 2: return {0, ENG_IDS_TITLE};
        case 3: return {0, ENG_IDS_BODY_TEXT};
        case 4: return {0, ENG_IDS_SUBTITLE};
        default: return {0, ENG_IDS_TEXT};
      }
    case item_kind::kPicture: return {3, ENG_IDS_PICTURE};
    case item_kind::kMovie: return {4, ENG_IDS_MOVIE};
    case item_kind::kActor: return {5, ENG_IDS_ACTOR};
    case item_kind::kOle: return {10, ENG_IDS_OLE_OBJECT};
    case item_kind::kSound: return {2, ENG_IDS_SOUND};
    case item_kind::kPrintedSlide: return {7, ENG_IDS_SLIDE};
    case item_kind::kHandoutRules: return {8, ENG_IDS_HANDOUT_RULE};
    case item_kind::kMCI: return {1, ENG_IDS_MCI_SCRIPT};
    case item_kind::kSpeakerNotes: return {9, ENG_IDS_SPEAKER_NOTES};
    case kComponent: return {11, 0};
    case k3DText: return {3, ENG_IDS_3D_TEXT};
    default: return {kNoIcon, ENG_IDS_NEW_PICTOGRAPH};
  }
}

// The resource the item shows, whose own name labels it.
const CHAR* ResourceName(const qxItem* item) {
  const qxMediaResource* resource = nullptr;
  switch (KindByte(item)) {
    case item_kind::kPicture: resource = item->style != nullptr ? item->style->picture : nullptr; break;
    case item_kind::kMovie: resource = item->movie; break;
    case item_kind::kActor: resource = item->actor; break;
    case item_kind::kSound: resource = item->sound; break;
    case item_kind::kMCI: resource = item->mciScript; break;
    default: return nullptr;
  }
  if (resource == nullptr) return nullptr;
  // The cast follows the resource's own type code, not the item's kind, so a record is read
  // through the layout it really has. The pointer returned points into that record and lives no
  // longer than it does.
  switch (TypeOf(resource)) {
    case type_code::kPicture: {
      const auto* p = reinterpret_cast<const qxPicture*>(resource);
      // An unnamed resource is labelled by where it came from; the movie, actor and sound cases
      // below do the same.
      return p->name[0] != '\0' ? p->name : p->path;
    }
    case type_code::kMovie: {
      const auto* m = reinterpret_cast<const qxMovie*>(resource);
      return m->name[0] != '\0' ? m->name : m->path;
    }
    case type_code::kActor: {
      const auto* a = reinterpret_cast<const qxActor*>(resource);
      return a->name[0] != '\0' ? a->name : a->fileName;
    }
    case type_code::kSound: {
      const auto* s = reinterpret_cast<const qxSound*>(resource);
      return s->name[0] != '\0' ? s->name : s->sourceFile;
    }
    case type_code::kMCIScript: return reinterpret_cast<const qxMCIScript*>(resource)->name;
    default: return nullptr;
  }
}

// The number of the item among the items of its kind on its page, from 1.
LONG NumberAmongKind(const qxItem* item) {
  // Walks the page's tree in its own order and counts matching kinds up to and including the item.
  // With a slide, a text and a second slide, the second slide gets 2.
  LONG n = 0;
  for (const qxItem* i = item->page != nullptr ? item->page->firstItem : nullptr; i != nullptr; i = objNextItemInTree(i)) {
    if (KindByte(i) == KindByte(item)) ++n;
    if (i == item) return n;
  }
  // Reached when the item has no page or is not in its page's tree.
  return 1;
}

// The top byte of the result is 0 on both paths, which the exact comparisons with kBlack and
// kWhite in the callers rely on.
COLORREF ItemColour(const qxItem* item) {
  if (item->style == nullptr) return GetSysColor(COLOR_BTNFACE) & 0xFFFFFF;
  const qxColor& c = item->style->colors[0];
  return RGB(c.red, c.green, c.blue);
}

void Band(HDC dc, const RECT& r, HBRUSH brush) { FillRect(dc, &r, brush); }

// Two pixels of the 50 % pattern in `ink` over the item's colour along each edge.
void Bevel(HDC dc, const RECT& r, COLORREF colour) {
  // The brush is a two-colour pattern that takes its colours from the DC's text and background
  // colours when it fills. Changing the text colour between bands therefore changes the ink
  // without a second brush. The brush belongs to this function and is deleted at the end.
  const HBRUSH pattern = gfxPatternBrush(50, 100);
  if (pattern == 0) return;
  const COLORREF oldText = GetTextColor(dc);
  const COLORREF oldBack = GetBkColor(dc);
  SetBkColor(dc, colour);
  // Black ink would vanish on a black item, so grey stands in; the white ink of the lower edges
  // has the same exception for a white item.
  SetTextColor(dc, colour == kBlack ? RGB(128, 128, 128) : kBlack);
  Band(dc, {r.left, r.top, r.right, r.top + 2}, pattern);
  Band(dc, {r.left, r.top, r.left + 2, r.bottom}, pattern);
  SetTextColor(dc, colour == kWhite ? RGB(192, 192, 192) : kWhite);
  // Drawn after the top and left bands, so the light ink wins where they meet at the bottom left
  // and top right.
  Band(dc, {r.left, r.bottom - 2, r.right, r.bottom}, pattern);
  Band(dc, {r.right - 2, r.top, r.right, r.bottom}, pattern);
  SetTextColor(dc, oldText);
  SetBkColor(dc, oldBack);
  DeleteObject(pattern);
}

void DrawIcon(HDC dc, LONG icon, bool edited, LONG x, const RECT& r) {
  const HBITMAP bitmap = LoadBitmapA(engInstance(), MAKEINTRESOURCEA(ENG_IDB_PLACEHOLDERS));
  if (bitmap == 0) return;
  const HDC source = CreateCompatibleDC(dc);
  const HGDIOBJ old = SelectObject(source, bitmap);
  // An item lower than the icon shows just the icon's upper rows: 8 pixels of room copy 8 rows.
  // The width is not reduced here; the caller's clip rectangle cuts it.
  const LONG height = std::min<LONG>(kCell, r.bottom - r.top);
  if (height > 0) BitBlt(dc, x, r.top, kCell, height, source, kCell * icon, edited ? kCell : 0, SRCCOPY);
  // The bitmap has to leave the memory DC before it is deleted, since GDI does not delete a bitmap
  // that is still selected.
  SelectObject(source, old);
  DeleteDC(source);
  DeleteObject(bitmap);
}

// Where a text placeholder's label goes so that it keeps clear of the text:
// right when the text begins in the left fifth, bottom when in the top fifth.
struct TextCorner {
  bool right = false;
  bool bottom = false;
};

// Both flags stay false, which means top left, for other kinds, for empty text and when measuring
// fails.
TextCorner CornerOfText(qxItem* item, const RECT& frame) {
  TextCorner corner;
  if (KindByte(item) != item_kind::kText || item->text == nullptr || item->text->instance == nullptr ||
      txTextLength(item->text->instance) == 0) {
    return corner;
  }
  RECT laid{};
  if (!objMeasureItemText(item, nullptr, &laid, 2)) return corner;
  // In a frame from 0 to 200 the limit is 40: text that begins at 30 sends the label right, text
  // at 40 leaves it on the left.
  corner.right = laid.left < frame.left + (frame.right - frame.left) / 5;
  corner.bottom = laid.top < frame.top + (frame.bottom - frame.top) / 5;
  return corner;
}

}  // namespace

// The first rule that matches wins: numbered page kinds, then any placeholder, then a component's
// own string, then the resource's name, and last the plain word of the kind. A null item gives an
// empty label.
std::string gfxPlaceholderLabel(const qxItem* item) {
  if (item == nullptr) return {};
  const BYTE kind = KindByte(item);
  const KindLook look = LookOf(item);
  const std::string word = look.word != 0 ? engString(look.word) : std::string();
  // Tested before placeholderKind, so these kinds show their number even when they are
  // placeholders.
  if (kind == item_kind::kPrintedSlide || kind == item_kind::kHandoutRules || kind == item_kind::kSpeakerNotes) {
    return word + " " + std::to_string(NumberAmongKind(item));
  }
  if (item->placeholderKind != 0) {
    // A phrase longer than 127 characters is cut to fit, with its terminating zero kept.
    CHAR out[128];
    std::snprintf(out, sizeof out, engString(ENG_IDS_PLACEHOLDER).c_str(), word.c_str());
    return out;
  }
  if (kind == kComponent) {
    // A component has no word to fall back on; without a first string its label is empty and the
    // painter draws the icon alone.
    const qxEntryTable* table = item->entryTable;
    return table != nullptr && table->strings[0] != nullptr ? table->strings[0] : std::string();
  }
  if (const CHAR* name = ResourceName(item); name != nullptr && name[0] != '\0') return name;
  return word;
}

void gfxPaintPlaceholder(qxItem* item, const RECT& rect) {
  if (item == nullptr) return;
  const gfxPaintModes& paint = gfxPaintState();
  HDC dc = gfxState().dc;
  // Nothing is drawn on printers and other non-raster devices, for an item that has something to
  // show, or during shadow and bitmap passes.
  if (!gfxIsRasterDevice(dc) || objItemShow(item) != nullptr || paint.shadowMode || paint.renderToBitmap != 0) return;
  // While the text is open in an edit window, that window shows the item and the frame stays out
  // of its way.
  if (item->text != nullptr && item->text->instance != nullptr &&
      reinterpret_cast<const qxTextObject*>(item->text->instance)->editWindow != 0) {
    return;
  }
  // A page's background gets a plain fill in the current draw state, with no bevel, icon or label.
  if (item->page != nullptr && item->page->background == item) {
    gfxFillRect(rect);
    return;
  }
  const COLORREF colour = ItemColour(item);
  const bool edited = paint.editedItem == item;
  Bevel(dc, rect, colour);
  RECT r = rect;
  // Takes off the two pixels of bevel on each side. An item 4 pixels wide has nothing left inside
  // and ends with its bevel.
  InflateRect(&r, -2, -2);
  if (r.right <= r.left || r.bottom <= r.top) return;
  const KindLook look = LookOf(item);
  const std::string label = gfxPlaceholderLabel(item);
  // Saved before the clip is narrowed, because RestoreDC is what gives the caller's clip region
  // back.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
  // Measured against the full rectangle, not the inset one, so the fifths are those of the whole
  // item.
  const TextCorner corner = CornerOfText(item, rect);
  const LONG height = KindByte(item) == item_kind::kSound ? 14 : 10;
  const HFONT font = CreateFontA(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  const HGDIOBJ oldFont = SelectObject(dc, font);
  SIZE extent{};
  GetTextExtentPoint32A(dc, label.c_str(), static_cast<int>(label.size()), &extent);
  // The icon plus one pixel of gap, 13 in all, or nothing when the kind has no icon.
  const LONG iconWidth = look.icon != kNoIcon ? kCell + 1 : 0;
  if (look.icon != kNoIcon) DrawIcon(dc, look.icon, edited, corner.right ? r.right - kCell : r.left, r);
  // On the right the icon keeps the edge and the label ends before it: with r.right 198, a
  // 40-pixel label and an icon, the text starts at 145.
  const LONG textLeft = corner.right ? r.right - iconWidth - extent.cx : r.left + iconWidth;
  const LONG textTop = corner.bottom ? r.bottom - extent.cy - 1 : r.top;
  const LONG width = r.right - r.left;
  const LONG tall = r.bottom - r.top;
  // The label needs twice its own size in both directions, so one 60 pixels wide shows from a
  // width of 120 on. The icon has no such limit and is already drawn.
  const bool fits = !label.empty() && width >= 2 * extent.cx && tall >= 2 * extent.cy;
  if (fits) {
    const COLORREF first = colour == kBlack ? kBlack : kWhite;
    const COLORREF second = colour == kBlack ? kWhite : kBlack;
    // For the edited item the shadow pass is opaque, which lays a block of the second colour
    // behind the label. The pass on top is transparent so that it does not wipe out the shadow.
    const int oldMode = SetBkMode(dc, edited ? OPAQUE : TRANSPARENT);
    const COLORREF oldText = SetTextColor(dc, first);
    const COLORREF oldBack = SetBkColor(dc, second);
    TextOutA(dc, textLeft + 1, textTop + 1, label.c_str(), static_cast<int>(label.size()));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, second);
    SetBkColor(dc, first);
    TextOutA(dc, textLeft, textTop, label.c_str(), static_cast<int>(label.size()));
    SetBkColor(dc, oldBack);
    SetTextColor(dc, oldText);
    SetBkMode(dc, oldMode);
  }
  // The font must be out of the DC before it is deleted.
  SelectObject(dc, oldFont);
  DeleteObject(font);
  RestoreDC(dc, saved);
}
