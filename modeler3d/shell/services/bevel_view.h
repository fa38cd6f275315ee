// The program's bevel view: Apply Bevel's status line and questions on the
// active view; without one nothing shows and questions answer OK.
#pragma once

#include "solids/apply_bevel.h"

class ProgramBevelView final : public BevelView {
 public:
  void PostStatus(int code, const char* name) override;
  int AskUser(int code, const char* name) override;
};
