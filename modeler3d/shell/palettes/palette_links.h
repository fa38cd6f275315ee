// What a tool option palette asks of the tool that owns it and of the main
// frame. The tools and the frame implement these; tests record them.
#pragma once

#include <platform/afx.h>

class PaletteTool {
 public:
  virtual ~PaletteTool() = default;
  // The tool's numeric fields (Tool::GetFloat, Tool::SetFloat, Tool::SetInt).
  virtual double GetFloat(int field) = 0;
  virtual void SetFloat(int field, double value) = 0;
  virtual void SetInt(int field, int value) = 0;
  // The Freeform Polygon tool deletes its last segment, as Backspace does.
  virtual void DeleteLastSegment() = 0;
  // The area-save tool's two outputs of the dragged area.
  virtual void SaveToDisk() = 0;
  virtual void SaveToClipboard() = 0;
  // The palette's window is gone: the tool drops its pointer to it.
  virtual void ForgetPalette() = 0;
};

class PaletteFrame {
 public:
  virtual ~PaletteFrame() = default;
  // CMainFrame::GetToolButtonScreenRect: the tool palette's button of a
  // tool id in screen coordinates, empty when the palette has none.
  virtual CRect ToolButtonScreenRect(UINT id) = 0;
  // CMainFrame::SelectTool.
  virtual BOOL SelectTool(UINT id) = 0;
  // The current tool's command id (already the new one while the old tool
  // is deactivated); 0 when unknown.
  virtual UINT CurrentToolCommand() { return 0; }
};

// Installs the main frame's side (null removes it); the caller keeps it.
void InstallPaletteFrame(PaletteFrame* frame);
PaletteFrame* InstalledPaletteFrame();
