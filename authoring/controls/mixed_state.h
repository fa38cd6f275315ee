// Moving an attribute value and its state (not asked, one value, mixed, not
// applicable) between a dialog's controls and an engine attribute record.
// Readers set the state to 1; setters show the state; the exchanges read
// back only entries whose state is 1, so an untouched mixed entry stays mixed.
#pragma once

#include <platform/afx/controls.h>
#include <platform/afx/data_exchange.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>
#include <qnden50/text.h>
#include <qndul50/colorbutton.h>

// States of an attribute entry (setters look at the low byte only).
enum bxAttrState : WORD {
  bxStateNotAsked = 0,
  bxStateValue = 1,
  bxStateMixed = 2,
  bxStateNotApplicable = 3,
};

// Program strings the helpers show.
#define QND_IDS_MIXED 45018
#define QND_IDS_NONE 49069
#define QND_IDS_SOLID 45103
#define QND_IDS_PATTERN 45104
#define QND_IDS_GRADIENT 45105
#define QND_IDS_TEXTURE 45106
#define QND_IDS_PICTURE 45107
#define QND_IDS_BACKGROUND 45108
#define QND_IDS_MASTERS 49089
#define QND_IDS_CONFIRM_ABORT 42203

// Readers: TRUE with the state set to 1 and the control's value.
BOOL GetCheckBoxValue(CWnd* parent, UINT id, WORD* state, LONG* value);
BOOL GetEditTextValue(CWnd* parent, UINT id, WORD* state, CString* value);
BOOL GetEditDoubleValue(CWnd* parent, UINT id, WORD* state, double* value);
BOOL GetEditNumberAsInt(CWnd* parent, UINT id, WORD* state, LONG* value);
BOOL GetEditValuePair(CWnd* parent, UINT id, WORD* state, qxMeasure* value);
BOOL GetComboDataValue(CWnd* parent, UINT id, WORD* state, DWORD* value);
BOOL GetColorButtonValue(bxCColorButton* button, WORD* state, DWORD* value);
BOOL GetColorButtonValueById(CWnd* parent, UINT id, WORD* state, DWORD* value);
BOOL GetTrackbarValue(CWnd* parent, UINT id, WORD* state, LONG* value);

// Setters: show the value for state 1 and the state otherwise.
void SetCheckBoxState(CWnd* parent, UINT id, WORD state, LONG flag);
void SetEditTextState(CWnd* parent, UINT id, WORD state, LPCSTR text);
void SetEditTextKeepSel(CWnd* parent, UINT id, WORD state, LPCSTR text);
void SetEditDoubleState(CWnd* parent, UINT id, WORD state, double number);
void SetEditNumberState(CWnd* parent, UINT id, WORD state, LONG number);
void SetEditValuePairState(CWnd* parent, UINT id, WORD state, const qxMeasure* measure);
void SetListBoxState(CWnd* parent, UINT id, WORD state, DWORD value);
void SetComboState(CWnd* parent, UINT id, WORD state, DWORD value);
void SetComboNumberState(CWnd* parent, UINT id, WORD state, LONG number);
void SetColorButtonValue(bxCColorButton* button, WORD state, DWORD color);
void SetColorButtonValueById(CWnd* parent, UINT id, WORD state, DWORD color);
void SetTrackbarState(CWnd* parent, UINT id, WORD state, LONG value);
// The check state a state and flag show: flag, 2 for mixed, else 0.
LONG CheckValueFromState(WORD state, LONG flag);
// Two lengths in one static text, "a , b" (position) or "a x b".
void SetMeasurePairText(CWnd* parent, UINT id, WORD firstState, const qxMeasure* first, WORD secondState,
                        const qxMeasure* second, BOOL position);

// Exchanges: load shows the stored entry, save reads back only state 1.
void DDX_CheckState(CDataExchange* dx, UINT id, WORD* state, LONG* flag);
void DDX_ComboState(CDataExchange* dx, UINT id, WORD* state, DWORD* data);
void DDX_EditText(CDataExchange* dx, UINT id, WORD* state, CString* text);
void DDX_EditNumber(CDataExchange* dx, UINT id, WORD* state, LONG* number, BOOL failOnInvalid);
void DDX_EditDouble(CDataExchange* dx, UINT id, WORD* state, double* number, BOOL failOnInvalid);
void DDX_EditValuePair(CDataExchange* dx, UINT id, WORD* state, qxMeasure* measure, BOOL failOnInvalid);
void DDX_ColorButton(CDataExchange* dx, UINT id, WORD* state, DWORD* color);
void DDX_TrackbarState(CDataExchange* dx, UINT id, WORD* state, LONG* position);
void DDX_ComboItemData(CDataExchange* dx, UINT id, DWORD* data);
void DDX_ListBoxItemData(CDataExchange* dx, UINT id, DWORD* data);

// Searches by item data from entry 0: the first match's index, or -1.
int FindComboItemData(CWnd* combo, DWORD value, BOOL allowZero);
int SelectComboItemData(CWnd* combo, DWORD value, BOOL select);
int FindListBoxItemData(CWnd* listBox, DWORD value, BOOL select);

// Fill, border and shadow of a style block as shown in the dialogs; the length.
int GetFillDescription(const qxStyleAttrs* attrs, BOOL useMasterText, CString& out);
int GetBorderDescription(const qxStyleAttrs* attrs, CString& out);
int GetShadowDescription(const qxStyleAttrs* attrs, CString& out);

// TRUE when the first 24 entries of the format each have one value.
BOOL IsTextFormatUniform(const qxTextFormat* format);
// TRUE when every value of the two formats is equal; states are not compared.
BOOL TextFormatsEqual(const qxTextFormat* a, const qxTextFormat* b);

// The colour over every other pixel of the rectangle (a 50 % checkerboard);
// the other pixels keep what was drawn. Colour 0 blackens those pixels.
BOOL DrawColorSwatch(HDC dc, const RECT* rect, DWORD color);
// TRUE when the key was pressed since the last query and the user answers
// Yes to the message (-1: "Are you sure you wish to abort this operation?").
BOOL ConfirmAbortOnKey(int key, int messageId, UINT boxType);
// The address the user's web browser shows; FALSE when it cannot be asked.
BOOL GetBrowserCurrentUrl(CString& out);

// Turns every "|" of a file filter into a NUL in place; the length stays.
void MakeFilterString(LPSTR filter);
// The key's asynchronous state (negative while down).
SHORT IsKeyDown(int key);
// 1 when the key was pressed since the last query.
int WasKeyPressed(int key);
// Removes this thread's pending messages numbered first..last.
void FlushMessages(UINT first, UINT last);
// Moves a window lying wholly off the screen back to its edge; TRUE when moved.
BOOL KeepWindowOnScreen(CWnd* wnd);
