// Repairs and conversions after a load, made on the records once the file's
// fix-up has turned its save ids into links.
#include "objects/load_fixup.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <qndul50/dcutil.h>
#include <qndul50/memory.h>

#include "model/engine_state.h"
#include "model/item_text.h"
#include "model/lookups.h"
#include "model/model.h"
#include "model/timeline.h"
#include "objects/text_fit.h"
#include "ole/ole.h"
#include "progress/progress.h"
#include "render/item_tree.h"
#include "render/rescale.h"
#include "render/shapes.h"
#include "render/text_builds.h"
#include "resources/engine_ids.h"
#include "sndport/playback_service.h"
#include "text/txobject.h"
#include "spfile/spfile.h"
#include "spfileio/file_state.h"
#include "spfileio/spfileio.h"
#include "spload/load_state.h"
#include "spload/readers.h"
#include "startup/colors.h"

namespace {

constexpr DWORD kConvertedChange = 48;
constexpr WORD kPlaceholderTitle = 2;
constexpr WORD kPlaceholderBody = 3;
constexpr WORD kPlaceholderSubtitle = 4;
constexpr BYTE kDerivedLink = 0xFF;
constexpr BYTE kUnresolvedLink = 31;
constexpr LONG kSchemeLinks = 23;
constexpr LONG kMaxIntensity = 0xFFFF;
constexpr WORD kFillBit = 0x01;
constexpr LONG kButtonTextCode = 10;
constexpr LONG kBodyStyle = 5;
constexpr LONG kSecondLevelStyle = 6;
constexpr DWORD kTrimPack = 1;
constexpr DWORD kTrimAll = 4;
constexpr LONG kMinSlideTime = 500;
constexpr BYTE kCodeBits = 0x3F;
constexpr DWORD kPurgePictures = 0x08;

// Import effect flags.
constexpr WORD kLeavesAfterBuild = 0x02;
constexpr WORD kMediaAdvances = 0x08;
constexpr WORD kElementBuild = 0x10;
constexpr WORD kDelayed = 0x40;

// Flow codes whose targets must still be there.
constexpr BYTE kFlowSlide = 6;
constexpr BYTE kFlowMarker = 9;
constexpr BYTE kFlowRange = 25;

// Trigger bits a media item's own interaction gets: click, double click and
// the pointing finger.
constexpr SHORT kMediaTrigger = 0x01 | 0x02 | 0x80;

BYTE KindOf(const qxItem* item) { return static_cast<BYTE>(item->type & 0xFF); }
void SetKind(qxItem* item, BYTE kind) { item->type = type_code::kItemClass | kind; }
bool IsText(const qxItem* item) { return KindOf(item) == item_kind::kText; }
bool HasText(const qxItem* item) {
  return (IsText(item) || KindOf(item) == item_kind::kButton) && objItemTextEngine(item) != nullptr;
}

// Groups of the item style: pen width and height, shadow offsets.
constexpr size_t kPenWidth = 1;
constexpr size_t kPenHeight = 2;
constexpr size_t kShadowX = 3;
constexpr size_t kShadowY = 4;

// Flag bits of the item style that each kind keeps after an older file.
struct StyleRule {
  bool clearFill;    // 0x02
  bool clearShadow;  // 0x04
  bool setFrame;     // 0x01
};

StyleRule RuleFor(BYTE kind) {
  switch (kind) {
    case item_kind::kText: return {true, false, false};
    case item_kind::kPicture: return {true, true, true};
    case item_kind::kMovie: return {true, true, true};
    case item_kind::kActor: return {true, false, true};
    case item_kind::kOldChart:
    case item_kind::kGroup:
    case item_kind::kButton:
    case item_kind::kGroup2:
    case 20:
    case item_kind::kChart:
    case item_kind::kOle:
    case item_kind::kSound:
    case item_kind::kMCI: return {true, true, false};
    default: return {false, false, false};
  }
}

// Without a frame the pen is one unit wide and high; without a shadow its
// offsets are 0.
void spNormalizeItemStyle(qxItem* item) {
  const StyleRule rule = RuleFor(KindOf(item));
  qxItemStyle* style = item->style;
  WORD& flags = style->flags;
  if (rule.clearFill) {
    flags = static_cast<WORD>(flags & ~0x02);
    style->groups[kPenWidth].value = style->groups[kPenHeight].value = 1;
  }
  if (rule.clearShadow) {
    flags = static_cast<WORD>(flags & ~0x04);
    style->groups[kShadowX].value = style->groups[kShadowY].value = 0;
  }
  if (rule.setFrame) flags = static_cast<WORD>(flags | 0x01);
}

qxColor ColorOf(DWORD word) {
  return {static_cast<BYTE>(word & 0xFF), static_cast<BYTE>((word >> 8) & 0xFF), static_cast<BYTE>((word >> 16) & 0xFF),
          static_cast<BYTE>(word >> 24)};
}
DWORD WordOf(const qxColor& c) {
  return static_cast<DWORD>(c.red) | static_cast<DWORD>(c.green) << 8 | static_cast<DWORD>(c.blue) << 16 |
         static_cast<DWORD>(c.link) << 24;
}

// Gradient colours marked derived follow the pair's base colour, tinted by
// the pair's intensity.
void DeriveColours(qxDataPair* pair) {
  if (pair == nullptr || pair->values == nullptr) return;
  const LONG count = bxSizePtr(pair->values) / static_cast<LONG>(sizeof(LONG));
  const LONG percent = static_cast<LONG>(static_cast<WORD>(pair->es)) * 100 / kMaxIntensity;
  const qxColor base = pair->color;
  const COLORREF tinted =
      uiSetColor({0, RGB(base.red, base.green, base.blue), static_cast<WORD>(UISC_TINT | percent)});
  for (LONG k = 0; k < count; ++k) {
    if (ColorOf(static_cast<DWORD>(pair->values[k])).link != kDerivedLink) continue;
    pair->values[k] = static_cast<LONG>(
        WordOf({GetRValue(tinted), GetGValue(tinted), GetBValue(tinted), kDerivedLink}));
  }
}

// Links that lead nowhere are dropped and the actions that needed them switched off.
void RepairInteraction(qxInteraction* it) {
  if (it->media.data != nullptr && *static_cast<const CHAR*>(it->media.data) == '\0') {
    bxDisposPtr(it->media.data);
    it->media.data = nullptr;
  }
  const BYTE flow = it->targetFlags & kCodeBits;
  const bool gone = (flow == kFlowSlide && it->pageTargets[0] == nullptr) ||
                    (flow == kFlowMarker && it->markerTarget == nullptr) ||
                    (flow == kFlowRange && (it->pageTargets[0] == nullptr || it->pageTargets[1] == nullptr));
  if (gone) it->targetFlags = static_cast<BYTE>(it->targetFlags & ~kCodeBits);
  const BYTE action = it->secondFlags & kCodeBits;
  if (it->itemTargets[0] == nullptr && action >= 1 && action <= 7) {
    it->secondFlags = static_cast<BYTE>(it->secondFlags & ~kCodeBits);
    it->controlCommand = 0;
  }
}

// The length of the item's movie or sound in milliseconds; 0 unknown.
LONG MediaLength(const qxItem* item) {
  if (item->movie != nullptr) return reinterpret_cast<const qxMovie*>(item->movie)->duration;
  if (item->sound == nullptr) return 0;
  auto* sound = reinterpret_cast<qxSound*>(item->sound);
  if (sound->length == 0) sound->length = engine::playback().sndPortLength(sound);
  return sound->length;
}

bool IsMediaItem(const qxItem* item) { return item != nullptr && (item->movie != nullptr || item->sound != nullptr); }

// Running times saturate rather than wrap.
LONG AddTime(LONG time, int64_t more) {
  return static_cast<LONG>(std::clamp<int64_t>(int64_t{time} + more, 0, 0x7FFFFFFF));
}

LONG Position(LONG ms, LONG timing) {
  return static_cast<LONG>(std::min<int64_t>(int64_t{kTimelineEnd} * ms / std::max<LONG>(timing, 1), kTimelineEnd));
}

// Where a slide's build stands while the import's build orders are laid out.
struct SlideTiming {
  LONG position = 0;
  LONG time = 0;
  qxItem* media = nullptr;
};

class Converter {
 public:
  Converter(qxPresentation* p, BOOL oldFile, BOOL import, LONG done)
      : p_(p), oldFile_(oldFile != 0), import_(import != 0), done_(done) {
    masterStyles_ = oldFile_ || import_ ||
                    (p->textContext != nullptr && txGetStyleByNumber(p->textContext, 3) == nullptr);
  }

