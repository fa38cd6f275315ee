/*
 * Finds a text item by item in a presentation and replaces it, keeping its place so that a
 * repeated call goes on from the last match. FindNext prepares the walk, loads one item's plain
 * text and looks through it until no match is left, then steps to the next item. Replace works on
 * the match FindNext left behind and calls it again; ReplaceAll repeats Replace until the walk's
 * end resets the search. Item, text and match position belong together, and an empty text means
 * that the next item is due.
 */
#include "textfmt/text_search.h"

#include <platform/core.h>
#include <qnden50/editing.h>
#include <qnden50/views.h>

#include <cstring>

#include "controls/dlg_item.h"
#include "objects/walk_helpers.h"

namespace {

constexpr DWORD kSameTypeLink = 0x0100;

BOOL IsLetterOrDigit(char c) { return IsCharAlphaNumericA(c); }

}  // namespace

bxCTextSearch::bxCTextSearch(bxCTextSearchView& view, qxObject* presentation, LONG pageWalkMode, BOOL replacing)
    : m_view(view), m_pPresentation(presentation), m_nPageWalkMode(pageWalkMode), m_bReplacing(replacing) {
  m_nScope = view.IsOutline() ? kScopeAllSlides : kScopeCurrentSlide;
  m_nPreparedScope = m_nScope;
}

// A null or empty text answers TRUE; a single space or hyphen is enough for FALSE.
BOOL bxCTextSearch::WholeWordsPossible(LPCSTR text) {
  for (; text != nullptr && *text != '\0'; ++text)
    if (!IsLetterOrDigit(*text)) return FALSE;
  return TRUE;
}

UINT bxCTextSearch::SearchOptions() const { return (m_bMatchCase ? 2u : 1u) | (m_bWholeWords ? 4u : 0u); }

void bxCTextSearch::ResetSearch() {
  m_bPrepared = FALSE;
  m_pCurrentItem = m_pCurrentPage = m_pRememberedPage = m_pPageBeforeStep = nullptr;
  m_strText.Empty();
  m_nMatchPos = -1;
  m_strLastFind.Empty();
  m_nPreparedScope = m_nScope;
}

void bxCTextSearch::PrepareWalk() {
  // A walk under way in the same scope is kept, so the next find goes on from the last match
  // instead of starting over.
  if (m_bPrepared && m_nPreparedScope == m_nScope) return;
  if (m_nPreparedScope != m_nScope) {
    // ResetSearch empties the last find text, but ShowMatch takes the match's length from it, so
    // it is carried across the reset.
    const CString find = m_strLastFind;
    ResetSearch();
    m_strLastFind = find;
  }
  if (m_nScope == kScopeAllSlides) {
    m_pCurrentPage = m_pCurrentItem = nullptr;
  } else if (m_pRememberedPage == nullptr) {
    m_pCurrentPage = m_view.CurrentPage();
  }
  m_walker.Reset();
  qxObject* port = m_nScope == kScopeSelection ? m_view.ViewPort() : nullptr;
  if (m_pCurrentItem != nullptr)
    m_walker.StartAtObject(m_pPresentation, port, m_nPageWalkMode, m_pCurrentItem);
  else
    m_walker.Start(m_pPresentation, port, m_nPageWalkMode, m_pCurrentPage);
  m_strText.Empty();
  m_nMatchPos = -1;
  if (m_nScope == kScopeCurrentSlide) m_pRememberedPage = m_view.CurrentPage();
  m_bPrepared = TRUE;
  m_nPreparedScope = m_nScope;
}

BOOL bxCTextSearch::NextTextItem() {
  m_pPageBeforeStep = m_pCurrentPage;
  for (;;) {
    const BOOL found = m_nScope == kScopeBackward ? m_walker.FindPrev(&m_pCurrentPage, &m_pCurrentItem)
                                                   : m_walker.FindNext(&m_pCurrentPage, &m_pCurrentItem);
    if (!found) {
      m_pCurrentItem = nullptr;
      break;
    }
    // A placeholder's text counts only where it is linked to an item of its own type.
    LONG kind = 0;
    if (TypeCodeOf(m_pCurrentItem) == bxTextItemType && qxGetPlaceholderKind(m_pCurrentItem, &kind) == qxOK &&
        kind != 0) {
      qxObject* linked = nullptr;
      if (qxGetLinkedObject(m_pCurrentItem, kSameTypeLink, &linked) != qxOK || linked == nullptr) continue;
    }
    break;
  }
  // The walker runs on to further pages by itself. In these two scopes an item on another page
  // than before the step therefore ends the search.
  if (m_pCurrentItem != nullptr && (m_nScope == kScopeSelection || m_nScope == kScopeCurrentSlide) &&
      m_pCurrentPage != m_pPageBeforeStep)
    m_pCurrentItem = nullptr;
  return m_pCurrentItem != nullptr ? TRUE : FALSE;
}

