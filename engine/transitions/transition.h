// Transition instances: a record per running transition, the six operations
// every handler answers, the handler table, the shared blit, item transitions
// and the runner of full-screen slide transitions.
#pragma once

#include <platform/gdi.h>
#include <platform/user.h>
#include <qndul50/crt_rand.h>

#include <array>
#include <vector>

struct shwShowRecord;
struct qxItem;

namespace trn {
// Operations (low byte of the first handler argument).
constexpr DWORD kPrepare = 1;
constexpr DWORD kStep = 2;
constexpr DWORD kFinish = 3;
constexpr DWORD kEnd = 4;
constexpr DWORD kClear = 5;
constexpr DWORD kCopy = 6;
constexpr DWORD kOpMask = 0xFF;
// Flags (upper bits of the same argument).
constexpr DWORD kNoSource = 0x200;
constexpr DWORD kPackedDib = 0x800;
constexpr DWORD kProgress = 0x1000;
constexpr DWORD kContinue = 0x4000;
constexpr LONG kFull = 10000;
// Handler kinds.
constexpr LONG kBlock = 2;
constexpr LONG kFade = 3;
constexpr LONG kWipe = 4;
constexpr LONG kDissolve = 5;
constexpr LONG kShape = 6;
constexpr LONG kRollDown = 7;
constexpr LONG kSnakeIn = 8;
constexpr LONG kSlider = 10;
constexpr LONG kGrow = 12;
constexpr LONG kRandom = 256;
// The multimedia notifications that go on during a transition.
constexpr std::array<UINT, 4> kMediaMessages{0x3B9, 0x3BB, 0x3BC, 0x3BD};
}  // namespace trn

using trnCallback = void (*)(HDC dc, void* userData, const RECT* rect);

struct trnBlockState {
  LONG columns;
  LONG rows;
  LONG cellWidth;
  LONG cellHeight;
  LONG currentWidth;
  LONG currentHeight;
  LONG position;
  LONG count;
  HBITMAP mask;
  LONG maskWidth;
  LONG maskHeight;
  LONG tileColumn;
  LONG tileRow;
  LONG areaWidth;
  LONG areaHeight;
  LONG blockWidth;
  LONG blockHeight;
  LONG cellArea;
  std::vector<POINT> order;
  HWND window;
};

struct trnFadeState {
  COLORREF colour;
  std::array<PALETTEENTRY, 254> entries;
  std::array<PALETTEENTRY, 254> base;
  LONG switched;
  DWORD nextStepTime;
  HPALETTE newPalette;
  HPALETTE oldPalette;
  HPALETTE animated;
};

struct trnDissolveState {
  LONG pattern;
  HBITMAP bitmap;
  std::vector<BYTE> values;
  std::vector<BYTE> stepRows;
  std::array<WORD, 8> rows;
};

struct trnWipeState {
  LONG direction;
  LONG style;
  RECT start;
  RECT delta;
  RECT current;
  LONG stripWidth;
  LONG stripHeight;
  LONG lastColumn;
  LONG lastRow;
};

struct trnDot {
  LONG x;
  LONG y;
  LONG start;
  LONG xorDot;
};

struct trnShapeState {
  LONG shape;
  LONG across;
  LONG down;
  LONG initialCode;
  LONG moving;
  LONG softEdges;
  LONG currentCode;
  LONG dotsReady;
  std::array<trnDot, 20> dots;
};

struct trnRollState {
  LONG phase;
  RECT destArea;
  RECT sourceArea;
  RECT destPiece;
  RECT sourcePiece;
  LONG band;
  LONG profile;
  LONG rollHeight;
  LONG row;
  LONG flipped;
  LONG drop;
};

struct trnSnakeState {
  std::array<SHORT, 10> rowEdges;
  std::array<SHORT, 10> columnEdges;
  RECT firstCell;
  POINT offset;
  LONG row;
  LONG column;
  LONG heading;
  LONG arm;
  LONG stepsLeft;
  LONG turns;
  LONG cellsDone;
  LONG subStep;
  LONG move;
  LONG firstPending;
};

struct trnSliderState {
  LONG mode;
  LONG code;
};

struct trnInstance {
  LONG kind = 0;
  WORD timed = 0;
  LONG duration = 0;
  DWORD startTime = 0;
  DWORD lastStepTime = 0;
  LONG totalUnits = 0;
  LONG unitsDone = 0;
  LONG synchronous = 0;
  LONG buildIn = 0;
  shwShowRecord* show = nullptr;
  LONG keepTarget = 0;
  LONG firstDraw = 0;
  HDC scratchDC = 0;
  HPALETTE palette = 0;
  void* userData = nullptr;
  trnCallback callback = nullptr;
  LONG prepareTarget = 0;
  // The generator of the random orders and dots: the show's when the
  // caller gives one, else the instance's own.
  qnd::dib::CrtRand* rand = nullptr;
  qnd::dib::CrtRand ownRand{1};
  trnBlockState block{};
  trnFadeState fade{};
  trnDissolveState dissolve{};
  trnWipeState wipe{};
  trnShapeState shape{};
  trnRollState roll{};
  trnSnakeState snake{};
  trnSliderState slider{};

  qnd::dib::CrtRand& random() { return rand != nullptr ? *rand : ownRand; }
};

using trnHandler = LONG (*)(DWORD op, trnInstance* instance, LONG start, LONG target, HDC dest, const RECT* destRect,
                            HDC source, const RECT* sourceRect);

LONG trnBlockHandler(DWORD op, trnInstance* t, LONG start, LONG target, HDC dest, const RECT* destRect, HDC source,
                     const RECT* sourceRect);
