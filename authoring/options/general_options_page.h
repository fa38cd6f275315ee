// The Options sheet's General page (template 641): pasted OLE objects,
// links, the main and user dictionaries, the outline's default master and
// text import, and the confirmation boxes the user switched off.
#pragma once

#include "options/options_page.h"

class bxCQndDoc;

class bxCGeneralOptionsPage : public bxCOptionsPage {
 public:
  // Reads the preferences; `doc` gives the dictionaries and the masters.
  explicit bxCGeneralOptionsPage(bxCQndDoc* doc);

  int m_bUpdateLinks = 0;
  // 0 converted to the program's own objects, 1 embedded as OLE objects.
  int m_nOleObjects = 0;
  // The main dictionary's file name, without its folder.
  CString m_strDictionary;
  CString m_strDefaultMaster;
  // 0 headings only, 1 all text.
  int m_nOutlineImport = 1;

  BOOL OnInitDialog() override;
  BOOL ValidateOptions() override;
  void ApplyOptions() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void FillDictionaries();
  void FillMasters();
  void OnUserDictionaries();
  void OnReenableConfirmations();

  bxCQndDoc* m_pDoc;
};
