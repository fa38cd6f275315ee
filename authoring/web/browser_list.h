// The preview browsers: the system's default browser first, then the ones
// the user named with their commands; the chosen one; the preview choices
// kept with them in the settings section "Preview Browser"; their entries
// (commands 210 to 230) in a menu.
#pragma once

#include <platform/afx/arrays.h>
#include <platform/afx/string.h>
#include <platform/types.h>

class CMenu;
class bxCSettings;

// The first command id of the browser entries; pair i is 210 + i.
constexpr UINT kBrowserCommandFirst = 210;
constexpr UINT kBrowserCommandLast = 230;

class bxCBrowserPair {
 public:
  bxCBrowserPair() = default;
  bxCBrowserPair(const CString& name, const CString& command) : m_strName(name), m_strCommand(command) {}

  // Starts the browser on a web or file address: the system's default
  // browser through the utility library, falling back to the command;
  // otherwise the command split into its arguments, the address in place
  // of "%1" (within its argument) or appended as one more. Never a shell;
  // any other address starts nothing. TRUE when a process started.
  BOOL Launch(LPCSTR address) const;

  CString m_strName;
  CString m_strCommand;  // may hold "%1" where the address goes
};

class bxCBrowserList {
 public:
  // The current pair; FALSE when there is none.
  BOOL GetCurrent(bxCBrowserPair& pair) const;
  // The pair at the cursor (counting strings, two a pair), the cursor
  // moved on; FALSE past the end.
  BOOL GetNext(int& cursor, bxCBrowserPair& pair) const;
  BOOL GetPair(int index, bxCBrowserPair& pair) const;
  void SetPair(int index, const bxCBrowserPair& pair);
  // FALSE when memory runs out.
  BOOL AddPair(const bxCBrowserPair& pair);
  // The current index follows a removal before or at it.
  void RemovePair(int index);
  int GetPairCount() const { return static_cast<int>(m_strings.GetSize() / 2); }

  // Puts an entry for every pair in front of the item of command
  // `beforeId` (-1: at the end), the current one checked, a separator
  // after them when asked; the entries of an earlier build go first, with
  // a separator they left doubled.
  void BuildMenu(CMenu* menu, int beforeId, BOOL separator) const;
  // Makes the pair of the command current and moves the check mark; FALSE
  // for a command beyond the pairs.
  BOOL SelectCurrent(CMenu* menu, UINT commandId);

  CStringArray m_strings;  // name at 2i, command at 2i + 1
  int m_nCurrent = -1;
  int m_nPreviewType = 0;  // 0 automatic, 1 dynamic HTML, 2 static HTML
  int m_nPlayerType = 0;   // 0 the JavaScript player, else the applet player
};

// Pair 0 from the system, then the stored pairs and choices; TRUE.
BOOL LoadPreviewBrowsers(bxCBrowserList& list, bxCSettings& settings);
// The section written anew from the user's pairs and the choices; FALSE
// for an empty list, which writes nothing.
BOOL SavePreviewBrowsers(const bxCBrowserList& list, bxCSettings& settings);
