// The commands the application answers itself and the small operations the
// main window and the document share around them.
#include <platform/afx/archive.h>
#include <platform/afx/cmd_ui.h>
#include <platform/afx/frame_wnd.h>
#include <platform/afx/menu.h>
#include <platform/afx/msg_map.h>
#include <platform/shell.h>

#include "qndapp.h"
#include "template_file_dialog.h"
#include "resources/quendar_ids.h"

void bxCQndApp::OnFileNew() {
  bxCTemplateFileDialog chooser(qndLoadString(IDS_TEMPLATE_FILTER), 0);
  if (chooser.DoModal() != IDOK) return;
  // Lets OpenDocumentFile load a template afresh even when that same file is already open;
  // otherwise it would return the open document.
  m_bOpenTemplateAsNew = TRUE;
  // A choice that the chooser does not report as a template is opened as an untitled document.
  m_bOpenAsUntitled = !chooser.IsTemplateChosen();
  CDocument* doc = OpenDocumentFile(chooser.GetPathName());
  // Both flags are cleared before the result is looked at, so a failed open does not leave them
  // set for the next one.
  m_bOpenTemplateAsNew = FALSE;
  m_bOpenAsUntitled = FALSE;
  if (doc != nullptr && chooser.m_bSpringboard && m_pMainWnd != nullptr)
    m_pMainWnd->PostMessage(WM_COMMAND, ID_VIEW_OUTLINE);
}

void bxCQndApp::OnFileOpen() {
  CString path;
  if (RunOpenFileDialog(path) != IDOK) return;
  // A file that could not be opened is not added.
  if (OpenDocumentFile(path) != nullptr) AddToRecentDocs(path);
}

void bxCQndApp::OnFilePrintSetup() { CWinApp::OnFilePrintSetup(); }

void bxCQndApp::OnAppExit() {
  // Sent, not posted, so the window has dealt with the close when this returns. The window may
  // still refuse, for instance when the user cancels saving.
  if (m_pMainWnd != nullptr && m_pMainWnd->GetSafeHwnd() != 0) m_pMainWnd->SendMessage(WM_CLOSE);
}

void bxCQndApp::OnTipOfTheDay() { m_neighbours.outline->RunTipOfTheDay(m_pMainWnd); }

void bxCQndApp::OnMediaCatalogue() { m_neighbours.mediaCatalogue->LaunchAmbrolex(" -nosplash", SW_SHOW); }

BOOL bxCQndApp::OnOpenRecentFile(UINT id) {
  // The entries' ids run in list order, so ID_FILE_MRU_FILE1 + 2 gives index 2, the third file. An
  // index beyond the list's size, or an empty entry, opens nothing.
  const int index = static_cast<int>(id) - ID_FILE_MRU_FILE1;
  if (m_pRecentFileList != nullptr && index >= 0 && index < m_pRecentFileList->GetSize()) {
    const CString path = (*m_pRecentFileList)[index];
    if (!path.IsEmpty()) OpenDocumentFile(path);
  }
  // TRUE marks the command as handled; FALSE would let the framework go on looking for another
  // handler.
  return TRUE;
}

// The preview commands do nothing, and leave their command UI alone, while
// the application has no preview settings.
void bxCQndApp::OnPreviewMode(UINT id) {
  // The mode is the distance of the id from the first one, so the ids in the range must stay
  // consecutive and in the order of the modes. OnUpdatePreviewMode uses the same sum to place the
  // check mark.
  if (qndPreviewSettings* settings = m_neighbours.web->GetPreviewSettings())
    settings->m_nMode = static_cast<LONG>(id - ID_PREVIEW_AUTO_DETECT);
}

void bxCQndApp::OnUpdatePreviewMode(CCmdUI* ui) {
  if (qndPreviewSettings* settings = m_neighbours.web->GetPreviewSettings())
    ui->SetCheck(settings->m_nMode == static_cast<LONG>(ui->m_nID - ID_PREVIEW_AUTO_DETECT) ? 1 : 0);
}

