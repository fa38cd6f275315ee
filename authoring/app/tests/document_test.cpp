// The document on presentations the engine wrote: the summary information
// read, built and stamped (olefile judges what a save wrote), read-only and
// older files, auto-save on the virtual clock, and failed loads and saves
// that leave the file and the document as they were.
#include <platform/clock.h>
#include <platform/files.h>
#include <platform/shell.h>
#include <qnden50/properties.h>
#include <qndul50/settings.h>
#include <qndtest/outside_tools.h>

#include <algorithm>
#include <memory>
#include <fstream>
#include <iterator>

#include "app_fixture.h"
#include "resources/file_command_ids.h"
#include "shell/main_wnd.h"

namespace {

using qndtest_app::AppTest;
using qndtest_app::Bytes;
using qndtest_app::WriteFixture;
using qndtest_app::WriteOlderFixture;

// Property id of the revision number in the standard summary information set. The tests below pass
// the other ids as plain numbers: 2 is the title, 4 the author, 6 the description, 7 the template
// and 8 the last author.
constexpr DWORD kRevision = 9;
// The damaged-file test compares the whole message box with the path, a blank line and this text,
// so it has to match the shown wording letter for letter.
const char* const kCannotRead =
    "Could not read the presentation file. It is either corrupt or it is not an Quendar Presentation file.";

// "revision|author|last author" as olefile reads the file's summary, or the
// properties of the ids given ("2 7").
std::string OlefileSummary(const std::string& path, const std::string& ids = "") {
  // The variable may be unset, and a std::string cannot be built from a null pointer, so that case
  // falls back to an empty folder name.
  const char* data = std::getenv("QND_TEST_DATA");
  const std::string script = std::string(data != nullptr ? data : "") + "/summary_props.py";
  // The ids stay outside the quotes so that "2 7" reaches the script as two arguments, while
  // script and path are quoted to stay one argument each.
  std::string out = qndtest::CommandOutput("/usr/bin/python3 '" + script + "' '" + path + "' " + ids);
  while (!out.empty() && out.back() == '\n') out.pop_back();
  // With the trailing newlines gone, the answer compares equal to a plain literal such as "2|Ada
  // Byron|Ada Byron".
  return out;
}

// Writes the name that summaries take their authors from. A failed assertion returns from this
// helper alone; the calling test goes on.
void SetUserName(LPCSTR name) {
  bxCMachineRegSettings machine;
  ASSERT_TRUE(machine.WriteString("User Info", "User Name", name));
}

// Tells an absent property from an empty one: "(none)" means that there is no section or no such
// property, "" that the property is there without text.
std::string Text(bxCQndDoc* doc, DWORD id) {
  bxCPropertySection* section = doc->GetSummaryInfoSection();
  return section != nullptr && section->FindProperty(id) != nullptr ? section->GetPropertyText(id) : "(none)";
}

// What a benchmark or a tool does: settings and an engine context, no
// window, a document that opens and saves by path.
TEST_F(AppTest, TheDocumentOpensAndSavesWithoutAWindow) {
  // This test uses the plain AppTest and does not call Start, so it brings up the settings and
  // then the engine context itself, and takes them down in the reverse order at the end.
  ASSERT_TRUE(app->CreateSettings());
  ASSERT_EQ(app->OpenEngineContext(), qxOK);
  const std::string path = PathOf("plain.qsd");
  const std::string saved = PathOf("saved.qsd");
  WriteFixture(path, 4);
  {
    // The inner block destroys the document while the engine context and the settings still exist.
    bxCQndDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
    // The last argument asks for no prompts, which suits a document without a window. A result of
    // 1 means that the file was written.
    EXPECT_EQ(doc.SaveFile(saved.c_str(), FALSE, FALSE, TRUE), 1);
    EXPECT_TRUE(doc.OnOpenDocument(saved.c_str()));
    // The fixture has no revision; the one save counted from 0 to 1, and the second open read that
    // 1 back from the saved file.
    EXPECT_EQ(Text(&doc, kRevision), "1");
    doc.DeleteContents();
  }
  EXPECT_EQ(app->CloseEngineContext(), qxOK);
  app->DeleteSettings();
}

// The user name is written before Start, so it is already in place when the application makes its
// first document, the one Doc() gives to tests that open nothing.
class DocumentTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    SetUserName("Ada Byron");
    ASSERT_TRUE(Start());
  }
  // Gives null both when the open fails and when the result is another kind of document, so
  // callers assert on it before use.
  bxCQndDoc* Open(const std::string& path) { return dynamic_cast<bxCQndDoc*>(app->OpenDocumentFile(path.c_str())); }
};

