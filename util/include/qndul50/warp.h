// Warping a picture, and its transparency mask in step, by rotation,
// scaling, mirroring, cropping, a perspective mapping onto four points or a
// caller's own mapping. Every mode ends in lists of pixel moves.
#pragma once

#include <qndul50/dib.h>

// warpImageWithMask flags.
#define BXWARP_IN_PICTURE 0x1
#define BXWARP_IN_BITMAP 0x2
#define BXWARP_OUT_PICTURE 0x4
#define BXWARP_OUT_BITMAP 0x8
#define BXWARP_MASK 0x10
#define BXWARP_FREE_PICTURE 0x40
#define BXWARP_DELETE_BITMAP 0x80
#define BXWARP_DELETE_MASK 0x100
#define BXWARP_FILL 0x200

// warpImageWithMask modes and their parameters.
#define BXWARP_ROTATE 1       // degrees, centre x, centre y, centre given
#define BXWARP_SIZE 2         // width, height (negative: mirrored on that axis)
#define BXWARP_PERCENT 3      // x percent, y percent
#define BXWARP_PERSPECTIVE 4  // x, y of the targets of the top-left, top-right, bottom-right, bottom-left corners
#define BXWARP_MIRROR 5       // mirror horizontally, mirror vertically
#define BXWARP_CROP 6         // left, top, right, bottom (right and bottom exclusive)
#define BXWARP_CUSTOM 7       // bxWarpCustomProc, width, height

// One pixel move; rows are counted from the top of both pictures.
struct bxPixelMove {
  SHORT sourceX;
  SHORT sourceY;
  SHORT targetX;
  SHORT targetY;
};

// Moves are handed over in batches of at most this many.
#define BXWARP_BATCH 4096

struct bxWarpParams {
  bxPackedDib picture;
  HBITMAP bitmap;
  HBITMAP mask;  // monochrome: white transparent
  HPALETTE palette;
  DWORD flags;
  LONG referenceX;
  LONG referenceY;
  COLORREF fillColor;
  LONG_PTR parameters[8];  // pointer-wide so that mode 7 can hold its function
  LONG mode;
};

// Applies a batch of moves to the result; FALSE stops the warp.
typedef BOOL (*bxWarpBatchProc)(void* context, const bxPixelMove* moves, LONG count);
// Mode 7: delivers the moves through `batch`; its result is the warp's.
typedef BOOL (*bxWarpCustomProc)(bxWarpBatchProc batch, void* context, bxWarpParams* params);

extern "C" {

// TRUE on success; FALSE for a missing record, an invalid input, a flag
// combination other than picture to picture (0x5), picture and mask (0x15)
// or bitmap and mask (0x1A), an unknown mode, sizes that do not match, a
// degenerate quadrilateral or a shortage of memory. Nothing the caller
// holds is replaced on failure.
QNDUL_API BOOL warpImageWithMask(bxWarpParams* params);

}  // extern "C"
