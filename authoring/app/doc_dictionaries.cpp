// The document's speller and the registry section "Dictionary" that names
// its main and user dictionaries: defaults written on first use, a user
// dictionary that no longer opens replaced by the default one, and the
// list, choose, add and remove functions of the spelling and option dialogs.
#include <platform/afx/win_app.h>

#include "qndapp.h"
#include "qnddoc.h"
#include "resources/file_command_ids.h"
#include "spell_dictionary.h"

namespace {

// Keeps a document's spelling dictionaries in one registry section, where numbered path values
// form a list that ends at the first missing or empty number and a separate value holds the number
// in use. OpenSpeller reads these values, writes defaults where needed and loads the speller that
// the document then owns. The choosing functions change only the registry, so a choice counts from
// the next OpenSpeller. Without an application or user store nothing is written.
bxCSettings* Store() {
  bxCQndApp* app = qndGetApp();
  return app != nullptr ? app->GetUserStore() : nullptr;
}

CString Section() { return qndLoadString(IDS_DICTIONARY_SECTION); }

// "Main Path n" or "User Path n".
CString PathValue(BOOL user, LONG index) {
  CString name;
  name.Format("%s %lu", static_cast<LPCSTR>(qndLoadString(user ? IDS_DICTIONARY_USER_PATH : IDS_DICTIONARY_MAIN_PATH)),
              static_cast<unsigned long>(index));
  return name;
}

CString InUseValue(BOOL user) { return qndLoadString(user ? IDS_DICTIONARY_USER_IN_USE : IDS_DICTIONARY_MAIN_IN_USE); }

// The path value n, FALSE when it is missing or empty.
BOOL ReadPath(bxCSettings* store, BOOL user, LONG index, CString& path) {
  return store->GetString(Section(), PathValue(user, index), "", path) && !path.IsEmpty();
}

LONG ReadInt(bxCSettings* store, const CString& value, LONG fallback) {
  LONG number = fallback;
  store->GetInt(Section(), value, fallback, &number);
  return number;
}

// The program folder followed by the file name of string `id`.
CString InProgramFolder(UINT id) {
  CString folder;
  if (bxCQndApp* app = qndGetApp()) app->GetDirectory("Exe", "", folder);
  if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != '\\') folder += '\\';
  return folder + qndLoadString(id);
}

}  // namespace

bxCSpellDictionary* bxCQndDoc::GetSpeller() const { return m_pSpeller.get(); }

BOOL bxCQndDoc::WriteUserDictionaryDefaults() {
  bxCSettings* store = Store();
  if (store == nullptr) return FALSE;
  // Both values are written even if the first write fails, and only two successes count. Path 0 is
  // the one overwritten; user paths from 1 up stay.
  const BOOL inUse = store->WriteInt(Section(), InUseValue(TRUE), 0);
  const BOOL path = store->WriteString(Section(), PathValue(TRUE, 0), InProgramFolder(IDS_DEFAULT_USER_DICTIONARY));
  return inUse && path;
}

BOOL bxCQndDoc::WriteDictionaryDefaults() {
  bxCSettings* store = Store();
  if (store == nullptr) return FALSE;
  // Clearing the section first drops path values left from before, which would otherwise still
  // count as list entries.
  store->DeleteSection(Section());
  const BOOL written = store->WriteInt(Section(), qndLoadString(IDS_DICTIONARY_WHICH_ONE), 1) &&
                       store->WriteInt(Section(), InUseValue(FALSE), 0) &&
                       store->WriteString(Section(), PathValue(FALSE, 0), InProgramFolder(IDS_DEFAULT_MAIN_DICTIONARY)) &&
                       WriteUserDictionaryDefaults();
  // A half-written section would be taken for a set-up one next time.
  if (!written) store->DeleteSection(Section());
  return written;
}

