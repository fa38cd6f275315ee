// Document templates: documents, frames and views made from their
// run-time classes, the single document reused, titles, command routing
// through view, document and application, accelerators, closing, and
// context help.
#include <platform/afx/doc_template.h>
#include <platform/afx/document.h>
#include <platform/afx/frame_wnd.h>
#include <platform/afx/module_state.h>
#include <platform/afx/msg_map.h>
#include <platform/afx/win_app.h>
#include <platform/display.h>
#include <platform/modules.h>
#include <platform/user.h>
#include <platform/user/help.h>

#include <gtest/gtest.h>

#include "data/doc_view_test_ids.h"

// A view class without a factory: frames for it cannot be made. Never made
// itself, so it lives outside the file's anonymous namespace, where its
// virtual functions would be unused.
namespace doc_template_test {
class PlainView : public CView {
  DECLARE_DYNAMIC(PlainView)
};
IMPLEMENT_DYNAMIC(PlainView, CView)
}  // namespace doc_template_test

namespace {

using doc_template_test::PlainView;

// Tallies shared by the classes below, which the framework creates and the tests do not construct
// directly. The alive counts rise in constructors and fall in destructors, so 0 means that each
// object made was also destroyed.
struct Counts {
  int docsAlive = 0;
  int viewsAlive = 0;
  int framesAlive = 0;
  int deleteContents = 0;
  int initialUpdates = 0;
  int draws = 0;
  int docCommands = 0;
  int appCommands = 0;
  int viewCommands = 0;
  BOOL helpModeDuringHelp = FALSE;
  DWORD_PTR helpContext = 0;
};
Counts counts;

class TestDoc : public CDocument {
  DECLARE_DYNCREATE(TestDoc)
 public:
  TestDoc() { ++counts.docsAlive; }
  ~TestDoc() override { --counts.docsAlive; }
  // Counts how often the framework empties the document, at first use and again at each reuse.
  void DeleteContents() override { ++counts.deleteContents; }

 protected:
  afx_msg void OnDocCommand() { ++counts.docCommands; }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(TestDoc, CDocument)
BEGIN_MESSAGE_MAP(TestDoc, CDocument)
  ON_COMMAND(ID_TEST_DOC_COMMAND, OnDocCommand)
END_MESSAGE_MAP()

class TestView : public CView {
  DECLARE_DYNCREATE(TestView)
 public:
  TestView() { ++counts.viewsAlive; }
  ~TestView() override { --counts.viewsAlive; }
  // The base version is not called, so the count is the sole effect of the initial update in this
  // view.
  void OnInitialUpdate() override { ++counts.initialUpdates; }
  void OnDraw(CDC*) override { ++counts.draws; }

 protected:
  afx_msg void OnViewCommand() { ++counts.viewCommands; }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(TestView, CView)
BEGIN_MESSAGE_MAP(TestView, CView)
  ON_COMMAND(ID_TEST_VIEW_COMMAND, OnViewCommand)
END_MESSAGE_MAP()


// Answers WM_HELPHITTEST with a context of its own.
class HelpChild : public CWnd {
 protected:
  // A nonzero answer is taken as the help context. The value differs from the frame's own, so a
  // test can tell which window answered.
  afx_msg LRESULT OnHelpHitTest(WPARAM, LPARAM) { return 0x10077; }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(HelpChild, CWnd)
  ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
END_MESSAGE_MAP()

class TestFrame : public CFrameWnd {
  DECLARE_DYNCREATE(TestFrame)
 public:
  TestFrame() { ++counts.framesAlive; }
  ~TestFrame() override { --counts.framesAlive; }
  // Stands in for opening a help file. The mode flag is sampled at the moment of the call, because
  // it is cleared again by the time the command returns.
  void WinHelp(DWORD_PTR data, UINT) override {
    counts.helpModeDuringHelp = m_bHelpMode;
    counts.helpContext = data;
  }
};
IMPLEMENT_DYNCREATE(TestFrame, CFrameWnd)

// A main frame that makes a pane with a view of the document before its
// own view, so that the document's first view is not in the main frame.
class PaneFirstFrame : public CFrameWnd {
  DECLARE_DYNCREATE(PaneFirstFrame)
 public:
  // The pane and its view are made before the base class makes the frame's view, and this order
  // puts the pane's view first in the document's list. Returning FALSE at either step makes the
  // frame's creation fail.
  BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) override {
    if (!pane_.Create(nullptr, "Pane", WS_POPUP | WS_CAPTION, CRect(0, 0, 200, 100), this)) return FALSE;
    // The pane works on its own copy, so nothing done to it while its view is created can reach
    // the context for the frame's view.
    CCreateContext paneContext = *context;
    if (!pane_.CreateView(&paneContext)) return FALSE;
    return CFrameWnd::OnCreateClient(cs, context);
  }
  // Counts the updates addressed to the main frame itself, so one sent to the pane would not show
  // up here.
  void InitialUpdateFrame(CDocument* doc, BOOL makeVisible) override {
    ++updates;
    CFrameWnd::InitialUpdateFrame(doc, makeVisible);
  }
  int updates = 0;

