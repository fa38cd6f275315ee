// The presentation optimizer (#350, #351): one walk that either reports
// which optimisations would change something or makes the chosen ones,
// with the views told once at the end; and the conversion of items into
// pictures (#352).
#include <qnden50/editing.h>
#include <qnden50/objects.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <map>
#include <set>
#include <unordered_set>
#include <vector>

#include <qndul50/colorreduce.h>

#include "errors/error_state.h"
#include "library/module_table.h"
#include "loader/flburst.h"
#include "loader/media_loader.h"
#include "model/model.h"
#include "model/timeline.h"
#include "objects/animation_styles.h"
#include "objects/object_list.h"
#include "render/item_tree.h"
#include "render/picture_paint.h"
#include "render/text_builds.h"
#include "services/services.h"
#include "objects/item_bounds.h"
#include "spload/transitions.h"
#include "render/render_to_bitmap.h"
#include "views/notice_sink.h"

namespace {

constexpr LONG kRecordSize = 92;
constexpr DWORD kPresentationChanged = 10;
constexpr LONG kItemUpdate = 15;
constexpr LONG kPageUpdate = 4;
// Announce looks for any mark other than kBatchUnchanged, so a record whose mark is merely 0 also
// counts as changed.
constexpr LONG kChanged = 0;
constexpr LONG kUnusedKinds = 223;  // every kind but the masters
// Milliseconds; lengths on the timeline are converted before they are compared with it.
constexpr LONG kTextTimeLimit = 3000;
// Milliseconds per text element: analysis reports a group only when its slowest and fastest
// transitions differ by more than this.
constexpr LONG kEvenTolerance = 20;
constexpr WORD kStyleFilled = 0x01;
constexpr WORD kStyleKeepsTiming = 0x80;
constexpr LONG kConvertKeepMask = 4;

// The record's words by their number.
enum Word : int {
  // Switch subtracts 2, so kGradients is switches[0], kColorDepth (16) is switches[14] and
  // kEvenOther (21) is switches[19]. A name inserted in the middle would renumber those after it
  // up to kColorDepth and break the record's layout.
  kGradients = 2, kConvertImage, kLargeAnimation, kCommonImages, kImageFormats, kCompressed, kResizeAnimations,
  kHighPriorityMovies, kReduceTextTimes, kResizeBitmaps, kEvenText, kAnimationsToFront, kPurge,
  kSeparateMovies, kColorDepth, kEvenOther = 21
};

BYTE KindOf(const qxItem* item) { return static_cast<BYTE>(item->type & 0xFF); }

// A pattern alone is not enough: a transition whose start and end coincide counts as none.
// LargeAnimation and CutAround use this to switch a transition off while its pattern stays.
bool EntryAnimates(const qxItem* item) { return item->entry.pattern != nullptr && item->entry.start != item->entry.end; }
bool ExitAnimates(const qxItem* item) { return item->exit.pattern != nullptr && item->exit.end != item->exit.start; }

bool IsMovieItem(const qxItem* item) {
  const auto* movie = reinterpret_cast<const qxMovie*>(item->movie);
  return movie != nullptr && movie->player != nullptr;
}

// The reverse of taking &picture->head, so it holds only while head is the first member of a
// picture.
qxPicture* PictureOf(qxMediaResource* resource) { return reinterpret_cast<qxPicture*>(resource); }

// Takes 64 bits, so a position plus a shift is summed in full before it is cut to the timeline.
LONG Clamp(long long v) { return static_cast<LONG>(std::clamp<long long>(v, 0, kTimelineEnd)); }

void SetSpan(qxItem* item, const qxSpan& s) {
  objSetItemFrame(item, s.entryStart, s.entryEnd, s.exitStart, s.exitEnd);
  item->batchMark = kChanged;
}

// One object serves one run. Analysis and application share the code of each check: it works out
// what would change, and in analysis it returns through Found before the first write. A new check
// must keep that order. When applying, whatever a check alters gets its batchMark set to kChanged,
// or joins changedPictures_, because the closing notices are drawn from those alone.
class Optimizer {
 public:
  Optimizer(qxPresentation* p, std::vector<qxPage*> pages, qxOptimizeRecord* r, bool analyse, bool whole)
      : p_(p), pages_(std::move(pages)), r_(r), analyse_(analyse), whole_(whole) {}