  bool masterStyles() const { return masterStyles_; }
  bool converts() const { return oldFile_ || import_; }

  // The masters whose placeholders are, in order, a title and a subtitle
  // (the title master) or a title and a body, and nothing else.
  void spFindTitleMasters() {
    for (qxPage* master = p_->firstMaster; master != nullptr; master = master->next) {
      std::vector<qxItem*> placeholders;
      for (qxItem* item = master->firstItem; item != nullptr; item = item->next) {
        if (item->placeholderKind != 0) placeholders.push_back(item);
      }
      if (placeholders.size() != 2 || !IsText(placeholders[0]) || !IsText(placeholders[1])) continue;
      qxItem* second = placeholders[1];
      if (placeholders[0]->placeholderKind != kPlaceholderTitle) continue;
      if (second->placeholderKind != kPlaceholderBody && second->placeholderKind != kPlaceholderSubtitle) continue;
      if (IsSubtitle(second)) {
        second->placeholderKind = kPlaceholderSubtitle;
        if (titleMaster_ == nullptr) titleMaster_ = master;
      } else if (bodyMaster_ == nullptr) {
        bodyMaster_ = master;
      }
    }
  }

  // Colours of the text context that an older file left unresolved take the
  // link of the first slide's scheme entry of the same colour.
  void RelinkContextColours() {
    const qxColorScheme* scheme = p_->firstSlide != nullptr ? clrGetScheme(p_->firstSlide) : p_->scheme;
    if (p_->textContext == nullptr || scheme == nullptr) return;
    const auto table = txColorTable(p_->textContext);
    for (size_t i = 0; i < table.size(); ++i) {
      if (table[i].second != kUnresolvedLink) continue;
      for (LONG slot = 0; slot < std::min<LONG>(kSchemeLinks, scheme->count); ++slot) {
        const qxColor& c = scheme->colors[slot];
        if (RGB(c.red, c.green, c.blue) != table[i].first) continue;
        txSetColorLink(p_->textContext, static_cast<LONG>(i), slot + 1);
        break;
      }
    }
  }

