// The text launcher (command 40077): choosing it opens its palette of Text
// Entry and the Text Wizard beside its button and makes the Text tool
// current; the palette goes when a tool other than the text tools is chosen.
#pragma once

#include "shell/frame/model_tool.h"
#include "shell/palettes/palette_links.h"

class TextToolsPalette;

class TextLauncherTool : public Tool, public PaletteTool {
 public:
  TextLauncherTool() = default;
  TextLauncherTool(const TextLauncherTool&) = delete;
  TextLauncherTool& operator=(const TextLauncherTool&) = delete;

  void Activate(ZTModelView* view) override;
  // The palette hidden unless the new tool is the Text tool or the wizard.
  void Deactivate() override;
  void Cancel() override {}
  void Restart() override { Activate(nullptr); }
  HCURSOR GetCursor() override;
  void GetStatusText(CString& text) override { text.Empty(); }

  double GetFloat(int) override { return 0; }
  void SetFloat(int, double) override {}
  void SetInt(int, int) override {}
  void DeleteLastSegment() override {}
  void SaveToDisk() override {}
  void SaveToClipboard() override {}
  void ForgetPalette() override { palette_ = nullptr; }

  TextToolsPalette* Palette() const { return palette_; }
  void HidePalette();

 private:
  TextToolsPalette* palette_ = nullptr;
};

// The program's text launcher.
TextLauncherTool& TheTextLauncher();
