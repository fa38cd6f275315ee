// The media tools as a double click on an item opens them: the picture
// picker runs for the picture item with the item's own picture selected; the
// picture chosen there becomes the item's, and the selection tool is the
// current tool again. Chosen from the Tools bar, the picture tool places
// the picture its picker gave, the animation and movie tools what was
// loaded at its own size, and a cancelled picker leaves the selection tool.
// An actor item whose actor its picker turned takes the turned shape.
#include <platform/sync.h>
#include <qnden50/editing.h>
#include <qnden50/properties.h>
#include <qnden50/undo.h>
#include <qndtest/outside_tools.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "commands_fixture.h"
#include "editor/media_tools.h"
#include "media/media_ids.h"
#include "media/media_import.h"
#include "objects/measures.h"
#include "controls/preview_ctrl.h"

namespace qndtest_editor {
namespace {

// A medium made by a command, loaded and placed with its tool.
struct ToolCase {
  const char* file;
  std::string make;  // the command that makes the file, given its path
  WORD mediaFlag;
  const char* picker;
  bxToolNumber tool;
  qxItemKind kind;
  DWORD type;
};

class MediaToolsTest : public ToolsTest {
 protected:
  // The case's medium made and loaded, then chosen with OK in the picker of
  // its tool; null when it could not be made or the picker did not run.
  qxObject* ChooseWithTool(const ToolCase& c) {
    qxObject* resource = LoadMadeMedium(c.file, c.make, c.mediaFlag);
    if (resource == nullptr) return nullptr;
    DialogScript script(c.picker, [&](HWND picker) { ::SendMessageA(picker, WM_COMMAND, IDOK, 0); });
    // A message waiting for the picker's loop lets the script run.
    view->PostMessage(WM_NULL);
    view->OnToolCommand(BX_ID_TOOL_FIRST + c.tool);
    return script.ran ? resource : nullptr;
  }
  // A click at (2, 3) inches with the current media tool: the one item it
  // placed and selected, of the kind and linked to the resource; its frame.
  std::array<LONG, 4> PlaceByClick(qxItemKind kind, DWORD resourceType, qxObject* resource) {
    Click(ClientAt(2 * kInch, 3 * kInch));
    const std::vector<qxObject*> selected = Selected();
    if (selected.size() != 1u) {
      ADD_FAILURE() << selected.size() << " items selected";
      return {};
    }
    EXPECT_EQ(TypeCodeOf(selected[0]), qxItemType(kind));
    qxObject* linked = nullptr;
    EXPECT_EQ(qxGetLinkedObject(selected[0], resourceType, &linked), qxOK);
    EXPECT_EQ(linked, resource);
    const auto frame = Frame(selected[0]);
    EXPECT_NEAR(frame[0], 2 * kInch, kInch / 40);
    EXPECT_NEAR(frame[1], 3 * kInch, kInch / 40);
    return frame;
  }
};

// The MCI Script dialog as the media import reaches it: records each call.
struct RecordingScriptEditor : bxCMediaEditors {
  BOOL EditMciScript(qxObject* presentation, qxObject* script, CWnd*) override {
    calls.emplace_back(presentation, script);
    return TRUE;
  }
  std::vector<std::pair<qxObject*, qxObject*>> calls;
};

TEST_F(MediaToolsTest, ADoubleClickOnAnMciItemAsksThenOpensItsScript) {
  qxObject* script = nullptr;
  ASSERT_EQ(qxCreateObject(qxTypeMCIScript, &script, nullptr), qxOK);
  ASSERT_EQ(qxInsertObject(Presentation(), script, nullptr), qxOK);
  qxObject* item = AddItem(slide1, qxItemType(qxKindMCI), kInch, kInch, 2 * kInch, 2 * kInch);
  ASSERT_EQ(qxSetLinkedObject(item, script, view->GetPort()), qxOK);
  auto owned = std::make_unique<RecordingScriptEditor>();
  RecordingScriptEditor* editor = owned.get();
  std::unique_ptr<bxCMediaEditors> previous = SetMediaEditors(std::move(owned));
  std::vector<std::string> questions;
  int answer = IDNO;
  platform::user::SetMessageBoxHandler([&](const platform::user::MessageBoxRequest& request) {
    questions.push_back(request.text);
    return answer;
  });
  DoubleClick(ClientAt(2 * kInch, 2 * kInch));
  qndtest::PumpMessages();
  EXPECT_TRUE(editor->calls.empty()) << "No opens nothing";
  answer = IDYES;
  DoubleClick(ClientAt(2 * kInch, 2 * kInch));
  qndtest::PumpMessages();
  platform::user::SetMessageBoxHandler(nullptr);
  const std::unique_ptr<bxCMediaEditors> kept = SetMediaEditors(std::move(previous));
  const std::string question =
      "Editing this script will affect all other items currently using this script.\nDo you wish to continue?";
  EXPECT_EQ(questions, (std::vector<std::string>{question, question}));
  ASSERT_EQ(editor->calls.size(), 1u);
  EXPECT_EQ(editor->calls[0].first, Presentation());
  EXPECT_EQ(editor->calls[0].second, script);
  EXPECT_EQ(view->GetCurrentTool(), bxToolSelect) << "no other tool takes the item";
}

TEST_F(MediaToolsTest, ADoubleClickOnAPictureChoosesItsPictureInThePicker) {
  RegisterPreviewCtrlClass();
  qxObject* item = AddPicture(slide1, kInch, kInch, 2 * kInch, 2 * kInch);
  qxObject* own = m_pPictureResource;
  qxObject* other = nullptr;
  ASSERT_EQ(qxCreateObject(qxTypePicture, &other, nullptr), qxOK);
  ASSERT_EQ(qxInsertObject(Presentation(), other, nullptr), qxOK);
  int entries = 0;
  qxObject* shownFirst = nullptr;
  DialogScript script("Select Picture", [&](HWND picker) {
    const HWND list = ::GetDlgItem(picker, IDC_MP_LIST);
    entries = static_cast<int>(::SendMessageA(list, CB_GETCOUNT, 0, 0));
    const int current = static_cast<int>(::SendMessageA(list, CB_GETCURSEL, 0, 0));
    shownFirst = reinterpret_cast<qxObject*>(::SendMessageA(list, CB_GETITEMDATA, current, 0));
    for (int i = 0; i < entries; ++i)
      if (reinterpret_cast<qxObject*>(::SendMessageA(list, CB_GETITEMDATA, i, 0)) == other)
        ::SendMessageA(list, CB_SETCURSEL, i, 0);
    ::SendMessageA(picker, WM_COMMAND, MAKELONG(IDC_MP_LIST, CBN_SELCHANGE), static_cast<LPARAM>(list));
    ::SendMessageA(picker, WM_COMMAND, IDOK, 0);
  });
  DoubleClick(ClientAt(2 * kInch, 2 * kInch));
  qndtest::PumpMessages();
  ASSERT_TRUE(script.ran);
  EXPECT_EQ(entries, 2);
  EXPECT_EQ(shownFirst, own) << "the item's own picture comes selected";
  qxObject* linked = nullptr;
  ASSERT_EQ(qxGetLinkedObject(item, qxTypePicture, &linked), qxOK);
  EXPECT_EQ(linked, other);
  EXPECT_EQ(view->GetCurrentTool(), bxToolSelect);
  EXPECT_EQ(host->GetState(), bxStateIdle);
}

TEST_F(MediaToolsTest, ThePictureToolPlacesTheChosenPictureAtItsOwnSize) {
  RegisterPreviewCtrlClass();
  AddPicture(slide2, kInch, kInch, kInch, kInch);
  qxObject* resource = m_pPictureResource;
  DialogScript script("Select Picture", [&](HWND picker) { ::SendMessageA(picker, WM_COMMAND, IDOK, 0); });
  // A message waiting for the picker's loop lets the script run.
  view->PostMessage(WM_NULL);
  view->OnToolCommand(BX_ID_TOOL_FIRST + bxToolPicture);
  ASSERT_TRUE(script.ran);
  auto* tool = dynamic_cast<bxCMediaTool*>(host->GetCurrentTool());
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->GetChosen(), resource);
  EXPECT_EQ(view->GetCurrentTool(), bxToolPicture);
  const auto frame = PlaceByClick(qxKindPicture, qxTypePicture, resource);
  // The 48-pixel square at 96 pixels an inch.
  EXPECT_EQ(frame[2], kInch / 2);
  EXPECT_EQ(frame[3], kInch / 2);
  EXPECT_EQ(view->GetCurrentTool(), bxToolSelect);
}

// An animation made from an 80 x 40 GIF, and a movie of 80 x 40 frames, are
// placed by a click at their own size, not stretched into the default square.
TEST_F(MediaToolsTest, TheAnimationAndMovieToolsPlaceWhatWasLoadedAtItsOwnSize) {
  QND_REQUIRE_PROGRAMS("convert", "ffmpeg");
  RegisterPreviewCtrlClass();
  const ToolCase cases[] = {
      {"spin.gif", "convert -size 80x40 -delay 20 xc:'#c03020' xc:'#2060c0' -loop 0 ", 256, "Select Animation",
       bxToolAnimation, qxKindActor, qxTypeActor},
      {"spin.avi", "ffmpeg -v error -y -f lavfi -i color=c=0xC03020:size=80x40:rate=5:duration=1 -c:v mjpeg ", 512,
       "Select Movie", bxToolMovie, qxKindMovie, qxTypeMovie},
  };
  for (const ToolCase& c : cases) {
    SCOPED_TRACE(c.file);
    qxObject* resource = ChooseWithTool(c);
    ASSERT_NE(resource, nullptr);
    const auto frame = PlaceByClick(c.kind, c.type, resource);
    // 80 by 40 pixels at 96 pixels an inch.
    EXPECT_NEAR(frame[2], MulDiv(80, kInch, 96), 1);
    EXPECT_NEAR(frame[3], MulDiv(40, kInch, 96), 1);
  }
}

// A sound and a movie the user loads from files and places with the Sound
// and Movie tools play at full volume: an item volume of 0 is silence.
TEST_F(MediaToolsTest, ALoadedSoundOrMoviePlacedWithItsToolPlaysAtFullVolume) {
  QND_REQUIRE_PROGRAMS("ffmpeg");
  RegisterPreviewCtrlClass();
  const ToolCase cases[] = {
      {"tone.wav", "ffmpeg -v error -y -f lavfi -i sine=frequency=440:duration=0.2 ", 4096, "Select Sound",
       bxToolSound, qxKindSound, qxTypeSound},
      {"clip.avi", "ffmpeg -v error -y -f lavfi -i color=c=0xC03020:size=80x40:rate=5:duration=1 ", 512,
       "Select Movie", bxToolMovie, qxKindMovie, qxTypeMovie},
  };
  for (const ToolCase& c : cases) {
    SCOPED_TRACE(c.file);
    qxObject* resource = ChooseWithTool(c);
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(VolumeOf(resource), 100) << "a freshly loaded medium";
    // The Sound tool inserts at once; the Movie tool places by a click.
    if (c.tool == bxToolMovie) PlaceByClick(c.kind, c.type, resource);
    const std::vector<qxObject*> selected = Selected();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(TypeCodeOf(selected[0]), qxItemType(c.kind));
    EXPECT_EQ(VolumeOf(selected[0]), 100);
  }
}

// The Transform Actor sheet as the picker reaches it: a real quarter turn
// of the actor by the engine, in place or as a copy.
struct TurningEditors : bxCMediaEditors {
  explicit TurningEditors(bool copy) : copy(copy) {}
  INT_PTR RunTransformActor(qxObject** actor, BOOL* madeCopy, CWnd*) override {
    qxActorProps record{};
    record.states[2] = record.states[3] = record.states[4] = qxStateValid;  // start and end angle, direction
    record.startAngle = record.endAngle = 90;
    record.previewState = copy ? qxStateValid : 0;
    if (qxSetObjectProperties(*actor, &record) != qxOK) return IDCANCEL;
    if (copy) *actor = record.newActor;
    *madeCopy = copy;
    return IDOK;
  }
  bool copy;
};

// A wide actor turned upright from its item's picker: the item takes the
// upright shape about its centre (when it still shows the turned actor,
// even after a Cancel), and Undo gives back its frame and bounds.
TEST_F(MediaToolsTest, AnItemTakesTheShapeOfItsTurnedActor) {
  QND_REQUIRE_PROGRAMS("convert");
  RegisterPreviewCtrlClass();
  const std::string path = (folder / "wide.gif").string();
  ASSERT_EQ(qndtest::CommandOutput("convert -size 80x40 -delay 20 xc:'#c03020' xc:'#2060c0' -loop 0 '" + path +
                                   "' && echo made"),
            "made\n");
  const auto bounds = [](qxObject* item) {
    qxGeometryAttrs g{};
    for (WORD& state : g.boundsStates) state = qxStateValid;
    EXPECT_EQ(qxGetObjectGeometry(item, &g), qxOK);
    std::array<LONG, 4> r{};
    for (size_t i = 0; i < r.size(); ++i) r[i] = MeasureToFixedInches(g.bounds[i]);
    return r;
  };
  const LONG wide = MulDiv(80, kInch, 96), high = MulDiv(40, kInch, 96);
  const struct {
    bool copy, ok, reshaped;
  } cases[] = {{false, true, true}, {true, true, true}, {false, false, true}, {true, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.copy ? "a copy" : "in place") + (c.ok ? ", Select" : ", Cancel"));
    qxObject* actor = nullptr;
    ASSERT_TRUE(LoadMediaFileAsResource(path.c_str(), 256, &actor, Presentation(), nullptr, nullptr));
    qxObject* item = AddItem(slide1, qxItemType(qxKindActor), 2 * kInch, 2 * kInch, wide, high);
    ASSERT_EQ(qxSetLinkedObject(item, actor, view->GetPort()), qxOK);
    const auto frameBefore = Frame(item), boundsBefore = bounds(item);
    std::unique_ptr<bxCMediaEditors> previous = SetMediaEditors(std::make_unique<TurningEditors>(c.copy));
    DialogScript script("Select Animation", [&](HWND picker) {
      ::SendMessageA(picker, WM_COMMAND, MAKELONG(IDC_MP_TRANSFORM, BN_CLICKED), 0);
      ::SendMessageA(picker, WM_COMMAND, c.ok ? IDOK : IDCANCEL, 0);
    });
    DoubleClick(ClientAt(2 * kInch + wide / 2, 2 * kInch + high / 2));
    qndtest::PumpMessages();
    SetMediaEditors(std::move(previous));
    ASSERT_TRUE(script.ran);
    qxObject* shown = nullptr;
    ASSERT_EQ(qxGetLinkedObject(item, qxTypeActor, &shown), qxOK);
    EXPECT_EQ(shown != actor, c.copy && c.ok) << "the item shows what was selected";
    const auto frame = Frame(item);
    if (!c.reshaped) {
      EXPECT_EQ(frame, frameBefore);
      continue;
    }
    // Upright, 40 x 80 pixels, about the same centre.
    EXPECT_NEAR(frame[2], high, 2);
    EXPECT_NEAR(frame[3], wide, 2);
    EXPECT_NEAR(frame[0] + frame[2] / 2, frameBefore[0] + frameBefore[2] / 2, 2);
    EXPECT_NEAR(frame[1] + frame[3] / 2, frameBefore[1] + frameBefore[3] / 2, 2);
    EXPECT_EQ(bounds(item), frame) << "the bounds are the frame again";
    LONG kind = 0, undone = 0;
    ASSERT_EQ(qxGetUndoState(Presentation(), &kind, &undone), qxOK);
    EXPECT_EQ(kind, 3) << "undone as a resize";
    ASSERT_EQ(qxUndo(Presentation()), qxOK);
    EXPECT_EQ(Frame(item), frameBefore);
    EXPECT_EQ(bounds(item), boundsBefore);
    ASSERT_EQ(qxUndo(Presentation()), qxOK);
    EXPECT_EQ(Frame(item), frame) << "Redo turns the frame again";
  }
}

TEST_F(MediaToolsTest, ACancelledPickerLeavesTheSelectionTool) {
  RegisterPreviewCtrlClass();
  for (int tool : {bxToolPicture, bxToolSound}) {
    SCOPED_TRACE(tool);
    DialogScript script(tool == bxToolPicture ? "Select Picture" : "Select Sound",
                        [&](HWND picker) { ::SendMessageA(picker, WM_COMMAND, IDCANCEL, 0); });
    view->PostMessage(WM_NULL);
    view->OnToolCommand(BX_ID_TOOL_FIRST + tool);
    ASSERT_TRUE(script.ran);
    EXPECT_EQ(host->GetCurrentTool(), nullptr);
    EXPECT_EQ(view->GetCurrentTool(), bxToolSelect);
  }
}

}  // namespace
}  // namespace qndtest_editor
