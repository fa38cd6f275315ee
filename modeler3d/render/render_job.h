// The render output job (where a rendered picture goes and which background
// it starts from), the record of the last finished job, and the render stage
// text that names the running job.
#pragma once

#include <cstdint>

#include "images/file_path.h"
#include "images/pixel_format.h"

struct RenderOutputJobRecord {
  FilePath outputPath;
  FilePath backgroundPath;
  int width = 0;
  int height = 0;
  int colourKind = 0;
  std::int16_t backgroundMode = 1;
  PixelFormat outputFormat;
  int quiet = 0;
  int pictureFileType = 0;
  int aspect[2] = {0, 0};
  int referenceSize[2] = {0, 0};
};
extern RenderOutputJobRecord RenderOutputJob;

inline constexpr int kStageTextLength = 18;

// The job's run state that FinishRenderJob hands over to the last-job record.
struct RenderJobState {
  int pending = 0;
  int second = 0;
  int running = 0;
  int outputKind = 0;
  int bitDepth = 0;
  int renderMinutes = 0;
  int renderSeconds = 0;
  char secondName[82] = {};
  int progress = 0;
};
extern RenderJobState RenderJob;

struct LastRenderJobRecord {
  char stageText[kStageTextLength + 1] = {};
  int outputKind = 0;
  int width = 0;
  int height = 0;
  int bitDepth = 0;
  int minutes = 0;
  int seconds = 0;
  char fileName[260] = {};
  char secondName[82] = {};
  char title[16] = {};
  int progress = 0;
};
extern LastRenderJobRecord LastRenderJob;

const char* GetRenderStageText();
void SetRenderStageText(const char* text);
void RestoreRenderStageText();
int FinishRenderJob();
void ResetRenderJob();