  void Run() {
    if (analyse_) {
      // The switches are where an analysis puts its results, so the caller's values are cleared
      // first; one left at 1 would make Wanted skip that check.
      std::fill(std::begin(r_->switches), std::end(r_->switches), 0);
      r_->animationStyle = r_->animationFlags = 0;
    } else {
      // Only "Convert To Image" changes items of other pages than the one
      // being checked; without it, each target page's items are marked
      // unchanged as they are gathered.
      const std::unordered_set<qxPage*> distinct(pages_.begin(), pages_.end());
      // A slide list may name a slide twice. Gathering it a second time with marking would wipe
      // the changes noted the first time, so with duplicates all items are marked up front
      // instead. The same holds when Convert To Image may already have changed items of a page
      // that is gathered later.
      if (!Wanted(kConvertImage) && distinct.size() == pages_.size()) markedInGather_ = std::move(distinct);
      optBatchNotices(1);
    }
    if (whole_) {
      // These three work on the presentation's resources rather than on slides, so they run only
      // when the presentation itself is the target.
      ImageFormats();
      Purge();
      ColorDepth();
    }
    const bool evenText = Wanted(kEvenText) || Wanted(kEvenOther);
    const bool earlyNotices = !analyse_ && whole_ && !markedInGather_.empty();
    LONG slideIndex = 0;
    for (qxPage* page : pages_) {
      Gather(page, markedInGather_.count(page) != 0);
      LargeAnimation(page);
      // The move changed the page's order, so the items are gathered again, this time without
      // marking, which would wipe the marks of the moved ones.
      if (AnimationsToFront(page)) Gather(page, false);
      for (qxItem* item : items_) {
        Gradients(item);
        ConvertImage(item);
        ResizeToDisplay(item, kResizeAnimations, item->actor != nullptr);
        HighPriorityMovie(item);
        SeparateMovies(item);
        ReduceTextTimes(page, item);
        ResizeToDisplay(item, kResizeBitmaps, item->style != nullptr && item->style->picture != nullptr);
        if (evenText && KindOf(item) == item_kind::kText) texts_.push_back({page, item});
      }
      if (!analyse_ && r_->animationStyle != 0) {
        const LONG f = r_->animationFlags;
        optApplyAnimationStyle(p_, page, nullptr, r_->animationStyle, f & anim_option::kTextPauses,
                               f & anim_option::kAnimateCharts, f & anim_option::kChartPauses,
                               f & anim_option::kOptimizeTimelines);
      }
      // Over the whole presentation, a slide that nothing later can change
      // (the even text times change only text items) is announced now, while
      // its records are at hand, as long as every slide before it was.
      if (earlyNotices && (texts_.empty() || texts_.back().first != page) && announced_ == slideIndex) {
        // Announced slides must form an unbroken run from the first, since only their number is
        // kept. If the second of three slides has text items, announced_ stays 1; the third slide
        // has index 2, fails the test and waits for the end with the second.
        Announce(page);
        ++announced_;
      }
      ++slideIndex;
    }
    // Has to follow the page loop: it evens out times across pages and needs texts_ complete and
    // the spans as the other checks left them.
    optEvenTextTransitions();
    objNotifyChange(p_, nullptr, kPresentationChanged);
    if (!analyse_) optBatchNotices(0);
  }

 private:
  LONG& Switch(int word) { return r_->switches[word - 2]; }
  // The page's items in depth-first order, gathered once for all its checks
  // (and with `mark`, marked unchanged).
  void Gather(qxPage* page, bool mark) {
    items_.clear();
    for (qxItem* item = page->firstItem; item != nullptr; item = objNextItemInTree(item)) {
      objPrefetchItem(item);
      if (mark) item->batchMark = kBatchUnchanged;
      items_.push_back(item);
    }
    // The checks read the style's fill data and its flags.
    for (const qxItem* item : items_) {
      if (item->style == nullptr) continue;
      __builtin_prefetch(&item->style->dataPair);
      __builtin_prefetch(&item->style->flags);
    }
  }
  // Analysis skips what it already found, application what was not chosen.
  bool Wanted(int word) { return Switch(word) != (analyse_ ? 1 : 0); }
  // In analysis this also turns Wanted false for the word, so the first hit ends that check for
  // the items and pages still to come. When applying, Wanted is true for a switch that is not 0.
  void Found(int word) { Switch(word) = 1; }

  template <typename F>
  void ForEachPage(F&& f) {
    // Slides come before masters and in list order; the closing pass counts announced_ down over
    // the first slides and depends on it.
    for (qxPage* page = p_->firstSlide; page != nullptr; page = page->next) f(page);
    for (qxPage* page = p_->firstMaster; page != nullptr; page = page->next) f(page);
  }