 private:
  CMiniFrameWnd pane_;
};
IMPLEMENT_DYNCREATE(PaneFirstFrame, CFrameWnd)

class TestApp : public CWinApp {
 protected:
  afx_msg void OnAppCommand() { ++counts.appCommands; }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(TestApp, CWinApp)
  ON_COMMAND(ID_TEST_APP_COMMAND, OnAppCommand)
END_MESSAGE_MAP()

class DocTemplateTest : public testing::Test {
 protected:
  void SetUp() override {
    counts = Counts{};
    previous_ = AfxGetResourceHandle();
    // The address of counts names the module with the test resources, which the template needs for
    // IDR_TEST_DOC.
    AfxSetResourceHandle(platform::ModuleForAddress(reinterpret_cast<const void*>(&counts)));
    docTemplate_ = new CSingleDocTemplate(IDR_TEST_DOC, RUNTIME_CLASS(TestDoc), RUNTIME_CLASS(TestFrame),
                                          RUNTIME_CLASS(TestView));
    app_.AddDocTemplate(docTemplate_);
  }
  void TearDown() override {
    if (CWnd* main = app_.m_pMainWnd; main && main->m_hWnd) main->DestroyWindow();
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
    }
    AfxSetResourceHandle(previous_);
  }
  // Finds the frame through the document's first view. The result is null for a null document or
  // one without views, so callers assert on it.
  static CFrameWnd* FrameOf(CDocument* doc) {
    return doc && !doc->GetViews().empty() ? doc->GetViews().front()->GetParentFrame() : nullptr;
  }

  TestApp app_;
  CSingleDocTemplate* docTemplate_ = nullptr;
  HINSTANCE previous_ = 0;
};

TEST_F(DocTemplateTest, NewDocumentMakesFrameAndViewFromTheirClasses) {
  CString text;
  // The strings are parts of the template's resource string, picked out by index.
  ASSERT_TRUE(docTemplate_->GetDocString(text, CDocTemplate::filterExt));
  EXPECT_STREQ(text, ".tst");
  ASSERT_TRUE(docTemplate_->GetDocString(text, CDocTemplate::regFileTypeName));
  EXPECT_STREQ(text, "Test Sheet");

  CDocument* doc = docTemplate_->OpenDocumentFile(nullptr);
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE(doc->IsKindOf(RUNTIME_CLASS(TestDoc)));
  EXPECT_EQ(doc->GetDocTemplate(), docTemplate_);
  EXPECT_STREQ(doc->GetTitle(), "Untitled");
  ASSERT_EQ(doc->GetViews().size(), 1u);
  CView* view = doc->GetViews().front();
  EXPECT_TRUE(view->IsKindOf(RUNTIME_CLASS(TestView)));
  EXPECT_EQ(view->GetDlgCtrlID(), 0xE900);
  CFrameWnd* frame = view->GetParentFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->IsKindOf(RUNTIME_CLASS(TestFrame)));
  EXPECT_EQ(app_.m_pMainWnd, frame);
  EXPECT_EQ(frame->GetActiveView(), view);
  EXPECT_EQ(frame->GetActiveDocument(), doc);
  EXPECT_TRUE(frame->IsWindowVisible());
  EXPECT_NE(GetMenu(frame->m_hWnd), 0u);
  EXPECT_EQ(counts.initialUpdates, 1);
  EXPECT_EQ(counts.deleteContents, 1);  // OnNewDocument empties it

