// Image Processing for the program's two callers: the slide editor's
// Arrange command (the editing-tool services) and the resources' editing
// (the media editors). Both answer IDOK when the dialog changed the
// presentation, so that the caller marks the document and redraws. The
// editing tools also run Modify Image, the media editors the Transform Actor
// sheet.
#pragma once

#include "app/neighbours.h"
#include "media/media_import.h"

INT_PTR RunImageProcessingDialog(CWnd* parent, qxObject* presentation, qxObject** resource);

class bxCEditingToolServices : public qndEditingToolServices {
 public:
  // The slide editor asks only to modify one bitmap picture: the dialog
  // opens as Modify Image.
  INT_PTR RunConvertToImage(CWnd* parent, LONG* depthCode, COLORREF* background) override;
  INT_PTR RunImageProcessing(CWnd* parent, qxObject* presentation, qxObject* resource, qxObject** result) override;
};

class bxCImageMediaEditors : public bxCMediaEditors {
 public:
  INT_PTR RunImageProcessing(qxObject* presentation, qxObject** resource) override;
  // The Transform Actor sheet over the actor.
  INT_PTR RunTransformActor(qxObject** actor, BOOL* madeCopy, CWnd* parent) override;
};
