// The document manager and the File menu: command routing through view,
// document, frame and application; idle command updates; File New, Open,
// Save, Save As and Close with their prompts; recent files; a damaged file
// that fails to open; mail through the desktop's mail program.
#include <platform/afx.h>
#include <platform/afx/frame_wnd.h>
#include <platform/memory.h>
#include <platform/modules.h>
#include <platform/profile.h>
#include <platform/registry.h>
#include <platform/user.h>
#include <platform/user/commdlg.h>

#include <gtest/gtest.h>

#include "../../internal/host_path.h"
#include "data/doc_view_test_ids.h"
#include "temp_path.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Commands with this id reach an OnRouted handler in each target class below. With ON_COMMAND_EX a
// handler that returns FALSE counts as not having handled the command, so one message travels the
// whole route and leaves a name in route at each stop.
constexpr UINT kRoutedCommand = 0x7100;
std::vector<std::string> route;
// Frames, documents and views are made from their run-time classes without constructor arguments,
// so tests and these objects share state through file-level variables. OnEnterIdle consumes the
// names front first.
std::deque<std::string> chosenNames;  // typed into the next file dialogs; none left cancels
int idleUpdates = 0;

class PaperDoc : public COleDocument {
  DECLARE_DYNCREATE(PaperDoc)
 public:
  // Documents are stored as compound files. The damaged-file test depends on this, since it needs
  // a saved file larger than 1024 bytes to cut short.
  PaperDoc() { EnableCompoundFile(); }
  // The archive holds this one string, so a test can tell which contents were stored or loaded by
  // comparing text alone.
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) ar << text;
    else ar >> text;
  }
  // A single document template reuses its document object, so text left here would show up in the
  // next document.
  void DeleteContents() override {
    text.Empty();
    COleDocument::DeleteContents();
  }
  CString text;

 protected:
  afx_msg BOOL OnRouted(UINT) {
    route.push_back("document");
    return FALSE;
  }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(PaperDoc, COleDocument)
BEGIN_MESSAGE_MAP(PaperDoc, COleDocument)
  ON_COMMAND_EX(kRoutedCommand, OnRouted)
  ON_COMMAND(ID_FILE_SEND_MAIL, OnFileSendMail)
END_MESSAGE_MAP()

class PaperView : public CView {
  DECLARE_DYNCREATE(PaperView)
 public:
  // The hint is recorded before the base class acts on it, so hints lists the updates in the order
  // they arrived.
  void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override {
    hints.push_back(hint);
    CView::OnUpdate(sender, hint, hintObject);
  }
  std::vector<LPARAM> hints;

 protected:
  afx_msg BOOL OnRouted(UINT) {
    route.push_back("view");
    return FALSE;
  }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(PaperView, CView)
BEGIN_MESSAGE_MAP(PaperView, CView)
  ON_COMMAND_EX(kRoutedCommand, OnRouted)
END_MESSAGE_MAP()

// A command target asked before and after the frame's own route.
class ExtraTarget : public CCmdTarget {
 public:
  explicit ExtraTarget(const char* name) : name_(name) {}

 protected:
  afx_msg BOOL OnRouted(UINT) {
    route.push_back(name_);
    return FALSE;
  }
  DECLARE_MESSAGE_MAP()

