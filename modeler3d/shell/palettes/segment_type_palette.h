// The Freeform Polygon tool's palette: the kind of the next segment (Lines,
// Arcs, Splines) and Undo of the last segment.
#pragma once

#include <platform/afx/controls.h>

#include "shell/palettes/tool_options_palette.h"

class SegmentTypePalette : public ToolOptionsPalette {
 public:
  using ToolOptionsPalette::ToolOptionsPalette;

  // Beside the tool palette's Freeform Polygon button; FALSE and no window
  // when the button is not on the tool palette.
  BOOL Open(CWnd* parent, UINT captionId);

  CButton& lines() { return lines_; }
  CButton& arcs() { return arcs_; }
  CButton& splines() { return splines_; }
  CButton& undo() { return undo_; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnLines() { SetKind(0); }
  afx_msg void OnArcs() { SetKind(2); }
  afx_msg void OnSplines() { SetKind(3); }
  afx_msg void OnUndo();
  afx_msg void OnShowWindow(BOOL show, UINT status);
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  void SetKind(int kind);

  CButton lines_;
  CButton arcs_;
  CButton splines_;
  CButton undo_;
};
