// The program's edge operations for the face kernel: outline edges of a face
// list become edge pairs, chained into rings that close into new faces
// appended to the list; its cancel test is the context's abort poll.
#pragma once

#include "animation/solid_faces.h"

class ProgramSolidKernelServices final : public SolidKernelServices {
 public:
  // The pair is linked first to second: first runs along the edge.
  int MakeEdgePair(SolidHalfEdge* edge, SolidHalfEdge** pair) override;
  // -9 when a ring closes longer than the kernel's ring limit.
  int StitchEdgePair(SolidHalfEdge* pair, SolidFace** faces) override;
  // Also drops the chains that never closed: they bound no face.
  void SweepEmptyLoops(SolidFace** faces) override;
  int CheckCancel() override;
};
