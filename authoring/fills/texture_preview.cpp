#include "fills/texture_preview.h"

#include "controls/preview_ctrl.h"
#include "fills/texture_library.h"

#include <qnden50/editing.h>

void bxTexturePreview::Show(HWND control, qxObject* texture) {
  bxOwnedObject picture;
  if (bxOwnedObject copy = CopyOwnedObject(texture)) {
    picture = MakeOwnedObject(kPictureResourceType);
    if (picture && qxSetLinkedObject(picture.get(), copy.get(), nullptr) == qxOK) copy.release();
    else picture.reset();
  }
  if (auto* preview = dynamic_cast<bxCPreviewCtrl*>(CWnd::FromHandlePermanent(control))) preview->Restart(picture.get());
  m_picture = std::move(picture);
}