  void UpdateDefaultText() {
    qxObject* instance = p_->defaultText;
    if (instance == nullptr) return;
    txUpdateStyles(instance, 0, 1);
    txSelectAll(instance);
    txApplyStyle(instance, kBodyStyle, 0);
    txTrimMemory(instance, kTrimAll);
  }

  void Presentation() { Walk([this](qxPage* page) { Page(page); }); }

  // The second pass records the placeholder styles the first pass left.
  void SecondPass() {
    Walk([this](qxPage* page) {
      Progress(page);
      if (!masterStyles_) return;
      for (qxItem* item = page->firstItem; item != nullptr; item = objNextItemInTree(item)) {
        if (HasText(item)) spRecordPlaceholderStyle(item);
      }
    });
  }

  void Page(qxPage* page) {
    if (page == nullptr) return;
    Progress(page);
    if (converts() && page->type == type_code::kSlide) AddTitleFromMaster(page);
    if (page->target == nullptr) page->targetIsMarker = 0;
    const bool master = page->type == type_code::kMaster || page->type == type_code::kPrintMaster;
    const qxColorScheme* scheme = clrGetScheme(page);
    for (qxItem* item = page->firstItem; item != nullptr;) {
      qxItem* next = objNextItemInTree(item);
      spFixupItem(item, master, item->page == page ? scheme : nullptr);
      item = next;
    }
  }

