// The document's file commands on presentations the engine wrote, with the
// other subsystems' dialogs scripted and the views' side faked: Save of a
// read-only file goes to Save As, Save As of an older file hints first,
// Revert asks nothing of a never-saved document and leaves a document as
// it was when the file no longer reads, the optimizer does not start after
// Cancel or a cancelled save, Templates is off for a template, the import
// and export tables, the bitmap hint, the purge kinds of the master view,
// the progress of a large save and an export that Escape cancels.
#include <platform/afx/cmd_ui.h>
#include <platform/display.h>
#include <qnden50/undo.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>

#include "app_fixture.h"
#include "frame/status_bar.h"
#include "optimization_host.h"
#include "print_job.h"
#include "resources/file_command_ids.h"
#include "shell/main_wnd.h"

namespace {

using qndtest_app::AppTest;
using qndtest_app::Bytes;
using qndtest_app::Log;
using qndtest_app::WriteFixture;
using qndtest_app::WriteOlderFixture;

namespace fs = std::filesystem;

// The scripted answer of a file dialog: IDOK with a path, or a cancel.
struct PathAnswer {
  // Cancel by default, so an answer has to say IDOK before a command goes on.
  INT_PTR result = IDCANCEL;
  std::string path;
};

// Save dialogs are answered by the base class from the scripts; import and export dialogs take
// their answers from the queue here. Each call logs its arguments as one string, so a test can
// compare a whole dialog at once.
class FileDialogs : public qndtest_app::RecordingPickers {
 public:
  FileDialogs(Log& log, qndtest_app::Scripts& scripts) : RecordingPickers(log, scripts), log_(log) {}
  INT_PTR RunSaveFileDialog(BOOL asTemplate, LPCSTR ext, LPCSTR filter, LPCSTR title, LPCSTR key,
                            qndFileChoice& choice) override {
    // Logged ahead of the dialog's own entry, so the log shows how many message boxes had come up
    // by then: "boxes before 1" proves that a hint came first.
    if (boxCount) log_.push_back("boxes before " + std::to_string(boxCount()));
    return RecordingPickers::RunSaveFileDialog(asTemplate, ext, filter, title, key, choice);
  }
  // The filter is not logged, only the index chosen in it. The title and the key are separated by
  // a bar.
  INT_PTR RunImportFileDialog(LONG kind, LPCSTR, int index, LPCSTR title, LPCSTR key, CString& path) override {
    log_.push_back("Import " + std::to_string(kind) + " " + std::to_string(index) + " " + title + " | " + key);
    return Answer(path);
  }
  INT_PTR RunExportFileDialog(BOOL bitmap, LONG option, LPCSTR ext, LPCSTR, LPCSTR title, LPCSTR key,
                              CString& path) override {
    log_.push_back(std::string("Export ") + (bitmap ? "bitmap " : "save ") + std::to_string(option) + " " + ext + " " +
                   title + " | " + key);
    return Answer(path);
  }
  // Shared by import and export dialogs and used up from the front, one answer for each dialog.
  std::deque<PathAnswer> answers;
  std::function<size_t()> boxCount;

 private:
  INT_PTR Answer(CString& path) {
    // Without a scripted answer the dialog counts as cancelled and the caller's path stays
    // untouched.
    if (answers.empty()) return IDCANCEL;
    // Copied, not referenced, because the next line removes the element from the queue.
    const PathAnswer answer = answers.front();
    answers.pop_front();
    path = answer.path.c_str();
    return answer.result;
  }
  Log& log_;
};

class Publishing : public qndtest_app::RecordingWeb {
 public:
  explicit Publishing(Log& log) : RecordingWeb(log), log_(log) {}
  void RunOptimizationWizard(qndOptimizationHost* host) override {
    log_.push_back("RunOptimizationWizard");
    // Without a callback the wizard is only logged, which is enough for tests that ask whether it
    // started.
    if (wizard) wizard(host);
  }
  std::function<void(qndOptimizationHost*)> wizard;
  // Logs the kinds left out as a decimal number, chooses nothing and cancels, so the command
  // purges nothing.
  INT_PTR RunPurgeResourcesDialog(CWnd*, qxObject*, DWORD leftOut, DWORD* chosen) override {
    log_.push_back("RunPurgeResourcesDialog " + std::to_string(leftOut));
    *chosen = 0;
    return IDCANCEL;
  }
  void RunPrintJob(qndPrintJob*, CWnd*) override { log_.push_back("RunPrintJob"); }
  void RunDistributionWizard(qxObject* presentation) override {
    // A missing presentation gets an entry of its own, which fails a test that expects the plain
    // name.
    log_.push_back(presentation != nullptr ? "RunDistributionWizard" : "RunDistributionWizard null");
  }