 private:
  std::string name_;
};
BEGIN_MESSAGE_MAP(ExtraTarget, CCmdTarget)
  ON_COMMAND_EX(kRoutedCommand, OnRouted)
END_MESSAGE_MAP()

class PaperFrame : public CFrameWnd {
  DECLARE_DYNCREATE(PaperFrame)
 public:
  // Returning TRUE ends the route, so after_ is asked only if neither before_ nor the frame's own
  // route took the command. For kRoutedCommand no handler takes it, and the result is before,
  // view, document, frame, application, after.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override {
    if (before_.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    if (CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return after_.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  }

 protected:
  afx_msg BOOL OnRouted(UINT) {
    route.push_back("frame");
    return FALSE;
  }
  // Counts the WM_IDLEUPDATECMDUI messages that reach the frame, which is how a test sees that an
  // idle pass ran.
  afx_msg LRESULT OnIdleUpdate(WPARAM, LPARAM) {
    ++idleUpdates;
    return 0;
  }
  // The file dialogs over this frame take the next scripted name.
  afx_msg LRESULT OnEnterIdle(WPARAM kind, LPARAM window) {
    // WM_ENTERIDLE goes to the owner of a modal dialog or menu whose queue has run empty. For a
    // dialog, the second parameter is its window handle; idle time in a menu is ignored.
    if (kind != MSGF_DIALOGBOX) return 0;
    const HWND dialog = static_cast<HWND>(window);
    // With no name left the dialog must still be ended, or its modal loop would wait for input
    // that no test supplies.
    if (chosenNames.empty()) {
      ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
      return 0;
    }
    ::SetDlgItemTextA(dialog, edt1, chosenNames.front().c_str());
    // The name is removed before IDOK is sent. A dialog that stays open after OK therefore gets
    // the next name, or a cancel, at its next idle and not the same name again.
    chosenNames.pop_front();
    ::SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    return 0;
  }
  DECLARE_MESSAGE_MAP()

 private:
  ExtraTarget before_{"before"};
  ExtraTarget after_{"after"};
};
IMPLEMENT_DYNCREATE(PaperFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(PaperFrame, CFrameWnd)
  ON_COMMAND_EX(kRoutedCommand, OnRouted)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdate)
  ON_MESSAGE(WM_ENTERIDLE, OnEnterIdle)
END_MESSAGE_MAP()

class PaperApp : public CWinApp {
 public:
  PaperApp() : CWinApp("Paper") {}

 protected:
  afx_msg BOOL OnRouted(UINT) {
    route.push_back("application");
    return FALSE;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(PaperApp, CWinApp)
  ON_COMMAND_EX(kRoutedCommand, OnRouted)
  ON_COMMAND(ID_FILE_NEW, OnFileNew)
  ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
  ON_COMMAND(ID_FILE_PRINT_SETUP, OnFilePrintSetup)
END_MESSAGE_MAP()

class DocManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    // These variables outlive a test, so anything left by the previous one has to go before a
    // window or document is made.
    route.clear();
    chosenNames.clear();
    idleUpdates = 0;
    boxes_.clear();
    answers_.clear();
    // Message boxes are answered here without waiting for a user. Each text is kept in boxes_, and
    // an answer comes from the front of answers_ or, when none is scripted, is the default for the
    // box type. A test that counts boxes_ thus also notices boxes it did not expect.
    platform::user::SetMessageBoxHandler([this](const platform::user::MessageBoxRequest& box) {
      boxes_.push_back(box.text);
      if (answers_.empty()) return platform::user::DefaultMessageBoxAnswer(box.type);
      const int answer = answers_.front();
      answers_.pop_front();
      return answer;
    });
    previous_ = AfxGetResourceHandle();
    // The address of route identifies the module that holds the tests, and resources such as
    // IDR_TEST_DOC are looked up there. This has to be set before the template and its frame load
    // them.
    AfxSetResourceHandle(platform::ModuleForAddress(reinterpret_cast<const void*>(&route)));
    app_.AddDocTemplate(new CSingleDocTemplate(IDR_TEST_DOC, RUNTIME_CLASS(PaperDoc), RUNTIME_CLASS(PaperFrame),
                                               RUNTIME_CLASS(PaperView)));
    app_.LoadStdProfileSettings(4);
    // The list is loaded from the profile, where an earlier test may have saved names. Emptying
    // the entries lets tests count on index 0 being the file they used last.
    for (int i = 0; i < app_.m_pRecentFileList->GetSize(); ++i) (*app_.m_pRecentFileList)[i].Empty();
    const std::string folder = afx_testing::ScratchName(testing::UnitTest::GetInstance()->current_test_info()->name());
    // One directory gets two spellings. host_ is the scratch name without its first two characters
    // and serves std::filesystem; folder_ keeps them, takes backslashes and serves the framework's
    // calls.
    host_ = folder.substr(2);
    // Files from an earlier run would falsify the checks on which files exist.
    std::filesystem::remove_all(host_);
    std::filesystem::create_directories(host_);
    folder_ = folder;
    std::replace(folder_.begin(), folder_.end(), '/', '\\');
  }
  void TearDown() override {
    // A test may have closed the main window already, so both the pointer and its handle are
    // checked.
    if (CWnd* main = app_.m_pMainWnd; main && main->m_hWnd) main->DestroyWindow();
    MSG msg;
    // The remaining messages are dropped without dispatch. Among them can be the WM_QUIT posted
    // when the main frame closed, which would end the message loop of a later test at once.
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
    }
    // The handler captures this fixture, so it must be gone before the fixture is destroyed.
    platform::user::SetMessageBoxHandler(nullptr);
    AfxSetResourceHandle(previous_);
  }

