// The Spelling dialog's walk: the texts of the scope's items given to the
// speller a rest at a time, each word it rejects shown in its item (and
// the outline) unless the user ignores it everywhere, then ignored,
// changed once or everywhere, or added to the user dictionary.
#pragma once

#include <qndul50/strclass.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "textfmt/search_view.h"
#include "textfmt/text_walker.h"

class bxCSpellDictionary;

// Spelling scopes: the selected objects, the current slide, the presentation.
enum bxSpellingScope : LONG { kSpellSelection = 0, kSpellSlide = 1, kSpellPresentation = 2 };

class bxCSpellingWalk {
 public:
  bxCSpellingWalk(bxCTextSearchView& view, qxObject* presentation, LONG pageWalkMode, LONG scope,
                  bxCSpellDictionary& speller);

  // The next word to offer; FALSE when the walk is over.
  BOOL FindNextMisspelling();
  // The word's place in its text, replaced by `changeTo`; then the next word.
  BOOL Change(const CString& changeTo);
  // Every whole-word occurrence of the word, in any case, over the scope.
  BOOL ChangeAll(const CString& changeTo);
  BOOL IgnoreAll();
  // Adds the word to the open user dictionary: 0, or the speller's error.
  LONG AddWord();
  // Removes the shown word's selection.
  void ClearWord();

  const CString& Word() const { return m_strWord; }
  LONG WordsChecked() const { return m_nWordsChecked; }
  LONG WordPosition() const { return m_nWordPos; }
  qxObject* CurrentItem() const { return m_pCurrentItem; }
  qxObject* CurrentPage() const { return m_pCurrentPage; }
  // The speller's alternatives of a text; empty when it has none.
  std::vector<CString> Suggestions(LPCSTR text) const;

  BOOL m_bMaintainCase = TRUE;

 private:
  void StartWalk(bxCTextItemWalker& walker) const;
  BOOL NextItem(bxCTextItemWalker& walker, qxObject** page, qxObject** item) const;
  BOOL ShowWord(BOOL select, BOOL highlight, qxObject* item, qxObject* page);
  void ClearWord(qxObject* item, qxObject* page);
  void Notify(qxObject* item);
  UINT ReplaceOptions() const { return m_bMaintainCase ? 3u : 2u; }
  void ReplaceEverywhere(const CString& oldWord, const CString& newWord);

  bxCTextSearchView& m_view;
  qxObject* m_pPresentation;
  LONG m_nPageWalkMode;
  LONG m_nScope;
  bxCSpellDictionary& m_speller;
  bxCTextItemWalker m_walker;
  qxObject* m_pStartPage;
  qxObject* m_pCurrentPage = nullptr;
  qxObject* m_pCurrentItem = nullptr;
  qxObject* m_pPageShown = nullptr;
  bxCString m_strText;
  CString m_strWord;
  LONG m_nWordPos = 0;
  LONG m_nWordLen = 0;
  LONG m_nWordsChecked = 0;
  std::set<std::string> m_ignoreAll;
};
