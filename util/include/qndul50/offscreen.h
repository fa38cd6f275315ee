// Offscreen drawing: a memory DC that owns or borrows what is selected into
// it, and a buffer that stands in for a target DC during one paint.
#pragma once

#include <platform/afx/dc.h>
#include <qndul50/export.h>

#include <memory>

// A DC compatible with a reference DC (the screen when null). Whatever was
// selected before the first selection is selected back when it is destroyed.
class QNDUL_API bxCMemDC : public CDC {
 public:
  // Selects `object` without owning it. Throws CResourceException when no
  // DC can be made.
  bxCMemDC(CDC* reference, CGdiObject* object);
  // Selects a new bitmap of that size, owned. Throws CResourceException when
  // the bitmap or the DC cannot be made.
  bxCMemDC(CDC* reference, int width, int height);
  ~bxCMemDC() override;

  using CDC::SelectObject;
  // Selects `object` (null: what was selected before the first selection);
  // a previous object owned by the DC is deleted. Returns `own`.
  BOOL SelectObject(CGdiObject* object, BOOL own);
  // The selected object; with `giveUp`, the caller takes it over.
  CGdiObject* GetSelectedObject(BOOL giveUp);

 private:
  CGdiObject* m_selected = nullptr;
  std::unique_ptr<CGdiObject> m_owned;
  HGDIOBJ m_replaced = 0;
};

// A bitmap the size of the target's clip box, in the target's logical
// coordinates: draw into it as into the target, then CopyTo the target.
// Never throws: when the bitmap cannot be made it is invalid and callers
// draw directly.
class QNDUL_API bxCBufferDC : public CDC {
 public:
  explicit bxCBufferDC(CDC* target);
  ~bxCBufferDC() override;

  BOOL IsValid() const { return m_valid; }
  const CRect& GetBufferRect() const { return m_rect; }
  // Copies the buffer rectangle of `source` into the buffer.
  BOOL CopyFrom(CDC* source);
  // Copies the buffer to the same rectangle of `target`.
  BOOL CopyTo(CDC* target);

 private:
  CBitmap m_bitmap;
  HGDIOBJ m_oldBitmap = 0;
  CRect m_rect;
  BOOL m_valid = FALSE;
};
