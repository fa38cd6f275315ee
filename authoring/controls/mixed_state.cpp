#include "controls/mixed_state.h"

#include "controls/dlg_item.h"
#include "controls/edit_model.h"
#include "controls/formatted_edit.h"
#include "controls/unit_edit.h"
#include "controls/units.h"

#include <platform/afx/exception.h>
#include <platform/afx/gdi_objects.h>
#include <qndul50/drawutils.h>
#include <qndul50/web.h>
#include <platform/user/common_controls.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

BYTE low(WORD state) { return static_cast<BYTE>(state & 0xFF); }

CString loadText(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

HWND itemOf(CWnd* parent, UINT id) { return parent ? ::GetDlgItem(parent->GetSafeHwnd(), static_cast<int>(id)) : 0; }

// The framework object of a control of one of the program's own classes.
template <class T>
T* controlOf(CWnd* parent, UINT id) {
  return dynamic_cast<T*>(CWnd::FromHandlePermanent(itemOf(parent, id)));
}

void enableFor(HWND control, WORD state) { ::EnableWindow(control, low(state) != bxStateNotApplicable); }

void setTextOf(HWND control, LPCSTR text) { ::SetWindowTextA(control, text); }

bool isShownState(WORD state) { return low(state) == bxStateMixed || low(state) == bxStateNotApplicable; }

template <class Load, class Save>
void exchange(CDataExchange* dx, WORD* state, Load load, Save save) {
  if (!dx->m_bSaveAndValidate)
    load();
  else if (low(*state) == bxStateValue && !save())
    dx->Fail();
}

}  // namespace

BOOL GetCheckBoxValue(CWnd* parent, UINT id, WORD* state, LONG* value) {
  *value = static_cast<LONG>(::SendMessageA(itemOf(parent, id), BM_GETCHECK, 0, 0));
  *state = bxStateValue;
  return TRUE;
}

BOOL GetEditTextValue(CWnd* parent, UINT id, WORD* state, CString* value) {
  const HWND edit = itemOf(parent, id);
  const int length = ::GetWindowTextLengthA(edit);
  ::GetWindowTextA(edit, value->GetBufferSetLength(length), length + 1);
  value->ReleaseBuffer();
  *state = bxStateValue;
  return TRUE;
}

BOOL GetEditDoubleValue(CWnd* parent, UINT id, WORD* state, double* value) {
  auto* edit = controlOf<bxCFormattedEdit>(parent, id);
  if (!edit || !edit->Validate(FALSE)) return FALSE;
  *value = edit->GetValue();
  *state = bxStateValue;
  return TRUE;
}

BOOL GetEditNumberAsInt(CWnd* parent, UINT id, WORD* state, LONG* value) {
  double number = 0;
  if (!GetEditDoubleValue(parent, id, state, &number)) return FALSE;
  *value = SaturatedLong(number);
  return TRUE;
}

BOOL GetEditValuePair(CWnd* parent, UINT id, WORD* state, qxMeasure* value) {
  auto* edit = controlOf<bxCUnitEdit>(parent, id);
  if (!edit || !edit->Validate(FALSE)) return FALSE;
  *value = edit->GetValue();
  *state = bxStateValue;
  return TRUE;
}

BOOL GetComboDataValue(CWnd* parent, UINT id, WORD* state, DWORD* value) {
  const HWND combo = itemOf(parent, id);
  const auto selected = static_cast<int>(::SendMessageA(combo, CB_GETCURSEL, 0, 0));
  if (selected == CB_ERR) return FALSE;
  *value = static_cast<DWORD>(::SendMessageA(combo, CB_GETITEMDATA, static_cast<WPARAM>(selected), 0));
  *state = bxStateValue;
  return TRUE;
}

BOOL GetColorButtonValue(bxCColorButton* button, WORD* state, DWORD* value) {
  bxColor color = 0;
  if (!button || !button->GetColor(&color)) {
    *value = 0;
    return FALSE;
  }
  *value = color;
  *state = bxStateValue;
  return TRUE;
}

BOOL GetColorButtonValueById(CWnd* parent, UINT id, WORD* state, DWORD* value) {
  return GetColorButtonValue(controlOf<bxCColorButton>(parent, id), state, value);
}

BOOL GetTrackbarValue(CWnd* parent, UINT id, WORD* state, LONG* value) {
  *value = static_cast<LONG>(::SendMessageA(itemOf(parent, id), TBM_GETPOS, 0, 0));
  *state = bxStateValue;
  return TRUE;
}

