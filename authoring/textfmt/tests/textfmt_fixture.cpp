#include "textfmt_fixture.h"

#include <qnden50/editing.h>
#include <qnden50/properties.h>
#include <qnden50/text.h>

namespace textfmt_test {

Presentation::Presentation() {
  EXPECT_EQ(qxCreateObject(qxTypePresentation, &presentation_, nullptr), qxOK);
  qxIterator walk{};
  walk.kind = qxWalkSlides;
  qxObject* first = nullptr;
  EXPECT_EQ(qxGetFirst(presentation_, &walk, &first), qxOK);
  slides_.push_back(first);
}

Presentation::~Presentation() { qxDisposeObject(presentation_); }

qxObject* Presentation::Slide(size_t n) {
  while (slides_.size() <= n) {
    qxPlacement last{};
    last.kind = qxPlaceLast;
    qxObject* slide = nullptr;
    EXPECT_EQ(qxAddNewObject(presentation_, &last, qxTypeSlide, &slide), qxOK);
    slides_.push_back(slide);
  }
  return slides_[n];
}

qxObject* Presentation::Master() {
  qxIterator walk{};
  walk.kind = qxWalkMasters;
  qxObject* master = nullptr;
  EXPECT_EQ(qxGetFirst(presentation_, &walk, &master), qxOK);
  if (master == nullptr) {
    qxPlacement last{};
    last.kind = qxPlaceLast;
    EXPECT_EQ(qxAddNewObject(presentation_, &last, qxTypeMaster, &master), qxOK);
  }
  return master;
}

qxObject* Presentation::AddText(qxObject* page, const std::string& text, bool button) {
  qxObject* item = nullptr;
  EXPECT_EQ(qxAddNewObject(page, nullptr, qxItemType(button ? qxKindButton : qxKindText), &item), qxOK);
  qxObject* body = nullptr;
  EXPECT_EQ(qxGetTextObject(item, &body), qxOK);
  qxNameAttrs words{};
  words.nameState = qxStateValid;
  words.name = text.c_str();
  EXPECT_EQ(qxSetObjectName(body, &words), qxOK);
  EXPECT_EQ(TextOf(item), text);
  return item;
}

std::string TextOf(qxObject* item) { return std::string(ItemPlainText(item)); }

BOOL RecordingView::ShowOutlineHit(qxObject*, qxObject* item, LONG position, LONG length) {
  shown.push_back({item, position, length});
  return showable ? TRUE : FALSE;
}

}  // namespace textfmt_test
