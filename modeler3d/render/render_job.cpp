/*
 * Keeps the state of the running render job and, when it finishes, copies its results into a
 * last-job record. The stage text is held apart with one saved copy, so a temporary text can be
 * set and undone.
 */
#include "render/render_job.h"

#include <cstring>

#include "render/pass_state.h"

RenderOutputJobRecord RenderOutputJob;
RenderJobState RenderJob;
LastRenderJobRecord LastRenderJob;

namespace {

char stageText[kStageTextLength + 1] = {};
char savedStageText[kStageTextLength + 1] = {};
bool stageTextSaved = false;

// Cuts text to size - 1 characters and ends it with a zero; size must be at least 1 and text not
// null.
void CopyText(char* out, std::size_t size, const char* text) {
  const std::size_t length = strnlen(text, size - 1);
  std::memcpy(out, text, length);
  out[length] = 0;
}

}  // namespace

const char* GetRenderStageText() { return stageText; }

void SetRenderStageText(const char* text) {
  // Only the first call saves, so after several calls the restore still returns to the text before
  // the first.
  if (!stageTextSaved) {
    std::memcpy(savedStageText, stageText, sizeof stageText);
    stageTextSaved = true;
  }
  CopyText(stageText, sizeof stageText, text);
}

void RestoreRenderStageText() {
  if (!stageTextSaved) return;
  std::memcpy(stageText, savedStageText, sizeof stageText);
  savedStageText[0] = 0;
  stageTextSaved = false;
}

int FinishRenderJob() {
  // A marked or region pass clears pending alone and leaves the last-job record untouched; the
  // marked pass wins if both are set.
  if (const int pass = IsMarkedPass() != 0 ? IsMarkedPass() : IsRegionPass()) {
    RenderJob.pending = 0;
    return pass;
  }
  RenderJob.second = 0;
  LastRenderJob.outputKind = RenderJob.outputKind;
  if (RenderJob.outputKind != 0) {
    LastRenderJob.width = RenderOutputJob.width;
    LastRenderJob.height = RenderOutputJob.height;
    LastRenderJob.bitDepth = RenderJob.bitDepth;
  } else {
    // Without an output kind the picture went to the display, so its size and 32 bits are
    // recorded.
    LastRenderJob.width = DisplayProducerWidth();
    LastRenderJob.height = DisplayProducerHeight();
    LastRenderJob.bitDepth = 32;
  }
  LastRenderJob.minutes = RenderJob.renderMinutes;
  LastRenderJob.seconds = RenderJob.renderSeconds;
  if (!RenderOutputJob.outputPath.GetFullPath(LastRenderJob.fileName, sizeof LastRenderJob.fileName))
    LastRenderJob.fileName[0] = 0;
  CopyText(LastRenderJob.secondName, sizeof LastRenderJob.secondName, RenderJob.secondName);
  CopyText(LastRenderJob.stageText, sizeof LastRenderJob.stageText, stageText);
  CopyText(LastRenderJob.title, sizeof LastRenderJob.title, "Untitled");
  LastRenderJob.progress = RenderJob.progress;
  RenderJob.running = 0;
  return RenderJob.progress;
}

void ResetRenderJob() {
  RenderOutputJob = RenderOutputJobRecord{};
  RenderJob = RenderJobState{};
  LastRenderJob = LastRenderJobRecord{};
  stageText[0] = savedStageText[0] = 0;
  stageTextSaved = false;
}
