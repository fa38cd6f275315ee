/*
 * Builds the file names of the scheme and texture libraries by filtering text byte by byte. Names
 * of schemes keep a short list of allowed characters, while texture titles drop separators, colons
 * and control characters. A typed title is cut at its first dot and then filtered the same way.
 */
#include "fills/fill_file_names.h"

#include <platform/core.h>

#include <algorithm>

namespace {

bool KeptInSchemeName(char c) {
  return IsCharAlphaNumericA(c) || c == ' ' || c == ',' || c == '-' || c == '_';
}

}  // namespace

CString SchemeFileName(LPCSTR schemeName) {
  CString kept;
  if (schemeName == nullptr) return kept;
  for (const char* p = schemeName; *p != '\0'; ++p) {
    // A double-byte character is copied as a pair, because its second byte may equal a backslash
    // and would fail the test for single bytes.
    if (IsDBCSLeadByte(static_cast<BYTE>(*p)) && p[1] != '\0') {
      kept += p[0];
      kept += p[1];
      ++p;
    } else if (KeptInSchemeName(*p)) {
      kept += *p;
    }
  }
  if (kept.IsEmpty()) return kept;
  return kept + ".QCS";
}

CString WithSchemeExtension(LPCSTR fileName) {
  CString name = fileName != nullptr ? fileName : "";
  const int dot = name.ReverseFind('.');
  const int slash = std::max(name.ReverseFind('\\'), name.ReverseFind('/'));
  // Only a dot after the last separator starts an extension: "a.b\sky" becomes "a.b\sky.QCS",
  // while "sky.old" becomes "sky.QCS".
  if (dot > slash) {
    if (lstrcmpiA(static_cast<LPCSTR>(name) + dot, ".QCS") == 0) return name;
    name = name.Left(dot);
  }
  return name + ".QCS";
}

CString TextureFileTitle(LPCSTR name) {
  CString kept;
  if (name == nullptr) return kept;
  for (const char* p = name; *p != '\0'; ++p) {
    const BYTE c = static_cast<BYTE>(*p);
    if (IsDBCSLeadByte(c) && p[1] != '\0') {
      kept += p[0];
      kept += p[1];
      ++p;
    } else if (c >= 0x20 && c != 0x7F && c != '\\' && c != '/' && c != ':') {
      kept += *p;
    }
  }
  kept.TrimLeft();
  kept.TrimRight();
  // Runs after trimming, so " .. " is also reduced to nothing.
  if (kept.SpanIncluding(".").GetLength() == kept.GetLength()) kept.Empty();
  return kept;
}

CString TypedTextureFileTitle(LPCSTR typed) {
  CString name = typed != nullptr ? typed : "";
  const int dot = name.Find('.');
  if (dot >= 0) name = name.Left(dot);
  return TextureFileTitle(name);
}

CString TextureFileName(LPCSTR title) { return CString(title) + ".QTR"; }
