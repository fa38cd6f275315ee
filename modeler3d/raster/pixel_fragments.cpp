/*
 * Collects the partly covering and see-through surfaces of a row and blends them into the row's
 * stored colours. AddPixelFragment keeps a list per pixel, nearest first, and ResolveFragmentRow
 * later composites each list over the stored pixel and frees it. Compositing hands out the 16
 * samples of a pixel from front to back; a transparent fragment calls CompositeFragments again for
 * the rest of the list behind it, so the two recurse through Composite and Contribution. Sums are
 * colour times sample count, and are divided by 16 at the end. Fog is applied to each fragment by
 * ApplyFogRun, using a ramp that SetupFogRamp derives from the settings.
 */
#include "raster/pixel_fragments.h"

#include <algorithm>
#include <cstddef>

#include "geometry/camera_view.h"
#include "raster/row_buffers.h"

FogSettings Fog{};
std::uint8_t SeeThroughOption = 1;
const std::uint8_t* BackgroundPictureRow = nullptr;
// Starts as no fog: a start of kNoFog lies above every 16-bit fog depth, so ApplyFogRun leaves
// pixels alone until a ramp is set up.
FogRamp TheFogRamp{kNoFog, kNoFog, 0, 0, 0, 0, {0, 0, 0, 0}};