  // Runs File New and reaches the document through the main frame. The result is null if no main
  // window came of it, so callers assert on it first.
  PaperDoc* NewDoc() {
    app_.OnFileNew();
    CFrameWnd* frame = static_cast<CFrameWnd*>(app_.m_pMainWnd);
    return frame ? static_cast<PaperDoc*>(frame->GetActiveDocument()) : nullptr;
  }
  // A saved document file holding `text`, made through the document itself.
  std::string SavedFile(const std::string& name, const char* text) {
    PaperDoc doc;
    // The document lives on the stack, so the framework must not delete it when it is closed.
    doc.m_bAutoDelete = FALSE;
    doc.text = text;
    const std::string path = In(name);
    EXPECT_TRUE(doc.OnSaveDocument(path.c_str()));
    return path;
  }
  std::string In(const std::string& name) const { return folder_ + "\\" + name; }
  std::string HostOf(const std::string& name) const { return host_ + "/" + name; }

  PaperApp app_;
  HINSTANCE previous_ = 0;
  std::string folder_;
  std::string host_;
  std::vector<std::string> boxes_;
  std::deque<int> answers_;
};

TEST_F(DocManagerTest, ACommandGoesThroughViewDocumentFrameAndApplicationInOrder) {
  PaperDoc* doc = NewDoc();
  ASSERT_NE(doc, nullptr);
  // SendMessage returns after the whole route has been walked, so route is complete on the next
  // line.
  app_.m_pMainWnd->SendMessage(WM_COMMAND, kRoutedCommand);
  const std::vector<std::string> expected{"before", "view", "document", "frame", "application", "after"};
  EXPECT_EQ(route, expected);
}

TEST_F(DocManagerTest, CommandUpdatesRunOnlyOnAnEmptyQueue) {
  ASSERT_NE(NewDoc(), nullptr);
  MSG msg;
  while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  // Messages waiting when the loop starts are handled before any idle pass.
  for (int i = 0; i < 3; ++i) app_.m_pMainWnd->PostMessage(WM_NULL);
  // WM_QUIT is delivered after the messages already posted. The loop therefore sees three WM_NULLs
  // and then the quit, and never finds the queue empty, which is why the count stays 0.
  PostQuitMessage(0);
  app_.Run();
  EXPECT_EQ(idleUpdates, 0);
  // An empty queue gets its idle pass, which updates the frame.
  app_.m_pMainWnd->PostMessage(WM_NULL);
  idleUpdates = 0;
  // The timer leaves the queue empty for a while so that an idle pass can happen, and its callback
  // then ends the loop. It kills itself first so that it cannot fire into a later loop.
  SetTimer(app_.m_pMainWnd->m_hWnd, 1, 1, [](HWND hwnd, UINT, UINT_PTR id, DWORD) {
    KillTimer(hwnd, id);
    PostQuitMessage(0);
  });
  app_.Run();
  // How many idle passes fit in before the timer fires is a matter of timing, so the test asks for
  // at least one.
  EXPECT_GE(idleUpdates, 1);
}

TEST_F(DocManagerTest, FileNewTitlesTheDocumentUntitledAndViewsGetTheHints) {
  PaperDoc* doc = NewDoc();
  ASSERT_NE(doc, nullptr);
  EXPECT_STREQ(doc->GetTitle(), "Untitled");
  EXPECT_TRUE(doc->GetPathName().IsEmpty());
  char caption[128]{};
  GetWindowTextA(app_.m_pMainWnd->m_hWnd, caption, sizeof caption);
  EXPECT_STREQ(caption, "Test Frame - Untitled");
  auto* view = static_cast<PaperView*>(doc->GetViews().front());
  // Hints recorded while the view was being set up are not part of this check.
  view->hints.clear();
  doc->UpdateAllViews(nullptr, 42);
  // UpdateAllViews skips the view passed as sender. Hint 43 is thus not recorded and 42 is the
  // sole entry.
  doc->UpdateAllViews(view, 43);
  EXPECT_EQ(view->hints, std::vector<LPARAM>{42});
}

TEST_F(DocManagerTest, ClosingAModifiedDocumentAsksOnce) {
  // Cancel keeps the window open, No closes it without a file, and Yes saves before it closes.
  struct Case {
    int answer;
    bool closes;
    bool saved;
  } cases[] = {{IDCANCEL, false, false}, {IDNO, true, false}, {IDYES, true, true}};
  for (const Case& c : cases) {
    PaperDoc* doc = NewDoc();
    ASSERT_NE(doc, nullptr);
    doc->text = "draft";
    doc->SetModifiedFlag();
    const std::string path = In("closed.tst");
    std::filesystem::remove(HostOf("closed.tst"));
    // The document has no path yet, so Yes leads to a file dialog that takes this name. With the
    // other answers the name stays unused and is replaced in the next round.
    chosenNames = {path};
    boxes_.clear();
    answers_ = {c.answer};
    const HWND frame = app_.m_pMainWnd->m_hWnd;
    SendMessageA(frame, WM_CLOSE, 0, 0);
    ASSERT_EQ(boxes_.size(), 1u) << c.answer;
    EXPECT_EQ(boxes_[0], "Save changes to Untitled?");
    EXPECT_EQ(IsWindow(frame) == FALSE, c.closes) << c.answer;
    EXPECT_EQ(std::filesystem::exists(HostOf("closed.tst")), c.saved) << c.answer;
    // After Cancel the document must be as it was, still modified and with its text. Clearing the
    // flag then lets the second close go through without a question, so the next case starts with
    // a new frame.
    if (!c.closes) {
      EXPECT_TRUE(doc->IsModified());
      EXPECT_EQ(doc->text, "draft");
      doc->SetModifiedFlag(FALSE);
      SendMessageA(frame, WM_CLOSE, 0, 0);
      EXPECT_FALSE(IsWindow(frame));
    }
    MSG msg;
    // Clears what the close left in the queue before the next round makes its frame.
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
    }
  }
}

