// Picture tracing: the regions of a picture whose colour lies outside a key
// colour's range are followed along their boundaries, pixel by pixel, into
// closed contours, thinned, mapped through a 640 x 480 frame onto the scene
// and built into one mesh object per outer boundary under a new group.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/matrix4.h"
#include "images/image_base.h"
#include "solids/mesh_builder.h"

// The application's poll for a user break (Escape); non-zero stops a trace.
class TraceServices {
 public:
  virtual ~TraceServices() = default;
  virtual int UserBreak() = 0;
};

TraceServices& TracingServices();
// nullptr restores the built-in services, which never see a break.
void InstallTraceServices(TraceServices* services);

// Program-wide state of the chain walk.
extern std::int32_t TraceFirstStep;
extern std::int32_t TraceLastOffsetX;
extern std::int32_t TraceLastOffsetY;

class PictureTracer : public MeshBuilder {
 public:
  static constexpr std::int32_t kMaxContourPoints = 5000;
  static constexpr std::int32_t kMaxNeighbourTests = 50000;
  static constexpr int kMaxFailedContours = 5;

  PictureTracer() = default;
  ~PictureTracer() override;

  int AddVertex(float x, float y, float z, std::int16_t model, std::int32_t* vertexCounter,
                std::int32_t* edgeCounter) override;
  virtual int SetTolerance(int percent);
  virtual int SetKeyColor(std::uint32_t color);
  virtual int TraceImage(ImageBase* image);

  // The colour of pixel (x, y) as a key colour value; makes the picture current.
  std::uint32_t PixelAtPoint(ImageBase* image, int x, int y);
  int BuildTraced(std::uint8_t type);

  // Inner operations of the walk.
  const std::uint8_t* PixelAt(int x, int y) const;
  int IsOutsideRange(int x, int y) const;
  int IsBoundary(int x, int y);
  static void NextChainStep(int k, int current, int* dx, int* dy, int* direction);
  int NextBoundaryPixel(int* x, int* y);
  int InStartRing(int x, int y) const;
  int TraceContour(int x, int y);
  int FindFirstOutside(int* x, int* y) const;

  std::uint8_t lower[3] = {0, 0, 0};
  std::uint8_t upper[3] = {0, 0, 0};
  std::int32_t ringX[8];
  std::int32_t ringY[8];
  int width = 0;
  int height = 0;
  std::uint8_t key[3] = {0, 0, 0};
  Matrix4 pictureToWorld;
  std::int32_t frameLeft = 0, frameTop = 0, frameRight = 0, frameBottom = 0;
  std::int32_t tolerance[3] = {0, 0, 0};
  float lastX = -1, lastY = -1;
  float lastZ = 0;
  std::int32_t direction = 0;
  std::int32_t neighbourTests = 0;

 private:
  // Loads the picture's pixels as 24-bit rows; false without a picture.
  bool MakeCurrent(ImageBase* image);
  void ComputeRange();
  bool IsLastPoint(int x, int y) const;

  std::vector<std::uint8_t> pixels_;
};