 private:
  Log& log_;
};

// The views' side: what a test sets, and the inserts asked for.
class FakeViews : public qndViewServices {
 public:
  // The view passed to each call is ignored; the answers come from the members that a test sets,
  // whichever view is active.
  explicit FakeViews(Log& log) : log_(log) {}
  LONG InsertFile(CView*, LPCSTR path, LONG operation) override {
    log_.push_back("InsertFile " + std::string(path) + " " + std::to_string(operation));
    return insertResult;
  }
  qxObject* GetPageSelection(CView*) override { return pages; }
  qxObject* GetItemSelection(CView*) override { return items; }
  int GetPageKind(CView*) override { return pageKind; }
  int GetViewMode(CView*) override { return mode; }
  int GetLayer(CView*) override { return layer; }
  // With no job to give, the print commands take their failure path.
  std::unique_ptr<qndPrintJob> GetPrintJob(CView*) override { return nullptr; }

  // 0 lets an import succeed; another value, such as the 14 used below, makes the command report a
  // failure.
  LONG insertResult = 0;
  // Both lists are borrowed: the fixture owns them in lists_ and disposes of them when the test
  // ends.
  qxObject* pages = nullptr;
  qxObject* items = nullptr;
  int pageKind = 0;
  // 0 is the Slide mode and 1 the outline; in 2 slides can be exported but objects cannot.
  int mode = 0;
  // 0 is the presentation, 1 the masters and 2 the print masters.
  int layer = 0;

 private:
  Log& log_;
};

// What an update handler answered.
class RecordingCmdUI : public CCmdUI {
 public:
  void Enable(BOOL on) override {
    enabled = on;
    // This override replaces the base's Enable, so it has to set the flag itself that tells the
    // framework a handler has decided.
    m_bEnableChanged = TRUE;
  }
  void SetText(LPCSTR value) override { text = value; }
  // Neither TRUE nor FALSE, so a command whose handler did not answer fails a comparison with
  // either.
  int enabled = -1;
  std::string text;
};

class FileCommandsTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // Each fake is handed to the application, which owns it from then on; the plain pointers kept
    // here let the tests script it later.
    auto dialogs = std::make_unique<FileDialogs>(app->log, app->scripts);
    dialogs_ = dialogs.get();
    dialogs_->boxCount = [this] { return boxes_.size(); };
    app->m_neighbours.pickers = std::move(dialogs);
    auto web = std::make_unique<Publishing>(app->log);
    web_ = web.get();
    app->m_neighbours.web = std::move(web);
    auto views = std::make_unique<FakeViews>(app->log);
    views_ = views.get();
    app->m_neighbours.views = std::move(views);
    platform::user::SetMessageBoxHandler([this](const platform::user::MessageBoxRequest& request) {
      boxes_.push_back(request.text);
      // A box without a scripted answer gets the platform's default for its type, so a test queues
      // answers just for the boxes it cares about.
      if (answers_.empty()) return platform::user::DefaultMessageBoxAnswer(request.type);
      const int answer = static_cast<int>(answers_.front());
      answers_.pop_front();
      return answer;
    });
    // Comes last, so that the first document and window already find the fakes and the box handler
    // in place.
    ASSERT_TRUE(Start());
  }
  void TearDown() override {
    // The lists are engine objects, so they go before the base class takes the application down.
    for (qxObject* list : lists_) qxDisposeObject(list);
    lists_.clear();
    AppTest::TearDown();
    // Kept until the base has finished, so that a box raised meanwhile still gets an answer. It
    // must not stay longer, because the handler holds a pointer to this fixture.
    platform::user::SetMessageBoxHandler(nullptr);
  }
  bxCQndDoc* Open(const std::string& path) { return dynamic_cast<bxCQndDoc*>(app->OpenDocumentFile(path.c_str())); }
  // Runs the command through the document's command table.
  void Command(UINT id) {
    // The log and the boxes start afresh for each command, so a test sees what this one caused.
    // The queued answers are kept, since tests queue them before the call.
    app->log.clear();
    boxes_.clear();
    // TRUE means that a handler took the command, not that the command succeeded.
    ASSERT_TRUE(Doc()->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr)) << id;
  }
  RecordingCmdUI Update(UINT id) {
    RecordingCmdUI ui;
    ui.m_nID = id;
    // The result is not checked: without a handler `enabled` simply stays -1.
    Doc()->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
    return ui;
  }
  // A list of the presentation's pages of the walk, kept until the test ends.
  qxObject* ListOf(LONG kind, int count = 1000) {
    qxObject* list = nullptr;
    EXPECT_EQ(qxCreateObject(qxTypeObjectList, &list, nullptr), qxOK);
    qxIterator walk{};
    walk.kind = kind;
    qxObject* page = nullptr;
    int taken = 0;
    // Stops at the end of the walk or once `count` pages are taken, so ListOf(qxWalkSlides, 1)
    // holds just the first slide.
    for (LONG s = qxGetFirst(Doc()->GetPresentation(), &walk, &page); s == qxOK && page != nullptr && taken < count;
         s = qxGetNext(&walk, &page), ++taken) {
      qxPlacement append{};
      append.kind = 2;
      EXPECT_EQ(qxInsertObject(list, page, &append), qxOK);
    }
    lists_.push_back(list);
    return list;
  }
  bool Logged(const std::string& entry) const {
    return std::find(app->log.begin(), app->log.end(), entry) != app->log.end();
  }

  FileDialogs* dialogs_ = nullptr;
  FakeViews* views_ = nullptr;
  Publishing* web_ = nullptr;
  std::vector<qxObject*> lists_;
  // The boxes since the last command, and the answers they get in turn.
  std::vector<std::string> boxes_;
  std::deque<INT_PTR> answers_;
};

