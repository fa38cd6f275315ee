// Dialog templates in the platform's binary layout (DLGTEMPLATE and
// DLGTEMPLATEEX with their items), as resources hold them and as callers of
// the indirect dialog functions pass them; read into plain records for the
// dialog manager.
#pragma once

#include <platform/types.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform::res {

// A menu, class or control text named by ordinal or by text.
struct NameOrOrdinal {
  bool isOrdinal = false;
  WORD ordinal = 0;
  std::string text;

  bool empty() const { return !isOrdinal && text.empty(); }
};

struct DialogItemTemplate {
  DWORD helpId = 0;
  DWORD exStyle = 0;
  DWORD style = 0;
  SHORT x = 0, y = 0, cx = 0, cy = 0;
  DWORD id = 0;  // a WORD in the classic layout
  NameOrOrdinal windowClass;
  NameOrOrdinal title;
  std::vector<BYTE> creationData;
};

struct DialogTemplate {
  bool extended = false;
  DWORD helpId = 0;
  DWORD exStyle = 0;
  DWORD style = 0;
  SHORT x = 0, y = 0, cx = 0, cy = 0;
  NameOrOrdinal menu;
  NameOrOrdinal windowClass;
  std::string title;
  // Present when the style has DS_SETFONT.
  bool hasFont = false;
  WORD pointSize = 0;
  WORD weight = 0;
  BYTE italic = 0;
  BYTE charset = 0;
  std::string faceName;
  std::vector<DialogItemTemplate> items;
};

// nullopt, with ERROR_INVALID_DATA, for a template that is cut short or
// says more than its bytes hold. Texts come back in the ANSI code page.
std::optional<DialogTemplate> ParseDialogTemplate(std::span<const BYTE> bytes);

// "Button", "Edit", "Static", "ListBox", "ScrollBar" or "ComboBox" for the
// atoms 0x0080 to 0x0085 of the predefined classes; null for others.
const char* PredefinedClassName(WORD atom);

}  // namespace platform::res