  // Flag 1 marks every page and item unchanged; flag 0 announces every
  // record whose mark moved and sets the marks back to 0.
  void optBatchNotices(LONG flag) {
    if (flag != 0) {
      ForEachPage([this](qxPage* page) {
        page->batchMark = kBatchUnchanged;
        if (page->background != nullptr) page->background->batchMark = kBatchUnchanged;
        // Gather marks the items of these pages as it reads them, which saves one walk over each.
        // The page and its background still have to be marked here.
        if (markedInGather_.count(page) != 0) return;
        for (qxItem* item = page->firstItem; item != nullptr; item = objNextItemInTree(item))
          item->batchMark = kBatchUnchanged;
      });
      return;
    }
    auto* presentation = reinterpret_cast<qxObject*>(p_);
    ForEachPage([&](qxPage* page) {
      // Announce leaves the marks at 0, the same value as kChanged, so a second pass over a slide
      // already announced would report its items as changed. The count is used up over the leading
      // slides, and from 0 on each page is announced.
      if (announced_ == 0 || page->type != type_code::kSlide) Announce(page);
      else --announced_;
    });
    // Only resources still listed are named: a purge may have freed others.
    for (qxMediaResource* r = p_->firstPicture; r != nullptr; r = r->next) {
      if (changedPictures_.count(r) == 0) continue;
      engine::notices().vwUpdateNotice(nullptr, reinterpret_cast<qxObject*>(r), kItemUpdate);
      engine::notices().vwChangeNotice(nullptr, presentation, reinterpret_cast<qxObject*>(r), 0);
    }
  }

  // Announces the page's records whose marks moved and sets the marks back to 0.
  void Announce(qxPage* page) {
    // A background gets no notice of its own; its change is passed on as a change of the page, so
    // this must come before the page's mark is tested.
    if (page->background != nullptr && page->background->batchMark != kBatchUnchanged) page->batchMark = kChanged;
    for (qxItem* item = page->firstItem; item != nullptr; item = objNextItemInTree(item)) {
      if (item->batchMark != kBatchUnchanged) {
        engine::notices().vwUpdateNotice(nullptr, reinterpret_cast<qxObject*>(item), kItemUpdate);
        engine::notices().vwChangeNotice(nullptr, reinterpret_cast<qxObject*>(page), reinterpret_cast<qxObject*>(item), 0);
      }
      item->batchMark = 0;
    }
    if (page->background != nullptr) page->background->batchMark = 0;
    if (page->batchMark != kBatchUnchanged) {
      engine::notices().vwUpdateNotice(nullptr, reinterpret_cast<qxObject*>(page), kPageUpdate);
      engine::notices().vwChangeNotice(nullptr, reinterpret_cast<qxObject*>(p_), reinterpret_cast<qxObject*>(page), 0);
    }
    page->batchMark = 0;
  }

  // Presentation checks.
  std::vector<qxPicture*> Pictures() {
    // Copied out first, so the callers' loops do not follow the list's links while they load and
    // replace picture data.
    std::vector<qxPicture*> out;
    for (qxMediaResource* r = p_->firstPicture; r != nullptr; r = r->next) out.push_back(PictureOf(r));
    return out;
  }

  // Called once the picture's data has been loaded: records it as a plain DIB, no longer in its
  // former format, and notes it for the closing notices. Format 0 is also what makes ImageFormats
  // pass over it next time.
  void KeptNative(qxPicture* picture) {
    picture->format = 0;
    picture->state.kind = media_kind::kDib;
    picture->loadOption = 0;
    changedPictures_.insert(&picture->head);
  }

  void ImageFormats() {
    if (!Wanted(kImageFormats)) return;
    for (qxPicture* picture : Pictures()) {
      const bool loaded = picture->dib != 0 || picture->bitmap != 0;
      if (!loaded || picture->format == 0 || picture->format == 1) continue;
      if (analyse_) return Found(kImageFormats);
      if (flbLoadMedia(&picture->state, p_, picture) == 0) KeptNative(picture);
    }
  }

  void Purge() {
    if (!Wanted(kPurge)) return;
    if (analyse_) {
      DWORD mask = 0;
      if (qxQueryUnusedResources(reinterpret_cast<qxObject*>(p_), kUnusedKinds, &mask) == qxOK && mask != 0) {
        Found(kPurge);
      }
      return;
    }
    objPurgeUnusedResources(p_, kUnusedKinds);
  }

  // The picture's DIB on a palette of its own colours; FALSE when it cannot be made.
  static bool ToEightBits(qxPicture* picture) {
    if (picture->dib == 0) return false;
    void* source = GlobalLock(picture->dib);
    if (source == nullptr) return false;
    bxPackedDib converted = bxDib24toDib8(source, nullptr, HPALETTE{}, FALSE);
    GlobalUnlock(picture->dib);
    if (converted == nullptr) return false;
    // The old block is freed only once the new one exists, so a failed conversion leaves the
    // picture with its data. GlobalHandle turns the returned pointer back into the handle that the
    // record stores.
    GlobalFree(picture->dib);
    picture->dib = GlobalHandle(converted);
    return true;
  }