TEST_F(FileCommandsTest, SaveOfAReadOnlyFileOpensSaveAsAndWritesNothing) {
  const std::string path = PathOf("locked.qsd");
  WriteFixture(path, 2);
  // Set before the open, so the document knows that its file is read-only and Save goes to Save As
  // without trying to write or showing a box.
  ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
  ASSERT_NE(Open(path), nullptr);
  const std::string before = Bytes(path);
  Command(ID_FILE_SAVE);
  EXPECT_TRUE(Logged("RunSaveFileDialog"));
  EXPECT_TRUE(boxes_.empty());
  EXPECT_TRUE(Bytes(path) == before);
}

TEST_F(FileCommandsTest, SaveAsOfAnOlderFileHintsBeforeItsDialog) {
  const std::string path = PathOf("older.qsd");
  WriteOlderFixture(path);
  ASSERT_NE(Open(path), nullptr);
  ASSERT_NE(Doc()->GetFileFlags() & kQndFileOlderVersion, 0);
  Command(ID_FILE_SAVE_AS);
  ASSERT_EQ(boxes_.size(), 1u);
  // Compares only the first 54 characters, up to and including the line break; the rest of the
  // hint is left open.
  EXPECT_EQ(boxes_[0].substr(0, 54), "This presentation file was created in Quendar 2.1/3.0\n");
  // The whole log is compared: one box was already up when the dialog opened. The current file
  // below gives "boxes before 0".
  EXPECT_EQ(app->log, (Log{"boxes before 1", "RunSaveFileDialog"}));

  // A current file goes straight to the dialog.
  const std::string plain = PathOf("plain.qsd");
  WriteFixture(plain, 1);
  ASSERT_NE(Open(plain), nullptr);
  Command(ID_FILE_SAVE_AS);
  EXPECT_EQ(app->log, (Log{"boxes before 0", "RunSaveFileDialog"}));
}

TEST_F(FileCommandsTest, ASaveThatFailsKeepsTheFileSaysSoAndOffersSaveAs) {
  const std::string path = PathOf("kept.qsd");
  WriteFixture(path, 3);
  ASSERT_NE(Open(path), nullptr);
  Doc()->SetModifiedFlag(TRUE);
  const std::string before = Bytes(path);
  // The file became read-only after it was opened: the engine refuses to
  // replace it.
  ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
  Command(ID_FILE_SAVE);
  EXPECT_TRUE(Bytes(path) == before);
  EXPECT_EQ(boxes_.size(), 1u) << "the failure is told once";
  EXPECT_TRUE(Logged("RunSaveFileDialog"));
  // 2 is the value of IDCANCEL: the Save As offered after the failure was not completed.
  EXPECT_EQ(app->m_nLastCommandResult, 2);
  EXPECT_TRUE(Doc()->IsModified());
}

