// The stand-ins of the dialogs the slide editor's object, text, chart,
// image-map and internet component commands run: each cancels, so the commands end through their own cancel
// path; the datasheet edit of a new chart is the engine's own.
#include <qnden50/charts.h>

#include "neighbours.h"

INT_PTR qndObjectPropertiesServices::RunObjectPropertiesSheet(CWnd*, qxObject*, qxObject*) { return IDCANCEL; }
INT_PTR qndObjectPropertiesServices::RunObjectTransitionDialog(CWnd*, qxObject*, qxObject*, BOOL*) {
  return IDCANCEL;
}
INT_PTR qndObjectPropertiesServices::RunObjectInteractionDialog(CView*, qxObject*, qxObject*) { return IDCANCEL; }
INT_PTR qndObjectPropertiesServices::RunObjectInteractionRecordDialog(CWnd*, qxActionProps&, qxObject*) {
  return IDCANCEL;
}

INT_PTR qndTextFormattingServices::RunTextFormatDialog(int, CWnd*, qxObject*, qxTextFormat*, BOOL*) {
  return IDCANCEL;
}

INT_PTR qndTextFormattingServices::RunTextFormatsDialog(CWnd*, qxObject*, LONG, LONG*) { return IDCANCEL; }
INT_PTR qndTextFormattingServices::RunRemoveOverridesDialog(CWnd*, LONG*) { return IDCANCEL; }
INT_PTR qndTextFormattingServices::RunFindDialog(BOOL, CWnd*) { return IDCANCEL; }
INT_PTR qndTextFormattingServices::RunSwitchMasterDialog(CWnd*, qxObject*, qxObject**) { return IDCANCEL; }
INT_PTR qndTextFormattingServices::RunSpellingDialog(LONG, CWnd*) { return IDCANCEL; }

INT_PTR qndChartEditingServices::RunSelectDatasheetDialog(CWnd*, qxObject*, DWORD*) { return IDCANCEL; }

LONG qndChartEditingServices::EditNewChartDatasheet(qxObject* presentation, qxObject* chart, DWORD sheet,
                                                    CWnd* owner, LONG* changed) {
  return qxEditDatasheet(presentation, chart, sheet, owner, 0, changed);
}

LONG qndChartEditingServices::EditChartDatasheet(qxObject* presentation, qxObject* item, CWnd* view) {
  LONG changed = 0;
  return qxEditDatasheet(presentation, item, 0, view, 1, &changed);
}

INT_PTR qndChartEditingServices::RunDefinePictographDialog(CWnd*, qxObject*, qxObject*) { return IDCANCEL; }

INT_PTR qndChartEditingServices::RunChartPropertiesSheet(CWnd*, qxObject*) { return IDCANCEL; }
INT_PTR qndChartEditingServices::RunChartGallery(CWnd*, qxObject*, CString&) { return IDCANCEL; }
LONG qndChartEditingServices::ApplyChartFormatFromFile(qxObject*, LPCSTR, qxObject*) { return qxNotApplicable; }
INT_PTR qndChartEditingServices::RunDatasheetsDialog(CWnd*, qxObject*) { return IDCANCEL; }

INT_PTR qndWebServices::RunImageMapDialog(CWnd*, qxObject*, std::vector<qndImageMapHotSpot>&) { return IDCANCEL; }

BOOL qndWebServices::CreateToolbarComponent(int, const void*, CView*) { return FALSE; }
std::unique_ptr<qndComponentRecord> qndWebServices::MakeComponentRecord(qxObject*) { return nullptr; }
INT_PTR qndWebServices::RunComponentDialog(int, CWnd*, qndComponentRecord&) { return IDCANCEL; }
