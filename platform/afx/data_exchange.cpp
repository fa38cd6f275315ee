// Dialog data exchange and validation.
#include <platform/afx/controls.h>
#include <platform/afx/data_exchange.h>
#include <platform/afx/user_exception.h>
#include <platform/afx/win_app.h>

#include <cerrno>
#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
  CDataExchange dx(this, saveAndValidate);
  try {
    DoDataExchange(&dx);
  } catch (const CUserException&) {
    return FALSE;  // the user was told and the focus is on the control
  }
  return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

CDataExchange::CDataExchange(CWnd* dialog, BOOL saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

HWND CDataExchange::PrepareCtrl(int id) {
  HWND control = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
  if (!control) AfxThrowNotSupportedException();
  m_hWndLastControl = control;
  m_bEditLastControl = FALSE;
  return control;
}

HWND CDataExchange::PrepareEditCtrl(int id) {
  HWND control = PrepareCtrl(id);
  m_bEditLastControl = TRUE;
  return control;
}

void CDataExchange::Fail() {
  if (m_bSaveAndValidate && m_hWndLastControl) {
    ::SetFocus(m_hWndLastControl);
    if (m_bEditLastControl) ::SendMessageA(m_hWndLastControl, EM_SETSEL, 0, -1);
  }
  AfxThrowUserException();
}

namespace {

[[noreturn]] void Refuse(CDataExchange* dx, const std::string& prompt) {
  ::MessageBoxA(dx->m_pDlgWnd->m_hWnd, prompt.c_str(), AfxGetAppName(), MB_OK | MB_ICONEXCLAMATION);
  dx->Fail();
}

std::string ControlText(HWND control) {
  const int length = ::GetWindowTextLengthA(control);
  std::string text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
  const int copied = ::GetWindowTextA(control, text.data(), static_cast<int>(text.size()));
  text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return text;
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A whole decimal integer within [low, high]; values out of range are
// refused rather than wrapped.
template <class T>
void ExchangeInteger(CDataExchange* dx, int id, T& value, long long low, long long high) {
  HWND control = dx->PrepareEditCtrl(id);
  if (!dx->m_bSaveAndValidate) {
    ::SetWindowTextA(control, std::to_string(value).c_str());
    return;
  }
  const std::string text = Trimmed(ControlText(control));
  const bool is_unsigned = low >= 0;
  char* end = nullptr;
  errno = 0;
  long long parsed = 0;
  bool ok = !text.empty() && !(is_unsigned && text[0] == '-');
  if (ok) {
    parsed = std::strtoll(text.c_str(), &end, 10);
    ok = errno == 0 && end && *end == '\0' && parsed >= low && parsed <= high;
  }
  if (!ok) {
    if (is_unsigned && high < std::numeric_limits<unsigned>::max())
      Refuse(dx, "Please enter an integer between " + std::to_string(low) + " and " + std::to_string(high) + ".");
    Refuse(dx, is_unsigned ? "Please enter a positive integer." : "Please enter an integer.");
  }
  value = static_cast<T>(parsed);
}

template <class T>
void ExchangeFloat(CDataExchange* dx, int id, T& value, int digits) {
  HWND control = dx->PrepareEditCtrl(id);
  if (!dx->m_bSaveAndValidate) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    ::SetWindowTextA(control, text);
    return;
  }
  const std::string text = Trimmed(ControlText(control));
  char* end = nullptr;
  errno = 0;
  const double parsed = text.empty() ? 0.0 : std::strtod(text.c_str(), &end);
  const bool ok = !text.empty() && errno == 0 && end && *end == '\0' &&
                  parsed >= -static_cast<double>(std::numeric_limits<T>::max()) &&
                  parsed <= static_cast<double>(std::numeric_limits<T>::max());
  if (!ok) Refuse(dx, "Please enter a number.");
  value = static_cast<T>(parsed);
}

template <class T>
void CheckRange(CDataExchange* dx, T value, T low, T high, const std::string& lowText, const std::string& highText) {
  // Out-of-range initial data is shown as it is; only saved values are refused.
  if (!dx->m_bSaveAndValidate || (value >= low && value <= high)) return;
  Refuse(dx, "Please enter a value between " + lowText + " and " + highText + ".");
}

std::string FloatText(double value, int digits) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*g", digits, value);
  return text;
}

}  // namespace

