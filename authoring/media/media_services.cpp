#include "media/media_services.h"

#include <qnden50/files.h>

#include "media/media_import.h"

LONG qndMediaPickerServices::MakeMediaResource(qxLoadRequest* request, DWORD resourceClass, qxObject** out) {
  *out = nullptr;
  if (request == nullptr) return qxBadArgument;
  return LoadMediaResource(request, static_cast<WORD>(resourceClass), out, request->target, nullptr);
}
