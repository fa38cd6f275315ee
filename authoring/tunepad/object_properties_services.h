// What the application asks of the object properties subsystem, answered by
// its real dialogs where they are built: the Slide Background, Color Scheme
// and Button Style dialogs; the gradient strip's window class.
#pragma once

#include "app/neighbours.h"

class bxCObjectPropertiesServices : public qndObjectPropertiesServices {
 public:
  INT_PTR RunSlideBackgroundDialog(CView* view, CWnd* parent) override;
  // Gradients, schemes and buttons.
  LPCSTR RegisterGradEditClass() override;
  INT_PTR RunColorSchemeDialog(CView* view, CWnd* parent) override;
  INT_PTR RunButtonStyleDialog(CWnd* parent) override;
};