TEST_F(DocumentTest, AFileWithoutSummaryTakesItsAuthorsFromUserInfo) {
  const std::string path = PathOf("plain.qsd");
  WriteFixture(path, 2);
  bxCQndDoc* doc = Open(path);
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(Text(doc, 4), "Ada Byron");
  EXPECT_EQ(Text(doc, 8), "Ada Byron");
  // Empty and not "(none)": the summary built for the file has a revision property, but no number
  // is stamped until a save.
  EXPECT_EQ(Text(doc, kRevision), "");
  // Filling in the missing authors does not count as a change by the user.
  EXPECT_FALSE(doc->IsModified());
  EXPECT_FALSE(doc->IsNeverSaved());
}

// The engine tells the presentation's owner of every change, so that closing
// asks to save; a save makes it unchanged again.
TEST_F(DocumentTest, AChangeThroughTheEngineMarksTheDocumentModifiedUntilSaved) {
  const std::string path = PathOf("changed.qsd");
  WriteFixture(path, 2);
  bxCQndDoc* doc = Open(path);
  ASSERT_NE(doc, nullptr);
  ASSERT_FALSE(doc->IsModified());
  // The change is made in the engine and not with SetModifiedFlag, so IsModified below shows
  // whether the news of it reached the document.
  qxPresentationProps props{};
  props.modifiedState = qxStateValid;
  props.modified = 1;
  ASSERT_EQ(qxSetObjectProperties(doc->GetPresentation(), &props), qxOK);
  EXPECT_TRUE(doc->IsModified());
  ASSERT_TRUE(doc->DoFileSave());
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(DocumentTest, SavesStampTheRevisionThatOlefileReads) {
  QND_REQUIRE_PROGRAMS("python3");
  const std::string path = PathOf("stamped.qsd");
  WriteFixture(path, 2);
  // The script's answer for a file without a summary. It shows that the revision and the authors
  // found later come from the saves alone.
  EXPECT_EQ(OlefileSummary(path), "none");
  bxCQndDoc* doc = Open(path);
  ASSERT_NE(doc, nullptr);
  ASSERT_EQ(doc->SaveFile(path.c_str(), FALSE, FALSE, FALSE), 1);
  ASSERT_EQ(doc->SaveFile(path.c_str(), FALSE, FALSE, FALSE), 1);
  EXPECT_EQ(OlefileSummary(path), "2|Ada Byron|Ada Byron");

  // The summary comes back from the file: another user opens it and saves.
  SetUserName("Grace Hopper");
  // Opening does not stamp: the revision is still 2 afterwards. The next save makes it 3, replaces
  // the last author and keeps the first one.
  ASSERT_TRUE(doc->OnOpenDocument(path.c_str()));
  EXPECT_EQ(Text(doc, kRevision), "2");
  ASSERT_EQ(doc->SaveFile(path.c_str(), FALSE, FALSE, FALSE), 1);
  EXPECT_EQ(OlefileSummary(path), "3|Ada Byron|Grace Hopper");

  // A revision that is no number counts as 0.
  ASSERT_TRUE(doc->GetSummaryInfoSection()->SetPropertyValue(kRevision, "abc"));
  ASSERT_EQ(doc->SaveFile(path.c_str(), FALSE, FALSE, FALSE), 1);
  // The save adds 1 to that 0, so the file gets 1 and not 4, and both authors stay as they were.
  EXPECT_EQ(OlefileSummary(path), "1|Ada Byron|Grace Hopper");
}

// The document is reopened after each save, so IsTemplate tells what the open found and not what
// the save was asked for. The extension and the TRUE given to SaveFile are the same both times;
// the added master makes the difference.
TEST_F(DocumentTest, ATemplateWithAMasterOpensAsATemplateUnlessOpenedUntitled) {
  const std::string path = PathOf("design.qst");
  bxCQndDoc* doc = Doc();
  // Without a master the file is no template.
  ASSERT_EQ(doc->SaveFile(path.c_str(), TRUE, FALSE, FALSE), 1);
  ASSERT_TRUE(doc->OnOpenDocument(path.c_str()));
  EXPECT_FALSE(doc->IsTemplate());
  qxObject* master = nullptr;
  ASSERT_EQ(qxAddNewObject(doc->GetPresentation(), nullptr, qxTypeMaster, &master), qxOK);
  ASSERT_EQ(doc->SaveFile(path.c_str(), TRUE, FALSE, FALSE), 1);
  ASSERT_TRUE(doc->OnOpenDocument(path.c_str()));
  EXPECT_TRUE(doc->IsTemplate());
  // The flag belongs to the application and not to the document, so it is put back right after the
  // one open that should see it.
  app->m_bOpenAsUntitled = TRUE;
  ASSERT_TRUE(doc->OnOpenDocument(path.c_str()));
  app->m_bOpenAsUntitled = FALSE;
  EXPECT_FALSE(doc->IsTemplate());
}

TEST_F(DocumentTest, TheTitleOfASavedSummaryIsTheFilesTitle) {
  const std::string path = PathOf("kept.qsd");
  WriteFixture(path, 1);
  bxCQndDoc* doc = Open(path);
  ASSERT_NE(doc, nullptr);
  ASSERT_TRUE(doc->GetSummaryInfoSection()->SetPropertyValue(2, "Quarterly Review"));
  ASSERT_TRUE(doc->GetSummaryInfoSection()->SetPropertyValue(6, "Figures for the board"));
  ASSERT_EQ(doc->SaveFile(path.c_str(), FALSE, FALSE, FALSE), 1);
  qxFileSummary summary;
  // Reads the summary straight from the file, without the document: property 2 arrives as the
  // title and property 6 as the description.
  ASSERT_EQ(qxGetFileSummary(path.c_str(), &summary), qxOK);
  EXPECT_STREQ(summary.title, "Quarterly Review");
  EXPECT_STREQ(summary.description, "Figures for the board");
  // A fresh document reads it back whole.
  SetUserName("Someone Else");
  // The summary in memory is dropped and the user is another one by now, so "Ada Byron" below can
  // only have come from the file.
  doc->ResetSummaryInfo();
  ASSERT_TRUE(doc->OnOpenDocument(path.c_str()));
  EXPECT_EQ(Text(doc, 2), "Quarterly Review");
  EXPECT_EQ(Text(doc, 4), "Ada Byron");
  EXPECT_EQ(Text(doc, kRevision), "1");
}

// The Document Properties sheet as a save shows it: the answer given,
// the title typed on OK.
class PromptedProperties : public qndOptionServices {
 public:
  INT_PTR answer = IDCANCEL;
  // Counts each showing, cancelled ones included.
  int shown = 0;
  std::string path;
  // No file has this size, so a sheet that was not shown differs from one shown for an empty file.
  LONG size = -1;
  // Records the file it was shown for and then gives the scripted answer. On OK the title goes
  // into the caller's section before the return; on Cancel the section is left alone.
  INT_PTR RunDocumentProperties(CWnd*, const CFileStatus& status, bxCPropertySection* section, BOOL) override {
    ++shown;
    path = status.m_szFullName;
    size = status.m_size;
    if (answer == IDOK && section != nullptr) section->SetPropertyValue(2, "Named at save");
    return answer;
  }
};

TEST_F(DocumentTest, WithPromptForPropertiesSaveShowsTheSheetFirstAndCancelSavesNothing) {
  QND_REQUIRE_PROGRAMS("python3");
  const std::string path = PathOf("prompted.qsd");
  WriteFixture(path, 2);
  bxCQndDoc* doc = Open(path);
  ASSERT_NE(doc, nullptr);
  // Set before the sheet is shown, to prove that an accepted sheet which changes the title keeps
  // the other properties: "2 7" reads both from the file.
  ASSERT_TRUE(doc->GetSummaryInfoSection()->SetPropertyValue(7, "Business.qst"));
  auto owned = std::make_unique<PromptedProperties>();
  // Ownership moves to the application in the next line; this plain pointer stays usable as long
  // as the application keeps the service.
  PromptedProperties* sheet = owned.get();
  app->m_neighbours.options = std::move(owned);
  qxPresentationSettings settings{};
  // The settings are read first and written back whole, so that promptProperties is the one that
  // changes.
  ASSERT_EQ(qxGetPresentationSettings(doc->GetPresentation(), &settings), qxOK);
  settings.promptProperties = 1;
  ASSERT_EQ(qxSetPresentationSettings(doc->GetPresentation(), &settings), qxOK);
  const std::string before = Bytes(path);

  // A cancelled sheet gives -1, which differs from the 1 of a written file.
  EXPECT_EQ(doc->SaveFile(path.c_str(), FALSE, FALSE, FALSE), -1);
  EXPECT_EQ(sheet->shown, 1);
  EXPECT_EQ(Bytes(path), before);
  EXPECT_EQ(Text(doc, 2), "");

  sheet->answer = IDOK;
  EXPECT_EQ(doc->SaveFile(path.c_str(), FALSE, FALSE, FALSE), 1);
  EXPECT_EQ(sheet->shown, 2);
  EXPECT_EQ(OlefileSummary(path, "2 7"), "Named at save|Business.qst");
  // A save that asks for no prompts shows nothing.
  EXPECT_EQ(doc->SaveFile(path.c_str(), FALSE, FALSE, TRUE), 1);
  EXPECT_EQ(sheet->shown, 2);
  settings.promptProperties = 0;
  ASSERT_EQ(qxSetPresentationSettings(doc->GetPresentation(), &settings), qxOK);
}

TEST_F(DocumentTest, ThePropertiesCommandShowsTheFileAndAChangedSummaryMarksTheDocumentModified) {
  const std::string path = PathOf("described.qsd");
  WriteFixture(path, 2);
  bxCQndDoc* doc = Open(path);
  ASSERT_NE(doc, nullptr);
  auto owned = std::make_unique<PromptedProperties>();
  PromptedProperties* sheet = owned.get();
  app->m_neighbours.options = std::move(owned);

  // Sent through the document's command handling, first with the sheet's default answer, Cancel,
  // and then with OK.
  ASSERT_TRUE(doc->OnCmdMsg(ID_FILE_PROPERTIES, CN_COMMAND, nullptr, nullptr));
  EXPECT_EQ(sheet->shown, 1);
  EXPECT_EQ(sheet->size, static_cast<LONG>(std::filesystem::file_size(path)));
  // Looks for the file name only, which leaves open whether the path has its host or its Windows
  // form.
  EXPECT_NE(sheet->path.find("described.qsd"), std::string::npos) << sheet->path;
  EXPECT_EQ(app->m_nLastCommandResult, IDCANCEL);
  EXPECT_FALSE(doc->IsModified());

  sheet->answer = IDOK;
  ASSERT_TRUE(doc->OnCmdMsg(ID_FILE_PROPERTIES, CN_COMMAND, nullptr, nullptr));
  EXPECT_EQ(app->m_nLastCommandResult, IDOK);
  EXPECT_EQ(Text(doc, 2), "Named at save");
  // The title went from empty to "Named at save", and this difference marks the document; the
  // cancelled sheet before it did not.
  EXPECT_TRUE(doc->IsModified());
}

// A summary whose title runs to the end of its stored count without a
// terminator: the file's summary reads the title within that count.
TEST_F(DocumentTest, ATitleWithoutItsTerminatorIsReadWithinItsStoredLength) {
  const std::string path = PathOf("unterminated.qsd");
  const char* data = std::getenv("QND_TEST_DATA");
  ASSERT_NE(data, nullptr);
  std::filesystem::copy_file(std::string(data) + "/unterminated_title.qsd", path);
  qxFileSummary summary;
  ASSERT_EQ(qxGetFileSummary(path.c_str(), &summary), qxOK);
  // The comparison runs to the terminator of the result, so bytes taken from behind the stored
  // count would show up after "Seed".
  EXPECT_STREQ(summary.title, "Seed");
}

TEST_F(DocumentTest, ReadOnlyAndOlderFilesOpenModifiedAndAreNeverAutoSaved) {
  const std::string readOnly = PathOf("locked.qsd");
  WriteFixture(readOnly, 2);
  // Set after the fixture is written and before the open, so that the document meets the file as a
  // read-only one.
  ASSERT_TRUE(SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_READONLY));
  const std::string older = PathOf("older.qsd");
  WriteOlderFixture(older);
  for (const std::string& path : {readOnly, older}) {
    SCOPED_TRACE(path);
    bxCQndDoc* doc = Open(path);
    ASSERT_NE(doc, nullptr);
    EXPECT_NE(doc->GetFileFlags(), 0);
    EXPECT_TRUE(doc->IsModified());
    const std::string title = static_cast<LPCSTR>(doc->GetTitle());
    // The title shows the path as the user knows it.
    EXPECT_EQ(title, path + " [Read-Only]");
    const std::string before = Bytes(path);
    qxPresentationSettings settings{};
    ASSERT_EQ(qxGetPresentationSettings(doc->GetPresentation(), &settings), qxOK);
    settings.timedSave = 1;
    settings.timedSaveMinutes = 1;
    ASSERT_EQ(qxSetPresentationSettings(doc->GetPresentation(), &settings), qxOK);
    doc->AutoSaveCheck();
    // Still 0: for such a file the check does not even start the auto-save clock, as the first
    // check of an ordinary file does.
    EXPECT_EQ(doc->GetLastAutoSave(), 0u);
    EXPECT_TRUE(Bytes(path) == before);
    // The open itself set the flag. Clearing it leaves no unsaved document behind when the next
    // file opens or the test ends.
    doc->SetModifiedFlag(FALSE);
  }
}

