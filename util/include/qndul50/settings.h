// Settings stores: one interface over a registry key or an INI file,
// addressed by section and value name, with a scrambled binary form and a
// recent-file list kept in a store.
#pragma once

#include <platform/afx.h>
#include <platform/types.h>
#include <qndul50/export.h>

#include <vector>

// The string that holds the calling program's registry key path.
#define BX_IDS_REGISTRY_KEY 60013

class QNDUL_API bxCSettings : public CObject {
 public:
  ~bxCSettings() override = default;

  // TRUE when a binary value of exactly `size` bytes was read.
  virtual BOOL GetBinary(LPCSTR section, LPCSTR name, void* buffer, UINT size) = 0;
  virtual BOOL GetString(LPCSTR section, LPCSTR name, LPCSTR defaultText, CString& out) = 0;
  virtual BOOL GetInt(LPCSTR section, LPCSTR name, LONG defaultValue, LONG* out) = 0;
  virtual BOOL WriteBinary(LPCSTR section, LPCSTR name, const void* data, UINT size) = 0;
  virtual BOOL WriteString(LPCSTR section, LPCSTR name, LPCSTR text) = 0;
  virtual BOOL WriteInt(LPCSTR section, LPCSTR name, LONG value) = 0;
  virtual BOOL DeleteSection(LPCSTR section) = 0;
  virtual BOOL DeleteValue(LPCSTR section, LPCSTR name) = 0;
  virtual BOOL EnumFirst(LPCSTR section, CString& name) = 0;
  virtual BOOL EnumNext(CString& name) = 0;
  virtual BOOL EnumEnd() = 0;

  // n bytes stored as 4 + 2n bytes in which equal bytes give different
  // words: only kept from being read at a glance, not protected.
  BOOL WriteScrambledBinary(LPCSTR section, LPCSTR name, const void* data, UINT n);
  // FALSE when the value is missing, of another size, or all its words are zero.
  BOOL GetScrambledBinary(LPCSTR section, LPCSTR name, void* buffer, UINT n);
};

class QNDUL_API bxCRegSettings : public bxCSettings {
 public:
  // A store without a root: every operation fails.
  bxCRegSettings();
  bxCRegSettings(HKEY root, LPCSTR keyPath);
  // The key path is string `stringId` of the calling program (through the
  // resource chain); none when it cannot be loaded.
  bxCRegSettings(HKEY root, UINT stringId);
  ~bxCRegSettings() override;
  bxCRegSettings(const bxCRegSettings&) = delete;
  bxCRegSettings& operator=(const bxCRegSettings&) = delete;

  BOOL GetBinary(LPCSTR section, LPCSTR name, void* buffer, UINT size) override;
  BOOL GetString(LPCSTR section, LPCSTR name, LPCSTR defaultText, CString& out) override;
  BOOL GetInt(LPCSTR section, LPCSTR name, LONG defaultValue, LONG* out) override;
  BOOL WriteBinary(LPCSTR section, LPCSTR name, const void* data, UINT size) override;
  BOOL WriteString(LPCSTR section, LPCSTR name, LPCSTR text) override;
  BOOL WriteInt(LPCSTR section, LPCSTR name, LONG value) override;
  BOOL DeleteSection(LPCSTR section) override;
  BOOL DeleteValue(LPCSTR section, LPCSTR name) override;
  BOOL EnumFirst(LPCSTR section, CString& name) override;
  BOOL EnumNext(CString& name) override;
  BOOL EnumEnd() override;
  virtual BOOL GetStringBuf(LPCSTR section, LPCSTR name, LPCSTR defaultText, LPSTR buffer, UINT size);
  virtual BOOL EnumFirstSubKey(LPCSTR section, CString& name);

  BOOL HasRoot() const { return m_hRoot != 0; }

 protected:
  // The section's key (the root again for an empty name), kept open; 0 when
  // it cannot be opened.
  HKEY OpenSection(LPCSTR section);
  void CloseSection();
  BOOL StartEnum(LPCSTR section, BOOL subKeys, CString& name);

  CString m_strKeyPath;
  HKEY m_hRoot = 0;
  BOOL m_bOwnRoot = FALSE;
  HKEY m_hSection = 0;
  BOOL m_bSectionOpen = FALSE;
  HKEY m_hEnum = 0;
  DWORD m_nEnumIndex = 0;
  BOOL m_bEnumSubKeys = FALSE;
};

class QNDUL_API bxCUserRegSettings : public bxCRegSettings {
 public:
  bxCUserRegSettings();
};

class QNDUL_API bxCMachineRegSettings : public bxCRegSettings {
 public:
  bxCMachineRegSettings();
};

class QNDUL_API bxCIniSettings : public bxCSettings {
 public:
  explicit bxCIniSettings(LPCSTR fileName = "");
  ~bxCIniSettings() override = default;

  BOOL GetBinary(LPCSTR section, LPCSTR name, void* buffer, UINT size) override;
  BOOL GetString(LPCSTR section, LPCSTR name, LPCSTR defaultText, CString& out) override;
  BOOL GetInt(LPCSTR section, LPCSTR name, LONG defaultValue, LONG* out) override;
  BOOL WriteBinary(LPCSTR section, LPCSTR name, const void* data, UINT size) override;
  BOOL WriteString(LPCSTR section, LPCSTR name, LPCSTR text) override;
  BOOL WriteInt(LPCSTR section, LPCSTR name, LONG value) override;
  BOOL DeleteSection(LPCSTR section) override;
  BOOL DeleteValue(LPCSTR section, LPCSTR name) override;
  BOOL EnumFirst(LPCSTR section, CString& name) override;
  BOOL EnumNext(CString& name) override;
  BOOL EnumEnd() override;

 protected:
  CString m_strFileName;
  std::vector<char> m_keyList;  // zero-separated key names of the enumerated section
  size_t m_enumCursor = 0;
};

// The recent-file list kept in a settings store under the value names "0",
// "1", ... of its section.
class QNDUL_API bxCRecentFileList : public CRecentFileList {
 public:
  // With a string id, the entry format is that string formatted with
  // `entryFormat`. The store is not owned and must outlive the list.
  bxCRecentFileList(UINT start, LPCSTR section, LPCSTR entryFormat, int size, int maxDisplayLength,
                    bxCSettings* settings, UINT stringId = 0);

  void ReadList() override;
  // Writes the entries in order, stopping at the first empty one.
  void WriteList() override;

 protected:
  bxCSettings* m_pSettings;
};