TEST_F(FileCommandsTest, RevertAsksNothingOfANeverSavedDocument) {
  ASSERT_TRUE(Doc()->IsNeverSaved());
  EXPECT_EQ(Update(ID_FILE_REVERT).enabled, FALSE);
  // Sent although the menu item is disabled, to show that the handler itself does nothing for such
  // a document.
  Command(ID_FILE_REVERT);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_TRUE(app->log.empty());
}

TEST_F(FileCommandsTest, RevertReadsTheFileAgainOrLeavesTheDocumentAsItWas) {
  const std::string path = PathOf("talk.qsd");
  WriteFixture(path, 2);
  bxCQndDoc* doc = Open(path);
  ASSERT_NE(doc, nullptr);
  // A change: a new slide, recorded for undo.
  qxObject* presentation = doc->GetPresentation();
  ASSERT_EQ(qxRecordUndo(presentation, nullptr, 5, nullptr), qxOK);
  qxObject* slide = nullptr;
  ASSERT_EQ(qxAddNewObject(presentation, nullptr, qxTypeSlide, &slide), qxOK);
  doc->SetModifiedFlag(TRUE);
  EXPECT_EQ(Update(ID_FILE_REVERT).enabled, TRUE);
  // Taken before the failed revert and compared after it, as the undo history has to survive too.
  LONG kind = 0, undone = 0;
  ASSERT_EQ(qxGetUndoState(presentation, &kind, &undone), qxOK);
  const CString title = doc->GetTitle();

  // The file was damaged meanwhile: one box naming it, and nothing changed.
  const std::string before = Bytes(path);
  // Half of the file still exists, so the revert finds it and fails while reading.
  fs::resize_file(path, fs::file_size(path) / 2);
  // One answer for two boxes: Yes goes to the question, and the message about the damaged file
  // gets the default.
  answers_.push_back(IDYES);
  Command(ID_FILE_REVERT);
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[0], "Are you sure you want to revert to the last saved version and lose all changes?");
  EXPECT_EQ(boxes_[1].find(path), 0u) << boxes_[1];
  EXPECT_EQ(Doc(), doc);
  // The same address means that the old presentation was not given up before the new one had been
  // read.
  EXPECT_EQ(doc->GetPresentation(), presentation);
  EXPECT_STREQ(doc->GetTitle(), title);
  EXPECT_STREQ(doc->GetPathName(), WinPath(path).c_str());
  EXPECT_TRUE(doc->IsModified());
  LONG kindAfter = 0, undoneAfter = 0;
  ASSERT_EQ(qxGetUndoState(presentation, &kindAfter, &undoneAfter), qxOK);
  EXPECT_EQ(kindAfter, kind);
  EXPECT_EQ(undoneAfter, undone);

  // Mended, the file comes back: two slides, unmodified.
  {
    // The stream closes at the end of the block, so the bytes are on disk before the revert reads
    // them.
    std::ofstream out(path, std::ios::binary);
    out << before;
  }
  answers_.push_back(IDYES);
  Command(ID_FILE_REVERT);
  EXPECT_EQ(boxes_.size(), 1u);
  // The old presentation has been replaced; from here on its address serves for comparison only.
  EXPECT_NE(doc->GetPresentation(), presentation);
  EXPECT_FALSE(doc->IsModified());
  EXPECT_STREQ(doc->GetPathName(), WinPath(path).c_str());
}

TEST_F(FileCommandsTest, TheOptimizerStartsOnlyAfterNoOrASuccessfulSave) {
  struct Case {
    const char* name;
    bool modified;
    INT_PTR answer;
    bool saveChosen;
    bool wizard;
  };
  for (const Case c : {Case{"unmodified", false, 0, false, true}, Case{"cancel", true, IDCANCEL, false, false},
                       Case{"no", true, IDNO, false, true}, Case{"yes, save cancelled", true, IDYES, false, false},
                       Case{"yes, saved", true, IDYES, true, true}}) {
    SCOPED_TRACE(c.name);
    // A never-saved document: Save goes to Save As.
    app->OnFileNew();
    Doc()->SetModifiedFlag(c.modified);
    // 0 stands for no answer, in the case where no question is expected.
    if (c.answer != 0) answers_.push_back(c.answer);
    if (c.saveChosen) {
      qndFileChoice choice;
      choice.path = PathOf("optimised.qsd").c_str();
      // Scripts the Save As that a Yes leads to. The case "yes, save cancelled" queues nothing
      // here, and the wizard must then stay closed.
      app->scripts.saves.push_back({IDOK, choice});
    }
    Command(ID_OPTIMIZER);
    EXPECT_EQ(boxes_.size(), c.modified ? 1u : 0u);
    if (c.modified) {
      EXPECT_EQ(boxes_[0], "This operation cannot be undone. Save presentation before proceeding?");
    }
    EXPECT_EQ(Logged("RunOptimizationWizard"), c.wizard);
  }
}

