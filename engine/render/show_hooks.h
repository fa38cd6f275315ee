// Painting's questions to the running show and to the movie players, which
// sit above the drawing code: the show answers what it has on screen and
// plays the sound and MCI items it paints, the movie code opens a movie's
// player and draws its frames. Each installs its answers when the library
// starts (`shwInstallPaintHooks` in show/paint_hooks.cpp, `objInstallMovieHooks`
// in spload/movie_records.cpp, run by `vwModuleInit` in library/module_inits.cpp).
// Until then no show runs and no movie plays.
#pragma once

#include "model/records.h"

struct shwShowRecord;

struct gfxShowHooks {
  // The show running on the page's presentation; none when no show runs or
  // the show keeps to a single page that is not this one.
  shwShowRecord* (*showOf)(const qxPage* page);
  // Whether the show has the item on screen now.
  BOOL (*itemShown)(shwShowRecord* show, const qxItem* item);
  // The show drawing its slide paints the slide's background itself.
  BOOL (*drawing)(const shwShowRecord* show);
  // A sound item painted in a show plays its voice, an MCI item runs its script.
  void (*paintSound)(shwShowRecord* show, qxItem* item);
  void (*paintMci)(shwShowRecord* show, qxItem* item);
  // The frame the show brings the actor item to now; it keeps the frame with the item.
  qxMediaInstance* (*actorFrame)(shwShowRecord* show, qxItem* item, qxActor* actor);
  // The player the show keeps for a movie item of its slide, else null.
  void* (*moviePlayer)(shwShowRecord* show, const qxItem* item);
  // A rebuilt chart's slide is drawn again from the moment the chart enters.
  void (*replayFrom)(shwShowRecord* show, SHORT position);
  // The chart item's snapshot for the editor made (1) or dropped (0) when no show runs on it.
  void (*chartSnapshot)(qxItem* item, LONG make);
};

struct gfxMovieHooks {
  // 1 when the movie can play: its source checked and its player opened; else 0.
  LONG (*prepare)(qxMovie* movie);
  // The player draws its current frame into the rectangle of the DC at the
  // 16.16 zoom; the frame it drew as a packed DIB it keeps, or null.
  void* (*drawFrame)(void* player, HDC dc, const RECT& rect, LONG zoom);
};

const gfxShowHooks& gfxShows();
void gfxSetShowHooks(const gfxShowHooks& hooks);
const gfxMovieHooks& gfxMovies();
void gfxSetMovieHooks(const gfxMovieHooks& hooks);
