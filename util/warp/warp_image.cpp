// warpImageWithMask: the inputs become pictures, the mode gives the result
// size and the pixel moves, and the results are handed back as asked.
#include "warp/move_sink.h"
#include "warp/picture_fill.h"
#include "warp/pixel_mover.h"
#include "warp/rasterise.h"
#include "warp/warp_modes.h"

#include <platform/gdi/drawing_objects.h>
#include <qndul50/warp.h>

#include <memory>
#include <utility>

using namespace qnd;
using namespace qnd::warp;

namespace {

// These flags do not take part in choosing the kind of call, so they are masked off before the
// kind is compared.
constexpr DWORD kReleaseFlags = BXWARP_FREE_PICTURE | BXWARP_DELETE_BITMAP | BXWARP_DELETE_MASK | BXWARP_FILL;
constexpr DWORD kPictureToPicture = BXWARP_IN_PICTURE | BXWARP_OUT_PICTURE;
constexpr DWORD kWithMask = kPictureToPicture | BXWARP_MASK;
// Bitmaps are accepted only together with a mask, whereas pictures may come with or without one.
constexpr DWORD kBitmapWithMask = BXWARP_IN_BITMAP | BXWARP_OUT_BITMAP | BXWARP_MASK;

struct DibFree {
  void operator()(void* dib) const { bxFreeDibBlock(dib); }
};
using OwnedDib = std::unique_ptr<void, DibFree>;

// A device bitmap deleted unless released to the caller.
class OwnedBitmap {
 public:
  explicit OwnedBitmap(HBITMAP bitmap = 0) : bitmap_(bitmap) {}
  OwnedBitmap(const OwnedBitmap&) = delete;
  OwnedBitmap& operator=(const OwnedBitmap&) = delete;
  ~OwnedBitmap() {
    if (bitmap_) DeleteObject(bitmap_);
  }
  HBITMAP get() const { return bitmap_; }
  // Leaves zero behind, so the destructor does not delete what the caller now holds.
  HBITMAP release() { return std::exchange(bitmap_, HBITMAP{0}); }

