/*
 * Runs two modal dialogs for the application and carries the tip setting between the preferences
 * and the dialog.
 */
#include "sorter/outline_services.h"

#include "app/qndapp.h"
#include "frame/startup_dlg.h"
#include "frame/tip_of_the_day_dlg.h"

namespace {

constexpr int kTipOnStartUp = 2;

}  // namespace

INT_PTR bxCOutlineServices::RunStartupDialog(CWnd* mainWnd, BOOL openLastEnabled) {
  bxCStartupDlg dialog(mainWnd);
  // The dialog's flag has the opposite sense of the argument.
  dialog.m_bNoRecentFile = openLastEnabled ? FALSE : TRUE;
  return dialog.DoModal();
}

void bxCOutlineServices::RunTipOfTheDay(CWnd* parent) {
  bxCQndApp* app = qndGetApp();
  CString folder;
  if (app != nullptr) app->GetDirectory("Exe", "", folder);
  // Without an application object the box starts checked, and nothing is stored afterwards.
  const BOOL show = app == nullptr || app->GetPreference(kTipOnStartUp) != 0;
  bxCTipOfTheDayDlg dialog(parent, folder, show);
  if (dialog.DoModal() == IDOK && app != nullptr) app->SetPreference(kTipOnStartUp, dialog.m_bShowOnStartUp ? 1 : 0);
}
