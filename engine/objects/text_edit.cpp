// In-place editing of text items and buttons (#160 to #164) in an editor
// window that the text engine opens over the item in the host's slide view.
#include <qnden50/text.h>

#include <qndul50/colorreduce.h>
#include <qndul50/fixed.h>

#include <algorithm>
#include <vector>

#include "attributes/attr_apply.h"
#include "model/engine_state.h"
#include "model/item_text.h"
#include "model/model.h"
#include "model/upcalls.h"
#include "render/scale.h"
#include "text/txobject.h"
#include "text/txengine.h"
#include "startup/colors.h"
#include "views/notice_sink.h"
#include "text/txseam.h"
#include "text/txview.h"

namespace {

constexpr DWORD kPageChanged = 10;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kGrey = 0x808080;
constexpr WORD kFills = 0x01;
constexpr WORD kFrames = 0x02;
constexpr WORD kOwnLayout = 0x10;  // the item style's flag for text laid out by its own rules
constexpr WORD kColourWeight = 900;
constexpr LONG kReducedColours = 16;
constexpr LONG kCaretPositions[3] = {0x7FFFFFFD, 0x7FFFFFFE, 0x7FFFFFFF};

qxObject* AsObject(void* record) { return static_cast<qxObject*>(record); }
// A field of the record counts as supplied only when its state is 1; optional fields are not read
// otherwise.
bool Given(const qxTextEditRec* r, int state) { return attrState(r->states[state]) == 1; }

// The item of #160 to #164: a text item or a button; 2 or 4 otherwise.
LONG EditedItem(qxObject* object, qxItem** item) {
  if (object == nullptr) return qxBadArgument;
  const DWORD type = TypeOf(object);
  if (type != (type_code::kItemClass | item_kind::kText) && type != (type_code::kItemClass | item_kind::kButton))
    return qxWrongType;
  *item = static_cast<qxItem*>(static_cast<void*>(object));
  // The item is already stored when this test fails, so callers must look at the status first.
  // After qxOK they use the item's engine without a null test of their own.
  return objItemTextEngine(*item) != nullptr ? qxOK : qxWrongType;
}

bool IsText(const qxItem* item) { return (item->type & 0xFF) == item_kind::kText; }
bool OnNotes(const qxItem* item) { return item->page != nullptr && TypeOf(item->page) == type_code::kNotes; }

// Lightness in percent, from the mean of the strongest and weakest channel: 0x808080 gives (128 +
// 128) * 100 / 510 = 50, white gives 100.
LONG Lightness(COLORREF c) {
  const LONG high = std::max({GetRValue(c), GetGValue(c), GetBValue(c)});
  const LONG low = std::min({GetRValue(c), GetGValue(c), GetBValue(c)});
  return (high + low) * 100 / (2 * 255);
}

// 0 dark, 2 light, 1 in between.
int LightnessClass(COLORREF c) {
  const LONG l = Lightness(c);
  return l <= 24 ? 0 : l >= 76 ? 2 : 1;
}

COLORREF Rgb(const qxColor& c) { return RGB(c.red, c.green, c.blue); }

// The items drawn before `item`: its master's visible items, then the page's own.
std::vector<const qxItem*> ItemsBehind(const qxItem* item) {
  std::vector<const qxItem*> behind;
  const qxPage* page = item->page;
  if (page == nullptr) return behind;
  if (page->master != nullptr)
    for (const qxItem* m = page->master->firstItem; m != nullptr; m = m->next)
      if (objViews().itemVisible(m)) behind.push_back(m);
  // The list runs from back to front, so the walk stops at the item itself; whatever follows it is
  // drawn over it.
  for (const qxItem* own = page->firstItem; own != nullptr && own != item; own = own->next) behind.push_back(own);
  return behind;
}

// More than half of the item's width and more than half of its height must be overlapped, each
// tested by itself. For an item of 100 by 40, an overlap of 60 by 20 fails, because 20 * 2 is not
// above 40.
bool Covers(const qxItem* sample, const qxItem* item) {
  RECT overlap{};
  if (!IntersectRect(&overlap, &sample->frame.unscaled, &item->frame.unscaled)) return false;
  const LONG w = item->frame.unscaled.right - item->frame.unscaled.left;
  const LONG h = item->frame.unscaled.bottom - item->frame.unscaled.top;
  return (overlap.right - overlap.left) * 2 > w && (overlap.bottom - overlap.top) * 2 > h;
}

// Picks the item whose colours stand for what lies behind the text: the item itself if it has a
// fill or frame, otherwise the frontmost suitable item behind it. Null means nothing suitable was
// found, and the caller keeps white.
const qxItem* Sample(const qxItem* item) {
  if (item->style != nullptr && (item->style->flags & (kFills | kFrames)) != 0) return item;
  const qxItem* sample = nullptr;
  for (const qxItem* candidate : ItemsBehind(item)) {
    if (IsText(candidate) || candidate->style == nullptr || !Covers(candidate, item)) continue;
    const bool plainShape = (candidate->type & 0xFF) == item_kind::kRectangle;
    // An unfilled rectangle lets the items behind it show through and is passed over; other kinds
    // count even without a fill. Later matches replace earlier ones, so the frontmost wins.
    if ((candidate->style->flags & kFills) != 0 || !plainShape) sample = candidate;
  }
  return sample;
}

// The colour the editor fills behind the text, set apart from the text's colour.
COLORREF EditorBackground(const qxItem* item, qxObject* instance) {
  COLORREF background = kWhite;
  if (const qxItem* sample = Sample(item)) {
    bxColorReduce* reduce = bxStartColorReduce();
    if (reduce != nullptr) {
      // A filled sample contributes its first two style colours, an unfilled one its first three.
      const WORD count = (sample->style->flags & kFills) != 0 ? 2 : 3;
      for (WORD i = 0; i < count; ++i) {
        const qxColor& c = sample->style->colors[i];
        // The channel tables hold byte offsets, with red at 0, green at 256 and blue at 512; their
        // sum locates the colour's counter, hence the arithmetic on BYTE pointers.
        auto* counter = reinterpret_cast<WORD*>(reinterpret_cast<BYTE*>(reduce->counters) + reduce->channelTables[c.red] +
                                                reduce->channelTables[256 + c.green] + reduce->channelTables[512 + c.blue]);
        *counter = static_cast<WORD>(*counter + kColourWeight);
      }
      if (HPALETTE palette = bxEndColorReduce(reduce, kReducedColours)) {
        PALETTEENTRY entries[kReducedColours] = {};
        const UINT n = GetPaletteEntries(palette, 0, kReducedColours, entries);
        // Takes the middle palette entry, index 1 of 3 for example. Without a palette or entries
        // the background stays white.
        if (n > 0) background = RGB(entries[n / 2].peRed, entries[n / 2].peGreen, entries[n / 2].peBlue);
        DeleteObject(palette);
      }
    }
  }
  txSelectionFormat format{};
  if (txGetSelectionFormat(instance, &format)) {
    qxColor text{};
    clrResolveItemColor(item, instance, format.color, &text);
    const int textClass = LightnessClass(Rgb(text));
    // Dark on dark or light on light would be unreadable. White text on the default white is class
    // 2 on both sides and gets grey, whose lightness of 50 matches neither extreme. Text of
    // middling lightness leaves the background alone.
    if (textClass != 1 && textClass == LightnessClass(background)) background = kGrey;
  }
  return background;
}

// Scheme entries 1 to 24 of the page for the text engine.
COLORREF ResolveSchemeColour(LONG_PTR user, COLORREF rgb, LONG value) {
  const auto* page = reinterpret_cast<const qxPage*>(user);
  // Values count from 1 while scheme entries count from 0. A value out of range, or an item
  // without a page, keeps the colour passed in.
  if (page == nullptr || value < 1 || value > 24) return rgb;
  qxColor entry{};
  return clrGetSchemeEntry(value - 1, &entry, clrGetScheme(page)) != nullptr ? Rgb(entry) : rgb;
}

// The scale at which a view shows the item's page at `zoom`: the page's
// extent rounded to whole screen pixels at the zoom, over its extent in
// inches, as the view's painting maps the page. The text edited in place
// then lies glyph for glyph where the page draws it. zoom / 1000 for an
// item without a page or with an empty one.
LONG PageScale(LONG extent, SHORT zoom, LONG dpi) {
  const LONG byZoom = MulDiv(zoom, 0x10000, 1000);
  if (extent <= 0 || dpi <= 0) return byZoom;
  // Scales are 16.16 fixed point and the zoom is in thousandths. At 96 dpi, an extent of 655360
  // (10 inches) at zoom 333 comes to 319.68, rounded to 320 pixels, which gives a scale of 21845
  // where the bare zoom would give 21823.
  const LONG pixels = MulDiv(MulDiv(extent, zoom, 1000), dpi, 0x10000);
  return pixels > 0 ? bxFixDiv(MulDiv(pixels, 0x10000, dpi), extent) : byZoom;
}

void ApplyZoom(qxItem* item, qxObject* instance, SHORT zoom) {
  const qxPage* page = item->page;
  const qxPresentation* p = page != nullptr ? page->presentation : nullptr;
  const qxPageSetup* setup = p != nullptr ? &p->pageSetup : nullptr;
  // The page's own setup takes precedence over the presentation's. With neither, the rectangle
  // stays empty and PageScale falls back to the bare zoom.
  if (page != nullptr && page->pageSetup != nullptr) setup = page->pageSetup;
  RECT units{};
  if (setup != nullptr) units = gfxScaledRectUnits(*setup, p != nullptr ? &p->scale : gfxScreenScale());
  // Each axis is scaled separately, since rounding to whole pixels can differ between width and
  // height.
  const LONG scaleX = PageScale(units.right - units.left, zoom, engState().screenDpiX);
  const LONG scaleY = PageScale(units.bottom - units.top, zoom, engState().screenDpiY);
  txSetScale(instance, scaleX, scaleY);
}

RECT ViewRect(const qxTextEditRec* r) { return {r->viewRect[0], r->viewRect[1], r->viewRect[2], r->viewRect[3]}; }

// Prepares the instance's mode word and flag bits for the editor.
void PrepareMode(qxItem* item, qxObject* instance, const qxTextEditRec* r) {
  DWORD mode = txModeWord(instance);
  // The bits chosen below are cleared first, so that settings from an earlier edit don't linger. A
  // low byte of 0x7F becomes 0x47 here, then 0x57 for a text item with word wrap or 0x43 with its
  // own layout.
  DWORD low = ((mode & 0xFF) & 0xC7) | 0x44;
  DWORD second = ((mode >> 8) & 0xFF) & 0xBC;
  DWORD flags = txFlagBits(instance) & ~0x18u;
  const bool ownLayout = IsText(item) && item->style != nullptr && (item->style->flags & kOwnLayout) != 0;
  // Text with its own layout and items on notes pages ignore the record's word wrap setting.
  if (ownLayout || OnNotes(item)) {
    second |= 0x40;
    low &= 0xC3;
  } else if (Given(r, qxTeWordWrap) && r->wordWrap != 0) {
    if (IsText(item)) {
      low |= 0x10;
    } else {
      second |= 0x02;
      flags |= 0x08;
    }
  }
  // Only the low 16 bits are rebuilt; the upper half of the mode word is kept.
  txSetModeWord(instance, (mode & ~0xFFFFu) | second << 8 | low);
  txSetFlagBits(instance, flags);
}

}  // namespace

