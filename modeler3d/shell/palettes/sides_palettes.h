// The Star and Regular Polygon tools' palettes: one drop-down list of the
// counts 3 to 25 that writes the tool's Points or Sides field.
#pragma once

#include <platform/afx/controls.h>

#include "shell/palettes/tool_options_palette.h"

class SidesPalette : public ToolOptionsPalette {
 public:
  // The list's control id and the tool field it writes.
  SidesPalette(PaletteTool& tool, UINT listId, int field) : ToolOptionsPalette(tool), list_id_(listId), field_(field) {}

  CComboBox& list() { return list_; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  DECLARE_MESSAGE_MAP()

 private:
  CComboBox list_;
  UINT list_id_;
  int field_;
};

// Field 6 ("Points") of the Star tool.
class StarPointsPalette : public SidesPalette {
 public:
  explicit StarPointsPalette(PaletteTool& tool);
  BOOL Open(CWnd* parent, UINT captionId);
};

// Field 5 ("Sides") of the Regular Polygon tool.
class PolygonSidesPalette : public SidesPalette {
 public:
  explicit PolygonSidesPalette(PaletteTool& tool);
  BOOL Open(CWnd* parent, UINT captionId);
};
