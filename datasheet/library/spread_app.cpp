// The library's application object and its module.
#include "library/spread_app.h"

#include <platform/afx/module_state.h>
#include <platform/clipboard.h>
#include <platform/modules.h>

#include "document/spread_doc.h"
#include "library/sheet_handles.h"

bxCSpreadApp::bxCSpreadApp()
    : m_cfDatasheet(RegisterClipboardFormatA("Quendar Datasheet")),
      m_cfBiff3(RegisterClipboardFormatA("Biff3")),
      m_cfWk1(RegisterClipboardFormatA("Wk1")) {}

int bxCSpreadApp::RunEditor(bxCSpreadsheetDoc*&) { return 0; }

void bxCSpreadApp::Replot(bxCSpreadsheetDoc& sheet) const {
  if (m_replot) m_replot(sheet.m_dwOwner, dshHandleOf(&sheet));
}

bxCSpreadApp& dshApp() {
  static bxCSpreadApp app;
  return app;
}

HINSTANCE dshLibraryInstance() {
  static const HINSTANCE own = platform::ModuleForAddress(reinterpret_cast<const void*>(&dshLibraryInstance));
  return own;
}

bxCSheetModuleState::bxCSheetModuleState() : m_previous(AfxGetResourceHandle()) {
  AfxSetResourceHandle(dshLibraryInstance());
}

bxCSheetModuleState::~bxCSheetModuleState() { AfxSetResourceHandle(m_previous); }
