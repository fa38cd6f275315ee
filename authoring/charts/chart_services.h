// The program's chart dialogs for the slide editor's chart commands: Select
// Datasheet, Chart Properties, the chart gallery, stored formats applied to
// a chart, Define Pictograph and the pictograph editor's window class.
#pragma once

#include "app/neighbours.h"

class bxCChartEditingServices : public qndChartEditingServices {
 public:
  LPCSTR RegisterPictographEditClass() override;
  INT_PTR RunDefinePictographDialog(CWnd* parent, qxObject* presentation, qxObject* pictograph) override;
  INT_PTR RunSelectDatasheetDialog(CWnd* parent, qxObject* presentation, DWORD* sheet) override;
  INT_PTR RunChartPropertiesSheet(CWnd* parent, qxObject* chart) override;
  INT_PTR RunChartGallery(CWnd* parent, qxObject* chart, CString& formatFile) override;
  LONG ApplyChartFormatFromFile(qxObject* chart, LPCSTR formatFile, qxObject* presentation) override;
  INT_PTR RunDatasheetsDialog(CWnd* parent, qxObject* presentation) override;
};