  void ColorDepth() {
    if (!Wanted(kColorDepth)) return;
    for (qxPicture* picture : Pictures()) {
      if (picture->bitCount < 9) continue;
      if (analyse_) return Found(kColorDepth);
      // The order in the condition matters: the data must be loaded before ToEightBits looks for a
      // DIB to convert.
      if (flbLoadMedia(&picture->state, p_, picture) != 0 || !ToEightBits(picture)) continue;
      picture->bitCount = 8;
      KeptNative(picture);
    }
  }

  // Page checks.
  void LargeAnimation(qxPage* page) {
    if (!Wanted(kLargeAnimation)) return;
    const RECT pr = page->pageSetup != nullptr ? page->pageSetup->unscaled : p_->pageSetup.unscaled;
    const long long pageArea = static_cast<long long>(pr.right - pr.left) * (pr.bottom - pr.top);
    int large = 0;
    bool haveCharts = false;
    LONG spanStart = 0, spanEnd = 0;
    for (qxItem* item : items_) {
      const RECT& f = item->frame.unscaled;
      const long long area = static_cast<long long>(f.right - f.left) * (f.bottom - f.top);
      // Items under a quarter of the page are ignored. On a 100 by 100 page, 50 by 50 gives 2500 *
      // 4 = 10000 and counts as large, while 49 by 50 gives 9800 and does not.
      if (area * 4 < pageArea || !objItemAnimates(item)) continue;
      qxSpan s = objGetItemSpan(item);
      if (item->chart != nullptr) {
        // The chart's busy stretch runs from its first real transition to the end of its last, so
        // a missing entry or exit does not stretch it.
        const LONG start = EntryAnimates(item) ? s.entryStart : s.exitStart;
        const LONG end = ExitAnimates(item) ? s.exitEnd : s.entryEnd;
        if (!haveCharts) {
          haveCharts = true;
          spanStart = start;
          spanEnd = end;
          continue;
        }
        long long shift = 0;
        // The first chart fixes the taken stretch and later ones are moved clear of it. With 1000
        // to 3000 taken, a chart entering at 2000 is shifted by 1000 and enters at 3000. All four
        // positions move together, so lengths are kept except where Clamp cuts at an end of the
        // timeline.
        if (s.entryStart >= spanStart && s.entryStart < spanEnd) shift = spanEnd - s.entryStart;
        else if (s.entryStart < spanStart) shift = spanStart - s.exitEnd;
        if (shift == 0) continue;
        if (analyse_) return Found(kLargeAnimation);
        SetSpan(item, {Clamp(s.entryStart + shift), Clamp(s.entryEnd + shift), Clamp(s.exitStart + shift),
                       Clamp(s.exitEnd + shift)});
        s = objGetItemSpan(item);
        // The taken stretch grows to cover the moved chart, using the span read back after
        // clamping, so the next chart is kept clear of both.
        spanStart = std::min(spanStart, EntryAnimates(item) ? s.entryStart : s.exitStart);
        spanEnd = std::max(spanEnd, ExitAnimates(item) ? s.exitEnd : s.entryEnd);
        continue;
      }
      // The first two large items keep their transitions and the third and later ones lose them.
      // Charts are handled above and do not add to this count.
      if (++large < 3) continue;
      if (analyse_) return Found(kLargeAnimation);
      // Entry and exit shrink to nothing at the outer ends, so the item still occupies the same
      // stretch of the timeline but no longer animates.
      SetSpan(item, {s.entryStart, s.entryStart, s.exitEnd, s.exitEnd});
    }
  }

  static LONG Finish(const qxItem* item) { return ExitAnimates(item) ? item->exit.end : item->entry.end; }

  // From the back of the page's list, the animated item that finishes last
  // among those up to each place moves to it. The items' animation and finish
  // do not change while they move, so they are read once. TRUE when an item moved.
  bool AnimationsToFront(qxPage* page) {
    if (!Wanted(kAnimationsToFront)) return false;
    bool moved = false;
    std::vector<FrontEntry>& list = front_;
    list.clear();
    // Follows next only, unlike Gather: just the page's top-level items are reordered, and an item
    // takes its children along.
    for (qxItem* q = page->firstItem; q != nullptr; q = q->next) list.push_back({q, objItemAnimates(q), Finish(q)});
    // best[i]: the animated item finishing last among places 0 to i (the
    // later place of equal finishes), -1 for none.
    std::vector<ptrdiff_t>& best = best_;
    best.resize(list.size());
    const auto rank = [&](ptrdiff_t from, ptrdiff_t to) {
      for (ptrdiff_t i = from; i <= to; ++i) {
        const ptrdiff_t before = i > 0 ? best[i - 1] : -1;
        // On equal finishes the later place wins, so an item already behind its equal is not moved
        // needlessly.
        best[i] = list[i].animates && (before < 0 || list[i].finish >= list[before].finish) ? i : before;
      }
    };
    rank(0, static_cast<ptrdiff_t>(list.size()) - 1);
    // With A, B, C finishing at 5, 9 and 7, best is 0, 1, 1. At place 2 the latest is B, which
    // moves behind C; at place 1 the latest is then C, already there. The order ends as A, C, B,
    // finishing at 5, 7, 9. Items that do not animate are left in front of those that do.
    for (ptrdiff_t at = static_cast<ptrdiff_t>(list.size()) - 1; at >= 0;) {
      const ptrdiff_t latest = best[at];
      if (latest < 0 || latest == at) {
        --at;
        continue;
      }
      if (analyse_) {
        Found(kAnimationsToFront);
        return false;
      }
      const FrontEntry entry = list[latest];
      objUnlinkItem(entry.item, FALSE);
      objLinkItem(page, entry.item, kInsertAfter, list[at].item);
      entry.item->page = page;
      entry.item->batchMark = kChanged;
      page->batchMark = kChanged;
      moved = true;
      // The item now follows the one at `at`, which moves down one place.
      list.erase(list.begin() + latest);
      list.insert(list.begin() + at, entry);
      --at;
      // Places below latest did not shift, so their entries in best still hold, and places above
      // at are settled. Only the stretch between needs ranking again.
      rank(latest, at);
    }
    return moved;
  }