// The wizard's operations: the target is the presentation or the selected
// slides; applying clears the undo history first.
TEST_F(FileCommandsTest, TheOptimizerAppliesToItsTargetAndCannotBeUndone) {
  const std::string path = PathOf("talk.qsd");
  WriteFixture(path, 3);
  ASSERT_NE(Open(path), nullptr);
  qxObject* presentation = Doc()->GetPresentation();
  views_->pages = ListOf(qxWalkSlides, 1);
  // Gives the undo history something to lose, so that the state checked at the end means
  // something.
  ASSERT_EQ(qxRecordUndo(presentation, nullptr, 5, nullptr), qxOK);
  // Not a success value: should the callback not run, the check after the command fails.
  LONG status = -1;
  web_->wizard = [&](qndOptimizationHost* host) {
    // FALSE stands for the whole presentation and TRUE for the selected slides. The analysis below
    // uses the selection, while Apply works on the whole.
    EXPECT_EQ(host->Target(FALSE), presentation);
    EXPECT_EQ(host->Target(TRUE), views_->pages);
    qxOptimizeRecord record{};
    // The record carries its own size, filled in before it is handed over.
    record.size = sizeof record;
    EXPECT_EQ(host->Analyse(&record, TRUE), qxOK);
    status = host->Apply(&record, FALSE);
  };
  Command(ID_OPTIMIZER);
  EXPECT_EQ(status, qxOK);
  LONG kind = 0, undone = 0;
  ASSERT_EQ(qxGetUndoState(presentation, &kind, &undone), qxOK);
  EXPECT_EQ(kind, 1) << "the undo history was cleared";
}

TEST_F(FileCommandsTest, TemplatesIsDisabledForATemplate) {
  const std::string path = PathOf("look.qst");
  WriteFixture(path, 1);
  {
    // A template: one master, written as a template.
    qxObject* presentation = nullptr;
    ASSERT_EQ(qxCreateObject(qxTypePresentation, &presentation, nullptr), qxOK);
    qxObject* master = nullptr;
    ASSERT_EQ(qxAddNewObject(presentation, nullptr, qxTypeMaster, &master), qxOK);
    CString name(path.c_str());
    qxSaveRequest request{};
    request.targetKind = qx_target::kPath;
    // The request holds a pointer to the string, so `name` has to live until the save returns.
    request.name = &name;
    request.operation = 2103;
    request.container = presentation;
    ASSERT_EQ(qxSavePresentation(&request, nullptr), qxOK);
    // The test made this presentation itself and disposes of it before the application opens the
    // file.
    qxDisposeObject(presentation);
  }
  ASSERT_NE(Open(path), nullptr);
  ASSERT_TRUE(Doc()->IsTemplate());
  EXPECT_EQ(Update(ID_FILE_TEMPLATES).enabled, FALSE);
  const std::string plain = PathOf("plain.qsd");
  WriteFixture(plain, 1);
  ASSERT_NE(Open(plain), nullptr);
  EXPECT_EQ(Update(ID_FILE_TEMPLATES).enabled, TRUE);
  Command(ID_FILE_TEMPLATES);
  EXPECT_EQ(app->log.front(), "RunTemplateFileDialog 1");
}

