// A fixture with a fresh model store and view, the renderer's globals back
// at their start values and recording stand-ins for the stages other parts
// of the program build.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recording_services.h"
#include "render/render_services.h"

class RecordingRenderServices : public RenderServices {
 public:
  void ReportError(int code) override { Record("ReportError " + std::to_string(code)); }
  int PrepareFrameTables() override {
    Record("PrepareFrameTables");
    return frameTablesResult;
  }
  void ResetFrameTables() override { Record("ResetFrameTables"); }
  int PushBucketEntry(int line, std::uint16_t entry) override {
    buckets.push_back({line, entry});
    return 0;
  }
  bool RasterOutOfMemory() override { return outOfMemory; }
  int RenderFrameRows() override {
    Record("RenderFrameRows");
    return frameResult;
  }
  std::uint16_t SoftDiffuseLobe(int softness, int dot) override {
    return static_cast<std::uint16_t>(softness * 1000 + dot + 255);
  }
  void ResetLightEvaluationCache() override { Record("ResetLightEvaluationCache"); }
  void ClipPolygonDepths(std::span<const Vector3> corners) override {
    Record("ClipPolygonDepths " + std::to_string(corners.size()));
  }
  void SetScreenClipBounds(int left, int bottom, int right, int top) override {
    Record("SetScreenClipBounds " + std::to_string(left) + " " + std::to_string(bottom) + " " +
           std::to_string(right) + " " + std::to_string(top));
  }
  void GetNormalisedWindow(double* left, double* right, double* bottom, double* top) override {
    *left = *right = *bottom = *top = 1.0;
  }
  void ResetObjectRenderMatrices() override { Record("ResetObjectRenderMatrices"); }
  void PrepareEnvironmentLinks() override { Record("PrepareEnvironmentLinks"); }
  int CountEnvironmentMapsToBuild() override { return mapsToBuild; }
  int RunEnvironmentPassA(int total, int*) override {
    Record("PassA " + std::to_string(total));
    return passAResult;
  }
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
  void RunPaletteFilter(int colours, ImageBase*, std::span<ImageBase* const> consumers, const Rect&) override {
    Record("PaletteFilter " + std::to_string(colours) + " " + std::to_string(consumers.size()));
  }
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
  int frameResult = 0;
  bool outOfMemory = false;
  int mapsToBuild = 0;
  int passAResult = 1;
  ImageBase* surface = nullptr;
};

class RenderFixture : public GeometryFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  RecordingRenderServices renderer;
};
