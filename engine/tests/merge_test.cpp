// Merging presentations and applying templates, with the merge dialog
// answered by injected input and the message boxes recorded.
#include "spfile/merge.h"

#include <gtest/gtest.h>
#include <platform/display.h>
#include <platform/user.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "errors/message_box.h"
#include "model/model.h"
#include "tests/fakes.h"

namespace {

// Runs presentation merging and template application with their modal dialog and message boxes
// answered automatically. The merge call blocks inside the dialog's loop, so a test stores a step
// function beforehand; the owner window calls it whenever the dialog goes idle, and it injects
// mouse clicks. Message boxes go to a handler that records the text and returns a preset answer.
// The step is shared static state because a window procedure has no access to the fixture, and
// teardown must clear it.
std::function<void(HWND dialog)>& MergeIdleStep() {
  static std::function<void(HWND)> step;
  return step;
}

LRESULT CALLBACK MergeOwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Windows sends this to the owner of a modal dialog whose message queue has run empty, with the
  // dialog handle in lParam. Menus send it too, hence the wParam check.
  if (message == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX) {
    if (MergeIdleStep()) MergeIdleStep()(static_cast<HWND>(lParam));
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

void ClickItem(HWND dialog, int id) {
  RECT r{};
  // Window rectangles are in screen coordinates, so the centre can go straight to the mouse
  // injection.
  GetWindowRect(GetDlgItem(dialog, id), &r);
  const int x = (r.left + r.right) / 2;
  const int y = (r.top + r.bottom) / 2;
  platform::display::InjectMouse(x, y, platform::display::Button::Left, true);
  platform::display::InjectMouse(x, y, platform::display::Button::Left, false);
}

class MergeTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A class name can be registered only once per process, so the static runs this for the first
    // test and later tests reuse the result.
    static const bool registered = [] {
      WNDCLASSA wc{};
      wc.lpfnWndProc = MergeOwnerProc;
      wc.lpszClassName = "EngMergeTestOwner";
      return RegisterClassA(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    owner_ = CreateWindowExA(0, "EngMergeTestOwner", "Slides", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480, 0, 0,
                             0, nullptr);
    // The idle messages go to the dialog's owner, so this window has to be the one the merge code
    // uses as parent.
    engSetCurrentWindow(owner_);
    // The lambda captures the fixture, so the previous handler has to be restored before the
    // fixture goes away. It reads answer when a box appears, which lets a test change the reply
    // between cases.
    previous_ = platform::user::SetMessageBoxHandler([this](const platform::user::MessageBoxRequest& box) {
      boxes.push_back(box.text);
      return answer;
    });
    target = NewPresentation();
    loaded = NewPresentation();
  }
  void TearDown() override {
    MergeIdleStep() = nullptr;
    platform::user::SetMessageBoxHandler(previous_);
    // Merging empties the loaded presentation of slides but does not dispose it; that stays with
    // the caller.
    if (loaded != nullptr) objDisposePresentation(loaded);
    objDisposePresentation(target);
    engSetCurrentWindow(0);
    DestroyWindow(owner_);
    EngineTest::TearDown();
  }
  static qxPresentation* NewPresentation() {
    qxObject* p = nullptr;
    EXPECT_EQ(qxCreateObject(type_code::kPresentation, &p, nullptr), qxOK);
    return reinterpret_cast<qxPresentation*>(p);
  }
  static qxPage* AddMaster(qxPresentation* p, const char* name) {
    qxObject* master = nullptr;
    const qxPlacement placement{0, nullptr, 0, 0, name};
    EXPECT_EQ(qxAddNewObject(reinterpret_cast<qxObject*>(p), &placement, type_code::kMaster, &master), qxOK);
    return reinterpret_cast<qxPage*>(master);
  }
  static qxItem* AddItem(qxPage* page) {
    qxObject* item = nullptr;
    EXPECT_EQ(qxAddNewObject(reinterpret_cast<qxObject*>(page), nullptr, type_code::kItemClass | item_kind::kRectangle,
                             &item),
              qxOK);
    return reinterpret_cast<qxItem*>(item);
  }
  static std::vector<std::string> MasterNames(const qxPresentation* p) {
    std::vector<std::string> names;
    for (const qxPage* m = p->firstMaster; m != nullptr; m = m->next) names.emplace_back(m->name);
    return names;
  }
  static int Count(const qxPage* first) {
    int n = 0;
    for (; first != nullptr; first = first->next) ++n;
    return n;
  }
  // Chooses the button in the merge dialog, then OK (or Cancel for 0).
  void Choose(LONG choice) {
    // The counter lives in the stored closure and advances once per idle call. Each idle sends one
    // click, so the dialog handles the choice before OK arrives. Later idles do nothing, and
    // dialogs rises at most once per Choose.
    MergeIdleStep() = [this, choice, step = 0](HWND dialog) mutable {
      if (step == 0) ++dialogs;
      if (step == 0) ClickItem(dialog, choice != 0 ? choice : IDCANCEL);
      if (step == 1 && choice != 0) ClickItem(dialog, IDOK);
      ++step;
    };
  }

  qxPresentation* target = nullptr;
  qxPresentation* loaded = nullptr;
  std::vector<std::string> boxes;
  int answer = IDOK;
  int dialogs = 0;

 private:
  HWND owner_ = 0;
  platform::user::MessageBoxHandler previous_;
};

TEST_F(MergeTest, WithoutMastersNothingIsAsked) {
  AddMaster(target, "Title");
  // Counted before the merge, because the merge takes the slides out of the loaded presentation.
  const int slides = Count(target->firstSlide) + Count(loaded->firstSlide);
  qxPage* moved = loaded->firstSlide;
  // Prepared only to prove it is not needed: the loaded side has no masters, so the dialog never
  // opens although the target has one.
  Choose(merge_choice::kImportedOnly);
  EXPECT_EQ(spMergePresentations(target, loaded), 1);
  EXPECT_EQ(dialogs, 0);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(Count(target->firstSlide), slides);
  // The slide is moved, not copied: the same page object now belongs to the target.
  EXPECT_EQ(moved->presentation, target);
  EXPECT_EQ(moved->master, nullptr);
  EXPECT_EQ(loaded->firstSlide, nullptr);
}

TEST_F(MergeTest, TheChosenMastersSurvive) {
  const struct {
    LONG choice;
    std::vector<std::string> masters;
    bool titleImported;  // the target's slide follows the imported Title
    size_t boxes;
  } cases[] = {
      {merge_choice::kImportedOnly, {"Chart", "Title"}, true, 1},
      {merge_choice::kCurrentOnly, {"Title", "Chart"}, false, 0},
      {merge_choice::kCombine, {"Title", "Chart", "Title"}, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.choice);
    boxes.clear();
    dialogs = 0;
    objDisposePresentation(target);
    objDisposePresentation(loaded);
    target = NewPresentation();
    loaded = NewPresentation();
    qxPage* currentTitle = AddMaster(target, "Title");
    AddMaster(target, "Chart");
    qxPage* importedTitle = AddMaster(loaded, "title");
    std::strcpy(importedTitle->name, "Title");
    target->firstSlide->master = currentTitle;
    loaded->firstSlide->master = importedTitle;
    qxItem* follower = AddItem(target->firstSlide);
    // Links a slide item to an item on the master about to be replaced. The imported master gets
    // one item as well, so the link has a counterpart to move to.
    follower->masterItem = AddItem(currentTitle);
    AddItem(importedTitle);
    qxPage* slide = target->firstSlide;
    qxPage* other = loaded->firstSlide;
    Choose(c.choice);
    EXPECT_EQ(spMergePresentations(target, loaded), 1);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(MasterNames(target), c.masters);
    // Compares two booleans, so the cases that keep the current master also check that the slide
    // was not switched.
    EXPECT_EQ(slide->master == importedTitle, c.titleImported);
    if (c.titleImported) {
      // The item link has to follow the master switch; otherwise it would still point into the
      // replaced master.
      EXPECT_EQ(follower->masterItem, importedTitle->firstItem);
      EXPECT_EQ(other->master, importedTitle);
    }
    if (c.choice == merge_choice::kCurrentOnly) {
      // The incoming slide is rebound by name to the target's Title, as its own master is not
      // taken over.
      EXPECT_EQ(other->master, currentTitle);
    }
    ASSERT_EQ(boxes.size(), c.boxes);
    if (!boxes.empty()) {
      EXPECT_EQ(boxes[0], engString(120));
    }
    EXPECT_EQ(Count(target->firstSlide), 2);
  }
}

TEST_F(MergeTest, ACancelledMergeChangesNothing) {
  AddMaster(target, "Title");
  AddMaster(loaded, "Title");
  qxPage* slide = target->firstSlide;
  Choose(0);
  EXPECT_EQ(spMergePresentations(target, loaded), 0);
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(Count(target->firstSlide), 1);
  // Cancelling returns 0 and leaves both sides as they were: the target keeps its one slide and
  // the loaded presentation still owns its own.
  EXPECT_EQ(target->firstSlide, slide);
  EXPECT_EQ(MasterNames(target), std::vector<std::string>{"Title"});
  EXPECT_EQ(Count(loaded->firstSlide), 1);
}

TEST_F(MergeTest, TemplatesOfferTheirUnmatchedMasters) {
  const struct {
    std::vector<const char*> templateMasters;
    int answer;
    std::vector<std::string> masters;
    std::string box;
  } cases[] = {
      {{"Title"}, IDYES, {"Title"}, ""},
      {{"Title", "Quote", "Photo"}, IDNO, {"Title"}, "2 master slides exist in the new template"},
      {{"Title", "Quote", "Photo"}, IDYES, {"Title", "Quote", "Photo"}, "2 master slides exist in the new template"},
      {{"Title", "Quote"}, IDNO, {"Title"}, "A master slide exists in the new template"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.templateMasters.size());
    boxes.clear();
    objDisposePresentation(target);
    objDisposePresentation(loaded);
    target = NewPresentation();
    loaded = NewPresentation();
    qxPage* old = AddMaster(target, "Title");
    target->firstSlide->master = old;
    for (const char* name : c.templateMasters) AddMaster(loaded, name);
    // Remembered before the call, since the page itself moves into the target and is compared by
    // address afterwards.
    qxPage* replacement = loaded->firstMaster;
    answer = c.answer;
    EXPECT_EQ(spApplyMasters(target, loaded, TRUE), 0);
    EXPECT_EQ(MasterNames(target), c.masters);
    EXPECT_EQ(target->firstMaster, replacement);
    EXPECT_EQ(target->firstSlide->master, replacement);
    if (c.box.empty()) {
      EXPECT_TRUE(boxes.empty());
    } else {
      ASSERT_EQ(boxes.size(), 1u);
      // rfind with position 0 can match only at the start, so this is a prefix test and the rest
      // of the message may vary.
      EXPECT_EQ(boxes[0].rfind(c.box, 0), 0u) << boxes[0];
    }
  }
}

}  // namespace
