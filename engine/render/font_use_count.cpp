#include "render/font_use_count.h"

#include "text/txengine.h"

void objRestartFontUseCount(qxPresentation* presentation) {
  if (presentation != nullptr) presentation->fontUseStep = presentation->textContext;
}

BOOL objFontUseCountStep(qxPresentation* presentation) {
  if (presentation == nullptr || presentation->fontUseStep == nullptr) return FALSE;
  void* at = presentation->fontUseStep;
  // A text freed since the last step is never read: the count starts over.
  if (tx::AsContext(at) == nullptr && tx::AsInstance(at) == nullptr) at = presentation->textContext;
  presentation->fontUseStep = at != nullptr ? txCountFontUsesStep(at) : nullptr;
  return TRUE;
}

void objFinishFontUseCount(qxPresentation* presentation) {
  while (objFontUseCountStep(presentation)) {
  }
}
