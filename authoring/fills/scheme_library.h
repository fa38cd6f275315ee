// The colour scheme library: named schemes kept one to a ".QCS" file in the
// colour-scheme folder, each held by a bxCSchemeEntry, listed per document
// by a bxCSchemeList. Files go only through the engine's load and save.
#pragma once

#include "app/qnddoc.h"
#include "fills/owned_object.h"

#include <platform/afx/string.h>

#include <array>
#include <memory>
#include <vector>

constexpr int kSchemeColorCount = 24;
constexpr DWORD kColorSchemeType = 0x0503;
using bxSchemeColors = std::array<DWORD, kSchemeColorCount>;

class bxCSchemeEntry {
 public:
  bxCSchemeEntry() = default;
  bxCSchemeEntry(const bxCSchemeEntry&) = delete;
  bxCSchemeEntry& operator=(const bxCSchemeEntry&) = delete;

  // Both flags, the file name and a copy of the other's scheme.
  BOOL Assign(const bxCSchemeEntry& other);
  BOOL GetName(CString& name) const;
  BOOL SetName(LPCSTR name);
  // The scheme's name equals the text, ignoring case.
  BOOL HasName(LPCSTR name) const;
  // Each entry as red + 256 × green + 65536 × blue.
  BOOL GetColors(bxSchemeColors& colors) const;
  BOOL SetColors(const bxSchemeColors& colors);
  BOOL SameColors(const bxCSchemeEntry& other) const;
  // The given file name of the folder, else the remembered one.
  BOOL Load(LPCSTR fileName, qxObject* owner);
  // The file name of the folder (which ends in a backslash), as read by
  // whoever knows the folder already.
  BOOL LoadFromFolder(const CString& folder, LPCSTR fileName, qxObject* owner);
  // Under the given name, else the remembered one, else one made from the
  // scheme's name; the extension is made ".QCS".
  BOOL Save(LPCSTR fileName, qxObject* owner);
  BOOL DeleteFile();
  // The object's scheme becomes this one when it has this one's name.
  BOOL ApplyByName(qxObject* object) const;

  qxObject* GetScheme() const { return m_scheme.get(); }
  void TakeScheme(bxOwnedObject scheme) { m_scheme = std::move(scheme); }
  const CString& GetFileName() const { return m_strFileName; }
  BOOL IsLoaded() const { return m_bLoaded; }

 private:
  BOOL m_bLoaded = FALSE;
  BOOL m_bNamed = FALSE;
  CString m_strFileName;
  bxOwnedObject m_scheme;
};

class bxCSchemeList : public qndDocumentLibrary {
 public:
  // The first entry of the name, or null.
  bxCSchemeEntry* Find(LPCSTR name) const;
  // Reads the folder: on first use, or again when forced. A file that does
  // not load, or whose scheme's name is listed already, is left out; the
  // names of the files that did not load go to `damaged`.
  BOOL Reload(BOOL force, qxObject* owner, std::vector<CString>* damaged = nullptr);
  void Append(std::unique_ptr<bxCSchemeEntry> entry) { m_entries.push_back(std::move(entry)); }
  // Deletes the entry; FALSE when it is not listed.
  BOOL Remove(const bxCSchemeEntry* entry);
  const std::vector<std::unique_ptr<bxCSchemeEntry>>& Entries() const { return m_entries; }

 private:
  std::vector<std::unique_ptr<bxCSchemeEntry>> m_entries;
  BOOL m_bReload = TRUE;
};

// The document's list, made on first use.
bxCSchemeList& DocumentSchemes(bxCQndDoc& document);