TEST_F(DocManagerTest, SaveAsWritesTheFileAndTheDocumentTakesItsNameAndARecentFileEntry) {
  PaperDoc* doc = NewDoc();
  ASSERT_NE(doc, nullptr);
  doc->text = "quarterly";
  doc->SetModifiedFlag();
  chosenNames = {In("report.tst")};
  app_.m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS);
  EXPECT_FALSE(doc->IsModified());
  EXPECT_STREQ(doc->GetTitle(), "report.tst");
  EXPECT_EQ(CString(doc->GetPathName()).CompareNoCase(In("report.tst").c_str()), 0);
  EXPECT_EQ((*app_.m_pRecentFileList)[0].CompareNoCase(In("report.tst").c_str()), 0);
  EXPECT_TRUE(std::filesystem::exists(HostOf("report.tst")));
  // No temporary file may remain beside the saved one.
  EXPECT_FALSE(std::filesystem::exists(HostOf("report.tst.sav~")));

  // Save goes straight to the path; a cancelled Save As changes nothing.
  doc->text = "revised";
  doc->SetModifiedFlag();
  // chosenNames is empty by now. Had Save opened a dialog, it would have been cancelled and the
  // document would still be modified, so the cleared flag shows that the known path was used.
  app_.m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_SAVE);
  EXPECT_FALSE(doc->IsModified());
  doc->SetModifiedFlag();
  // With no scripted name OnEnterIdle cancels this dialog. The flag set just before must survive,
  // because nothing was written.
  app_.m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_STREQ(doc->GetTitle(), "report.tst");

  // The file reads back.
  ASSERT_NE(app_.OpenDocumentFile(In("report.tst").c_str()), nullptr);
  // A separate document reads the file, so the text has to come from disk. It is the text stored
  // by Save, not the first one stored by Save As.
  PaperDoc reread;
  reread.m_bAutoDelete = FALSE;
  ASSERT_TRUE(reread.OnOpenDocument(In("report.tst").c_str()));
  EXPECT_EQ(reread.text, "revised");
}

