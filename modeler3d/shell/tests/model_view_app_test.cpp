// The program's main window holds the model view: it is the active view of
// the services, the selection tool is current, the sample shows in it, and
// a bevel that fails on a self-intersecting outline asks in a message box
// on the view.
#include <platform/gdi.h>

#include "filters/filter_links.h"
#include "shell/app/resource_ids.h"
#include "geometry/object_store.h"
#include "geometry/selection_manager.h"
#include "render/devices/render_device.h"
#include "shell/context/active_view.h"
#include "shell/document/main_frame.h"
#include "solids/apply_bevel.h"
#include "solids/mesh_builder.h"
#include "solids/text_fonts.h"
#include "torvex_app_fixture.h"
#include "views/model_view.h"

namespace {

using namespace torvextest;

// Adds only a way to the view; each test starts the program itself, some after first putting a
// setting in place.
class TorvexModelView : public TorvexAppTest {
 protected:
  // Needs a started program, since app_ is dereferenced. A main window of another type gives null
  // through the failed cast, so tests assert the result before using it.
  ZTModelView* View() const {
    auto* frame = dynamic_cast<CMainFrame*>(app_->m_pMainWnd);
    return frame ? frame->GetActiveModelView() : nullptr;
  }
};

TEST_F(TorvexModelView, TheDocumentsViewIsTheModelViewTheServicesReach) {
  ASSERT_TRUE(Start());
  ZTModelView* view = View();
  ASSERT_NE(view, nullptr);
  // The view is compared as its ImageBase part, the type in which the services hand out a surface.
  EXPECT_EQ(CurrentView().Surface(), static_cast<ImageBase*>(view));
  EXPECT_EQ(CurrentView().Window(), view->m_hWnd);
  EXPECT_EQ(dynamic_cast<CMainFrame*>(app_->m_pMainWnd)->CurrentToolId(), kFirstToolId);
  // The filters' and the text fonts' links reach the view and the main window.
  CRect client;
  view->GetClientRect(&client);
  EXPECT_EQ(Links().GetActiveViewSurface(), static_cast<ImageBase*>(view));
  EXPECT_EQ(Links().ActiveModelView(), view->m_hWnd);
  EXPECT_EQ(Links().MainWindow(), app_->m_pMainWnd->m_hWnd);
  EXPECT_EQ(Links().ViewClientHeight(), client.Height());
  EXPECT_EQ(TextServices().ActiveModelView(), view->m_hWnd);
  // OpenGL through OSMesa: the view is shaded and its device the active one.
  ASSERT_NE(view->Device(), nullptr);
  EXPECT_EQ(view->IsShaded(), 1);
  EXPECT_EQ(GetActiveRenderDevice(), view->Device());
}

TEST_F(TorvexModelView, TheSampleShowsInTheView) {
  ASSERT_TRUE(Start());
  FilePath file;
  ASSERT_TRUE(file.Set(In("PROJECTS\\Sample.3dt").c_str()));
  // The view is looked up only after the open and the pump, so the pointer is the one in use once
  // the sample is loaded.
  app_->OpenByKind(file, TRUE);
  Pump();
  ZTModelView* view = View();
  ASSERT_NE(view, nullptr);
  // Paints what is still pending at once, so the pixels read below are not those of the display
  // before the sample.
  view->UpdateWindow();
  // The word's orange among the black of the working area.
  CRect client;
  view->GetClientRect(&client);
  HDC dc = ::GetDC(view->m_hWnd);
  int orange = 0;
  // Steps of two both ways read one pixel in four, so the 100 hits asked for below stand for some
  // 400 orange pixels on the screen.
  for (int y = 0; y < client.Height(); y += 2)
    for (int x = 0; x < client.Width(); x += 2) {
      const COLORREF c = ::GetPixel(dc, x, y);
      // RGB(255, 128, 0) counts. Black fails on red, pure red on green and white on blue, so
      // neither background nor highlights add to the sum.
      orange += GetRValue(c) > 150 && GetGValue(c) > 60 && GetBValue(c) < 90 ? 1 : 0;
    }
  ::ReleaseDC(view->m_hWnd, dc);
  EXPECT_GT(orange, 100);
}

// Every fourth pixel of the view's window, row by row.
std::vector<COLORREF> ViewPixels(CWnd& view) {
  // Any paint still waiting is done first; each call thus compares what the view draws now, not a
  // stale picture.
  view.UpdateWindow();
  CRect client;
  view.GetClientRect(&client);
  HDC dc = ::GetDC(view.m_hWnd);
  std::vector<COLORREF> pixels;
  // A client area of 400 by 300 gives 100 times 75, or 7500 colours. A view that changed size
  // gives another count, so two lists match only for the same size and picture.
  for (int y = 0; y < client.Height(); y += 4)
    for (int x = 0; x < client.Width(); x += 4) pixels.push_back(::GetPixel(dc, x, y));
  ::ReleaseDC(view.m_hWnd, dc);
  return pixels;
}

// After a Render its picture stays in the shaded view; Redraw (F2, the menus)
// brings the editing display back.
TEST_F(TorvexModelView, RedrawAfterARenderBringsBackTheEditingDisplay) {
  ASSERT_TRUE(Start(In("PROJECTS\\Sample.3dt")));
  ZTModelView* view = View();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->IsShaded(), 1);
  const std::vector<COLORREF> editing = ViewPixels(*view);
  Command(ID_RENDER);
  const std::vector<COLORREF> rendered = ViewPixels(*view);
  // An assertion, because if the render looked like the editing display the Redraw check at the
  // end would pass without proving anything.
  ASSERT_NE(rendered, editing) << "the render's picture shows";
  EXPECT_EQ(ViewPixels(*view), rendered) << "and stays";
  Command(ID_REDRAW);
  EXPECT_EQ(ViewPixels(*view), editing);
}

