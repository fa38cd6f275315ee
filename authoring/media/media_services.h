// The media subsystem's side of the program's picker services: media
// resources made from the load requests of views and drops.
#pragma once

#include "app/neighbours.h"

class qndMediaPickerServices : public qndPickerServices {
 public:
  // The engine's load of the request into its target presentation, then the
  // insertion (LoadMediaResource, no message); 0 with the new resource.
  LONG MakeMediaResource(qxLoadRequest* request, DWORD resourceClass, qxObject** out) override;
};