namespace {

// Depth of recursion at which CompositeFragments stops looking further and adds nothing.
constexpr int kNestingLimit = 75;
constexpr std::uint8_t kNibbleBits[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};

// Number of CompositeFragments calls in progress. It is 1 while the pixel's own list is handled
// and higher for what lies behind a transparent fragment; SeeThroughOption matters only at 1.
int nesting = 0;
// Starts high so that the first fogged run on a row below 8000 sets up the ramp.
int lastFogRow = 8000;

FragmentRecord& Of(RecordLink* link) { return *static_cast<FragmentRecord*>(link->record); }

const std::uint8_t* Stored(int pixel) { return &ColourRow[static_cast<std::size_t>(pixel) * 4]; }

// One fragment's share of the samples f (n of them), fogged when fog is on;
// a see-through fragment first composites what lies behind it.
void Contribution(const FragmentRecord& fragment, RecordLink* behind, std::uint16_t f, int n, int pixel,
                  std::uint16_t storedDepth, std::int32_t out[4]) {
  std::uint8_t colour[4] = {fragment.blue, fragment.green, fragment.red, fragment.transparency};
  std::uint8_t highlight[4] = {fragment.highlightBlue, fragment.highlightGreen, fragment.highlightRed, 0};
  if (Fog.on) {
    // Stretches the middle half of the depth range over the fog's 16 bits, relying on the wrap of
    // the cast: 16384 gives -65536, which becomes 0, 32768 stays 32768, and 49151 gives -2, which
    // becomes 65534.
    const int clamped = std::clamp<int>(fragment.depth, 16384, 49151);
    const auto fogDepth = static_cast<std::uint16_t>(2 * clamped - 98304);
    ApplyFogRun(colour, fogDepth, 1);
    // The fog colour has already gone in with the surface colour, so the highlight is only dimmed;
    // otherwise the fog would be added twice.
    if (fragment.fogFlag) ApplyFogRun(highlight, fogDepth, kFogDarken | 1);
  }
  // Read from the record, not from colour[3], which the fog has just changed.
  const int t = fragment.transparency;
  const int k = 256 - t;
  // At most 4080 * 16 = 65280, which fits 16 bits.
  const auto o = static_cast<std::uint16_t>(4080 * n);
  if (!(fragment.flags & kFragmentCoverageOnly) && t == 0) {
    // Colour plus highlight may pass 255 a sample; ResolveFragmentRow clamps the total.
    for (int c = 0; c < 3; ++c) out[c] = n * (colour[c] + highlight[c]);
    out[3] = 0;
    return;
  }
  // Tested before the background mark, so a fragment with both flags is treated as coverage only:
  // its samples are used up and count as transparent.
  if (fragment.flags & kFragmentCoverageOnly) {
    for (int c = 0; c < 3; ++c) out[c] = n * highlight[c];
    out[3] = n * t;
    return;
  }
  if (fragment.flags & kFragmentOverBackground) {
    static constexpr std::uint8_t kNone[4] = {0, 0, 0, 0};
    const std::uint8_t* b = BackgroundPictureRow ? BackgroundPictureRow + static_cast<std::size_t>(pixel) * 4 : kNone;
    for (int c = 0; c < 3; ++c) {
      const std::int32_t v = t * (b[c] + 1) * n >> 8;
      out[c] = v + static_cast<std::int32_t>(std::int64_t{(k * colour[c] >> 8) + highlight[c]} * (o - v) * n / o);
    }
    out[3] = (t + 1) * b[3] * n >> 4;
    return;
  }
  FragmentAccumulator back{{0, 0, 0, 0}, storedDepth};
  // Composites the same samples f from the next link on, so each recursion works on a shorter
  // list. The depth it returns is not used.
  CompositeFragments(f, &back, behind, pixel, storedDepth);
  // A fully transparent fragment passes the back through whole; the general formula would scale it
  // by 255/256.
  if (t == 255) {
    for (int c = 0; c < 3; ++c)
      out[c] = back.sum[c] + static_cast<std::int32_t>(std::int64_t{o - back.sum[c]} * highlight[c] * n / o);
    out[3] = back.sum[3];
  } else if (nesting != 1 || SeeThroughOption) {
    for (int c = 0; c < 3; ++c) {
      // With n = 16, t = 128, colour 200, no highlight and a back sum of 1600 (100 a sample), v is
      // 800, the fragment adds 100 * 64480 * 16 / 65280 = 1580, and the total 2380 resolves to
      // 148.
      const std::int32_t v = t * back.sum[c] >> 8;
      out[c] = v + static_cast<std::int32_t>(std::int64_t{highlight[c] + (colour[c] * k >> 8)} * (o - v) * n / o);
    }
    out[3] = back.sum[3] * t >> 8;
  } else {
    // Outermost list with SeeThroughOption off: the colour goes in at full strength, and what lies
    // behind affects only the transparency channel.
    for (int c = 0; c < 3; ++c) out[c] = n * (colour[c] + highlight[c]);
    out[3] = back.sum[3] * t >> 8;
  }
}

void Composite(std::uint16_t samples, FragmentAccumulator& sums, RecordLink* list, int pixel,
               std::uint16_t storedDepth) {
  const int s = storedDepth;
  const int tolerance = DepthTolerance;
  const std::uint16_t surface = SurfaceIdRow[static_cast<std::size_t>(pixel)];
  const std::uint8_t* stored = Stored(pixel);
  std::uint16_t remaining = samples;
  RecordLink* link = list;
  for (; link && remaining; link = link->next) {
    const FragmentRecord& fragment = Of(link);
    // A fragment of the stored pixel's own surface needs no margin. One of another surface must be
    // nearer by more than the tolerance, or it goes to the blending loop below.
    const bool inFront = fragment.surfaceId != surface ? fragment.depth + tolerance < s : fragment.depth <= s;
    if (!inFront) break;
    // Each sample belongs to the nearest fragment that covers it; later ones get what remains.
    const auto f = static_cast<std::uint16_t>(fragment.mask & remaining);
    if (f == 0) continue;
    std::int32_t part[4];
    Contribution(fragment, link->next, f, SampleCount(f), pixel, storedDepth, part);
    remaining = static_cast<std::uint16_t>(remaining & ~f);
    for (int c = 0; c < 4; ++c) sums.sum[c] += part[c];
  }
  int touching = 0, weights = 0;
  std::uint16_t touched = 0;
  std::int32_t blend[4] = {0, 0, 0, 0};
  for (; link && remaining; link = link->next) {
    const FragmentRecord& fragment = Of(link);
    if (fragment.surfaceId == surface || fragment.depth > s + tolerance || fragment.depth + tolerance < s) break;
    // The weight runs from 256 at s - tolerance through 128 at equal depth to 0 at s + tolerance,
    // which softens the seam where two surfaces meet. With s = 1000 and tolerance 40, depth 980
    // gives 192 and 1020 gives 64. A tolerance of 0 lets only equal depths through and keeps 128,
    // avoiding the division.
    int w = 128;
    if (tolerance != 0)
      w = fragment.depth < s ? 256 - (fragment.depth + tolerance - s) * 128 / tolerance
                             : (s + tolerance - fragment.depth) * 128 / tolerance;
    const auto f = static_cast<std::uint16_t>(fragment.mask & remaining);
    if (f == 0) continue;
    std::int32_t part[4];
    Contribution(fragment, link->next, f, SampleCount(f), pixel, storedDepth, part);
    remaining = static_cast<std::uint16_t>(remaining & ~f);
    for (int c = 0; c < 4; ++c) blend[c] += part[c] * w / 256;
    weights += w;
    touched = static_cast<std::uint16_t>(touched | f);
    ++touching;
  }
  if (touching) {
    const int f = SampleCount(touched);
    // The stored colour gets the weight the touching fragments left, on average, over the samples
    // they cover.
    const int ws = 256 - weights / touching;
    for (int c = 0; c < 3; ++c) sums.sum[c] += blend[c] + (stored[c] * f * ws >> 8);
    sums.sum[3] = (stored[3] * ws >> 4) + (sums.sum[3] + blend[3]) * 16 / f;
  }
  if (remaining == 0xFFFF) {
    for (int c = 0; c < 4; ++c) sums.sum[c] += 16 * stored[c];
  } else if (remaining) {
    const int e = SampleCount(remaining);
    if (nesting != 1 || SeeThroughOption) {
      for (int c = 0; c < 4; ++c) sums.sum[c] += e * stored[c];
    } else {
      // Spreads the mean of the covered samples over the open ones instead of letting the stored
      // colour in. With e = 4 and a sum of 1200 from 12 samples, 400 is added, giving 1600. The
      // divisor is at least 1, because a full mask was handled above.
      for (int c = 0; c < 3; ++c) sums.sum[c] += e * sums.sum[c] / (16 - e);
      sums.sum[3] += e * stored[3];
    }
  } else {
    sums.depth = storedDepth;
  }
}

}  // namespace

