// Sparkles: star-shaped glints drawn over the finished picture where strong
// highlights appeared. The per-pixel light reports each bright highlight as
// a point keyed by surface and light into the flares list; after the frame
// the filter clusters each key's points, measures their brightness in the
// picture and draws one anti-aliased star per cluster.
#pragma once

#include <cstdint>

#include "images/image_producer.h"

struct SparkleSettings {
  int size = 50;       // ray length scale, percent
  int rays = 4;        // 2..100
  int distance = 10;   // cluster radius in pixels
  int angle = 45;      // first ray, degrees 0..180
  int threshold = 50;  // brightness threshold, percent of 256
};

// Sets all six, or nothing when angle, rays or threshold is out of range;
// on is the render's sparkle switch.
void SetSparkleSettings(int size, int angle, int threshold, int rays, int on, int distance);
void GetSparkleSettings(int* size, int* angle, int* threshold, int* rays, int* on, int* distance);
// Sizes 0, 1 and 2 of older scenes become 25, 50 and 75.
void ConvertOldSparkleSize(int* size);

// 24 bytes in the flares list; offsets are byte offsets in the list.
struct SparklePoint {
  std::int32_t surface;
  std::int32_t light;
  std::int32_t x;
  std::int32_t y;
  std::int32_t nextKey;
  std::int32_t nextPoint;
};
static_assert(sizeof(SparklePoint) == 24);

// Adds a point at picture row height - row - 1; switches sparkles off when
// the list cannot be had or grown.
void AddSparklePoint(int surface, int light, int x, int row);
void ReleaseSparklePoints();
// Bytes of the flares list in use (0 without a list).
std::int32_t SparkleListUsed();

class SparkleFilter : public ImageProducer {
 public:
  SparkleFilter();
  // The ray length limit and threshold for the output size against the
  // nominal one.
  void Prepare(int width, int height, int nominalWidth, int nominalHeight);
  int Produce() override;
  int maximumLength = 90;
  int threshold = 0;
  double scale = 1.0;
};

// Draws the stars of the listed points through the filter (its first
// source is read, its consumers written) and releases the list.
void ApplySparkles(SparkleFilter& filter, int maximumLength, int threshold, double scale);
void ApplySparklesToPicture(SparkleFilter& filter);
void DrawSparkleStar(SparkleFilter& filter, int cx, int cy, double angle, int length, int width, int rays, int red,
                     int green, int blue);