TEST_F(FileCommandsTest, ImportsShowTheirFilterAtItsIndexAndInsertWithTheirOperation) {
  const std::string path = PathOf("talk.qsd");
  WriteFixture(path, 1);
  ASSERT_NE(Open(path), nullptr);
  struct Case {
    UINT id;
    int mode;
    const char* dialog;
    const char* insert;
  };
  // The file is not created: the scripted dialog returns its path, and the faked insert only logs
  // it.
  const std::string file = PathOf("in.any");
  for (const Case c : {
           Case{ID_IMPORT_PRESENTATION, 0, "Import 65540 3 Import Presentation | OPENDOC", "1100"},
           Case{ID_IMPORT_SLIDES, 0, "Import 65537 2 Import Slide | Slide", "1101"},
           Case{ID_IMPORT_PRINT_MASTERS, 0, "Import 65539 2 Import Print Master | Print Masters", "1112"},
           Case{ID_IMPORT_MASTERS, 0, "Import 65538 2 Import Master | Masters", "1104"},
           Case{ID_IMPORT_OBJECTS, 0, "Import 65536 2 Import Objects | Objects", "1102"},
           Case{ID_IMPORT_TEXT, 0, "Import 65541 3 Import Text | Quendar Presentation Text", "1106"},
           Case{ID_IMPORT_TEXT, 1, "Import 65541 3 Import Outline | Quendar Presentation Text", "1106"},
           // The datasheets' filter without its last bar, then the spreadsheets': nine bars.
           Case{ID_IMPORT_DATASHEET, 0, "Import 0 5 Import Datasheet | DataSheetImport", "1110"},
       }) {
    SCOPED_TRACE(c.dialog);
    // The two text cases share one command; in the outline, mode 1, the dialog's title says
    // Outline where it otherwise says Text.
    views_->mode = c.mode;
    dialogs_->answers.push_back({IDOK, file});
    Command(c.id);
    // Exactly two entries in this order: the dialog with its kind, filter index, title and key,
    // then the insert with the path and the operation.
    EXPECT_EQ(app->log, (Log{c.dialog, "InsertFile " + file + " " + c.insert}));
    EXPECT_TRUE(boxes_.empty());
  }
  views_->mode = 1;
  EXPECT_EQ(Update(ID_IMPORT_TEXT).text, "Ou&tline...");
  views_->mode = 0;
  EXPECT_EQ(Update(ID_IMPORT_TEXT).text, "&Text...");

  // An insert that fails names the file.
  views_->insertResult = 14;
  dialogs_->answers.push_back({IDOK, file});
  Command(ID_IMPORT_SLIDES);
  EXPECT_EQ(boxes_, std::vector<std::string>{"The import has failed.\n" + file +
                                              " does not contain the requested import type."});
  // A cancelled dialog inserts nothing.
  Command(ID_IMPORT_SLIDES);
  // The queue of answers is empty by now, so the dialog cancels and its own entry is the only one.
  EXPECT_EQ(app->log.size(), 1u);
}

TEST_F(FileCommandsTest, ExportsFollowTheirTableAndWriteWhatTheyName) {
  const std::string path = PathOf("talk.qsd");
  WriteFixture(path, 3);
  ASSERT_NE(Open(path), nullptr);
  views_->pages = ListOf(qxWalkSlides, 1);
  struct Case {
    UINT id;
    int layer;
    const char* dialog;
  };
  // No answers are queued, so these dialogs cancel and the log holds just their entry. For one and
  // the same slide command the layer picks the extension, the title and the key.
  for (const Case c : {
           Case{ID_EXPORT_SLIDE_BITMAPS, 0, "Export bitmap 1 bmp Export Presentation as Images | Slide"},
           Case{ID_EXPORT_SLIDES, 0, "Export save 1 qsv Export Slide | Slide"},
           Case{ID_EXPORT_SLIDES, 1, "Export save 1 qsm Export Master | Masters"},
           Case{ID_EXPORT_SLIDES, 2, "Export save 1 qsp Export Print Master | Print Masters"},
       }) {
    SCOPED_TRACE(c.dialog);
    views_->layer = c.layer;
    Command(c.id);
    EXPECT_EQ(app->log, Log{c.dialog});
  }
  views_->layer = 0;

  // The current slide as a slide file the engine reads back.
  const std::string slideFile = PathOf("one.qsv");
  dialogs_->answers.push_back({IDOK, slideFile});
  Command(ID_EXPORT_SLIDES);
  EXPECT_TRUE(fs::exists(slideFile));
  // Holds when the file has at least four bytes, so an empty file would fail here.
  EXPECT_EQ(Bytes(slideFile).substr(0, 4).size(), 4u);

  // Objects need an item selection and the Slide mode.
  EXPECT_EQ(Update(ID_EXPORT_OBJECTS).enabled, FALSE);
  qxObject* page = nullptr;
  qxIterator walk{};
  // Takes the selected slide out of the list; its top items then make up the item selection.
  walk.kind = qxWalkList;
  ASSERT_EQ(qxGetFirst(views_->pages, &walk, &page), qxOK);
  qxObject* items = nullptr;
  qxIterator onPage{};
  onPage.kind = qxWalkTopItems;
  ASSERT_EQ(qxCreateList(page, &onPage, &items), qxOK);
  // Hands the new list to the fixture, which disposes of it with the others.
  lists_.push_back(items);
  views_->items = items;
  EXPECT_EQ(Update(ID_EXPORT_OBJECTS).enabled, TRUE);
  views_->mode = 2;
  EXPECT_EQ(Update(ID_EXPORT_OBJECTS).enabled, FALSE);
  EXPECT_EQ(Update(ID_EXPORT_SLIDES).enabled, TRUE);
  views_->mode = 1;
  EXPECT_EQ(Update(ID_EXPORT_ALL_BITMAPS).enabled, FALSE) << "nothing exports from the outline";
  views_->mode = 0;
  const std::string objectFile = PathOf("shapes.qso");
  dialogs_->answers.push_back({IDOK, objectFile});
  Command(ID_EXPORT_OBJECTS);
  EXPECT_EQ(app->log, Log{"Export save 2 qso Export Objects | Objects"});
  EXPECT_TRUE(fs::exists(objectFile));
  Command(ID_EXPORT_OBJECT_BITMAPS);
  EXPECT_EQ(app->log, Log{"Export bitmap 2 bmp Export Objects as Bitmap | Objects"});
}

