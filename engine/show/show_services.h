// What a running show asks of the parts of playback and rendering around
// it: sounds, item media, transitions, the cursor, the media loader and the
// slide painter. Each call has a plain default; tests install recorders.
#pragma once

#include <platform/gdi.h>
#include <platform/user.h>

#include <qndul50/web.h>

#include <string>
#include <vector>

#include "model/records.h"

struct shwShowRecord;

namespace engine {

class ShowServices {
 public:
  virtual ~ShowServices() = default;
  // Sounds: the MIDI keep-alive device (closed when the show stops
  // running), error boxes, the voice table and the sounds of a slide
  // (phase 0 start, 1 stop).
  virtual void sndOpenKeepAlive();
  virtual void sndSetShowRunning(BOOL running);
  virtual void sndEnableErrorBoxes(BOOL enable);
  virtual BOOL sndCreateVoices(shwShowRecord* show);
  virtual void sndFreeVoices(shwShowRecord* show);
  virtual void sndPauseVoices(shwShowRecord* show, BOOL pause);
  virtual void shwSlideSounds(shwShowRecord* show, qxPage* from, qxPage* to, LONG phase);
  // Whether the show's media are idle (no play window open, no waiting voice).
  virtual BOOL shwMediaIdle(shwShowRecord* show);
  // Item media: preparation at slide start and reset at its end.
  virtual void shwPrepareItem(shwShowRecord* show, qxItem* item);
  virtual void shwResetSlideItems(shwShowRecord* show, qxPage* slide);
  // A movie operation on a movie item's player (none: nothing happens).
  virtual void shwMovieOperation(shwShowRecord* show, qxItem* item, LONG operation);
  // The slide transition from the back buffer onto the window.
  virtual void trnRunTransition(shwShowRecord* show, const LONG record[5], HDC source, HDC target,
                                const RECT& rect);
  // The movie dispatcher, and the control operation (14) on a movie item's player.
  virtual LONG vidDispatch(LONG operation, void* player);
  virtual void shwMovieControl(shwShowRecord* show, qxItem* item, LONG command, LONG option);
  // Programs and web addresses of interactions: whether the user allows
  // launches for the presentation file, the start of a program from its
  // argument vector in a folder, the browser.
  virtual BOOL shwAskLaunchPermission(shwShowRecord* show, const CHAR* file);
  virtual BOOL shwStartProgram(const std::vector<std::string>& argv, const std::string& folder);
  virtual BOOL bxOpenUrlInBrowser(bxUrlRequest* request);
  // The text engine for scrolling boxes: a box laid out at its full
  // height (the height of its text, 0 when unknown), and the average size
  // of its text's lines (0 x 0 when none).
  virtual LONG txFullHeightLayout(qxItem* item);
  virtual SIZE txLineSize(qxItem* item);
  // The rendering's show-time copy of a text item, made at slide start and
  // released at its end.
  virtual void gfxPrepareTextItem(qxItem* item) { (void)item; }
  virtual void gfxReleaseTextItem(qxItem* item) { (void)item; }
  // The chart builds of the show (shwEffectCommand).
  virtual LONG shwEffectCommand(qxItem** item, shwShowRecord* show, HRGN region, LONG operation);
  // The media loader: use counts over the slides, a slide's media loaded and
  // fitted to the display, the media of the slide left that the next does
  // not use released, the presentation file closed.
  virtual void objCountMediaUse(shwShowRecord* show);
  virtual LONG flbLoadMedia(qxPage* slide) { (void)slide; return 0; }
  virtual void flbPreloadSlideMedia(shwShowRecord* show, qxPage* slide);
  virtual void flbReleaseSlideMedia(qxPage* previous, qxPage* next);
  virtual void flbCloseFile();
  // The slide painter draws on the DC it is given.
  virtual void gfxPaintSlideBackground(HDC dc, qxPage* slide, const RECT& rect);
  virtual void gfxPaintItem(HDC dc, qxItem* item, const RECT& rect);
};

ShowServices& showServices();
// Installs the services a show calls (null restores the defaults).
void InstallShowServices(ShowServices* services);

}  // namespace engine