  // Styles 2 to 6 of the text context from the best placeholder texts found.
  void spAdoptPlaceholderStyle() {
    for (size_t slot = 0; slot < best_.size(); ++slot) {
      qxObject* instance = objItemTextEngine(best_[slot]);
      if (instance == nullptr) continue;
      if (slot == kBodySlot) {
        AdoptParagraph(instance, 0, kBodyStyle);
        if (const LONG second = ParagraphOfStyle(instance, kSecondLevelStyle); second >= 0)
          AdoptParagraph(instance, second, kSecondLevelStyle);
      } else {
        AdoptParagraph(instance, 0, static_cast<LONG>(slot) + 2);
      }
      txSetSelection(instance, 0, 0, 0);
    }
  }

  // The import's build orders become timeline positions: two sweeps over
  // the build numbers in use (the first measures each slide, the second lays
  // the builds out over the slide's new duration), then the media links.
  void ConvertTiming() {
    for (LONG sweep = 0; sweep < 2; ++sweep) {
      timing_.clear();
      for (qxPage* slide = p_->firstSlide; slide != nullptr; slide = slide->next) {
        if (sweep == 1) SetSlideDuration(slide);
        timing_[slide] = {};
      }
      for (LONG n : buildOrders_) {
        for (qxPage* slide = p_->firstSlide; slide != nullptr; slide = slide->next) {
          for (qxItem* item = slide->firstItem; item != nullptr; item = objNextItemInTree(item)) {
            if (item->buildOrder == n) Build(slide, item);
          }
        }
      }
      if (sweep == 0) measured_ = timing_;
    }
    for (qxPage* slide = p_->firstSlide; slide != nullptr; slide = slide->next) {
      for (qxItem* item = slide->firstItem; item != nullptr; item = objNextItemInTree(item)) LinkTiming(slide, item);
    }
    for (qxPage* slide = p_->firstSlide; slide != nullptr; slide = slide->next) GiveMediaInteraction(slide);
  }

 private:
  static constexpr size_t kPresentationTitleSlot = 0;
  static constexpr size_t kSubtitleSlot = 1;
  static constexpr size_t kSlideTitleSlot = 2;
  static constexpr size_t kBodySlot = 3;

  template <typename Visit>
  void Walk(Visit visit) {
    for (qxPage* page = p_->firstSlide; page != nullptr; page = page->next) {
      visit(page);
      if (page->notes != nullptr) visit(page->notes);
    }
    for (qxPage* page = p_->firstMaster; page != nullptr; page = page->next) visit(page);
    for (qxPage* page = p_->firstPrintMaster; page != nullptr; page = page->next) visit(page);
  }

  void Progress(const qxPage* page) {
    if (page->type == type_code::kSlide || page->type == type_code::kMaster) engProgressUpdate(++done_, 1, nullptr);
  }

  // A second placeholder whose text is one level deep (no paragraph of a
  // bullet style) is a subtitle.
  static bool IsSubtitle(const qxItem* item) {
    qxObject* instance = objItemTextEngine(item);
    if (instance == nullptr) return false;
    if (item->placeholderKind == kPlaceholderSubtitle) return true;
    return txTextLength(instance) != 0 && ParagraphOfStyle(instance, kSecondLevelStyle) < 0 &&
           ParagraphOfStyle(instance, kBodyStyle) < 0;
  }

