// The text forms of component description files: escaped lists ("," ends
// an element, "\" makes the next character literal), the plain "," file
// list, and multi-line values kept as one line per key of a section.
#pragma once

#include <platform/afx.h>
#include <qndul50/settings.h>

// An empty text gives an empty list. FALSE only when memory runs out.
BOOL SplitEscapedList(LPCSTR text, CStringArray& out);
// A null text counts as empty.
BOOL JoinEscapedList(CString& out, int count, const LPCSTR* texts);
void JoinFileList(CString& out, const CStringArray& files);
// The element, or the default past the end.
CString GetListElement(const CStringArray& list, INT_PTR index, LPCSTR defaultText);
// Keys "0", "1", ... until one is missing or empty, joined with CR LF;
// TRUE when at least one line was read.
BOOL ReadMultiLineValue(bxCSettings& store, LPCSTR section, CString& out);
// Empties the section, then one line per key: "." for an empty line, one
// more "." in front of a line that begins with one.
BOOL WriteMultiLineValue(bxCSettings& store, LPCSTR section, LPCSTR text);
