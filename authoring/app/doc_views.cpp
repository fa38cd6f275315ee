#include "doc_views.h"

#include <platform/user.h>
#include <platform/user/help.h>

#include "dialogs/new_slide_dlg.h"
#include "dialogs/slide_properties.h"
#include "qndapp.h"

namespace {

std::unique_ptr<qndDocViews>& Installed() {
  static std::unique_ptr<qndDocViews> views = std::make_unique<qndDocViews>();
  return views;
}

}  // namespace

qndDocViews& qndGetDocViews() { return *Installed(); }

void qndSetDocViews(std::unique_ptr<qndDocViews> views) {
  Installed() = views != nullptr ? std::move(views) : std::make_unique<qndDocViews>();
}

qndCommandView qndDocViews::ActiveChild() { return {}; }
void qndDocViews::EndTextEditing(const qndCommandView&) {}
void qndDocViews::RefreshSelectionTools(const qndCommandView&) {}
void qndDocViews::RefreshTunepad() {}
void qndDocViews::InvalidateSlideBar() {}
void qndDocViews::RestoreNotesFocus() {}

void qndDocViews::CloseHelp() {
  bxCQndApp* app = qndGetApp();
  if (app != nullptr && app->m_pMainWnd != nullptr) ::WinHelpA(app->m_pMainWnd->m_hWnd, nullptr, HELP_QUIT, 0);
}

// The panel is the object properties subsystem's.
std::unique_ptr<qndShowController> qndDocViews::CreateShowController(qxObject* presentation) {
  bxCQndApp* app = qndGetApp();
  if (app == nullptr || app->m_neighbours.objectProperties == nullptr) return nullptr;
  return app->m_neighbours.objectProperties->CreateShowController(app->m_pMainWnd, presentation);
}

INT_PTR qndDocViews::RunCreateNewSlide(qxObject* presentation, LONG pageKind, qxObject* selection,
                                       qndNewSlideChoice& choice) {
  bxCQndApp* app = qndGetApp();
  bxCCreateNewSlideDlg dialog(presentation, pageKind, app != nullptr ? app->m_pMainWnd : nullptr);
  dialog.m_pSelection = selection;
  const INT_PTR result = dialog.DoModal();
  if (result != IDOK) return result;
  choice.pageKind = dialog.m_nPageKind;
  choice.name = dialog.m_strName;
  choice.master = dialog.m_pMaster;
  choice.printMasterStyle = dialog.m_nPrintMasterStyle;
  choice.link = dialog.m_bLink;
  return IDOK;
}

INT_PTR qndDocViews::RunSlideProperties(qxObject* presentation, qxObject* pages) {
  bxCSlidePropertiesSheet sheet(presentation, pages, nullptr);
  return sheet.DoModal();
}