// View > Grid opens the Grid dialog on the view's grid; OK gives the view
// what the dialog holds, Cancel leaves the grid as it was.
TEST_F(TorvexModelView, TheGridCommandShowsTheViewsGridAndOkTakesTheDialogsValues) {
  ASSERT_TRUE(Start());
  ZTModelView* view = View();
  ASSERT_NE(view, nullptr);
  // Two different spacings set by hand: the dialog can show 40.0 only by reading the view's
  // horizontal value, not the vertical one.
  view->SetGridSpacing(40.0f, 30.0f);
  std::string shownX;
  const auto spacing = [](HWND dialog, int id) {
    char text[32] = {};
    ::GetDlgItemTextA(dialog, id, text, sizeof text);
    return std::string(text);
  };
  // The answer is set up before the command, which has to be finished with the dialog by the time
  // the checks below run.
  DriveDialogs({[&](HWND dialog) {
    // Read before the field is overwritten, otherwise it would give back the test's own 25.
    shownX = spacing(dialog, 5083);
    ::SetDlgItemTextA(dialog, 5083, "25");
    ::SetDlgItemTextA(dialog, 119, "12.5");
    ::CheckDlgButton(dialog, 5082, BST_CHECKED);
    ::CheckDlgButton(dialog, 5081, BST_CHECKED);
    ::SendMessageA(dialog, WM_COMMAND, IDOK, 0);
  }});
  Command(ID_GRID_SETTINGS);
  EXPECT_EQ(shownX, "40.0") << "the dialog shows the view's spacing";
  EXPECT_FLOAT_EQ(view->GridSpacingX(), 25.0f);
  EXPECT_FLOAT_EQ(view->GridSpacingY(), 12.5f);
  EXPECT_EQ(view->GridVisible(), 1);
  EXPECT_EQ(view->SnapsToGrid(), 1);

  // The fields are changed before Cancel, so finding 25 and a visible grid afterwards shows the
  // edits were dropped, not that there were none.
  DriveDialogs({[&](HWND dialog) {
    ::SetDlgItemTextA(dialog, 5083, "60");
    ::CheckDlgButton(dialog, 5082, BST_UNCHECKED);
    ::SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  }});
  Command(ID_GRID_SETTINGS);
  EXPECT_FLOAT_EQ(view->GridSpacingX(), 25.0f);
  EXPECT_EQ(view->GridVisible(), 1);
}