void SetCheckBoxState(CWnd* parent, UINT id, WORD state, LONG flag) {
  const HWND box = itemOf(parent, id);
  enableFor(box, state);
  ::SendMessageA(box, BM_SETCHECK, static_cast<WPARAM>(CheckValueFromState(state, flag)), 0);
}

void SetEditTextState(CWnd* parent, UINT id, WORD state, LPCSTR text) {
  const HWND edit = itemOf(parent, id);
  if (low(state) == bxStateMixed)
    setTextOf(edit, loadText(QND_IDS_MIXED));
  else if (low(state) == bxStateNotApplicable)
    setTextOf(edit, loadText(QND_IDS_NONE));
  else
    setTextOf(edit, text);
}

void SetEditTextKeepSel(CWnd* parent, UINT id, WORD state, LPCSTR text) {
  const HWND edit = itemOf(parent, id);
  if (low(state) > bxStateNotApplicable || low(state) == bxStateNotAsked) return;
  enableFor(edit, state);
  if (isShownState(state)) {
    setTextOf(edit, "");
    return;
  }
  const bool focused = ::GetFocus() == edit;
  DWORD start = 0, end = 0;
  if (focused) ::SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  setTextOf(edit, text);
  if (focused) {
    const auto length = static_cast<DWORD>(::GetWindowTextLengthA(edit));
    ::SendMessageA(edit, EM_SETSEL, std::min(start, length), static_cast<LPARAM>(std::min(end, length)));
  }
}

void SetEditDoubleState(CWnd* parent, UINT id, WORD state, double number) {
  auto* edit = controlOf<bxCFormattedEdit>(parent, id);
  if (!edit || low(state) == bxStateNotAsked || low(state) > bxStateNotApplicable) return;
  edit->EnableWindow(low(state) != bxStateNotApplicable);
  if (low(state) == bxStateValue)
    edit->SetValue(number);
  else
    edit->SetTextQuiet("");
}

void SetEditNumberState(CWnd* parent, UINT id, WORD state, LONG number) {
  SetEditDoubleState(parent, id, state, static_cast<double>(number));
}

void SetEditValuePairState(CWnd* parent, UINT id, WORD state, const qxMeasure* measure) {
  auto* edit = controlOf<bxCUnitEdit>(parent, id);
  if (!edit || low(state) == bxStateNotAsked || low(state) > bxStateNotApplicable) return;
  edit->EnableWindow(low(state) != bxStateNotApplicable);
  if (low(state) == bxStateValue)
    edit->SetText(*measure);
  else
    edit->SetWindowText("");
}

namespace {

template <UINT Count, UINT Data, UINT Select>
void selectByData(HWND control, WORD state, DWORD value) {
  if (low(state) == bxStateNotAsked || low(state) > bxStateNotApplicable) return;
  enableFor(control, state);
  if (low(state) != bxStateValue) {
    ::SendMessageA(control, Select, static_cast<WPARAM>(-1), 0);
    return;
  }
  const auto count = static_cast<int>(::SendMessageA(control, Count, 0, 0));
  for (int i = 0; i < count; ++i)
    if (static_cast<DWORD>(::SendMessageA(control, Data, static_cast<WPARAM>(i), 0)) == value) {
      ::SendMessageA(control, Select, static_cast<WPARAM>(i), 0);
      return;
    }
}

template <UINT Count, UINT Data>
int findByData(HWND control, DWORD value) {
  const auto count = static_cast<int>(::SendMessageA(control, Count, 0, 0));
  for (int i = 0; i < count; ++i)
    if (static_cast<DWORD>(::SendMessageA(control, Data, static_cast<WPARAM>(i), 0)) == value) return i;
  return -1;
}

}  // namespace

void SetListBoxState(CWnd* parent, UINT id, WORD state, DWORD value) {
  selectByData<LB_GETCOUNT, LB_GETITEMDATA, LB_SETCURSEL>(itemOf(parent, id), state, value);
}

void SetComboState(CWnd* parent, UINT id, WORD state, DWORD value) {
  selectByData<CB_GETCOUNT, CB_GETITEMDATA, CB_SETCURSEL>(itemOf(parent, id), state, value);
}