  static LONG ParagraphOfStyle(qxObject* instance, LONG style) {
    std::string text;
    LONG found = 0;
    for (LONG i = 0; txGetParagraphText(instance, i, &text, &found); ++i) {
      if (found == style) return i;
    }
    return -1;
  }

  static void AdoptParagraph(qxObject* instance, LONG paragraph, LONG style) {
    txSelectRange(instance, paragraph, 0, paragraph, 0);
    txUpdateStyles(instance, style, 0);
  }

  // The placeholder text each style is best taken from: a master's before a slide's, the first found.
  void spRecordPlaceholderStyle(qxItem* item) {
    if (txTextLength(objItemTextEngine(item)) == 0) return;
    const qxItem* master = item->masterItem;
    const WORD kind = item->placeholderKind != 0 ? item->placeholderKind
                      : master != nullptr        ? master->placeholderKind
                                                 : 0;
    const qxPage* owner = item->placeholderKind != 0 || master == nullptr ? item->page : master->page;
    size_t slot = 0;
    switch (kind) {
      case kPlaceholderTitle: slot = owner != nullptr && owner == titleMaster_ ? kPresentationTitleSlot : kSlideTitleSlot; break;
      case kPlaceholderSubtitle: slot = kSubtitleSlot; break;
      case kPlaceholderBody: slot = kBodySlot; break;
      default: return;
    }
    const auto onMaster = [](const qxItem* i) { return i->page != nullptr && i->page->type == type_code::kMaster; };
    if (best_[slot] == nullptr || (onMaster(item) && !onMaster(best_[slot]))) best_[slot] = item;
  }

  // A slide without its master's title gets its own copy of it, holding a blank.
  void AddTitleFromMaster(qxPage* slide) {
    qxPage* master = slide->master;
    if (master == nullptr) return;
    qxItem* title = nullptr;
    for (qxItem* item = master->firstItem; item != nullptr && title == nullptr; item = item->next) {
      if (item->placeholderKind == kPlaceholderTitle && IsText(item)) title = item;
    }
    if (title == nullptr) return;
    for (qxItem* item = slide->firstItem; item != nullptr; item = objNextItemInTree(item)) {
      if (item->masterItem == title) return;
    }
    qxItem* copy = objCopyItemTo(title, 0, 0);
    if (copy == nullptr) return;
    objLinkItem(slide, copy, kInsertFirst, nullptr);
    copy->page = slide;
    copy->masterItem = title;
    copy->placeholderKind = 0;
    if (qxObject* text = objItemTextEngine(copy)) {
      txSelectAll(text);
      txReplaceSelection(text, " ");
    }
  }

  // The page's colour scheme comes with the item when the item lies on the page walked.
  void spFixupItem(qxItem* item, bool onMaster, const qxColorScheme* scheme) {
    if (!onMaster && item->placeholderKind != 0) item->placeholderKind = 0;
    qxObject* instance = objItemTextEngine(item);
    bool prompted = false;
    if (instance != nullptr && IsText(item)) {
      if (item->placeholderKind != 0) {
        prompted = txTextLength(instance) == 0 && txPlaceholderPromptFor(item) != 0;
      } else {
        txTrimMemory(instance, kTrimPack);
      }
    }
    if (item->style != nullptr) {
      DeriveColours(item->style->dataPair);
      if (item->page != nullptr) clrResolveStyleColors(item->style, scheme != nullptr ? scheme : clrGetScheme(item->page));
    }
    if (converts() && HasText(item) && item->style != nullptr) ConvertText(item, prompted);
    switch (KindOf(item)) {
      case item_kind::kOle: OleWithoutData(item); break;
      case item_kind::kPicture:
        if (item->page != nullptr && item->page->background == item) SetKind(item, item_kind::kRectangle);
        break;
      case item_kind::kChart: {
        const qxSpan s = objGetItemSpan(item);
        objSetItemFrame(item, s.entryStart, s.entryEnd, s.exitStart, s.exitEnd);
        break;
      }
      case item_kind::kSound: SoundAcrossSlides(item); break;
      default: break;
    }
    if (item->interaction != nullptr) {
      for (qxItem* group = item->parent; group != nullptr; group = group->parent) {
        if (KindOf(group) == item_kind::kGroup && group->interaction == nullptr) SetKind(group, item_kind::kGroup2);
      }
      RepairInteraction(item->interaction);
    }
    if (converts() && item->style != nullptr) spNormalizeItemStyle(item);
    if (converts() && !objIsShapeKind(KindOf(item))) item->boundsFlags = static_cast<BYTE>(item->boundsFlags & ~0x3);
    // Only an import lays its build orders out.
    if (import_) buildOrders_.insert(item->buildOrder);
  }