// Returns 0 with both dictionaries open, 2 when the stored choice is not 1 or the library does not
// load, 3 for a missing store, failed defaults or a main dictionary that does not open, 4 for the
// user dictionary and 5 when no speller is created. A speller kept by CloseSpeller skips the
// loading and only opens its dictionaries again.
LONG bxCQndDoc::OpenSpeller() {
  bxCSettings* store = Store();
  if (store == nullptr) return 3;
  if (!m_pSpeller) {
    LONG which = ReadInt(store, qndLoadString(IDS_DICTIONARY_WHICH_ONE), 0);
    // 0 is the fallback for a missing value, so it means the section is not set up; the defaults
    // write 1.
    if (which == 0) {
      if (!WriteDictionaryDefaults()) return 3;
      which = ReadInt(store, qndLoadString(IDS_DICTIONARY_WHICH_ONE), 0);
    }
    if (which != 1) return 2;
    // Not null here: Store() gives a store only when the app exists.
    bxCQndApp* app = qndGetApp();
    std::unique_ptr<bxCSpellDictionary> speller = app->m_neighbours.textFormatting->CreateSpellDictionary();
    if (!speller) return 5;
    if (!speller->LoadSpellerLibrary()) return 2;
    m_pSpeller = std::move(speller);
  }
  CString mainPath;
  if (!ReadPath(store, FALSE, ReadInt(store, InUseValue(FALSE), 0), mainPath) ||
      !m_pSpeller->OpenMainDictionary(mainPath)) {
    m_pSpeller->FreeSpellerLibrary();
    m_pSpeller.reset();
    return 3;
  }
  // A user dictionary that does not open gets one more try after the defaults set path 0 and
  // number 0. If the second try fails too, or the defaults cannot be written, everything opened so
  // far is undone.
  for (int attempt = 0; attempt < 2; ++attempt) {
    CString userPath;
    if (ReadPath(store, TRUE, ReadInt(store, InUseValue(TRUE), 0), userPath) &&
        m_pSpeller->OpenUserDictionary(userPath, TRUE))
      return 0;
    if (attempt == 0 && !WriteUserDictionaryDefaults()) break;
  }
  m_pSpeller->CloseMainDictionary();
  m_pSpeller->FreeSpellerLibrary();
  m_pSpeller.reset();
  return 4;
}

// The speller object and its library stay loaded for the next OpenSpeller.
void bxCQndDoc::CloseSpeller() {
  if (!m_pSpeller) return;
  m_pSpeller->CloseMainDictionary();
  m_pSpeller->CloseUserDictionary();
}

LONG bxCQndDoc::ListDictionaries(std::vector<CString>& list, LONG* inUse, BOOL user) {
  list.clear();
  bxCSettings* store = Store();
  if (store == nullptr) return 6;
  CString path;
  for (LONG n = 0; ReadPath(store, user, n, path); ++n) {
    const int slash = path.ReverseFind('\\');
    list.push_back(slash >= 0 ? path.Mid(slash + 1) : path);
  }
  if (list.empty()) return 6;
  if (inUse != nullptr) *inUse = ReadInt(store, InUseValue(user), 0);
  return 0;
}

LONG bxCQndDoc::ListUserDictionaries(std::vector<CString>& list, LONG* inUse) {
  return ListDictionaries(list, inUse, TRUE);
}

LONG bxCQndDoc::SetDictionaryInUse(LONG index, BOOL user) {
  if (bxCSettings* store = Store()) store->WriteInt(Section(), InUseValue(user), index);
  return 0;
}

LONG bxCQndDoc::SetUserDictionaryInUse(LONG index) { return SetDictionaryInUse(index, TRUE); }

LONG bxCQndDoc::SetMainDictionaryPath(LPCSTR path) {
  if (bxCSettings* store = Store()) store->WriteString(Section(), PathValue(FALSE, 0), path);
  return 0;
}

void bxCQndDoc::GetMainDictionaryPath(CString& path) {
  path = qndLoadString(IDS_DEFAULT_MAIN_DICTIONARY);
  if (bxCSettings* store = Store()) store->GetString(Section(), PathValue(FALSE, 0), path, path);
}

LONG bxCQndDoc::AddUserDictionary(LPCSTR path) {
  bxCSettings* store = Store();
  if (store == nullptr || path == nullptr) return 3;
  CString wanted(path);
  wanted.MakeLower();
  LONG n = 0;
  // Case is ignored, so a path listed under other capitals is only put in use again. Otherwise n
  // ends as the first free number: with paths 0 to 2 listed, the new one becomes 3.
  for (CString listed; ReadPath(store, TRUE, n, listed); ++n) {
    listed.MakeLower();
    if (listed == wanted) {
      store->WriteInt(Section(), InUseValue(TRUE), n);
      return 0;
    }
  }
  store->WriteInt(Section(), InUseValue(TRUE), n);
  store->WriteString(Section(), PathValue(TRUE, n), path);
  if (const LONG status = OpenSpeller(); status != 0) return status;
  CloseSpeller();
  return 0;
}

LONG bxCQndDoc::RemoveUserDictionary(LONG index) {
  bxCSettings* store = Store();
  if (store == nullptr) return 0;
  LONG last = -1;
  CString path;
  // Paths above the removed one move down a number, since a gap would end the list. Removing 1 of
  // 0 to 3 copies 2 to 1 and 3 to 2, then deletes 3 and puts number 1 in use.
  for (LONG n = 0; ReadPath(store, TRUE, n, path); ++n) {
    if (n > index) store->WriteString(Section(), PathValue(TRUE, n - 1), path);
    last = n;
  }
  if (last < 0) return 0;
  store->DeleteValue(Section(), PathValue(TRUE, last));
  store->WriteInt(Section(), InUseValue(TRUE), index == last ? 0 : index);
  return 0;
}