TEST_F(FileCommandsTest, SeveralSlidesAsBitmapsAreTheirFileNamesHintFirst) {
  const std::string path = PathOf("talk.qsd");
  WriteFixture(path, 3);
  ASSERT_NE(Open(path), nullptr);
  // One slide of three is selected, which means a single bitmap and no hint; exporting all of them
  // means several files and brings the hint up.
  views_->pages = ListOf(qxWalkSlides, 1);
  Command(ID_EXPORT_SLIDE_BITMAPS);
  EXPECT_TRUE(boxes_.empty()) << "one slide: " << (boxes_.empty() ? "" : boxes_[0]);
  Command(ID_EXPORT_ALL_BITMAPS);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].substr(0, 60), "Multiple slides are being exported as multiple bitmap files.");
  // The same dialog as for the selected slide, but with the key OPENDOC in place of Slide.
  EXPECT_EQ(app->log, Log{"Export bitmap 1 bmp Export Presentation as Images | OPENDOC"});
}

TEST_F(FileCommandsTest, PurgeLeavesMastersAloneInTheMasterView) {
  const std::string path = PathOf("talk.qsd");
  WriteFixture(path, 1);
  ASSERT_NE(Open(path), nullptr);
  // A master no slide uses is the only unused resource.
  qxObject* master = nullptr;
  ASSERT_EQ(qxAddNewObject(Doc()->GetPresentation(), nullptr, qxTypeMaster, &master), qxOK);
  DWORD unused = 0;
  ASSERT_EQ(qxQueryUnusedResources(Doc()->GetPresentation(), 0xFF, &unused), qxOK);
  // A precondition for the rest: one bit is set, 0x20, the bit of unused masters. It is the 32
  // logged for the master view below.
  ASSERT_EQ(unused, 0x20u);
  views_->pageKind = 0;
  EXPECT_EQ(Update(ID_PURGE_RESOURCES).enabled, TRUE);
  Command(ID_PURGE_RESOURCES);
  EXPECT_EQ(app->log, Log{"RunPurgeResourcesDialog 0"});
  EXPECT_EQ(app->m_nLastCommandResult, IDCANCEL);
  // On a master page the masters are left out, and as nothing else is unused the command is
  // disabled. Run all the same, it passes 32 as the kinds left out.
  views_->pageKind = 2;
  EXPECT_EQ(Update(ID_PURGE_RESOURCES).enabled, FALSE);
  Command(ID_PURGE_RESOURCES);
  EXPECT_EQ(app->log, Log{"RunPurgeResourcesDialog 32"});
}

TEST_F(FileCommandsTest, TheDistributionWizardRunsOnThePresentationLayerOnly) {
  const std::string path = PathOf("talk.qsd");
  WriteFixture(path, 1);
  ASSERT_NE(Open(path), nullptr);
  for (int layer : {0, 1, 2}) {
    views_->layer = layer;
    EXPECT_EQ(Update(ID_DISTRIBUTION_WIZARD).enabled, layer == 0) << layer;
  }
  Command(ID_DISTRIBUTION_WIZARD);
  // The entry without "null" also shows that the wizard was given the presentation.
  EXPECT_EQ(app->log, Log{"RunDistributionWizard"});
}