TEST_F(DocManagerTest, ADamagedFileOpenedThroughFileOpenKeepsTheOpenDocument) {
  const std::string good = SavedFile("good.tst", "kept contents");
  // The compound file cut short.
  const std::string damaged = In("damaged.tst");
  {
    std::ifstream in(HostOf("good.tst"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Makes sure that keeping 700 bytes really cuts the file, and by a good part.
    ASSERT_GT(bytes.size(), 1024u);
    std::ofstream(HostOf("damaged.tst"), std::ios::binary) << bytes.substr(0, 700);
  }
  // The same failure is tried on an unmodified and on a modified document, as the second goes
  // through the save question first.
  for (const BOOL modified : {FALSE, TRUE}) {
    CDocument* opened = app_.OpenDocumentFile(good.c_str());
    ASSERT_NE(opened, nullptr);
    auto* doc = static_cast<PaperDoc*>(opened);
    EXPECT_EQ(doc->text, "kept contents");
    doc->SetModifiedFlag(modified);
    // A copy of the view pointers, to show afterwards that the same view objects are still
    // attached.
    const std::vector<CView*> views = doc->GetViews();
    boxes_.clear();
    // A modified document asks first; No keeps its changes for now.
    answers_ = modified ? std::deque<int>{IDNO} : std::deque<int>{};
    chosenNames = {damaged};
    app_.m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_OPEN);
    // An unmodified document gives one box, the failure to open. A modified one gives two, the
    // save question and then the failure, which is why the last box is the one examined.
    ASSERT_EQ(boxes_.size(), modified ? 2u : 1u);
    // The box names the file as the user knows it, in its host form.
    EXPECT_NE(boxes_.back().find(HostOf("damaged.tst")), std::string::npos) << boxes_.back();
    CFrameWnd* frame = static_cast<CFrameWnd*>(app_.m_pMainWnd);
    EXPECT_EQ(frame->GetActiveDocument(), doc);
    EXPECT_EQ(doc->text, "kept contents");
    EXPECT_STREQ(doc->GetTitle(), "good.tst");
    // Answering No must not clear the flag when the open then fails, since the changes are still
    // in memory and unsaved.
    EXPECT_EQ(doc->IsModified(), modified);
    EXPECT_EQ(doc->GetViews(), views);
    EXPECT_EQ(doc->GetPathName().CompareNoCase(good.c_str()), 0);
  }
}

TEST_F(DocManagerTest, RecentFilesOpenFromTheMenuAndAFailingEntryLeavesTheList) {
  const std::string first = SavedFile("first.tst", "one");
  const std::string second = SavedFile("second.tst", "two");
  ASSERT_NE(app_.OpenDocumentFile(first.c_str()), nullptr);
  ASSERT_NE(app_.OpenDocumentFile(second.c_str()), nullptr);
  CRecentFileList& list = *app_.m_pRecentFileList;
  EXPECT_EQ(list[0].CompareNoCase(second.c_str()), 0);
  EXPECT_EQ(list[1].CompareNoCase(first.c_str()), 0);

  // The File menu lists them in place of its placeholder.
  CWnd* frame = app_.m_pMainWnd;
  const HMENU file = GetSubMenu(GetMenu(frame->m_hWnd), 0);
  // The recent files are put into the menu when it is about to open. No one clicks here, so the
  // test sends the message itself.
  frame->SendMessage(WM_INITMENUPOPUP, static_cast<WPARAM>(file), 0);
  char text[128]{};
  // The file name is looked for with rfind at position 0, which makes it a test of how the text
  // begins; anything after the name is left open.
  GetMenuStringA(file, ID_FILE_MRU_FILE1, text, sizeof text, MF_BYCOMMAND);
  // Files outside the current folder show abbreviated, in their host form.
  EXPECT_EQ(std::string(text).rfind("&1 /.../second.tst", 0), 0u) << text;
  GetMenuStringA(file, ID_FILE_MRU_FILE1 + 1, text, sizeof text, MF_BYCOMMAND);
  EXPECT_EQ(std::string(text).rfind("&2 /.../first.tst", 0), 0u) << text;
  EXPECT_EQ(GetMenuItemID(file, 6), static_cast<UINT>(ID_APP_EXIT));

  // The second menu entry is list index 1, first.tst. Opening it moves it to the front and pushes
  // second.tst down to index 1.
  frame->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1 + 1);
  auto* doc = static_cast<PaperDoc*>(static_cast<CFrameWnd*>(app_.m_pMainWnd)->GetActiveDocument());
  EXPECT_EQ(doc->text, "one");
  EXPECT_EQ(list[0].CompareNoCase(first.c_str()), 0);

  std::filesystem::remove(HostOf("second.tst"));
  boxes_.clear();
  // The same command id now means second.tst, which has just been deleted. One box reports it, the
  // open document stays, and the entry goes, which leaves index 1 empty because the list held two
  // names.
  frame->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1 + 1);
  EXPECT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(doc->text, "one");
  EXPECT_EQ(list[0].CompareNoCase(first.c_str()), 0);
  EXPECT_TRUE(list[1].IsEmpty());

  // The list reaches the profile when the application ends.
  app_.SaveStdProfileSettings();
  EXPECT_EQ(AfxGetProfileString("Recent File List", "File1").CompareNoCase(first.c_str()), 0);
}

