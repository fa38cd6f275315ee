/*
 * Forwards each spelling request unchanged to the document behind m_doc and hands its result
 * straight back, so the presentation, the open speller and the list of user dictionaries are
 * reached through the document and nothing is kept here.
 */
#include "textfmt/document_spelling.h"

#include "app/qnddoc.h"

qxObject* bxCDocumentSpelling::Presentation() { return m_doc.GetPresentation(); }
bxCSpellDictionary* bxCDocumentSpelling::Speller() { return m_doc.GetSpeller(); }
LONG bxCDocumentSpelling::OpenSpeller() { return m_doc.OpenSpeller(); }
void bxCDocumentSpelling::CloseSpeller() { m_doc.CloseSpeller(); }
LONG bxCDocumentSpelling::ListUserDictionaries(std::vector<CString>& names, LONG* inUse) {
  return m_doc.ListUserDictionaries(names, inUse);
}
LONG bxCDocumentSpelling::SetUserDictionaryInUse(LONG index) { return m_doc.SetUserDictionaryInUse(index); }
LONG bxCDocumentSpelling::AddUserDictionary(LPCSTR path) { return m_doc.AddUserDictionary(path); }
LONG bxCDocumentSpelling::RemoveUserDictionary(LONG index) { return m_doc.RemoveUserDictionary(index); }
