/*
 * Thin forwarding to the engine's C calls over one presentation, with slides gathered by an
 * iterator walk and placeholder kinds found through the item's link to its master.
 */
#include "outline/outline_engine.h"

#include <qnden50/editing.h>
#include <qnden50/objects.h>

namespace {
constexpr DWORD kMasterRelation = 256;
}

// With no presentation the list is empty. Any status but qxOK ends the walk, and the slides
// gathered so far are returned.
std::vector<qxObject*> bxPresentationOutlineEngine::Slides() {
  std::vector<qxObject*> slides;
  if (m_presentation == nullptr) return slides;
  qxIterator walk{};
  walk.kind = qxWalkSlides;
  qxObject* slide = nullptr;
  for (LONG status = qxGetFirst(m_presentation, &walk, &slide); status == qxOK && slide != nullptr;
       status = qxGetNext(&walk, &slide))
    slides.push_back(slide);
  return slides;
}

LONG bxPresentationOutlineEngine::GetParagraph(qxObject* slide, qxOutlineParagraph* paragraph) {
  return qxGetOutlineParagraph(slide, paragraph);
}

// An item with no link, or a lookup that fails, gives 0 just as no placeholder does.
LONG bxPresentationOutlineEngine::PlaceholderKind(qxObject* item) {
  qxObject* placeholder = nullptr;
  if (item == nullptr || qxGetLinkedObject(item, kMasterRelation, &placeholder) != qxOK || placeholder == nullptr)
    return 0;
  LONG kind = 0;
  return qxGetPlaceholderKind(placeholder, &kind) == qxOK ? kind : 0;
}

LONG bxPresentationOutlineEngine::Command(qxOutlineCommandRec* command) {
  return qxOutlineCommand(m_presentation, command);
}
