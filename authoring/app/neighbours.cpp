#include "neighbours.h"

#include <platform/afx/module_state.h>
#include <platform/user.h>
#include <qnden50/objects.h>
#include <qndul50/filedialog.h>

#include "controls/formatted_edit.h"
#include "controls/unit_edit.h"
#include "objects/app_info_record.h"
#include "print_job.h"
#include "qndapp.h"
#include "resources/quendar_ids.h"
#include "spell_dictionary.h"
#include "view_services.h"
#include "controls/preview_ctrl.h"

LPCSTR qndRegisterPlainClass(LPCSTR className) {
  WNDCLASSA existing{};
  if (GetClassInfoA(AfxGetInstanceHandle(), className, &existing)) return className;
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = AfxGetInstanceHandle();
  wc.lpszClassName = className;
  return RegisterClassA(&wc) != 0 ? className : nullptr;
}

UINT qndObjectPropertiesServices::RegisterAppInfoClipboardFormat() { return bxGetAppInfoFormat(); }
LPCSTR qndObjectPropertiesServices::RegisterGradEditClass() { return qndRegisterPlainClass("bxCGradEdit"); }
INT_PTR qndObjectPropertiesServices::RunSlideBackgroundDialog(CView*, CWnd*) { return IDCANCEL; }
INT_PTR qndObjectPropertiesServices::RunColorSchemeDialog(CView*, CWnd*) { return IDCANCEL; }
INT_PTR qndObjectPropertiesServices::RunButtonStyleDialog(CWnd*) { return IDCANCEL; }
INT_PTR qndObjectPropertiesServices::RunAnimationWizard(CWnd*, qxObject*) { return IDCANCEL; }
std::unique_ptr<qndShowController> qndObjectPropertiesServices::CreateShowController(CWnd*, qxObject*) {
  return nullptr;
}

// Until the start-up dialog is built, a question offers its two plainest
// choices: the blank presentation (the default) or Open.
INT_PTR qndOutlineServices::RunStartupDialog(CWnd* mainWnd, BOOL) {
  const int answer = MessageBoxA(mainWnd != nullptr ? mainWnd->m_hWnd : 0,
                                 "Start with a new, blank presentation?\n\nNo: Open Presentation", "Quendar",
                                 MB_YESNO | MB_ICONQUESTION);
  return answer == IDNO ? ID_STARTUP_OPEN : ID_STARTUP_BLANK;
}

void qndOutlineServices::RunTipOfTheDay(CWnd*) {}

LPCSTR qndTextFormattingServices::RegisterUnitEditClass() { return ::RegisterUnitEditClass(); }
LPCSTR qndTextFormattingServices::RegisterFormattedEditClass() { return ::RegisterFormattedEditClass(); }
INT_PTR qndTextFormattingServices::RunToolbarsDialog(CWnd*, DWORD*) { return IDCANCEL; }

LPCSTR qndChartEditingServices::RegisterPictographEditClass() {
  return qndRegisterPlainClass("bxCPictographEditWindow");
}

INT_PTR qndPickerServices::RunTemplateFileDialog(LPCSTR, LONG, qndFileChoice&) { return IDCANCEL; }
INT_PTR qndPickerServices::RunOpenFileDialog(CWnd* parent, LPCSTR filter, CString& path) {
  bxCOldFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, filter, parent);
  const INT_PTR result = dialog.DoModal();
  if (result == IDOK) path = dialog.GetPathName();
  return result;
}
INT_PTR qndPickerServices::RunSaveFileDialog(BOOL, LPCSTR, LPCSTR, LPCSTR, LPCSTR, qndFileChoice&) {
  return IDCANCEL;
}
LONG qndPickerServices::MakeMediaResource(qxLoadRequest*, DWORD, qxObject** out) {
  *out = nullptr;
  return qxNotApplicable;
}

void qndEditingToolServices::ExtendSlideDuration(CWnd*, qxObject*, qxObject*) {}
// A placed button's interaction: the application's Object Interaction dialog.
INT_PTR qndEditingToolServices::RunObjectInteraction(CWnd* parent, qxObject* item, qxObject* page) {
  bxCQndApp* app = qndGetApp();
  if (app == nullptr || !app->m_neighbours.objectProperties) return IDCANCEL;
  return app->m_neighbours.objectProperties->RunObjectInteractionDialog(dynamic_cast<CView*>(parent), item, page);
}
INT_PTR qndEditingToolServices::RunConvertToImage(CWnd*, LONG*, COLORREF*) { return IDCANCEL; }
INT_PTR qndEditingToolServices::RunImageProcessing(CWnd*, qxObject*, qxObject*, qxObject**) { return IDCANCEL; }

