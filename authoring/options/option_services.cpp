#include "options/option_services.h"

#include "options/doc_properties_dlg.h"

INT_PTR bxCOptionServices::RunDocumentProperties(CWnd* parent, const CFileStatus& status,
                                                 bxCPropertySection* section, BOOL isTemplate) {
  bxCDocPropertiesDlg sheet(isTemplate, parent);
  sheet.SetFileInfo(status, section);
  return sheet.DoModal();
}
