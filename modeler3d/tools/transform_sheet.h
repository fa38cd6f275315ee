// The "Transform Selection" sheet (caption 2005), modal: the Move, Rotate,
// Scale and Stretch pages; it opens on the page shown last (setting 4044)
// and closes the undo group its pages' applies opened.
#pragma once

#include <platform/afx/property_sheet.h>

#include "tools/transform_pages.h"

class ZTTransformSheet : public CPropertySheet {
 public:
  ZTTransformSheet(CWnd* parent, SelectionTool& selection, RotateTool& rotate, StretchTool& stretch);
  INT_PTR DoModal() override;

  // After the sheet closed: the group closed, the page kept.
  void Finish();

  MoveTransformPage move;
  RotateTransformPage rotate;
  ScaleTransformPage scale;
  StretchTransformPage stretch;
};
