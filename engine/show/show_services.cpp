#include "show/show_services.h"

#include "loader/media_loader.h"
#include "render/draw_state.h"
#include "render/paint.h"
#include "show/show_record.h"
#include "show/slide_sounds.h"
#include "show/voices.h"
#include "sndport/sndport.h"

namespace engine {

namespace {

ShowServices g_defaults;
ShowServices* g_installed = nullptr;

}  // namespace

void ShowServices::sndOpenKeepAlive() { sndMidiKeepAliveOpen(); }

void ShowServices::sndSetShowRunning(BOOL running) {
  if (running) ::sndSetShowRunning(TRUE);
  else sndMidiKeepAliveClose();
}

void ShowServices::sndEnableErrorBoxes(BOOL enable) { ::sndEnableErrorBoxes(enable); }
BOOL ShowServices::sndCreateVoices(shwShowRecord* show) { return shwCreateVoices(show); }
void ShowServices::sndFreeVoices(shwShowRecord* show) { shwFreeVoices(show); }
// Phase 0 starts the new slide's sounds (to) after the old (from); phase 1 stops the old slide's.
void ShowServices::shwSlideSounds(shwShowRecord* show, qxPage* from, qxPage* to, LONG phase) {
  if (phase == 0) ::shwSlideSounds(show, to, from, TRUE, TRUE);
  else ::shwSlideSounds(show, from, to, FALSE, TRUE);
}
void ShowServices::sndPauseVoices(shwShowRecord* show, BOOL pause) { shwPauseVoices(show, pause); }
BOOL ShowServices::shwMediaIdle(shwShowRecord* show) { return !shwWaitingVoice(show); }

// The slide painter draws the show's background and items on the show's DC;
// an item moved or sized by its transition is mapped into its rectangle.
void ShowServices::gfxPaintSlideBackground(HDC dc, qxPage* slide, const RECT& rect) {
  if (slide == nullptr) {
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    return;
  }
  const HDC previous = gfxSetCurrentDC(dc);
  ::gfxPaintSlideBackground(slide);
  gfxSetCurrentDC(previous);
}

void ShowServices::gfxPaintItem(HDC dc, qxItem* item, const RECT& rect) {
  const HDC previous = gfxSetCurrentDC(dc);
  if (EqualRect(&rect, &item->frame.unscaled)) {
    ::gfxPaintItem(item);
  } else {
    gfxPaintItemMapped(item, item->frame.unscaled, rect, TRUE);
  }
  gfxSetCurrentDC(previous);
}

void ShowServices::objCountMediaUse(shwShowRecord* show) { flbCountUses(show->presentation); }
void ShowServices::flbPreloadSlideMedia(shwShowRecord* show, qxPage* slide) { flbFitMediaTree(show, slide); }
void ShowServices::flbReleaseSlideMedia(qxPage* previous, qxPage* next) {
  if (previous != nullptr && previous != next) flbReleaseUnshared(previous, next);
}
void ShowServices::flbCloseFile() { ::flbCloseFile(); }

ShowServices& showServices() { return g_installed != nullptr ? *g_installed : g_defaults; }
void InstallShowServices(ShowServices* services) { g_installed = services; }

}  // namespace engine
