// The program's round trip, headless, by injected input only, on a fresh
// settings folder and the virtual clock: a copy of the sample opens; on
// slide 2 the text tool draws a box and "Hello" is typed into it; the
// selection tool drags the box 100 pixels right; Ctrl+Z takes the move
// back and Ctrl+S saves. The saved records equal a golden reviewed with
// qsddump (the new item holds "Hello" at its frame before the move), and
// the file reopened and saved again keeps every byte of its records.
#include <platform/afx/cmd_target.h>
#include <platform/clock.h>
#include <platform/display.h>
#include <qndtest/outside_tools.h>

#include <filesystem>
#include <fstream>

#include "app_fixture.h"
#include "editor/slide_edit_view.h"
#include "resources/quendar_ids.h"
#include "rulers/text_rulers.h"
#include "shell/view_services.h"
#include "tunepad/object_properties_services.h"
#include "tunepad/tunepad_view.h"

namespace {

using platform::display::Button;
using platform::display::InjectChar;
using platform::display::InjectKey;
using platform::display::InjectMouse;
using qndtest_app::AppTest;
using qndtest_app::Bytes;

namespace fs = std::filesystem;

// Screen points of the maximised main window on the 1024 x 768 screen,
// the sample at its fit zoom: the next-slide button at the foot of the
// vertical scroll bar, the Tools bar's selection and text tools, and an
// empty stretch of slide 2 where the box is drawn.
constexpr POINT kNextSlide{1014, 735};
constexpr POINT kSelectionTool{11, 92};
constexpr POINT kTextTool{11, 145};
constexpr POINT kBoxFrom{150, 658};
constexpr POINT kBoxTo{450, 704};

// qsddump's tree of the file, long byte runs by their length and digest.
std::string Dump(const std::string& path) {
  const char* data = std::getenv("QND_TEST_DATA");
  return qndtest::CommandOutput("'" QSDDUMP_EXE "' '" + path + "' | /usr/bin/python3 '" +
                                std::string(data != nullptr ? data : "") + "/short_dump.py'");
}

// The records a save wrote: its "Quendar Data" stream, as olefile reads it.
// The digest of the file's records, its save time (the value after "LOTS")
// taken as zero: two saves at different times hold the same records.
std::string Records(const std::string& path) {
  return qndtest::CommandOutput("/usr/bin/python3 -c \"import olefile,sys,hashlib,re; o=olefile.OleFileIO(sys.argv[1]); "
                                "d=re.sub(b'LOTS....', b'LOTS' + bytes(4), o.openstream('Quendar Data').read(), 1, re.S); "
                                "print(hashlib.sha256(d).hexdigest())\" '" +
                                path + "'");
}

class RoundTripTest : public AppTest {
 protected:
  void SetUp() override {
    clock_ = std::make_shared<platform::VirtualClock>(5000);
    platform::SetClockSource(clock_);
    AppTest::SetUp();
    bxUseSlideEditViews();
    bxUseTunepadView();
    bxUseTabRulers();
    app->m_neighbours.objectProperties = std::make_unique<bxCObjectPropertiesServices>();
    app->m_neighbours.views = std::make_unique<bxCShellViewServices>();
    sample_ = PathOf("Sample.qsd");
    fs::copy_file(QND_SAMPLE, sample_, fs::copy_options::overwrite_existing);
  }
  void TearDown() override {
    AppTest::TearDown();
    bxCQndTabView::SetRulerFactory(nullptr);
    platform::SetClockSource(nullptr);
  }
  // What the program's loop does until nothing is left: messages through
  // its own pump (accelerators included), then its idle work.
  void Settle() {
    for (int round = 0; round < 50; ++round) {
      MSG peeked;
      int handled = 0;
      while (PeekMessageA(&peeked, 0, 0, 0, PM_NOREMOVE) && handled++ < 1000) app->PumpMessage();
      for (LONG count = 0; app->OnIdle(count); ++count) {
      }
      if (!PeekMessageA(&peeked, 0, 0, 0, PM_NOREMOVE)) return;
    }
  }
  void MoveTo(POINT p) {
    InjectMouse(p.x, p.y);
    Settle();
  }
  void Press(POINT p) {
    clock_->advance(1000);
    InjectMouse(p.x, p.y, Button::Left, true);
    Settle();
  }
  void Release(POINT p) {
    InjectMouse(p.x, p.y, Button::Left, false);
    Settle();
  }
  void Click(POINT p) {
    MoveTo(p);
    Press(p);
    Release(p);
  }
  // In steps, as a hand moves.
  void Drag(POINT from, POINT to) {
    MoveTo(from);
    Press(from);
    for (int step = 1; step <= 4; ++step)
      MoveTo(POINT{from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4});
    Release(to);
  }
  void CtrlKey(char key) {
    InjectKey(VK_CONTROL, true);
    InjectKey(static_cast<UINT>(key), true);
    InjectKey(static_cast<UINT>(key), false);
    InjectKey(VK_CONTROL, false);
    Settle();
  }
  void Type(const char* text) {
    for (const char* c = text; *c != 0; ++c) InjectChar(*c);
    Settle();
  }
  // The edit commands answer Ctrl+Z.
  bool UndoIsRouted() {
    AFX_CMDHANDLERINFO info{};
    return app->m_pMainWnd != nullptr && app->m_pMainWnd->OnCmdMsg(ID_EDIT_UNDO_ACTION, CN_COMMAND, nullptr, &info);
  }

  std::shared_ptr<platform::VirtualClock> clock_;
  std::string sample_;
};

TEST_F(RoundTripTest, ATextBoxDrawnTypedMovedAndUndoneIsSavedAndKeptByteForByte) {
  QND_REQUIRE_PROGRAMS("python3");
  ASSERT_TRUE(Start(sample_));
  Settle();
  if (!UndoIsRouted()) GTEST_SKIP() << "Ctrl+Z has no command behind it in this build";
  ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);

  Click(kNextSlide);
  Click(kTextTool);
  Drag(kBoxFrom, kBoxTo);
  Type("Hello");
  Click(kSelectionTool);
  // Grabbed inside the box, 100 pixels to the right.
  const POINT grab{(kBoxFrom.x + kBoxTo.x) / 2, (kBoxFrom.y + kBoxTo.y) / 2};
  Drag(grab, POINT{grab.x + 100, grab.y});
  CtrlKey('Z');
  CtrlKey('S');
  EXPECT_FALSE(Doc()->IsModified());

  const std::string golden = std::string(GOLDEN_DIR) + "/round_trip.txt";
  const std::string dump = Dump(sample_);
  if (std::getenv("QND_UPDATE_GOLDEN") != nullptr) std::ofstream(golden, std::ios::binary) << dump;
  std::ifstream in(golden, std::ios::binary);
  const std::string expected{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(dump, expected);
  // "Hello" in the new text item's records.
  EXPECT_NE(dump.find("48 65 6C 6C 6F"), std::string::npos);

  // Reopened and saved again: the same records, byte for byte.
  const std::string records = Records(sample_);
  ASSERT_EQ(records.size(), 65u) << records;
  const std::string again = PathOf("again.qsd");
  fs::copy_file(sample_, again);
  ASSERT_NE(app->OpenDocumentFile(again.c_str()), nullptr);
  Settle();
  Doc()->SetModifiedFlag(TRUE);
  CtrlKey('S');
  EXPECT_EQ(Records(again), records);
  EXPECT_EQ(Dump(again), dump);
}

}  // namespace
