// bxCSpellDictionary: the speller the document opens for a spelling run,
// with one main dictionary and one user dictionary; bxCHunspellDictionary
// is the one the program runs on, over the hunspell library.
#pragma once

#include <platform/afx/string.h>
#include <platform/types.h>

#include <memory>
#include <string>
#include <vector>

class bxCSpellDictionary {
 public:
  virtual ~bxCSpellDictionary() = default;
  virtual BOOL LoadSpellerLibrary() = 0;
  virtual void FreeSpellerLibrary() = 0;
  virtual BOOL OpenMainDictionary(LPCSTR path) = 0;
  virtual void CloseMainDictionary() = 0;
  // With `create` a missing user dictionary is made empty.
  virtual BOOL OpenUserDictionary(LPCSTR path, BOOL create) = 0;
  virtual void CloseUserDictionary() = 0;
  // TRUE when the open dictionaries know the word.
  virtual BOOL CheckWord(LPCSTR word) = 0;
  // Adds the word to the open user dictionary and its file.
  virtual BOOL AddWord(LPCSTR word) = 0;
};

class Hunspell;

// A main dictionary is a hunspell pair: "name.aff" and "name.dic" beside
// the path's stem. The default name the program stores ("USEng.spl") has no
// such pair; it, and any main dictionary without one, reads the system's
// American English dictionary. A user dictionary is a word list, one word
// a line, in the code page.
class bxCHunspellDictionary final : public bxCSpellDictionary {
 public:
  bxCHunspellDictionary();
  ~bxCHunspellDictionary() override;

  BOOL LoadSpellerLibrary() override;
  void FreeSpellerLibrary() override;
  BOOL OpenMainDictionary(LPCSTR path) override;
  void CloseMainDictionary() override;
  BOOL OpenUserDictionary(LPCSTR path, BOOL create) override;
  void CloseUserDictionary() override;
  BOOL CheckWord(LPCSTR word) override;
  BOOL AddWord(LPCSTR word) override;

  // Where the system's dictionaries are looked for (tests point it elsewhere).
  static std::string& SystemFolder();

 private:
  std::unique_ptr<Hunspell> m_speller;
  std::string m_userPath;
  std::vector<std::string> m_userWords;
  BOOL m_bLoaded = FALSE;
};
