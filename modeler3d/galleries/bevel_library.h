// The bevel gallery's twelve built-in bevels: the profile of item n (a
// chamfer, a rounded edge or a straight side) and its preset size. The
// library remembers the path of its library file but does not read it.
#pragma once

#include "images/simple_string.h"
#include "solids/text_settings.h"

// The bevel record the gallery fills and the bevel geometry reads.
using BevelSettings = BevelStyle;

class BevelLibrary final : public BevelProfileSource {
 public:
  void SetPath(const char* path) { path_.Assign(path); }
  const SimpleString& Path() const { return path_; }

  // The profile part of the record: face-material mode 1, one-sided, the
  // reserved word 0 and the item's segments. 1.
  int GetProfile(int item, BevelSettings* settings) override;
  // Depth, width, 0, 0 of the item, in model units at the current ModelScale. 1.
  int GetSize(int item, float size[4]) const;

 private:
  SimpleString path_;
};

extern BevelLibrary TheBevelLibrary;
