#include "charts/chart_services.h"

#include "charts/chart_gallery.h"
#include "charts/chart_sheet.h"
#include "charts/datasheet_dialogs.h"
#include "charts/define_pictograph_dlg.h"
#include "charts/pictograph_edit_window.h"

LPCSTR bxCChartEditingServices::RegisterPictographEditClass() { return ::RegisterPictographEditClass(); }

// With a pictograph the dialog finishes that new one (create mode); without
// one it edits the presentation's pictographs.
INT_PTR bxCChartEditingServices::RunDefinePictographDialog(CWnd* parent, qxObject* presentation,
                                                           qxObject* pictograph) {
  bxCDefinePictographDlg dialog(presentation, parent);
  if (pictograph != nullptr) {
    dialog.SetEditMode(FALSE);
    dialog.SetCurrentPictograph(pictograph);
  }
  return dialog.DoModal();
}

INT_PTR bxCChartEditingServices::RunSelectDatasheetDialog(CWnd* parent, qxObject* presentation, DWORD* sheet) {
  bxCSelectDatasheetDlg dialog(presentation, parent);
  const INT_PTR result = dialog.DoModal();
  if (sheet != nullptr) *sheet = result == IDOK ? dialog.GetDatasheet() : 0;
  return result;
}

INT_PTR bxCChartEditingServices::RunChartPropertiesSheet(CWnd* parent, qxObject* chart) {
  bxCChartPropertiesSheet sheet(ChartPresentation(chart), chart, parent);
  if (!sheet.CreatePages()) return IDCANCEL;
  return sheet.DoModal();
}

INT_PTR bxCChartEditingServices::RunChartGallery(CWnd* parent, qxObject* chart, CString& formatFile) {
  bxCChartGalleryWizard gallery(chart, parent, 0);
  if (gallery.DoModal() <= 0 || !gallery.GetFormatPath(formatFile)) return IDCANCEL;
  return IDOK;
}

LONG bxCChartEditingServices::ApplyChartFormatFromFile(qxObject* chart, LPCSTR formatFile, qxObject* presentation) {
  return ::ApplyChartFormatFromFile(chart, formatFile, presentation);
}

INT_PTR bxCChartEditingServices::RunDatasheetsDialog(CWnd* parent, qxObject* presentation) {
  bxCDatasheetsDlg dialog(presentation, parent);
  return dialog.DoModal();
}
