// The selection launcher (command 40109): choosing it opens its palette of
// the Selection tool and Select by Name beside the Selection tool's button
// and makes the Selection tool current.
#pragma once

#include "shell/frame/model_tool.h"
#include "shell/palettes/palette_links.h"

class SelectionToolsPalette;

class SelectionLauncherTool : public Tool, public PaletteTool {
 public:
  SelectionLauncherTool() = default;
  SelectionLauncherTool(const SelectionLauncherTool&) = delete;
  SelectionLauncherTool& operator=(const SelectionLauncherTool&) = delete;

  // Tool: the palette reset or made, shown, and the Selection tool
  // made current.
  void Activate(ZTModelView* view) override;
  void Deactivate() override {}
  void Cancel() override {}
  void Restart() override { Activate(nullptr); }
  HCURSOR GetCursor() override;
  void GetStatusText(CString& text) override { text.Empty(); }

  // PaletteTool: the launcher has no fields and no outputs.
  double GetFloat(int) override { return 0; }
  void SetFloat(int, double) override {}
  void SetInt(int, int) override {}
  void DeleteLastSegment() override {}
  void SaveToDisk() override {}
  void SaveToClipboard() override {}
  void ForgetPalette() override { palette_ = nullptr; }

  SelectionToolsPalette* Palette() const { return palette_; }

 private:
  SelectionToolsPalette* palette_ = nullptr;
};

// The program's selection launcher.
SelectionLauncherTool& TheSelectionLauncher();
