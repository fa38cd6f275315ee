// Objects made by class (the component categories manager, controls): no
// object servers are registered here, so every class answers
// REGDB_E_CLASSNOTREG and the object is null.
#pragma once

#include <platform/ole.h>

// Where the object may run.
#define CLSCTX_INPROC_SERVER 0x1

extern "C" {
PLATFORM_API HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object);
}