BOOL qndWebServices::CreateComponentsCatalogue(LPCSTR) { return TRUE; }
void qndWebServices::DeleteComponentsCatalogue() {}
LPCSTR qndWebServices::RegisterPreviewCtrlClass() { return ::RegisterPreviewCtrlClass(); }
BOOL qndWebServices::LoadPreviewBrowsers() { return FALSE; }
void qndWebServices::AddBrowserEntries(CMenu*, UINT) {}
void qndWebServices::SavePreviewBrowsers() {}
qndPreviewSettings* qndWebServices::GetPreviewSettings() { return nullptr; }
BOOL qndWebServices::FillPublishingRequest(qxObject*, expExportSettings*) { return FALSE; }
void qndWebServices::RunDistributionWizard(qxObject*) {}
BOOL qndPreviewSettings::GetCurrentBrowser(CString&, CString&) { return FALSE; }
BOOL qndPreviewSettings::LaunchCurrentBrowser(LPCSTR) { return FALSE; }
void qndWebServices::RunPaletteWizard() {}

INT_PTR qndOptionServices::RunOptionsSheet(CWnd*, bxCQndDoc*, qxOptionsAttrs*, int, qndOptionSheetResult*) {
  return IDCANCEL;
}
INT_PTR qndOptionServices::RunDocumentProperties(CWnd*, const CFileStatus&, bxCPropertySection*, BOOL) {
  return IDCANCEL;
}

// Without a hub library nothing starts.
BOOL qndMediaCatalogueServices::LaunchAmbrolex(LPCSTR, int) { return FALSE; }

qndNeighbours qndNeighbours::StandIns() {
  qndNeighbours n;
  n.objectProperties = std::make_unique<qndObjectPropertiesServices>();
  n.outline = std::make_unique<qndOutlineServices>();
  n.textFormatting = std::make_unique<qndTextFormattingServices>();
  n.options = std::make_unique<qndOptionServices>();
  n.chartEditing = std::make_unique<qndChartEditingServices>();
  n.pickers = std::make_unique<qndPickerServices>();
  n.web = std::make_unique<qndWebServices>();
  n.mediaCatalogue = std::make_unique<qndMediaCatalogueServices>();
  n.editingTools = std::make_unique<qndEditingToolServices>();
  n.views = std::make_unique<qndViewServices>();
  return n;
}

std::unique_ptr<bxCSpellDictionary> qndTextFormattingServices::CreateSpellDictionary() {
  return std::make_unique<bxCHunspellDictionary>();
}

INT_PTR qndPickerServices::RunImportFileDialog(LONG, LPCSTR, int, LPCSTR, LPCSTR, CString&) { return IDCANCEL; }
INT_PTR qndPickerServices::RunExportFileDialog(BOOL, LONG, LPCSTR, LPCSTR, LPCSTR, LPCSTR, CString&) {
  return IDCANCEL;
}
INT_PTR qndPickerServices::RunReapplyDialog(CWnd*, BOOL) { return IDCANCEL; }

void qndWebServices::RunOptimizationWizard(qndOptimizationHost*) {}
INT_PTR qndWebServices::RunPurgeResourcesDialog(CWnd*, qxObject*, DWORD, DWORD* chosen) {
  if (chosen != nullptr) *chosen = 0;
  return IDCANCEL;
}
std::unique_ptr<qndPrintJob> qndWebServices::CreatePrintJob(LONG) { return nullptr; }
void qndWebServices::RunPrintJob(qndPrintJob*, CWnd*) {}

CView* qndViewServices::GetCommandView(CView* activeView) { return activeView; }
LONG qndViewServices::InsertFile(CView*, LPCSTR, LONG) { return 1; }
qxObject* qndViewServices::GetViewPort(CView*) { return nullptr; }
qxObject* qndViewServices::GetPageSelection(CView*) { return nullptr; }
qxObject* qndViewServices::GetItemSelection(CView*) { return nullptr; }
int qndViewServices::GetPageKind(CView*) { return 0; }
int qndViewServices::GetViewMode(CView*) { return -1; }
int qndViewServices::GetLayer(CView*) { return -1; }
std::unique_ptr<qndPrintJob> qndViewServices::GetPrintJob(CView*) { return nullptr; }
void qndViewServices::RestoreCurrentTool(CView*) {}
