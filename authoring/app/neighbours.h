// What the application and its document ask of the program's other
// subsystems: one interface per subsystem, named as the calls are named.
// Until a subsystem is built the program runs on stand-ins that answer
// through each call's own cancel or failure path; tests install recording
// fakes in their place.
#pragma once

#include <platform/afx/string.h>
#include <platform/afx/wnd.h>
#include <platform/types.h>

#include <memory>

#include "view_services.h"

class CMenu;
class CView;
class bxCSpellDictionary;
class qndOptimizationHost;
class qndPrintJob;
struct qxLoadRequest;
struct qxObject;

// Object properties: the clipboard format of in-process drags, the
// gradient editor's window class and the Slide Background dialog.
class qndObjectPropertiesServices {
 public:
  virtual ~qndObjectPropertiesServices() = default;
  // The format "Quendar 4.0 Application Info"; 0 on failure.
  virtual UINT RegisterAppInfoClipboardFormat();
  // Non-null on success; the stand-in registers a plain class.
  virtual LPCSTR RegisterGradEditClass();
  // The Slide Background dialog over the view's selected slides (a tabbed
  // view's current child): IDOK when it wrote their background. The
  // stand-in cancels.
  virtual INT_PTR RunSlideBackgroundDialog(CView* view, CWnd* parent);
};

// Outline, sorter and timeline: the start-up dialog and the Tip of the Day.
class qndOutlineServices {
 public:
  virtual ~qndOutlineServices() = default;
  // The start-up dialog (template 614) over the main window: 42083 to 42087
  // or IDCANCEL. The stand-in asks for the blank presentation or Open.
  virtual INT_PTR RunStartupDialog(CWnd* mainWnd, BOOL openLastEnabled);
  // The Tip of the Day dialog (template 800), modal.
  virtual void RunTipOfTheDay(CWnd* parent);
};

// What the option sheet reports besides its values.
struct qndOptionSheetResult {
  BOOL displayChanged = FALSE;  // what the views show changed
  BOOL startShow = FALSE;       // the show is to start
};

// Text formatting and option dialogs: the unit and formatted edit classes,
// registered for real by the defaults; the Toolbars dialog and the option
// sheet, which the stand-in cancels.
class qndTextFormattingServices {
 public:
  virtual ~qndTextFormattingServices() = default;
  virtual LPCSTR RegisterUnitEditClass();
  virtual LPCSTR RegisterFormattedEditClass();
  // The Toolbars dialog (template 810) over a copy of the Toolbars
  // preference: IDOK with the edited value, or IDCANCEL.
  virtual INT_PTR RunToolbarsDialog(CWnd* parent, DWORD* toolbars);
  // The option sheet built for the frame, loaded from and stored into the
  // presentation's options (a qxOptionsAttrs): IDOK with the new values.
  virtual INT_PTR RunOptionsSheet(CWnd* frame, void* options, qndOptionSheetResult* result);
  // The speller of the document's spelling runs; null when none can be
  // made. The default is the hunspell speller.
  virtual std::unique_ptr<bxCSpellDictionary> CreateSpellDictionary();
};

// Chart editing: the pictograph editor's window class.
class qndChartEditingServices {
 public:
  virtual ~qndChartEditingServices() = default;
  virtual LPCSTR RegisterPictographEditClass();
};

// What a template chooser or save dialog answered.
struct qndFileChoice {
  CString path;
  BOOL editTemplate = FALSE;       // the chooser: edit the template itself
  BOOL continueInOutline = FALSE;  // the chooser: go on in the outline
  BOOL olderFormat = FALSE;        // the save dialogs: "Save For Quendar 2.0/3.0"
};

// Resources and media pickers: the template chooser, the save dialogs and
// the media resources made from files and drops.
class qndPickerServices {
 public:
  virtual ~qndPickerServices() = default;
  // A media resource of the class (0xFFFF any) from what the load request
  // names: 0 with the resource, 0 with none when the source holds no
  // media, or a status. The stand-in answers 22 (not insertable here).
  virtual LONG MakeMediaResource(qxLoadRequest* request, DWORD resourceClass, qxObject** out);
  // bxCTemplateFileDialog (filter, mode 0 new, 1 templates command, 2
  // quick-start): IDOK with the choice, IDCANCEL. The stand-in cancels.
  virtual INT_PTR RunTemplateFileDialog(LPCSTR filter, LONG mode, qndFileChoice& choice);
  // The open dialog for presentations over `parent` with the filter: IDOK
  // with the chosen path, IDCANCEL. The stand-in is the plain common dialog.
  virtual INT_PTR RunOpenFileDialog(CWnd* parent, LPCSTR filter, CString& path);
  // bxCSaveFileDialog (template 611) or the template save dialog: IDOK with
  // the chosen path, IDCANCEL. The stand-in cancels.
  virtual INT_PTR RunSaveFileDialog(BOOL asTemplate, LPCSTR defaultExt, LPCSTR filter, LPCSTR title,
                                    LPCSTR folderKey, qndFileChoice& choice);
  // The import file dialog for the file kind, its filter shown at the
  // index, its folder remembered under the key: IDOK with the path. The
  // stand-in cancels.
  virtual INT_PTR RunImportFileDialog(LONG fileKind, LPCSTR filter, int filterIndex, LPCSTR title, LPCSTR folderKey,
                                      CString& path);
  // An export's file dialog: the bitmap export dialog, or the save dialog
  // with its export option (1 slides, 2 objects): IDOK with the path. The
  // stand-in cancels.
  virtual INT_PTR RunExportFileDialog(BOOL bitmap, LONG exportOption, LPCSTR defaultExt, LPCSTR filter, LPCSTR title,
                                      LPCSTR folderKey, CString& path);
};

