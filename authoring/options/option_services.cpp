/*
 * Runs the two modal sheets, each a local object that lasts for one call. The Options sheet is
 * built, loaded, run and read back in that order; the properties sheet is only filled and run.
 */
#include "options/option_services.h"

#include "options/doc_properties_dlg.h"
#include "options/options_sheet.h"

INT_PTR bxCOptionServices::RunOptionsSheet(CWnd* parent, bxCQndDoc* doc, qxOptionsAttrs* options, int onlyPage,
                                           qndOptionSheetResult* result) {
  bxCOptionsSheet sheet(doc, parent);
  // Without its pages the sheet is not shown at all.
  if (!sheet.AddPages()) return -1;
  if (onlyPage != kAllPages) {
    sheet.EnableOnlyPage(onlyPage);
    sheet.SetActivePage(onlyPage, nullptr, FALSE);
  }
  if (options != nullptr) sheet.LoadFromOptions(*options);
  const INT_PTR answer = sheet.DoModal();
  if (answer == IDOK) {
    // Storing comes first because it sets the flag GetOptionsChanged returns; without an options
    // block that flag stays FALSE.
    if (options != nullptr) sheet.StoreToOptions(*options);
    if (result != nullptr) {
      result->displayChanged = sheet.GetViewsChanged();
      result->startShow = sheet.GetPlayRequest();
      result->optionsChanged = sheet.GetOptionsChanged();
    }
  }
  // The pages have to live until here, as StoreToOptions and GetPlayRequest read them.
  sheet.DeletePages();
  return answer;
}

INT_PTR bxCOptionServices::RunDocumentProperties(CWnd* parent, const CFileStatus& status,
                                                 bxCPropertySection* section, BOOL isTemplate) {
  bxCDocPropertiesDlg sheet(isTemplate, parent);
  sheet.SetFileInfo(status, section);
  return sheet.DoModal();
}
