// What the application asks of the object properties subsystem, answered by
// its real dialogs where they are built: the Slide Background, Object
// Transition, Object Interaction, Object Properties, Color Scheme and Button
// Style dialogs, the Animation Wizard, the slide show control panel; the
// gradient strip's window class.
#pragma once

#include "app/neighbours.h"

class bxCObjectPropertiesServices : public qndObjectPropertiesServices {
 public:
  INT_PTR RunSlideBackgroundDialog(CView* view, CWnd* parent) override;
  // Unless cancelled, the dialog's transitions and timing are written to
  // the selection with one undo step; `applied` FALSE when a write failed.
  INT_PTR RunObjectTransitionDialog(CWnd* parent, qxObject* selection, qxObject* presentation, BOOL* applied) override;
  // The dialog writes the selection's interaction on OK; -1 without showing
  // it when it could not be built.
  INT_PTR RunObjectInteractionDialog(CView* view, qxObject* selection, qxObject* page) override;
  INT_PTR RunObjectInteractionRecordDialog(CWnd* parent, qxActionProps& record, qxObject* page) override;
  // IDOK once every part of the sheet's values was written.
  INT_PTR RunObjectPropertiesSheet(CWnd* parent, qxObject* selection, qxObject* viewPort) override;
  // Gradients, schemes and buttons.
  LPCSTR RegisterGradEditClass() override;
  INT_PTR RunColorSchemeDialog(CView* view, CWnd* parent) override;
  INT_PTR RunButtonStyleDialog(CWnd* parent) override;
  INT_PTR RunAnimationWizard(CWnd* parent, qxObject* presentation) override;
  std::unique_ptr<qndShowController> CreateShowController(CWnd* parent, qxObject* presentation) override;
};
