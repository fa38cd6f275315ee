// The last ten texts of a Find or Replace field, most recent first, kept
// in the settings as "<prefix>0" to "<prefix>9" of a section.
#pragma once

#include <platform/afx/string.h>
#include <qndul50/settings.h>

#include <vector>

class bxCSearchHistory {
 public:
  static constexpr size_t kMaxEntries = 10;

  // Reads values 0, 1, ... up to the first that cannot be read, at most ten.
  void Load(bxCSettings& store, LPCSTR section, LPCSTR prefix);
  // Writes every entry, after deleting the section when asked; values that
  // cannot be written are let go.
  void Save(bxCSettings& store, LPCSTR section, LPCSTR prefix, BOOL deleteSection) const;
  // The text goes first unless it is empty or already first (exactly); the
  // eleventh entry drops the oldest.
  void Add(const CString& text);
  const std::vector<CString>& Entries() const { return m_entries; }

 private:
  std::vector<CString> m_entries;
};
