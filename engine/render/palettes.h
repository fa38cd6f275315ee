// The engine palette and the palettes of 256-colour displays: the base
// palette it starts from, loading and merging into it, selecting it into
// DCs, and brushes of a colour through it.
#pragma once

#include "model/records.h"

// Base palette from the screen's depth and the engine palette copied from it.
BOOL gfxInitPalettes();
void gfxFreePalettes();
HPALETTE gfxBasePalette();
HPALETTE gfxEnginePalette();
// Changes whenever the engine palette does (loaded, merged into, made or freed).
LONG gfxPaletteGeneration();
// Whether the engine palette holds a palette that was loaded whole.
BOOL gfxExactColours();
void gfxSetExactColours(BOOL exact);

// Every entry of the palette into the engine palette (static entries without
// flags, the others no-collapse); flushes the brush cache.
void gfxLoadEnginePalette(HPALETTE palette);
void gfxLoadSystemPalette(HDC dc);
// At most 236 colours of the source onto their nearest entries of the
// 256-entry target, the 20 static entries taken from the system palette.
void gfxMergeIntoEnginePalette(HPALETTE source, HPALETTE target);

BOOL gfxIsPaletteDC(HDC dc);
// The palette selected in a 256-colour palette DC, else the engine palette.
HPALETTE gfxPaletteForDC(HDC dc);
// Selects the given palette (*palette, 0 for the default) or the engine
// palette (the default one for metafiles and devices other than screens) and
// realises it unless it is the default; the previous palette. No DC: the
// engine palette.
HPALETTE gfxSelectEnginePalette(HDC dc, const HPALETTE* palette);
HDC gfxCreateMemDC(HDC dc);
void gfxDeleteMemDC(HDC dc);

// The palette of a picture record's DIB (kind 4) or of a texture picture's
// generated DIB (kind 12: the picture that owns the texture record), made from
// its colour table once its media is loaded and kept in the record; the
// load's error, or 0.
LONG gfxDibPalette(void* record, LONG kind);
// 236 colours for the slide's fills, lines and pictures, weighted by area,
// less the static colours; none when the slide holds too many colours.
HPALETTE gfxSlideOptimalPalette(qxPage* slide);

// A new brush of the colour through the palette (none: a halftone brush).
HBRUSH gfxBrushForColor(HPALETTE palette, COLORREF colour);
// A new brush of the colour record on the DC; a 0 DC frees the cached pattern brushes.
HBRUSH gfxBrushForDC(HDC dc, const qxColor* colour);
