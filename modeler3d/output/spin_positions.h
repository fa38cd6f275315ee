// The whole-number up-down controls of the output dialogs, by id: range
// ends, a position rounded and clamped into the range, the position read.
#pragma once

#include <platform/afx.h>

void SetSpinMinimum(CWnd* dialog, int spinId, float value);
void SetSpinMaximum(CWnd* dialog, int spinId, float value);
void SetSpinPosition(CWnd* dialog, int spinId, float value);
// -1 when the dialog has no such control.
float GetSpinPosition(CWnd* dialog, int spinId);
// The spin and its edit show the value and take no other.
void HoldSpinAt(CWnd* dialog, int spinId, int editId, int value);
