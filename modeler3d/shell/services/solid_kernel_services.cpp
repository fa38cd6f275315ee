/*
 * Turns outline edges into pairs of half-edges and chains them until they close into faces.
 * MakeEdgePair comes first, StitchEdgePair then joins the pair to the list's chains and gives a
 * face its plane once its ring closes, and SweepEmptyLoops drops the chains left open.
 */
#include "shell/services/solid_kernel_services.h"

#include "images/scene_context.h"
#include "solids/outline_loops.h"

namespace {

constexpr int kRingLimit = 1000;
constexpr int kRingTooLong = -9;

// The number of half-edges of the closed ring through e; 0 while it is open.
int ClosedRingSize(const SolidHalfEdge* e) {
  int size = 1;
  for (const SolidHalfEdge* n = e->next; n != e; n = n->next) {
    // The cap ends a walk caught in a ring that does not pass through e. It lies above kRingLimit
    // so that a ring of 1001 is still counted and can be refused as too long.
    if (n == nullptr || ++size > 4 * kRingLimit) return 0;
  }
  return size;
}

bool LoopHolds(const SolidLoop* loop, const SolidHalfEdge* e) {
  const SolidHalfEdge* n = loop->first;
  for (int steps = 0; n != nullptr && steps <= 4 * kRingLimit; ++steps) {
    if (n == e) return true;
    n = n->next;
    if (n == loop->first) break;
  }
  return false;
}

SolidFace* RegionHolding(SolidFace* regions, const SolidHalfEdge* e) {
  for (SolidFace* f = regions; f != nullptr; f = f->next) {
    for (const SolidLoop* l = f->firstLoop; l != nullptr; l = l->next) {
      if (LoopHolds(l, e)) return f;
    }
  }
  return nullptr;
}

}  // namespace

int ProgramSolidKernelServices::MakeEdgePair(SolidHalfEdge* edge, SolidHalfEdge** pair) {
  SolidHalfEdge* first = nullptr;
  SolidHalfEdge* second = nullptr;
  *pair = nullptr;
  if (const int r = MakeSegmentHalves(&first, &second, edge)) return r;
  first->next = second;
  second->previous = first;
  *pair = first;
  return 0;
}

int ProgramSolidKernelServices::StitchEdgePair(SolidHalfEdge* pair, SolidFace** faces) {
  if (pair == nullptr || pair->next == nullptr) return -5;
  SolidFace* head = *faces;
  if (const int r = AddSegmentToChains(pair, pair->next, faces)) return r;
  // A pair that began a chain of its own made a region at the head; the
  // faces built from the outline go after the list's own.
  SolidFace* made = *faces;
  // A list A, B with the new region M in front becomes A, B, M. A region that stands alone is
  // already last and is left where it is.
  if (made != head && made->firstLoop != nullptr && made->firstLoop->first == pair && made->next != nullptr) {
    *faces = made->next;
    made->next->previous = nullptr;
    SolidFace* tail = *faces;
    while (tail->next != nullptr) tail = tail->next;
    tail->next = made;
    made->previous = tail;
    made->next = nullptr;
  }
  const int size = ClosedRingSize(pair);
  // An open chain is no error: a later pair may close it.
  if (size == 0) return 0;
  if (size > kRingLimit) return kRingTooLong;
  SolidFace* face = RegionHolding(*faces, pair);
  return face != nullptr && LoopHolds(face->firstLoop, pair) ? ComputeFacePlane(face) : 0;
}

void ProgramSolidKernelServices::SweepEmptyLoops(SolidFace** faces) { DropOpenChains(faces); }

int ProgramSolidKernelServices::CheckCancel() { return PollContextAbort(); }
