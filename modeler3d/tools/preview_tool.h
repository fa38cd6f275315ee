// A tool whose fields change the selection: hosted activation with its blink
// switch, the blinking phase of the feedback, and the apply flag handed to
// the scene's transforms.
#pragma once

#include "tools/tool.h"

class PreviewTool : public Tool {
 public:
  ~PreviewTool() override;
  // Activation through Activate is not hosted.
  void Activate(ZTModelView* view) override;

  virtual void ActivateHosted(ZTModelView* view, int blink);
  virtual void BlinkFeedback();
  // Changes applyFlag only while hosted.
  virtual void SetApplyFlag(int flag);

  int hosted = 0;
  int blinkPhase = 0;
  int applyFlag = 0;
};
