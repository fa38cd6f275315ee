// The search of Find and Replace: the walk over the scope's pages, the
// whole-word aware search of each item's plain text, the match shown in
// the item's text (and the outline), the replacement that keeps case.
#pragma once

#include <qndul50/strclass.h>

#include "textfmt/search_view.h"
#include "textfmt/text_walker.h"

// Search scopes (the texts are strings 52050 + scope).
enum bxTextSearchScope : LONG {
  kScopeSelection = 0,
  kScopeCurrentSlide = 1,
  kScopeForward = 2,
  kScopeBackward = 3,
  kScopeAllSlides = 4,
};

class bxCTextSearch {
 public:
  // `replacing`: the Replace dialog's search, which tells the views of a
  // change only on the page they show.
  bxCTextSearch(bxCTextSearchView& view, qxObject* presentation, LONG pageWalkMode, BOOL replacing);

  // Whole words can be asked only of a text of letters and digits.
  static BOOL WholeWordsPossible(LPCSTR text);
  // The flags of bxCString::FindWord: (match case ? 2 : 1) | (whole words ? 4 : 0).
  UINT SearchOptions() const;

  // The next match of the text after the last one; FALSE when the walk is
  // over (the search is then reset, a shown match cleared). Matches the
  // outline cannot show are passed over.
  BOOL FindNext(LPCSTR findText);
  // Writes the replacement over the shown match (keeping case when asked),
  // then finds the next; FALSE when the walk is over.
  BOOL Replace(LPCSTR findText, LPCSTR replacement);
  // Every match of the walk replaced; the number replaced.
  LONG ReplaceAll(LPCSTR findText, LPCSTR replacement);
  void ResetSearch();
  // Removes the shown match's selection.
  void ClearMatch();

  BOOL IsPrepared() const { return m_bPrepared; }
  qxObject* CurrentItem() const { return m_pCurrentItem; }
  qxObject* CurrentPage() const { return m_pCurrentPage; }
  LONG MatchPosition() const { return m_nMatchPos; }
  const CString& LastFindText() const { return m_strLastFind; }
  // Replacements made by the last Replace All.
  LONG ReplacedCount() const { return m_nReplaced; }
  void SetLastFindText(const CString& text) { m_strLastFind = text; }

  BOOL m_bMatchCase = FALSE;
  BOOL m_bWholeWords = FALSE;
  LONG m_nScope = kScopeCurrentSlide;
  BOOL m_bMaintainCase = TRUE;

 private:
  void PrepareWalk();
  BOOL NextTextItem();
  BOOL ShowMatch(BOOL notify, BOOL highlight);
  BOOL ShouldNotifyViews();
  void NotifyItem();

  bxCTextSearchView& m_view;
  qxObject* m_pPresentation;
  LONG m_nPageWalkMode;
  BOOL m_bReplacing;
  bxCTextItemWalker m_walker;
  qxObject* m_pCurrentItem = nullptr;
  qxObject* m_pCurrentPage = nullptr;
  qxObject* m_pRememberedPage = nullptr;
  qxObject* m_pPageBeforeStep = nullptr;
  BOOL m_bPrepared = FALSE;
  bxCString m_strText;
  CString m_strLastFind;
  LONG m_nMatchPos = -1;
  LONG m_nPreparedScope = kScopeCurrentSlide;
  LONG m_nReplaced = 0;
};
