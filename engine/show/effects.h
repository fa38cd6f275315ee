// Motion geometry shared by item builds and transitions: effect codes, the
// rectangle of a moving object at step n of d, pivots, motion records and
// the packed form of the Rotate item effect.
#pragma once

#include <platform/types.h>
#include <qndul50/crt_rand.h>

struct qxShapeOutline;
struct qxItem;

namespace effect {
constexpr LONG kDirectionMask = 0xFF;
constexpr LONG kFamilyMask = 0x3F00;
constexpr LONG kVary = 0x4000;
constexpr LONG kInPlace = 9;
constexpr LONG kLinear = 0x000;
constexpr LONG kGrow = 0x100;
constexpr LONG kStretch = 0x200;
constexpr LONG kReboundSmall = 0x300;
constexpr LONG kReboundBig = 0x400;
constexpr LONG kBounceSmall = 0x500;
constexpr LONG kBounceBig = 0x600;
constexpr LONG kTurn = 0x700;
constexpr LONG kRandomOnce = 0x800;
constexpr LONG kRandomAlways = 0x900;
}  // namespace effect

// Motion record flag bits.
namespace motion {
constexpr DWORD kLeft = 1;
constexpr DWORD kRight = 2;
constexpr DWORD kTop = 4;
constexpr DWORD kBottom = 8;
constexpr DWORD kBounce = 0x10;
constexpr DWORD kRebound = 0x20;
constexpr DWORD kBig = 0x40;
constexpr DWORD kGrowFlag = 0x80;
constexpr DWORD kStretchFlag = 0x100;
constexpr DWORD kPathObject = 0x200;
constexpr DWORD kOwnOutline = 0x400;
}  // namespace motion

constexpr LONG kPathPercent100 = 0x640000;

// An item's entry or exit motion.
struct shwMotionRecord {
  DWORD flags;
  WORD timing[4];
  void* buildData;
  void* path;  // kPathObject: a qxShapeOutline; kOwnOutline: the qxItem
  qxShapeOutline* outlineCache;
  LONG* lengthCache;
  LONG totalLength;
  LONG start;  // 16.16 percent of the path
  LONG end;
};

// The expanded Rotate item effect.
struct shwRotateEffect {
  DWORD packed[2];
  LONG motionCode;
  LONG pivot;
  LONG rotationX;
  LONG rotationY;
  LONG rotationZ;
  LONG orderX;
  LONG orderY;
  LONG orderZ;
};

// Moves rect (F on entry) to its place at step n of d relative to the
// reference R; returns the code to store back (vary and random families
// change it). n >= d or the code 9 leave everything as it is.
LONG shwEffectRects(LONG code, LONG n, LONG d, RECT* rect, const RECT* reference, qnd::dib::CrtRand& rand);
LONG shwEffectPoint(const RECT* rect, LONG pivot, POINT* out);
void shwCentreRect(RECT* rect, const POINT* point);
LONG shwMotionCode(const shwMotionRecord* motion);
LONG shwEffectRect(shwMotionRecord* motion, LONG n, LONG d, RECT* rect, const RECT* reference, qnd::dib::CrtRand& rand);
void shwPathRect(shwMotionRecord* motion, LONG n, LONG d, RECT* rect, qnd::dib::CrtRand& rand);
LONG shwPathSegmentLength(const qxShapeOutline* outline, LONG i);
// Frees the two caches a motion record builds on first use.
void shwFreeMotionCaches(shwMotionRecord* motion);
void shwNormalizeEffect(shwRotateEffect* effect, LONG mode);
LONG shwMapDirection(LONG key, LONG column, LONG fallback);