 private:
  HBITMAP bitmap_;
};

SIZE SizeOf(const dib::Layout& l) { return {l.width, l.height}; }

bool SameSize(const dib::Layout& a, const dib::Layout& b) { return a.width == b.width && a.height == b.height; }

// The input picture as uncompressed pixels: the caller's own, or an owned
// expansion of an RLE picture, or the bitmap read as a picture.
bxPackedDib ReadInput(const bxWarpParams& p, DWORD kind, OwnedDib& owned) {
  // The result may point into `owned`, which must therefore outlive it. When `owned` stays empty
  // the pixels still belong to the caller.
  bxPackedDib picture = nullptr;
  if (kind == kBitmapWithMask) {
    owned.reset(bxDibFromBitmap(p.bitmap, 0, 0, p.palette, DIB_RGB_COLORS));
    picture = owned.get();
  } else {
    picture = bxDIBAccessPTR(p.picture, FALSE);
  }
  if (!picture) return nullptr;
  if (dib::LayoutOf(picture)->rle()) {
    // The conversion runs before reset frees the previous block, and it is told to keep its source
    // because that block may be the caller's or already held by `owned`.
    owned.reset(bxConvertDib(picture, 0, BXCONV_EXPAND | BXCONV_KEEPSOURCE));
    picture = owned.get();
  }
  return picture;
}

bool Map(const Plan& plan, bxWarpParams& p, SIZE source, PixelMover& mover) {
  MoveSink sink(&PixelMover::Batch, &mover);
  switch (plan.mapping) {
    case Mapping::kQuad: return RasteriseQuad(plan.target, plan.source, plan.size, source, sink);
    case Mapping::kPerspective: return MapPerspective(plan.target, plan.size, source, sink);
    case Mapping::kCustom: {
      // The caller's function gets the same batch callback directly, without the sink in between,
      // together with its own record.
      const auto custom = reinterpret_cast<bxWarpCustomProc>(p.parameters[0]);
      return custom(&PixelMover::Batch, &mover, &p) != FALSE;
    }
  }
  return false;
}

bool Warp(bxWarpParams& p) {
  const DWORD flags = p.flags;
  const DWORD kind = flags & ~kReleaseFlags;
  if (kind != kPictureToPicture && kind != kWithMask && kind != kBitmapWithMask) return false;
  const bool withMask = (kind & BXWARP_MASK) != 0;

  OwnedDib ownedInput;
  const bxPackedDib input = ReadInput(p, kind, ownedInput);
  if (!input) return false;
  const dib::Layout source = *dib::LayoutOf(input);
  OwnedDib maskInput;
  if (withMask) {
    maskInput.reset(bxDibFromBitmap(p.mask, 0, 0, 0, DIB_RGB_COLORS));
    // Each move is applied to picture and mask at the same coordinates, so the sizes must match.
    if (!maskInput || !SameSize(*dib::LayoutOf(maskInput.get()), source)) return false;
  }

  const std::optional<Plan> plan = PlanFor(p, SizeOf(source));
  if (!plan) return false;
  OwnedDib result(bxCreateCompatibleDIB(input, plan->size.cx, plan->size.cy));
  if (!result) return false;
  const dib::Layout target = *dib::LayoutOf(result.get());
  // Filling comes before the moves: pixels that no move reaches keep this colour.
  if (flags & BXWARP_FILL) FillPicture(target, p.fillColor);
  OwnedDib maskResult;
  std::optional<MovePair> maskPair;
  if (withMask) {
    maskResult.reset(bxCreateCompatibleDIB(maskInput.get(), plan->size.cx, plan->size.cy));
    if (!maskResult) return false;
    const dib::Layout maskTarget = *dib::LayoutOf(maskResult.get());
    // White is the transparent value. The moves then copy the input mask's bits over it, leaving
    // the uncovered area transparent.
    if (plan->maskStartsTransparent) FillPicture(maskTarget, RGB(255, 255, 255));
    maskPair = MovePair{PixelRows(*dib::LayoutOf(maskInput.get())), PixelRows(maskTarget)};
  }

  PixelMover mover(MovePair{PixelRows(source), PixelRows(target)}, std::move(maskPair));
  // On failure the owners free what was made here, and the caller's handles have not been
  // released.
  if (!Map(*plan, p, SizeOf(source), mover)) return false;

  // Everything handed back is made before anything of the caller's is replaced.
  OwnedBitmap bitmap(kind == kBitmapWithMask ? bxBitmapFromDibEx(0, result.get(), p.palette, DIB_RGB_COLORS) : 0);
  if (kind == kBitmapWithMask && !bitmap.get()) return false;
  OwnedBitmap mask(withMask ? bxBitmapFromDibEx(0, maskResult.get(), 0, DIB_RGB_COLORS) : 0);
  if (withMask && !mask.get()) return false;

  if (kind == kBitmapWithMask) {
    if ((flags & BXWARP_DELETE_BITMAP) && p.bitmap) DeleteObject(p.bitmap);
    p.bitmap = bitmap.release();
  } else {
    // The input may be this very block, so it can be freed only after the last move has read from
    // it.
    if ((flags & BXWARP_FREE_PICTURE) && p.picture) bxFreeDibBlock(p.picture);
    p.picture = result.release();
  }
  if (withMask) {
    if ((flags & BXWARP_DELETE_MASK) && p.mask) DeleteObject(p.mask);
    p.mask = mask.release();
  }
  // Modes without a reference point in their plan leave the caller's fields as they were.
  if (plan->reference) {
    p.referenceX = plan->reference->x;
    p.referenceY = plan->reference->y;
  }
  return true;
}

}  // namespace

// A null record gives FALSE without being read.
extern "C" BOOL warpImageWithMask(bxWarpParams* params) { return params && Warp(*params) ? TRUE : FALSE; }
