// The program's style record: the engine's qxStyleAttrs with its
// construction defaults and the ownership of its fill object. A gradient
// (fill kind 4, a 0xFF04 record) or a texture (kind 5, a 0xFF05 record)
// given with state 1 belongs to the record: it is copied deeply with the
// record and disposed with it, exactly once. Any other fill object (a
// picture, a mixed selection's object) stays the engine's.
#pragma once

#include <qnden50/properties.h>

class bxCStyleAttrs : public qxStyleAttrs {
 public:
  // Every state and value cleared, the eight measures 0 inches.
  bxCStyleAttrs();
  // A copy of the record with its own copy of an owned fill object (none,
  // with fill-object state 0, when the engine cannot copy it).
  bxCStyleAttrs(const bxCStyleAttrs& other);
  bxCStyleAttrs& operator=(const bxCStyleAttrs& other);
  bxCStyleAttrs(bxCStyleAttrs&& other) noexcept;
  bxCStyleAttrs& operator=(bxCStyleAttrs&& other) noexcept;
  ~bxCStyleAttrs();

  BOOL HoldsFillObject() const;
  // Disposes an owned fill object and clears the slot.
  void ReleaseFillObject();
};

// TRUE when the block's fill-kind state is 1 and the fill object is the
// kind's own record (a gradient for kind 4, a texture for kind 5).
BOOL HoldsOwnedFillObject(const qxStyleAttrs* attrs);
// dst becomes src; an owned fill object is deep-copied, never shared.
// dst's own fill object is disposed first.
void CopyStyleAttrs(qxStyleAttrs* dst, const qxStyleAttrs* src);
// Every entry src gives (state not 0) replaces dst's; an owned fill object
// is deep-copied, any other shared by reference.
void MergeStyleAttrs(qxStyleAttrs* dst, const qxStyleAttrs* src);
// The engine's default item style, or the program's own when the engine
// cannot make one.
void GetDefaultStyleAttrs(qxStyleAttrs* attrs);
