// What the application asks of the object properties subsystem, answered by
// its real dialogs where they are built: the Slide Background dialog.
#pragma once

#include "app/neighbours.h"

class bxCObjectPropertiesServices : public qndObjectPropertiesServices {
 public:
  INT_PTR RunSlideBackgroundDialog(CView* view, CWnd* parent) override;
};
