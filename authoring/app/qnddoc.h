// The presentation document: the engine's presentation object and what the
// program keeps beside it (the file's summary information, the per-page
// object-set tables, the file-state flags), opened, saved and auto-saved
// only through the engine's load and save entry points.
#pragma once

#include <platform/afx/document.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>
#include <qnden50/text.h>
#include <qndul50/propset.h>

#include "doc_views.h"
#include "pickup/picked_styles.h"

#include <array>
#include <map>
#include <memory>
#include <vector>

class CCmdUI;
class CView;
class bxCSpellDictionary;

// The summary information section's format id.
extern const FMTID FMTID_QndSummaryInformation;

// Sent to each of the document's views just before its presentation is
// disposed (lParam: the presentation): a view lets go of what it holds in
// it while that still exists.
#define QND_WM_PRESENTATION_CLOSING 0x0512

// The filter index a file dialog starts on: (count of "|" + 1) / 2.
int qndFilterIndex(LPCSTR filter);

// File flags of a load.
constexpr LONG kQndFileReadOnly = 1;
constexpr LONG kQndFileOlderVersion = 2;

// What another part of the program keeps for a document, made by its first
// user and deleted with the document (the colour scheme library's list).
class qndDocumentLibrary {
 public:
  virtual ~qndDocumentLibrary() = default;
};

class bxCQndDoc : public COleDocument {
  DECLARE_DYNCREATE(bxCQndDoc)
 public:
  bxCQndDoc();
  ~bxCQndDoc() override;

  BOOL OnNewDocument() override;
  BOOL OnOpenDocument(LPCSTR pathName) override;
  BOOL OnSaveDocument(LPCSTR pathName) override;
  void DeleteContents() override;
  void SetPathName(LPCSTR pathName, BOOL addToMRU = TRUE) override;
  BOOL IsModified() override { return m_bModified; }
  void SetModifiedFlag(BOOL modified = TRUE) override { m_bModified = modified; }
  void Serialize(CArchive& archive) override { COleDocument::Serialize(archive); }

  // 1 saved, 0 failed or nothing to do, -1 cancelled by a before-save dialog.
  LONG SaveFile(LPCSTR path, BOOL asTemplate, BOOL olderFormat, BOOL skipPrompts);
  BOOL SaveFileAs(LPCSTR suggested, BOOL asTemplate, BOOL rememberPath);
  void AutoSaveCheck();
  void ResetSummaryInfo();
  LONG StampSummaryInfoForSave();
  bxCPropertySection* GetSummaryInfoSection();
  // The Document Properties sheet over the file about to be saved at `path`
  // and the summary information: FALSE when the user cancelled.
  BOOL EditPropertiesBeforeSave(LPCSTR path);
  // The sheet over the file at `path` (none, or not written yet: what the
  // path alone tells) and the summary information: IDOK or IDCANCEL.
  INT_PTR RunPropertiesSheet(LPCSTR path);
  // The drawing style for new objects, its fill from the colour scheme.
  LONG ResetCurrentStyle();
  // The text format of the object becomes the current one when it can be read.
  void LoadCurrentTextFormat(qxObject* object);
  // Text style `number` of the presentation becomes the current format; -1
  // marks every entry not applicable (and answers 3).
  LONG LoadTextStyle(LONG number);
  const qxTextFormat& GetCurrentTextFormat() const { return m_currentTextFormat; }
  void SetCurrentTextFormat(const qxTextFormat& format) { m_currentTextFormat = format; }
  // Every entry the format gives (state 1) is given, with its value, in the
  // current text format, which new text takes.
  void MergeCurrentTextFormat(const qxTextFormat& format);
  const qxStyleAttrs& GetCurrentStyle() const { return m_currentStyle; }
  // The same record for the Tunepad, which changes it while nothing is selected.
  qxStyleAttrs& CurrentStyle() { return m_currentStyle; }
  void RemoveFromRecentFileSection(LPCSTR path);
  // Mails the document under another file name; its own path and modified
  // flag stay as they were.
  void SendMailAs(LPCSTR fileName);
  // Removes every OLE client item (the main window closing).
  void CloseAllItems();

  BOOL CreatePageSetTable(qxObject* page);
  BYTE* GetPageSetTable(qxObject* page);
  void SetCurrentSet(qxObject* page, LONG set);
  LONG GetCurrentSet(qxObject* page);