TEST_F(DocumentTest, PagesGetTheirSetTablesAndCurrentSetsOnFirstUse) {
  bxCQndDoc* doc = Doc();
  // A slide no view has shown yet (the views make the table of the pages
  // they show).
  qxObject* page = nullptr;
  ASSERT_EQ(qxAddNewObject(doc->GetPresentation(), nullptr, qxTypeSlide, &page), qxOK);
  // Adding the slide may have queued notifications of its own; from here on the queue holds just
  // what the calls below cause.
  app->m_notifier.ClearQueue();
  EXPECT_EQ(doc->GetCurrentSet(page), 0);
  // Merely asking for the set of a page not seen before gives 0 and queues a notification, found
  // at index 0.
  EXPECT_EQ(app->m_notifier.FindQueued(bxNotifyPageSet), 0);
  doc->SetCurrentSet(page, 3);
  EXPECT_EQ(doc->GetCurrentSet(page), 3);
  EXPECT_EQ(app->m_notifier.GetQueueCount(), 2);

  // Asking for the table does not make one; the result is null until CreatePageSetTable has run.
  EXPECT_EQ(doc->GetPageSetTable(page), nullptr);
  ASSERT_TRUE(doc->CreatePageSetTable(page));
  BYTE* table = doc->GetPageSetTable(page);
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(std::all_of(table, table + 256, [](BYTE b) { return b == 0; }));
  // A mark that shows what a second create does: it answers FALSE, and neither replaces the table
  // nor clears its 256 bytes.
  table[5] = 1;
  EXPECT_FALSE(doc->CreatePageSetTable(page));
  EXPECT_EQ(doc->GetPageSetTable(page), table);
  EXPECT_EQ(table[5], 1);
}

