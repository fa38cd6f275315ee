/*
 * Resamples a picture by averaging, weighting each source pixel by how much of a destination pixel
 * it covers. Setup works out the steps, the shifts, the horizontal coverage codes and the product
 * tables; it must succeed before rows have any effect. AddRow then finds the vertical weight of
 * each source row, lets Accumulate add it to the channel and weight sums, and has SendRow divide
 * the two whenever a destination row is complete. Finish flushes what is left and rewinds, so the
 * same setup can serve another pass.
 */
#include "images/box_filter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "images/palette.h"
#include "images/scene_services.h"

namespace {

// Overlap in units to a weight in 1/64 of a destination pixel, halves up;
// only the low 17 bits count.
int Weight(int32_t overlap) { return ((overlap + 256) >> 9) & 0x1FFFF; }

// A code's weight: a full contribution is 0x40.
constexpr uint8_t kFull = 0x40;
constexpr uint8_t kComplete = 0x80;
// Cannot be mistaken for a code: a weight is at most 0x40, so the largest code is 0xC0.
constexpr uint8_t kEnd = 0xFF;

// Weight shifts beyond this leave every weight table entry 0.
constexpr int kMostWeightShift = 7;

}  // namespace

void ScalingTrace() { std::fputs("Goat milk\n", stdout); }

bool BoxFilter::Setup(int sw, int sh, double fx, int dw, int dh, double fy) {
  if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0 || fx <= 0 || fy <= 0) {
    // An empty filter takes rows and sends none.
    *this = BoxFilter();
    return false;
  }
  sw_ = sw;
  sh_ = sh;
  dw_ = dw;
  dh_ = dh;
  // Width of a source pixel in destination units, rounded down: 4 pixels onto 2 give 16384, half a
  // destination pixel each. Rounding down means the steps may end slightly short of the
  // destination's edge but not beyond it.
  xstep_ = static_cast<int32_t>((static_cast<int64_t>(dw) * kUnit) / sw);
  ystep_ = static_cast<int32_t>((static_cast<int64_t>(dh) * kUnit) / sh);
  const double j = (static_cast<double>(sh) / dh) * (static_cast<double>(sw) / dw);
  r_ = j > 128 ? std::min(static_cast<int>(j * 0.0078125 + 0.5), kMostWeightShift) : 0;
  double l = dh > sh ? static_cast<double>(sw) / sh
                     : (fx * sh * static_cast<double>(sw)) / (fy * dh * static_cast<double>(dw));
  s_ = 0;
  // Brings l into the range from 32 up to below 256 and counts the doublings in s_, which goes
  // negative for halvings. An l of 1 needs five doublings, so s_ is 5.
  while (l < 32) {
    l *= 2;
    ++s_;
  }
  while (l >= 256) {
    l *= 0.5;
    --s_;
  }
  BuildCoverage();
  BuildTables();
  sums_.assign(static_cast<size_t>(dw) * 4, 0);
  weights_.assign(static_cast<size_t>(dw), 0);
  output_.assign(static_cast<size_t>(dw) * 4, 0);
  sourcePos_ = destinationPos_ = 0;
  previousWeight_ = 64;
  pending_ = false;
  rowsSent_ = 0;
  return true;
}

// Walks the source pixels with s and end as the current pixel's edges and d as the left edge of
// the destination pixel being filled. For 2 pixels onto 3 the step is 49152: the first pixel gives
// 0xC0 and 0x20, the second 0xA0 and 0xC0, each list closed by 0xFF.
void BoxFilter::BuildCoverage() {
  coverage_.clear();
  int32_t d = 0, s = 0;
  size_t previousLast = SIZE_MAX;  // the previous source pixel's last code
  for (int i = 0; i < sw_; ++i) {
    const size_t first = coverage_.size();
    const int32_t end = s + xstep_;
    if (d < s && end > d + kUnit) {
      const int w = Weight(d + kUnit - s);
      if (w != 0) {
        // The remainder rounds to no weight, so no code is stored, yet the destination pixel still
        // has to be closed. The bit goes onto the previous source pixel's last code; otherwise
        // Accumulate would stay one pixel behind.
        coverage_.push_back(static_cast<uint8_t>(w | kComplete));
      } else if (previousLast != SIZE_MAX) {
        if (coverage_[previousLast] & kComplete) ScalingTrace();
        coverage_[previousLast] |= kComplete;
      }
      d += kUnit;
    }
    // A source pixel lying wholly inside one destination pixel counts in full, however narrow it
    // is; only the ratio to the weight sum matters in the end.
    if (d <= s && end <= d + kUnit) {
      if (end == d + kUnit) {
        coverage_.push_back(kFull | kComplete);
        d += kUnit;
      } else {
        coverage_.push_back(kFull);
      }
    } else {
      while (s <= d && end >= d + kUnit) {
        coverage_.push_back(kFull | kComplete);
        d += kUnit;
      }
      if (end > d) {
        const int w = Weight(end - d);
        if (w != 0) coverage_.push_back(static_cast<uint8_t>(w));
      }
    }
    previousLast = coverage_.size() > first ? coverage_.size() - 1 : previousLast;
    coverage_.push_back(kEnd);
    s = end;
  }
}

