// The mixed-state helpers of the library's own lists and buttons: list
// windows, section combo boxes, menu buttons and command updates.
#pragma once

#include <platform/afx/cmd_ui.h>
#include <platform/afx/data_exchange.h>
#include <qndul50/gridlist.h>
#include <qndul50/menubutton.h>
#include <qndul50/sectioncombo.h>

BOOL GetListWndValue(bxCListWnd* list, WORD* state, LONG* value);
void SetListWndState(bxCListWnd* list, WORD state, LONG value);
void DDX_ListWndState(CDataExchange* dx, UINT id, bxCListWnd* list, WORD* state, LONG* value);
void SetSectionComboState(bxCSectionComboBox* combo, WORD state, DWORD value);
// The first packed index whose stored value equals the value, or -1.
int FindSectionComboValue(bxCSectionComboBox* combo, DWORD value, BOOL select);
void SetMenuButtonState(bxCMenuButton* button, WORD state, UINT command);
void SetCmdUIState(CCmdUI* cmdUI, WORD state, LONG flag);