void SetComboNumberState(CWnd* parent, UINT id, WORD state, LONG number) {
  const HWND combo = itemOf(parent, id);
  if (low(state) == bxStateNotAsked || low(state) > bxStateNotApplicable) return;
  enableFor(combo, state);
  if (low(state) != bxStateValue) {
    ::SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    return;
  }
  const auto count = static_cast<int>(::SendMessageA(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    const auto length = static_cast<int>(::SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0));
    if (length < 0) continue;
    CString text;
    ::SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.GetBufferSetLength(length)));
    text.ReleaseBuffer();
    if (std::atol(text) == number) {
      ::SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
      return;
    }
  }
  ::SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  if (::GetWindowLongA(combo, GWL_STYLE) & CBS_DROPDOWN) {
    CString text;
    text.Format("%d", static_cast<int>(number));
    setTextOf(combo, text);
  }
}

void SetColorButtonValue(bxCColorButton* button, WORD state, DWORD color) {
  if (!button || low(state) == bxStateNotAsked || low(state) > bxStateNotApplicable) return;
  button->EnableWindow(low(state) != bxStateNotApplicable);
  if (low(state) == bxStateValue) {
    button->SetFlags(button->GetFlags() & ~BX_CBS_NOCOLOR);
    button->SetColor(color, FALSE);
  } else {
    button->SetFlags(button->GetFlags() | BX_CBS_NOCOLOR);
  }
}

void SetColorButtonValueById(CWnd* parent, UINT id, WORD state, DWORD color) {
  SetColorButtonValue(controlOf<bxCColorButton>(parent, id), state, color);
}

void SetTrackbarState(CWnd* parent, UINT id, WORD state, LONG value) {
  const HWND trackbar = itemOf(parent, id);
  if (low(state) == bxStateNotAsked || low(state) > bxStateNotApplicable) return;
  enableFor(trackbar, state);
  ::SendMessageA(trackbar, TBM_SETPOS, TRUE, low(state) == bxStateValue ? value : 1);
}

LONG CheckValueFromState(WORD state, LONG flag) {
  switch (low(state)) {
    case bxStateValue:
      return flag;
    case bxStateMixed:
      return BST_INDETERMINATE;
    default:
      return BST_UNCHECKED;
  }
}

void SetMeasurePairText(CWnd* parent, UINT id, WORD firstState, const qxMeasure* first, WORD secondState,
                        const qxMeasure* second, BOOL position) {
  CString text;
  if (low(firstState) == bxStateValue && low(secondState) == bxStateValue) {
    CString a, b;
    FormatMeasurement(bxUnitPreferred, first, a, 2);
    FormatMeasurement(bxUnitPreferred, second, b, 2);
    text.Format(position ? "%s , %s" : "%s x %s", static_cast<LPCSTR>(a), static_cast<LPCSTR>(b));
  } else {
    text = loadText(QND_IDS_MIXED);
  }
  bxCDlgItem<CStatic> label(parent, id, FALSE);
  if (CStatic* control = label.Get()) control->SetWindowText(text);
}

void DDX_CheckState(CDataExchange* dx, UINT id, WORD* state, LONG* flag) {
  dx->PrepareCtrl(static_cast<int>(id));
  exchange(
      dx, state, [&] { SetCheckBoxState(dx->m_pDlgWnd, id, *state, *flag); },
      [&] { return GetCheckBoxValue(dx->m_pDlgWnd, id, state, flag); });
}

void DDX_ComboState(CDataExchange* dx, UINT id, WORD* state, DWORD* data) {
  dx->PrepareCtrl(static_cast<int>(id));
  exchange(
      dx, state, [&] { SetComboState(dx->m_pDlgWnd, id, *state, *data); },
      [&] { return GetComboDataValue(dx->m_pDlgWnd, id, state, data); });
}

void DDX_EditText(CDataExchange* dx, UINT id, WORD* state, CString* text) {
  dx->PrepareEditCtrl(static_cast<int>(id));
  exchange(
      dx, state, [&] { SetEditTextKeepSel(dx->m_pDlgWnd, id, *state, CString(*text)); },
      [&] { return GetEditTextValue(dx->m_pDlgWnd, id, state, text); });
}

void DDX_EditNumber(CDataExchange* dx, UINT id, WORD* state, LONG* number, BOOL failOnInvalid) {
  dx->PrepareEditCtrl(static_cast<int>(id));
  exchange(
      dx, state, [&] { SetEditNumberState(dx->m_pDlgWnd, id, *state, *number); },
      [&] { return GetEditNumberAsInt(dx->m_pDlgWnd, id, state, number) || !failOnInvalid; });
}

