/*
 * Hands out 32-bit ids for played objects and loaded presentations and finds the pointers again.
 * Both kinds share one map and one counter, and the tag in an id's top byte tells them apart. The
 * map does not own the objects: whoever takes one out must stop or dispose of it.
 */
#include "show/media_shows.h"

#include <new>
#include <unordered_map>

namespace {

constexpr DWORD kShowTag = 0x5A000000;
constexpr DWORD kPresentationTag = 0x5B000000;
constexpr DWORD kTagMask = 0xFF000000;

class MediaShows {
 public:
  static MediaShows& get() {
    static MediaShows shows;
    return shows;
  }
  DWORD keep(DWORD tag, void* record) {
    try {
      // Numbers run from 1 to 0xFFFFFF and then start again at 1, so they never spill into the
      // tag. The first show gets 0x5A000001.
      next_ = next_ % 0xFFFFFF + 1;
      const DWORD id = tag | next_;
      kept_[id] = record;
      return id;
    } catch (const std::bad_alloc&) {
      return 0;
    }
  }
  void* find(DWORD tag, DWORD id) const {
    // The tag check keeps a presentation's id from being found as a show, on which the casts below
    // rely.
    if ((id & kTagMask) != tag) return nullptr;
    auto it = kept_.find(id);
    return it == kept_.end() ? nullptr : it->second;
  }
  void* take(DWORD tag, DWORD id) {
    void* record = find(tag, id);
    if (record != nullptr) kept_.erase(id);
    return record;
  }

 private:
  std::unordered_map<DWORD, void*> kept_;
  DWORD next_ = 0;
};

}  // namespace

DWORD engKeepMediaShow(qxObject* played) { return MediaShows::get().keep(kShowTag, played); }

DWORD engKeepMediaPresentation(qxPresentation* presentation) {
  return MediaShows::get().keep(kPresentationTag, presentation);
}

qxObject* engMediaShow(DWORD id) { return static_cast<qxObject*>(MediaShows::get().find(kShowTag, id)); }

qxObject* engTakeMediaShow(DWORD id) { return static_cast<qxObject*>(MediaShows::get().take(kShowTag, id)); }

qxPresentation* engTakeMediaPresentation(DWORD id) {
  return static_cast<qxPresentation*>(MediaShows::get().take(kPresentationTag, id));
}
