// Attribute records and entry points of the object kinds' own properties,
// item styles, interactions, presentation options, resource usage,
// references and page setups. Switches, states and values are packed on
// 2-byte boundaries; the framework strings and arrays that follow them
// (owned by the caller) sit at their own alignment, in a record derived
// from the packed part, since their members cannot run from a 2-byte
// boundary.
#pragma once

#include <platform/afx.h>
#include <qnden50/objects.h>

#pragma pack(push, 2)

// One of a presentation's page setups (#112, #113): setups 0 slides,
// 1 handouts, 2 outlines and 3; measures in unit 1 on a get.
struct qxPageSetupFields {
  LONG setup;
  LONG all;
  WORD leftState;
  WORD rightState;
  WORD topState;
  WORD bottomState;
  WORD headerOnState;
  WORD headerState;
  WORD footerOnState;
  WORD footerState;
  WORD sizeCodeState;
  WORD landscapeState;
  WORD widthState;
  WORD heightState;
  LONG headerOn;
  LONG footerOn;
  LONG sizeCode;
  LONG landscape;
  LONG reserved;
  qxMeasure left;
  qxMeasure right;
  qxMeasure top;
  qxMeasure bottom;
};

#pragma pack(pop)

struct qxPageSetupAttrs : qxPageSetupFields {
  CString header;
  CString footer;
  qxMeasure width;
  qxMeasure height;
};

extern "C" {

QNDEN_API LONG qxGetPageSetup(qxObject* presentation, qxPageSetupAttrs* attrs);
QNDEN_API LONG qxSetPageSetup(qxObject* presentation, qxPageSetupAttrs* attrs);

}  // extern "C"
