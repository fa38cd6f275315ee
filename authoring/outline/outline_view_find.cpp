// What the outline view answers Find and Replace and the spelling check:
// item text positions as paragraphs, hits shown, replaced and forgotten,
// and the scope a spelling check keeps to.
#include <qnden50/editing.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>
#include <qnden50/text.h>

#include <algorithm>
#include <utility>

#include "app/qnddoc.h"
#include "outline/outline_view.h"

namespace {

constexpr DWORD kTextRelation = 1031;

bxCOutlineView::bxSpellingCheck& SpellingCheck() {
  static bxCOutlineView::bxSpellingCheck check;
  return check;
}

}  // namespace

void bxCOutlineView::SetSpellingCheck(bxSpellingCheck check) { SpellingCheck() = std::move(check); }

BOOL bxCOutlineView::TextPosToParagraph(qxObject* item, LONG position, LONG* paragraph, LONG* offset) {
  qxObject* text = nullptr;
  if (item == nullptr || position < 0 || qxGetLinkedObject(item, kTextRelation, &text) != qxOK || text == nullptr)
    return FALSE;
  qxNameAttrs name{};
  name.all = 1;
  if (qxGetObjectName(text, &name) != qxOK) return FALSE;
  // The name is the item's text from its second character on, and so are
  // the positions of the finds made in it: the first paragraph's offsets
  // count that character too, unless the paragraph is empty and the name
  // starts after its break.
  qxOutlineParagraph first{};
  if (qxGetOutlineParagraph(item, &first) != qxOK || first.item == nullptr) return FALSE;
  std::string whole(1, first.text.IsEmpty() ? '\n' : ' ');
  whole.append(static_cast<LPCSTR>(name.name), static_cast<size_t>(name.name.GetLength()));
  const size_t at = static_cast<size_t>(position) + 1;
  if (at > whole.size()) return FALSE;
  const size_t lastBreak = whole.rfind('\n', at - 1);
  if (paragraph != nullptr) *paragraph = static_cast<LONG>(std::count(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
  if (offset != nullptr) *offset = static_cast<LONG>(lastBreak == std::string::npos ? at : at - lastBreak - 1);
  return TRUE;
}

long bxCOutlineView::FindTextHitParagraph(qxObject* slide, qxObject* item, LONG paragraph) const {
  for (long i = 0; i < static_cast<long>(m_model->ParaCount()); ++i) {
    const bxOutlinePara* para = m_model->Para(i);
    if (m_model->Resolve(para->item->item) == item && m_model->Resolve(para->item->slide->slide) == slide)
      return paragraph < para->item->paraCount ? i + paragraph : -1;
  }
  return -1;
}

BOOL bxCOutlineView::ShowTextHit(qxObject* slide, qxObject* item, LONG paragraph, LONG offset, LONG length) {
  if (slide == nullptr || item == nullptr || paragraph < 0 || offset < 0 || length < 0) return FALSE;
  if (m_bSpellingScope) {
    qxObject* wanted = m_spellingScopeKind == kScopeSlides ? slide : item;
    if (std::find(m_spellingScope.begin(), m_spellingScope.end(), wanted) == m_spellingScope.end()) return FALSE;
  }
  const long index = FindTextHitParagraph(slide, item, paragraph);
  const bxOutlinePara* para = m_model->Para(index);
  if (para == nullptr || static_cast<size_t>(offset) + static_cast<size_t>(length) > para->text.size()) return FALSE;
  // A hit inside collapsed subpoints: the paragraphs above it open, one
  // level at a time, until it shows.
  for (long tries = 0; !Shown(index) && tries <= index; ++tries) {
    long above = index - 1;
    while (above > 0 && !Shown(above)) --above;
    m_editor->ExpandCollapse(above, 0, false);
    Refresh();
  }
  m_origin = NormalPos(index, offset);
  SelectRange(m_origin, NormalPos(index, offset + length));
  ScrollCaretIntoView();
  UpdateToolbarState();
  PlaceCaret(true);
  m_textHit = {true, slide, item, paragraph, offset, length};
  return TRUE;
}

void bxCOutlineView::ReplaceTextHit(const std::string& text) {
  if (!m_textHit.shown) return;
  const long index = FindTextHitParagraph(m_textHit.slide, m_textHit.item, m_textHit.paragraph);
  bxOutlinePara* para = m_model->Para(index);
  const auto offset = static_cast<size_t>(m_textHit.offset);
  const auto length = static_cast<size_t>(m_textHit.length);
  if (para == nullptr || offset + length > para->text.size() || para->text.compare(offset, length, text) == 0) return;
  // The engine's text is the caller's to change; this is the outline's copy.
  para->text.replace(offset, length, text);
  para->laidOut = false;
  m_textHit.length = static_cast<LONG>(text.size());
  LayoutParagraph(index);
  UpdateScrollBar(TRUE);
  if (m_hWnd != 0) ::InvalidateRect(m_hWnd, nullptr, FALSE);
  m_origin = NormalPos(index, m_textHit.offset);
  SelectRange(m_origin, NormalPos(index, m_textHit.offset + m_textHit.length));
  PlaceCaret(false);
}

LONG bxCOutlineView::ClearTextHit(qxObject* slide) {
  m_textHit = {};
  qxObject* port = GetPort();
  bxCQndDoc* doc = GetQndDoc();
  if (port == nullptr || doc == nullptr || slide == nullptr) return qxBadArgument;
  m_bOwnPortSelection = TRUE;
  const LONG status = qxSelect(port, doc->GetPresentation(), slide, 0);
  m_bOwnPortSelection = FALSE;
  return status;
}

void bxCOutlineView::CheckSpelling(UINT command) {
  m_editor->FlushCommands();
  m_spellingScope.clear();
  m_bSpellingScope = command != kSpellPresentation;
  m_spellingScopeKind = command == kSpellSlide ? kScopeSlides : kScopeItems;
  if (command == kSpellSlide) {
    m_spellingScope = SelectedSlides();
  } else if (command == kSpellSelection && m_caret.para >= 0) {
    const long first = HasSelection() ? m_anchor.para : m_caret.para;
    const long last = HasSelection() ? m_end.para : m_caret.para;
    for (long i = first; i <= last; ++i) {
      qxObject* item = m_model->Resolve(m_model->Para(i)->item->item);
      if (item != nullptr && !bxIsHandle(item) &&
          std::find(m_spellingScope.begin(), m_spellingScope.end(), item) == m_spellingScope.end())
        m_spellingScope.push_back(item);
    }
  }
  // The check walks the whole presentation and asks the view to show each
  // hit, which the scope filters.
  if (const bxSpellingCheck& check = SpellingCheck()) check(*this, kSpellingMode);
  m_spellingScope.clear();
  m_bSpellingScope = false;
}