  // Item checks.
  void Gradients(qxItem* item) {
    if (!Wanted(kGradients)) return;
    qxItemStyle* style = item->style;
    if (style == nullptr || (style->flags & kStyleFilled) == 0 || (style->flags & kStyleKeepsTiming) != 0) return;
    qxDataPair* pair = style->dataPair;
    if (pair == nullptr || pair->values == nullptr || pair->kind < 2) return;
    if (pair->reference < 3 && style->fillPattern != 0 && style->fillPattern != 16) return;
    if (!objItemAnimates(item)) return;
    if (analyse_) return Found(kGradients);
    // Reduces the pair to one of its two colours. Reference 4 with value 3 gives c = 1 and the
    // second colour; reference 5 with value 2 also gives 1. With other references, values 0 and 3
    // give the first colour, and so does any style that has a picture.
    LONG c = pair->value;
    if (pair->reference == 4) c &= 1;
    if (pair->reference == 5) c = (c == 1 || c == 2) ? 1 : 0;
    const bool second = style->picture == nullptr && c != 0 && c != 3;
    // The colour has to be copied out before the pair that holds it is freed.
    std::memcpy(&style->colors[0], &pair->values[second ? 1 : 0], sizeof(qxColor));
    objFreeDataPair(pair);
    style->dataPair = nullptr;
    item->batchMark = kChanged;
  }

  void ConvertImage(qxItem* item) {
    if (!Wanted(kConvertImage) || item->style == nullptr) return;
    qxPicture* old = PictureOf(item->style->picture);
    if (old == nullptr || (old->metafile == 0 && old->drawingData == 0)) return;
    if (analyse_) return Found(kConvertImage);
    // Taken before the conversion, as the size to look for among other items that share the old
    // picture.
    const LONG width = item->frame.unscaled.right - item->frame.unscaled.left;
    const LONG height = item->frame.unscaled.bottom - item->frame.unscaled.top;
    if (objConvertItem(item, kConvertKeepMask, 0) != 0) return;
    item->batchMark = kChanged;
    qxMediaResource* replacement = item->style != nullptr ? item->style->picture : nullptr;
    ForEachPage([&](qxPage* page) {
      for (qxItem* other = page->firstItem; other != nullptr; other = objNextItemInTree(other)) {
        // An item showing the same old picture at exactly the same size takes over the replacement
        // and needs no conversion of its own. Another size is left for that item's own turn. The
        // old picture is used only as an address to compare here.
        if (other == item || other->style == nullptr || other->style->picture != &old->head) continue;
        const RECT& f = other->frame.unscaled;
        if (f.right - f.left != width || f.bottom - f.top != height) continue;
        other->style->picture = replacement;
        other->batchMark = kChanged;
      }
    });
  }

  void ResizeToDisplay(qxItem* item, int word, bool applies) {
    if (!Wanted(word) || !applies) return;
    RECT shown{};
    objItemDisplayRect(item, &shown);
    const RECT& f = item->frame.unscaled;
    // Only the sizes are compared; a rectangle that is merely elsewhere is no reason to resize.
    if (shown.right - shown.left == f.right - f.left && shown.bottom - shown.top == f.bottom - f.top) return;
    if (shown.right <= shown.left || shown.bottom <= shown.top) return;
    if (analyse_) return Found(word);
    objSetItemBounds(item, &shown, 0, TRUE);
    item->batchMark = kChanged;
  }

