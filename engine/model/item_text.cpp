// Item text routines shared by the object model's text entry points, the
// wizards and the fix-up after loading.
#include "model/item_text.h"

#include <cstdio>
#include <string>

#include "model/model.h"
#include "text/txobject.h"
#include "startup/colors.h"
#include "text/txseam.h"

namespace {

// Special positions given to txSetSelection in place of character offsets. The pair selects the
// whole text, and kTextEnd at both ends puts the insertion point at the end.
constexpr LONG kTextStart = 0x7FFFFFFF;
constexpr LONG kTextEnd = 0x7FFFFFFE;
constexpr SHORT kUnsetGroup = -32000;
constexpr SHORT kDefaultShadowOffset = 910;
constexpr size_t kShadowGroups[] = {3, 4};
constexpr WORD kFills = 0x01;
constexpr WORD kSpecialFill = 0x08;
constexpr COLORREF kDefaultBackground = 0xFFFFFF;

bool IsTextItem(const qxItem* item) { return (item->type & 0xFF) == item_kind::kText; }

// Maps placeholder kinds to text roles; a kind other than 2, 3 or 4 counts as plain text.
LONG RoleOfKind(WORD kind) {
  switch (kind) {
    case 4: return kRoleSubtitle;
    case 3: return kRoleBody;
    case 2: return kRoleTitle;
    default: return kRolePlain;
  }
}

// The selection of a text, put back when a routine that selects all is done.
class KeptSelection {
 public:
  // Must be constructed before the selection is changed, and the instance must outlive this
  // object, as the destructor uses it.
  explicit KeptSelection(qxObject* instance) : instance_(instance) {
    range_ = txGetSelection(instance, &start_, &end_);
  }
  ~KeptSelection() { txSetSelection(instance_, start_, end_, range_ ? 1 : 0); }
  // Copying is barred because each copy would put the selection back again when destroyed.
  KeptSelection(const KeptSelection&) = delete;
  KeptSelection& operator=(const KeptSelection&) = delete;

