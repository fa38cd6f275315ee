/*
 * Hands a running show's requests for sound, movies, media loading, transitions and painting to
 * the engine's global functions, often one call deep. Several methods share their name with the
 * global they wrap, so the leading :: is what keeps them from calling themselves. The show code
 * gets its object from showServices(), which picks the installed one or else the default. Movie
 * operations and controls both end in the virtual vidDispatch, so a subclass that overrides only
 * that method still sees them. The paint methods swap the renderer's current DC around the global
 * call and put the old one back.
 */
#include "show/show_services.h"

#include <platform/process.h>

#include "library/media_binding.h"
#include "movies/vid_player.h"
#include "loader/media_loader.h"
#include "render/draw_state.h"
#include "render/paint.h"
#include "show/chart_builds.h"
#include "show/item_media.h"
#include "text/txengine.h"
#include "text/txview.h"
#include "show/show_record.h"
#include "show/slide_sounds.h"
#include "show/voices.h"
#include "sndport/sndport.h"
#include "transitions/transition.h"

namespace engine {

namespace {

ShowServices g_defaults;
// Not owned: whoever installs services keeps the object alive until another one or null is
// installed.
ShowServices* g_installed = nullptr;

}  // namespace

void ShowServices::shwPrepareItem(shwShowRecord* show, qxItem* item) { ::shwPrepareItem(show, item); }
LONG ShowServices::shwEffectCommand(qxItem** item, shwShowRecord* show, HRGN region, LONG operation) {
  return ::shwEffectCommand(item, show, region, operation);
}
// The global takes the slide first and the show second, the reverse of this method.
void ShowServices::shwResetSlideItems(shwShowRecord* show, qxPage* slide) { ::shwResetSlideItems(slide, show); }
void ShowServices::shwMovieOperation(shwShowRecord* show, qxItem* item, LONG operation) {
  if (void* player = shwItemPlayer(show, item); player != nullptr) vidDispatch(operation, player);
}

LONG ShowServices::vidDispatch(LONG operation, void* player) { return ::vidDispatch(operation, player); }

void ShowServices::shwMovieControl(shwShowRecord* show, qxItem* item, LONG command, LONG option) {
  (void)show;
  auto* player = static_cast<vidPlayer*>(shwItemPlayer(show, item));
  if (player == nullptr) return;
  // The dispatcher receives only the operation and the player, so both values travel in the
  // player's args and must be stored before the call.
  player->args[0] = command;
  player->args[1] = option;
  vidDispatch(kVidControl, player);
}

BOOL ShowServices::shwAskLaunchPermission(shwShowRecord* show, const CHAR* file) {
  const std::string text = std::string("The presentation \"") + file + "\" wants to start a program.\nAllow programs of this presentation to start?";
  // MB_DEFBUTTON2 preselects No, so pressing Enter at once refuses. Any result other than IDYES,
  // including the 0 of a box that could not be opened, also counts as a refusal.
  return MessageBoxA(show != nullptr ? show->window : 0, text.c_str(), "Quendar", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

BOOL ShowServices::shwStartProgram(const std::vector<std::string>& argv, const std::string& folder) {
  platform::ProcessStart start;
  start.currentDirectory = folder;
  HANDLE process = platform::StartProcess(argv, start);
  if (process == 0) return FALSE;
  // Closing the handle does not end the program; the show neither waits for it nor learns its exit
  // code.
  CloseHandle(process);
  return TRUE;
}

BOOL ShowServices::bxOpenUrlInBrowser(bxUrlRequest* request) { return ::bxOpenUrlInBrowser(request); }

LONG ShowServices::txFullHeightLayout(qxItem* item) {
  if (item->text == nullptr || item->text->instance == nullptr) return 0;
  txSetViewRect(item->text->instance, nullptr);
  RECT bounds{};
  // Bounds from 5 to 125 give a height of 120. A failed query gives 0, the same answer as an item
  // without a text instance.
  return txGetTextBounds(item->text->instance, &bounds, 0) ? bounds.bottom - bounds.top : 0;
}

SIZE ShowServices::txLineSize(qxItem* item) {
  SIZE size{0, 0};
  if (item->text == nullptr || item->text->instance == nullptr) return size;
  txSnapshot* snapshot = txNewSnapshot(item->text->instance, nullptr, 0x1001);
  if (snapshot == nullptr) return size;
  bool first = true;
  for (const txPiece& piece : snapshot->pieces) {
    const LONG w = piece.right - piece.left;
    const LONG h = piece.bottom - piece.top;
    // Empty pieces are left out, so they neither pull the size down nor use up the first-piece
    // case.
    if (w <= 0 || h <= 0) continue;
    // Each further piece is averaged with the result so far, so later pieces weigh more: heights
    // 10, 20 and 40 give 10, 15 and then 27.
    size = first ? SIZE{w, h} : SIZE{(size.cx + w) / 2, (size.cy + h) / 2};
    first = false;
  }
  txNewSnapshot(item->text->instance, snapshot, 0x2000);
  return size;
}

void ShowServices::sndOpenKeepAlive() { sndMidiKeepAliveOpen(); }

void ShowServices::sndSetShowRunning(BOOL running) {
  if (running) ::sndSetShowRunning(TRUE);
  else sndMidiKeepAliveClose();
}

// record: kind, parameters a and b, a reserved word, tenths of a second.
void ShowServices::trnRunTransition(shwShowRecord* show, const LONG record[5], HDC source, HDC target,
                                    const RECT& rect) {
  ::trnRunTransition(show, record[0], record[1], record[2], record[4], source, target, show->effectDC, &rect, &rect,
                     TRUE);
}

void ShowServices::sndEnableErrorBoxes(BOOL enable) { ::sndEnableErrorBoxes(enable); }
BOOL ShowServices::sndCreateVoices(shwShowRecord* show) { return shwCreateVoices(show); }
void ShowServices::sndFreeVoices(shwShowRecord* show) { shwFreeVoices(show); }
// Phase 0 starts the new slide's sounds (to) after the old (from); phase 1 stops the old slide's.
void ShowServices::shwSlideSounds(shwShowRecord* show, qxPage* from, qxPage* to, LONG phase) {
  // The slide whose sounds are acted on goes first, so the two branches pass the slides in
  // opposite order. Any phase but 0 stops sounds.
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
  // The global painter has no DC parameter and draws on the current one; without the restore
  // below, later painting would land on this caller's DC.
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
  // Without a previous slide there is nothing to release, and a slide that follows itself keeps
  // its media loaded.
  if (previous != nullptr && previous != next) flbReleaseUnshared(previous, next);
}
void ShowServices::flbCloseFile() { ::flbCloseFile(); }

// The choice is made at each call, but shwStartShow and shwEndShow hold on to the reference they
// get, so the services must not be swapped or destroyed while either runs.
ShowServices& showServices() { return g_installed != nullptr ? *g_installed : g_defaults; }
void InstallShowServices(ShowServices* services) { g_installed = services; }

}  // namespace engine