  // A transition [a, b] against the play span [start, end]; TRUE when it changed.
  static bool CutAround(LONG& a, LONG& b, LONG start, LONG end, bool entry) {
    // With a movie playing from 1000 to 3000, an entry of 500 to 3500 or 500 to 2000 becomes 500
    // to 1000, one of 2000 to 4000 becomes 3000 to 4000, and one of 1500 to 2500 shrinks to
    // nothing at 1500. An exit lying inside shrinks to its end instead, and one covering the whole
    // play keeps the part after it.
    if (a <= start && b >= end) {
      (entry ? b : a) = entry ? start : end;
    } else if (a < start && b > start && b < end) {
      b = start;
    } else if (a >= start && b <= end) {
      (entry ? b : a) = entry ? a : b;
    } else if (a > start && a < end && b > end) {
      a = end;
    } else {
      return false;
    }
    return true;
  }

  void HighPriorityMovie(qxItem* movie) {
    if (!Wanted(kHighPriorityMovies) || !IsMovieItem(movie)) return;
    // The movie plays between its own transitions, so the span to keep free starts where its entry
    // ends and stops where its exit starts.
    const LONG start = movie->entry.end, end = movie->exit.start;
    for (qxItem* other : items_) {
      if (other == movie || IsMovieItem(other)) continue;
      qxSpan s = objGetItemSpan(other);
      const qxSpan before = s;
      if (EntryAnimates(other)) CutAround(s.entryStart, s.entryEnd, start, end, true);
      if (ExitAnimates(other)) CutAround(s.exitStart, s.exitEnd, start, end, false);
      // Comparing whole spans decides whether there is anything to do, so a transition already of
      // no length is neither reported nor written.
      if (std::memcmp(&s, &before, sizeof s) == 0) continue;
      if (analyse_) return Found(kHighPriorityMovies);
      SetSpan(other, s);
    }
  }

  void SeparateMovies(qxItem* movie) {
    if (!Wanted(kSeparateMovies) || !IsMovieItem(movie)) return;
    const LONG start = movie->entry.end, end = movie->exit.start;
    for (qxItem* other : items_) {
      if (other == movie || !IsMovieItem(other)) continue;
      qxSpan s = objGetItemSpan(other);
      const LONG os = s.entryEnd, oe = s.exitStart;
      if (os >= end || oe <= start) continue;
      if (analyse_) return Found(kSeparateMovies);
      // The other movie keeps the part outside this one's play. Against 1000 to 3000, one playing
      // 0 to 3500 has 1000 free before and 500 after, so it stops at 1000; one playing 2000 to
      // 4000 starts at 3000 instead.
      if (oe < end || (os <= start && oe - end < start - os)) {
        s.exitStart = start;
        // Without a real exit transition its end moves along, or the gap between the two positions
        // would turn into one. The entry below is treated the same way.
        if (!ExitAnimates(other)) s.exitEnd = start;
      } else {
        s.entryEnd = end;
        if (!EntryAnimates(other)) s.entryStart = end;
      }
      SetSpan(other, s);
    }
  }

  void ReduceTextTimes(qxPage* page, qxItem* item) {
    if (!Wanted(kReduceTextTimes) || KindOf(item) != item_kind::kText || item->style == nullptr) return;
    if ((item->style->flags & kStyleKeepsTiming) != 0 || !objItemAnimates(item)) return;
    // At least 1, because the limit below is divided by it.
    const long long timing = std::max<LONG>(objSlideTiming(page), 1);
    qxSpan s = objGetItemSpan(item);
    const long long entryMs = (s.entryEnd - s.entryStart) * timing / kTimelineEnd;
    const long long exitMs = (s.exitEnd - s.exitStart) * timing / kTimelineEnd;
    if (entryMs <= kTextTimeLimit && exitMs <= kTextTimeLimit) return;
    if (analyse_) return Found(kReduceTextTimes);
    // The limit as a length on this slide's timeline: on a slide of 12000 ms, 3000 ms is a quarter
    // of kTimelineEnd. The entry keeps its start and the exit its end, so the time saved goes to
    // the still part between them.
    const LONG limit = static_cast<LONG>(kTextTimeLimit * static_cast<long long>(kTimelineEnd) / timing);
    if (entryMs > kTextTimeLimit) s.entryEnd = s.entryStart + limit;
    if (exitMs > kTextTimeLimit) s.exitStart = s.exitEnd - limit;
    SetSpan(item, s);
  }

  // "Even Text Transition Times" over every page of the target.
  struct Transition {
    qxItem* item;
    bool exit;
    LONG elements;
    long long timing;
    LONG start, end;            // positions
    // How far the transition may grow: an entry from 0 to the middle of the item's still part, an
    // exit from there to the end of the timeline. The two can therefore never grow into each
    // other.
    LONG windowStart, windowEnd;
    double perElement;  // milliseconds
  };

