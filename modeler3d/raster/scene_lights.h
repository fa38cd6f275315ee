// The scene's side of the frame's light set-up: the ambient object and the
// switched-on light objects read with their positions and targets in camera
// space, the shadow buffers built by the frame's shadow stage.
#pragma once

#include <cstdint>
#include <vector>

#include "raster/frame_lights.h"

class FrameStages;

class SceneFrameLights final : public FrameLightSource {
 public:
  explicit SceneFrameLights(FrameStages& stages) : stages_(stages) {}
  bool ReadAmbient(std::uint32_t* flags, std::uint32_t* colour) override;
  bool ReadLight(std::int16_t handle, LightRecord* record, std::uint32_t* colour) override;
  bool ShadowsWanted() override;
  int BuildShadowBuffer(LightEntry& entry, int second, bool* needSecond) override;
  bool PollAbort() override;
  bool RenderingMapPicture() override;
  void SetAbortFlags() override;

 private:
  FrameStages& stages_;
};

// The in-use light objects that are switched on, in handle order.
std::vector<std::int16_t> SceneLightHandles();
