// Every entry point runs inside the library's module state and turns any
// framework exception, or exhausted memory, into its failure value.
#pragma once

#include <platform/afx/exception.h>

#include "library/spread_app.h"

#include <new>

template <class Result, class Body>
Result dshGuard(Result failure, Body&& body) {
  bxCSheetModuleState state;
  try {
    return body();
  } catch (CException&) {
    return failure;
  } catch (const std::bad_alloc&) {
    return failure;
  }
}

template <class Body>
void dshGuardVoid(Body&& body) {
  bxCSheetModuleState state;
  try {
    body();
  } catch (CException&) {
  } catch (const std::bad_alloc&) {
  }
}
