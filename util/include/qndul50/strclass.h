// String and path classes: bxCString adds searching, counting, trimming,
// digit grouping, case-keeping replacement and date formatting to the
// framework's string; bxCPath holds a file path and knows its parts,
// including network paths that belong to a mapped drive letter.
#pragma once

#include <platform/afx.h>
#include <platform/types.h>
#include <qndul50/export.h>

#include <ctime>

// bxCString::FormatTime flags.
#define BXFT_DATE 1
#define BXFT_TIME 2
#define BXFT_LONGDATE 4

// bxCString::FindWord flags.
#define BXFW_NOCASE 1
#define BXFW_WHOLEWORD 4

// bxCString::ReplaceRange flags.
#define BXRR_MATCHCASE 1
#define BXRR_KEEPUPPER 2

class QNDUL_API bxCString : public CString {
 public:
  bxCString() = default;
  bxCString(const CString& other) : CString(other) {}
  bxCString(LPCSTR text) : CString(text) {}
  bxCString(LPCSTR text, int length) : CString(text, length) {}
  bxCString(char ch, int repeat) : CString(ch, repeat) {}
  // String `id` of the resource chain; empty when there is none.
  explicit bxCString(UINT id);

  bxCString& operator=(const CString& other);
  bxCString& operator=(LPCSTR text);

  // Index of the first occurrence at or after `start`, or -1.
  int FindFrom(LPCSTR needle, int start) const;
  int FindFrom(char needle, int start) const;
  // Index of the n-th occurrence (n from 1; occurrences may overlap), or -1.
  int FindNth(LPCSTR needle, int n) const;
  int FindNth(char needle, int n) const;
  int CountChar(char ch) const;
  // Replaces every `oldChar`; the count replaced.
  int ReplaceChar(char oldChar, char newChar);
  // Not empty, and nothing but white space.
  BOOL IsBlank() const;
  // Removes trailing white space, and with mode 0 leading white space too;
  // bytes of 0x80 and above are never white space. The new length.
  int Trim(int mode);
  // Inserts `separator` between groups of `group` characters counted from
  // the right (1234567 -> 1,234,567).
  BOOL InsertSeparators(char separator, int group);
  // The local time as date (BXFT_DATE, long form with BXFT_LONGDATE) and/or
  // time (BXFT_TIME), joined by " - "; FALSE when it cannot be converted.
  BOOL FormatTime(time_t time, UINT flags);
  // The first occurrence at or after `start`, ignoring case with
  // BXFW_NOCASE and only as a whole word with BXFW_WHOLEWORD; -1 when none.
  int FindWord(LPCSTR word, int start, UINT flags) const;
  // The string with `count` characters at `index` replaced by `text`.
  bxCString ReplaceRange(int index, int count, LPCSTR text, UINT flags) const;
  // The first (or, from the end, the last) '\', else '/'; -1 when neither.
  int FindSeparator(BOOL fromEnd) const;
};

class QNDUL_API bxCPath {
 public:
  bxCPath() = default;
  bxCPath(LPCSTR text);
  bxCPath(const CString& text);

  bxCPath& operator=(LPCSTR text);
  bxCPath& operator=(const CString& text);
  operator LPCSTR() const { return m_strPath; }
  const bxCString& GetPath() const { return m_strPath; }

  // Without regard to case, double-byte aware.
  bool operator==(LPCSTR text) const;
  bool operator!=(LPCSTR text) const { return !(*this == text); }

  BOOL IsValid(BOOL check) const;
  BOOL Exists() const;
  BOOL IsUNC() const { return m_bUNC; }
  BOOL IsRelative() const;

  CString GetDrive() const;
  int GetDriveIndex() const;
  CString GetRoot() const;
  CString GetServerShare() const;
  CString GetDirectory() const;
  CString GetFolderPath() const;
  CString GetFileName() const;
  CString GetFileTitle() const;
  CString GetExtension() const;
  BOOL HasExtension(LPCSTR extension) const;
  void GetParts(CString* drive, CString* directory, CString* title, CString* extension) const;

  void SetDrive(LPCSTR drive);
  void SetDriveIndex(int index);
  void SetDirectory(LPCSTR directory);
  void SetFolderPath(LPCSTR folder);
  void SetFileTitle(LPCSTR title);
  void SetExtension(LPCSTR extension);
  void SetFileName(LPCSTR name);
  // Null parts keep the current ones.
  void SetParts(LPCSTR drive, LPCSTR directory, LPCSTR title, LPCSTR extension);
  void SetToModuleFileName();

  CString GetUNCPath() const;
  BOOL MakeUNCPath();
  CString GetDrivePath() const;
  // -1 when the path is not a network path of a mapped drive.
  int MakeDrivePath();
  // -1 for an empty path; a path holding ':' is left as it is.
  int MakeAbsolute(LPCSTR baseFolder);
  int MakeRelative(LPCSTR baseFolder);
  // The path's short form; on this system the full path of an existing file.
  // -1 when it cannot be had.
  int GetShortPath(CString& shortPath) const;

  // TRUE when the text begins with a mapped drive's remote path (or is on a
  // mapped network drive): the prefix length (remote path + 1) and the drive
  // number (A = 0).
  static BOOL GetUNCInfo(LPCSTR text, int* prefixLength, int* drive);

 private:
  void Assign(LPCSTR text);
  // Drive or network prefix, directory, title, extension (with its dot).
  struct Parts {
    CString drive, directory, title, extension;
  };
  Parts Split() const;
  void Join(const Parts& parts);

  bxCString m_strPath;
  BOOL m_bUNC = FALSE;
  int m_nPrefixLength = 0;
};
