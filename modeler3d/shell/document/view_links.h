// The program's answers to what its views ask: the main frame's tool switch
// and toolbar, the application's settings and profile switches, and the
// document's refresh of the selection in the render device, and the prompts
// of the message templates and the Grid dialog. Installed while the application runs.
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
  int AskMissingFont(const char* message, std::string& face, int value, int& all) override;
  int ReplaceImage(FilePath& path) override;
  bool IsAnimatedPicture(const char* path) override;
  BOOL ChooseOpenFile(OPENFILENAMEA& ofn) override;
  std::string DefaultFaceName() override;
  void HideTextCaret() override;
  void ShowTextCaret() override;
  void TextToolLeft() override;
  bool EditGridSettings(int smallestX, int smallestY, GridSettings& grid) override;
  // The model view's dialogs and toolbar buttons, Copy Screen's render and
  // dropped files (view_dialog_links.cpp).
  void RunWorkingAreaDialog() override;
  void RunSetBackgroundDialog() override;
  void RunZoomDialog() override;
  bool EditPreviewOptions(PreviewOptions& options) override;
  void ShowBackgroundSwatch(COLORREF colour, bool picture) override;
  void ShowPreviewButton(bool pressed) override;
  bool RenderCaptured(std::vector<std::uint8_t>& pixels, int& width, int& height) override;
  void OpenDroppedFile(DroppedFile kind, const char* path) override;
};
