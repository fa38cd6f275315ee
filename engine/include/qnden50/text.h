// Text entry points: the character and paragraph format of text items, the
// presentation's named text styles and font table, outline text, text
// selections and in-place editing.
#pragma once

#include <platform/afx.h>
#include <qnden50/objects.h>

// State words of the text format record, in order.
enum qxTextFormatField {
  qxTfFont,
  qxTfStyle,
  qxTfRunBit0,
  qxTfRunBit1,
  qxTfRunBit2,
  qxTfRunBit7,
  qxTfRunBit3,
  qxTfRunBit6,
  qxTfSize,
  qxTfColor,
  qxTfValue6,
  qxTfValue7,
  qxTfValue15,
  qxTfSpacing,
  qxTfAlignment,
  qxTfLayout,
  qxTfFirstIndent,
  qxTfRightIndent,
  qxTfLeftIndent,
  qxTfBulletOn,
  qxTfBulletText,
  qxTfBulletFont,
  qxTfBulletSize,
  qxTfBulletColor,
  qxTfOverrides,
  qxTfFieldCount
};

#pragma pack(push, 2)

struct qxTextFormatFields {
  LONG all;
  qxObject* notifyPort;  // set only: told of the change when the text has no editor window
  WORD states[qxTfFieldCount];
  LONG font;
  LONG runBit0;
  LONG style;
  LONG runBit1;
  LONG runBit2;
  LONG runBit7;
  LONG runBit3;
  LONG runBit6;
  LONG size;  // points
  LONG value6;
  LONG value7;
  LONG value15;
  LONG spacing;
  LONG alignment;  // 0 to 3
  LONG layout;     // 0 to 5
  LONG bulletOn;
  LONG bulletFont;
  LONG bulletSize;  // points
  LONG overrides;
  LONG reserved;
};

struct qxFontInfoFields {
  LONG all;
  LONG font;  // 1-based
  WORD nameState;
  WORD useCountState;
  WORD valueState;
  WORD classState;
  WORD metricsState;
  LONG useCount;
  LONG value;
  LONG fontClass;
  LONG metrics[15];
};

// In-place editing (#160, #162, #163); state words 5 to 12 are used.
struct qxTextEditRec {
  LONG all;
  WORD states[12];
  DWORD parentWindow;
  DWORD editorWindow;
  LONG viewRect[4];  // left, top, right, bottom
  LONG caretPlacement;
  SHORT zoom;  // per mille
  LONG editorOption;
  LONG wordWrap;
  LONG currentZoom;  // per mille
  LONG rotation;     // read only: how far the item's text is turned, in degrees (0 to 359)
};

// Ending an edit (#164).
struct qxEndTextEditRec {
  LONG reserved[2];
  qxObject* notifyPort;
};

#pragma pack(pop)

// The in-place editor's notices: it sends txNoticeMessage to its host window
// (the parent named in the edit record) with the code in wParam and the
// address of a txNotice in lParam; the host answers in the record's result.
constexpr UINT txNoticeMessage = 5389;

// Notice codes. The record's data words hold what each line names.
enum txNoticeCode : LONG {
  txNoticeCreated = 0,          // the edit window was made
  txNoticeFormatChanged = 1,    // the format under the caret changed: 28, the context's last reported format
  txNoticeCopied = 6,           // the selection went to the clipboard
  txNoticeAboutToChange = 7,    // the first undoable change was made (an undo copy now exists)
  txNoticeClosing = 8,          // the edit window is about to go: 1
  txNoticeResized = 9,          // the view grew: its new screen rectangle
  txNoticeEscape = 10,          // Escape was pressed
  txNoticeRepaint = 14,         // hosts repaint the item when the first data word is set; this editor never sends it
  txNoticeLostFocus = 15,       // the window lost the focus: the window that gets it
  txNoticeGotFocus = 16,        // the window got the focus: the window that had it
  txNoticeFontDialog = 17,      // "&Font..." was chosen
  txNoticeBulletDialog = 18,    // "&Bullet..." was chosen
  txNoticeStyleChange = 19,     // a built-in style is about to be applied: current, new number; 1 allows it
  txNoticeInteraction = 20,     // "&Interaction..." was chosen
  txNoticeCaretRect = 21,       // the view is about to scroll to the caret: its rectangle in the window
};

// The notice record, zero-filled before every notice: the text instance,
// its edit window, the code, the host's answer and five data words.
struct txNotice {
  void* instance;
  HWND window;
  LONG code;
  LONG result;
  LONG_PTR data[5];
};

// State words of qxTextEditRec.
constexpr int qxTeParentWindow = 4;
constexpr int qxTeEditorWindow = 5;
constexpr int qxTeViewRect = 6;
constexpr int qxTeCaret = 7;
constexpr int qxTeZoom = 8;
constexpr int qxTeOption = 9;
constexpr int qxTeWordWrap = 10;
constexpr int qxTeCurrentZoom = 11;