TEST_F(DocumentTest, TheCurrentStyleAndTextFormatComeFromThePresentation) {
  const std::string path = PathOf("styled.qsd");
  WriteFixture(path, 1);
  bxCQndDoc* doc = Open(path);
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->ResetCurrentStyle(), 1);
  const qxStyleAttrs& style = doc->GetCurrentStyle();
  // The unary plus makes a temporary value, so the macro binds its reference to that and not to
  // the member of the record.
  EXPECT_EQ(+style.fillColor1State, qxStateValid);
  EXPECT_EQ(style.fillColor1 >> 24, 9u) << "a colour of the scheme";

  EXPECT_EQ(doc->LoadTextStyle(-1), 3);
  for (WORD state : doc->GetCurrentTextFormat().states) EXPECT_EQ(+state, qxStateNotApplicable);
  // Style 1 ("Normal") of the presentation's text becomes the current format: 12 points.
  EXPECT_EQ(doc->LoadTextStyle(1), 0);
  const qxTextFormat& normal = doc->GetCurrentTextFormat();
  EXPECT_EQ(+normal.states[qxTfSize], qxStateValid);
  EXPECT_EQ(LONG{normal.size}, 12);
  // A number outside the ten styles leaves the format as it was.
  EXPECT_EQ(doc->LoadTextStyle(11), 0);
  // The return value is 0 for style 1 as well as for number 11, so the unchanged size is what
  // shows that nothing was loaded.
  EXPECT_EQ(LONG{doc->GetCurrentTextFormat().size}, 12);
}

