/*
 * Keeps a short list of recent texts in memory and copies it to and from numbered settings values.
 */
#include "textfmt/search_history.h"

namespace {

CString ValueName(LPCSTR prefix, size_t index) {
  CString name;
  name.Format("%s%i", prefix, static_cast<int>(index));
  return name;
}

}  // namespace

void bxCSearchHistory::Load(bxCSettings& store, LPCSTR section, LPCSTR prefix) {
  m_entries.clear();
  for (size_t i = 0; i < kMaxEntries; ++i) {
    CString text;
    if (!store.GetString(section, ValueName(prefix, i), "", text)) break;
    m_entries.push_back(text);
  }
}

void bxCSearchHistory::Save(bxCSettings& store, LPCSTR section, LPCSTR prefix, BOOL deleteSection) const {
  // This removes the whole section, values under other prefixes included, so histories sharing a
  // section must be saved after it.
  if (deleteSection) store.DeleteSection(section);
  for (size_t i = 0; i < m_entries.size(); ++i) store.WriteString(section, ValueName(prefix, i), m_entries[i]);
}

void bxCSearchHistory::Add(const CString& text) {
  if (text.IsEmpty() || (!m_entries.empty() && m_entries.front() == text)) return;
  // Ten entries are cut to nine here, so the insertion makes ten again.
  if (m_entries.size() >= kMaxEntries) m_entries.resize(kMaxEntries - 1);
  m_entries.insert(m_entries.begin(), text);
}