BOOL bxCTextSearch::ShouldNotifyViews() {
  if (!m_bReplacing) return m_view.IsOutline() ? FALSE : TRUE;
  return m_view.CurrentPage() == m_pCurrentPage ? TRUE : FALSE;
}

void bxCTextSearch::NotifyItem() {
  if (ShouldNotifyViews()) qxNotifyObjectChanged(m_view.ViewPort(), m_pCurrentItem);
}

BOOL bxCTextSearch::ShowMatch(BOOL notify, BOOL highlight) {
  const LONG length = m_strLastFind.GetLength();
  if (m_view.IsOutline() && !m_view.ShowOutlineHit(m_pCurrentPage, m_pCurrentItem, m_nMatchPos, length))
    return FALSE;
  SelectItemText(m_pCurrentItem, TRUE, highlight, m_nMatchPos, length);
  if (notify) NotifyItem();
  return TRUE;
}

void bxCTextSearch::ClearMatch() {
  if (m_pCurrentItem == nullptr) return;
  if (m_view.IsOutline()) m_view.ClearOutlineHit(m_pCurrentPage);
  SelectItemText(m_pCurrentItem, FALSE, FALSE, 0, 0);
  NotifyItem();
}

BOOL bxCTextSearch::FindNext(LPCSTR findText) {
  const CString find(findText);
  if (find != m_strLastFind) {
    ResetSearch();
    m_strLastFind = find;
  }
  const WaitCursorGuard busy;
  ClearMatch();
  PrepareWalk();
  const int findLength = find.GetLength();
  // A match the view cannot show is passed over here, in the loop.
  for (;;) {
    for (;;) {
      if (!m_strText.IsEmpty()) {
        // Goes on one character after the last match's start, so without whole words "aa" in "aaa"
        // is found at 0 and again at 1. Within an item this runs left to right even in the
        // backward scope.
        ++m_nMatchPos;
      } else {
        if (!NextTextItem()) {
          ClearMatch();
          ResetSearch();
          return FALSE;
        }
        m_strText = ItemPlainText(m_pCurrentItem);
        m_nMatchPos = 0;
      }
      // The last possible start is the text's length less the find length: 6 for 4 characters in
      // 10. An empty find text matches nothing, so the walk runs to its end.
      if (findLength > 0 && findLength <= m_strText.GetLength() && m_nMatchPos <= m_strText.GetLength() - findLength)
        m_nMatchPos = m_strText.FindWord(find, m_nMatchPos, SearchOptions());
      else
        m_nMatchPos = -1;
      if (m_nMatchPos != -1) break;
      m_strText.Empty();
      m_nMatchPos = -1;
    }
    qxObject* port = m_view.ViewPort();
    if (port != nullptr) {
      if (m_pCurrentPage != m_pPageBeforeStep) qxSelect(port, m_pPresentation, m_pCurrentPage, 0);
      if (m_nScope != kScopeSelection || qxIsSelected(port, m_pCurrentPage, m_pCurrentItem) == qxNo)
        qxSelect(port, m_pCurrentPage, m_pCurrentItem, 0);
    }
    if (ShowMatch(TRUE, TRUE)) return TRUE;
  }
}

BOOL bxCTextSearch::Replace(LPCSTR findText, LPCSTR replacement) {
  if (!m_strText.IsEmpty() && m_nMatchPos != -1) {
    const CString with(replacement);
    const int findLength = static_cast<int>(std::strlen(findText));
    m_strText = m_strText.ReplaceRange(m_nMatchPos, findLength, with, m_bMaintainCase ? 3u : 2u);
    // Read back from the changed text, since keeping case may have altered the replacement's
    // letters.
    const CString word = m_strText.Mid(m_nMatchPos, with.GetLength());
    ShowMatch(FALSE, FALSE);
    WriteItemText(m_pCurrentItem, word);
    if (m_view.IsOutline()) m_view.ReplaceOutlineHit(word);
    NotifyItem();
    ++m_nReplaced;
    // FindNext adds one before it searches. A match at 4 replaced by 3 characters gives 6 here,
    // and the search goes on at 7, behind the replacement, so replacing "a" by "aa" comes to an
    // end.
    m_nMatchPos += with.GetLength() - 1;
  }
  return FindNext(findText);
}

LONG bxCTextSearch::ReplaceAll(LPCSTR findText, LPCSTR replacement) {
  ClearMatch();
  ResetSearch();
  // ResetSearch leaves the count alone, so it is cleared here and can still be returned after the
  // walk's end.
  m_nReplaced = 0;
  // The first round only finds the first match; the walk's end resets the search.
  do {
    Replace(findText, replacement);
  } while (m_bPrepared);
  return m_nReplaced;
}
