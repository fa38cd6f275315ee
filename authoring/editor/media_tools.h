// bxCMediaTool: the picture, animation, sound and movie tools. Chosen, the
// tool asks for a medium with its picker; the picture, animation and movie
// then follow the pointer as a drag image and are placed by a click or a
// dragged-out area (or fill the item of their kind they are placed on), the
// sound is inserted at once. A double click on an item of the tool's kind runs the picker for
// the item, whose choice becomes the item's.
#pragma once

#include "editor/edit_tool.h"

class bxCMediaPickerDlg;

class bxCMediaTool : public bxCEditTool {
 public:
  // `tool` is one of bxToolPicture, bxToolAnimation, bxToolSound, bxToolMovie.
  bxCMediaTool(bxCSlideEditView* view, int tool);

  // The picker for the view's document; TRUE when a resource was chosen.
  BOOL ChooseMedia();
  // The sound tool's insert of the chosen sound on the current page.
  void InsertSound();
  // The chosen resource follows the pointer until the button goes down;
  // an item of the tool's kind under it is the drop target.
  void ShowChosenImage();
  qxObject* GetChosen() const { return m_pChosen; }

  void OnButtonDown(bxCToolHost* host, UINT flags, LONG x, LONG y) override;
  void OnMouseMove(bxCToolHost* host, UINT flags, LONG x, LONG y) override;
  void OnButtonUp(bxCToolHost* host, UINT flags, LONG x, LONG y) override;
  void Cancel(bxCToolHost* host) override;
  // Runs the picker; answers FALSE: the edit ends with the dialog.
  BOOL BeginEdit(qxObject** object, LONG kind) override;

  // The two media properties a new actor item starts with.
  static void SetActorDefaults(qxObject* item);

 private:
  // The host state while the item's area is dragged out.
  LONG PlacingState() const;
  DWORD ItemType() const;
  // The new item from the press to the point (or the drop target's place),
  // selected and showing the chosen resource; null on failure.
  qxObject* CreateMediaItem(POINT point);
  // The slide-duration offer and the timeline fitted to the medium.
  void FitToMedium(qxObject* item, qxObject* resource);
  // An item still showing the actor its picker transformed takes the
  // actor's new shape, undoable as a resize.
  void FollowTransformedActor(qxObject* item, const bxCMediaPickerDlg& picker);

  int m_nTool;
  qxObject* m_pChosen = nullptr;
  bxCRubberBand m_band;
  POINT m_ptDown{kNoPoint, kNoPoint};
};
