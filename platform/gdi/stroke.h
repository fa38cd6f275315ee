// Lines drawn with the DC's pen in device coordinates. Cosmetic pens (one
// pixel wide) step pixel by pixel, leave out the last pixel of a line and
// follow the dash pattern of their style, gaps painted with the background
// colour in OPAQUE mode. Wider pens trace a round brush along the path, and
// raster operations that would change a pixel painted twice get the whole
// figure joined first, so that they touch each pixel a single time. A wide
// figure drawn again is painted from the rows kept for it (figure_cache.h).
#pragma once

#include "gdi/raster.h"

#include <optional>
#include <span>
#include <vector>

namespace platform::gdi {

class Stroker {
 public:
  explicit Stroker(DeviceContext& dc);
  Stroker(const Stroker&) = delete;
  Stroker& operator=(const Stroker&) = delete;
  ~Stroker() { finish(); }

  // False for the null pen: nothing would be drawn.
  bool visible() const { return paint_.has_value(); }
  // Device width of the pen (1 for cosmetic pens).
  int width() const { return width_; }
  bool inside_frame() const { return inside_frame_; }
  bool dashed() const { return !dashes_.empty(); }

  // Draws the segments between consecutive points; closed adds the segment
  // back to the first point.
  void polyline(std::span<const POINT> points, bool closed = false);
  // Paints what a wide pen has gathered; called by the destructor too.
  void finish();

 private:
  void cosmetic_segment(POINT a, POINT b);
  void wide_segment(POINT a, POINT b);
  void wide_dot(POINT p);
  // Square end of a wide line at `end`, coming from `from`.
  void square_cap(POINT from, POINT end);
  // Bevel or miter at p between the segments a-p and p-b.
  void angled_join(POINT a, POINT p, POINT b);

  DeviceContext& dc_;
  std::optional<Paint> paint_;
  std::optional<Paint> gap_paint_;
  int width_ = 1;
  bool inside_frame_ = false;
  int rop2_ = R2_COPYPEN;
  DWORD end_cap_ = PS_ENDCAP_ROUND;
  DWORD join_ = PS_JOIN_ROUND;
  std::vector<int> dashes_;  // on, off, on, off ... in pixels
  int dash_period_ = 0;
  int64_t dash_position_ = 0;
  RECT reach_{};
  // Paints the pen's solid pixels and runs.
  std::optional<SpanPainter> painter_;
  // Pieces of a wide pen's figure: quadrilaterals filled by winding, and
  // the round joins.
  std::vector<POINT> quad_points_;
  std::vector<int> quad_counts_;
  std::vector<POINT> dots_;
  // A bevel, miter or square end is among the pieces: they may turn either way.
  bool turns_both_ways_ = false;
};

}  // namespace platform::gdi