  // Items are evened out only against others of the same group. Direction 3 gives group 2, and
  // values outside 1 to 4 fall into the nearest group. The packed words are copied, so unpacking
  // leaves the item's own block alone.
  static LONG GroupOf(const qxItem* item, const qxFillRecord& fill) {
    const auto* block = static_cast<const qxTransitionParams*>(fill.pattern);
    if (KindOf(item) != item_kind::kText || block == nullptr) return 0;
    qxBuildParams params{};
    params.packed[0] = static_cast<DWORD>(block->parameters[0]);
    params.packed[1] = static_cast<DWORD>(block->parameters[1]);
    objUnpackTransitionParams(&params, FALSE);
    return std::clamp<LONG>(params.direction - 1, 0, 3);
  }

  void optEvenTextTransitions() {
    const bool wantText = Wanted(kEvenText), wantOther = Wanted(kEvenOther);
    if (!wantText && !wantOther) return;
    std::map<std::pair<int, LONG>, std::vector<Transition>> groups;
    // The tightest window of all transitions, in milliseconds per element. It caps the common time
    // in every group.
    double smallest = 1e18;
    const qxPage* timed = nullptr;
    long long timing = 1;
    for (const auto& [page, item] : texts_) {
      // texts_ is in page order, so the slide's timing is worked out once per run of items from
      // one page.
      if (page != timed) {
        timed = page;
        timing = std::max<LONG>(objSlideTiming(page), 1);
      }
      if (KindOf(item) != item_kind::kText) continue;
      const int word = item->text != nullptr ? kEvenText : kEvenOther;
      if (!(word == kEvenText ? wantText : wantOther)) continue;
      const qxSpan s = objGetItemSpan(item);
      const LONG middle = (s.entryEnd + s.exitStart) / 2;
      for (bool exit : {false, true}) {
        if (exit ? !ExitAnimates(item) : !EntryAnimates(item)) continue;
        const qxFillRecord& fill = exit ? item->exit : item->entry;
        LONG n = 0;
        objItemElementCount(item, &fill, &n);
        n = std::max<LONG>(n, 1);
        Transition t{item, exit, n, timing, exit ? s.exitStart : s.entryStart, exit ? s.exitEnd : s.entryEnd,
                     exit ? middle : 0, exit ? kTimelineEnd : middle, 0};
        t.perElement = static_cast<double>(t.end - t.start) * timing / kTimelineEnd / n;
        smallest = std::min(smallest, static_cast<double>(t.windowEnd - t.windowStart) * timing / kTimelineEnd / n);
        groups[{word, GroupOf(item, fill)}].push_back(t);
      }
    }
    if (analyse_) {
      for (auto& [key, members] : groups) {
        if (Switch(key.first) == 1) continue;
        const auto [lo, hi] = std::minmax_element(members.begin(), members.end(), [](auto& a, auto& b) {
          return a.perElement < b.perElement;
        });
        if (hi->perElement - lo->perElement > kEvenTolerance) Found(key.first);
      }
      return;
    }
    // When text times are being reduced too, the group takes its shortest time; otherwise it takes
    // the mean.
    const bool minimum = Switch(kReduceTextTimes) != 0;
    for (auto& [key, members] : groups) {
      if (members.size() < 2) continue;
      double d = members.front().perElement;
      for (size_t i = 1; i < members.size(); ++i) {
        // A running mean: 10, 20 and 60 give 10, then 15, then 30.
        d = minimum ? std::min(d, members[i].perElement) : d + (members[i].perElement - d) / static_cast<double>(i + 1);
      }
      d = std::min(d, smallest);
      for (Transition& t : members) Even(t, d);
    }
  }

  static void Even(const Transition& t, double perElement) {
    // The inverse of the perElement sum: 100 ms for each of 20 elements is 2000 ms, which on a
    // slide of 10000 ms is a fifth of kTimelineEnd.
    const LONG length = static_cast<LONG>(perElement * t.elements * kTimelineEnd / static_cast<double>(t.timing));
    const LONG current = t.end - t.start;
    LONG a = t.start, b = t.end;
    if (length < current) {
      if (t.exit) a = b - length;
      else b = a + length;
    } else if (length > current) {
      if (length <= t.windowEnd - t.windowStart) {
        // Growth is shared between both ends but held inside the window. In a window of 0 to 5000,
        // an entry of 1000 to 2000 that needs 1600 becomes 700 to 2300; one of 200 to 1200 that
        // needs 2000 becomes 0 to 2000.
        a = std::max(t.windowStart, a - (length - current) / 2);
        b = std::min(t.windowEnd, a + length);
      } else {
        a = t.windowStart;
        b = t.windowEnd;
      }
    } else {
      return;
    }
    // Read again rather than kept in the Transition: an item's entry and exit are separate
    // members, and the other one may have been changed already.
    qxSpan s = objGetItemSpan(t.item);
    (t.exit ? s.exitStart : s.entryStart) = a;
    (t.exit ? s.exitEnd : s.entryEnd) = b;
    SetSpan(t.item, s);
  }