void DDX_EditDouble(CDataExchange* dx, UINT id, WORD* state, double* number, BOOL failOnInvalid) {
  dx->PrepareEditCtrl(static_cast<int>(id));
  exchange(
      dx, state, [&] { SetEditDoubleState(dx->m_pDlgWnd, id, *state, *number); },
      [&] { return GetEditDoubleValue(dx->m_pDlgWnd, id, state, number) || !failOnInvalid; });
}

void DDX_EditValuePair(CDataExchange* dx, UINT id, WORD* state, qxMeasure* measure, BOOL failOnInvalid) {
  dx->PrepareEditCtrl(static_cast<int>(id));
  exchange(
      dx, state, [&] { SetEditValuePairState(dx->m_pDlgWnd, id, *state, measure); },
      [&] { return GetEditValuePair(dx->m_pDlgWnd, id, state, measure) || !failOnInvalid; });
}

void DDX_ColorButton(CDataExchange* dx, UINT id, WORD* state, DWORD* color) {
  dx->PrepareCtrl(static_cast<int>(id));
  exchange(
      dx, state, [&] { SetColorButtonValueById(dx->m_pDlgWnd, id, *state, *color); },
      [&] { return GetColorButtonValueById(dx->m_pDlgWnd, id, state, color); });
}

void DDX_TrackbarState(CDataExchange* dx, UINT id, WORD* state, LONG* position) {
  dx->PrepareCtrl(static_cast<int>(id));
  exchange(
      dx, state, [&] { SetTrackbarState(dx->m_pDlgWnd, id, *state, *position); },
      [&] { return GetTrackbarValue(dx->m_pDlgWnd, id, state, position); });
}

void DDX_ComboItemData(CDataExchange* dx, UINT id, DWORD* data) {
  CWnd* combo = CWnd::FromHandle(dx->PrepareCtrl(static_cast<int>(id)));
  if (!dx->m_bSaveAndValidate)
    combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(FindComboItemData(combo, *data, TRUE)));
  else
    *data = GetComboSelData(combo, FALSE);
}

void DDX_ListBoxItemData(CDataExchange* dx, UINT id, DWORD* data) {
  CWnd* list = CWnd::FromHandle(dx->PrepareCtrl(static_cast<int>(id)));
  if (!dx->m_bSaveAndValidate) {
    FindListBoxItemData(list, *data, TRUE);
    return;
  }
  const auto selected = static_cast<int>(list->SendMessage(LB_GETCURSEL));
  *data = selected == LB_ERR ? 0 : static_cast<DWORD>(list->SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(selected)));
}

int FindComboItemData(CWnd* combo, DWORD value, BOOL allowZero) {
  if (value == 0 && !allowZero) return -1;
  return findByData<CB_GETCOUNT, CB_GETITEMDATA>(combo->GetSafeHwnd(), value);
}

int SelectComboItemData(CWnd* combo, DWORD value, BOOL select) {
  const int index = findByData<CB_GETCOUNT, CB_GETITEMDATA>(combo->GetSafeHwnd(), value);
  if (index >= 0 && select) combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index));
  return index;
}

int FindListBoxItemData(CWnd* listBox, DWORD value, BOOL select) {
  const int index = findByData<LB_GETCOUNT, LB_GETITEMDATA>(listBox->GetSafeHwnd(), value);
  if (index >= 0 && select) listBox->SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index));
  return index;
}

namespace {

// The kind text of a border or shadow, empty for unknown kinds.
CString kindText(LONG kind) {
  switch (kind) {
    case 0:
      return loadText(QND_IDS_NONE);
    case 1:
      return loadText(QND_IDS_SOLID);
    case 2:
      return loadText(QND_IDS_PATTERN);
    default:
      return CString();
  }
}

}  // namespace

