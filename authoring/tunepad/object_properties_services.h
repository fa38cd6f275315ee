// What the application asks of the object properties subsystem, answered by
// its real dialogs where they are built: the Slide Background dialog and
// the Object Transition dialog.
#pragma once

#include "app/neighbours.h"

class bxCObjectPropertiesServices : public qndObjectPropertiesServices {
 public:
  INT_PTR RunSlideBackgroundDialog(CView* view, CWnd* parent) override;
  // Unless cancelled, the dialog's transitions and timing are written to
  // the selection with one undo step; `applied` FALSE when a write failed.
  INT_PTR RunObjectTransitionDialog(CWnd* parent, qxObject* selection, qxObject* presentation, BOOL* applied) override;
};