// The phases a load or save reports, each the positions it reached.
class RecordingSink : public qxProgressSink {
 public:
  void begin(const CHAR*, LONG) override {
    phases.emplace_back();
    open = true;
  }
  LONG update(const CHAR*, LONG value) override {
    // A position reported before the first phase is dropped, since back() on an empty vector is
    // undefined.
    if (!phases.empty()) phases.back().push_back(value);
    return 0;
  }
  void end() override { open = false; }
  std::vector<std::vector<LONG>> phases;
  bool open = false;
};

TEST_F(DocumentTest, TheMainWindowsStatusBarShowsTheProgressOfAnOpen) {
  const std::string path = PathOf("shown.qsd");
  WriteFixture(path, 200);
  auto* frame = dynamic_cast<bxCMainWnd*>(app->m_pMainWnd);
  ASSERT_NE(frame, nullptr);
  bxCStatusBar& bar = frame->GetStatusBar();
  // The application already reports to the status bar's own sink, so the open below needs no sink
  // from the test.
  ASSERT_EQ(app->m_pProgressSink, bar.GetProgressSink());
  bar.SetPaneText(0, "Ready");
  ASSERT_NE(Open(path), nullptr);
  EXPECT_FALSE(bar.IsRunning());
  // The template outlasts the run and so serves as evidence that phases were shown, although the
  // pane's text and the progress control are back to normal.
  EXPECT_FALSE(bar.GetTextTemplate().IsEmpty()) << "the open reported its phases";
  EXPECT_EQ(std::string(bar.GetPaneText(0)), "Ready");
  EXPECT_EQ(::GetDlgItem(bar.m_hWnd, BX_PROGRESS_CTRL_ID), 0u);
}

