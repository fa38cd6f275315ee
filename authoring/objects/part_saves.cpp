#include "objects/part_saves.h"

namespace {

// How the engine climbs from the container to its presentation.
LONG selectorFor(const qxObject* container) {
  const DWORD type = container ? container->type & 0xFFFF : 0;
  if (type == qxTypePresentation) return qx_selector::kTarget;
  return (type & 0xFF00) == 0x0300 ? qx_selector::kParent : qx_selector::kGrandparent;
}

}  // namespace

LONG SaveObjectToFile(qxObject* object, LPCSTR fileName, LONG_PTR value, const qxPresentationSettings* settings) {
  CString name(fileName);
  qxSaveRequest save{};
  save.targetKind = qx_target::kPath;
  save.name = &name;
  save.operation = qx_operation::kGraphicStyles;
  qxGetParent(object, &save.container);
  save.object = object;
  save.selector = selectorFor(save.container);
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
  save.selector = selectorFor(container);
  save.object = object;
  return qxSavePresentation(&save, nullptr);
}
