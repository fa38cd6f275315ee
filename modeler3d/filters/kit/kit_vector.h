// The vector filters of the kit: each reads its file into pictures of
// polylines, polygons and text and plays them to the host's device driver
// through a KitVectorPlayer, which stops when the driver refuses a function
// (Escape, or an allocation failure).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "filters/filter_records.h"

struct KitPoint {
  double x = 0.0;
  double y = 0.0;
};

struct KitColour {
  uint8_t red = 0, green = 0, blue = 0;
  bool operator==(const KitColour&) const = default;
};

class KitVectorPlayer {
 public:
  explicit KitVectorPlayer(const filter_abi::FilterCallBlock& call) : call_(call) {}
  KitVectorPlayer(const KitVectorPlayer&) = delete;
  KitVectorPlayer& operator=(const KitVectorPlayer&) = delete;
  ~KitVectorPlayer();

  // Each answers false once the driver has refused a function; the
  // filter then ends with kit_result::kStopped.
  bool BeginPicture(double x1, double y1, double x2, double y2);
  bool EndPicture();
  bool Polyline(std::span<const KitPoint> points);
  bool Polygon(std::span<const KitPoint> points);
  // Several closed outlines of one fill.
  bool PolygonSet(const std::vector<std::vector<KitPoint>>& outlines);
  bool Text(KitPoint origin, const std::string& characters);
  bool LineColour(KitColour colour);
  bool FillColour(KitColour colour);
  bool TextColour(KitColour colour);
  bool CharacterHeight(double height);
  bool TextFont(const std::string& name);
  // Closes the device: kit_result::kOk, or kStopped after a refusal.
  int Finish();
  bool Stopped() const { return stopped_; }

 private:
  bool Open();
  bool Run(int32_t code, std::vector<uint8_t>& block);
  bool Run(int32_t code);
  bool Colour(int32_t code, KitColour colour, KitColour* held);
  static std::vector<uint8_t> Points(std::span<const KitPoint> points, int16_t lastEdge);

  const filter_abi::FilterCallBlock& call_;
  bool opened_ = false;
  bool inPicture_ = false;
  bool stopped_ = false;
  int32_t played_ = 0;
  bool haveLine_ = false, haveFill_ = false, haveText_ = false;
  KitColour line_, fill_, text_;
};

// The host path of a filter's Windows-form path argument, read whole;
// false when it cannot be read.
bool KitReadFile(const char* path, std::vector<uint8_t>* bytes);

// The reader of a vector filter's format, set by the one format file linked
// into the filter.
extern int (*const kKitVectorReader)(std::span<const uint8_t> bytes, KitVectorPlayer& player);

// The readers, linked into their filters (and into the fuzz targets).
int KitReadPostScript(std::span<const uint8_t> bytes, KitVectorPlayer& player);
int KitReadCgm(std::span<const uint8_t> bytes, KitVectorPlayer& player);
int KitReadWmf(std::span<const uint8_t> bytes, KitVectorPlayer& player);
