/*
 * Steps through the text items in the chosen scope, hands their text to the speller piece by piece
 * and stops at each word that needs a decision. The current item, its text and the word's position
 * and length persist between calls, and FindNextMisspelling resumes just behind that word. Change,
 * ChangeAll and IgnoreAll first deal with the current word and then continue the search, so their
 * result says whether another word was found. Edits must keep position and length in step with the
 * item's text, or the search resumes in the wrong place.
 */
#include "textfmt/spelling_walk.h"

#include <qnden50/views.h>

#include "app/spell_dictionary.h"
#include "controls/dlg_item.h"

bxCSpellingWalk::bxCSpellingWalk(bxCTextSearchView& view, qxObject* presentation, LONG pageWalkMode, LONG scope,
                                 bxCSpellDictionary& speller)
    : m_view(view),
      m_pPresentation(presentation),
      m_nPageWalkMode(pageWalkMode),
      m_nScope(scope),
      m_speller(speller),
      m_pStartPage(view.CurrentPage()) {
  // Needs m_pStartPage, which is read once at construction. ReplaceEverywhere can thus start a
  // second walk from the same page even after the view has moved on.
  StartWalk(m_walker);
}

void bxCSpellingWalk::StartWalk(bxCTextItemWalker& walker) const {
  walker.Start(m_pPresentation, m_nScope == kSpellSelection ? m_view.ViewPort() : nullptr, m_nPageWalkMode,
               m_nScope == kSpellPresentation ? nullptr : m_pStartPage);
}

BOOL bxCSpellingWalk::NextItem(bxCTextItemWalker& walker, qxObject** page, qxObject** item) const {
  if (!walker.FindNext(page, item)) return FALSE;
  // For a single slide, the first item found on another page ends the walk.
  return m_nScope == kSpellSlide && *page != m_pStartPage ? FALSE : TRUE;
}

void bxCSpellingWalk::Notify(qxObject* item) { qxNotifyObjectChanged(m_view.ViewPort(), item); }

BOOL bxCSpellingWalk::ShowWord(BOOL select, BOOL highlight, qxObject* item, qxObject* page) {
  if (m_view.IsOutline() && !m_view.ShowOutlineHit(page, item, m_nWordPos, m_nWordLen)) return FALSE;
  qxObject* port = m_view.ViewPort();
  const BOOL onSlide = select && !m_view.IsOutline() && port != nullptr;
  if (onSlide) {
    // The page is selected only when it differs from the one last shown; the item is selected
    // every time.
    if (page != m_pPageShown) {
      qxSelect(port, m_pPresentation, page, 0);
      m_pPageShown = page;
    }
    qxSelect(port, page, item, 0);
  }
  // Done in the outline too, because WriteItemText replaces whatever is selected in the item.
  SelectItemText(item, TRUE, highlight, m_nWordPos, m_nWordLen);
  if (onSlide) Notify(item);
  return TRUE;
}

void bxCSpellingWalk::ClearWord(qxObject* item, qxObject* page) {
  if (item == nullptr || page == nullptr) return;
  if (m_view.IsOutline()) m_view.ClearOutlineHit(page);
  SelectItemText(item, FALSE, FALSE, 0, 0);
  if (!m_view.IsOutline()) Notify(item);
}

void bxCSpellingWalk::ClearWord() { ClearWord(m_pCurrentItem, m_pCurrentPage); }

BOOL bxCSpellingWalk::FindNextMisspelling() {
  const WaitCursorGuard busy;
  ClearWord();
  for (;;) {
    if (!m_strText.IsEmpty()) {
      // Steps over the word handled last. In "see teh cat" the word sits at 4 with length 3, so
      // the search resumes at 7.
      m_nWordPos += m_nWordLen;
      if (m_nWordPos >= m_strText.GetLength()) {
        m_strText.Empty();
        m_nWordPos = m_nWordLen = 0;
      }
    }
    if (m_strText.IsEmpty()) {
      m_strWord.Empty();
      if (!NextItem(m_walker, &m_pCurrentPage, &m_pCurrentItem)) {
        // With both null, a later ClearWord or Change has nothing to touch.
        m_pCurrentItem = m_pCurrentPage = nullptr;
        return FALSE;
      }
      m_strText = ItemPlainText(m_pCurrentItem);
      m_nWordPos = m_nWordLen = 0;
      if (m_strText.IsEmpty()) continue;
    }
    // The speller's offset counts from the start of this remainder, so it is added to m_nWordPos
    // below.
    const CString rest = m_strText.Mid(m_nWordPos);
    LONG offset = 0, length = 0, words = 0;
    const BOOL accepted = m_speller.SpellTextBlock(rest, &offset, &length, &words);
    m_nWordsChecked += words > 0 ? words : 0;
    // A word the speller places outside the rest, or of no length, ends this
    // text: the walk neither reads past it nor stays in place.
    if (accepted || offset < 0 || length <= 0 || offset > rest.GetLength() - length) {
      // With 10 characters left, a word of 4 at offset 6 still fits, while one at 7 ends up here.
      // Emptying the text makes the next round fetch another item.
      m_strText.Empty();
      m_nWordPos = m_nWordLen = 0;
      continue;
    }
    // The reported word is counted in addition to `words`, even if it turns out to be on the
    // ignore list.
    ++m_nWordsChecked;
    m_nWordPos += offset;
    m_nWordLen = length;
    m_strWord = m_strText.Mid(m_nWordPos, m_nWordLen);
    if (m_ignoreAll.contains(std::string(m_strWord))) {
      m_strWord.Empty();
      continue;
    }
    // A word the outline cannot show is passed over; its length is kept, so the next round steps
    // past it.
    if (!ShowWord(TRUE, TRUE, m_pCurrentItem, m_pCurrentPage)) continue;
    return TRUE;
  }
}

