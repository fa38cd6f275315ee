// bxCPrintSettings: every setting of one printing as a numbered value or
// a numbered text; qndPrintJob: what the application knows of a print job
// of the publishing subsystem, which owns the job's one copy of them.
#pragma once

#include <platform/afx/string.h>
#include <platform/types.h>

#include <map>

// The keys of the settings (the publishing subsystem reads the others by
// number: header and footer, orientation, margins, print preferences).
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

class bxCPrintSettings {
 public:
  LONG_PTR GetValue(LONG key, LONG_PTR fallback) const {
    const auto it = m_values.find(key);
    return it == m_values.end() ? fallback : it->second;
  }
  // FALSE when the text is missing (then `out` holds the default).
  BOOL GetText(LONG key, CString& out, LPCSTR fallback = "") const {
    const auto it = m_texts.find(key);
    out = it == m_texts.end() ? CString(fallback) : it->second;
    return it != m_texts.end();
  }
  BOOL Has(LONG key) const { return m_values.contains(key) || m_texts.contains(key); }
  void SetValue(LONG key, LONG_PTR value) { m_values[key] = value; }
  // The text stored before under the key is replaced.
  void SetText(LONG key, LPCSTR text) { m_texts[key] = text != nullptr ? text : ""; }

 private:
  std::map<LONG, LONG_PTR> m_values;
  std::map<LONG, CString> m_texts;
};

// The settings' store and read operations as the print jobs name them.
inline BOOL StoreMapValue(bxCPrintSettings& settings, LONG key, LONG_PTR value) {
  settings.SetValue(key, value);
  return TRUE;
}
inline BOOL StoreMapText(bxCPrintSettings& settings, LONG key, LPCSTR text) {
  settings.SetText(key, text);
  return TRUE;
}
inline BOOL LookupPtrOrDefault(const bxCPrintSettings& settings, LONG key, LONG_PTR fallback, LONG_PTR* out) {
  *out = settings.GetValue(key, fallback);
  return TRUE;
}
inline BOOL LookupTextOrDefault(const bxCPrintSettings& settings, LONG key, LPCSTR fallback, CString& out) {
  settings.GetText(key, out, fallback);
  return TRUE;
}

class qndPrintJob {
 public:
  virtual ~qndPrintJob() = default;
  // The print kind the job was made for (0 slides, 1 outline, 2 handouts, 3 notes).
  virtual LONG GetKind() const { return m_nKind; }

  LONG_PTR GetSetting(LONG key, LONG_PTR fallback) const { return m_settings.GetValue(key, fallback); }
  BOOL HasSetting(LONG key) const { return m_settings.Has(key); }
  void SetSetting(LONG key, LONG_PTR value) { m_settings.SetValue(key, value); }
  // FALSE when the text is missing (then `out` is empty).
  BOOL GetText(LONG key, CString& out) const { return m_settings.GetText(key, out); }
  void SetText(LONG key, LPCSTR text) { m_settings.SetText(key, text); }
  bxCPrintSettings& GetSettings() { return m_settings; }
  const bxCPrintSettings& GetSettings() const { return m_settings; }

  LONG m_nKind = 0;

 protected:
  bxCPrintSettings m_settings;
};
