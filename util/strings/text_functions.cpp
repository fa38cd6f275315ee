// Character counts, bounded copies and comparisons, tokens and reversal.
#include <qndul50/memory.h>
#include <qndul50/strings.h>

#include <cstring>

#include "strings/char_scan.h"

using namespace qnd::strings;

namespace {

// Where the scan of chrStrTok continues; null once it has ended. One scan per
// process, used from the main thread.
char* tokenPosition = nullptr;

// The separator of `separators` that the character at `at` is, if any.
bool isTokenSeparator(const char* at, const char* separators) {
  // Comparing the full width keeps a single-byte separator from matching one half of a two-byte
  // character.
  const int bytes = charBytes(at);
  for (const char* s = separators; *s != '\0'; s = nextChar(s)) {
    if (charBytes(s) == bytes && std::memcmp(s, at, static_cast<size_t>(bytes)) == 0) return true;
  }
  return false;
}

}  // namespace

extern "C" {

INT ansiStrLen(LPCSTR text) {
  if (!text) return 0;
  INT count = 0;
  for (const char* at = text; *at != '\0'; at = nextChar(at)) ++count;
  return count;
}

BOOL chrIsDBString(LPCSTR text) {
  if (!text) return FALSE;
  for (const char* at = text; *at != '\0'; at = nextChar(at)) {
    if (charBytes(at) == 2) return TRUE;
  }
  return FALSE;
}

BOOL chrIsLeadByte(LPCSTR address, LPCSTR start) {
  if (!address) return FALSE;
  // Without a start just the byte's value is tested, so a trail byte whose value lies in the lead
  // range passes too.
  if (!start) return IsDBCSLeadByte(static_cast<BYTE>(*address));
  if (address < start) return FALSE;
  const char* at = start;
  while (at < address && *at != '\0') at = nextChar(at);
  // The walk meets `address` exactly if a character begins there; a trail byte is stepped over and
  // gives FALSE.
  return at == address && charBytes(at) == 2;
}

INT chrTrimmedLen(LPCSTR text, INT n) {
  if (!text || n <= 0) return 0;
  const char* at = text;
  while (*at != '\0') {
    const char* next = nextChar(at);
    // For "abcdef" and n = 4 this stops at 'e' and returns 4.
    if (next - text > n) return static_cast<INT>(at - text);
    at = next;
  }
  const auto length = static_cast<INT>(at - text);
  // The text ended within n, so the terminator is counted if one more byte fits.
  return length < n ? length + 1 : length;
}

LPSTR chrStrCpyN(LPSTR destination, LPCSTR source, INT n) {
  if (!destination || !source) return nullptr;
  // The length covers the terminator only when it fits, so a source of n bytes or more leaves the
  // destination without one. memmove allows the two to overlap.
  std::memmove(destination, source, static_cast<size_t>(chrTrimmedLen(source, n)));
  return destination;
}

INT chrStrCmpN(LPCSTR a, LPCSTR b, INT n) {
  const INT lengthA = chrTrimmedLen(a, n), lengthB = chrTrimmedLen(b, n);
  // "ab" and "abc" with n = 10 give 3 and 4, so a prefix counts as different.
  if (lengthA != lengthB) return 1;
  // Either pointer may be null when the length is 0, so memcmp is not reached then.
  return lengthA == 0 || std::memcmp(a, b, static_cast<size_t>(lengthA)) == 0 ? 0 : 1;
}

LPSTR chrStrTok(LPSTR text, LPCSTR separators) {
  // Tested before the position is touched, so a scan in progress survives this call.
  if (!separators) return nullptr;
  if (text) tokenPosition = text;
  char* at = tokenPosition;
  if (!at) return nullptr;
  while (*at != '\0' && isTokenSeparator(at, separators)) at = nextChar(at);
  if (*at == '\0') {
    tokenPosition = nullptr;
    return nullptr;
  }
  char* token = at;
  while (*at != '\0' && !isTokenSeparator(at, separators)) at = nextChar(at);
  if (*at == '\0') {
    tokenPosition = nullptr;
  } else {
    char* next = nextChar(at);
    // Clears both bytes of a two-byte separator. Tokens point into the caller's text, which must
    // be writable and outlive the scan.
    std::memset(at, 0, static_cast<size_t>(next - at));
    tokenPosition = next;
  }
  return token;
}

LPSTR chrRev(LPSTR text) {
  if (!text) return nullptr;
  const size_t length = std::strlen(text);
  if (length < 2) return text;
  auto* work = static_cast<char*>(bxNewPtrN(static_cast<LONG>(length)));
  if (!work) return nullptr;
  char* end = work + length;
  for (char* at = text; *at != '\0';) {
    char* next = nextChar(at);
    // Filling from the back moves whole characters and keeps the byte order inside each.
    end -= next - at;
    std::memcpy(end, at, static_cast<size_t>(next - at));
    at = next;
  }
  // `work` holds no terminator; the one in `text` stays in place.
  std::memcpy(text, work, length);
  bxDisposPtr(work);
  return text;
}

INT chrGetCharOffset(LPCSTR text, INT count, INT mode) {
  if (!text) return -1;
  const char* at = text;
  for (INT i = 0; i < count && *at != '\0'; ++i) at = nextChar(at);
  auto offset = static_cast<INT>(at - text);
  if (mode == 2 && charBytes(at) == 2) ++offset;
  return offset;
}

LPSTR bxStripTrailingSpaces(LPSTR text) {
  if (!text) return nullptr;
  char* run = nullptr;
  for (char* at = text; *at != '\0'; at = nextChar(at)) {
    if (isSingle(at, ' ') || isSingle(at, '\t')) {
      // Remembers the first blank of the current run; another character drops the run again.
      if (!run) run = at;
    } else {
      run = nullptr;
    }
  }
  if (run) *run = '\0';
  return run;
}

}  // extern "C"
