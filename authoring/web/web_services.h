// bxCWebServices: the program's web components and publishing, installed by
// `main` in the application's neighbours; what it does not answer keeps the
// stand-ins of the application.
#pragma once

#include "app/neighbours.h"

class bxCWebServices : public qndWebServices {
 public:
  // The Purge Unused Resources dialog (web_services_purge.cpp).
  INT_PTR RunPurgeResourcesDialog(CWnd* parent, qxObject* presentation, DWORD leftOut, DWORD* chosen) override;
};
