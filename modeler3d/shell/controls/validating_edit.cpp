#include "shell/controls/validating_edit.h"

#include <platform/user.h>

#include <cctype>
#include <cstdio>

BEGIN_MESSAGE_MAP(ValidatingEdit, CEdit)
  ON_WM_GETDLGCODE()
  ON_WM_CHAR()
  ON_CONTROL_REFLECT(EN_KILLFOCUS, OnKillFocusReflect)
END_MESSAGE_MAP()

void ValidatingEdit::SetMillimetres(double length) {
  char text[32];
  std::snprintf(text, sizeof text, "%d mm", static_cast<int>(length + 0.5));
  SetWindowText(text);
  SendMessage(EM_SETSEL, 0, -1);
  SendMessage(EM_SCROLLCARET);
}

UINT ValidatingEdit::OnGetDlgCode() { return DLGC_WANTALLKEYS; }

void ValidatingEdit::OnChar(UINT character, UINT, UINT) {
  if (character == '\r') {
    if (OnEnter()) Default();
    return;
  }
  if (character == '\t') {
    if (OnTab()) Default();
    return;
  }
  if (character < 0x80 && std::isalpha(static_cast<int>(character))) {
    MessageBeep(0xFFFFFFFF);
    return;
  }
  Default();
}

void ValidatingEdit::OnKillFocusReflect() {
  if (SendMessage(EM_GETMODIFY)) OnLeaveModified();
}