// A stand-in mail program on PATH that writes its arguments, one a line.
class MailTest : public DocManagerTest {
 protected:
  // The base set-up has to come first, as it fills in host_ and creates the folder that bin lies
  // in.
  void SetUp() override {
    DocManagerTest::SetUp();
    bin_ = host_ + "/bin";
    std::filesystem::create_directories(bin_);
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "";
    // PATH is replaced, not extended, so a mail program installed on the machine cannot be found
    // and started by a test.
    setenv("PATH", bin_.c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", oldPath_.c_str(), 1);
    DocManagerTest::TearDown();
  }
  void InstallRecorder() {
    const std::string script = bin_ + "/xdg-email";
    // The script names its shell by full path and uses only shell built-ins, so it runs even
    // though PATH holds nothing but bin_. Quoting the arguments keeps one with spaces on one line.
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '" << host_ << "/mail.txt'\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  }
  std::vector<std::string> Recorded() {
    // The mail program runs on its own, so its output is awaited for at most 200 waits of 10 ms,
    // about two seconds. If no file appears the result is empty and the caller's size check fails.
    for (int i = 0; i < 200 && !std::filesystem::exists(host_ + "/mail.txt"); ++i) Sleep(10);
    // The shell creates the output file before it writes to it, so the file's existence does not
    // yet mean that the lines are there.
    Sleep(20);
    std::ifstream in(host_ + "/mail.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  std::string bin_;
  std::string oldPath_;
};

TEST_F(MailTest, TheSavedFileGoesToTheMailProgramAsAnAttachment) {
  InstallRecorder();
  // The space and the apostrophe show that the path arrives as one argument and is not split or
  // altered by shell quoting.
  const std::string saved = SavedFile("it's mine.tst", "to mail");
  auto* doc = static_cast<PaperDoc*>(app_.OpenDocumentFile(saved.c_str()));
  ASSERT_NE(doc, nullptr);
  app_.m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_SEND_MAIL);
  const std::vector<std::string> args = Recorded();
  ASSERT_EQ(args.size(), 2u);
  EXPECT_EQ(args[0], "--attach");
  EXPECT_EQ(std::filesystem::path(args[1]), std::filesystem::path(HostOf("it's mine.tst")));
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(MailTest, AModifiedDocumentGoesAsACopyAndKeepsItsState) {
  InstallRecorder();
  const std::string saved = SavedFile("draft.tst", "old");
  auto* doc = static_cast<PaperDoc*>(app_.OpenDocumentFile(saved.c_str()));
  ASSERT_NE(doc, nullptr);
  doc->text = "new";
  doc->SetModifiedFlag();
  app_.m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_SEND_MAIL);
  const std::vector<std::string> args = Recorded();
  ASSERT_EQ(args.size(), 2u);
  // Unsaved text cannot be mailed from the saved file, so the attachment lies at another path but
  // keeps the file name the recipient will see.
  EXPECT_NE(std::filesystem::path(args[1]), std::filesystem::path(HostOf("draft.tst")));
  EXPECT_EQ(std::filesystem::path(args[1]).filename(), "draft.tst");
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(doc->GetPathName().CompareNoCase(saved.c_str()), 0);
  PaperDoc copy;
  copy.m_bAutoDelete = FALSE;
  // The recorder noted a host path, while OnOpenDocument is given the Windows form.
  ASSERT_TRUE(copy.OnOpenDocument(platform::WindowsPath(args[1]).c_str()));
  EXPECT_EQ(copy.text, "new");
  PaperDoc original;
  original.m_bAutoDelete = FALSE;
  ASSERT_TRUE(original.OnOpenDocument(saved.c_str()));
  // Mailing must not save the changes into the user's own file.
  EXPECT_EQ(original.text, "old");
}

TEST_F(MailTest, WithoutAMailProgramTheFrameworkSaysItIsNotAvailable) {
  auto* doc = static_cast<PaperDoc*>(app_.OpenDocumentFile(SavedFile("lonely.tst", "x").c_str()));
  ASSERT_NE(doc, nullptr);
  // No recorder was installed and bin_ is empty, so the search for a mail program finds none.
  app_.m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_SEND_MAIL);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].find("not available"), std::string::npos);
}

}  // namespace

