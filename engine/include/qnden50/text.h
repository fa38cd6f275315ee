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

#pragma pack(pop)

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

extern "C" {

QNDEN_API LONG qxGetTextFormat(qxObject* object, qxTextFormat* format);
QNDEN_API LONG qxSetTextFormat(qxObject* object, qxTextFormat* format);
QNDEN_API LONG qxGetTextStyle(qxObject* object, qxTextStyleAttrs* style);
QNDEN_API LONG qxSetTextStyle(qxObject* object, qxTextStyleAttrs* style);
QNDEN_API LONG qxGetFontInfo(qxObject* presentation, qxFontInfo* info);
QNDEN_API LONG qxReplaceFont(qxObject* presentation, LONG oldFont, LONG newFont);

}  // extern "C"
