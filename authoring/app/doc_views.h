// What the document's slide, show and edit commands ask of the view they
// work on (the tabbed view's current child) and the dialogs they run. The
// views live in libraries above this one: the slide editor installs the
// program's answers (bxUseSlideEditViews); tests install recording fakes.
#pragma once

#include <platform/afx/string.h>
#include <platform/types.h>

#include <memory>

class CView;
class CWnd;
class bxCNotifier;
class qndShowController;
struct qxObject;

// The active child view as the commands see it at one moment.
struct qndCommandView {
  CView* view = nullptr;
  int pageKind = 0;        // 0 slides, 1 print masters, 2 master pages
  int viewMode = 0;        // of the tabbed view: 0 Slide, 1 Outline, 2 Sorter
  BOOL slideEditor = FALSE;
  qxObject* port = nullptr;
  qxObject* pageSelection = nullptr;  // live lists of the view
  qxObject* itemSelection = nullptr;
  qxObject* currentPage = nullptr;    // the first selected page
  LONG walkKind = 7;                  // 7 slides, 8 masters, 9 print masters
};

// What the Create New Slide dialog answered.
struct qndNewSlideChoice {
  LONG pageKind = 0;
  CString name;
  qxObject* master = nullptr;
  LONG printMasterStyle = 100;  // 100: none
  BOOL link = FALSE;
};

class qndDocViews {
 public:
  virtual ~qndDocViews() = default;
  // The tabbed view's current child; an empty record without one.
  virtual qndCommandView ActiveChild();
  // A slide editor ends its text editing (its selection tool's command).
  virtual void EndTextEditing(const qndCommandView& view);
  // A slide editor brings its selection tools up to date.
  virtual void RefreshSelectionTools(const qndCommandView& view);
  // The Tunepad window shows the selection anew.
  virtual void RefreshTunepad();
  // The buttons of the main window's Slide bar are drawn anew.
  virtual void InvalidateSlideBar();
  // The speaker-notes view takes the focus back when it is editing text.
  virtual void RestoreNotesFocus();
  // Closes the help window before a show.
  virtual void CloseHelp();
  // The show controller (template 816) over the main window; null when none
  // can be made.
  virtual std::unique_ptr<qndShowController> CreateShowController(qxObject* presentation);

  // The Create New Slide dialog over the presentation for the page kind,
  // with the view's item selection (may be null): IDOK with the choice,
  // IDCANCEL, -1 when it could not be shown.
  virtual INT_PTR RunCreateNewSlide(qxObject* presentation, LONG pageKind, qxObject* selection,
                                    qndNewSlideChoice& choice);
  // The Slide Properties sheet on a page or a list of pages: IDOK once it
  // wrote them.
  virtual INT_PTR RunSlideProperties(qxObject* presentation, qxObject* pages);
  // The Slide Transition dialog on a page selection, which applies it on OK
  // as one undo step: IDOK, IDCANCEL, or -1 when none can be shown.
  virtual INT_PTR RunSlideTransition(qxObject*, qxObject*, qxObject* /*port*/) { return -1; }
  // The Slide Setup dialog on the presentation, which applies it on OK and
  // tells the views through the notifier: IDOK, IDCANCEL, or -1.
  virtual INT_PTR RunSlideSetup(qxObject*, bxCNotifier*) { return -1; }
};

// The views the commands ask; a stand-in that sees no view until one is
// installed.
qndDocViews& qndGetDocViews();
void qndSetDocViews(std::unique_ptr<qndDocViews> views);
