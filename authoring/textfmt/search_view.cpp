#include "textfmt/search_view.h"

#include <qnden50/editing.h>
#include <qnden50/properties.h>
#include <qnden50/text.h>

namespace {

qxObject* TextObjectOf(qxObject* item) {
  qxObject* text = nullptr;
  return item != nullptr && qxGetTextObject(item, &text) == qxOK ? text : nullptr;
}

}  // namespace

BOOL bxCTextSearchView::ShowOutlineHit(qxObject*, qxObject*, LONG, LONG) { return TRUE; }
void bxCTextSearchView::ReplaceOutlineHit(const CString&) {}
void bxCTextSearchView::ClearOutlineHit(qxObject*) {}

CString ItemPlainText(qxObject* item) {
  // The item's paragraphs in full: the name of its text object leaves out
  // the first character, so it serves only where they cannot be read.
  CString text;
  qxOutlineParagraph paragraph{};
  for (BOOL first = TRUE; qxGetOutlineParagraph(item, &paragraph) == qxOK && paragraph.item != nullptr; first = FALSE) {
    if (!first) text += '\n';
    text += paragraph.text;
  }
  if (paragraph.item == nullptr && !text.IsEmpty()) return text;
  qxObject* object = TextObjectOf(item);
  qxNameAttrs name{};
  name.all = 1;
  if (object == nullptr || qxGetObjectName(object, &name) != qxOK || name.name.IsEmpty()) return text;
  return CString(" ") + name.name;
}

LONG SelectItemText(qxObject* item, BOOL show, BOOL highlight, LONG position, LONG length) {
  // The request counts from 1 and names its last character.
  qxTextSelection selection{show, highlight, show ? position + 1 : 1, show ? position + length : 1};
  return item != nullptr ? qxSetTextSelection(item, &selection) : qxBadArgument;
}

LONG WriteItemText(qxObject* item, const CString& text) {
  qxObject* object = TextObjectOf(item);
  if (object == nullptr) return qxBadArgument;
  qxNameAttrs name{};
  name.nameState = qxStateValid;
  name.name = text;
  return qxSetObjectName(object, &name);
}
