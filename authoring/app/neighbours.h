// What the application and its document ask of the program's other
// subsystems: one interface per subsystem, named as the calls are named.
// Until a subsystem is built the program runs on stand-ins that answer
// through each call's own cancel or failure path; tests install recording
// fakes in their place.
#pragma once

#include <platform/afx/string.h>
#include <platform/afx/wnd.h>
#include <platform/types.h>

#include <qnden50/properties.h>
#include <qnden50/text.h>

#include <memory>
#include <vector>

#include "view_services.h"

class CMenu;
class CView;
class bxCPropertySection;
class bxCQndDoc;
struct CFileStatus;
class bxCSpellDictionary;
class qndOptimizationHost;
class qndPrintJob;
class qndShowController;
struct expExportSettings;
struct qxLoadRequest;
struct qxObject;

// Object properties: the clipboard format of in-process drags, the
// gradient editor's window class, the Slide Background, Color Scheme and
// Button Style dialogs.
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
  // The Color Scheme dialog (template 729) over the view's page selection:
  // IDOK once a scheme was applied. The stand-in cancels.
  virtual INT_PTR RunColorSchemeDialog(CView* view, CWnd* parent);
  // The Button Style dialog (template 790) over the active view's current
  // page and item selection: IDOK once applied. The stand-in cancels.
  virtual INT_PTR RunButtonStyleDialog(CWnd* parent);
  // The Animation Wizard (template 791) over the presentation: IDOK once a
  // style was applied. The stand-in cancels.
  virtual INT_PTR RunAnimationWizard(CWnd* parent, qxObject* presentation);
  // The slide show control panel (template 816) over the parent, for the
  // show of the presentation; null when none can be made. The stand-in
  // makes none.
  virtual std::unique_ptr<qndShowController> CreateShowController(CWnd* parent, qxObject* presentation);
  // The Object Properties sheet (template 779) over the item selection and
  // the view port: IDOK once its values are applied. The stand-in cancels.
  virtual INT_PTR RunObjectPropertiesSheet(CWnd* parent, qxObject* selection, qxObject* viewPort);
  // The Object Transition dialog (template 623) over the item selection:
  // unless cancelled its transition is applied to the presentation's items,
  // `applied` FALSE when that failed. The stand-in cancels.
  virtual INT_PTR RunObjectTransitionDialog(CWnd* parent, qxObject* selection, qxObject* presentation,
                                            BOOL* applied);
  // The Object Interaction dialog (template 688) over the selection, its
  // page and the view; the dialog applies its own changes. The stand-in
  // cancels.
  virtual INT_PTR RunObjectInteractionDialog(CView* view, qxObject* selection, qxObject* page);
  // The same dialog over a record of its own and a page (an image map's
  // area has no item): IDOK with the edited record in `record`. The
  // stand-in cancels.
  virtual INT_PTR RunObjectInteractionRecordDialog(CWnd* parent, qxActionProps& record, qxObject* page);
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
  BOOL optionsChanged = FALSE;  // a value of the show options block differs from what was loaded
};