  // The speller and its dictionaries (doc_dictionaries.cpp). OpenSpeller:
  // 0 opened; 2 no speller library; 3 defaults not written or no main
  // dictionary; 4 no user dictionary; 5 no speller object.
  LONG OpenSpeller();
  void CloseSpeller();
  BOOL WriteDictionaryDefaults();
  BOOL WriteUserDictionaryDefaults();
  // The file names of the main (or user) dictionaries and the index in
  // use; 6 when none is configured.
  LONG ListDictionaries(std::vector<CString>& list, LONG* inUse, BOOL user);
  LONG ListUserDictionaries(std::vector<CString>& list, LONG* inUse);
  LONG SetDictionaryInUse(LONG index, BOOL user);
  LONG SetUserDictionaryInUse(LONG index);
  LONG SetMainDictionaryPath(LPCSTR path);
  void GetMainDictionaryPath(CString& path);
  LONG AddUserDictionary(LPCSTR path);
  LONG RemoveUserDictionary(LONG index);
  bxCSpellDictionary* GetSpeller() const;
  // Opens the speller and runs the Spelling dialog over the active view
  // with the scope (0 selected objects, 1 slide, 2 presentation); string
  // 46205 when the speller does not open. The dialog's result.
  INT_PTR CheckSpelling(LONG scope);

  // The file commands (doc_file_commands.cpp); Save and Save As also serve
  // the optimizer and auto-save, Purge the save's before-save prompt.
  void OnSaveCommand();
  void OnSaveAsCommand();
  void OnPurgeCommand();

  // The summary information callbacks of the engine's host table.
  static LONG CALLBACK ReadSummaryCallback(void* storage, void* document);
  static LONG CALLBACK WriteSummaryCallback(void* storage, void* document);
  static LONG CALLBACK ReadTitleCallback(void* storage, void* title, void* comments);

  qxObject* GetPresentation() const { return m_pPresentation; }
  // The styles the pick-up commands chose, from the presentation's picked item.
  bxCPickedStyles& GetPickedStyles() { return m_pickedStyles; }
  std::unique_ptr<qndDocumentLibrary>& SchemeLibrary() { return m_pSchemeLibrary; }
  bxCPropertySet& GetSummaryInfo() { return m_summaryInfo; }
  LONG GetFileFlags() const { return m_nFileFlags; }
  BOOL IsTemplate() const { return m_bIsTemplate; }
  BOOL IsNeverSaved() const { return m_bNeverSaved; }
  DWORD GetLastAutoSave() const { return m_dwLastAutoSave; }
  // The tab view shows the Template layer: saves go to the template path.
  BOOL m_bTemplateLayer = FALSE;
  CString m_strTemplatePath;

 protected:
  // The user name of "User Info" in the machine store; empty when missing.
  CString UserName() const;
  // The engine's load or save on behalf of this document, with the
  // application's progress object.
  LONG Load(LPCSTR path, qxObject** presentation, LONG* kind, LONG* flags);
  LONG Save(LPCSTR path, LONG operation);
  // Tells the views (QND_WM_PRESENTATION_CLOSING), then disposes the presentation.
  void ClosePresentation();

  std::map<qxObject*, std::unique_ptr<std::array<BYTE, 256>>> m_setTables;
  std::map<qxObject*, LONG> m_currentSets;
  qxObject* m_pPresentation = nullptr;
  qxTextFormat m_currentTextFormat{};
  qxStyleAttrs m_currentStyle{};
  bxCPropertySet m_summaryInfo;
  BOOL m_bIsTemplate = FALSE;
  CString m_strUndoWord;
  CString m_strRedoWord;
  BOOL m_bSummaryRead = FALSE;
  BOOL m_bNeverSaved = FALSE;
  LONG m_nFileFlags = 0;
  DWORD m_dwLastAutoSave = 0;
  std::unique_ptr<bxCSpellDictionary> m_pSpeller;
  std::unique_ptr<qndDocumentLibrary> m_pSchemeLibrary;
  bxCPickedStyles m_pickedStyles{[this] { return m_pPresentation; }};