extern "C" {

// Parent window, view rectangle and editor option are required; zoom and caret are optional.
// Scale, rectangle, mode, background and colour hook are all set on the instance before the editor
// opens.
LONG qxBeginTextEdit(qxObject* object, qxTextEditRec* edit) {
  qxItem* item = nullptr;
  if (object == nullptr || edit == nullptr) return qxBadArgument;
  if (LONG status = EditedItem(object, &item)) return status;
  if (!Given(edit, qxTeParentWindow) || edit->parentWindow == 0 || !Given(edit, qxTeViewRect) || !Given(edit, qxTeOption))
    return qxBadArgument;
  qxObject* instance = objItemTextEngine(item);
  if (Given(edit, qxTeZoom)) ApplyZoom(item, instance, edit->zoom);
  const RECT view = ViewRect(edit);
  txSetViewRect(instance, &view);
  PrepareMode(item, instance, edit);
  txSeam().SetBackground(instance, EditorBackground(item, instance));
  // The hook keeps the bare page pointer until qxEndTextEdit removes it.
  txSetColorHook(instance, ResolveSchemeColour, reinterpret_cast<LONG_PTR>(item->page));
  if (!txSeam().OpenEditor(instance, static_cast<HWND>(edit->parentWindow), edit->editorOption)) return qxNothingDone;
  if (Given(edit, qxTeCaret) && edit->caretPlacement >= 0 && edit->caretPlacement <= 2) {
    // The same position serves as both ends, so the selection is empty. Other caret placements
    // leave the selection as it is.
    const LONG at = kCaretPositions[edit->caretPlacement];
    txSetSelection(instance, at, at, 0);
  }
  return qxOK;
}

// An object that can't be edited answers with its error status rather than qxNo, so only qxOK
// means that an editor is open.
LONG qxIsTextEditing(qxObject* object) {
  qxItem* item = nullptr;
  if (LONG status = EditedItem(object, &item)) return status;
  return txEditWindow(objItemTextEngine(item)) != 0 ? qxOK : qxNo;
}

LONG qxGetTextEditInfo(qxObject* object, qxTextEditRec* edit) {
  qxItem* item = nullptr;
  if (object == nullptr || edit == nullptr) return qxBadArgument;
  if (LONG status = EditedItem(object, &item)) return status;
  qxObject* instance = objItemTextEngine(item);
  // Fills the fields asked for by state, or both when all is set, and marks them as supplied.
  if (edit->all != 0 || attrState(edit->states[qxTeEditorWindow]) == 1) {
    edit->editorWindow = static_cast<DWORD>(txEditWindow(instance));
    edit->states[qxTeEditorWindow] = 1;
  }
  if (edit->all != 0 || attrState(edit->states[qxTeCurrentZoom]) == 1) {
    LONG x = 0, y = 0;
    txGetScale(instance, &x, &y);
    // Converts the horizontal scale back to thousandths: 21845 gives 333 again.
    edit->currentZoom = MulDiv(x, 1000, 0x10000);
    edit->states[qxTeCurrentZoom] = 1;
  }
  // Written whether asked for or not, with the fraction dropped: 455 becomes 45.
  edit->rotation = txTurnedTenths(instance) / 10;
  return qxOK;
}

LONG qxSetTextEditView(qxObject* object, qxTextEditRec* edit) {
  qxItem* item = nullptr;
  if (object == nullptr || edit == nullptr) return qxBadArgument;
  if (LONG status = EditedItem(object, &item)) return status;
  qxObject* instance = objItemTextEngine(item);
  if (Given(edit, qxTeViewRect)) {
    const RECT view = ViewRect(edit);
    txSetViewRect(instance, &view);
  }
  if (Given(edit, qxTeZoom)) ApplyZoom(item, instance, edit->zoom);
  // The page change is announced even when the record supplied neither rectangle nor zoom.
  if (item->page != nullptr && item->page->presentation != nullptr)
    objNotifyChange(item->page->presentation, item->page, kPageChanged);
  return qxOK;
}

LONG qxEndTextEdit(qxObject* object, qxEndTextEditRec* end) {
  qxItem* item = nullptr;
  if (object == nullptr || end == nullptr) return qxBadArgument;
  if (LONG status = EditedItem(object, &item)) return status;
  qxObject* instance = objItemTextEngine(item);
  // The hook goes before the editor closes, so the instance no longer holds the page pointer
  // afterwards.
  txSetColorHook(instance, nullptr, 0);
  // A zero window makes this the closing call. If it fails, neither the shadow update nor the
  // notices below take place.
  if (!txSeam().OpenEditor(instance, 0, 0)) return qxNothingDone;
  qxPage* page = item->page;
  if (page != nullptr && page->presentation != nullptr) objNotifyChange(page->presentation, page, kPageChanged);
  txSyncShadow(item->style, instance, 0);
  // This notice goes only to the port named in the record, apart from the page change announced
  // above; without a port or a page it is left out.
  if (page != nullptr && end->notifyPort != nullptr)
    engine::notices().vwChangeNotice(end->notifyPort, AsObject(page), object, kNoticeChanged);
  return qxOK;
}

}  // extern "C"
