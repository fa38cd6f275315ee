/*
 * Gives each test a new presentation, a host and a frame window, and routes the pages' engine
 * calls through functions that log a call before passing it on. The fixture's own helpers call the
 * engine directly, so building items and selections leaves no trace in the log. The log is one
 * list for the whole process: SetUp empties it just before the recording starts, and TakeCalls
 * hands it over and leaves it empty. A test adds items to the first slide, puts them in the host's
 * selection with Select, and then shows a page in the frame.
 */
#include "tunepad_fixture.h"

#include "controls/unit_edit.h"

#include "controls/preview_ctrl.h"

#include <platform/display.h>
#include <qndtest/framework_windows.h>
#include <qndtest/outside_tools.h>
#include <qnden50/undo.h>

#include <cstddef>
#include <cstring>
#include <cstdlib>
#include <filesystem>

namespace qndtest_tunepad {

namespace {

// Built on first use and kept until the program ends, so entries outlive a test unless they are
// cleared. It has no lock.
std::vector<EngineCall>& log() {
  static std::vector<EngineCall> calls;
  return calls;
}

// The record is copied before the engine runs, so the log shows which entries the page asked for,
// not what the engine answered. attrs must not be null.
LONG RecordGetStyle(qxObject* object, qxStyleAttrs* attrs) {
  log().push_back({86, object, 0, *attrs});
  return qxGetObjectStyle(object, attrs);
}
LONG RecordSetStyle(qxObject* object, qxStyleAttrs* attrs) {
  log().push_back({87, object, 0, *attrs});
  return qxSetObjectStyle(object, attrs);
}
// Keeps the object list and the undo kind; the presentation and the extra argument are passed on
// without being logged.
LONG RecordUndo(qxObject* presentation, qxObject* objects, LONG kind, void* extra) {
  log().push_back({362, objects, kind, {}});
  return qxRecordUndo(presentation, objects, kind, extra);
}
// No object exists yet when the entry is written, so it is logged as null and the kind field
// carries the type instead. Check the entry number before reading kind as an undo kind.
LONG RecordCreate(DWORD type, qxObject** out, qxObject* source) {
  log().push_back({2, nullptr, static_cast<LONG>(type), {}});
  return qxCreateObject(type, out, source);
}
// Logs the object being inserted, not the container that receives it.
LONG RecordInsert(qxObject* container, qxObject* object, const qxPlacement* placement) {
  log().push_back({7, object, 0, {}});
  return qxInsertObject(container, object, placement);
}

// The functions are matched by position. The two style functions have the same signature, so
// swapping them would still compile and log each call under the wrong number.
constexpr bxTunepadEngineCalls kRecording{&RecordGetStyle, &RecordSetStyle, &RecordUndo, &RecordCreate,
                                          &RecordInsert};

struct EntryName {
  size_t offset;
  const char* name;
};
// The field's spelling becomes its name, so lineMeasureStates[1] is reported with its index, while
// the bare lineMeasureStates has the offset, and so the meaning, of element 0.
#define QND_ENTRY(field) EntryName{offsetof(qxStyleAttrs, field), #field}
// The order here is the order of the names GivenEntries returns, and a state field absent from
// this table is never reported.
constexpr EntryName kEntryNames[] = {
    QND_ENTRY(fillKindState),      QND_ENTRY(fillDataState),      QND_ENTRY(fillColor1State),
    QND_ENTRY(fillColor2State),    QND_ENTRY(fillSwitchState),    QND_ENTRY(fillValueState),
    QND_ENTRY(lineKindState),      QND_ENTRY(lineModeState),      QND_ENTRY(lineColor1State),
    QND_ENTRY(lineColor2State),    QND_ENTRY(lineMeasureStates),  QND_ENTRY(lineMeasureStates[1]),
    QND_ENTRY(lineMeasureStates[2]), QND_ENTRY(styleSwitch1State), QND_ENTRY(styleSwitch2State),
    QND_ENTRY(styleMeasureStates), QND_ENTRY(styleMeasureStates[1]), QND_ENTRY(styleMeasureStates[2]),
    QND_ENTRY(shadowKindState),    QND_ENTRY(shadowModeState),    QND_ENTRY(shadowColor1State),
    QND_ENTRY(shadowColor2State),  QND_ENTRY(shadowOffsetXState), QND_ENTRY(shadowOffsetYState),
    QND_ENTRY(display10State),     QND_ENTRY(flipHState),         QND_ENTRY(flipVState),
    QND_ENTRY(display6State),      QND_ENTRY(display7State),      QND_ENTRY(transparencyState),
    QND_ENTRY(hasMediaState),      QND_ENTRY(display8State),      QND_ENTRY(pointCountState),
    QND_ENTRY(display12State),     QND_ENTRY(hiddenState),        QND_ENTRY(layerState),
};
#undef QND_ENTRY

}  // namespace

std::vector<std::string> GivenEntries(const qxStyleAttrs& attrs) {
  std::vector<std::string> names;
  for (const EntryName& e : kEntryNames) {
    WORD state = 0;
    // Copying the bytes reads a WORD at any offset without casting the record to another type.
    std::memcpy(&state, reinterpret_cast<const BYTE*>(&attrs) + e.offset, sizeof state);
    // Only state 1 counts as given; an entry in any other state is left out.
    if (state == 1) names.emplace_back(e.name);
  }
  return names;
}

void TunepadTest::SetUp() {
  // The texture page shows its texture in a preview control.
  ASSERT_NE(RegisterPreviewCtrlClass(), nullptr);
  // The Line Weight page types its weight into a length edit.
  ASSERT_NE(RegisterUnitEditClass(), nullptr);
  ASSERT_EQ(qxCreateObject(qxTypePresentation, &host.presentation, nullptr), qxOK);
  // Takes the first slide the new presentation already has; added items go there, and the host
  // reports it as the current page.
  qxIterator walk{};
  walk.kind = qxWalkSlides;
  ASSERT_EQ(qxGetFirst(host.presentation, &walk, &slide), qxOK);
  host.page = slide;
  GetDefaultStyleAttrs(&host.defaults);
  ASSERT_TRUE(frame.CreateEx(0, qndtest::FrameworkWindowClass("TunepadTestFrame", true), "Tunepad test",
                             WS_POPUP | WS_VISIBLE, RECT{0, 0, 240, 260}, nullptr, 0));
  log().clear();
  recording = std::make_unique<bxScopedTunepadEngine>(kRecording);
}

// Also runs when an assertion stops SetUp early, hence the checks on what may not exist yet. The
// tab dialog goes before the frame it was created in, and the selection list before the
// presentation.
void TunepadTest::TearDown() {
  if (tabs && tabs->m_hWnd) tabs->DestroyWindow();
  tabs.reset();
  recording.reset();
  if (frame.m_hWnd) frame.DestroyWindow();
  if (host.selection) {
    EXPECT_EQ(qxDisposeObject(host.selection), qxOK);
  }
  EXPECT_EQ(qxDisposeObject(host.presentation), qxOK);
}

namespace {

// An item of `kind` on the slide, placed in inches.
qxObject* AddPlaced(qxObject* slide, qxItemKind kind, LONG left, LONG top, LONG width, LONG height) {
  qxObject* item = nullptr;
  EXPECT_EQ(qxAddNewObject(slide, nullptr, qxItemType(kind), &item), qxOK);
  // The expectation above does not end the function, so a failed creation has to leave here before
  // the item is used.
  if (!item) return nullptr;
  qxGeometryAttrs geometry{};
  // The values are already 16.16 inches and are not scaled here: 3 * kInch arrives as 0x30000,
  // three inches.
  const LONG values[4] = {left, top, width, height};
  for (int i = 0; i < 4; ++i) {
    geometry.frameStates[i] = geometry.boundsStates[i] = qxStateValid;
    geometry.frame[i] = geometry.bounds[i] = qxMeasure{qxUnitInches, values[i]};
  }
  EXPECT_EQ(qxSetObjectGeometry(item, &geometry), qxOK);
  return item;
}

}  // namespace

qxObject* TunepadTest::AddItem(qxItemKind kind, LONG left, LONG top, LONG width, LONG height) {
  return AddPlaced(slide, kind, left, top, width, height);
}

qxObject* TunepadTest::AddRectangle(LONG left, LONG top, LONG width, LONG height) {
  return AddPlaced(slide, qxKindRectangle, left, top, width, height);
}

qxObject* TunepadTest::AddLine(LONG left, LONG top, LONG width, LONG height) {
  return AddPlaced(slide, qxKindLine, left, top, width, height);
}

qxObject* TunepadTest::AddText(LONG left, LONG top, LONG width, LONG height) {
  return AddPlaced(slide, qxKindText, left, top, width, height);
}

// Marks only the kind and the colour as valid, plus the data when a pointer is given. With null
// data that entry stays unmarked instead of being written as null.
void TunepadTest::SetFill(qxObject* item, LONG kind, DWORD color, void* data) {
  qxStyleAttrs style{};
  style.fillKindState = style.fillColor1State = qxStateValid;
  style.fillKind = kind;
  style.fillColor1 = color;
  if (data) {
    style.fillDataState = qxStateValid;
    style.fillData = data;
  }
  ASSERT_EQ(qxSetObjectStyle(item, &style), qxOK);
}

qxObject* TunepadTest::NewGradient(DWORD baseColor) {
  qxObject* gradient = nullptr;
  EXPECT_EQ(qxCreateObject(qxTypeDataPair, &gradient, nullptr), qxOK);
  qxGradientProps props{};
  props.baseColorState = 1;
  props.baseColor = baseColor;
  EXPECT_EQ(qxSetObjectProperties(gradient, &props), qxOK);
  return gradient;
}

DWORD TunepadTest::GradientBase(qxObject* gradient) {
  qxGradientProps props{};
  // Setting the state before the call is what asks for the base colour.
  props.baseColorState = 1;
  EXPECT_EQ(qxGetObjectProperties(gradient, &props), qxOK);
  return props.baseColor;
}

void TunepadTest::Select(std::initializer_list<qxObject*> items) {
  if (host.selection) {
    EXPECT_EQ(qxDisposeObject(host.selection), qxOK);
  }
  // Cleared before anything can return, so an empty selection or a failed creation leaves null in
  // the host and not the disposed list.
  host.selection = nullptr;
  if (items.size() == 0) return;
  ASSERT_EQ(qxCreateObject(qxTypeObjectList, &host.selection, nullptr), qxOK);
  for (qxObject* item : items) ASSERT_EQ(qxInsertObject(host.selection, item, nullptr), qxOK);
}

// The caller names state fields, such as &qxStyleAttrs::fillColor1State, and then reads the
// matching value, fillColor1, from the result.
bxCStyleAttrs TunepadTest::ReadStyle(qxObject* item, std::initializer_list<WORD qxStyleAttrs::*> entries) {
  bxCStyleAttrs read;
  for (auto entry : entries) read.*entry = qxStateValid;
  EXPECT_EQ(qxGetObjectStyle(item, &read), qxOK);
  return read;
}

void TunepadTest::Show(bxCTunepadStyleSelector* selector) {
  // A failure here ends Show only; the calling test carries on.
  ASSERT_TRUE(selector->Create(&frame));
  selector->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  selector->ShowWindow(SW_SHOW);
  qndtest::PumpMessages();
}

// Takes the first slot whose kind matches and fetches its page after activating the slot and
// handling the messages. On null the selector is still shown, on whichever page it had.
bxCTunepadStylePage* TunepadTest::ShowSubPage(bxCTunepadStyleSelector* selector, bxStyleSubPageKind kind) {
  Show(selector);
  for (int slot = 0; slot < selector->GetSubPageCount(); ++slot) {
    if (selector->GetSubPageKind(slot) != kind) continue;
    selector->SetActivePage(slot, nullptr, FALSE);
    qndtest::PumpMessages();
    return selector->GetSubPage(slot);
  }
  return nullptr;
}

void TunepadTest::ShowInTabs(bxCTabPage* page) {
  tabs = std::make_unique<bxCTabDialog>(616, nullptr);
  tabs->AddPage(page);
  ASSERT_TRUE(tabs->Create(&frame));
  tabs->ShowWindow(SW_SHOW);
  tabs->SetActivePage(0, page, FALSE);
  qndtest::PumpMessages();
  // A page of another class has no Refresh to call here, so the cast skips it.
  if (auto* tunepadPage = dynamic_cast<bxCTunepadPage*>(page)) tunepadPage->Refresh();
}

std::vector<EngineCall> TunepadTest::TakeCalls() {
  std::vector<EngineCall> calls;
  // Swapping with an empty vector hands over the entries and empties the log in one step.
  calls.swap(log());
  return calls;
}

void TunepadTest::Click(CWnd* window, POINT client) {
  // The point is a copy, so converting it to screen coordinates leaves the caller's value alone.
  window->ClientToScreen(&client);
  using platform::display::Button;
  platform::display::InjectMouse(client.x, client.y);
  platform::display::InjectMouse(client.x, client.y, Button::Left, true);
  platform::display::InjectMouse(client.x, client.y, Button::Left, false);
  qndtest::PumpMessages();
}

std::string TunepadTest::Golden(CWnd* window, const std::string& name) {
  // Repaints the window and its children at once, so that the snapshot does not catch an outdated
  // picture.
  window->RedrawWindow(nullptr, 0, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  qndtest::PumpMessages();
  const std::filesystem::path folder = std::filesystem::path(std::getenv("QND_TEST_TMP")) / "tunepad";
  std::filesystem::create_directories(folder);
  const std::string snapshot = (folder / name).string();
  // The text differs from the "0" that tests expect for a match, so a failed capture cannot pass
  // as one.
  if (!platform::display::SaveWindowPng(window->m_hWnd, snapshot)) return "no snapshot";
  return qndtest::GoldenDifference(snapshot, std::string(GOLDEN_DIR) + "/" + name);
}

}  // namespace qndtest_tunepad