struct qxTextFormat : qxTextFormatFields {
  CString bulletText;
  DWORD color;  // a qxColor: red, green, blue, link byte
  qxMeasure firstIndent;
  qxMeasure rightIndent;
  qxMeasure leftIndent;
  DWORD bulletColor;
};

// One of the presentation's ten text styles.
struct qxTextStyleAttrs {
  LONG all;
  LONG number;  // 1 to 10
  WORD nameState;
  WORD formatState;
  LONG reserved;
  CString name;
  qxTextFormat format;
};

struct qxFontInfo : qxFontInfoFields {
  CString name;
};

// One paragraph of a page's outline (#150): start with a null item; the
// item is null again after the last paragraph.
struct qxOutlineParagraph {
  qxObject* item;
  LONG index;
  CString text;
  LONG title;
  LONG level;
  LONG style;
};

// The pages a sequence of outline commands touched, and the master name new slides take.
struct qxOutlineEditList;

// An outline command (#151), 0 to 19.
struct qxOutlineCommandRec {
  LONG command;
  qxObject* notifyPort;
  qxOutlineEditList* editList;
  qxObject* a;
  qxObject* b;
  qxObject* c;
  LONG style;
  LONG selection[4];  // start paragraph, start character, end paragraph, end character
  CString text;
};

// A text object's selection (#152, #153), in character positions.
struct qxTextSelection {
  LONG hasRange;
  LONG keep;
  LONG start;
  LONG end;
};

extern "C" {

// Reads the character and paragraph format of text items over their whole text or selection. 4 for objects
// without text.
QNDEN_API LONG qxGetTextFormat(qxObject* object, qxTextFormat* format);
// Applies the format fields marked qxStateValid. 4 for objects without text.
QNDEN_API LONG qxSetTextFormat(qxObject* object, qxTextFormat* format);
// Reads one of the ten paragraph styles of the presentation's text. 3 for a style number outside 1 to 10, 4 for
// an object that is no presentation, 19 out of memory.
QNDEN_API LONG qxGetTextStyle(qxObject* object, qxTextStyleAttrs* style);
// Writes the format of one of the ten paragraph styles. 3 for another number or when asked to rename it.
QNDEN_API LONG qxSetTextStyle(qxObject* object, qxTextStyleAttrs* style);
// Reads the name, use count, class and metrics of one font (1-based) of the presentation's font table. 3 for a
// number outside the table, 4 for an object that is no presentation, 19 out of memory.
QNDEN_API LONG qxGetFontInfo(qxObject* presentation, qxFontInfo* info);
// Replaces one font by another in every text of the presentation. 4 for an object that is no presentation.
QNDEN_API LONG qxReplaceFont(qxObject* presentation, LONG oldFont, LONG newFont);

// The text instance of a text item, button or text object. 3 for an object without text.
QNDEN_API LONG qxGetTextObject(qxObject* object, qxObject** out);
// Reads one paragraph of a page's outline text. 4 for an object that is no page or text.
QNDEN_API LONG qxGetOutlineParagraph(qxObject* object, qxOutlineParagraph* paragraph);
// Runs one of the outline view's commands (0 to 19) on the presentation's slides and their texts. 3 for an
// unknown command.
QNDEN_API LONG qxOutlineCommand(qxObject* presentation, qxOutlineCommandRec* command);
// Reads the selection of a text object in character positions.
QNDEN_API LONG qxGetTextSelection(qxObject* object, qxTextSelection* selection);
// Selects a range of a text object's text.
QNDEN_API LONG qxSetTextSelection(qxObject* object, qxTextSelection* selection);
// Opens the in-place editor over a text item or button in the record's window; the parent window, view
// rectangle and option must be given (else 2).
QNDEN_API LONG qxBeginTextEdit(qxObject* item, qxTextEditRec* edit);
// 0 while the item's text has an editor window, 24 when it has none.
QNDEN_API LONG qxIsTextEditing(qxObject* item);
// Reads the open editor's window, view and caret.
QNDEN_API LONG qxGetTextEditInfo(qxObject* item, qxTextEditRec* edit);
// Moves or resizes the open editor's view.
QNDEN_API LONG qxSetTextEditView(qxObject* item, qxTextEditRec* edit);
// Closes the item's editor and tells the record's view port of the change. 1 when no editor was open.
QNDEN_API LONG qxEndTextEdit(qxObject* item, qxEndTextEditRec* end);
// Builds slides from lines of text: a line that starts with neither a space,
// a tab nor character 1 is a slide title, the lines after it that do are its body.
QNDEN_API LONG qxImportOutlineText(qxObject* presentation, const CHAR* text, LONG separateBodies, const CHAR* masterName);

}  // extern "C"