int GetFillDescription(const qxStyleAttrs* attrs, BOOL useMasterText, CString& out) {
  if (attrs->fillKindState != bxStateValue) {
    out = loadText(attrs->fillKindState == bxStateMixed ? QND_IDS_MIXED : QND_IDS_NONE);
    return out.GetLength();
  }
  constexpr UINT kKindTexts[] = {0,          QND_IDS_BACKGROUND, QND_IDS_SOLID,  QND_IDS_PATTERN,
                                 QND_IDS_GRADIENT, QND_IDS_TEXTURE,  QND_IDS_PICTURE};
  const LONG kind = attrs->fillKind;
  if (kind == 0)
    out = loadText(useMasterText ? QND_IDS_MASTERS : QND_IDS_NONE);
  else if (kind > 0 && kind < static_cast<LONG>(std::size(kKindTexts)))
    out = loadText(kKindTexts[kind]);
  else
    out.Empty();
  auto* object = static_cast<qxObject*>(attrs->fillData);
  if ((kind == 5 || kind == 6) && attrs->fillDataState == bxStateValue && object) {
    qxNameAttrs name{};
    name.nameState = qxStateValid;
    if (qxGetObjectName(object, &name) == qxOK) {
      const CString kindText = out;
      out.Format("%s (%s)", static_cast<LPCSTR>(kindText), static_cast<LPCSTR>(name.name));
    }
  }
  return out.GetLength();
}

int GetBorderDescription(const qxStyleAttrs* attrs, CString& out) {
  if (attrs->lineKindState == bxStateValue) {
    out = kindText(attrs->lineKind);
    if (attrs->lineKind != 0 && attrs->lineMeasureStates[0] == bxStateValue) {
      // The record lies two-aligned: its measures are copied out first.
      const qxMeasure measure = attrs->lineMeasures[0];
      CString weight;
      FormatMeasurement(bxUnitPoints, &measure, weight, 3);
      out += " - ";
      out += weight;
    }
  } else {
    out = loadText(attrs->lineKindState == bxStateMixed ? QND_IDS_MIXED : QND_IDS_NONE);
  }
  return out.GetLength();
}

int GetShadowDescription(const qxStyleAttrs* attrs, CString& out) {
  if (attrs->shadowKindState == bxStateValue) {
    out = kindText(attrs->shadowKind);
    if (attrs->shadowKind != 0 && attrs->shadowOffsetXState == bxStateValue &&
        attrs->shadowOffsetYState == bxStateValue) {
      const qxMeasure offsetX = attrs->shadowOffsetX, offsetY = attrs->shadowOffsetY;
      CString x, y;
      FormatMeasurement(bxUnitPreferred, &offsetX, x, 3);
      FormatMeasurement(bxUnitPreferred, &offsetY, y, 3);
      const CString kind = out;
      out.Format("%s - %s, %s", static_cast<LPCSTR>(kind), static_cast<LPCSTR>(x), static_cast<LPCSTR>(y));
    }
  } else {
    out = loadText(attrs->shadowKindState == bxStateMixed ? QND_IDS_MIXED : QND_IDS_NONE);
  }
  return out.GetLength();
}

BOOL IsTextFormatUniform(const qxTextFormat* format) {
  constexpr int kUniformEntries = 24;
  const int entries = std::min<int>(kUniformEntries, qxTfFieldCount);
  for (int i = 0; i < entries; ++i)
    if (format->states[i] != bxStateValue) return FALSE;
  return TRUE;
}

BOOL TextFormatsEqual(const qxTextFormat* a, const qxTextFormat* b) {
  // The 4-byte values lie together from the font to the end of the fields.
  const auto* first = reinterpret_cast<const BYTE*>(a);
  const auto* second = reinterpret_cast<const BYTE*>(b);
  const size_t from = offsetof(qxTextFormatFields, font);
  if (std::memcmp(first + from, second + from, sizeof(qxTextFormatFields) - from) != 0) return FALSE;
  if (a->color != b->color || a->bulletColor != b->bulletColor) return FALSE;
  for (const qxMeasure qxTextFormat::*measure :
       {&qxTextFormat::firstIndent, &qxTextFormat::rightIndent, &qxTextFormat::leftIndent})
    if (qxCompareMeasure(&(a->*measure), &(b->*measure)) != 0) return FALSE;
  return std::strcmp(a->bulletText, b->bulletText) == 0;
}