// Tabulates n * i * k for factors 0 to 8, so that Accumulate needs no multiplication per channel.
// The values carry the shift s_ and the weights the shift r_, both of which SendRow takes out
// again, so the tables must be rebuilt when either changes.
void BoxFilter::BuildTables() {
  products_.assign(81 * 256, 0);
  for (int n = 0; n <= 8; ++n)
    for (int i = 0; i <= 8; ++i) {
      uint16_t* table = &products_[static_cast<size_t>(9 * n + i) * 256];
      for (uint32_t k = 0; k < 256; ++k) {
        const uint32_t p = k * static_cast<uint32_t>(n * i);
        table[k] = static_cast<uint16_t>(s_ >= 0 ? (p << s_) >> 6 : (p >> 6) >> std::min(-s_, 31));
      }
      weightTable_[static_cast<size_t>(9 * n + i)] = static_cast<uint8_t>(((1 << r_) / 2 + n * i) >> r_);
    }
}

void BoxFilter::Accumulate(const uint8_t* row, const PixelFormat& format, int v) {
  // Rows come in as 32-bit pixels: palette colours, grey bytes, the row's
  // own four-byte pixels, or the row converted.
  const uint16_t code = format.GetCode();
  const uint8_t* pixels = row;
  if (code == pixel_code::kGrey8 || (code & pixel_code::kPaletted)) {
    expanded_.resize(static_cast<size_t>(sw_) * 4);
    const Palette* palette = format.GetPalette() ? format.GetPalette() : &SystemPalette();
    for (int i = 0; i < sw_; ++i) {
      uint8_t* out = &expanded_[static_cast<size_t>(i) * 4];
      if (code == pixel_code::kGrey8) {
        std::memset(out, row[i], 4);
      } else {
        const PaletteEntry& e = palette->entries[row[i]];
        out[0] = e.blue;
        out[1] = e.green;
        out[2] = e.red;
        out[3] = e.alpha;
      }
    }
    pixels = expanded_.data();
  } else if (format.BytesPerPixel() != 4) {
    // Pixels of another size are converted (or taken as black) rather
    // than read as four bytes, past the row's end.
    expanded_.assign(static_cast<size_t>(sw_) * 4, 0);
    const PixelFormat wide(pixel_code::kRgba32);
    const uint8_t* converted = wide.ConvertRow(expanded_.data(), row, &format, sw_, 0);
    pixels = converted ? converted : expanded_.data();
  }
  // The weights, 0 to 64, are split into a high part of 0 to 8 and a low part of 0 to 7 to index
  // the 9 by 9 tables.
  const int vh = v >> 3, vl = v & 7;
  const uint8_t* coverage = coverage_.data();
  const size_t coverageSize = coverage_.size();
  const uint16_t* products = products_.data();
  uint16_t* sums = sums_.data();
  uint32_t* weights = weights_.data();
  size_t c = 0;
  int d = 0;
  for (int i = 0; i < sw_; ++i) {
    const uint8_t* p = pixels + static_cast<size_t>(i) * 4;
    for (; c < coverageSize && coverage[c] != kEnd; ++c) {
      const int h = coverage[c] & 0x7F;
      if (d < dw_) {
        const int hh = h >> 3, hl = h & 7;
        const uint16_t* low = &products[static_cast<size_t>(9 * hl + vl) * 256];
        const uint16_t* high = &products[static_cast<size_t>(9 * hh + vh) * 256];
        uint16_t* sum = &sums[static_cast<size_t>(d) * 4];
        // Sums and weights combine the low and high products in the same one to eight proportion,
        // so the division cancels it. For h and v of 64 and s_ of 5, a byte of 200 adds 6400 and
        // the weight grows by 512.
        for (int j = 0; j < 4; ++j) sum[j] = static_cast<uint16_t>(sum[j] + low[p[j]] / 8 + high[p[j]]);
        weights[d] += weightTable_[static_cast<size_t>(9 * hl + vl)] + 8u * weightTable_[static_cast<size_t>(9 * hh + vh)];
      }
      if (coverage[c] & kComplete) ++d;
    }
    ++c;  // past this pixel's 0xFF
  }
  pending_ = true;
}