// The browser preview's settings: the preview mode (0 automatic detection,
// 1 dynamic HTML, 2 static HTML), the Java switch of dynamic HTML, and the
// defined browsers with the chosen one.
class qndPreviewSettings {
 public:
  virtual ~qndPreviewSettings() = default;
  LONG m_nMode = 0;
  BOOL m_bUseJava = FALSE;
  // Marks the browser of command 210 to 230 as chosen.
  virtual void ChooseBrowser(UINT commandId) = 0;
  // The browser-definition dialog; TRUE when the browsers changed.
  virtual BOOL RunDefineBrowsers() = 0;
  // Puts the browser entries of the Preview in Browser submenu anew.
  virtual void RebuildBrowserMenu(CMenu* menu) = 0;
};

// Web components and publishing: the internet components catalogue, the
// preview control's class, the preview browser list and settings, and the
// palette wizard.
class qndWebServices {
 public:
  virtual ~qndWebServices() = default;
  // Creates the catalogue and gives it its folder; FALSE when it cannot be made.
  virtual BOOL CreateComponentsCatalogue(LPCSTR folder);
  virtual void DeleteComponentsCatalogue();
  virtual LPCSTR RegisterPreviewCtrlClass();
  // Loads the preview browser list from the machine store; FALSE when none.
  virtual BOOL LoadPreviewBrowsers();
  // Puts the browser entries into `menu` in front of command `beforeId`.
  virtual void AddBrowserEntries(CMenu* menu, UINT beforeId);
  virtual void SavePreviewBrowsers();
  // The application's preview settings; null while there are none.
  virtual qndPreviewSettings* GetPreviewSettings();
  // The palette wizard, without an owner window: constructed, run, destroyed.
  virtual void RunPaletteWizard();
  // The optimization wizard over the host's analyse, apply and target
  // operations. The stand-in does nothing.
  virtual void RunOptimizationWizard(qndOptimizationHost* host);
  // The Purge Unused Resources dialog on the presentation, not offering
  // the kinds of `leftOut`: IDOK with the chosen kinds. The stand-in cancels.
  virtual INT_PTR RunPurgeResourcesDialog(CWnd* parent, qxObject* presentation, DWORD leftOut, DWORD* chosen);
  // A new print job of the kind (0 slides, 1 outline, 2 handouts, 3
  // speaker notes); null without a printer. The stand-in has no printer.
  virtual std::unique_ptr<qndPrintJob> CreatePrintJob(LONG kind);
  // Runs the job on the window.
  virtual void RunPrintJob(qndPrintJob* job, CWnd* window);
};

// The media catalogue program, started through the hub library.
class qndMediaCatalogueServices {
 public:
  virtual ~qndMediaCatalogueServices() = default;
  // bxhExecuteApp of the hub: the catalogue starts with `commandLine`
  // ("-nosplash"...); FALSE without a hub library.
  virtual BOOL LaunchAmbrolex(LPCSTR commandLine, int showState);
};

// The slide editor's editing tools and commands: the slide-duration check
// of a placed medium and the dialogs of other subsystems that they run.
// The stand-ins of the dialogs cancel.
class qndEditingToolServices {
 public:
  virtual ~qndEditingToolServices() = default;
  // Offers to lengthen the item's slide when it is shorter than the
  // resource's medium. The stand-in leaves the timing alone.
  virtual void ExtendSlideDuration(CWnd* window, qxObject* item, qxObject* resource);
  // The Object Interaction dialog for an item of the page.
  virtual INT_PTR RunObjectInteraction(CWnd* parent, qxObject* item, qxObject* page);
  // The Convert To Image dialog: on IDOK the colour depth code (the
  // choice's index + 1) and the background colour.
  virtual INT_PTR RunConvertToImage(CWnd* parent, LONG* depthCode, COLORREF* background);
  // The Image Processing dialog for a picture resource; on IDOK the
  // resource the picture is to show (the same or another).
  virtual INT_PTR RunImageProcessing(CWnd* parent, qxObject* presentation, qxObject* resource, qxObject** result);
};

// The set the program runs on; each pointer is owned.
struct qndNeighbours {
  std::unique_ptr<qndObjectPropertiesServices> objectProperties;
  std::unique_ptr<qndOutlineServices> outline;
  std::unique_ptr<qndTextFormattingServices> textFormatting;
  std::unique_ptr<qndChartEditingServices> chartEditing;
  std::unique_ptr<qndPickerServices> pickers;
  std::unique_ptr<qndWebServices> web;
  std::unique_ptr<qndMediaCatalogueServices> mediaCatalogue;
  std::unique_ptr<qndEditingToolServices> editingTools;
  std::unique_ptr<qndViewServices> views;

  // Every subsystem by its stand-in.
  static qndNeighbours StandIns();
};

// The class a stand-in registers in place of a control class: a plain
// window class of that name, so that dialogs naming it still build.
LPCSTR qndRegisterPlainClass(LPCSTR className);
