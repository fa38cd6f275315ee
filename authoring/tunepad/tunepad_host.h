// What a Tunepad page asks of the view that hosts it: the Tunepad window,
// or the dialog view of a slide background or chart element. The pages
// keep a pointer to it and never own it.
#pragma once

#include <qnden50/objects.h>
#include <qnden50/properties.h>

class bxCTunepadHost {
 public:
  virtual ~bxCTunepadHost() = default;

  // The active document's presentation, null when there is none.
  virtual qxObject* GetPresentation() = 0;
  // The list of selected items the pages edit; null or empty when nothing
  // is selected.
  virtual qxObject* GetSelectionList() = 0;
  // The page the active slide view shows, null when none.
  virtual qxObject* GetCurrentPage() = 0;
  // The view port named in the style changes the pages write.
  virtual qxObject* GetViewPort() = 0;
  // The text item whose text is edited in place, null when none.
  virtual qxObject* GetTextEditObject() = 0;
  BOOL IsTextEditing() { return GetTextEditObject() != nullptr; }
  // The document's default style, which changes made with nothing selected
  // go into; null when there is no document.
  virtual qxStyleAttrs* GetDefaultStyle() = 0;
  // Tells the program's notifier that the Tunepad changed the drawing style
  // of the selection (code 5).
  virtual void NotifyStyleChanged(qxObject* selection) = 0;
  // The keyboard focus back to the active slide view.
  virtual void ReturnFocusToSlide() = 0;
};