 private:
  qxObject* instance_;
  LONG start_ = 0;
  LONG end_ = 0;
  BOOL range_ = FALSE;
};

LONG Width(const RECT& r) { return r.right - r.left; }
LONG Height(const RECT& r) { return r.bottom - r.top; }

// Whether the laid-out text fits the item's frame.
bool Fits(const qxItem* item, qxObject* instance) {
  // Text whose bounds cannot be obtained counts as fitting, so the prompt loop stops at its first
  // wording.
  RECT bounds{};
  if (!txGetTextBounds(instance, &bounds, 0)) return true;
  return Width(bounds) <= Width(item->frame.unscaled) && Height(bounds) <= Height(item->frame.unscaled);
}

void WriteParagraph(qxObject* instance, const std::string& text, LONG style) {
  txApplyStyle(instance, style, 0);
  txReplaceSelection(instance, text.c_str());
}

// A title or subtitle prompt: "Type <name> Here", the bare name, then the short name.
void WriteFittingPrompt(qxItem* item, qxObject* instance, LONG style, const std::string& name, const char* shortName) {
  char full[96];
  std::snprintf(full, sizeof full, "Type %s Here", name.c_str());
  // Each wording replaces the one before it. For "Slide Title" the order is "Type Slide Title
  // Here", "Slide Title", then "Title". The last stays in place even if it does not fit either.
  for (const std::string& prompt : {std::string(full), name, std::string(shortName)}) {
    txSelectAll(instance);
    WriteParagraph(instance, prompt, style);
    if (Fits(item, instance)) return;
  }
}

// The first style colour stands for the whole fill only when no special fill, pattern, data pair
// or picture is set.
bool PlainFill(const qxItemStyle* style) {
  return (style->flags & kSpecialFill) == 0 && style->fillPattern == 0 && style->dataPair == nullptr &&
         style->picture == nullptr;
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The colour of a background item's fill; FALSE for a texture or pattern.
BOOL BackgroundColour(const qxItem* background, qxColor* out) {
  if (background != nullptr && background->style != nullptr && PlainFill(background->style)) {
    *out = background->style->colors[0];
    return TRUE;
  }
  *out = {GetRValue(kDefaultBackground), GetGValue(kDefaultBackground), GetBValue(kDefaultBackground), 0};
  // White has been stored by now, so the output is usable even when the result is FALSE. A missing
  // background or style ends here too.
  return FALSE;
}

}  // namespace

extern "C" {

qxObject* objItemTextEngine(const qxItem* item) {
  return item != nullptr && item->text != nullptr ? item->text->instance : nullptr;
}

void txSelectAll(qxObject* instance) { txSetSelection(instance, kTextStart, kTextEnd, 1); }

LONG engCountChain(const void* first) {
  // Describes only the common start of a record: a DWORD, a pointer, then the next pointer. The
  // chain passed in must consist of records laid out this way, as nothing checks it.
  struct Chained {
    DWORD type;
    void* owner;
    const Chained* next;
  };
  LONG count = 0;
  for (auto* record = static_cast<const Chained*>(first); record != nullptr; record = record->next) ++count;
  return count;
}

// kRoleNone covers items that are not text and text items without an instance; other text gets at
// least the plain role.
LONG txTextRole(const qxItem* item) {
  if (item == nullptr || !IsTextItem(item) || objItemTextEngine(item) == nullptr) return kRoleNone;
  // The item's own placeholder kind takes precedence, and its master item is asked only when that
  // kind is 0.
  if (item->placeholderKind != 0) return RoleOfKind(item->placeholderKind);
  if (item->masterItem != nullptr && item->masterItem->placeholderKind != 0)
    return RoleOfKind(item->masterItem->placeholderKind);
  return kRolePlain;
}

// Finds the next body or subtitle item. Given an item, the search starts after it and ignores the
// page, so passing each result back in steps through them all.
qxItem* txFirstTitleItem(qxPage* page, qxItem* item) {
  qxItem* at = item != nullptr ? item->next : page != nullptr ? page->firstItem : nullptr;
  for (; at != nullptr; at = at->next) {
    const LONG role = txTextRole(at);
    if (role == kRoleBody || role == kRoleSubtitle) return at;
  }
  return nullptr;
}

// Finds the first title item whose master item has no further title after it in the master's list.
// If the master holds titles T1 and T2, an item based on T1 is passed over and one based on T2 is
// returned. A title without a master item qualifies at once.
qxItem* txFirstBodyItem(qxPage* page) {
  if (page == nullptr) return nullptr;
  for (qxItem* at = page->firstItem; at != nullptr; at = at->next) {
    if (txTextRole(at) != kRoleTitle) continue;
    const qxItem* master = at->masterItem;
    bool laterTitle = false;
    for (const qxItem* m = master != nullptr ? master->next : nullptr; m != nullptr && !laterTitle; m = m->next)
      laterTitle = txTextRole(m) == kRoleTitle;
    if (!laterTitle) return at;
  }
  return nullptr;
}

// Direction 1 copies the style's shadow flag to the text; other values set the flag from the text.
void txSyncShadow(qxItemStyle* style, qxObject* instance, LONG direction) {
  if (style == nullptr || instance == nullptr) return;
  // Saved before everything is selected, and restored on both ways out of the function.
  const KeptSelection kept(instance);
  txSelectAll(instance);
  if (direction == 1) {
    // The mask names the shadow attribute even when the value is 0, so that turning shadow off is
    // written as well.
    txSetRunAttr(instance, (style->flags & kStyleShadowBit) != 0 ? kTextShadowAttr : 0, kTextShadowAttr);
    return;
  }
  txSelectionFormat format{};
  // The flag is cleared only when the whole text is known to be without shadow. Mixed text, or a
  // format that cannot be read, counts as shadowed.
  const bool uniformlyPlain = txGetSelectionFormat(instance, &format) &&
                              (format.attrMask & kTextShadowAttr) != 0 && (format.attrs & kTextShadowAttr) == 0;
  if (uniformlyPlain) {
    style->flags &= static_cast<WORD>(~kStyleShadowBit);
  } else {
    style->flags |= kStyleShadowBit;
  }
  for (size_t g : kShadowGroups) {
    // Only groups still unset get the default offset; one that has been chosen is kept. This
    // happens whether the flag was set or cleared.
    if (style->groups[g].unset != kUnsetGroup) continue;
    style->groups[g].unset = 1;
    style->groups[g].value = kDefaultShadowOffset;
  }
}

LONG txMakePlaceholderPrompt(qxItem* item, qxObject* source, BOOL titleMaster) {
  if (item == nullptr || item->placeholderKind == 0 || !IsTextItem(item)) return 0;
  qxPresentation* presentation = item->page != nullptr ? item->page->presentation : nullptr;
  if (source == nullptr && presentation != nullptr) source = presentation->defaultText;
  // The clone is made before the item's old text is freed, so the source may be the item's own
  // instance. Until that point a failure leaves the item unchanged.
  qxObject* instance = txObject(txClone(source));
  if (instance == nullptr) return 0;
  qxTextRecord* record = objNewTextRecord(instance);
  // No record has taken over the clone yet, so it has to be destroyed here.
  if (record == nullptr) {
    txDestroy(instance);
    return 0;
  }
  objFreeTextRecord(item->text);
  item->text = record;
  if (presentation != nullptr) {
    // The record keeps the same scale values as the text instance, so the two must be changed
    // together.
    txSetScale(instance, presentation->scale.scaleX, presentation->scale.scaleY);
    record->scaleX = presentation->scale.scaleX;
    record->scaleY = presentation->scale.scaleY;
  }
  // The clone brings the shadow of its source text, so the item's own style is applied over it.
  txSyncShadow(item->style, instance, 1);
  switch (item->placeholderKind) {
    case 2:
      WriteFittingPrompt(item, instance, titleMaster ? 2 : 4, titleMaster ? "Presentation Title" : "Slide Title",
                         "Title");
      break;
    case 4:
      WriteFittingPrompt(item, instance, 3, "Presentation Subtitle", "Subtitle");
      break;
    default:
      txSelectAll(instance);
      WriteParagraph(instance, "Body Text", 5);
      for (LONG n = 1; n <= 5; ++n) {
        txSetSelection(instance, kTextEnd, kTextEnd, 0);
        // The leading newline opens a new paragraph before the style is applied. Bullet 1 gets
        // style 6 and Bullet 5 gets style 10.
        txReplaceSelection(instance, ("\nBullet " + std::to_string(n)).c_str());
        txApplyStyle(instance, 5 + n, 0);
      }
      break;
  }
  return 1;
}

LONG txPlaceholderPromptFor(qxItem* item) {
  txSelectionFormat format{};
  qxObject* instance = objItemTextEngine(item);
  // The old text must be examined first, because making the prompt replaces it. Style 2 is the one
  // used for a title master's prompt, so such an item gets the same kind of prompt again; an item
  // without text is treated as an ordinary slide.
  const bool titleStyle = instance != nullptr && txGetSelectionFormat(instance, &format) &&
                          format.style == 2;
  return txMakePlaceholderPrompt(item, nullptr, titleStyle ? TRUE : FALSE);
}

// A missing entry gives 0 and a zeroed record, which cannot be told from a real black entry. The
// reserved output is set to null whenever it is supplied.
COLORREF txGetColorEntry(qxObject* instance, LONG number, qxColor* out, void** reserved) {
  if (reserved != nullptr) *reserved = nullptr;
  COLORREF rgb = 0;
  LONG link = 0;
  if (instance == nullptr || !txColorTableEntry(instance, number, &rgb, &link)) {
    if (out != nullptr) *out = {0, 0, 0, 0};
    return 0;
  }
  if (out != nullptr) *out = {GetRValue(rgb), GetGValue(rgb), GetBValue(rgb), static_cast<BYTE>(link)};
  return rgb;
}

COLORREF clrResolveItemColor(const qxItem* item, qxObject* instance, LONG number, qxColor* out) {
  qxColor colour{};
  COLORREF value = txGetColorEntry(instance, number, &colour, nullptr);
  if (item != nullptr && item->page != nullptr) {
    // The scheme may change the colour, so the return value is rebuilt from the resolved record.
    // Without a page, the colour from the text's own table is returned as it stands.
    clrResolveWithScheme(&colour, clrGetScheme(item->page));
    value = RGB(colour.red, colour.green, colour.blue);
  }
  if (out != nullptr) *out = colour;
  return value;
}

// Flag 1 works on the linked child, flag 2 only adds the colour to the table, and flag 4 colours
// just the current selection. The result is the table index, or -1 for missing input.
LONG txSetTextColor(qxObject* instance, const qxColor* color, LONG flags) {
  if ((flags & 1) != 0 && instance != nullptr) instance = txLinkedChild(instance);
  if (instance == nullptr || color == nullptr) return -1;
  // Only the low five bits form the link, and values outside 1 to 24 become 0, a plain colour. For
  // example 0x23 gives link 3, while 25 gives 0.
  const LONG link = color->link & 0x1F;
  const LONG index = txAddColor(instance, RGB(color->red, color->green, color->blue), link >= 1 && link <= 24 ? link : 0);
  if (index < 0 || (flags & 2) != 0) return index;
  // While the text is being edited, the selection marks what should change. Otherwise the whole
  // text is coloured and the selection put back.
  if (txEditWindow(instance) != 0 || (flags & 4) != 0) {
    txSetRunColor(instance, index);
  } else {
    const KeptSelection kept(instance);
    txSelectAll(instance);
    txSetRunColor(instance, index);
  }
  return index;
}

BOOL objColorBehindItem(const qxItem* item, qxColor* out) {
  if (item == nullptr || out == nullptr) return FALSE;
  const qxItem* behind = item->prev;
  // The preceding item counts as the backdrop only if it is a filled item, not text, with exactly
  // the same unscaled frame.
  if (behind != nullptr && behind->style != nullptr && !IsTextItem(behind) && (behind->style->flags & kFills) != 0 &&
      SameRect(behind->frame.unscaled, item->frame.unscaled))
    return BackgroundColour(behind, out);
  const qxPage* page = item->page;
  const qxItem* background = page != nullptr ? page->background : nullptr;
  // The master's background is consulted only when the page has none of its own. If neither
  // exists, the result is white and FALSE.
  if (background == nullptr && page != nullptr && page->master != nullptr) background = page->master->background;
  return BackgroundColour(background, out);
}

void txResetDefaults(qxObject* instance) {
  if (instance == nullptr) return;
  txTrimColors(instance, 1);
  txResetFormat(instance);
  // The same white that BackgroundColour falls back on.
  txSeam().SetBackground(instance, 0xFFFFFF);
  const txTabStop stop{0x4000, 129, 32};
  txSetTabs(instance, 1, &stop);
}

}  // extern "C"