  char caption[128]{};
  GetWindowTextA(frame->m_hWnd, caption, sizeof caption);
  EXPECT_STREQ(caption, "Test Frame - Untitled");
  // A new title has to reach the caption of the open frame at once, without a further call by the
  // test.
  doc->SetTitle("Q3 figures");
  GetWindowTextA(frame->m_hWnd, caption, sizeof caption);
  EXPECT_STREQ(caption, "Test Frame - Q3 figures");

  // The view paints through OnDraw.
  view->Invalidate();
  // UpdateWindow paints the invalid area immediately, so no message loop is needed before the
  // count is read.
  view->UpdateWindow();
  EXPECT_GE(counts.draws, 1);

  // The single document and its frame are reused.
  EXPECT_EQ(docTemplate_->OpenDocumentFile(nullptr), doc);
  EXPECT_EQ(FrameOf(doc), frame);
  EXPECT_EQ(counts.docsAlive, 1);
  EXPECT_EQ(counts.framesAlive, 1);
  // The second open made no new object but emptied the document once more, which takes the count
  // from 1 to 2.
  EXPECT_EQ(counts.deleteContents, 2);
}

TEST_F(DocTemplateTest, TheReusedDocumentIsUpdatedInTheMainWindowEvenWhenAPaneHoldsItsFirstView) {
  // This template is not added to the application, so the test owns it and deletes it at the end.
  auto* panes = new CSingleDocTemplate(IDR_TEST_DOC, RUNTIME_CLASS(TestDoc), RUNTIME_CLASS(PaneFirstFrame),
                                       RUNTIME_CLASS(TestView));
  CDocument* doc = panes->OpenDocumentFile(nullptr);
  ASSERT_NE(doc, nullptr);
  ASSERT_EQ(doc->GetViews().size(), 2u);
  auto* main = dynamic_cast<PaneFirstFrame*>(app_.m_pMainWnd);
  ASSERT_NE(main, nullptr);
  EXPECT_NE(doc->GetViews().front()->GetParentFrame(), main) << "the pane's view comes first";
  EXPECT_EQ(main->updates, 1);
  EXPECT_EQ(panes->OpenDocumentFile(nullptr), doc);
  // The second open reuses the document. The count of 2 shows that the main window was updated,
  // although the document's first view would lead to the pane.
  EXPECT_EQ(main->updates, 2);
  EXPECT_EQ(counts.framesAlive, 0) << "no frame of the test's own class was made";
  // The window goes first, since its document still refers to the template. The main window
  // pointer is then cleared so that TearDown does not touch the destroyed frame, and the template
  // is deleted last.
  main->DestroyWindow();
  app_.m_pMainWnd = nullptr;
  delete panes;
}

TEST_F(DocTemplateTest, CommandsGoToViewDocumentAndApplicationAndAcceleratorsTranslate) {
  CDocument* doc = docTemplate_->OpenDocumentFile(nullptr);
  CFrameWnd* frame = FrameOf(doc);
  ASSERT_NE(frame, nullptr);
  // All three commands are sent to the frame, and each is handled by a different class on the
  // route.
  for (UINT id : {ID_TEST_VIEW_COMMAND, ID_TEST_DOC_COMMAND, ID_TEST_APP_COMMAND})
    frame->SendMessage(WM_COMMAND, id);
  EXPECT_EQ(counts.viewCommands, 1);
  EXPECT_EQ(counts.docCommands, 1);
  EXPECT_EQ(counts.appCommands, 1);

  // The key message is built by hand and handed to PreTranslateMessage, while the state of the
  // Control key comes from injected input. That input counts only once the queue has been pumped,
  // hence the loop before the call.
  MSG msg{};
  msg.hwnd = frame->GetActiveView()->m_hWnd;
  msg.message = WM_KEYDOWN;
  msg.wParam = 'K';
  platform::display::InjectKey(VK_CONTROL, true);
  // The key state comes from the input queue.
  MSG pending;
  while (PeekMessageA(&pending, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&pending);
  EXPECT_TRUE(frame->PreTranslateMessage(&msg));
  platform::display::InjectKey(VK_CONTROL, false);
  while (PeekMessageA(&pending, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&pending);
  // Accelerators post or send the command to the frame.
  while (PeekMessageA(&pending, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&pending);
  // One command came from the loop above and one from the accelerator.
  EXPECT_EQ(counts.docCommands, 2);
  // No accelerator applies to this key, so the message is left for normal handling.
  msg.wParam = 'J';
  EXPECT_FALSE(frame->PreTranslateMessage(&msg));
}

TEST_F(DocTemplateTest, ClosingTheMainFrameClosesTheDocumentAndEndsTheLoop) {
  CDocument* doc = docTemplate_->OpenDocumentFile(nullptr);
  CFrameWnd* frame = FrameOf(doc);
  ASSERT_NE(frame, nullptr);
  // The frame object is destroyed by the close, so its handle is saved for the check that follows.
  const HWND hwnd = frame->m_hWnd;
  frame->SendMessage(WM_CLOSE);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(counts.framesAlive, 0);
  EXPECT_EQ(counts.viewsAlive, 0);
  EXPECT_EQ(counts.docsAlive, 0);
  EXPECT_EQ(app_.m_pMainWnd, nullptr);
  EXPECT_EQ(docTemplate_->GetFirstDocPosition(), nullptr);
  MSG msg;
  // The filter admits WM_QUIT alone, so other messages still waiting cannot be mistaken for it.
  ASSERT_TRUE(PeekMessageA(&msg, 0, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
}

TEST_F(DocTemplateTest, AFrameThatCannotBeMadeLeavesNothingBehind) {
  auto* broken = new CSingleDocTemplate(IDR_TEST_DOC, RUNTIME_CLASS(TestDoc), RUNTIME_CLASS(TestFrame),
                                        RUNTIME_CLASS(PlainView));
  app_.AddDocTemplate(broken);
  // PlainView has no factory, so the failure comes when the document and frame already exist. Both
  // must be released again, and the counts below check that.
  EXPECT_EQ(broken->OpenDocumentFile(nullptr), nullptr);
  EXPECT_EQ(broken->GetFirstDocPosition(), nullptr);
  EXPECT_EQ(counts.docsAlive, 0);
  EXPECT_EQ(counts.framesAlive, 0);
  EXPECT_EQ(app_.m_pMainWnd, nullptr);

  // Templates are listed in the order they were added, and the position becomes null after the
  // last one.
  POSITION at = app_.GetFirstDocTemplatePosition();
  EXPECT_EQ(app_.GetNextDocTemplate(at), docTemplate_);
  EXPECT_EQ(app_.GetNextDocTemplate(at), broken);
  EXPECT_EQ(at, nullptr);
}

TEST_F(DocTemplateTest, ContextHelpTakesTheClickedWindowsContext) {
  CDocument* doc = docTemplate_->OpenDocumentFile(nullptr);
  CFrameWnd* frame = FrameOf(doc);
  ASSERT_NE(frame, nullptr);
  // A fixed size makes the client points in the cases meaningful. The child covers 10 to 60 across
  // and 10 to 40 down, so (20, 20) hits it and (300, 200) falls on the view.
  frame->MoveWindow(0, 0, 400, 300);
  HelpChild child;
  ASSERT_TRUE(child.Create(CFrameWnd::FrameClass(), "", WS_CHILD | WS_VISIBLE, RECT{10, 10, 60, 40}, frame, 77));
  ::SetWindowPos(child.m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  struct Case {
    POINT client;  // of the frame
    bool escape;
    DWORD_PTR context;
  } cases[] = {
      {{20, 20}, false, 0x10077},                             // the child answers the hit test
      {{300, 200}, false, HID_BASE_RESOURCE + IDR_TEST_DOC},  // the view does not: the frame's own
      {{20, 20}, true, 0},                                    // Escape leaves without help
  };
  for (const Case& c : cases) {
    counts.helpContext = 0;
    counts.helpModeDuringHelp = FALSE;
    // The input is posted before the command is sent. Context help runs its own message loop
    // inside SendMessage, so the click or Escape has to be waiting already, or the call would not
    // return.
    if (c.escape) frame->PostMessage(WM_KEYDOWN, VK_ESCAPE);
    else frame->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(c.client.x, c.client.y));
    frame->SendMessage(WM_COMMAND, ID_CONTEXT_HELP);
    EXPECT_EQ(counts.helpContext, c.context);
    EXPECT_EQ(counts.helpModeDuringHelp, c.escape ? FALSE : TRUE);
    EXPECT_FALSE(frame->m_bHelpMode);
    // The mouse capture must be released however the mode ended, by a click or by Escape.
    EXPECT_EQ(GetCapture(), 0u);
  }
  // The child lives on the stack, so its window is destroyed here, before the object goes out of
  // scope and before TearDown destroys the frame.
  child.DestroyWindow();
}

}  // namespace