int SampleCount(std::uint16_t mask) {
  return kNibbleBits[mask & 0xF] + kNibbleBits[(mask >> 4) & 0xF] + kNibbleBits[(mask >> 8) & 0xF] +
         kNibbleBits[mask >> 12];
}

void AddPixelFragment(int pixel, std::uint16_t mask, std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                      std::uint8_t transparency, std::uint16_t depth, std::uint8_t highlightRed,
                      std::uint8_t highlightGreen, std::uint8_t highlightBlue, std::uint16_t fogFlag,
                      std::uint16_t surfaceId, int coverageOnly, int backgroundMark) {
  if (pixel < 0 || static_cast<std::size_t>(pixel) >= FragmentRow.size()) return;
  RecordLink*& head = FragmentRow[static_cast<std::size_t>(pixel)];
  std::uint16_t m = mask;
  RecordLink* after = nullptr;
  // A fragment nearer than the head goes to the front untrimmed. Otherwise the walk stops at the
  // first later link that is as deep or deeper, and samples already hidden by opaque fragments on
  // the way are dropped from the mask.
  if (head && depth >= Of(head).depth) {
    for (RecordLink* link = head; link; link = link->next) {
      if (link != head && Of(link).depth >= depth) break;
      if (Of(link).transparency == 0 && !(Of(link).flags & kFragmentCoverageOnly))
        m = static_cast<std::uint16_t>(m & ~Of(link).mask);
      after = link;
    }
    // Nothing of it would show, so no record is taken from the pool.
    if (m == 0) return;
  }
  FragmentRecord* record = AllocFragmentRecord();
  if (!record) return;
  if (coverageOnly) {
    record->blue = record->green = record->red = 0;
    record->highlightBlue = record->highlightGreen = record->highlightRed = 0;
    record->transparency = 255;
    record->flags = kFragmentCoverageOnly;
  } else {
    record->blue = blue;
    record->green = green;
    record->red = red;
    record->transparency = transparency;
    record->highlightBlue = highlightBlue;
    record->highlightGreen = highlightGreen;
    record->highlightRed = highlightRed;
    record->flags = 0;
  }
  if (backgroundMark) record->flags |= kFragmentOverBackground;
  record->depth = depth;
  record->mask = m;
  record->fogFlag = fogFlag;
  record->surfaceId = surfaceId;
  RecordLink* link = record->owner;
  if (after) {
    link->next = after->next;
    after->next = link;
  } else {
    link->next = head;
    head = link;
  }
  FragmentsPresent = true;
}

void CompositeFragments(std::uint16_t samples, FragmentAccumulator* accumulator, RecordLink* list, int pixel,
                        std::uint16_t storedDepth) {
  // Composite and Contribution read the counter, so the increment must come before them and be
  // matched on the way out.
  ++nesting;
  FragmentAccumulator sums{{0, 0, 0, 0}, accumulator->depth};
  if (nesting < kNestingLimit) Composite(samples, sums, list, pixel, storedDepth);
  for (int c = 0; c < 4; ++c) accumulator->sum[c] += sums.sum[c];
  accumulator->depth = sums.depth;
  --nesting;
}

