// The media of a page tree during a show: which media are used on many
// slides, marks for what the items still to come need, releases and fitting
// to the display.
#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "loader/flburst.h"
#include "loader/media_loader.h"
#include "model/show_link.h"

using namespace media_flag;

namespace {

// A medium of a page tree and the item that uses it.
struct TreeMedium {
  qxMediaState* state;
  void* resource;
  const qxItem* item;
};

qxActor* ActorOf(qxMediaResource* resource) {
  return resource != nullptr && TypeOf(resource) == type_code::kActor ? reinterpret_cast<qxActor*>(resource)
                                                                       : nullptr;
}

qxPicture* PictureOf(qxMediaResource* resource) {
  return resource != nullptr && TypeOf(resource) == type_code::kPicture ? reinterpret_cast<qxPicture*>(resource)
                                                                         : nullptr;
}

// The pictures of the item styles and the actors of a page's items, groups
// included; an actor gives its own state and then each frame's.
void ItemMedia(const qxPage* page, std::vector<TreeMedium>& out) {
  if (page == nullptr) return;
  for (const qxItem* item = page->firstItem; item != nullptr; item = item->next) {
    if (item->style != nullptr)
      if (qxPicture* picture = PictureOf(item->style->picture)) out.push_back({&picture->state, picture, item});
    if (qxActor* actor = ActorOf(item->actor)) {
      out.push_back({&actor->state, actor, item});
      for (qxMediaInstance* frame = actor->firstFrame; frame != nullptr; frame = frame->next)
        out.push_back({&frame->state, frame, item});
    }
    ItemMedia(item->groupContents, out);
  }
}

// The page and its masters, each once.
std::vector<TreeMedium> TreeMedia(const qxPage* page) {
  std::vector<TreeMedium> media;
  std::set<const qxPage*> seen;
  for (; page != nullptr && seen.insert(page).second; page = page->master) ItemMedia(page, media);
  return media;
}

// An actor's own state: its frames are released one by one.
bool IsActor(const TreeMedium& m) { return m.resource == m.item->actor; }

bool HasBitmap(const TreeMedium& m) {
  if (m.state->kind == media_kind::kActorFrame) return static_cast<qxMediaInstance*>(m.resource)->bitmap != 0;
  if (qxPicture* picture = PictureOf(static_cast<qxMediaResource*>(m.resource))) return picture->bitmap != 0;
  return false;
}

void Clear(const std::vector<TreeMedium>& media, bool keepShared) {
  constexpr LONG kShared = media_use::kKeptInUse | media_use::kManySlides;
  for (const TreeMedium& m : media) {
    if (keepShared && (m.state->useFlags & kShared) != 0)
      m.state->flags |= kMarkedForRelease;
    else
      m.state->flags &= ~kMarkedForRelease;
  }
}

void MarkComing(const std::vector<TreeMedium>& media, void* show) {
  for (const TreeMedium& m : media)
    if (show == nullptr || !objShowLinkCalls().itemPassed(show, m.item)) m.state->flags |= kMarkedForRelease;
}

void Release(const std::vector<TreeMedium>& media, qxPresentation* presentation, LONG mode) {
  for (const TreeMedium& m : media) {
    if (IsActor(m) || (m.state->flags & kLoaded) == 0) continue;
    if (mode == media_mark::kReleaseWithBitmap && !HasBitmap(m)) continue;
    if ((mode & media_mark::kReleaseUnneeded) && (m.state->flags & kMarkedForRelease) != 0) continue;
    flbUnloadMedia(m.state, presentation, m.resource);
  }
}

}  // namespace

void flbCountUses(qxPresentation* presentation) {
  if (presentation == nullptr || presentation->show == nullptr) return;
  if (!objShowLinkCalls().countsMediaUse(presentation->show)) return;
  std::map<qxMediaState*, LONG> slidesUsing;
  LONG slides = 0;
  for (const qxPage* slide = presentation->firstSlide; slide != nullptr; slide = slide->next) {
    ++slides;
    std::vector<TreeMedium> media;
    ItemMedia(slide, media);
    std::set<qxMediaState*> counted;
    for (const TreeMedium& m : media)
      if (counted.insert(m.state).second) ++slidesUsing[m.state];
  }
  // A quarter of the slides, rounded; a medium must be used at least once.
  const LONG threshold = std::max<LONG>((slides + 2) / 4, 1);
  for (qxMediaResource* r = presentation->firstPicture; r != nullptr; r = r->next)
    reinterpret_cast<qxPicture*>(r)->state.useFlags &= ~media_use::kManySlides;
  for (qxMediaResource* r = presentation->firstActor; r != nullptr; r = r->next) {
    auto* actor = reinterpret_cast<qxActor*>(r);
    actor->state.useFlags &= ~media_use::kManySlides;
    for (qxMediaInstance* frame = actor->firstFrame; frame != nullptr; frame = frame->next)
      frame->state.useFlags &= ~media_use::kManySlides;
  }
  for (const auto& [state, count] : slidesUsing)
    if (count >= threshold) state->useFlags |= media_use::kManySlides;
}

void flbMarkMedia(qxPage* page, void* show, LONG mode) {
  if (page == nullptr) return;
  const std::vector<TreeMedium> media = TreeMedia(page);
  if ((mode & ~media_mark::kKeepShared) == media_mark::kReleaseUnneeded) {
    Clear(media, (mode & media_mark::kKeepShared) != 0);
    MarkComing(media, show);
    Release(media, page->presentation, media_mark::kReleaseUnneeded);
    Clear(media, false);
  } else if (mode & media_mark::kClear) {
    Clear(media, (mode & media_mark::kKeepShared) != 0);
  } else if (mode & media_mark::kMarkComing) {
    MarkComing(media, show);
  } else {
    Release(media, page->presentation, mode);
  }
}

void flbFitMediaTree(void*, qxPage* page) {
  if (page == nullptr) return;
  for (const TreeMedium& m : TreeMedia(page)) flbMediaForDC(m.state, page->presentation, m.resource, 0);
}
