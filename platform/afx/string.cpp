/*
 * Implements a byte string with int lengths and indices over a single std::string, text_. Cutting
 * methods such as Left, Right and the Span pair all end in Mid, which clamps its range, while the
 * searches answer -1 for a start outside the text. Format translates its format string, measures
 * the result and then writes it. GetBuffer gives out the storage itself, so a caller that writes
 * there has to call ReleaseBuffer afterwards to set the real length.
 */
#include <platform/afx/module_state.h>
#include <platform/afx/string.h>
#include <platform/core.h>
#include <platform/resources.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The range from tab to carriage return also covers line feed, vertical tab and form feed. Bytes
// above 0x7F are not spaces, whatever the locale.
bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Rewrites a format of the platform's printf rules into the C library's on
// this host: 'l' and 'h' on integers mean LONG and SHORT (int and short here)
// and "I64" is long long.
std::string hostFormat(const char* format) {
  // Flags, width and precision are copied as they are; only the size prefix changes. "%-8ld"
  // becomes "%-8d", "%I64u" becomes "%llu" and "%hd" stays.
  std::string out;
  for (const char* p = format; *p; ++p) {
    out += *p;
    if (*p != '%') continue;
    ++p;
    if (*p == '%') {
      out += '%';
      continue;
    }
    while (*p && std::strchr("-+ #0", *p)) out += *p++;
    while (*p && (std::isdigit(static_cast<unsigned char>(*p)) || *p == '.' || *p == '*')) out += *p++;
    // Each test runs only if the one before it matched, so a format ending in "%I" is not read
    // past its terminator.
    if (p[0] == 'I' && p[1] == '6' && p[2] == '4') {
      out += "ll";
      p += 3;
    } else if (*p == 'l' && p[1] == 'l') {
      out += "ll";
      p += 2;
    } else if (*p == 'l' || *p == 'h') {
      // A single 'l' is dropped, because LONG is an int on this host and "%ld" would read a wider
      // argument.
      if (*p == 'h') out += 'h';
      ++p;
    }
    // The format ended inside a specification. Without this break the loop's ++p would step over
    // the terminator.
    if (!*p) break;
    out += *p;
  }
  return out;
}

}  // namespace

// A pointer value small enough to be a resource id loads that string instead; if loading fails the
// text is empty.
CString::CString(LPCSTR text) {
  if (text && IS_INTRESOURCE(text))
    LoadString(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(text)));
  else if (text)
    text_ = text;
}

// Takes exactly length bytes, zero bytes included, so the source must hold that many.
CString::CString(LPCSTR text, int length) {
  if (text && length > 0) text_.assign(text, static_cast<size_t>(length));
}

CString::CString(char ch, int repeat) {
  if (repeat > 0) text_.assign(static_cast<size_t>(repeat), ch);
}

CString& CString::operator=(LPCSTR text) {
  // Assigning the string's own buffer changes nothing. c_str() is not null, so a null text gets
  // past this test and clears the string.
  if (text == text_.c_str()) return *this;
  if (text)
    text_ = text;
  else
    text_.clear();
  return *this;
}

CString& CString::operator=(char ch) {
  text_.assign(1, ch);
  return *this;
}

// An index outside the text reads as '\0', and SetAt ignores one.
char CString::GetAt(int index) const {
  return index >= 0 && index < GetLength() ? text_[static_cast<size_t>(index)] : '\0';
}

void CString::SetAt(int index, char ch) {
  if (index >= 0 && index < GetLength()) text_[static_cast<size_t>(index)] = ch;
}

CString& CString::operator+=(const CString& other) {
  text_ += other.text_;
  return *this;
}

CString& CString::operator+=(LPCSTR text) {
  if (text) text_ += text;
  return *this;
}

CString& CString::operator+=(char ch) {
  text_ += ch;
  return *this;
}

int CString::Compare(LPCSTR text) const { return lstrcmpA(text_.c_str(), text ? text : ""); }
int CString::CompareNoCase(LPCSTR text) const { return lstrcmpiA(text_.c_str(), text ? text : ""); }

