#include "objdlg/geometry_attrs.h"

bxCGeometryAttrs::bxCGeometryAttrs() : qxGeometryAttrs{} {
  for (qxMeasure& m : frame) m = {qxUnitInches, 0};
  for (qxMeasure& m : bounds) m = {qxUnitInches, 0};
  for (qxMeasure& m : natural) m = {qxUnitInches, 0};
}

void bxCGeometryAttrs::ClearStates() {
  all = 0;
  for (WORD& s : frameStates) s = 0;
  for (WORD& s : boundsStates) s = 0;
  pathState = flipState = pageValueState = keepItemsState = 0;
  for (WORD& s : naturalStates) s = 0;
}

void bxCGeometryAttrs::MarkFrame() {
  for (WORD& s : frameStates) s = qxStateValid;
}
