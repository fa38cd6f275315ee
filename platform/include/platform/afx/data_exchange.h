// Dialog data exchange: DDX_ functions move values between a dialog's
// controls and its members (loading with m_bSaveAndValidate FALSE, saving
// with TRUE); DDV_ functions check a value just saved. A value that does
// not parse or validate is reported with a message box, the focus goes
// back to its control, and the exchange ends with a CUserException.
#pragma once

#include <platform/afx/string.h>
#include <platform/afx/wnd.h>

class PLATFORM_API CDataExchange {
 public:
  CDataExchange(CWnd* dialog, BOOL saveAndValidate);

  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;
  HWND m_hWndLastControl = 0;
  BOOL m_bEditLastControl = FALSE;

  // The control `id` of the dialog, remembered as the one a failure goes
  // back to; a missing control throws CNotSupportedException.
  HWND PrepareCtrl(int id);
  HWND PrepareEditCtrl(int id);
  // Gives the focus back to the last control (selecting an edit's text)
  // when saving, then throws CUserException.
  [[noreturn]] void Fail();
};

PLATFORM_API void DDX_Text(CDataExchange* dx, int id, int& value);
// UINT is also DWORD here.
PLATFORM_API void DDX_Text(CDataExchange* dx, int id, UINT& value);
PLATFORM_API void DDX_Text(CDataExchange* dx, int id, long& value);
PLATFORM_API void DDX_Text(CDataExchange* dx, int id, BYTE& value);
PLATFORM_API void DDX_Text(CDataExchange* dx, int id, short& value);
PLATFORM_API void DDX_Text(CDataExchange* dx, int id, float& value);
PLATFORM_API void DDX_Text(CDataExchange* dx, int id, double& value);
PLATFORM_API void DDX_Text(CDataExchange* dx, int id, CString& value);
// 0 unchecked, 1 checked, 2 indeterminate.
PLATFORM_API void DDX_Check(CDataExchange* dx, int id, int& value);
// `id` is the first radio button of a WS_GROUP group; the value is the
// index of the checked button in the group, -1 for none.
PLATFORM_API void DDX_Radio(CDataExchange* dx, int id, int& value);
// Subclasses control `id` to `control` the first time.
PLATFORM_API void DDX_Control(CDataExchange* dx, int id, CWnd& control);

PLATFORM_API void DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue);
PLATFORM_API void DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT minValue, UINT maxValue);
PLATFORM_API void DDV_MinMaxLong(CDataExchange* dx, long value, long minValue, long maxValue);
PLATFORM_API void DDV_MinMaxDWord(CDataExchange* dx, DWORD value, DWORD minValue, DWORD maxValue);
PLATFORM_API void DDV_MinMaxByte(CDataExchange* dx, BYTE value, BYTE minValue, BYTE maxValue);
PLATFORM_API void DDV_MinMaxDouble(CDataExchange* dx, const double& value, double minValue, double maxValue);
PLATFORM_API void DDV_MinMaxFloat(CDataExchange* dx, const float& value, float minValue, float maxValue);
// Saving: no more than `count` characters; loading: limits the edit's text.
PLATFORM_API void DDV_MaxChars(CDataExchange* dx, const CString& value, int count);
