// bxCSpellDictionary: the speller the document opens for a spelling run,
// with one main dictionary and one user dictionary; bxCHunspellDictionary
// is the one the program runs on, over the hunspell library.
#pragma once

#include <platform/afx/string.h>
#include <platform/types.h>

#include <memory>
#include <string>
#include <vector>

// Every operation leaves the program's error code of its speller result in
// the last error (0 after success, speller_tables.h); the base answers
// FALSE, 0 or an empty text to all of them.
class bxCSpellDictionary {
 public:
  virtual ~bxCSpellDictionary() = default;
  virtual BOOL LoadSpellerLibrary() { return FALSE; }
  virtual void FreeSpellerLibrary() {}
  // The speller's version text; empty with FALSE when there is none.
  virtual BOOL GetSpellerVersion(CString& text);
  // TRUE when the file is a main dictionary of the program language (1 to 6).
  virtual BOOL VerifyMainDictionary(LPCSTR, LONG) { return FALSE; }
  virtual BOOL OpenMainDictionary(LPCSTR) { return FALSE; }
  virtual void CloseMainDictionary() {}
  // The program language (1 to 6) of the open main dictionary; 0 on failure.
  virtual LONG GetDictLanguage() { return 0; }
  // TRUE when the file is a word list the speller can use as a user dictionary.
  virtual BOOL VerifyUserDictionary(LPCSTR) { return FALSE; }
  // With `create` a missing user dictionary is made empty.
  virtual BOOL OpenUserDictionary(LPCSTR, BOOL) { return FALSE; }
  virtual void CloseUserDictionary() {}
  // Adds the word to the open user dictionary and its file.
  virtual BOOL AddUserWord(LPCSTR) { return FALSE; }
  virtual BOOL DeleteUserWord(LPCSTR) { return FALSE; }
  // TRUE when the open dictionaries know the word.
  virtual BOOL SpellWord(LPCSTR) { return FALSE; }
  // TRUE, offset and length 0, when every word of the text is known; else
  // FALSE with the byte offset and length of the first word that is not.
  // `words` takes the number of words accepted before it.
  virtual BOOL SpellTextBlock(LPCSTR text, LONG* offset, LONG* length, LONG* words);
  // TRUE unless the list could not be made; the list is null when the
  // speller has no alternative for the word.
  virtual BOOL GetAlternates(LPCSTR word, std::unique_ptr<std::vector<CString>>& list);
  LONG GetLastError() const { return m_nLastError; }

 protected:
  // The last error := the program code of the speller's result; TRUE for success.
  BOOL SetSpellerResult(LONG spellerCode);
  LONG m_nLastError = 0;
};

class Hunspell;

// A main dictionary is a hunspell pair: "name.aff" and "name.dic" beside
// the path's stem. The default name the program stores ("USEng.spl") has no
// such pair; it, and any main dictionary without one, reads the system's
// American English dictionary. Its language is told by the pair's name
// ("en_US" 1, "en_GB" 2, "de" 3, "fr" 4, "es" 5, "it" 6). A user
// dictionary is a word list, one word a line, in the code page. Text
// reaches hunspell through the character map's two halves and iconv to the
// dictionary's encoding.
class bxCHunspellDictionary final : public bxCSpellDictionary {
 public:
  bxCHunspellDictionary();
  ~bxCHunspellDictionary() override;

  BOOL LoadSpellerLibrary() override;
  void FreeSpellerLibrary() override;
  BOOL GetSpellerVersion(CString& text) override;
  BOOL VerifyMainDictionary(LPCSTR path, LONG language) override;
  BOOL OpenMainDictionary(LPCSTR path) override;
  void CloseMainDictionary() override;
  LONG GetDictLanguage() override;
  BOOL VerifyUserDictionary(LPCSTR path) override;
  BOOL OpenUserDictionary(LPCSTR path, BOOL create) override;
  void CloseUserDictionary() override;
  BOOL AddUserWord(LPCSTR word) override;
  BOOL DeleteUserWord(LPCSTR word) override;
  BOOL SpellWord(LPCSTR word) override;
  BOOL SpellTextBlock(LPCSTR text, LONG* offset, LONG* length, LONG* words) override;
  BOOL GetAlternates(LPCSTR word, std::unique_ptr<std::vector<CString>>& list) override;

  // Where the system's dictionaries are looked for (tests point it elsewhere).
  static std::string& SystemFolder();

 private:
  class Encoding;
  // The word as hunspell's dictionary spells it; empty when it cannot be.
  std::string ToDictionary(const std::string& word) const;
  bool Known(const std::string& word) const;
  LONG WriteUserWords();

  std::unique_ptr<Hunspell> m_speller;
  std::unique_ptr<Encoding> m_encoding;
  LONG m_nLanguage = 0;
  std::string m_userPath;
  std::vector<std::string> m_userWords;
  BOOL m_bLoaded = FALSE;
};
