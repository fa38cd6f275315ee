// The framework's ANSI string with value semantics: every CString owns its
// bytes (no sharing between copies). Indexes and lengths are in bytes.
// GetBuffer hands out the string's own storage; after writing into it, call
// ReleaseBuffer before any other member.
#pragma once

// resources.h first: LoadString is the platform's macro for LoadStringA, so
// the member carries that name consistently.
#include <platform/resources.h>
#include <platform/types.h>

#include <cstdarg>
#include <string>
#include <string_view>

class PLATFORM_API CString {
 public:
  CString() = default;
  CString(const CString&) = default;
  CString(CString&&) noexcept = default;
  // A text whose address is a resource id (MAKEINTRESOURCE) loads that string.
  CString(LPCSTR text);
  CString(LPCSTR text, int length);
  CString(char ch, int repeat = 1);
  explicit CString(std::string_view text) : text_(text) {}
  ~CString() = default;

  CString& operator=(const CString&) = default;
  CString& operator=(CString&&) noexcept = default;
  CString& operator=(LPCSTR text);
  CString& operator=(char ch);

  int GetLength() const { return static_cast<int>(text_.size()); }
  BOOL IsEmpty() const { return text_.empty(); }
  void Empty() { text_.clear(); }
  char GetAt(int index) const;
  void SetAt(int index, char ch);
  char operator[](int index) const { return GetAt(index); }
  operator LPCSTR() const { return text_.c_str(); }
  std::string_view View() const { return text_; }

  CString& operator+=(const CString& other);
  CString& operator+=(LPCSTR text);
  CString& operator+=(char ch);

  // lstrcmpA / lstrcmpiA order.
  int Compare(LPCSTR text) const;
  int CompareNoCase(LPCSTR text) const;
  int Collate(LPCSTR text) const { return Compare(text); }

  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString Left(int count) const;
  CString Right(int count) const;
  CString SpanIncluding(LPCSTR characters) const;
  CString SpanExcluding(LPCSTR characters) const;

  // Byte index of the match, or -1.
  int Find(char ch) const;
  int Find(char ch, int start) const;
  int Find(LPCSTR sub) const;
  int Find(LPCSTR sub, int start) const;
  int ReverseFind(char ch) const;
  int FindOneOf(LPCSTR characters) const;

  // Letters of the current code page; double-byte characters are kept.
  void MakeUpper();
  void MakeLower();
  void MakeReverse();
  void TrimLeft();
  void TrimLeft(char target);
  void TrimLeft(LPCSTR targets);
  void TrimRight();
  void TrimRight(char target);
  void TrimRight(LPCSTR targets);
  int Replace(char oldChar, char newChar);
  int Replace(LPCSTR oldText, LPCSTR newText);
  int Remove(char ch);
  int Insert(int index, char ch);
  int Insert(int index, LPCSTR text);
  int Delete(int index, int count = 1);

  // printf formatting with the platform's rules: 'l' and 'h' sizes are those
  // of LONG and SHORT and "I64" is 64-bit; floating point is accepted and the
  // length is not limited. Wide %S and %C are not supported.
  void Format(LPCSTR format, ...);
  void FormatV(LPCSTR format, va_list args);
  // Loads string `id` through the resource chain; FALSE (and empty) when missing.
  BOOL LoadString(UINT id);

  LPSTR GetBuffer(int minLength);
  LPSTR GetBufferSetLength(int length);
  // newLength -1 takes the length up to the first zero byte.
  void ReleaseBuffer(int newLength = -1);
  void FreeExtra() { text_.shrink_to_fit(); }

 private:
  std::string text_;
};

PLATFORM_API CString operator+(const CString& a, const CString& b);
PLATFORM_API CString operator+(const CString& a, LPCSTR b);
PLATFORM_API CString operator+(LPCSTR a, const CString& b);
PLATFORM_API CString operator+(const CString& a, char b);
PLATFORM_API CString operator+(char a, const CString& b);

inline bool operator==(const CString& a, const CString& b) { return a.Compare(b) == 0; }
inline bool operator==(const CString& a, LPCSTR b) { return a.Compare(b) == 0; }
inline bool operator==(LPCSTR a, const CString& b) { return b.Compare(a) == 0; }
inline bool operator!=(const CString& a, const CString& b) { return a.Compare(b) != 0; }
inline bool operator!=(const CString& a, LPCSTR b) { return a.Compare(b) != 0; }
inline bool operator!=(LPCSTR a, const CString& b) { return b.Compare(a) != 0; }
inline bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
inline bool operator<(const CString& a, LPCSTR b) { return a.Compare(b) < 0; }
inline bool operator<(LPCSTR a, const CString& b) { return b.Compare(a) > 0; }
inline bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
inline bool operator>(const CString& a, LPCSTR b) { return a.Compare(b) > 0; }
inline bool operator>(LPCSTR a, const CString& b) { return b.Compare(a) < 0; }
inline bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
inline bool operator<=(const CString& a, LPCSTR b) { return a.Compare(b) <= 0; }
inline bool operator<=(LPCSTR a, const CString& b) { return b.Compare(a) >= 0; }
inline bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }
inline bool operator>=(const CString& a, LPCSTR b) { return a.Compare(b) >= 0; }
inline bool operator>=(LPCSTR a, const CString& b) { return b.Compare(a) <= 0; }