LONG trnFadeHandler(DWORD op, trnInstance* t, LONG start, LONG target, HDC dest, const RECT* destRect, HDC source,
                    const RECT* sourceRect);
LONG trnDissolveHandler(DWORD op, trnInstance* t, LONG start, LONG target, HDC dest, const RECT* destRect,
                        HDC source, const RECT* sourceRect);
LONG trnWipeHandler(DWORD op, trnInstance* t, LONG start, LONG target, HDC dest, const RECT* destRect, HDC source,
                    const RECT* sourceRect);
LONG trnShapeHandler(DWORD op, trnInstance* t, LONG start, LONG target, HDC dest, const RECT* destRect, HDC source,
                     const RECT* sourceRect);
LONG trnRollDownHandler(DWORD op, trnInstance* t, LONG start, LONG target, HDC dest, const RECT* destRect,
                        HDC source, const RECT* sourceRect);
LONG trnSnakeInHandler(DWORD op, trnInstance* t, LONG start, LONG target, HDC dest, const RECT* destRect,
                       HDC source, const RECT* sourceRect);
LONG trnSliderHandler(DWORD op, trnInstance* t, LONG start, LONG target, HDC dest, const RECT* destRect, HDC source,
                      const RECT* sourceRect);

// The handler of a kind, or null.
trnHandler trnHandlerOf(LONG kind);
LONG trnDispatch(DWORD op, trnInstance* t, LONG start, LONG target, HDC dest, const RECT* destRect, HDC source,
                 const RECT* sourceRect);
// Copies a part of the source (or inverts it on the destination with
// kNoSource), cut to clip; through a brush only where its bits are set.
// The brush is deleted.
void trnBlitPart(DWORD flags, HDC dest, const RECT* part, const RECT* clip, HDC source, const RECT* sourceRect,
                 LONG dx, LONG dy, HBRUSH brush);
void trnCopyRect(HDC dest, HDC source, const RECT* rect);
// Draws the source picture into the destination in strips, its pixels the
// indexes of the animated palette nearest to the source palette's colours.
BOOL trnPaletteRedraw(HDC dest, HDC source, HPALETTE animated, HPALETTE sourcePalette, const RECT* destRect,
                      const RECT* sourceRect, BOOL whole);
// Turns a 256-colour DIB's colour table into indexes of the palette.
void trnMapDibToPalette(void* dib, HPALETTE palette);

trnInstance* trnNewItemTransition(qxItem* item, LONG kind, LONG a, LONG b, HDC source, const RECT* sourceRect,
                                  HDC dest, const RECT* destRect, LONG build);
void trnStepItemTransition(trnInstance* t, HDC source, const RECT* sourceRect, HDC dest, const RECT* destRect,
                           LONG progress);
void trnEndItemTransition(trnInstance* t, HDC source, const RECT* sourceRect, HDC dest, const RECT* destRect);
void trnFreeInstance(trnInstance* t);

void trnRunTransition(shwShowRecord* show, LONG kind, LONG a, LONG b, LONG tenths, HDC newPicture, HDC window,
                      HDC work, const RECT* destRect, const RECT* sourceRect, BOOL pump);

namespace trn {
// Reads a Shape parameter word: byte 0 the shape, bit 8 moving, bit 9 soft
// edges; moving, bits 16-31 the motion code; else bytes 2 and 3 the tiles.
void FillShape(trnInstance& t, LONG word);
// A full-screen instance of a kind with its two parameters, as the runner
// plays it: tenths of a second, or 0 for the untimed steps; the Block pumps
// the window's multimedia notifications; the Fade ends on the palette.
void FillFullScreen(trnInstance& t, LONG kind, LONG a, LONG b, LONG tenths, HWND pumpWindow, HPALETTE palette);

// What the full-screen runner lends its instance for the whole effect: the
// Shape's monochrome mask, and for a handler that changes the new picture it
// reads (Pixelate), a copy from which the picture is drawn afresh before
// every step and at the end.
class FullScreenScratch {
 public:
  FullScreenScratch(trnInstance& t, HDC newPicture, const RECT* destRect, const RECT* sourceRect);
  ~FullScreenScratch();
  FullScreenScratch(const FullScreenScratch&) = delete;
  FullScreenScratch& operator=(const FullScreenScratch&) = delete;
  void RenewTarget() const;
  // The source rectangle to hand the handler: the Slider's names where its
  // item rests, the destination, and its callback reads the new picture.
  const RECT* HandlerSource(const RECT* destRect, const RECT* sourceRect) const {
    return slider_ ? destRect : sourceRect;
  }

 private:
  static void DrawNewPicture(HDC dc, void* userData, const RECT* rect);

  HDC newPicture_ = 0;
  RECT area_{};
  HDC mask_ = 0;
  HBITMAP maskBitmap_ = 0;
  HGDIOBJ oldMask_ = 0;
  HDC copy_ = 0;
  HBITMAP copyBitmap_ = 0;
  HGDIOBJ oldCopy_ = 0;
  bool renew_ = false;
  bool slider_ = false;
};

// Dispatches the pending multimedia notifications of a window until a whole
// pass finds none.
void PumpMediaMessages(HWND window);
// The new picture over `area` wherever the mask tile, repeated from the
// area's corner, holds 0; its 1 bits keep the destination.
void CopyThroughMask(HDC dest, const RECT& area, HDC source, const RECT& sourceRect, HBITMAP mask, const RECT& tile);
// The progress an untimed full-screen transition offers after the given one:
// from 1 by 500 (by 100 for the Wipe) up to 10000.
LONG NextUntimedProgress(LONG kind, LONG progress);
inline LONG Width(const RECT& r) { return r.right - r.left; }
inline LONG Height(const RECT& r) { return r.bottom - r.top; }
}  // namespace trn