void bxCQndApp::OnPreviewJava() {
  if (qndPreviewSettings* settings = m_neighbours.web->GetPreviewSettings()) settings->m_bUseJava = !settings->m_bUseJava;
}

void bxCQndApp::OnUpdatePreviewJava(CCmdUI* ui) {
  if (qndPreviewSettings* settings = m_neighbours.web->GetPreviewSettings()) ui->SetCheck(settings->m_bUseJava ? 1 : 0);
}

void bxCQndApp::OnPreviewBrowser(UINT id) {
  if (qndPreviewSettings* settings = m_neighbours.web->GetPreviewSettings()) settings->ChooseBrowser(id);
}

void bxCQndApp::OnDefineBrowsers() {
  qndPreviewSettings* settings = m_neighbours.web->GetPreviewSettings();
  // The menu is rebuilt only when the dialog reports success, and the new list still counts when
  // the menu cannot be found.
  if (settings != nullptr && settings->RunDefineBrowsers()) {
    if (CMenu* menu = FindPreviewMenu()) settings->RebuildBrowserMenu(menu);
  }
}

void bxCQndApp::ForgetRecentFile(LPCSTR path) {
  if (path == nullptr) return;
  // The open dialog put the file among the shell's recent documents before it was read.
  platform::ForgetRecentDoc(path);
  // Tested only now, because the shell's entry has to go even when the program keeps no list of
  // its own.
  if (m_pRecentFileList == nullptr) return;
  // Runs from the end because Remove moves later entries down: going upwards, with matches at 1
  // and 2, the second would slip to 1 and be missed.
  for (int i = m_pRecentFileList->GetSize() - 1; i >= 0; --i)
    if (!(*m_pRecentFileList)[i].IsEmpty() && (*m_pRecentFileList)[i].CompareNoCase(path) == 0)
      m_pRecentFileList->Remove(i);
}

void bxCQndApp::WriteRecentFileList() {
  if (m_pRecentFileList != nullptr) m_pRecentFileList->WriteList();
}

CMenu* bxCQndApp::FindPreviewMenu() {
  if (m_pMainWnd == nullptr) return nullptr;
  const HMENU bar = ::GetMenu(m_pMainWnd->m_hWnd);
  CMenu* menu = bar != 0 ? CMenu::FromHandle(bar) : nullptr;
  if (menu == nullptr) return nullptr;
  // GetMenuItemCount reports failure as -1, which the test for fewer than two entries also
  // catches.
  const int count = static_cast<int>(menu->GetMenuItemCount());
  if (count < 2) return nullptr;
  // The menu searched is the last but one on the bar, for example index 7 of 9. Adding or moving a
  // top-level menu at the end of the bar therefore breaks this search.
  CMenu* tools = menu->GetSubMenu(count - 2);
  if (tools == nullptr) return nullptr;
  const int items = static_cast<int>(tools->GetMenuItemCount());
  for (int i = 0; i < items; ++i) {
    CMenu* sub = tools->GetSubMenu(i);
    // Ordinary entries and separators have no submenu.
    if (sub == nullptr) continue;
    const int subItems = static_cast<int>(sub->GetMenuItemCount());
    for (int j = 0; j < subItems; ++j)
      if (sub->GetMenuItemID(j) == ID_PREVIEW_CURRENT_SLIDE) return sub;
  }
  return nullptr;
}

void bxCQndApp::RefreshFrameCommandUI(CFrameWnd* frame) {
  if (frame == nullptr || frame->m_hWnd == 0) return;
  // The frame is not among its own descendants, so it gets the message separately. TRUE asks for
  // commands without a handler to be greyed.
  frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
  frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
}

UINT bxCQndApp::SerializeLongs(CArchive& archive, LONG* values, UINT count) {
  // Loading returns the bytes read, so a caller can compare them with count * sizeof(LONG), 12 for
  // three values; storing returns 0. The values go through as raw memory, so changing the count or
  // order changes the stored format.
  if (archive.IsLoading()) return archive.Read(values, count * sizeof(LONG));
  archive.Write(values, count * sizeof(LONG));
  return 0;
}
