/*
 * Puts fakes in place of the application's web and chart services before each test and keeps plain
 * pointers to them, through which a test scripts answers and reads logs. Records handed out by the
 * web fake write into that same fake, so dialog steps and record steps share one ordered log. The
 * walks and the frame reader ask the engine for its state. DialogScript works apart from these: it
 * runs a callback from inside a modal dialog's own message loop, where the test body cannot act.
 */
#include "commands_fixture.h"

#include <platform/sync.h>
#include <platform/user/hooks.h>
#include <qnden50/editing.h>

#include "objects/measures.h"

namespace qndtest_editor {

namespace {

// A component record that logs into the fake what is done with it.
class FakeComponentRecord : public qndComponentRecord {
 public:
  explicit FakeComponentRecord(FakeWeb& web) : m_web(web) {}
  BOOL IsValid() override { return m_web.recordValid; }
  BOOL UpdateComponent(qxObject* component) override {
    m_web.componentLog.push_back("update");
    m_web.updated = component;
    return TRUE;
  }
  BOOL InsertComponent(CView*) override {
    m_web.componentLog.push_back("insert");
    return TRUE;
  }

 private:
  // Only a reference, so the fake must outlive each record it makes.
  FakeWeb& m_web;
};

}  // namespace

std::unique_ptr<qndComponentRecord> FakeWeb::MakeComponentRecord(qxObject* component) {
  recordFor = component;
  return std::make_unique<FakeComponentRecord>(*this);
}

void CommandsTest::SetUp() {
  // Returns at once if the base set-up failed, so `app` is not used half built.
  ASSERT_NO_FATAL_FAILURE(ToolsTest::SetUp());
  auto ownWeb = std::make_unique<FakeWeb>();
  // Taken before the move: the application owns the fake from then on, and this pointer lasts only
  // as long as it does.
  web = ownWeb.get();
  app->m_neighbours.web = std::move(ownWeb);
  auto ownCharts = std::make_unique<FakeChartEditing>();
  charts = ownCharts.get();
  app->m_neighbours.chartEditing = std::move(ownCharts);
}

std::vector<qxObject*> CommandsTest::Slides() {
  std::vector<qxObject*> pages;
  qxIterator walk{};
  walk.kind = qxWalkSlides;
  qxObject* page = nullptr;
  for (LONG s = qxGetFirst(Presentation(), &walk, &page); s == qxOK && page != nullptr; s = qxGetNext(&walk, &page))
    pages.push_back(page);
  return pages;
}

std::vector<qxObject*> CommandsTest::GroupMembers(qxObject* group) {
  qxObject* contents = nullptr;
  if (qxGetLinkedObject(group, qxTypeGroupContents, &contents) != qxOK || contents == nullptr) return {};
  return TopItems(contents);
}

std::array<LONG, 4> CommandsTest::PixelFrame(qxObject* item) {
  qxGeometryAttrs geometry{};
  for (WORD& state : geometry.frameStates) state = qxStateValid;
  EXPECT_EQ(qxGetObjectGeometry(item, &geometry), qxOK);
  return {MeasureToPixels(geometry.frame[0]), MeasureToPixels(geometry.frame[1]), MeasureToPixels(geometry.frame[2]),
          MeasureToPixels(geometry.frame[3])};
}

qxObject* CommandsTest::SelectedPage() { return view->GetCurrentPage(); }

DialogScript::DialogScript(const char* caption, std::function<void(HWND)> script)
    : m_caption(caption), m_script(std::move(script)) {
  // Set before the hook goes in, because Filter is static and finds its object only through this
  // pointer; one script can be active at a time.
  s_current = this;
  m_hook = ::SetWindowsHookExA(WH_MSGFILTER, &Filter, 0, ::GetCurrentThreadId());
  // A dialog with nothing to do waits for a message: the timer brings one.
  m_timer = ::SetTimer(0, 0, 10, nullptr);
}

DialogScript::~DialogScript() {
  ::KillTimer(0, m_timer);
  ::UnhookWindowsHookEx(m_hook);
  s_current = nullptr;
}

LRESULT CALLBACK DialogScript::Filter(int code, WPARAM wParam, LPARAM lParam) {
  DialogScript* self = s_current;
  if (self != nullptr && code == MSGF_DIALOGBOX && !self->ran) {
    const HWND dialog = ::FindWindowA("#32770", self->m_caption.c_str());
    if (dialog != 0) {
      // Marked before the script runs: the script may itself cause messages that re-enter the
      // filter, and must not start twice. While the dialog is not found, the flag stays false and
      // the next message tries again.
      self->ran = true;
      self->m_script(dialog);
    }
  }
  return ::CallNextHookEx(0, code, wParam, lParam);
}

}  // namespace qndtest_editor
