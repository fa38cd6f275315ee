// The program's text formatting services: the Font, Paragraph, Bullet and
// Text Formats dialogs, Remove Format Overrides, Find, Replace, Switch Master, Toolbars and the Spelling dialog over the document's
// active view (the outline's own hits included), and the outline's
// spelling commands routed to the document.
#pragma once

#include "app/neighbours.h"

class bxCTextFormattingServices : public qndTextFormattingServices {
 public:
  bxCTextFormattingServices();
  INT_PTR RunTextFormatDialog(int dialog, CWnd* parent, qxObject* presentation, qxTextFormat* format,
                              BOOL* layoutChanged) override;
  INT_PTR RunTextFormatsDialog(CWnd* parent, qxObject* presentation, LONG style, LONG* applyStatus) override;
  INT_PTR RunRemoveOverridesDialog(CWnd* parent, LONG* overrides) override;
  INT_PTR RunFindDialog(BOOL replace, CWnd* parent) override;
  INT_PTR RunSpellingDialog(LONG scope, CWnd* parent) override;
  INT_PTR RunSwitchMasterDialog(CWnd* parent, qxObject* presentation, qxObject** master) override;
  INT_PTR RunToolbarsDialog(CWnd* parent, DWORD* toolbars) override;
};
