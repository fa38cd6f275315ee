// The most-recently-used file list: newest first, at most `size` paths,
// kept in the program's profile under a section with one entry per path.
#pragma once

#include <platform/afx/string.h>
#include <platform/types.h>

#include <vector>

#define AFX_ABBREV_FILENAME_LEN 30

class CCmdUI;

class PLATFORM_API CRecentFileList {
 public:
  // `entryFormat` names the entries ("File%d", numbered from 1).
  CRecentFileList(UINT start, LPCSTR section, LPCSTR entryFormat, int size,
                  int maxDisplayLength = AFX_ABBREV_FILENAME_LEN);
  virtual ~CRecentFileList() = default;

  int GetSize() const { return static_cast<int>(names_.size()); }
  CString& operator[](int index) { return names_[index]; }
  const CString& operator[](int index) const { return names_[index]; }

  // Puts the path (made full) at the head, removing an equal entry (without
  // regard to case) and the oldest when the list is full.
  virtual void Add(LPCSTR pathName);
  // Removes entry `index`; the rest move up and the last becomes empty.
  virtual void Remove(int index);
  // The entry as a menu shows it: the name alone when the file lies in
  // `currentDirectory`, else the path shortened to the display length.
  virtual BOOL GetDisplayName(CString& name, int index, LPCSTR currentDirectory, int currentDirectoryLength,
                              BOOL atLeastName = TRUE) const;
  // The entries as menu items "&1 name" .. in place of the item the update
  // is for (ids from its id on); the item stays, disabled, while the list
  // is empty.
  virtual void UpdateMenu(CCmdUI* ui);
  virtual void ReadList();
  virtual void WriteList();

  UINT m_nStart;
  CString m_strSectionName;
  CString m_strEntryFormat;
  int m_nSize;
  int m_nMaxDisplayLength;

 protected:
  std::vector<CString> names_;
};

// `path` shortened to at most `maxLength` bytes as "C:\...\name.ext", keeping
// the drive and as many trailing folders as fit; at least the name with
// atLeastName, else empty when even that does not fit.
PLATFORM_API CString AfxAbbreviateName(LPCSTR path, int maxLength, BOOL atLeastName);
