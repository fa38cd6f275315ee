// A numbered preference of the running program as a page reads it.
#pragma once

#include "app/qndapp.h"

// The preference's value; `fallback` without a running program.
inline LONG AppPreference(int number, LONG fallback) {
  const bxCQndApp* app = qndGetApp();
  return app != nullptr ? static_cast<LONG>(app->GetPreference(number)) : fallback;
}