  // An older text: a solid fill was its colour, the style's shadow goes into
  // the text, a button gets its text code, then the text is converted and
  // its placeholder style recorded (a prompt just made shows the styles as
  // they are, so it is not).
  void ConvertText(qxItem* item, bool prompted) {
    qxObject* instance = objItemTextEngine(item);
    qxItemStyle* style = item->style;
    if (IsText(item)) {
      if ((style->flags & kFillBit) != 0 && style->picture == nullptr && style->dataPair == nullptr &&
          style->fillPattern == 0) {
        style->flags = static_cast<WORD>(style->flags & ~kFillBit);
        txSetTextColor(instance, &style->colors[0], 0);
      }
      txSyncShadow(style, instance, 1);
    } else if (txLayoutCode(instance) == 0) {
      txSetLayoutCode(instance, kButtonTextCode);
    }
    spConvertTextItem(item);
    txUpdateStyles(instance, 0, 1);
    if (masterStyles_ && !prompted) spRecordPlaceholderStyle(item);
    txRebuildLines(instance);
  }

  // An OLE item that cannot show its object is kept as the picture it shows.
  static void OleWithoutData(qxItem* item) {
    const auto* ole = reinterpret_cast<const qxOleRecord*>(item->oleRecord);
    const bool objectData = ole != nullptr && (ole->storage != 0 || ole->object != nullptr);
    const bool picture = item->style != nullptr && item->style->picture != nullptr;
    if (objectData && picture) return;
    if (item->oleRecord != nullptr) objFreeOleRecord(item);
    SetKind(item, item_kind::kPicture);
  }

  // A sound that an older file plays across -n slides (its stored count
  // negative) gets a copy on each.
  static void SoundAcrossSlides(qxItem* item) {
    const LONG repeat = item->file.soundValue;
    if (repeat >= 0) return;
    item->file.soundValue = 1;
    qxPage* page = item->page;
    if (page == nullptr || page->type != type_code::kSlide) return;
    qxPage* slide = page->next;
    for (LONG n = -repeat; n > 0 && slide != nullptr; --n, slide = slide->next) {
      qxItem* copy = objCopyItemTo(item, 0, 0);
      if (copy == nullptr) return;
      objLinkItem(slide, copy, kInsertLast, nullptr);
      copy->page = slide;
    }
  }

