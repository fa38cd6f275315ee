// A texture shown in a preview control. The engine draws a texture as the
// picture it belongs to, so the control shows a picture of its own that
// holds a copy of the texture; it goes when the next one is shown.
#pragma once

#include "fills/owned_object.h"

#include <platform/types.h>

class bxTexturePreview {
 public:
  // The control shows the texture; none shows the empty frame (as the
  // control's owner does before the control goes).
  void Show(HWND control, qxObject* texture);
  // The picture shown, or null.
  qxObject* GetPicture() const { return m_picture.get(); }

 private:
  bxOwnedObject m_picture;
};
