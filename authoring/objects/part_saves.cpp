#include "objects/part_saves.h"

LONG SaveObjectToFile(qxObject* object, LPCSTR fileName, LONG_PTR value, const qxPresentationSettings* settings) {
  CString name(fileName);
  qxSaveRequest save{};
  save.targetKind = qx_target::kPath;
  save.name = &name;
  save.operation = qx_operation::kGraphicStyles;
  qxGetParent(object, &save.container);
  save.object = object;
  save.propertiesValue = value;
  return qxSavePresentation(&save, settings);
}

LONG SaveDatasheetToFile(qxObject* object, qxObject* container, LPCSTR fileName) {
  CString name(fileName);
  qxSaveRequest save{};
  save.targetKind = qx_target::kPath;
  save.name = &name;
  save.operation = qx_operation::kChartData;
  save.container = container;
  save.object = object;
  return qxSavePresentation(&save, nullptr);
}
