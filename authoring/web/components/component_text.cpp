#include "web/components/component_text.h"

#include <string>

BOOL SplitEscapedList(LPCSTR text, CStringArray& out) {
  out.RemoveAll();
  if (text == nullptr || *text == '\0') return TRUE;
  std::string element;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c == '\\' && c[1] != '\0') {
      element += *++c;
    } else if (*c == ',') {
      out.Add(CString(element.c_str()));
      element.clear();
    } else if (*c != '\\') {
      element += *c;
    }
  }
  out.Add(CString(element.c_str()));
  return TRUE;
}

BOOL JoinEscapedList(CString& out, int count, const LPCSTR* texts) {
  std::string joined;
  for (int i = 0; i < count; ++i) {
    if (i > 0) joined += ',';
    for (const char* c = texts[i] != nullptr ? texts[i] : ""; *c != '\0'; ++c) {
      if (*c == ',' || *c == '\\') joined += '\\';
      joined += *c;
    }
  }
  out = joined.c_str();
  return TRUE;
}

void JoinFileList(CString& out, const CStringArray& files) {
  out.Empty();
  for (INT_PTR i = 0; i < files.GetSize(); ++i) {
    if (i > 0) out += ",";
    out += files[i];
  }
}

CString GetListElement(const CStringArray& list, INT_PTR index, LPCSTR defaultText) {
  return index < list.GetSize() ? list[index] : CString(defaultText);
}

BOOL ReadMultiLineValue(bxCSettings& store, LPCSTR section, CString& out) {
  out.Empty();
  int n = 0;
  for (;; ++n) {
    CString key, line;
    key.Format("%d", n);
    store.GetString(section, key, "", line);
    if (line.IsEmpty()) break;
    if (n > 0) out += "\r\n";
    if (line != ".") out += line[0] == '.' ? line.Mid(1) : line;
  }
  return n > 0;
}

BOOL WriteMultiLineValue(bxCSettings& store, LPCSTR section, LPCSTR text) {
  store.DeleteSection(section);
  int n = 0;
  const char* c = text != nullptr ? text : "";
  while (*c != '\0') {
    const char* end = c;
    while (*end != '\0' && *end != '\r' && *end != '\n') ++end;
    std::string line(c, end);
    if (line.empty())
      line.assign(1, '.');
    else if (line[0] == '.')
      line.insert(line.begin(), '.');
    CString key;
    key.Format("%d", n++);
    if (!store.WriteString(section, key, line.c_str())) return FALSE;
    // CR LF and LF CR are one break.
    if (*end != '\0' && (end[1] == '\r' || end[1] == '\n') && end[1] != end[0]) ++end;
    c = *end != '\0' ? end + 1 : end;
  }
  return TRUE;
}