// Text formatting dialogs: the unit and formatted edit classes, registered
// for real by the defaults; the Toolbars dialog, which the stand-in cancels.
class qndTextFormattingServices {
 public:
  virtual ~qndTextFormattingServices() = default;
  virtual LPCSTR RegisterUnitEditClass();
  virtual LPCSTR RegisterFormattedEditClass();
  // The Toolbars dialog (template 810) over a copy of the Toolbars
  // preference: IDOK with the edited value, or IDCANCEL.
  virtual INT_PTR RunToolbarsDialog(CWnd* parent, DWORD* toolbars);
  // The Switch Master dialog (template 687) over the presentation's masters,
  // `master` in: the one the slides share, null when they differ or have
  // none (nothing is shown chosen). IDOK with `master` the slides' new
  // master, kLinkClear for "Blank  Slide", null when nothing was chosen.
  // The stand-in cancels.
  virtual INT_PTR RunSwitchMasterDialog(CWnd* parent, qxObject* presentation, qxObject** master);
  // The Font (0), Paragraph (1) or Bullet (2) dialog over the presentation
  // on the format given: IDOK with the format edited and `layoutChanged`
  // set when a changed value moves the text. The stand-in cancels.
  virtual INT_PTR RunTextFormatDialog(int dialog, CWnd* parent, qxObject* presentation, qxTextFormat* format,
                                      BOOL* layoutChanged);
  // The Text Formats dialog (template 639) over the presentation's text
  // styles, the style given shown first: IDOK once its apply step ran, with
  // that step's status (0 when the changed styles were written). The
  // stand-in cancels.
  virtual INT_PTR RunTextFormatsDialog(CWnd* parent, qxObject* presentation, LONG style, LONG* applyStatus);
  // The Remove Format Overrides dialog (template 727) over the overrides
  // the text has: IDOK with `overrides` set to those the user keeps. The
  // stand-in cancels.
  virtual INT_PTR RunRemoveOverridesDialog(CWnd* parent, LONG* overrides);
  // Find (template 685) or, with `replace`, Replace (684) over the
  // document's active view. The stand-in cancels.
  virtual INT_PTR RunFindDialog(BOOL replace, CWnd* parent);
  // The Spelling dialog (template 686) over the active view, the
  // document's speller open; scope 0 the selected objects, 1 the slide, 2
  // the presentation. The stand-in cancels.
  virtual INT_PTR RunSpellingDialog(LONG scope, CWnd* parent);
  // The speller of the document's spelling runs; null when none can be
  // made. The default is the hunspell speller.
  virtual std::unique_ptr<bxCSpellDictionary> CreateSpellDictionary();
};

// Option dialogs: the Options sheet and the Document Properties sheet.
class qndOptionServices {
 public:
  // The Options sheet's tabs that a caller shows alone.
  static constexpr int kAllPages = -1;
  static constexpr int kPrintPage = 5;

  virtual ~qndOptionServices() = default;
  // The Options sheet (template 752) over the document. With `options` (the
  // presentation's show options as read with every field) its pages start
  // from them and, after IDOK, the block holds what the user set, every
  // field it covers given; without, the show options are not shown. A
  // page other than kAllPages leaves only that tab enabled. IDOK with
  // `result` filled, IDCANCEL, or -1 when the sheet could not be made (it
  // is then not shown). The stand-in cancels.
  virtual INT_PTR RunOptionsSheet(CWnd* parent, bxCQndDoc* doc, qxOptionsAttrs* options, int onlyPage,
                                  qndOptionSheetResult* result);
  // The Document Properties sheet (template 753) over the file's status
  // and the summary section, which it changes on OK only: IDOK or
  // IDCANCEL. The stand-in cancels.
  virtual INT_PTR RunDocumentProperties(CWnd* parent, const CFileStatus& status, bxCPropertySection* section,
                                        BOOL isTemplate);
};