  // The view the file commands work on, or null.
  CView* CommandView() const;
  DWORD PurgeKinds() const;
  void RunPrint(BOOL withDialog);
  afx_msg void OnUpdateSaveAs(CCmdUI* ui);
  afx_msg void OnCloseCommand();
  afx_msg void OnRevert();
  afx_msg void OnUpdateRevert(CCmdUI* ui);
  afx_msg void OnTemplates();
  afx_msg void OnPropertiesCommand();
  afx_msg void OnUpdateTemplates(CCmdUI* ui);
  afx_msg void OnImport(UINT id);
  afx_msg void OnUpdateImportText(CCmdUI* ui);
  afx_msg void OnExport(UINT id);
  afx_msg void OnUpdateExport(CCmdUI* ui);
  afx_msg void OnPrintCommand();
  afx_msg void OnPrintNowCommand();
  afx_msg void OnOptimizer();
  afx_msg void OnUpdatePurge(CCmdUI* ui);

  // Slide, show and edit commands (doc_slide_commands.cpp).
 public:
  // The Undo menu text of the kind: string 52152 + kind with "Undo" or "Redo".
  CString UndoMenuText(LONG kind, BOOL undone);
  // The recorded action's kind and undone flag; FALSE when they cannot be read.
  BOOL ReadUndoState(LONG* kind, LONG* undone);
  // Toggles the recorded action unless none (kind 0) or a cleared one (1) is there.
  void UndoRedo();
  // The page New Slide makes from the dialog's choice for the view; null
  // when the engine refused.
  qxObject* CreateNewPage(const qndCommandView& active, const qndNewSlideChoice& choice);
  // Set names of pages: the new entry's index, -1 without a table or free
  // entry among the first 63, -2 when the name exists (NULL: "Set n").
  static LONG AddSetName(qxObject* presentation, LPCSTR name);
  // Removes the name and deletes the items of that set; the default set
  // (entry 0) stays.
  static BOOL RemoveSetName(qxObject* presentation, LPCSTR name);
  // 1 renamed, 0 without a table or the old name, -1 when the new one exists.
  static LONG RenameSetName(qxObject* presentation, LPCSTR oldName, LPCSTR newName);
  // The request of a show over the main window (kind 1).
  static void FillPlayRequest(qxPlayRecord& play, qxObject* startPage, BOOL singlePage, BOOL narration,
                              HWND controller);
  // Starts the show (from the first slide when no page is given); the
  // application's loop steps it. TRUE when the engine started it.
  BOOL PlayShow(qxObject* startPage, BOOL singlePage, BOOL narration);
  // Browser preview of the presentation or from the page; without a
  // preview browser list nothing happens.
  void PreviewInBrowser(qxObject* presentation, qxObject* startPage);
  // A fresh folder for a preview's output in the temporary folder, its path
  // in `path`; the earlier slots but the two newest are emptied. FALSE when
  // none could be made. Without a path every slot is freed.
  static BOOL NewPreviewOutput(CString* path);
  // The folder the web pages' player files come from: the internet
  // components folder when the player was installed there, else the player
  // folder the engine ships beside itself.
  static CString PlayerFilesFolder(const CString& components);

 protected:
  afx_msg void OnEditUndo();
  afx_msg void OnUpdateEditUndo(CCmdUI* ui);
  afx_msg void OnUpdateUndoAction(CCmdUI* ui);
  afx_msg void OnUpdateRedoAction(CCmdUI* ui);
  afx_msg void OnHideDuringShow();
  afx_msg void OnUpdateHideDuringShow(CCmdUI* ui);
  afx_msg void OnNewSlide();
  afx_msg void OnSlideProperties();
  afx_msg void OnSlideTransition();
  afx_msg void OnUpdateSlideTransition(CCmdUI* ui);
  afx_msg void OnSlideSetup();
  afx_msg void OnSwitchMaster();
  afx_msg void OnUpdateSwitchMaster(CCmdUI* ui);
  afx_msg void OnDatasheets();
  afx_msg void OnPlay(UINT id);
  afx_msg void OnUpdatePlayCurrent(CCmdUI* ui);
  afx_msg void OnPreview(UINT id);
  afx_msg void OnUpdatePreviewCurrent(CCmdUI* ui);

  afx_msg void OnPaletteWizard();
  afx_msg void OnDistributionWizard();
  afx_msg void OnUpdateDistributionWizard(CCmdUI* ui);
  // 42082: the Slide Background dialog over the active view.
  afx_msg void OnSlideBackground();
  afx_msg void OnColorScheme();
  afx_msg void OnButtonStyle();
  afx_msg void OnAnimationWizard();
  // Find, Replace and the spelling commands (doc_text_commands.cpp).
  afx_msg void OnFind(UINT id);
  afx_msg void OnSpelling(UINT id);
  afx_msg void OnUpdateTextCommand(CCmdUI* ui);
  DECLARE_MESSAGE_MAP()
};