TEST_F(TorvexModelView, WithNoOpenGLTheSampleShowsAsAWireframe) {
  // The setting is written before Start, so that it is already there when the program chooses how
  // to draw.
  HKEY settings = 0;
  ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, (std::string(kProgramKey) + "\\Settings").c_str(), &settings),
            ERROR_SUCCESS);
  const DWORD on = 1;
  RegSetValueExA(settings, "NoOpenGL", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&on), sizeof on);
  RegCloseKey(settings);
  ASSERT_TRUE(Start(In("PROJECTS\\Sample.3dt")));
  ZTModelView* view = View();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Device(), nullptr);
  EXPECT_EQ(view->IsShaded(), 0);
  EXPECT_EQ(GetActiveRenderDevice(), nullptr);
  view->InvalidateScene();
  view->UpdateWindow();
  // The word's edges in its orange, much black between them.
  CRect client;
  view->GetClientRect(&client);
  HDC dc = ::GetDC(view->m_hWnd);
  int orange = 0, black = 0;
  // Only the middle third each way, but every pixel of it, as thin lines could slip through a
  // coarser step. A 900 by 600 client reads 300 by 200 pixels.
  for (int y = client.Height() / 3; y < 2 * client.Height() / 3; ++y)
    for (int x = client.Width() / 3; x < 2 * client.Width() / 3; ++x) {
      const COLORREF c = ::GetPixel(dc, x, y);
      orange += GetRValue(c) > 150 && GetGValue(c) > 60 && GetBValue(c) < 90 ? 1 : 0;
      black += c == RGB(0, 0, 0) ? 1 : 0;
    }
  ::ReleaseDC(view->m_hWnd, dc);
  EXPECT_GT(orange, 100);
  // Tells edges from filled faces: 101 orange pixels need at least 506 black ones, which a solidly
  // filled word would hardly leave.
  EXPECT_GT(black, 5 * orange);
  // The program ends before its key is deleted, so the setting does not carry over into later
  // runs.
  Stop();
  RegDeleteKeyA(HKEY_CURRENT_USER, (std::string(kProgramKey) + "\\Settings").c_str());
}

TEST_F(TorvexModelView, ASelfIntersectingOutlineAsksQuestion11InAMessageBoxOnTheView) {
  ASSERT_TRUE(Start());
  ZTModelView* view = View();
  ASSERT_NE(view, nullptr);
  MeshBuilder builder;
  builder.BeginContour();
  // The fourth point dips below the bottom edge, which runs along y = 0 from x = 0 to 10. Its two
  // sides cross that edge near x = 6.2 and x = 3.8, so the outline cuts itself.
  for (const MeshPoint& p : {MeshPoint{0, 0, 0}, MeshPoint{10, 0, 0}, MeshPoint{10, 10, 0}, MeshPoint{5, -3, 0},
                             MeshPoint{0, 10, 0}})
    builder.AddPoint(p);
  builder.EndContour();
  // The mesh builder accepts the crossing outline; the complaint comes only from the bevel. From
  // here lastObject is the new object.
  ASSERT_EQ(builder.Build(17, 0), kMeshOk);
  std::snprintf(GetObjectRecord(builder.lastObject)->name, 32, "%s", "Knot");
  // Emptied first, so the bevel meets this one object and asks one question.
  TheSelectionManager().Reset();
  TheSelectionManager().Select(builder.lastObject, 0);
  BevelStyle style{};
  style.bevel_outlinePt[0] = {-1.5708f, 6.0f};
  style.bevel_numLayers = 1;
  style.bevelSize = 1.0f;
  style.depth = 6.0f;
  style.partMode = 1;
  // Earlier boxes are dropped so the count below covers this bevel alone, and the reply is in
  // place before the box asks for it.
  boxes_.clear();
  answers_ = {IDCANCEL};
  ApplyBevelToSelection(style, 1, 1);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].owner, view->m_hWnd);
  EXPECT_EQ(boxes_[0].text,
            "The object [ Knot ] was self intersecting and could not be beveled.\n\nPress OK to continue, Press "
            "CANCEL to stop");
  // The low four bits hold the button set; the mask drops icon and other flags, so 0x31 would also
  // compare as 1, OK and Cancel.
  EXPECT_EQ(boxes_[0].type & 0xF, static_cast<UINT>(MB_OKCANCEL));
}