TEST_F(DocumentTest, ProgressReachesTheSinkInOrderForALargeOpenAndSave) {
  const std::string path = PathOf("large.qsd");
  WriteFixture(path, 200);
  // The order matters: the save works on the document that the open before it left behind.
  for (const char* step : {"open", "save"}) {
    SCOPED_TRACE(step);
    RecordingSink sink;
    app->m_pProgressSink = &sink;
    bxCQndDoc* doc = std::string(step) == "open" ? Open(path) : Doc();
    ASSERT_NE(doc, nullptr);
    if (std::string(step) == "save") {
      ASSERT_EQ(doc->SaveFile(path.c_str(), FALSE, FALSE, FALSE), 1);
    }
    // The sink lives for one pass of the loop, so the application has to let go of it before it is
    // destroyed.
    app->m_pProgressSink = nullptr;
    ASSERT_FALSE(sink.phases.empty());
    EXPECT_FALSE(sink.open) << "the last phase ended";
    size_t longest = 0;
    for (const std::vector<LONG>& phase : sink.phases) {
      EXPECT_TRUE(std::is_sorted(phase.begin(), phase.end()));
      longest = std::max(longest, phase.size());
    }
    EXPECT_GE(longest, 10u) << "a phase reports its way, not only its end";
  }
  qxIterator walk{};
  walk.kind = qxWalkSlides;
  LONG slides = 0;
  ASSERT_EQ(qxCountObjects(Doc()->GetPresentation(), &walk, &slides), qxOK);
  EXPECT_EQ(slides, 200);
}

