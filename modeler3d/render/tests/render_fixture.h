// A fixture with a fresh model store and view, the renderer's globals back
// at their start values and recording stand-ins for the stages other parts
// of the program build.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "geometry/model_records.h"
#include "images/image_base.h"
#include "images/image_producer.h"
#include "images/message_records.h"
#include "recording_services.h"
#include "render/render_services.h"

// A picture that records what reaches it: notifications, drawing and messages.
class RecordingPicture : public ImageBase {
 public:
  RecordingPicture(int width, int height) : width(width), height(height) {}
  void GetSize(int size[2]) override {
    size[0] = width;
    size[1] = height;
  }
  int BeginUpdate(const Rect* r) override {
    Record("Rect " + std::to_string(r->left) + " " + std::to_string(r->top) + " " + std::to_string(r->right) + " " +
           std::to_string(r->bottom));
    return 0;
  }
  int SetPalette(Palette*) override {
    Record("Notify5");
    return 0;
  }
  int EndUpdate() override {
    Record("NotifyConsumers");
    return 0;
  }
  int BeginFrame(int mode) override {
    Record("Mode " + std::to_string(mode));
    return 0;
  }
  int EndFrame() override {
    Record("EndFrame");
    return 0;
  }
  void AbortUpdate() override { Record("EndOfOutput"); }
  void MoveTo(int x, int y) override { Record("MoveTo " + std::to_string(x) + " " + std::to_string(y)); }
  void LineTo(int x, int y) override { Record("LineTo " + std::to_string(x) + " " + std::to_string(y)); }
  void DrawLine(int x1, int y1, int x2, int y2, IntPair) override {
    Record("DrawLine " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " +
           std::to_string(y2));
  }
  void Clear(IntPair colour) override { Record("Clear " + std::to_string(colour.pixel)); }
  void HandleMessage(PointerArray* message) override { Record("Message " + std::to_string(message->code)); }
  void ShowProgress(PointerArray3* progress) override { Record("Progress " + std::to_string(progress->code)); }
  void Record(std::string step) { steps.push_back(std::move(step)); }
  int Count(const std::string& prefix) const;

  int width;
  int height;
  std::vector<std::string> steps;
};

// A producer of a fixed size for the renderer's drawing calls.
class SizedProducer : public ImageProducer {
 public:
  SizedProducer(int width, int height) : width(width), height(height) {}
  void GetBounds(Rect* out) override { *out = Rect{0, 0, width, height}; }
  int Produce() override { return 0; }
  int width;
  int height;
};

class RecordingRenderServices : public RenderServices {
 public:
  void ReportError(int code) override { Record("ReportError " + std::to_string(code)); }
  int PrepareFrameTables() override {
    Record("PrepareFrameTables");
    if (duringFrame) duringFrame();
    return frameTablesResult;
  }
  void ResetFrameTables() override { Record("ResetFrameTables"); }
  int PushBucketEntry(int line, std::uint16_t entry) override {
    buckets.push_back({line, entry});
    return 0;
  }
  bool RasterOutOfMemory() override { return outOfMemory; }
  int RenderFrameRows() override;
  std::uint16_t SoftDiffuseLobe(int softness, int dot) override {
    return static_cast<std::uint16_t>(softness * 1000 + dot + 255);
  }
  void ResetLightEvaluationCache() override { Record("ResetLightEvaluationCache"); }
  void ClipPolygonDepths(std::span<const Vector3> corners) override {
    Record("ClipPolygonDepths " + std::to_string(corners.size()));
  }
  void ResetObjectRenderMatrices() override { Record("ResetObjectRenderMatrices"); }
  void PrepareEnvironmentLinks() override { Record("PrepareEnvironmentLinks"); }
  int CountEnvironmentMapsToBuild() override { return mapsToBuild; }
  int RunEnvironmentPassA(int total, int*) override;
  int RunEnvironmentPassB(int total, int*) override {
    Record("PassB " + std::to_string(total));
    return 1;
  }
  void RunSparkles(ImageBase*, ImageBase*, std::span<ImageBase* const> consumers) override {
    Record("Sparkles " + std::to_string(consumers.size()));
  }
  void RunVideoFilter(int mode, ImageBase*, std::span<ImageBase* const> consumers, const Rect&) override {
    Record("VideoFilter " + std::to_string(mode) + " " + std::to_string(consumers.size()));
  }
  void RunPaletteFilter(int colours, ImageBase* source, std::span<ImageBase* const> consumers,
                        const Rect&) override;
  void RunTilingStage(ImageBase*, int, int, double, int, int, const Rect&, const Rect&,
                      std::span<ImageBase* const> consumers) override {
    Record("TilingStage " + std::to_string(consumers.size()));
  }
  void SyncShadowObjects(int on) override { Record("SyncShadowObjects " + std::to_string(on)); }
  void UpdateCameraTarget() override { Record("UpdateCameraTarget"); }
  void DrawSpotConeOverlay() override { Record("DrawSpotConeOverlay"); }
  void AnimDrawMotionPaths() override { Record("AnimDrawMotionPaths"); }
  ImageBase* GetActiveViewSurface() override { return surface; }

  void Record(std::string call) { calls.push_back(std::move(call)); }
  bool Called(const std::string& call) const;

  struct Bucket {
    int line;
    std::uint16_t entry;
  };
  std::vector<std::string> calls;
  std::vector<Bucket> buckets;
  int frameTablesResult = 0;
  // Looks at the renderer's state as a frame begins.
  std::function<void()> duringFrame;
  int frameResult = 0;
  bool outOfMemory = false;
  int mapsToBuild = 0;
  int passAResult = 1;
  // Set as the frame's status while its rows are drawn.
  std::uint8_t statusDuringFrame = 0;
  int backgroundModeInPassA = -1;
  std::string paletteSourceName;
  ImageBase* surface = nullptr;
};

// A cube of side 2 about the origin, corner i at bit 0 x, bit 1 y, bit 2 z.
inline const std::vector<ModelVertex> kCube = {{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1},
                                               {-1, -1, 1},  {1, -1, 1},  {-1, 1, 1},  {1, 1, 1}};
inline const std::vector<std::vector<std::uint16_t>> kCubeFaces = {
    {0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};

class RenderFixture : public GeometryFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  RecordingRenderServices renderer;
};
