/*
 * Puts the PlaybackService interface on top of the show engine. Most calls cast the opaque handle
 * back to shwShowRecord and pass it to a global function, while the simple settings read or write
 * the record directly. The MCI calls at the end need no show.
 */
#include "show/show_playback.h"

#include <platform/mm.h>

#include "show/show.h"

namespace engine {

namespace {

// The cast is unchecked: the handle must point to a shwShowRecord.
shwShowRecord* S(void* show) { return static_cast<shwShowRecord*>(show); }

}  // namespace

LONG ShowPlayback::shwStartShow(qxPage* start, const LONG request[25]) { return ::shwPlay(start, request); }
// The leading :: selects the global function; without it the name would find this member again.
LONG ShowPlayback::shwService(void* show) { return ::shwService(S(show)); }
void ShowPlayback::shwEndShow(void* show) { ::shwEndShow(S(show)); }
void ShowPlayback::shwQuit(void* show) { ::shwQuit(S(show)); }
// Code 0 of the command entry: advance (pause or continue) or blank the screen.
void ShowPlayback::shwPauseOrContinue(void* show) { ::shwAdvance(S(show), FALSE); }
void ShowPlayback::shwToggleSuspend(void* show) { ::shwToggleBlank(S(show)); }
void ShowPlayback::shwRefreshSlide(void* show) { ::shwRefreshSlide(S(show)); }
void ShowPlayback::shwPrevSlide(void* show) { ::shwPrevSlide(S(show)); }
void ShowPlayback::shwNextSlide(void* show) { ::shwNextSlide(S(show)); }
// The rate is stored as given, in 16.16 form with 0x10000 as normal speed.
void ShowPlayback::shwSetSpeed(void* show, LONG rate) { S(show)->speed = rate; }
void ShowPlayback::shwSetLevel(void* show, LONG level) { S(show)->volume = level; }
void ShowPlayback::shwAdoptedWindowHidden(void* show) { S(show)->panelShown = FALSE; }
BOOL ShowPlayback::shwGoToSlideIndex(void* show, LONG number) { return ::shwGoToSlideIndex(S(show), number); }
void ShowPlayback::shwToggleDisplay(void* show) { S(show)->muted = !S(show)->muted; }
BOOL ShowPlayback::shwDisplayOn(void* show) { return S(show)->muted; }
void ShowPlayback::shwToggleContinuous(void* show) {
  // Writes 0 or 1 whatever non-zero value was there, so a starting value of 5 becomes 0 and then
  // 1.
  S(show)->params[show_param::kLoop] = S(show)->params[show_param::kLoop] != 0 ? 0 : 1;
}
BOOL ShowPlayback::shwContinuousOn(void* show) { return S(show)->params[show_param::kLoop] != 0; }
LONG ShowPlayback::shwSlideNumber(void* show) { return shwSlideIndex(S(show), S(show)->currentSlide); }
qxPage* ShowPlayback::shwSlideByNumber(void* show, LONG number) { return shwSlideAtIndex(S(show), number); }
WNDPROC ShowPlayback::shwScreenSlideWndProc() { return shwSlideShowWndProc; }
BOOL ShowPlayback::shwCountsMediaUse(void* show) { return !S(show)->windowed(); }
// A nested item is judged by its outermost parent, whose page and exit window decide the answer.
BOOL ShowPlayback::shwItemPassed(void* show, const qxItem* item) {
  const shwShowRecord* s = S(show);
  while (item->parent != nullptr) item = item->parent;
  const qxPage* page = item->page;
  if (s->currentSlide == nullptr || page == nullptr) return FALSE;
  // Items of the current slide's master follow the same clock as the slide's own. With an exit end
  // of 400 the answer is FALSE at position 399 and TRUE at 400.
  if (page == s->currentSlide || page == s->currentSlide->master) return s->position >= item->exit.end;
  // Slides of the show's chain before the current one are behind it.
  const LONG index = shwSlideIndex(s, page);
  // Mapping the index back to a page confirms that the page is in the show's chain before the
  // indexes are compared. With slide 5 on screen, an item of slide 2 has passed and one of slide 7
  // has not.
  return shwSlideAtIndex(s, index) == page && index < shwSlideIndex(s, s->currentSlide);
}

LONG ShowPlayback::mciSendString(const CHAR* command, CHAR* returnString, UINT size, HWND window) {
  return static_cast<LONG>(platform::mm::SendStringRestricted(command, returnString, size, window));
}

BOOL ShowPlayback::mciGetErrorString(LONG error, CHAR* text, UINT size) {
  // Turns the LONG that mciSendString returned back into MCI's own error type.
  return ::mciGetErrorStringA(static_cast<MCIERROR>(error), text, size);
}

}  // namespace engine
