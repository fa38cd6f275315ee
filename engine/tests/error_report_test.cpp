// Showing engine errors: the error dialog and its hidden detail, message
// boxes, and the object-error scopes of loads and saves with their dialogs,
// driven by injected input on the headless display.
#include <platform/display.h>
#include <platform/user.h>

#include <cstring>
#include <functional>

#include "errors/error_ids.h"
#include "errors/error_report.h"
#include "errors/error_state.h"
#include "errors/message_box.h"
#include "file_fixture.h"

namespace {

using platform::user::MessageBoxRequest;

// The owner of the engine's dialogs: each idle turn of a modal loop runs the test's step.
std::function<void(HWND dialog)>& IdleStep() {
  static std::function<void(HWND)> step;
  return step;
}

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX) {
    if (IdleStep()) IdleStep()(static_cast<HWND>(lParam));
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

POINT Center(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void Click(HWND dialog, int id) {
  const POINT p = Center(GetDlgItem(dialog, id));
  platform::display::InjectMouse(p.x, p.y, platform::display::Button::Left, true);
  platform::display::InjectMouse(p.x, p.y, platform::display::Button::Left, false);
}

std::string ItemText(HWND dialog, int id) {
  char text[512] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

class ErrorReport : public FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    static const bool registered = [] {
      WNDCLASSA wc{};
      wc.lpfnWndProc = OwnerProc;
      wc.lpszClassName = "EngErrorTestOwner";
      return RegisterClassA(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    owner_ = CreateWindowExA(0, "EngErrorTestOwner", "Slides", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480, 0, 0,
                             0, nullptr);
    engSetCurrentWindow(owner_);
    IdleStep() = nullptr;
    previous_ = platform::user::SetMessageBoxHandler([this](const MessageBoxRequest& box) {
      boxes.push_back(box);
      return IDOK;
    });
  }
  void TearDown() override {
    IdleStep() = nullptr;
    platform::user::SetMessageBoxHandler(previous_);
    engSetCurrentWindow(0);
    DestroyWindow(owner_);
    FileTest::TearDown();
  }

  // Runs the steps in each dialog the engine shows, one per idle turn of its
  // loop (so that the input a step injects is handled before the next); counts the dialogs.
  void answerDialogs(std::vector<std::function<void(HWND)>> steps) {
    IdleStep() = [this, steps](HWND dialog) {
      if (dialog != lastDialog_) {
        lastDialog_ = dialog;
        step_ = 0;
        ++dialogs;
      }
      if (step_ < steps.size()) steps[step_++](dialog);
    };
  }
  void answerDialogs(std::function<void(HWND)> answer) { answerDialogs(std::vector{std::move(answer)}); }

  std::vector<MessageBoxRequest> boxes;
  int dialogs = 0;

 private:
  HWND owner_ = 0;
  HWND lastDialog_ = 0;
  size_t step_ = 0;
  platform::user::MessageBoxHandler previous_;
};

TEST_F(ErrorReport, TheFirstErrorIsKeptWithItsModuleUntilCleared) {
  engSetError(2011, 3 << 16 | 1014);
  engSetError(2001, EngWhere(1, 5));
  EngErrorState state = engGetErrorState();
  EXPECT_EQ(state.pending, 2011);
  EXPECT_EQ(state.line, 1014u);
  EXPECT_STREQ(state.module, "spsave");
  engSetError(0, 0);
  engSetError(2001, EngWhere(1, 5));
  EXPECT_EQ(engGetErrorState().pending, 2001);
}

TEST_F(ErrorReport, CloseFailuresGoToAMessageBoxNotTheDialog) {
  engSetError(2011, 3 << 16 | 1014);
  answerDialogs([](HWND d) { EndDialog(d, 0); });
  EXPECT_EQ(spReportError(2007, TRUE), IDOK);
  EXPECT_EQ(dialogs, 0);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Cannot close the file. The drive may be out of space.");
  EXPECT_EQ(boxes[0].caption, "Slides");
  EXPECT_EQ(boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONHAND));
}

TEST_F(ErrorReport, NothingIsShownForNoErrorAndForAnAbort) {
  EXPECT_EQ(spReportError(0, FALSE), 0);
  EXPECT_EQ(spReportError(2304, FALSE), 0);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(ErrorReport, WithoutARecordedModuleTheMessageGoesToABox) {
  EXPECT_EQ(spReportError(2004, FALSE), IDOK);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Cannot find the file in the location specified.");
}

TEST_F(ErrorReport, TheErrorDialogShowsBothMessagesAndWhereOnARightDoubleClick) {
  engSetError(2002, EngWhere(2, 321));
  std::string shown, recorded, title;
  answerDialogs([&](HWND d) {
    shown = ItemText(d, ENG_IDC_ERROR_TEXT);
    recorded = ItemText(d, ENG_IDC_ERROR_RECORDED);
    char caption[64] = {};
    GetWindowTextA(d, caption, sizeof caption);
    title = caption;
    RECT client{};
    GetClientRect(d, &client);
    POINT corner{4, client.bottom - 4};
    ClientToScreen(d, &corner);
    for (int i = 0; i < 2; ++i) {
      platform::display::InjectMouse(corner.x, corner.y, platform::display::Button::Right, true);
      platform::display::InjectMouse(corner.x, corner.y, platform::display::Button::Right, false);
    }
    Click(d, IDOK);
  });
  EXPECT_EQ(spReportError(2011, FALSE), 0);
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(title, "Error");
  EXPECT_EQ(shown, "Cannot locate a certain position in the file. The file may be corrupt.");
  EXPECT_EQ(recorded, "The file unexpectedly ended. It is probably corrupt.");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "A Disk/Memory error 2011 (from 2002)\nhas been trapped in\nfile <spload> at line <321>");
  // Shown once: the identifier is forgotten, where it came from stays.
  EXPECT_EQ(engGetErrorState().pending, 0);
  EXPECT_STREQ(engGetErrorState().module, "spload");
}

// A file of three records, each a picture that fails to load.
Bytes ThreePictures() {
  Bytes file;
  for (int i = 0; i < 3; ++i) {
    const Bytes record = Concat({Text("PHDP"), {0, 0, 0, 6}, Text("SHID"), {0, static_cast<uint8_t>(i)}});
    file.insert(file.end(), record.begin(), record.end());
  }
  return Concat({file, Text("END ")});
}

// Reads the file, each record in a picture scope that fails; the answers of the reader.
std::vector<LONG> LoadFailingPictures(LONG handle, qxPicture* picture) {
  std::vector<LONG> answers;
  spPushErrorObject(error_object::kSlide, nullptr);
  while (true) {
    DWORD tag = 0;
    LONG length = 0;
    if (spReadTag(handle, &tag) != 0 || tag == kSpEndTag) break;
    spReadDword(handle, &length);
    spPushErrorObject(error_object::kPicture, picture);
    answers.push_back(spLoadObjectError(2101));
    if (answers.back() == 0) break;
  }
  spPopErrorObject();
  return answers;
}

TEST_F(ErrorReport, SkipAllSkipsEveryObjectOfTheLoadAndCountsThem) {
  MemStream in(ThreePictures());
  session(in.handle());
  qxPicture picture{};
  std::strcpy(picture.name, "Logo");
  std::strcpy(picture.path, "C:\\art\\logo.bmp");
  std::string name, type, location, more, details;
  bool detailsEnabled = false;
  RECT before{}, after{};
  // The reader met the error at a known place before it asked.
  engSetError(2101, EngWhere(engine_module::kSpload, 321));
  answerDialogs({[&](HWND d) {
                   name = ItemText(d, ENG_IDC_OBJECT_NAME);
                   type = ItemText(d, ENG_IDC_OBJECT_TYPE);
                   location = ItemText(d, ENG_IDC_OBJECT_LOCATION);
                   EXPECT_EQ(GetDlgItem(d, ENG_IDC_OBJECT_CONTAINER), HWND{});
                   GetWindowRect(d, &before);
                   Click(d, ENG_IDC_OBJECT_MORE_INFO);
                 },
                 [&](HWND d) {
                   GetWindowRect(d, &after);
                   more = ItemText(d, ENG_IDC_OBJECT_ERROR);
                   details = ItemText(d, ENG_IDC_OBJECT_DETAILS);
                   detailsEnabled = IsWindowEnabled(GetDlgItem(d, ENG_IDC_OBJECT_DETAILS)) != FALSE;
                   Click(d, ENG_IDC_OBJECT_SKIP_ALL);
                 }});
  EXPECT_EQ(LoadFailingPictures(in.handle(), &picture), (std::vector<LONG>{1, 1, 1}));
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(name, "Logo");
  EXPECT_EQ(type, "Picture");
  EXPECT_EQ(location, "C:\\art\\logo.bmp");
  EXPECT_EQ(more, "Cannot load resource. The resource may be corrupt or incompatible with Quendar, or available memory "
                  "may be insufficient.");
  EXPECT_EQ(details, "A Disk/Memory error 2101 (from 2101)\nhas been trapped in\nfile <spload> at line <321>");
  EXPECT_TRUE(detailsEnabled);
  EXPECT_GT(after.bottom - after.top, before.bottom - before.top);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "3 objects could not be loaded and were skipped.");
}

TEST_F(ErrorReport, AbortStopsTheLoadAndEveryErrorAfterIt) {
  MemStream in(ThreePictures());
  session(in.handle());
  qxPicture picture{};
  answerDialogs([&](HWND d) { Click(d, ENG_IDC_OBJECT_ABORT); });
  EXPECT_EQ(LoadFailingPictures(in.handle(), &picture), (std::vector<LONG>{0}));
  // A further error in the same operation stops without asking.
  spPushErrorObject(error_object::kPicture, &picture);
  EXPECT_EQ(spLoadObjectError(2101), 0);
  EXPECT_EQ(dialogs, 1);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(ErrorReport, SkippedSaveObjectsAreOverwrittenByTheNextRecord) {
  MemStream out;
  session(out.handle(), spFileSession::Kind::Save);
  const LONG h = out.handle();
  qxPage slide{};
  slide.type = type_code::kSlide;
  std::strcpy(slide.name, "Intro");
  std::string type, name;
  answerDialogs([&](HWND d) {
    type = ItemText(d, ENG_IDC_OBJECT_TYPE);
    name = ItemText(d, ENG_IDC_OBJECT_NAME);
    Click(d, IDCANCEL);
  });
  spPushErrorObject(error_object::kSlide, nullptr);
  ASSERT_EQ(spWriteTag(h, spTag("SHID")), 0);
  ASSERT_EQ(spWriteWord(h, 1), 0);
  for (int dropped = 0; dropped < 2; ++dropped) {
    spPushErrorObject(error_object::kSlide, &slide);
    ASSERT_EQ(spWriteTag(h, spTag("SLSL")), 0);
    ASSERT_EQ(spWriteByte(h, 0x55), 0);
    EXPECT_EQ(spSaveObjectError(2202), 1);
  }
  ASSERT_EQ(spWriteTag(h, spTag("LOTS")), 0);
  ASSERT_EQ(spWriteDword(h, 7), 0);
  ASSERT_EQ(spWriteTag(h, kSpEndTag), 0);
  spPopErrorObject();
  EXPECT_EQ(out.bytes(), Concat({Text("SHID"), {0, 1}, Text("LOTS"), {0, 0, 0, 7}, Text("END ")}));
  EXPECT_EQ(dialogs, 2);
  EXPECT_EQ(type, "Slide");
  EXPECT_EQ(name, "Intro");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "2 objects could not be saved and were skipped.");
}

TEST_F(ErrorReport, WriteFailuresAreNeverSkipped) {
  MemStream out;
  session(out.handle(), spFileSession::Kind::Save);
  qxPage slide{};
  answerDialogs([&](HWND d) { Click(d, IDCANCEL); });
  spPushErrorObject(error_object::kSlide, nullptr);
  for (LONG id : {2001, 2007, 2304}) {
    spPushErrorObject(error_object::kSlide, &slide);
    EXPECT_EQ(spSaveObjectError(id), 0) << id;
  }
  spPopErrorObject();
  EXPECT_EQ(dialogs, 0);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(ErrorReport, MediaLoadedOnDemandIsSkippedSilently) {
  MemStream in(ThreePictures());
  session(in.handle()).mediaLoading = TRUE;
  spPushErrorObject(error_object::kSlide, nullptr);
  EXPECT_EQ(spLoadObjectError(2101), 1);
  spPopErrorObject();
  EXPECT_EQ(dialogs, 0);
}

}  // namespace
