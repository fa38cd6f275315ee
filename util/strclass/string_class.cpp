#include <platform/core.h>
#include <qndul50/strclass.h>

#include <algorithm>
#include <new>
#include <string>

namespace {

bool isWhite(char c) {
  auto b = static_cast<unsigned char>(c);
  return b < 0x80 && (b == ' ' || (b >= '\t' && b <= '\r'));
}

bool isWordChar(char c) { return c && IsCharAlphaNumericA(c); }

char foldCase(char c) {
  char text[2] = {c, 0};
  CharLowerBuffA(text, 1);
  return text[0];
}

char raiseCase(char c) {
  char text[2] = {c, 0};
  CharUpperBuffA(text, 1);
  return text[0];
}

}  // namespace

bxCString::bxCString(UINT id) { LoadString(id); }

bxCString& bxCString::operator=(const CString& other) {
  CString::operator=(other);
  return *this;
}

bxCString& bxCString::operator=(LPCSTR text) {
  CString::operator=(text);
  return *this;
}

int bxCString::FindFrom(LPCSTR needle, int start) const {
  if (!needle || !*needle || start < 0 || start >= GetLength()) return -1;
  return Find(needle, start);
}

int bxCString::FindFrom(char needle, int start) const {
  char text[2] = {needle, 0};
  return FindFrom(text, start);
}

int bxCString::FindNth(LPCSTR needle, int n) const {
  if (!needle || !*needle || n < 1) return -1;
  int at = -1;
  for (int i = 0; i < n; ++i) {
    at = FindFrom(needle, at + 1);
    if (at < 0) return -1;
  }
  return at;
}

int bxCString::FindNth(char needle, int n) const {
  char text[2] = {needle, 0};
  return FindNth(text, n);
}

int bxCString::CountChar(char ch) const { return static_cast<int>(std::count(View().begin(), View().end(), ch)); }

int bxCString::ReplaceChar(char oldChar, char newChar) { return oldChar == newChar ? 0 : Replace(oldChar, newChar); }

BOOL bxCString::IsBlank() const { return !IsEmpty() && std::all_of(View().begin(), View().end(), isWhite); }

int bxCString::Trim(int mode) {
  std::string_view text = View();
  size_t end = text.size();
  while (end > 0 && isWhite(text[end - 1])) --end;
  size_t begin = 0;
  if (mode == 0)
    while (begin < end && isWhite(text[begin])) ++begin;
  *this = Mid(static_cast<int>(begin), static_cast<int>(end - begin));
  return GetLength();
}

BOOL bxCString::InsertSeparators(char separator, int group) {
  if (group <= 0 || GetLength() <= group) return TRUE;
  try {
    std::string text(View());
    for (int at = GetLength() - group; at > 0; at -= group) text.insert(static_cast<size_t>(at), 1, separator);
    *this = text.c_str();
    return TRUE;
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
}

BOOL bxCString::FormatTime(time_t time, UINT flags) {
  struct tm local {};
  if (!localtime_r(&time, &local)) return FALSE;
  if (!(flags & (BXFT_DATE | BXFT_TIME))) flags |= BXFT_DATE;
  // The user's default locale is the United States English one on this
  // system: "M/d/yyyy", "dddd, MMMM dd, yyyy" and "h:mm:ss tt".
  static const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  static const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
  CString date, clock;
  if (flags & BXFT_LONGDATE)
    date.Format("%s, %s %02d, %d", kDays[local.tm_wday], kMonths[local.tm_mon], local.tm_mday, local.tm_year + 1900);
  else
    date.Format("%d/%d/%d", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900);
  int hour = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
  clock.Format("%d:%02d:%02d %s", hour, local.tm_min, local.tm_sec, local.tm_hour < 12 ? "AM" : "PM");
  if ((flags & BXFT_DATE) && (flags & BXFT_TIME))
    *this = date + " - " + clock;
  else
    *this = (flags & BXFT_DATE) ? date : clock;
  return TRUE;
}

int bxCString::FindWord(LPCSTR word, int start, UINT flags) const {
  if (!word || !*word || start < 0) return -1;
  CString hay(*this), needle(word);
  if (flags & BXFW_NOCASE) {
    hay.MakeLower();
    needle.MakeLower();
  }
  for (int at = hay.Find(needle, start); at >= 0; at = hay.Find(needle, at + 1)) {
    if (!(flags & BXFW_WHOLEWORD)) return at;
    bool before = at > 0 && isWordChar(hay[at - 1]);
    bool after = isWordChar(hay[at + needle.GetLength()]);
    if (!before && !after) return at;
  }
  return -1;
}

bxCString bxCString::ReplaceRange(int index, int count, LPCSTR text, UINT flags) const {
  index = std::clamp(index, 0, GetLength());
  count = std::clamp(count, 0, GetLength() - index);
  CString replacement(text);
  if (flags & BXRR_MATCHCASE) {
    for (int i = 0; i < std::min(count, replacement.GetLength()); ++i) {
      char old = GetAt(index + i), c = replacement[i];
      if (!IsCharAlphaA(old) || !IsCharAlphaA(c)) continue;
      if (IsCharUpperA(old))
        replacement.SetAt(i, raiseCase(c));
      else if (!(flags & BXRR_KEEPUPPER) || !IsCharUpperA(c))
        replacement.SetAt(i, foldCase(c));
    }
  }
  return bxCString(Left(index) + replacement + Mid(index + count));
}

int bxCString::FindSeparator(BOOL fromEnd) const {
  int at = fromEnd ? ReverseFind('\\') : Find('\\');
  if (at < 0) at = fromEnd ? ReverseFind('/') : Find('/');
  return at;
}