BOOL DrawColorSwatch(HDC dc, const RECT* rect, DWORD color) {
  constexpr DWORD kDestAndPattern = 0xA000C9;
  constexpr DWORD kSourceOrDestAndPattern = 0xEC02E8;
  CBrush checker;
  if (!rect || !bxCreateCheckerBrush(&checker)) return FALSE;
  const int width = rect->right - rect->left, height = rect->bottom - rect->top;
  const COLORREF text = GetTextColor(dc), back = GetBkColor(dc);
  BOOL drawn = TRUE;
  if (color != 0) {
    const HDC memory = CreateCompatibleDC(dc);
    const HBITMAP bitmap = memory ? CreateCompatibleBitmap(dc, width, height) : 0;
    const HBRUSH solid = CreateSolidBrush(color & 0x00FFFFFF);
    if (memory && bitmap && solid) {
      const HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
      const RECT all{0, 0, width, height};
      FillRect(memory, &all, solid);
      SetTextColor(memory, RGB(0, 0, 0));
      SetBkColor(memory, RGB(255, 255, 255));
      const HGDIOBJ oldBrush = SelectObject(memory, checker.GetSafeHandle());
      PatBlt(memory, 0, 0, width, height, kDestAndPattern);
      SelectObject(memory, oldBrush);
      SetTextColor(dc, RGB(255, 255, 255));
      SetBkColor(dc, RGB(0, 0, 0));
      const HGDIOBJ targetBrush = SelectObject(dc, checker.GetSafeHandle());
      BitBlt(dc, rect->left, rect->top, width, height, memory, 0, 0, kSourceOrDestAndPattern);
      SelectObject(dc, targetBrush);
      SelectObject(memory, oldBitmap);
    } else {
      drawn = FALSE;
    }
    if (solid) DeleteObject(solid);
    if (bitmap) DeleteObject(bitmap);
    if (memory) DeleteDC(memory);
  } else {
    SetTextColor(dc, RGB(255, 255, 255));
    SetBkColor(dc, RGB(0, 0, 0));
    const HGDIOBJ targetBrush = SelectObject(dc, checker.GetSafeHandle());
    PatBlt(dc, rect->left, rect->top, width, height, kDestAndPattern);
    SelectObject(dc, targetBrush);
  }
  SetTextColor(dc, text);
  SetBkColor(dc, back);
  return drawn;
}

BOOL ConfirmAbortOnKey(int key, int messageId, UINT boxType) {
  if (!WasKeyPressed(key)) return FALSE;
  const CString text = loadText(messageId == -1 ? QND_IDS_CONFIRM_ABORT : static_cast<UINT>(messageId));
  CWnd* main = GetAppMainWnd();
  return ::MessageBoxA(main ? main->GetSafeHwnd() : 0, text, AfxGetAppName(), boxType) == IDYES;
}

BOOL GetBrowserCurrentUrl(CString& out) {
  constexpr DWORD kAddressLength = 1033;
  char address[kAddressLength] = {};
  bxUrlRequest request{sizeof(bxUrlRequest), BXURL_DEFAULT, nullptr, BXURL_ASK_RUNNING, 0, address, kAddressLength};
  if (!bxGetUrlInfo(&request)) return FALSE;
  out = address;
  return TRUE;
}

void MakeFilterString(LPSTR filter) {
  if (!filter) return;
  const size_t length = std::strlen(filter);
  for (size_t i = 0; i < length; ++i) {
    if (IsDBCSLeadByte(static_cast<BYTE>(filter[i])) && i + 1 < length)
      ++i;
    else if (filter[i] == '|')
      filter[i] = '\0';
  }
}

SHORT IsKeyDown(int key) { return GetAsyncKeyState(key); }

int WasKeyPressed(int key) { return (GetAsyncKeyState(key) & 1) ? 1 : 0; }

void FlushMessages(UINT first, UINT last) {
  MSG msg;
  while (PeekMessageA(&msg, 0, first, last, PM_REMOVE)) {
  }
}

BOOL KeepWindowOnScreen(CWnd* wnd) {
  if (wnd == nullptr || wnd->m_hWnd == 0) return FALSE;
  RECT rect{};
  wnd->GetWindowRect(&rect);
  const int width = GetSystemMetrics(SM_CXFULLSCREEN), height = GetSystemMetrics(SM_CYFULLSCREEN);
  int dx = 0, dy = 0;
  if (rect.right < 0)
    dx = -rect.left;
  else if (rect.left > width)
    dx = width - rect.right;
  if (rect.bottom < 0)
    dy = -rect.top;
  else if (rect.top > height)
    dy = height - rect.bottom;
  if (dx == 0 && dy == 0) return FALSE;
  wnd->MoveWindow(rect.left + dx, rect.top + dy, rect.right - rect.left, rect.bottom - rect.top, TRUE);
  return TRUE;
}
