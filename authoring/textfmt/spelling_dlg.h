// The Spelling dialog (template 686) over a bxCSpellingWalk, and the User
// Dictionaries dialog (template 728) with its file dialog, over the
// document's speller and its list of user dictionaries.
#pragma once

#include <platform/afx/file_dialog.h>
#include <qndul50/uidialog.h>

#include <memory>
#include <vector>

#include "textfmt/spelling_walk.h"

class bxCSpellDictionary;

// What the spelling dialogs ask of the document: its presentation, its
// speller, and its list of user dictionaries (status 0 on success).
class bxCSpellingHost {
 public:
  virtual ~bxCSpellingHost() = default;
  virtual qxObject* Presentation() = 0;
  // Null while the dictionaries are closed or when none opened.
  virtual bxCSpellDictionary* Speller() = 0;
  virtual LONG OpenSpeller() = 0;
  virtual void CloseSpeller() = 0;
  virtual LONG ListUserDictionaries(std::vector<CString>& names, LONG* inUse) = 0;
  virtual LONG SetUserDictionaryInUse(LONG index) = 0;
  virtual LONG AddUserDictionary(LPCSTR path) = 0;
  virtual LONG RemoveUserDictionary(LONG index) = 0;
};

class bxCSpellingDlg : public bxCDialog {
 public:
  // The document's speller is open; `scope` is a bxSpellingScope.
  bxCSpellingDlg(bxCTextSearchView& view, bxCSpellingHost& host, LONG pageWalkMode, LONG scope, CWnd* parent);
  const bxCSpellingWalk& Walk() const { return *m_walk; }

 protected:
  BOOL OnInitDialog() override;
  void OnCancel() override;

 private:
  // The walk's word in the controls, its suggestions below it.
  void ShowWord();
  void FillSuggestions(LPCSTR text);
  void FillUserDictionaries();
  void EnableButtons();
  void ReadControls();
  // Shows the next word, or the count and the end.
  void Next(BOOL found);
  void Finish();

  afx_msg void OnDestroy();
  afx_msg void OnChangeToEdit();
  afx_msg void OnSuggestionSelect();
  afx_msg void OnChange();
  afx_msg void OnChangeAll();
  afx_msg void OnIgnore();
  afx_msg void OnIgnoreAll();
  afx_msg void OnSuggest();
  afx_msg void OnAdd();
  afx_msg void OnAddWordsToSelect();
  afx_msg void OnCustom();
  DECLARE_MESSAGE_MAP()

  bxCTextSearchView& m_view;
  bxCSpellingHost& m_host;
  LONG m_nPageWalkMode;
  LONG m_nScope;
  std::unique_ptr<bxCSpellingWalk> m_walk;
  CString m_strChangeTo;
  BOOL m_bHasSuggestions = FALSE;
};

class bxCUserDictionariesDlg : public bxCDialog {
 public:
  bxCUserDictionariesDlg(bxCSpellingHost& host, CWnd* parent);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  // The file dialog of "&New/Add..."; the path chosen, empty when none.
  virtual CString ChooseDictionary();

 private:
  void FillList();
  void EnableRemove();
  afx_msg void OnNewAdd();
  afx_msg void OnRemove();
  DECLARE_MESSAGE_MAP()

  bxCSpellingHost& m_host;
};

// The Open dialog of a new or existing user dictionary: an existing file
// the speller does not take is refused ("Invalid user dictionary file.").
class bxCUserDictFileDialog : public CFileDialog {
 public:
  bxCUserDictFileDialog(bxCSpellDictionary* speller, CWnd* parent);
  BOOL IsAccepted() const { return m_bAccepted; }
  // The check of a confirmed name: FALSE keeps the dialog open.
  BOOL AcceptName(LPCSTR path);

 protected:
  BOOL OnFileNameOK() override;

 private:
  bxCSpellDictionary* m_pSpeller;
  BOOL m_bAccepted = FALSE;
  CString m_strTitle;
};