std::vector<CString> bxCSpellingWalk::Suggestions(LPCSTR text) const {
  std::unique_ptr<std::vector<CString>> list;
  if (!m_speller.GetAlternates(text, list) || !list) return {};
  return *list;
}

BOOL bxCSpellingWalk::IgnoreAll() {
  m_ignoreAll.insert(std::string(m_strText.Mid(m_nWordPos, m_nWordLen)));
  return FindNextMisspelling();
}

LONG bxCSpellingWalk::AddWord() {
  if (m_strWord.IsEmpty()) return 0;
  // Falls back to 1 when the speller gives no error code, so a failure never looks like success.
  return m_speller.AddUserWord(m_strWord) ? 0 : (m_speller.GetLastError() != 0 ? m_speller.GetLastError() : 1);
}

BOOL bxCSpellingWalk::Change(const CString& changeTo) {
  if (m_pCurrentItem != nullptr) {
    m_strText = m_strText.ReplaceRange(m_nWordPos, m_nWordLen, changeTo, ReplaceOptions());
    // Read back from the changed text, so the item receives the word as ReplaceRange left it.
    const CString newWord = m_strText.Mid(m_nWordPos, changeTo.GetLength());
    // Selects the old word in the item, so m_nWordLen must still hold the old length. Replacing 3
    // characters at 10 with 5 selects 10 to 13, and the search then resumes at 15.
    ShowWord(FALSE, FALSE, m_pCurrentItem, m_pCurrentPage);
    WriteItemText(m_pCurrentItem, newWord);
    if (m_view.IsOutline()) m_view.ReplaceOutlineHit(newWord);
    Notify(m_pCurrentItem);
    m_nWordLen = changeTo.GetLength();
  }
  return FindNextMisspelling();
}

BOOL bxCSpellingWalk::ChangeAll(const CString& changeTo) {
  if (m_pCurrentItem != nullptr) {
    ClearWord();
    ReplaceEverywhere(m_strText.Mid(m_nWordPos, m_nWordLen), changeTo);
    // The item was rewritten, so its text is read again; ReplaceEverywhere has already adjusted
    // the position and length to match.
    m_strText = ItemPlainText(m_pCurrentItem);
    Notify(m_pCurrentItem);
  }
  return FindNextMisspelling();
}

void bxCSpellingWalk::ReplaceEverywhere(const CString& oldWord, const CString& newWord) {
  const WaitCursorGuard busy;
  // A walker of its own leaves m_walker at its place for the search that follows.
  bxCTextItemWalker walker;
  StartWalk(walker);
  const int oldLength = oldWord.GetLength();
  const int newLength = newWord.GetLength();
  qxObject* page = nullptr;
  qxObject* item = nullptr;
  while (NextItem(walker, &page, &item)) {
    bxCString text = ItemPlainText(item);
    // Whole words only, in any case: the word inside a longer one stays.
    for (int at = text.FindWord(oldWord, 0, BXFW_NOCASE | BXFW_WHOLEWORD); at >= 0;) {
      text = text.ReplaceRange(at, oldLength, newWord, ReplaceOptions());
      // A replacement before the current word shifts it: with 3 characters becoming 5, a hit at 2
      // moves the word from 10 to 12.
      if (item == m_pCurrentItem && at < m_nWordPos) m_nWordPos += newLength - oldLength;
      // The item still holds the old word here, hence the old length, although `text` already has
      // the new one.
      SelectItemText(item, TRUE, TRUE, at, oldLength);
      if (m_view.IsOutline()) m_view.ShowOutlineHit(page, item, at, oldLength);
      WriteItemText(item, text.Mid(at, newLength));
      ClearWord(item, page);
      // Continuing behind the new word keeps a replacement that contains the old word from being
      // replaced again without end.
      const int next = at + newLength;
      at = next < text.GetLength() ? text.FindWord(oldWord, next, BXFW_NOCASE | BXFW_WHOLEWORD) : -1;
    }
  }
  m_nWordLen = newLength;
}
