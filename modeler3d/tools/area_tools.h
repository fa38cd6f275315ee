// The area tools: a rectangle dragged in the model view names the part of
// the picture to put out. The area-save tool (Render Area To Disk) then
// offers Save To Disk and Save To Clipboard in its palette beside the area;
// the movie area tool makes a movie of the area at once.
#pragma once

#include <platform/afx.h>

#include "shell/palettes/palette_links.h"
#include "tools/drag_tool.h"

class AreaOutputPalette;

// What the area tools ask of the program.
class AreaOutputHost {
 public:
  virtual ~AreaOutputHost() = default;
  // The area in the view's client pixels.
  virtual void SaveAreaToDisk(const CRect& area) = 0;
  virtual void CopyAreaToClipboard(const CRect& area) = 0;
  virtual void MakeMovieOfArea(const CRect& area) = 0;
  // The tool that was current before the area tool becomes current again.
  virtual void ReturnToPreviousTool() = 0;
};
// Null: the tools drag their area and put nothing out.
void InstallAreaOutputHost(AreaOutputHost* host);

// The rubber rectangle from the press to the pointer.
class AreaDragTool : public DragTool {
 public:
  AreaDragTool();
  void DrawFeedback(CDC* dc) override;
  // The dragged rectangle, normalised.
  CRect Area() const;
};

class AreaSaveTool : public AreaDragTool, public PaletteTool {
 public:
  ~AreaSaveTool() override;
  // A drag opens the palette 5 pixels right of and below the area's
  // lower-right corner.
  int OnLButtonUp(CPoint* point) override;
  void Deactivate() override;

  // PaletteTool
  double GetFloat(int field) override { return GetFieldFloat(field); }
  void SetFloat(int field, double value) override { SetFieldFloat(field, static_cast<float>(value)); }
  void SetInt(int field, int value) override { SetFieldInt(field, value); }
  void DeleteLastSegment() override {}
  void SaveToDisk() override;
  void SaveToClipboard() override;
  void ForgetPalette() override;

  AreaOutputPalette* Palette() const { return palette_; }
  const CRect& SavedArea() const { return area_; }

 private:
  void ClosePalette();

  AreaOutputPalette* palette_ = nullptr;
  CRect area_{0, 0, 0, 0};
};

class MovieAreaTool : public AreaDragTool {
 public:
  int OnLButtonUp(CPoint* point) override;
};

AreaSaveTool& TheAreaSaveTool();
MovieAreaTool& TheMovieAreaTool();
