// bxCIniText: an INI settings store read from its file once and written
// back once (Flush), for description files that are read and written key by
// key; the private-profile calls of bxCIniSettings open the file for every
// key. It holds the profile functions' own text, so it reads and writes as
// they do.
#pragma once

#include <platform/profile_text.h>
#include <qndul50/settings.h>

#include <string>
#include <vector>

class bxCIniText : public bxCIniSettings {
 public:
  // The file's text (none when `fresh`: the file is written anew); an empty
  // store when it cannot be read.
  explicit bxCIniText(LPCSTR fileName, bool fresh = false);

  // Writes the text to the file, made anew; FALSE when that fails.
  BOOL Flush();
  BOOL Exists() const { return m_bRead; }

  BOOL GetString(LPCSTR section, LPCSTR name, LPCSTR defaultText, CString& out) override;
  BOOL GetInt(LPCSTR section, LPCSTR name, LONG defaultValue, LONG* out) override;
  BOOL WriteString(LPCSTR section, LPCSTR name, LPCSTR text) override;
  BOOL WriteInt(LPCSTR section, LPCSTR name, LONG value) override;
  BOOL DeleteSection(LPCSTR section) override;
  BOOL DeleteValue(LPCSTR section, LPCSTR name) override;
  BOOL EnumFirst(LPCSTR section, CString& name) override;
  BOOL EnumNext(CString& name) override;
  BOOL EnumEnd() override;

 private:
  platform::profile::ProfileText m_text;
  BOOL m_bRead = FALSE;
  std::vector<std::string> m_enumKeys;
  size_t m_enumAt = 0;
};
