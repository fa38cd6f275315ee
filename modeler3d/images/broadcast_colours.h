// Producers run over a finished frame: PaletteReducer delivers it in 8-bit
// paletted rows with a palette built for it; BroadcastCorrector lifts black,
// lowers white and desaturates colours too strong for NTSC or PAL video, and
// blackens the colour of transparent pixels.
#pragma once

#include <array>
#include <cstdint>

#include "images/image_producer.h"

class PaletteReducer : public ImageProducer {
 public:
  PaletteReducer() { SetProductionFlags(22); }
  ~PaletteReducer() override = default;

  void SetColourCount(int count) { colourCount_ = count; }
  // Keeps the rectangle and announces it to every consumer.
  void SetRect(const Rect* rect);
  // 0 done, 1 a source row missing, 9 empty rectangle, 12 cancelled.
  int Produce() override;

 private:
  Rect rect_;
  int colourCount_ = 256;
};

namespace broadcast_mode {
inline constexpr int kNtsc = 0x1;
inline constexpr int kTransparent = 0x2;
inline constexpr int kPal = 0x4;
}  // namespace broadcast_mode

class BroadcastCorrector : public ImageProducer {
 public:
  BroadcastCorrector() { SetProductionFlags(22); }
  ~BroadcastCorrector() override = default;

  // correct 0 makes illegal colours black; check 0 leaves colours alone.
  int SetMode(int modeBits, int correct, int check);
  // Non-zero when right < left or bottom < top.
  int SetRect(const Rect* rect);
  // The scene background's transparency value the transparent treatment
  // scales by (0 or less: the standard video levels).
  void SetBackgroundTransparency(double value) { transparency_ = value; }
  // 0 done, 2 no memory, 12 cancelled.
  int Produce() override;

  // One pixel (blue, green, red, alpha) corrected in place.
  void CorrectPixel(uint8_t* pixel);

 private:
  using Tables = std::array<std::array<int, 256>, 9>;
  static void BuildTables(Tables& tables, float gamma, const double (&matrix)[9]);
  void Level(uint8_t* pixel, int adjustment) const;
  void Check(uint8_t* pixel, const Tables& tables);

  uint8_t mode_ = 0;
  int correct_ = 1;
  int check_ = 1;
  Rect rect_;
  double transparency_ = 0.0;
  bool cached_ = false;
  uint8_t lastIn_[3] = {};
  uint8_t lastOut_[4] = {};
  bool ntscBuilt_ = false;
  bool palBuilt_ = false;
  Tables ntsc_{};
  Tables pal_{};
};
