// Palettes of the animation player: the display's class, identity palettes
// that keep the static colours, and palette events.
#pragma once

#include "animplayer/kp_context.h"

namespace kp {

// Colours of the display: 256 on a palette display, 2 to the depth up to
// 8 bits, 16384 for anything deeper.
LONG DisplayColours();

// A 256-entry palette that keeps the display's twenty static colours at
// both ends and as many of the palette's own colours as fit between them.
// Returns 0 (leaving the palette alone) on displays of 16 colours or fewer.
HPALETTE kpIdentityPalette(HPALETTE palette, LONG displayColours);
// Replaces the palette by its identity palette where one is made.
void WidenToIdentity(OwnedPalette& palette);

// The palette of the palette event in force, else the one last selected.
PaletteResource* CurrentPalette(Context& context);

// Whether the movie's palette may go into the foreground: only in display
// mode 2, outside a load, into an enabled and visible window.
bool PaletteInForeground(const Context& context);
// Selects the palette into the DC (the stock default when there is none),
// as a background palette unless it may go into the foreground and the
// caller does not force the background; the palette it replaced.
HPALETTE kpSelectPalette(Context& context, HDC dc, HPALETTE palette, bool forceBackground);
// Realizes the current palette in both stage DCs and the window; the number
// of the window's entries that changed.
UINT kpSelectPaletteEverywhere(Context& context);

// The palette event of the current frame now uses `palette`.
PlayerEvent* kpNewPaletteEvent(Context& context, PaletteResource& palette);

// Compares the system palette with the copy kept at most every 1.5 s (21.5 s
// off palette displays); a change is kept, the window palette marked for
// realizing and the stage invalidated. True when it changed.
bool kpWatchSystemPalette(Context& context);

// Removes a movie palette: its events go, whatever used it takes the first
// palette, and the host hears code 22. Built-in palettes are refused.
bool kpDeletePalette(Context& context, PaletteResource* palette);

}  // namespace kp
