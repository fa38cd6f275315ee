// The Tools bar's drop buttons in the running application: what each of
// their menus offers, what choosing an entry makes of the tool and of the
// button's face, the print master laid out by the layout chosen; and the
// pictures of the three menus as they drop.
#include "shell/main_wnd.h"

#include <platform/display.h>
#include <platform/user.h>
#include <platform/user/hooks.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>
#include <qndul50/libresources.h>

#include <unistd.h>

#include <gtest/gtest.h>
#include <qndtest/framework_windows.h>
#include <qndtest/outside_tools.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "objects/walk_helpers.h"
#include "sent_commands.h"
#include "shell/qnd_tab_view.h"

namespace qndtest_toolsbar {
namespace {

// Answers each menu with a set position (-1: nothing chosen) and keeps how
// many entries it offered in how many columns.
class ChoosingTracker : public bxCDropMenuTracker {
 public:
  BOOL Track(const bxDropMenuRequest& request, int& chosen) override {
    entries = 0;
    for (const int* cell = request.cells; *cell != -1; ++cell) ++entries;
    columns = request.columns;
    chosen = answer;
    return TRUE;
  }
  int answer = -1;
  int entries = 0;
  int columns = 0;
};

// The 16 x 15 pixels of a picture, the corner where the drop mark goes left out.
using Picture = std::vector<COLORREF>;
Picture PictureAt(HBITMAP bitmap, int left) {
  Picture pixels;
  HDC dc = ::CreateCompatibleDC(0);
  const HGDIOBJ old = ::SelectObject(dc, bitmap);
  for (int y = 0; y < bxCDropButton::kCellHeight; ++y)
    for (int x = 0; x < bxCDropButton::kCellWidth; ++x)
      pixels.push_back(x >= 13 && y >= 11 ? 0 : ::GetPixel(dc, left + x, y));
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  return pixels;
}

class ToolsBarTest : public qndtest_app::AppTest {
 protected:
  void SetUp() override {
    qndtest_app::AppTest::SetUp();
    ASSERT_TRUE(Start());
    ASSERT_NE(Frame(), nullptr);
    library = bxCDropButton::SetMenuTracker(&tracker);
  }
  void TearDown() override {
    bxCDropButton::SetMenuTracker(library);
    qndtest_app::AppTest::TearDown();
  }
  bxCMainWnd* Frame() { return dynamic_cast<bxCMainWnd*>(app->m_pMainWnd); }
  bxCToolsBar& Bar() { return Frame()->GetToolsBar(); }

  // Holds the tool's button with the menu answered at `position`; the
  // commands the main window is sent meanwhile.
  std::vector<UINT> Choose(UINT tool, int position) {
    tracker.answer = position;
    return qndtest_shell::CommandsSentTo(Frame()->m_hWnd, [&] { Bar().OnButtonHold(Bar().CommandToIndex(tool)); });
  }
  // The face the tool's button shows.
  Picture Face(UINT tool) {
    const int index = Bar().CommandToIndex(tool);
    int image = 0;
    for (int i = 0; i < index; ++i)
      if ((Bar().GetButtonStyle(i) & TBBS_SEPARATOR) == 0) ++image;
    return PictureAt(Bar().GetImageWell(), image * Bar().GetImageSize().cx);
  }
  // A cell of one of the library's bitmaps of alternatives.
  static Picture Cell(UINT bitmap, int cell) {
    const bxCLibraryResources library;
    CBitmap pictures;
    EXPECT_TRUE(bxCDropButton::LoadBitmap(pictures, MAKEINTRESOURCE(bitmap)));
    return PictureAt(static_cast<HBITMAP>(pictures.GetSafeHandle()), cell * bxCDropButton::kCellWidth);
  }