namespace {

std::string ClassesValue(const char* key) {
  char text[256]{};
  LONG size = sizeof text;
  // A missing key is reported as a text of its own, which keeps it apart from a key whose value is
  // empty.
  if (RegQueryValueA(HKEY_CLASSES_ROOT, key, text, &size) != ERROR_SUCCESS) return "<none>";
  return text;
}

TEST_F(DocManagerTest, FileTypesAreRegisteredInTheLayersOwnRegistry) {
  app_.RegisterShellFileTypes();
  EXPECT_EQ(ClassesValue(".tst"), "Test.Sheet");
  EXPECT_EQ(ClassesValue("Test.Sheet"), "Test Sheet");
  // The quotes around %1 keep a path with spaces together as one argument.
  EXPECT_NE(ClassesValue("Test.Sheet\\shell\\open\\command").find("\"%1\""), std::string::npos);
  app_.m_pDocManager->UnregisterShellFileTypes();
  EXPECT_EQ(ClassesValue(".tst"), "<none>");
  EXPECT_EQ(ClassesValue("Test.Sheet"), "<none>");
}

// The device name a DEVNAMES block holds.
std::string DeviceOf(HGLOBAL names) {
  const auto* bytes = names ? static_cast<const BYTE*>(GlobalLock(names)) : nullptr;
  if (!bytes) return "<none>";
  // The second 16-bit field of DEVNAMES is the offset of the device name from the start of the
  // block, low byte first. Bytes 0x10 and 0x01, for example, give 0x0110, or 272. The name is
  // copied before the block is unlocked.
  const std::string device = reinterpret_cast<const char*>(bytes) + (bytes[2] | bytes[3] << 8);
  GlobalUnlock(names);
  return device;
}

TEST_F(DocManagerTest, PrintSetupKeepsThePrinterChosenAsTheApplications) {
  // A null key deletes the whole section, so the two printers written next are the only ones
  // listed in it.
  WriteProfileStringA("devices", nullptr, nullptr);
  WriteProfileStringA("devices", "Office Laser", "qndraster,LPT1:");
  WriteProfileStringA("devices", "Proof Printer", "PSCRIPT,FILE:");
  WriteProfileStringA("windows", "device", "Office Laser,qndraster,LPT1:");
  ASSERT_NE(NewDoc(), nullptr);
  PRINTDLGA pd{};
  ASSERT_TRUE(app_.GetPrinterDeviceDefaults(&pd));
  EXPECT_EQ(DeviceOf(pd.hDevNames), "Office Laser");
  // The dialog taken with OK: the printer it shows stays the application's.
  chosenNames = {""};
  app_.m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_SETUP);
  // The entry was used up, which proves that the dialog really appeared and was ended with OK.
  EXPECT_TRUE(chosenNames.empty());
  EXPECT_EQ(DeviceOf(app_.m_hDevNames), "Office Laser");
  ASSERT_NE(app_.m_hDevMode, 0u);
  // Cancelled, it leaves the application's printer as it was.
  const HGLOBAL kept = app_.m_hDevNames;
  app_.m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_SETUP);
  // The handle itself is compared, so replacing the block by an equal one would fail too.
  EXPECT_EQ(app_.m_hDevNames, kept);
  EXPECT_EQ(DeviceOf(app_.m_hDevNames), "Office Laser");
}

}  // namespace