// What the Missing Font dialog showed, and the pick it was given.
struct FontDialogSeen {
  std::vector<std::string> faces;
  std::string message;
  std::string picked;
};
// Global because a timer callback gets no pointer of the caller's; the test clears it before
// setting the timer.
FontDialogSeen fontDialogSeen;

// Runs from the message loop of the open dialog. Ticks that come before the dialog exists return
// and leave the timer running; the first that finds it stops the timer, so the dialog is answered
// once.
void CALLBACK AnswerMissingFont(HWND, UINT, UINT_PTR id, DWORD) {
  HWND dialog = ::FindWindowA(nullptr, "Missing Font");
  if (!dialog) return;
  ::KillTimer(0, id);
  HWND list = ::GetDlgItem(dialog, 5337);
  const int count = static_cast<int>(::SendMessageA(list, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[128] = {};
    ::SendMessageA(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
    fontDialogSeen.faces.emplace_back(text);
  }
  char message[256] = {};
  ::GetDlgItemTextA(dialog, 5334, message, sizeof message);
  fontDialogSeen.message = message;
  // Takes the last face, index 2 of three here. CB_SETCURSEL sends the dialog no selection notice,
  // so the pick counts only if the dialog reads its list on OK. An empty list leaves picked empty.
  if (count > 0) {
    ::SendMessageA(list, CB_SETCURSEL, count - 1, 0);
    fontDialogSeen.picked = fontDialogSeen.faces.back();
  }
  ::SendMessageA(dialog, WM_COMMAND, IDOK, 0);
}

TEST_F(TorvexModelView, AMissingFontIsAskedInTheMissingFontDialogWithTheTextToolsFaces) {
  ASSERT_TRUE(Start());
  auto* frame = dynamic_cast<CMainFrame*>(app_->m_pMainWnd);
  ASSERT_NE(frame, nullptr);
  CComboBox& faces = frame->GetTextRibbon().GetFaceList();
  // The ribbon's list as the Text tool fills it.
  faces.ResetContent();
  // A known list in place of the machine's fonts. The names are already in alphabetical order, so
  // a sorting list keeps them as the check expects.
  for (const char* name : {"Arial", "Courier New", "Times New Roman"}) faces.AddString(name);
  fontDialogSeen = {};
  ::SetTimer(0, 0, 10, &AnswerMissingFont);
  FilterLinks links;
  std::string face = "Wingbats Condensed";
  // Starts at 0, so the 1 checked at the end must come from the call.
  std::int32_t keepAsking = 0;
  // Face goes in as the missing name and comes back as the pick; the timer answers the dialog
  // while this call waits.
  links.AskMissingFont(&face, &keepAsking);
  ASSERT_FALSE(fontDialogSeen.faces.empty()) << "no Missing Font dialog";
  EXPECT_EQ(fontDialogSeen.faces, (std::vector<std::string>{"Arial", "Courier New", "Times New Roman"}));
  EXPECT_EQ(fontDialogSeen.message, "The font Wingbats Condensed was not found or is not supported.");
  EXPECT_EQ(face, fontDialogSeen.picked) << "the pick replaces the missing face";
  EXPECT_EQ(keepAsking, 1) << "the box was clear: the object's other fonts are asked about again";
}

}  // namespace