  ChoosingTracker tracker;
  bxCDropMenuTracker* library = nullptr;
};

TEST_F(ToolsBarTest, TheDropButtonsStartOnTheirFirstChoice) {
  EXPECT_EQ(Bar().GetShapeKind(), qxItemType(qxKindRectangle));
  EXPECT_EQ(Bar().GetPathKind(), static_cast<UINT>(BX_PATH_BY_CLICKS));
  EXPECT_EQ(Bar().GetPrintMasterTemplate(), 1u);
  EXPECT_EQ(Face(BX_TOOL_SHAPE), Cell(221, 0));
  EXPECT_EQ(Face(BX_TOOL_PATH), Cell(230, 0));
  EXPECT_EQ(Face(BX_TOOL_PRINT_MASTER), Cell(321, 0));
}

// Five columns of 25 kinds (the menu runs down each column); the chosen kind is what the Shape tool draws
// next and its picture becomes the button's. Nothing chosen keeps the
// kind; the Shape tool is chosen either way.
TEST_F(ToolsBarTest, TheShapeChosenIsTheShapeToolsKindAndTheButtonsFace) {
  struct Case {
    int position;
    DWORD kind;
    int cell;
  };
  const Case cases[] = {{4, qxItemType(qxKindArrowhead), 8},
                        {0, qxItemType(qxKindRectangle), 0},
                        {24, qxItemType(qxKindHeart), 24},
                        {12, qxItemType(qxKindStar), 12},
                        {-1, qxItemType(qxKindStar), 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    EXPECT_EQ(Choose(BX_TOOL_SHAPE, c.position), std::vector<UINT>{BX_TOOL_SHAPE});
    EXPECT_EQ(tracker.entries, 25);
    EXPECT_EQ(tracker.columns, 5);
    EXPECT_EQ(Bar().GetShapeKind(), c.kind);
    EXPECT_EQ(Face(BX_TOOL_SHAPE), Cell(221, c.cell));
  }
  // The main window's own choice shows too.
  Bar().SelectShape(qxItemType(qxKindEllipse));
  EXPECT_EQ(Bar().GetShapeKind(), qxItemType(qxKindEllipse));
  EXPECT_EQ(Face(BX_TOOL_SHAPE), Cell(221, 15));
}

// Two entries: points put down by clicks, then a freehand line.
TEST_F(ToolsBarTest, ThePathButtonOffersClicksThenFreehand) {
  EXPECT_EQ(Choose(BX_TOOL_PATH, 1), std::vector<UINT>{BX_TOOL_PATH});
  EXPECT_EQ(tracker.entries, 2);
  EXPECT_EQ(Bar().GetPathKind(), static_cast<UINT>(BX_PATH_FREEHAND));
  EXPECT_EQ(Face(BX_TOOL_PATH), Cell(230, 1));
  EXPECT_EQ(Choose(BX_TOOL_PATH, 0), std::vector<UINT>{BX_TOOL_PATH});
  EXPECT_EQ(Bar().GetPathKind(), static_cast<UINT>(BX_PATH_BY_CLICKS));
  EXPECT_EQ(Face(BX_TOOL_PATH), Cell(230, 0));
  Bar().SelectPath(BX_PATH_FREEHAND);
  EXPECT_EQ(Face(BX_TOOL_PATH), Cell(230, 1));
}

// What a layout put on a print master: its slides, rules and notes.
struct Printed {
  int slides = 0;
  int rules = 0;
  int notes = 0;
  bool operator==(const Printed&) const = default;
};

Printed PrintedOn(qxObject* page) {
  Printed printed;
  qxIterator items{};
  items.kind = qxWalkTopItems;
  qxObject* item = nullptr;
  for (LONG s = qxGetFirst(page, &items, &item); s == qxOK && item != nullptr; s = qxGetNext(&items, &item)) {
    const DWORD type = TypeCodeOf(item);
    printed.slides += type == qxItemType(qxKindPrintedSlide);
    printed.rules += type == qxItemType(qxKindHandoutRules);
    printed.notes += type == qxItemType(qxKindSpeakerNotes);
  }
  return printed;
}

// Six columns of three, one column for each number of slides to the page
// (one to six), each column the slides with rules, with their notes, alone.
// The layout chosen is laid out on the print master the print-master view
// shows.
TEST_F(ToolsBarTest, ThePrintMasterLayoutChosenLaysOutTheCurrentPrintMaster) {
  auto* tabs = dynamic_cast<bxCQndTabView*>(Frame()->GetActiveView());
  ASSERT_NE(tabs, nullptr);
  qxObject* presentation = Doc()->GetPresentation();
  const qxPlacement last{0, nullptr, 0, 1, "Handouts"};
  qxObject* page = nullptr;
  ASSERT_EQ(qxAddNewObject(presentation, &last, qxTypePrintMaster, &page), qxOK);
  ASSERT_TRUE(tabs->SwitchView(BX_MODE_SLIDE, BX_LAYER_PRINT_MASTERS));
  qndtest::PumpMessages();
  auto* view = dynamic_cast<bxCQndView*>(tabs->GetCurrentView());
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(qxSelect(view->GetPort(), presentation, page, 0), qxOK);
  ASSERT_EQ(view->GetCurrentPage(), page);
  for (int position = 0; position < 18; ++position) {
    SCOPED_TRACE(position);
    EXPECT_EQ(Choose(BX_TOOL_PRINT_MASTER, position), std::vector<UINT>{BX_TOOL_PRINT_MASTER});
    EXPECT_EQ(tracker.entries, 18);
    EXPECT_EQ(tracker.columns, 6);
    EXPECT_EQ(Face(BX_TOOL_PRINT_MASTER), Cell(321, position));
    const int slides = position / 3 + 1;
    const int beside = position % 3;  // 0 rules, 1 notes, 2 nothing
    EXPECT_EQ(PrintedOn(page), (Printed{slides, beside == 0 ? slides : 0, beside == 1 ? slides : 0}));
  }
  // Nothing chosen leaves the page as it is.
  const Printed before = PrintedOn(page);
  EXPECT_EQ(Choose(BX_TOOL_PRINT_MASTER, -1), std::vector<UINT>{BX_TOOL_PRINT_MASTER});
  EXPECT_EQ(PrintedOn(page), before);
  EXPECT_EQ(Bar().GetPrintMasterTemplate(), 18u);
}

// The menus as they drop under their buttons, saved when their tracking
// waits for input (none comes on the headless display, so they close).
std::string DroppedMenuGolden(bxCToolsBar& bar, UINT tool, const std::string& name) {
  static std::string shot;
  static bool saved;
  shot = (std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "_" + name)).string();
  saved = false;
  const HHOOK hook = SetWindowsHookExA(
      WH_CALLWNDPROC,
      [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code >= 0 && call->message == WM_ENTERIDLE && call->wParam == MSGF_MENU && !saved) {
          const HWND popup = static_cast<HWND>(call->lParam);
          ::RedrawWindow(popup, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
          saved = platform::display::SaveWindowPng(popup, shot);
        }
        return CallNextHookEx(0, code, wParam, lParam);
      },
      0, ::GetCurrentThreadId());
  bar.OnButtonHold(bar.CommandToIndex(tool));
  UnhookWindowsHookEx(hook);
  EXPECT_TRUE(saved) << name;
  const std::string difference = qndtest::GoldenDifference(shot, std::string(GOLDEN_DIR) + "/" + name);
  std::filesystem::remove(shot);
  return difference;
}

TEST_F(ToolsBarTest, TheDropButtonsMenusLookAsReviewed) {
  QND_REQUIRE_PROGRAMS("convert", "compare");
  bxCDropButton::SetMenuTracker(library);
  qndtest::PumpMessages();
  EXPECT_EQ(DroppedMenuGolden(Bar(), BX_TOOL_SHAPE, "tools_bar_shapes.png"), "0");
  EXPECT_EQ(DroppedMenuGolden(Bar(), BX_TOOL_PATH, "tools_bar_paths.png"), "0");
  EXPECT_EQ(DroppedMenuGolden(Bar(), BX_TOOL_PRINT_MASTER, "tools_bar_print_masters.png"), "0");
}

}  // namespace
}  // namespace qndtest_toolsbar