void BoxFilter::SendRow(const RowSink& sink, int times) {
  // Local pointers: stores through the byte output would otherwise make the
  // compiler reload every vector's data on each pixel.
  const uint32_t* weights = weights_.data();
  const uint16_t* sums = sums_.data();
  uint8_t* output = output_.data();
  const bool down = s_ >= 0;
  const int downShift = std::min(r_ + s_, 31), upShift = std::min(4 - s_, 31), r = r_;
  for (int d = 0; d < dw_; ++d) {
    // A destination pixel that collected no weight divides by 1 instead of 0.
    const uint32_t e = std::max<uint32_t>(weights[d], 1);
    const double reciprocal = 1.0 / e;
    for (int j = 0; j < 4; ++j) {
      const uint32_t index = sums[d * 4 + j] >> 4;
      // Undoes the table shifts before dividing. Continuing with 6400, s_ 5 and r_ 0: the index is
      // 400, t is 400 * 8192 >> 5 = 102400, and 102400 / 512 gives back 200.
      const uint32_t t = down ? (index * 8192u) >> downShift : ((index << upShift) << 9) >> r;
      output[d * 4 + j] = static_cast<uint8_t>(DivideRoundingUp(t, e, reciprocal));
    }
  }
  for (int i = 0; i < times && rowsSent_ < dh_; ++i, ++rowsSent_) sink(output_.data());
  std::fill(sums_.begin(), sums_.end(), 0);
  std::fill(weights_.begin(), weights_.end(), 0);
  pending_ = false;
}

// Keeps destinationPos_ at or before sourcePos_ between calls. Two rows onto three step by 49152:
// the first row sends one row and leaves weight 32 in the next, the second completes that with 32
// more and then sends a third of its own.
void BoxFilter::AddRow(const uint8_t* row, const PixelFormat& format, const RowSink& sink) {
  if (dw_ == 0) return;
  const int32_t s = sourcePos_, end = s + ystep_;
  int32_t d = destinationPos_;
  int v = previousWeight_, repeat = 0;
  if (s > d && end >= d + kUnit) {
    v = Weight(d + kUnit - s);
    repeat = 1;
  } else if (s <= d && end >= d + kUnit) {
    v = 64;
    repeat = (end - d) / kUnit;
  } else if (s >= d && end < d + kUnit) {
    v = 64;
  } else {
    ScalingTrace();
  }
  for (;;) {
    Accumulate(row, format, v);
    previousWeight_ = v;
    if (repeat == 0) break;
    // One source row covering several destination rows is accumulated once and sent that many
    // times.
    SendRow(sink, repeat);
    d += repeat * kUnit;
    if (end <= d) break;
    // The rest of the source row goes into the next destination row.
    if (end >= d + kUnit) {
      v = 64;
      repeat = (end - d) / kUnit;
    } else {
      v = Weight(end - d);
      repeat = 0;
    }
  }
  sourcePos_ = end;
  destinationPos_ = d;
}

void BoxFilter::Finish(const RowSink& sink) {
  // The rounded-down step can leave the last row just short of complete: 3 rows onto 1 end at
  // 32766 of 32768, so the only output row is sent here.
  if (pending_ && rowsSent_ < dh_) SendRow(sink, 1);
  std::fill(sums_.begin(), sums_.end(), 0);
  std::fill(weights_.begin(), weights_.end(), 0);
  pending_ = false;
  sourcePos_ = destinationPos_ = 0;
  previousWeight_ = 64;
  rowsSent_ = 0;
}
