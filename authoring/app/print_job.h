// qndPrintJob: what the program keeps of a print job of the publishing
// subsystem while the Print dialog edits it: its settings by integer key
// (pointer-sized values) and its text settings by key.
#pragma once

#include <platform/afx/string.h>
#include <platform/types.h>

#include <map>

// The keys the Print dialog and the Print command use.
enum qndPrintKey : LONG {
  qndPrintPerPage = 1,
  qndPrintToFile = 3,
  qndPrintFilePath = 4,
  qndPrintPrinter = 7,
  qndPrintRange = 21,
  qndPrintRangeList = 22,
  qndPrintWhat = 23,
  qndPrintCustomMaster = 24,
};

class qndPrintJob {
 public:
  virtual ~qndPrintJob() = default;
  // The print kind the job was made for (0 slides, 1 outline, 2 handouts, 3 notes).
  virtual LONG GetKind() const { return m_nKind; }

  LONG_PTR GetSetting(LONG key, LONG_PTR fallback) const {
    const auto it = m_settings.find(key);
    return it == m_settings.end() ? fallback : it->second;
  }
  BOOL HasSetting(LONG key) const { return m_settings.contains(key) || m_texts.contains(key); }
  void SetSetting(LONG key, LONG_PTR value) { m_settings[key] = value; }
  // FALSE when the text is missing (then `out` is empty).
  BOOL GetText(LONG key, CString& out) const {
    const auto it = m_texts.find(key);
    out = it == m_texts.end() ? CString() : it->second;
    return it != m_texts.end();
  }
  void SetText(LONG key, LPCSTR text) { m_texts[key] = text != nullptr ? text : ""; }

  LONG m_nKind = 0;

 private:
  std::map<LONG, LONG_PTR> m_settings;
  std::map<LONG, CString> m_texts;
};