CString CString::Mid(int first) const { return Mid(first, GetLength() - first); }

CString CString::Mid(int first, int count) const {
  // first is clamped before count, whose limit depends on it. On "abcdef", Mid(4, 10) gives "ef"
  // and Mid(-2, 3) gives "abc".
  first = std::clamp(first, 0, GetLength());
  count = std::clamp(count, 0, GetLength() - first);
  return CString(std::string_view(text_).substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::Left(int count) const { return Mid(0, count); }

CString CString::Right(int count) const {
  count = std::clamp(count, 0, GetLength());
  return Mid(GetLength() - count, count);
}

// A null set counts as empty: nothing is included here, while SpanExcluding then stops at no
// character.
CString CString::SpanIncluding(LPCSTR characters) const {
  return Left(static_cast<int>(std::strspn(text_.c_str(), characters ? characters : "")));
}

CString CString::SpanExcluding(LPCSTR characters) const {
  return Left(static_cast<int>(std::strcspn(text_.c_str(), characters ? characters : "")));
}

int CString::Find(char ch) const { return Find(ch, 0); }

int CString::Find(char ch, int start) const {
  if (start < 0 || start >= GetLength()) return -1;
  size_t at = text_.find(ch, static_cast<size_t>(start));
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(LPCSTR sub) const { return Find(sub, 0); }

int CString::Find(LPCSTR sub, int start) const {
  // A start equal to the length is allowed here, unlike in the search for a character, since an
  // empty sub is found at the very end.
  if (!sub || start < 0 || start > GetLength()) return -1;
  size_t at = text_.find(sub, static_cast<size_t>(start));
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(char ch) const {
  size_t at = text_.rfind(ch);
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::FindOneOf(LPCSTR characters) const {
  if (!characters || !*characters) return -1;
  size_t at = text_.find_first_of(characters);
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

void CString::MakeUpper() {
  if (!text_.empty()) CharUpperBuffA(text_.data(), static_cast<DWORD>(text_.size()));
}

void CString::MakeLower() {
  if (!text_.empty()) CharLowerBuffA(text_.data(), static_cast<DWORD>(text_.size()));
}

void CString::MakeReverse() { std::reverse(text_.begin(), text_.end()); }

void CString::TrimLeft() {
  size_t n = 0;
  while (n < text_.size() && isSpace(text_[n])) ++n;
  text_.erase(0, n);
}

void CString::TrimLeft(char target) {
  size_t n = text_.find_first_not_of(target);
  // npos means the text holds nothing but target, so all of it goes.
  text_.erase(0, n == std::string::npos ? text_.size() : n);
}

void CString::TrimLeft(LPCSTR targets) {
  if (!targets) return;
  size_t n = text_.find_first_not_of(targets);
  text_.erase(0, n == std::string::npos ? text_.size() : n);
}

void CString::TrimRight() {
  size_t n = text_.size();
  while (n > 0 && isSpace(text_[n - 1])) --n;
  text_.resize(n);
}

void CString::TrimRight(char target) {
  size_t n = text_.find_last_not_of(target);
  // For "ab  " and a space, n is 1 and the length becomes 2; a text made of target alone becomes
  // empty.
  text_.resize(n == std::string::npos ? 0 : n + 1);
}

void CString::TrimRight(LPCSTR targets) {
  if (!targets) return;
  size_t n = text_.find_last_not_of(targets);
  text_.resize(n == std::string::npos ? 0 : n + 1);
}

int CString::Replace(char oldChar, char newChar) {
  if (oldChar == newChar) return 0;
  int count = 0;
  for (char& c : text_)
    if (c == oldChar) {
      c = newChar;
      ++count;
    }
  return count;
}

// Builds the result in out and searches the unchanged text_, so inserted text is not searched
// again: "aa" to "aaa" on "aaaa" makes 2 replacements and 6 characters. The arguments may point
// into this string, as text_ is replaced last.
int CString::Replace(LPCSTR oldText, LPCSTR newText) {
  if (!oldText || !*oldText) return 0;
  std::string_view from(oldText);
  std::string_view to(newText ? newText : "");
  std::string out;
  int count = 0;
  size_t at = 0;
  for (size_t hit; (hit = text_.find(from, at)) != std::string::npos; at = hit + from.size()) {
    out.append(text_, at, hit - at);
    out += to;
    ++count;
  }
  if (count) {
    // Adds what follows the last hit. Without a hit text_ is left alone.
    out.append(text_, at);
    text_ = std::move(out);
  }
  return count;
}

int CString::Remove(char ch) {
  size_t before = text_.size();
  std::erase(text_, ch);
  return static_cast<int>(before - text_.size());
}

int CString::Insert(int index, char ch) { return Insert(index, std::string(1, ch).c_str()); }

int CString::Insert(int index, LPCSTR text) {
  // A negative index inserts at the front, one past the end appends.
  index = std::clamp(index, 0, GetLength());
  if (text) text_.insert(static_cast<size_t>(index), text);
  return GetLength();
}

int CString::Delete(int index, int count) {
  if (index >= 0 && index < GetLength() && count > 0)
    text_.erase(static_cast<size_t>(index), static_cast<size_t>(std::min(count, GetLength() - index)));
  return GetLength();
}

void CString::Format(LPCSTR format, ...) {
  va_list args;
  va_start(args, format);
  FormatV(format, args);
  va_end(args);
}

// Writes into a separate buffer and assigns it last, so an argument may point to this string's own
// text. A null format or a formatting error leaves the string empty.
void CString::FormatV(LPCSTR format, va_list args) {
  if (!format) {
    text_.clear();
    return;
  }
  std::string host = hostFormat(format);
  va_list measure;
  // vsnprintf uses up the list it is given, so the measuring pass works on a copy and args is left
  // for the real one.
  va_copy(measure, args);
  int length = std::vsnprintf(nullptr, 0, host.c_str(), measure);
  va_end(measure);
  if (length < 0) {
    text_.clear();
    return;
  }
  // The extra byte is for the terminator vsnprintf writes; it is not part of the assigned text.
  std::vector<char> out(static_cast<size_t>(length) + 1);
  std::vsnprintf(out.data(), out.size(), host.c_str(), args);
  text_.assign(out.data(), static_cast<size_t>(length));
}

BOOL CString::LoadString(UINT id) {
  // A string table entry holds at most 65,535 bytes.
  std::vector<char> buffer(65536);
  int n = AfxLoadString(id, buffer.data(), static_cast<int>(buffer.size()));
  // The old text is replaced even when loading fails, by an empty one.
  text_.assign(buffer.data(), static_cast<size_t>(std::max(n, 0)));
  return n > 0;
}

// Only grows: after GetBuffer(10) on "ab" the length is 10, filled with zero bytes, until
// ReleaseBuffer sets it. The pointer holds until the string next changes its storage.
LPSTR CString::GetBuffer(int minLength) {
  if (minLength > GetLength()) text_.resize(static_cast<size_t>(minLength));
  return text_.data();
}

LPSTR CString::GetBufferSetLength(int length) {
  text_.resize(static_cast<size_t>(std::max(length, 0)));
  return text_.data();
}

// A negative length means up to the first zero byte. A given length can shorten the text but not
// extend it.
void CString::ReleaseBuffer(int newLength) {
  if (newLength < 0) newLength = static_cast<int>(std::strlen(text_.c_str()));
  text_.resize(static_cast<size_t>(std::min(newLength, GetLength())));
}

CString operator+(const CString& a, const CString& b) {
  CString r(a);
  r += b;
  return r;
}
CString operator+(const CString& a, LPCSTR b) {
  CString r(a);
  r += b;
  return r;
}
CString operator+(LPCSTR a, const CString& b) {
  // Uses the pointer constructor, so a null a counts as empty and a resource id is loaded.
  CString r(a);
  r += b;
  return r;
}
CString operator+(const CString& a, char b) {
  CString r(a);
  r += b;
  return r;
}
CString operator+(char a, const CString& b) {
  CString r(a);
  r += b;
  return r;
}
