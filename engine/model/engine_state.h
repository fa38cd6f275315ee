// Process-wide state of the engine that the object model reads: screen
// resolution, the default page, the reference scale and the switches that
// start-up and the loader set.
#pragma once

#include "model/records.h"

struct EngState {
  LONG screenDpiX = 96;
  LONG screenDpiY = 96;
  LONG defaultPageWidth = 0x6AAAB;  // 16.16 inches: 640 pixels at 96 dpi
  LONG defaultPageHeight = 0x50000;
  qxPageSetup defaultPageSetup{};
  qxScaleRecord referenceScale{0, 0, 0x10000, 0x10000, 72, 72};
  BYTE preferences[16] = {4, 0, 5, 0};
  LONG presentationValue = 1;
  bool suppressChanges = false;
  bool suppressNotices = false;
  qxPresentation* fileContext = nullptr;  // set while a presentation loads or saves
  qxPage* currentPage = nullptr;          // set by the loader and while drawing
};

EngState& engState();
// The engine's default colour scheme "Default".
const qxColorScheme& engDefaultScheme();
// The reference scale at the screen's resolution: what items are shown at.
qxScaleRecord engScreenScale();
// Recomputes the default page rectangle for the screen resolution.
void engRecomputeDefaultPage();