void DDX_Text(CDataExchange* dx, int id, int& value) { ExchangeInteger(dx, id, value, INT32_MIN, INT32_MAX); }
void DDX_Text(CDataExchange* dx, int id, UINT& value) { ExchangeInteger(dx, id, value, 0, UINT32_MAX); }
void DDX_Text(CDataExchange* dx, int id, long& value) {
  ExchangeInteger(dx, id, value, std::numeric_limits<long>::min(), std::numeric_limits<long>::max());
}
void DDX_Text(CDataExchange* dx, int id, BYTE& value) { ExchangeInteger(dx, id, value, 0, 255); }
void DDX_Text(CDataExchange* dx, int id, short& value) { ExchangeInteger(dx, id, value, -32768, 32767); }
void DDX_Text(CDataExchange* dx, int id, float& value) { ExchangeFloat(dx, id, value, FLT_DIG); }
void DDX_Text(CDataExchange* dx, int id, double& value) { ExchangeFloat(dx, id, value, DBL_DIG); }

void DDX_Text(CDataExchange* dx, int id, CString& value) {
  HWND control = dx->PrepareEditCtrl(id);
  if (dx->m_bSaveAndValidate) {
    value = CString(std::string_view(ControlText(control)));
  } else {
    ::SetWindowTextA(control, value);
  }
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
  HWND control = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate) {
    value = static_cast<int>(::SendMessageA(control, BM_GETCHECK, 0, 0));
  } else {
    // Only the three button states exist; anything else shows unchecked.
    const int state = value >= BST_UNCHECKED && value <= BST_INDETERMINATE ? value : BST_UNCHECKED;
    ::SendMessageA(control, BM_SETCHECK, static_cast<WPARAM>(state), 0);
  }
}

void DDX_Radio(CDataExchange* dx, int id, int& value) {
  HWND control = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate) value = -1;
  int index = 0;
  for (HWND button = control; button; button = ::GetWindow(button, GW_HWNDNEXT)) {
    if (button != control && (GetWindowLongA(button, GWL_STYLE) & WS_GROUP)) break;
    if (!(::SendMessageA(button, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)) continue;
    if (dx->m_bSaveAndValidate) {
      if (::SendMessageA(button, BM_GETCHECK, 0, 0) != BST_UNCHECKED) value = index;
    } else {
      ::SendMessageA(button, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    ++index;
  }
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
  if (control.m_hWnd) return;
  HWND hwnd = dx->PrepareCtrl(id);
  if (!control.SubclassWindow(hwnd)) AfxThrowNotSupportedException();
}

void DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue) {
  CheckRange(dx, value, minValue, maxValue, std::to_string(minValue), std::to_string(maxValue));
}
void DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT minValue, UINT maxValue) {
  CheckRange(dx, value, minValue, maxValue, std::to_string(minValue), std::to_string(maxValue));
}
void DDV_MinMaxLong(CDataExchange* dx, long value, long minValue, long maxValue) {
  CheckRange(dx, value, minValue, maxValue, std::to_string(minValue), std::to_string(maxValue));
}
void DDV_MinMaxDWord(CDataExchange* dx, DWORD value, DWORD minValue, DWORD maxValue) {
  CheckRange(dx, value, minValue, maxValue, std::to_string(minValue), std::to_string(maxValue));
}
void DDV_MinMaxByte(CDataExchange* dx, BYTE value, BYTE minValue, BYTE maxValue) {
  CheckRange(dx, value, minValue, maxValue, std::to_string(minValue), std::to_string(maxValue));
}
void DDV_MinMaxDouble(CDataExchange* dx, const double& value, double minValue, double maxValue) {
  CheckRange(dx, value, minValue, maxValue, FloatText(minValue, DBL_DIG), FloatText(maxValue, DBL_DIG));
}
void DDV_MinMaxFloat(CDataExchange* dx, const float& value, float minValue, float maxValue) {
  CheckRange(dx, value, minValue, maxValue, FloatText(minValue, FLT_DIG), FloatText(maxValue, FLT_DIG));
}

void DDV_MaxChars(CDataExchange* dx, const CString& value, int count) {
  if (dx->m_bSaveAndValidate) {
    if (value.GetLength() > count) Refuse(dx, "Please enter no more than " + std::to_string(count) + " characters.");
  } else if (dx->m_hWndLastControl && dx->m_bEditLastControl) {
    ::SendMessageA(dx->m_hWndLastControl, EM_LIMITTEXT, static_cast<WPARAM>(count), 0);
  }
}
