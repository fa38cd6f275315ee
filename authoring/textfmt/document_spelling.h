// The document's side of the spelling dialogs: its presentation, its
// speller and its list of user dictionaries.
#pragma once

#include "textfmt/spelling_dlg.h"

class bxCQndDoc;

class bxCDocumentSpelling : public bxCSpellingHost {
 public:
  explicit bxCDocumentSpelling(bxCQndDoc& doc) : m_doc(doc) {}
  qxObject* Presentation() override;
  bxCSpellDictionary* Speller() override;
  LONG OpenSpeller() override;
  void CloseSpeller() override;
  LONG ListUserDictionaries(std::vector<CString>& names, LONG* inUse) override;
  LONG SetUserDictionaryInUse(LONG index) override;
  LONG AddUserDictionary(LPCSTR path) override;
  LONG RemoveUserDictionary(LONG index) override;

 private:
  bxCQndDoc& m_doc;
};