  qxPresentation* p_;
  std::vector<qxPage*> pages_;
  qxOptimizeRecord* r_;
  bool analyse_;
  bool whole_;
  std::set<qxMediaResource*> changedPictures_;
  std::vector<qxItem*> items_;
  struct FrontEntry {
    qxItem* item;
    bool animates;
    LONG finish;
  };
  // These two are members only so that their storage is reused from page to page;
  // AnimationsToFront fills them afresh each time.
  std::vector<FrontEntry> front_;
  std::vector<ptrdiff_t> best_;
  // The target pages whose items are marked unchanged as they are gathered.
  std::unordered_set<qxPage*> markedInGather_;
  // The first slides, in order, already announced.
  LONG announced_ = 0;
  // The text items of the target's pages in order, for the even transition times.
  std::vector<std::pair<const qxPage*, qxItem*>> texts_;
};

// Flag 1 analyses, 0 applies.
LONG optAnalyzeOrApply(qxObject* target, qxOptimizeRecord* record, LONG flag) {
  if (LONG status = engEntryStatus()) return status;
  if (target == nullptr || record == nullptr) return qxBadArgument;
  if (record->size != kRecordSize) return qxNotApplicable;
  std::vector<qxPage*> pages;
  qxPresentation* p = nullptr;
  const DWORD type = TypeOf(target);
  if (type == type_code::kPresentation) {
    p = reinterpret_cast<qxPresentation*>(target);
    for (qxPage* page = p->firstSlide; page != nullptr; page = page->next) pages.push_back(page);
  } else if (type == type_code::kSlide) {
    pages.push_back(reinterpret_cast<qxPage*>(target));
  } else if (type == type_code::kObjectList && reinterpret_cast<qxObjectList*>(target)->memberType == type_code::kSlide) {
    for (qxObject* member : objListMembers(target)) pages.push_back(reinterpret_cast<qxPage*>(member));
  } else {
    return qxNotFound;
  }
  if (p == nullptr) p = pages.empty() ? nullptr : pages.front()->presentation;
  // An empty slide list, or a slide without a presentation, counts as success and leaves the
  // record as the caller filled it.
  if (p == nullptr) return qxOK;
  Optimizer(p, std::move(pages), record, flag != 0, type == type_code::kPresentation).Run();
  return qxOK;
}

}  // namespace

extern "C" LONG qxAnalyzeOptimization(qxObject* target, qxOptimizeRecord* record) {
  // The record that comes back can go straight to qxApplyOptimization, which reads each switch set
  // to 1 as chosen.
  return optAnalyzeOrApply(target, record, 1);
}

extern "C" LONG qxApplyOptimization(qxObject* target, qxOptimizeRecord* record) {
  return optAnalyzeOrApply(target, record, 0);
}

// One item becomes a picture in place. Several items of one list become one
// picture at the place of the frontmost of them, covering them all; the
// others go.
extern "C" LONG qxConvertToImage(qxObject* object, LONG mode, LONG value) {
  if (LONG status = engEntryStatus()) return status;
  std::vector<qxItem*> chosen;
  for (qxObject* member : objListMembers(object)) {
    // Members that are not items are dropped without an error; the call fails only when no item is
    // left.
    if (IsItemType(TypeOf(member))) chosen.push_back(reinterpret_cast<qxItem*>(member));
  }
  if (chosen.empty() || mode < 1 || mode > 4) return spStatusFromMessage(engine_message::kDataMissing);
  if (chosen.size() == 1) return spStatusFromMessage(objConvertItem(chosen.front(), mode, value));
  // Back to front as their list holds them; items of different lists are refused.
  std::vector<qxItem*> items;
  if (qxPage* list = objItemList(chosen.front()); list != nullptr) {
    for (qxItem* item = list->firstItem; item != nullptr; item = item->next) {
      if (std::find(chosen.begin(), chosen.end(), item) != chosen.end()) items.push_back(item);
    }
  }
  // Besides items of other lists, this refuses an item chosen twice, which is found only once in
  // the walk.
  if (items.size() != chosen.size()) return spStatusFromMessage(engine_message::kDataMissing);
  const LONG message = objConvertItems(items.data(), static_cast<LONG>(items.size()), mode, value);
  if (message == 0) {
    // The items run back to front, so the last is the frontmost, the one that became the picture,
    // and must not be deleted with the rest. If the conversion fails, nothing is deleted.
    items.pop_back();
    for (qxItem* item : items) qxDeleteObject(nullptr, reinterpret_cast<qxObject*>(item));
  }
  return spStatusFromMessage(message);
}