  // One build step of an imported item, from where its slide's build stands.
  void Build(qxPage* slide, qxItem* item) {
    SlideTiming& at = timing_[slide];
    const LONG timing = objSlideTiming(slide);
    qxSpan span = objGetItemSpan(item);
    bool changed = false;
    if ((item->effectFlags & kDelayed) != 0) {
      at.time = AddTime(at.time, item->buildDelay);
      at.position = std::min(kTimelineEnd, at.position + Position(item->buildDelay, timing));
      span.entryStart = span.entryEnd = at.position;
      changed = true;
    }
    if ((item->effectFlags & kElementBuild) != 0) {
      LONG elements = 1;
      if (!objItemElementCount(item, &item->entry, &elements) || elements < 1) elements = 1;
      const LONG length = AddTime(0, int64_t{item->stepTime} * elements);
      span.entryStart = at.position;
      span.entryEnd = std::min(kTimelineEnd, at.position + Position(length, timing));
      at.time = AddTime(at.time, length);
      at.position = span.entryEnd;
      changed = true;
    }
    if ((item->effectFlags & kLeavesAfterBuild) != 0) {
      span.exitStart = span.exitEnd = span.entryEnd;
      changed = true;
    } else if (const LONG length = MediaLength(item); length > 0) {
      at.time = AddTime(at.time, length);
      if ((item->effectFlags & kMediaAdvances) != 0) at.position += Position(length, timing);
    }
    at.position = std::min(at.position, kTimelineEnd);
    if (!changed) return;
    span.exitStart = std::max(span.exitStart, span.entryEnd);
    span.exitEnd = std::max(span.exitEnd, span.exitStart);
    objSetItemFrame(item, span.entryStart, span.entryEnd, span.exitStart, span.exitEnd);
  }

  // The slide lasts as long as its builds, as its advance mode says.
  void SetSlideDuration(qxPage* slide) {
    const LONG running = measured_[slide].time;
    const LONG own = objSlideTiming(slide);
    LONG duration = running;
    switch (slide->advanceMode) {
      case 0:
      case 3: duration = AddTime(running, own); break;
      case 2:
      case 4: break;
      default: duration = std::max(running, own); break;
    }
    slide->duration = std::max(duration, kMinSlideTime);
  }

  // The media an interaction plays, the latest of a slide; an item without a
  // build of its own follows the built item it is linked to.
  void LinkTiming(qxPage* slide, qxItem* item) {
    if (item->interaction != nullptr) {
      for (qxItem* target : {item->interaction->itemTargets[0], item->interaction->soundItem}) {
        if (!IsMediaItem(target)) continue;
        qxItem*& latest = timing_[slide].media;
        if (latest == nullptr || objGetItemSpan(target).entryEnd > objGetItemSpan(latest).entryEnd) latest = target;
      }
    }
    const qxItem* built = item->linkedItem;
    if (item->buildOrder != 0 || built == nullptr || built->buildOrder == 0) return;
    const qxSpan s = objGetItemSpan(built);
    objSetItemFrame(item, s.entryStart, s.entryStart, s.exitEnd, s.exitEnd);
  }

  // The latest interactive media of a slide answers clicks of its own.
  void GiveMediaInteraction(qxPage* slide) {
    qxItem* media = std::exchange(timing_[slide].media, nullptr);
    if (media == nullptr) return;
    if (media->interaction == nullptr) {
      media->interaction = objNewInteraction();
      if (media->interaction == nullptr) return;
      media->interaction->ownerItem = media;
    }
    media->interaction->one = static_cast<SHORT>(media->interaction->one | kMediaTrigger);
  }

  qxPresentation* p_;
  bool oldFile_;
  bool import_;
  bool masterStyles_ = false;
  LONG done_;
  qxPage* titleMaster_ = nullptr;
  qxPage* bodyMaster_ = nullptr;
  std::array<qxItem*, 4> best_{};
  // The build order numbers seen, in order: the sweeps visit only these.
  std::set<LONG> buildOrders_;
  std::map<const qxPage*, SlideTiming> timing_;
  std::map<const qxPage*, SlideTiming> measured_;
};

LONG PageCount(const qxPage* first) {
  LONG n = 0;
  for (const qxPage* page = first; page != nullptr; page = page->next) ++n;
  return n;
}

}  // namespace

