// Coordinate scale records: conversions between stored coordinates and
// 16.16 inches, and rescaling of objects from one scale record to another
// through the unscaled copies kept beside every stored value.
#pragma once

#include "model/records.h"

// Axis codes; adding kAxisKeepNonZero keeps a non-zero length from becoming 0.
constexpr LONG kAxisLengthX = 0x11;
constexpr LONG kAxisLengthY = 0x12;
constexpr LONG kAxisLengthBoth = 0x13;
constexpr LONG kAxisPositionX = 0x21;
constexpr LONG kAxisPositionY = 0x22;
constexpr LONG kAxisKeepNonZero = 0x100;

// A shadow (or a shadow rectangle's left) of this value is unset.
constexpr LONG kUnsetShadow = -32000;

// Process-wide switches the rescaling operations read.
struct gfxScaleSwitches {
  bool force = false;         // recompute unscaled values whatever the shadows say
  bool freezePicture = false;  // objRescalePictureRect does nothing
  bool master = true;          // a page's master is rescaled before its items
};
gfxScaleSwitches& gfxScaleState();

// The engine's own records: 72 dpi at scale 1; that with scales of -1, which
// equals no real record; the screen's logical resolution at scale 1.
const qxScaleRecord* gfxReferenceScale();
const qxScaleRecord* gfxUnmatchedScale();
const qxScaleRecord* gfxScreenScale();

LONG gfxCoordToUnits(SHORT value, const qxScaleRecord* record, LONG axis);
LONG gfxUnitsToCoord(LONG units, const qxScaleRecord* record, LONG axis);

// One stored value with its shadow (null only with trust) and unscaled copy;
// returns the new stored value.
SHORT gfxRescaleValue(SHORT* value, SHORT* shadow, LONG* unscaled, const qxScaleRecord* from,
                      const qxScaleRecord* to, LONG axis, BOOL trust);
void gfxRescalePoint(POINT* point, POINT* shadow, POINT* unscaled, const qxScaleRecord* from,
                     const qxScaleRecord* to, BOOL trust);
void gfxRescaleRect(RECT* rect, RECT* shadow, RECT* unscaled, const qxScaleRecord* from, const qxScaleRecord* to,
                    BOOL trust);
// A qxScaledRect holds the stored, the shadow and the unscaled rectangle in that order.
void gfxRescaleScaledRect(qxScaledRect* rect, const qxScaleRecord* from, const qxScaleRecord* to, BOOL trust);
// The rectangle in 16.16 inches: each unscaled edge while its stored value
// still matches the shadow, else the stored value converted through the
// scale (a shadow left of kUnsetShadow: nothing converted yet).
RECT gfxScaledRectUnits(const qxScaledRect& rect, const qxScaleRecord* scale);
// Gives the rectangle the exact edges in 16.16 inches and, stored and as its
// shadow, those edges converted to the scale.
void gfxSetScaledRectUnits(qxScaledRect* rect, const RECT& units, const qxScaleRecord* scale);

// The record that maps the unscaled source rectangle onto the device target
// at the device's dots per inch; an empty source extent gives emptyScale.
qxScaleRecord gfxMapScaleRecord(const RECT& source, const RECT& target, LONG dpiX, LONG dpiY, LONG emptyScale);
