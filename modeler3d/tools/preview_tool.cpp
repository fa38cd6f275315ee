/*
 * Both ways of activating go through ActivateHosted, which sets the hosted switch and the apply
 * flag; blinking and SetApplyFlag do nothing while hosted is 0.
 */
#include "tools/preview_tool.h"

PreviewTool::~PreviewTool() = default;

void PreviewTool::Activate(ZTModelView* activeView) { ActivateHosted(activeView, 0); }

void PreviewTool::ActivateHosted(ZTModelView* activeView, int blink) {
  Tool::Activate(activeView);
  hosted = blink;
  applyFlag = 1;
}

void PreviewTool::BlinkFeedback() {
  if (!hosted || !view) return;
  DrawFeedbackInView();
  blinkPhase = !blinkPhase;
}

void PreviewTool::SetApplyFlag(int flag) {
  if (hosted) applyFlag = flag;
}