TEST_F(FileCommandsTest, PrintWithoutAPrintJobSaysSo) {
  const std::string path = PathOf("talk.qsd");
  WriteFixture(path, 1);
  ASSERT_NE(Open(path), nullptr);
  // The casts give both elements the one type that the initializer list needs.
  for (const UINT id : {static_cast<UINT>(ID_FILE_PRINT_DIALOG), static_cast<UINT>(ID_FILE_PRINT_NOW)}) {
    Command(id);
    EXPECT_EQ(boxes_, std::vector<std::string>{"Cannot print the document. Please verify that you have a printer "
                                                "installed, and a default printer set, and try again."});
    EXPECT_FALSE(Logged("RunPrintJob"));
  }
}

// The status bar's sink, remembering the positions shown and pressing
// Escape at one of them.
class WatchingSink : public bxCStatusProgressSink {
 public:
  WatchingSink(bxCStatusBar* bar, LONG escapeAt) : bxCStatusProgressSink(bar), m_escapeAt(escapeAt) {}
  void begin(const CHAR* text, LONG total) override {
    phases.emplace_back();
    bxCStatusProgressSink::begin(text, total);
  }
  LONG update(const CHAR* text, LONG value) override {
    // With 0 no key is pressed and the calls are not even counted. Otherwise the key goes in ahead
    // of the base's update, so that this very call can notice it.
    if (m_escapeAt > 0 && ++m_calls == m_escapeAt) {
      platform::display::InjectKey(VK_ESCAPE, true);
      platform::display::InjectKey(VK_ESCAPE, false);
    }
    const LONG answer = bxCStatusProgressSink::update(text, value);
    // A nonzero answer stops the operation, so its position does not count as shown.
    if (answer == 0 && !phases.empty()) phases.back().push_back(value);
    return answer;
  }
  // The positions shown, phase by phase.
  std::vector<std::vector<LONG>> phases;

 private:
  LONG m_escapeAt;
  // Runs on through all phases, so m_escapeAt counts updates from the start of the operation and
  // not of a phase.
  LONG m_calls = 0;
};

TEST_F(FileCommandsTest, ALargeSaveAsShowsRisingProgressAndEscapeLeavesAnExportUnwritten) {
  const std::string path = PathOf("large.qsd");
  WriteFixture(path, 200);
  ASSERT_NE(Open(path), nullptr);
  auto* frame = dynamic_cast<bxCMainWnd*>(app->m_pMainWnd);
  ASSERT_NE(frame, nullptr);
  // The application's own sink, put back at the end because those used in between are local to
  // their blocks.
  qxProgressSink* kept = app->m_pProgressSink;
  {
    // An escape count of 0 lets the save run to its end.
    WatchingSink sink(&frame->GetStatusBar(), 0);
    app->m_pProgressSink = &sink;
    qndFileChoice choice;
    choice.path = PathOf("copy.qsd").c_str();
    app->scripts.saves.push_back({IDOK, choice});
    Command(ID_FILE_SAVE_AS);
    EXPECT_TRUE(fs::exists(PathOf("copy.qsd"))) << testing::PrintToString(app->log) << testing::PrintToString(boxes_);
    size_t longest = 0;
    for (const std::vector<LONG>& phase : sink.phases) {
      EXPECT_TRUE(std::is_sorted(phase.begin(), phase.end())) << testing::PrintToString(phase);
      longest = std::max(longest, phase.size());
    }
    // With 200 slides at least one phase has to report ten positions, which a sink told only of
    // the start and the end would not see.
    EXPECT_GE(longest, 10u) << testing::PrintToString(sink.phases);
  }
  {
    // Escape in the middle of exporting the slides, and Yes to stopping:
    // nothing is left of it.
    views_->pages = ListOf(qxWalkSlides);
    // Escape comes with the fifth update, while the export is under way.
    WatchingSink sink(&frame->GetStatusBar(), 5);
    app->m_pProgressSink = &sink;
    const std::string out = PathOf("slides.qsv");
    dialogs_->answers.push_back({IDOK, out});
    const auto before = std::distance(fs::directory_iterator(folder), fs::directory_iterator());
    answers_.push_back(IDYES);
    Command(ID_EXPORT_SLIDES);
    EXPECT_EQ(boxes_, std::vector<std::string>{"Do you wish to abort this operation?"});
    EXPECT_FALSE(fs::exists(out));
    // The same number of entries as before the export: neither the named file nor a temporary one
    // was left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), before);
  }
  // The last sink was destroyed with its block, so the pointer is replaced before anything else
  // can report progress.
  app->m_pProgressSink = kept;
}

}  // namespace