TEST_F(DocumentTest, AutoSaveRunsOnTheClockOnlyAfterAChange) {
  const std::string path = PathOf("timed.qsd");
  WriteFixture(path, 2);
  // Starts at 5000 and not at 0, because 0 is what GetLastAutoSave gives before a first check.
  // Times are in milliseconds, so the two minutes set below are 120000.
  auto clock = std::make_shared<platform::VirtualClock>(5000);
  platform::SetClockSource(clock);
  bxCQndDoc* doc = Open(path);
  ASSERT_NE(doc, nullptr);
  qxPresentationSettings settings{};
  ASSERT_EQ(qxGetPresentationSettings(doc->GetPresentation(), &settings), qxOK);
  settings.timedSave = 1;
  settings.timedSaveMinutes = 2;
  ASSERT_EQ(qxSetPresentationSettings(doc->GetPresentation(), &settings), qxOK);
  const auto stamp = [&] {
    qxPresentationProps props{};
    props.modifiedState = qxStateValid;
    EXPECT_EQ(qxGetObjectProperties(doc->GetPresentation(), &props), qxOK);
    return props.modified;
  };
  const auto change = [&] {
    qxPresentationProps props{};
    props.modifiedState = qxStateValid;
    props.modified = 1;
    ASSERT_EQ(qxSetObjectProperties(doc->GetPresentation(), &props), qxOK);
  };
  const std::string original = Bytes(path);

  doc->AutoSaveCheck();  // the first check only starts the clock
  EXPECT_EQ(doc->GetLastAutoSave(), 5000u);
  clock->advance(3 * 60000);
  doc->AutoSaveCheck();  // due, but nothing changed
  EXPECT_TRUE(Bytes(path) == original);
  // The clock stands at 185000. A check that is due restarts the interval even when there is
  // nothing to write.
  EXPECT_EQ(doc->GetLastAutoSave(), 5000u + 3 * 60000);

  clock->advance(1000);
  change();
  clock->advance(60000);
  // At 246000 only 61000 have passed since the last check.
  doc->AutoSaveCheck();  // changed, not yet due
  EXPECT_TRUE(Bytes(path) == original);
  clock->advance(60000);
  // At 306000 it is 121000 since the last check and the change is still unsaved, so the file is
  // written and 306000 becomes the last auto-save.
  doc->AutoSaveCheck();
  EXPECT_TRUE(Bytes(path) != original);
  const DWORD saved = doc->GetLastAutoSave();
  EXPECT_EQ(saved, 5000u + 5 * 60000 + 1000);

  // A save that fails (the file may not be written, Save As cancelled)
  // forgets the change until the next one.
  clock->advance(1000);
  change();
  ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
  const std::string kept = Bytes(path);
  clock->advance(2 * 60000);
  doc->AutoSaveCheck();
  EXPECT_EQ(stamp(), 0);
  EXPECT_TRUE(Bytes(path) == kept);
  EXPECT_EQ(std::count(app->log.begin(), app->log.end(), "RunSaveFileDialog"), 1);
  // Another interval passes without a new change, so the dialog count stays at 1. If the failed
  // save had kept the change, the dialog would come back at each interval.
  clock->advance(2 * 60000);
  doc->AutoSaveCheck();
  EXPECT_EQ(std::count(app->log.begin(), app->log.end(), "RunSaveFileDialog"), 1);
  // The clock was given to the platform and not to the fixture, so it has to be taken out again
  // before other tests run.
  platform::SetClockSource(nullptr);
}