void ResolveFragmentRow() {
  const int first = std::max(TouchedFirst, RowFirstPixel);
  const int last = std::min({TouchedLast, RowLastPixel, static_cast<int>(FragmentRow.size()) - 1});
  if (FragmentsPresent) {
    for (int p = std::max(first, 0); p <= last; ++p) {
      RecordLink*& head = FragmentRow[static_cast<std::size_t>(p)];
      if (!head) continue;
      const std::uint16_t s = DepthRow[static_cast<std::size_t>(p)];
      // The head is the nearest fragment; if even that lies behind the stored pixel by more than
      // the tolerance, the colour stays as it is. The chain is freed in both cases.
      if (s >= Of(head).depth - DepthTolerance) {
        FragmentAccumulator sums{{0, 0, 0, 0}, s};
        CompositeFragments(0xFFFF, &sums, head, p, s);
        std::uint8_t* out = &ColourRow[static_cast<std::size_t>(p) * 4];
        for (int c = 0; c < 4; ++c) out[c] = static_cast<std::uint8_t>(std::clamp(sums.sum[c] >> 4, 0, 255));
        DepthRow[static_cast<std::size_t>(p)] = sums.depth;
      }
      FreeFragmentChain(head);
      head = nullptr;
    }
  }
  FragmentsPresent = false;
}

void SetupFogRamp() {
  FogRamp& ramp = TheFogRamp;
  for (int c = 0; c < 4; ++c) ramp.colour[c] = static_cast<std::uint8_t>(Fog.colour[c] >> 8);
  const double p = Fog.depthConstant;
  double n = Fog.nearDepth, l = Fog.farDepth, c, e;
  if (PerspectiveOn) {
    // Under perspective, depth goes as minus the reciprocal of distance, so the limits are
    // converted to that scale. A start of 4 or less is treated as 4, which keeps the division away
    // from zero.
    c = Fog.start > 4 ? -(p / Fog.start) : -p / 4;
    e = -(p / Fog.end);
  } else {
    n *= p;
    l *= p;
    c = Fog.start;
    e = Fog.end;
  }
  const double full = Fog.strength * 65536;
  // The near depth is already in the fog: the ramp begins at 0 with the strength reached there.
  // Past the fog's end everything gets full strength, and a length of 0 makes ApplyFogRun take
  // endStrength without dividing.
  if (n >= c) {
    if (n > e) {
      ramp.start = ramp.end = ramp.length = ramp.strengthChange = 0;
      ramp.startStrength = ramp.endStrength = static_cast<std::int32_t>(full);
      return;
    }
    ramp.start = 0;
    ramp.startStrength = static_cast<std::int32_t>((n - c) / (e - c) * full);
  } else {
    if (c > l) {
      ramp.start = kNoFog;
      return;
    }
    // Parallel view with near 0, far 100, depth constant 1, fog from 25 to 75 and strength 1:
    // start is 16384, end 49152, and the strength climbs from 0 to 65536 over a length of 32768.
    ramp.start = static_cast<std::int32_t>((c - n) / (l - n) * 65536);
    ramp.startStrength = 0;
  }
  if (e <= l) {
    ramp.end = static_cast<std::int32_t>((e - n) / (l - n) * 65536);
    ramp.endStrength = static_cast<std::int32_t>(full);
  } else {
    ramp.end = 65536;
    // The fog ends beyond the far depth, so the ramp is cut off at the strength it has reached
    // there.
    ramp.endStrength = static_cast<std::int32_t>(full * (l - c) / (e - c));
  }
  ramp.length = ramp.end - ramp.start;
  ramp.strengthChange = ramp.endStrength - ramp.startStrength;
}

void ApplyFogRun(std::uint8_t* pixels, std::uint16_t fogDepth, int countAndMode) {
  if (!Fog.on) return;
  // A row number lower than the last is taken as a new pass over the picture. Settings changed in
  // mid-pass do not reach the ramp before then unless SetupFogRamp is called directly.
  if (CurrentRow < lastFogRow) SetupFogRamp();
  lastFogRow = CurrentRow;
  const FogRamp& ramp = TheFogRamp;
  if (ramp.start >= kNoFog || fogDepth < ramp.start) return;
  const std::int64_t d = fogDepth - ramp.start;
  const std::int64_t s =
      d < ramp.length ? d * ramp.strengthChange / ramp.length + ramp.startStrength : ramp.endStrength;
  const bool darken = (countAndMode & kFogDarken) != 0;
  for (int i = 0; i < (countAndMode & 0x3FFF); ++i)
    for (int c = 0; c < 4; ++c) {
      std::uint8_t& byte = pixels[i * 4 + c];
      // At half strength (s = 32768) a byte of 200 under fog colour 100 becomes 150, or 100 when
      // darkening. All four bytes are treated, the transparency included.
      const std::int64_t kept = std::int64_t{byte} * (65536 - s);
      byte = static_cast<std::uint8_t>((darken ? kept : kept + s * ramp.colour[c]) >> 16);
    }
}
