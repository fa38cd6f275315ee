// The program's geometry record: the engine's qxGeometryAttrs with its ten
// measures (frame, bounds, natural size) made 0 inches, and the switch and
// states cleared so that a caller marks only what it asks for.
#pragma once

#include <qnden50/objects.h>

class bxCGeometryAttrs : public qxGeometryAttrs {
 public:
  bxCGeometryAttrs();

  // Clears the switch and the states, keeping the values for a later write.
  void ClearStates();
  // Marks the frame (left, top, width, height) as wanted or given.
  void MarkFrame();
};
