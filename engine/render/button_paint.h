// Button items: a face and up to three bevel bands, lit from the top left
// when raised and from the bottom right when pressed or sunken.
#pragma once

#include "model/records.h"

// Show-state flags of an item that together show a button pressed.
constexpr WORD kButtonPressed = 0x0840;

constexpr BYTE kBevelFace = 0x01;
constexpr BYTE kBevelBands = 0x02;
constexpr BYTE kBevelInShadow = 0x04;

constexpr BYTE kBevelRounded = 1;
constexpr BYTE kBevelCapsule = 2;
constexpr BYTE kBevelEllipse = 3;

// Both sets hold five shades of fill colour 1 and of fill colour 2 (index 2
// the colour itself): 0 top, 1 left, 3 right, 4 bottom.
void gfxBevelColors(const qxColor& fill1, const qxColor& fill2, qxColor set1[5], qxColor set2[5], BOOL plain,
                    BOOL reversed);
// One face (draw flags 1) or band (draw flags 2) of width `value` (negative:
// sunken) with corner size `corner`.
void gfxDrawBevelBand(const RECT& rect, qxItemStyle* style, const qxBevel* bevel, LONG value, LONG corner,
                      LONG drawFlags, BOOL pressed);
void gfxDrawBevel(const RECT* rect, qxItemStyle* style, const qxBevel* bevel, BOOL pressed);
// The bevel, then the item's text (moved 2 right and 2 down when pressed).
void gfxPaintButtonItem(qxItem* item, const RECT& rect);
