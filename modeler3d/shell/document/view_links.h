// The program's answers to what its views ask: the main frame's tool switch
// and toolbar, the application's settings and profile switches, and the
// document's refresh of the selection in the render device. Installed while
// the application runs.
#pragma once

#include "views/view_requests.h"

class ProgramViewRequests final : public views::ViewRequests {
 public:
  void SelectTool(int id) override;
  void UpdateSelectionInDevice() override;
  void BeginBusy() override;
  void EndBusy() override;
  ZTDDBView* ActiveModelView() override;
  bool GetBinarySetting(int id, void* buffer, int size) override;
  void SetBinarySetting(int id, const void* data, int size) override;
  bool OpenGLDisabled() override;
  bool BoundsTestDisabled() override;
  bool FontsSuppressed() override;
  void ShowZoomText(const char* text) override;
  void InvalidateColourSwatch() override;
  void HideTextCaret() override;
  void ShowTextCaret() override;
  void TextToolLeft() override;
};