TEST_F(DocumentTest, AFailedSaveLeavesTheFileAndTheDocumentAsTheyWere) {
  const std::string path = PathOf("guarded.qsd");
  WriteFixture(path, 3);
  bxCQndDoc* doc = Open(path);
  ASSERT_NE(doc, nullptr);
  doc->SetModifiedFlag(TRUE);
  // Set after the open, so the document does not count as read-only and the failure happens in the
  // save itself.
  ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
  const std::string before = Bytes(path);
  platform::user::ClearMessageBoxRecord();
  EXPECT_FALSE(doc->OnSaveDocument(path.c_str()));
  EXPECT_TRUE(Bytes(path) == before);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_FALSE(Boxes().empty()) << "the engine reports the failure";
  // The folder holds one entry, the file itself: the failed save left no temporary file beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
}

TEST_F(DocumentTest, AFileThatCannotBeOpenedLeavesTheRecentFiles) {
  struct Case {
    const char* name;
    bool corrupt;
  };
  for (const Case c : {Case{"damaged.qsd", true}, Case{"missing.qsd", false}}) {
    SCOPED_TRACE(c.name);
    const std::string path = PathOf(c.name);
    const std::string kept = PathOf("kept.qsd");
    WriteFixture(kept, 1);
    if (c.corrupt) {
      WriteFixture(path, 2);
      std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
    }
    // The list puts the newest entry first, so the file that will fail stands on top and the kept
    // one must move up to index 0.
    app->m_pRecentFileList->Add(kept.c_str());
    app->m_pRecentFileList->Add(path.c_str());
    app->WriteRecentFileList();
    // As the open dialog does when a file is chosen, before it is read.
    SHAddToRecentDocs(SHARD_PATH, kept.c_str());
    SHAddToRecentDocs(SHARD_PATH, path.c_str());
    const std::string before = c.corrupt ? Bytes(path) : "";
    platform::user::ClearMessageBoxRecord();
    bxCQndDoc* previous = Doc();
    // The address is compared after the failed open to show that the presentation on screen was
    // not replaced.
    qxObject* presentation = previous->GetPresentation();
    EXPECT_EQ(app->OpenDocumentFile(path.c_str()), nullptr);
    EXPECT_EQ(Doc()->GetPresentation(), presentation);
    // One box, naming the file in its host form.
    EXPECT_EQ(Boxes(), c.corrupt ? std::vector<std::string>{path + "\n\n" + kCannotRead}
                                 : std::vector<std::string>{});
    if (c.corrupt) {
      EXPECT_TRUE(Bytes(path) == before);
    }
    // Gone from the application's list and from the store, and the next
    // write of the list does not bring it back.
    app->WriteRecentFileList();
    EXPECT_STREQ((*app->m_pRecentFileList)[0], WinPath(kept).c_str());
    for (int i = 0; i < app->m_pRecentFileList->GetSize(); ++i)
      EXPECT_NE((*app->m_pRecentFileList)[i].CompareNoCase(WinPath(path).c_str()), 0) << i;
    // The shell's recent documents in the settings folder keep only the file that opened.
    const std::vector<std::string> recent = platform::RecentDocs();
    EXPECT_EQ(std::count(recent.begin(), recent.end(), WinPath(path)), 0);
    EXPECT_EQ(std::count(recent.begin(), recent.end(), WinPath(kept)), 1);
    bxCUserRegSettings user;
    // The shell's list is checked in the store as well, where the value named "0" must hold the
    // kept file.
    CString stored;
    ASSERT_TRUE(user.GetString("File Dialog (OPENDOC)", "0", "", stored));
    EXPECT_STREQ(stored, WinPath(kept).c_str());
    for (int i = 0; i <= 10; ++i) {
      const std::string name = std::to_string(i);
      // Values that do not exist are skipped; those that do must not name the failed file in any
      // letter case.
      if (user.GetString("File Dialog (OPENDOC)", name.c_str(), "", stored)) {
        EXPECT_NE(stored.CompareNoCase(WinPath(path).c_str()), 0) << i;
      }
    }
  }
}

}  // namespace