// Chart editing: the pictograph editor's window class and the chart
// dialogs of the slide editor's chart commands (stand-ins: defined in
// neighbours_editor.cpp).
class qndChartEditingServices {
 public:
  virtual ~qndChartEditingServices() = default;
  virtual LPCSTR RegisterPictographEditClass();
  // The Select Datasheet dialog (template 743): IDOK with the chosen sheet
  // (0 for none). The stand-in cancels.
  virtual INT_PTR RunSelectDatasheetDialog(CWnd* parent, qxObject* presentation, DWORD* sheet);
  // The datasheet editor over a new chart's sheet (qxEditDatasheet): the
  // engine's status, `changed` 1 when the user accepted.
  virtual LONG EditNewChartDatasheet(qxObject* presentation, qxObject* chart, DWORD sheet, CWnd* owner,
                                     LONG* changed);
  // The chart datasheet editing step over the selected item and the view:
  // the engine's datasheet editor on the item's own sheet; its status.
  virtual LONG EditChartDatasheet(qxObject* presentation, qxObject* item, CWnd* view);
  // The Define Pictograph dialog (template 826) over the presentation, on a
  // new pictograph record when one is given: IDOK when confirmed. The
  // stand-in cancels.
  virtual INT_PTR RunDefinePictographDialog(CWnd* parent, qxObject* presentation, qxObject* pictograph);
  // The Chart Properties sheet (template 701) editing the chart: IDOK when
  // confirmed. The stand-in cancels.
  virtual INT_PTR RunChartPropertiesSheet(CWnd* parent, qxObject* chart);
  // The chart gallery wizard on the chart: IDOK with the chosen chart
  // format file. The stand-in cancels.
  virtual INT_PTR RunChartGallery(CWnd* parent, qxObject* chart, CString& formatFile);
  // ApplyChartFormatFromFile: the stored chart format applied to the chart;
  // 0 when done.
  virtual LONG ApplyChartFormatFromFile(qxObject* chart, LPCSTR formatFile, qxObject* presentation);
  // The Datasheets dialog (template 824) over the presentation's
  // datasheets. The stand-in cancels.
  virtual INT_PTR RunDatasheetsDialog(CWnd* parent, qxObject* presentation);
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
  // bxCReapplyDlg (template 720), told whether text is selected: 98
  // Reapply, 99 Modify, IDCANCEL. The stand-in cancels.
  virtual INT_PTR RunReapplyDialog(CWnd* parent, BOOL textSelected);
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
  // The chosen browser's name and command; FALSE when none is chosen.
  virtual BOOL GetCurrentBrowser(CString& name, CString& command);
  // Starts the chosen browser on the address; FALSE when nothing started.
  virtual BOOL LaunchCurrentBrowser(LPCSTR address);
};

// One hot spot of the Image Map dialog: its kind (1 rectangle, 2 ellipse,
// 3 polygon; the command skips any other), its points in pixels at 100 %
// from the base picture's top-left corner (a rectangle's and an ellipse's
// left-top and right-bottom corners, both inside the shape) and its
// interaction.
struct qndImageMapHotSpot {
  LONG kind = 0;
  std::vector<POINT> points;
  qxActionProps interaction{};
};

// What the internet component dialogs edit: a component's settings, made
// for a component or empty.
class qndComponentRecord {
 public:
  virtual ~qndComponentRecord() = default;
  virtual BOOL IsValid() = 0;
  // Writes the record into the component; TRUE when done.
  virtual BOOL UpdateComponent(qxObject* component) = 0;
  // A new component of the record on the view's current page; TRUE when made.
  virtual BOOL InsertComponent(CView* view) = 0;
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
  // Fills the web export request from the presentation's publishing
  // settings; FALSE when there are none, as in the stand-in.
  virtual BOOL FillPublishingRequest(qxObject* presentation, expExportSettings* request);
  // The Distribution Wizard on the presentation, run to its end. The
  // stand-in does nothing.
  virtual void RunDistributionWizard(qxObject* presentation);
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
  // The Image Map dialog (template 337) over the base picture with the
  // hot spots given: IDOK with the hot spots as the user left them. The
  // stand-in cancels.
  virtual INT_PTR RunImageMapDialog(CWnd* parent, qxObject* picture, std::vector<qndImageMapHotSpot>& spots);
  // The add-in host creates the component of the component bar's entry at
  // the index with the creation values; TRUE when made. The stand-in has no
  // components.
  virtual BOOL CreateToolbarComponent(int index, const void* values, CView* view);
  // A record for the component (none: an empty one); null when none can be
  // made, as in the stand-in.
  virtual std::unique_ptr<qndComponentRecord> MakeComponentRecord(qxObject* component);
  // The insert dialog (0), the component gallery (1) or the edit dialog (2)
  // on the record: IDOK when confirmed. The stand-in cancels.
  virtual INT_PTR RunComponentDialog(int dialog, CWnd* parent, qndComponentRecord& record);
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
  // The Object Interaction dialog for an item of the page, through the
  // object properties service.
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
  std::unique_ptr<qndOptionServices> options;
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
