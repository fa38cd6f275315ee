// The motion gallery's twelve built-in motions: the motion kind of item n
// (the families of the document's motion assignment: 1 orbit, 2 arc,
// 3 slide, 5 spin; 0 none) and its option words. The library remembers the
// path of its library file but does not read it.
#pragma once

#include <cstdint>

#include "images/simple_string.h"

// The motion record: 23 words whose meaning depends on the motion kind.
struct MotionOptions {
  static constexpr int kWords = 23;
  std::int32_t words[kWords];
};
static_assert(sizeof(MotionOptions) == 92);

class MotionLibrary {
 public:
  void SetPath(const char* path) { path_.Assign(path); }
  const SimpleString& Path() const { return path_; }

  // Items outside 0-11 answer as item 0.
  int GetKind(int item) const;
  // Stores the kind, zeroes the record and sets the item's words. 1.
  int Get(int item, int* kind, MotionOptions* options) const;

 private:
  SimpleString path_;
};

extern MotionLibrary TheMotionLibrary;
