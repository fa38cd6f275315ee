// bxCMediaTool: the picture, animation, sound and movie tools as the
// double click on an item of their kind opens them: the tool's media picker
// runs for the item, and the chosen resource becomes the item's. Placing new
// media items with these tools comes with the shape and placement tools;
// until then the selection tool takes over again after the edit.
#pragma once

#include "editor/edit_tool.h"

class bxCMediaTool : public bxCEditTool {
 public:
  // `tool` is one of bxToolPicture, bxToolAnimation, bxToolSound, bxToolMovie.
  bxCMediaTool(bxCSlideEditView* view, int tool);

  // Runs the picker; answers FALSE: the edit ends with the dialog.
  BOOL BeginEdit(qxObject** object, LONG kind) override;

 private:
  int m_nTool;
};