extern "C" void spConvertPresentation(qxPresentation* p, BOOL oldFile, BOOL import) {
  if (p == nullptr) return;
  if (oldFile) p->fitToScreen = 0;
  if (import) clrResolvePresentationColors(p);
  const LONG pages = PageCount(p->firstSlide) + PageCount(p->firstMaster);
  Converter convert(p, oldFile, import, pages);
  convert.spFindTitleMasters();
  if (convert.masterStyles()) convert.RelinkContextColours();
  // The file's fix-up reports the first third, the two passes the rest.
  engProgressBegin(3 * pages, reinterpret_cast<const CHAR*>(static_cast<uintptr_t>(ENG_IDS_INITIALIZING)));
  objRebindPresentation(p);
  // Binding again after a fix-up that bound nothing would change nothing.
  if (spFixupPresentation(p)) objRebindPresentation(p);
  if (convert.masterStyles()) convert.UpdateDefaultText();
  convert.Presentation();
  if (convert.masterStyles()) convert.spAdoptPlaceholderStyle();
  convert.SecondPass();
  if (import) convert.ConvertTiming();
  engProgressEnd();
  objNotifyChange(p, nullptr, kConvertedChange);
}

extern "C" void spFixupLoaded(qxPresentation* p, qxPage* page) {
  if (p == nullptr) return;
  if (page == nullptr) {
    spConvertPresentation(p, spCurrentFile().olderFileRead, FALSE);
    return;
  }
  spFixupPageWithMaster(p, page);
  objRebindSlide(page, p);
  if (page->notes != nullptr) objRebindSlide(page->notes, p);
  Converter fix(p, FALSE, FALSE, 0);
  fix.Page(page->notes);
  fix.Page(page);
}

extern "C" LONG spReadSlide(LONG file, qxPresentation* p, qxPage** slide) {
  if (slide != nullptr) *slide = nullptr;
  if (p == nullptr || slide == nullptr) return SPF_FAIL(engine_message::kDataMissing);
  qxPage* page = nullptr;
  LONG r = 0;
  {
    // The load state lives for the read alone; the slide is read as a top-level page.
    spLoadContext context;
    context.presentation = p;
    // A stream that no load is reading carries no header: it is of the current format.
    std::optional<spFileSession> session;
    if (spCurrentFile().file != file) {
      session.emplace(spFileSession::Kind::Load, file);
      session->state().olderFileRead = FALSE;
      session->state().formatVersion = kSpFormatVersion;
    }
    spLoadState& load = spLoad();
    const spLoadState outer = load;
    load = {};
    load.context = &context;
    load.loading = TRUE;
    EngState& engine = engState();
    qxPresentation* const fileContext = std::exchange(engine.fileContext, p);
    DWORD tag = 0;
    r = spReadTag(file, &tag);
    if (r == 0 && spFamilyOf(tag) != spFamily("SL")) r = SPF_FAIL(engine_message::kBadTag);
    if (r == 0 && (page = objNewSlide()) == nullptr) r = SPF_FAIL(engine_message::kNoMemory);
    if (r == 0) {
      load.soundPage = page;
      // A failed read frees the slide it was given.
      r = spReadPageRecord(file, tag, &page);
    }
    engine.fileContext = fileContext;
    load = outer;
  }
  if (r != 0 || page == nullptr) {
    if (page != nullptr) objFreeSlide(page);
    return r != 0 ? r : SPF_FAIL(engine_message::kDataMissing);
  }
  objRebindSlide(page, p);
  // Stored values come at the scale the presentation was read at (the same scale changes nothing).
  const qxScaleRecord& stored = p->file.readScale;
  if (stored.resolutionX != 0 && stored.resolutionY != 0) objRescaleSlideItems(page, &stored, &p->scale, TRUE, FALSE);
  spFixupLoaded(p, page);
  *slide = page;
  return 0;
}

extern "C" void spFinishImport(qxPresentation* p) {
  if (p == nullptr) return;
  const qxScaleRecord screen = engScreenScale();
  for (qxPage* slide = p->firstSlide; slide != nullptr; slide = slide->next)
    objRescaleSlideItems(slide, &engState().referenceScale, &screen, TRUE, FALSE);
  spConvertPresentation(p, FALSE, TRUE);
  objPurgeUnusedResources(p, kPurgePictures);
}
