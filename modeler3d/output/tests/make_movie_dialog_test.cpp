// Make Movie on the headless screen with a recording program: the size
// ranges and their coupling, the units and names of the sequence types, the
// length and range rules, the name checks and their messages, what is
// remembered and what the pass is handed, the hand-off's types, and the
// option dialogs' rules.
#include "output/make_movie_dialog.h"

#include <gtest/gtest.h>
#include <platform/afx.h>
#include <platform/display.h>
#include <platform/user.h>
#include <platform/user/timers.h>
#include <platform/sync.h>
#include <platform/vfw.h>
#include <qndtest/framework_windows.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "images/host_files.h"
#include "drop_list_fit.h"
#include "images/scene_context.h"
#include "output/movie_option_dialogs.h"
#include "output/output_ids.h"
#include "render/devices/compressor_choice.h"
#include "output_fixture.h"

namespace fs = std::filesystem;

namespace {

// ChooseType looks these names up with an exact string match and tests compare them with what the
// lists show, so each must equal its list entry letter for letter, extension included.
constexpr char kTgaSequence[] = "Targa Sequence (*.tga)";
constexpr char kAvi[] = "Video For Windows (*.avi)";
constexpr char kAnimatedGif[] = "Animated GIFs (*.gif)";
// The message texts are compared whole with what the box handler recorded, so a changed space or
// full stop in the dialog's wording fails a test here.
constexpr char kPathMissing[] = "The specified path does not exist.";
constexpr char kNameInvalid[] =
    "The movie name specified could not be accessed.  The path may be invalid or another program may already be "
    "using the movie.  Please try another movie name.";
constexpr char kMovieExists[] = "The specified movie already exists.  Do you wish to overwrite it?";
constexpr char kDiskSpace[] =
    "You may not have enough disk space to create this movie.  You can reduce disk usage by reducing the number "
    "of frames or the size of the individual frames.  Do you wish to continue with the current settings?";

// The script run on the modal dialog a call opens, once it shows.
std::function<void(HWND)> nestedScript;

// The platform's compressor choice: its list, picked on activation.
constexpr int kCompressorList = 880;
// The entry PickCompressor is to select, or -1 for none. The hook sets it back to -1 once it has
// picked, which lets a test prove that the compressor choice really opened.
int compressorPick = -1;

// A CBT hook is called before a window of the thread is activated, with the window's handle in
// wParam. The selection is sent at once, but OK is posted, so that it arrives through the dialog's
// own message loop after the activation is over. Clearing compressorPick keeps later activations
// from being taken for the compressor choice.
LRESULT CALLBACK PickCompressor(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE && compressorPick >= 0) {
    const HWND dialog = static_cast<HWND>(wParam);
    SendDlgItemMessageA(dialog, kCompressorList, CB_SETCURSEL, static_cast<WPARAM>(compressorPick), 0);
    PostMessageA(dialog, WM_COMMAND, MAKELONG(IDOK, BN_CLICKED), 0);
    compressorPick = -1;
  }
  // Passing the call on lets the activation go ahead; a nonzero answer from the hook would prevent
  // it.
  return CallNextHookEx(0, code, wParam, lParam);
}

// WithNested starts this timer before the modal dialog exists, and the dialog's own message loop
// delivers it. By then the dialog is the active window, which is how the script gets its handle.
void CALLBACK RunNestedScript(HWND, UINT, UINT_PTR id, DWORD) {
  // A timer repeats until it is killed. It goes first because the script may pump messages and
  // would otherwise be entered a second time.
  KillTimer(0, id);
  if (nestedScript) nestedScript(GetActiveWindow());
}

// Drives a modeless Make Movie dialog by sending it the messages its controls would send. host_
// records the jobs instead of rendering them, boxes_ the messages shown, and answers_ holds the
// replies a test wants given. Each test gets its own empty folder.
class MakeMovieDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The size tests expect 1024 and 768 as the upper limits of X and Y, so the screen must have
    // this size before a dialog opens.
    ASSERT_TRUE(platform::display::SetHeadlessScreenSize(1024, 768));
    context_.Init();
    // The dialog makes the movies folder current.
    workingFolder_ = fs::current_path();
    char pattern[] = "/tmp/qnd-movie-XXXXXX";
    // mkdtemp writes the unique name over the six X's, which is why the pattern is a writable
    // array and not a string literal.
    root_ = mkdtemp(pattern);
    // The name ends in a separator: tests append file names to folder_ directly.
    folder_ = WindowsFolderName(root_.string());
    // A movie name typed without a folder resolves here, as the expected paths of the form folder_
    // plus name rely on.
    context_.Path(5).Assign(folder_.c_str());
    // No box waits for a user. The text is recorded, then the oldest queued answer is used up;
    // with none queued the box gets the default answer for its type.
    platform::user::SetMessageBoxHandler([this](const platform::user::MessageBoxRequest& box) {
      boxes_.push_back(box.text);
      if (!answers_.empty()) {
        const int answer = answers_.front();
        answers_.pop_front();
        return answer;
      }
      return platform::user::DefaultMessageBoxAnswer(box.type);
    });
  }
  // The window goes first, while the host and the context it works with still exist, and the pump
  // lets messages left in the queue run out before the handler is removed.
  void TearDown() override {
    if (dialog_ && dialog_->m_hWnd) dialog_->DestroyWindow();
    qndtest::PumpMessages();
    // The handler captures this fixture, so it must not stay installed after the fixture is gone.
    platform::user::SetMessageBoxHandler(nullptr);
    nestedScript = nullptr;
    // The process has to leave the test folder before it is deleted. Left inside a deleted folder,
    // the next SetUp could not read its current path.
    fs::current_path(workingFolder_);
    fs::remove_all(root_);
  }
  // Opens either kind of dialog; only MakeMovieDialog takes a second constructor argument. Create
  // makes it modeless, so it returns at once and the test can go on sending messages. A test may
  // call this repeatedly to see what a later opening remembers.
  template <class Dialog = MakeMovieDialog>
  Dialog& Open(const OutputArea& area = {}) {
    // The earlier window is destroyed while its object still exists, since the assignment to
    // dialog_ below deletes that object.
    if (dialog_ && dialog_->m_hWnd) dialog_->DestroyWindow();
    std::unique_ptr<Dialog> dialog;
    if constexpr (std::is_same_v<Dialog, MakeMovieDialog>)
      dialog = std::make_unique<Dialog>(host_, nullptr);
    else
      dialog = std::make_unique<Dialog>(host_);
    // The reference is taken before the move, which leaves the local pointer empty. It keeps the
    // concrete type, while dialog_ holds the dialog as its base class.
    Dialog& d = *dialog;
    dialog_ = std::move(dialog);
    // The area is set before Create, because the dialog fills its fields while it is being
    // created.
    d.SetOutputArea(area);
    EXPECT_TRUE(d.Create(IDD_MAKE_MOVIE));
    return d;
  }
  // The search starts at -1, that is, from the top of the list. Being an assertion in a helper, a
  // missing name ends only this call, not the test that made it.
  void ChooseType(const char* name) {
    CWnd* list = dialog_->GetDlgItem(IDC_MOVIE_TYPE);
    const LRESULT at = list->SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name));
    ASSERT_GE(at, 0) << name;
    list->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(at));
    // CB_SETCURSEL sends no notification of its own, so the change a user's choice would report is
    // sent by hand; without it units, name and formats would stay those of the old type.
    Notify(IDC_MOVIE_TYPE, CBN_SELCHANGE);
  }
  void Notify(int id, int code) {
    // WM_COMMAND carries the control's id in the low 16 bits of wParam and the notification code
    // in the high 16.
    dialog_->SendMessage(WM_COMMAND, static_cast<WPARAM>(id | (code << 16)), 0);
  }
  // Text typed into a field, which then loses the focus.
  void Type(int editId, const char* text) {
    dialog_->SetDlgItemText(editId, text);
    // The field's rules are applied on losing the focus, so tests read the corrected text or the
    // coupled field only after this.
    Notify(editId, EN_KILLFOCUS);
  }
  std::pair<int, int> Range(int spinId) {
    int low = 0, high = 0;
    // The spin control writes its limits through the two pointers. The 32-bit message avoids the
    // 16-bit limits of the older one.
    dialog_->GetDlgItem(spinId)->SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low),
                                              reinterpret_cast<LPARAM>(&high));
    return {low, high};
  }
  int Position(int spinId) {
    // Read from the spin control, so a size check sees the number itself and not the text of the
    // field beside it.
    return static_cast<int>(dialog_->GetDlgItem(spinId)->SendMessage(UDM_GETPOS32, 0, 0));
  }
  std::string Shown(int id) {
    CString text;
    dialog_->GetDlgItemText(id, text);
    return static_cast<LPCSTR>(text);
  }
  bool Enabled(int id) { return dialog_->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
  bool Checked(int id) { return dialog_->IsDlgButtonChecked(id) == BST_CHECKED; }
  std::vector<std::string> TypeList() {
    std::vector<std::string> names;
    CWnd* list = dialog_->GetDlgItem(IDC_MOVIE_TYPE);
    const int count = static_cast<int>(list->SendMessage(CB_GETCOUNT));
    for (int i = 0; i < count; ++i) {
      char text[128] = {};
      // CB_GETLBTEXT is given no buffer length, so the buffer has to be larger than any name in
      // the list.
      list->SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      names.emplace_back(text);
    }
    return names;
  }
  // Sent, not posted: when this returns the dialog has finished with OK, and its jobs and boxes
  // can be checked at once.
  void Ok() { dialog_->SendMessage(WM_COMMAND, IDOK, 0); }
  // Stores a record as an earlier OK would have, under the current host_.area. A test that changes
  // the area afterwards sees the record as one from another working area.
  void Remember(const MakeMovieSettings& s) {
    MakeMovieSettings copy = s;
    SaveMovieSettings(&host_.settings, host_.area, copy, MovieOutputSettings{});
  }
  MakeMovieSettings Remembered() {
    MakeMovieSettings s;
    // Loads with the area current at the time of the call; the null last argument leaves the
    // compressor settings out.
    EXPECT_TRUE(LoadMovieSettings(&host_.settings, host_.area, &s, nullptr));
    return s;
  }
  // Runs a call that opens a modal dialog, scripting that dialog.
  void WithNested(const std::function<void(HWND)>& script, const std::function<void()>& call) {
    nestedScript = script;
    // The timer has to be set before the call, as nothing after the call runs until the dialog has
    // closed.
    SetTimer(0, 0, 1, &RunNestedScript);
    call();
    nestedScript = nullptr;
  }

  // The context and the host are declared before dialog_, so they outlive it: members are
  // destroyed in reverse order.
  SceneContext context_;
  RecordingOutputHost host_;
  std::unique_ptr<MakeMovieDialog> dialog_;
  fs::path root_;
  fs::path workingFolder_;
  std::string folder_;
  std::vector<std::string> boxes_;
  // Answers left over are not dropped between openings; a test that loops over cases clears them
  // itself.
  std::deque<int> answers_;
};

// The working area is 640 by 480, a ratio of 4 to 3, and results lose their fraction. The lowest
// height 16 gives a width of 21.33, hence 21; a width of 300 gives 225; a height of 100 gives
// 133.33, hence 133.
TEST_F(MakeMovieDialogTest, TheSizeRangesKeepTheWorkingAreasProportions) {
  Open();
  EXPECT_EQ(Range(IDC_MOVIE_X_SPIN), std::make_pair(21, 1024));
  EXPECT_EQ(Range(IDC_MOVIE_Y_SPIN), std::make_pair(16, 768));
  EXPECT_EQ(Position(IDC_MOVIE_X_SPIN), 640);
  EXPECT_EQ(Position(IDC_MOVIE_Y_SPIN), 480);
  Type(IDC_MOVIE_X, "300");
  EXPECT_EQ(Position(IDC_MOVIE_Y_SPIN), 225);
  Type(IDC_MOVIE_Y, "100");
  EXPECT_EQ(Position(IDC_MOVIE_X_SPIN), 133);
  // A width past the limit is pulled back to 1024 first, and the height follows the corrected
  // value: 1024 * 3 / 4 = 768.
  Type(IDC_MOVIE_X, "5000");
  EXPECT_EQ(Position(IDC_MOVIE_X_SPIN), 1024);
  EXPECT_EQ(Position(IDC_MOVIE_Y_SPIN), 768);
}

// EntriesCutOff names the entries a list is too narrow to show, so an empty result means that all
// fit. The format list is filled anew for each type, which is why every type is chosen in turn.
TEST_F(MakeMovieDialogTest, EveryMovieTypeAndFormatNameShowsWholeInItsList) {
  MakeMovieDialog& d = Open();
  const HWND types = d.GetDlgItem(IDC_MOVIE_TYPE)->m_hWnd;
  ASSERT_EQ(SendMessageA(types, CB_GETCOUNT, 0, 0), 6);
  EXPECT_EQ(EntriesCutOff(types), std::vector<std::string>{});
  for (LRESULT i = 0; i < 6; ++i) {
    char name[80] = {};
    SendMessageA(types, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(name));
    ChooseType(name);
    EXPECT_EQ(EntriesCutOff(d.GetDlgItem(IDC_MOVIE_FORMAT)->m_hWnd), std::vector<std::string>{}) << name;
  }
}

// Nothing is stored beforehand, so these values come from the defaults and not from a record.
TEST_F(MakeMovieDialogTest, TheFirstOpeningShowsTheDefaults) {
  Open();
  EXPECT_EQ(TypeList().size(), 6u);
  EXPECT_EQ(Shown(IDC_MOVIE_TYPE), kAvi);
  EXPECT_EQ(Shown(IDC_MOVIE_FORMAT), "24 Bits");
  EXPECT_EQ(Shown(IDC_MOVIE_NAME), "Logo.avi");
  EXPECT_EQ(Shown(IDC_MOVIE_OPTIONS), "&Options...");
  EXPECT_EQ(Shown(IDC_MOVIE_LENGTH), "1.0");
  EXPECT_EQ(Position(IDC_MOVIE_RATE_SPIN), 30);
  EXPECT_EQ(Shown(IDC_MOVIE_UNITS), "Seconds");
  EXPECT_TRUE(Checked(IDC_MOVIE_ENTIRE));
  EXPECT_TRUE(Checked(IDC_MOVIE_FLY_IN));
  EXPECT_FALSE(Enabled(IDC_MOVIE_FROM));
  // While the entire movie is chosen, From is not just disabled but empty.
  EXPECT_EQ(Shown(IDC_MOVIE_FROM), "");
  // 24 bits need no colour count.
  EXPECT_FALSE(Enabled(IDC_MOVIE_COLOURS));
}

TEST_F(MakeMovieDialogTest, ASequenceCountsFramesAndNamesItsFirstPicture) {
  Open();
  ChooseType(kTgaSequence);
  EXPECT_EQ(Shown(IDC_MOVIE_UNITS), "Frames");
  EXPECT_EQ(Shown(IDC_MOVIE_RANGE_UNITS), "Frames");
  EXPECT_FALSE(Enabled(IDC_MOVIE_RATE));
  EXPECT_FALSE(Enabled(IDC_MOVIE_RATE_SPIN));
  // The number stays: one second becomes one frame.
  EXPECT_EQ(Shown(IDC_MOVIE_LENGTH), "1");
  EXPECT_EQ(Shown(IDC_MOVIE_FORMAT), "24-bits (RGB)");
  // The base name is cut to four characters and the number 0001 follows: projector becomes
  // proj0001. A name that already ends in the number does not get a second one, and another type's
  // extension is replaced.
  for (const auto& [typed, shown] : {std::pair<const char*, const char*>{"logo", "logo0001.tga"},
                                     {"projector", "proj0001.tga"}, {"logo0001.tga", "logo0001.tga"},
                                     {"ab.bmp", "ab0001.tga"}}) {
    Type(IDC_MOVIE_NAME, typed);
    EXPECT_EQ(Shown(IDC_MOVIE_NAME), shown) << typed;
  }
  char full[400];
  // The field shows the bare name, but the path kept behind it includes the movies folder.
  ASSERT_TRUE(dialog_->MoviePath().GetFullPath(full, sizeof full));
  EXPECT_EQ(std::string(full), folder_ + "ab0001.tga");
  // Back to a movie type: seconds again and the default name.
  ChooseType(kAvi);
  EXPECT_EQ(Shown(IDC_MOVIE_UNITS), "Seconds");
  EXPECT_TRUE(Enabled(IDC_MOVIE_RATE));
  EXPECT_EQ(Shown(IDC_MOVIE_NAME), "Logo.avi");
  // All these corrections are made silently, without a message.
  EXPECT_TRUE(boxes_.empty());
}

// The shortest length is one frame. At 5 frames a second 0.1 s would be half a frame, so it
// becomes 1 / 5 = 0.2 s; at 2 a second 0.2 s becomes 0.5 s. 3.5 s at 30 is 105 frames and stays.
// In frames, 0 becomes 1.
TEST_F(MakeMovieDialogTest, TheLengthRuleKeepsAtLeastOneFrame) {
  Open();
  struct Case {
    bool frames;
    const char* rate;
    const char* typed;
    const char* shown;
  } cases[] = {{false, "5", "0.1", "0.2"}, {false, "2", "0.2", "0.5"}, {false, "30", "3.5", "3.5"},
               {true, nullptr, "0", "1"},   {true, nullptr, "250", "250"}};
  for (const Case& c : cases) {
    ChooseType(c.frames ? kTgaSequence : kAvi);
    // The frame cases give no rate, because the rate field is disabled for a sequence.
    if (c.rate) Type(IDC_MOVIE_RATE, c.rate);
    Type(IDC_MOVIE_LENGTH, c.typed);
    EXPECT_EQ(Shown(IDC_MOVIE_LENGTH), c.shown) << c.typed;
  }
}

// Keeps 0 <= From <= To <= length through a series of entries, each building on the values left by
// the one before, so the order of the lines matters.
TEST_F(MakeMovieDialogTest, TheRangeFollowsTheLengthAndEachOther) {
  Open();
  Type(IDC_MOVIE_LENGTH, "5");
  // CheckDlgButton changes one button and tells nobody. The other radio button is cleared by hand
  // and the click is reported separately, or the range fields would stay disabled.
  dialog_->CheckDlgButton(IDC_MOVIE_ENTIRE, BST_UNCHECKED);
  dialog_->CheckDlgButton(IDC_MOVIE_FROM_RADIO, BST_CHECKED);
  Notify(IDC_MOVIE_FROM_RADIO, BN_CLICKED);
  EXPECT_TRUE(Enabled(IDC_MOVIE_FROM));
  EXPECT_FALSE(Shown(IDC_MOVIE_TO).empty());
  // To cannot pass the length, so 9 in a scene of 5 seconds becomes 5.0.
  Type(IDC_MOVIE_TO, "9");
  EXPECT_EQ(Shown(IDC_MOVIE_TO), "5.0");
  Type(IDC_MOVIE_TO, "3");
  // A From past To stops at To; a To below From stops at From.
  Type(IDC_MOVIE_FROM, "4");
  EXPECT_EQ(Shown(IDC_MOVIE_FROM), "3.0");
  Type(IDC_MOVIE_FROM, "1.5");
  Type(IDC_MOVIE_TO, "1");
  EXPECT_EQ(Shown(IDC_MOVIE_TO), "1.5");
  Type(IDC_MOVIE_TO, "2.5");
  // A shorter scene pulls the range in.
  Type(IDC_MOVIE_LENGTH, "2");
  EXPECT_EQ(Shown(IDC_MOVIE_TO), "2.0");

  // Typing into the range chooses it.
  dialog_->CheckDlgButton(IDC_MOVIE_FROM_RADIO, BST_UNCHECKED);
  dialog_->CheckDlgButton(IDC_MOVIE_ENTIRE, BST_CHECKED);
  Type(IDC_MOVIE_FROM, "0.5");
  EXPECT_TRUE(Checked(IDC_MOVIE_FROM_RADIO));
  EXPECT_FALSE(Checked(IDC_MOVIE_ENTIRE));

  Type(IDC_MOVIE_RATE, "10");
  Ok();
  ASSERT_EQ(host_.jobs.size(), 1u);
  const MovieSettings& r = host_.jobs[0].request;
  // The duration is the whole scene's 2 seconds; the part to render is given apart from it, from
  // 0.5 to 2.
  EXPECT_FLOAT_EQ(r.duration, 2.0f);
  EXPECT_FLOAT_EQ(r.start, 0.5f);
  EXPECT_FLOAT_EQ(r.end, 2.0f);
  EXPECT_EQ(r.frameRate, 10);
}

// Covers the two moments a name is checked: when the field loses the focus and again on OK. No
// refused name may lead to a job.
TEST_F(MakeMovieDialogTest, NamesThatCannotBeUsedKeepTheDialogOpen) {
  Open();
  Type(IDC_MOVIE_NAME, (folder_ + "missing\\movie").c_str());
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], kPathMissing);
  // The refused name is cleared from the field, so the OK that follows fails on an empty name and
  // shows the other message.
  EXPECT_EQ(Shown(IDC_MOVIE_NAME), "");
  Ok();
  EXPECT_EQ(boxes_.back(), kNameInvalid);

  // An existing movie: No stays, Yes goes on.
  std::ofstream(root_ / "kept.avi") << "x";
  Type(IDC_MOVIE_NAME, "kept");
  // One answer is queued for the overwrite question. After No there is no job, and the same dialog
  // takes the next name.
  answers_ = {IDNO};
  Ok();
  EXPECT_EQ(boxes_.back(), kMovieExists);
  EXPECT_TRUE(host_.jobs.empty());

  // A folder gone by the time of OK cannot take the movie.
  fs::create_directory(root_ / "gone");
  // The folder still exists when the name is typed, so this is accepted and only the file name
  // stays visible. Removing the folder afterwards leaves the check on OK as the one that can
  // notice.
  Type(IDC_MOVIE_NAME, (folder_ + "gone\\clip").c_str());
  EXPECT_EQ(Shown(IDC_MOVIE_NAME), "clip.avi");
  fs::remove(root_ / "gone");
  const std::size_t before = boxes_.size();
  Ok();
  // Exactly one box: the failure is reported once and no further question follows it.
  ASSERT_EQ(boxes_.size(), before + 1);
  EXPECT_EQ(boxes_.back(), kNameInvalid);
  EXPECT_TRUE(host_.jobs.empty());
  // The check must not bring the folder back while trying out the name.
  EXPECT_FALSE(fs::exists(root_ / "gone"));

  // The folder is typed again in full, because the previous entry had pointed the movie at the
  // folder that is gone.
  Type(IDC_MOVIE_NAME, (folder_ + "kept").c_str());
  answers_ = {IDYES};
  Ok();
  ASSERT_EQ(host_.jobs.size(), 1u);
  EXPECT_EQ(host_.jobs[0].moviePath, folder_ + "kept.avi");
}

// Follows one set of entries into both places they end up in, the job for the pass and the stored
// record, which hold some of them in different units.
TEST_F(MakeMovieDialogTest, OkHandsThePassItsJobAndRemembersWhatWasShown) {
  Open();
  ChooseType(kTgaSequence);
  Type(IDC_MOVIE_NAME, "logo");
  Type(IDC_MOVIE_X, "64");
  Type(IDC_MOVIE_LENGTH, "60");
  // No click is reported for these two buttons, so the job shows that OK reads the direction from
  // the buttons themselves.
  dialog_->CheckDlgButton(IDC_MOVIE_FLY_IN, BST_UNCHECKED);
  dialog_->CheckDlgButton(IDC_MOVIE_FLY_OUT, BST_CHECKED);
  dialog_->GetDlgItem(IDC_MOVIE_FORMAT)->SendMessage(CB_SETCURSEL, 1);
  Notify(IDC_MOVIE_FORMAT, CBN_SELCHANGE);
  Ok();
  ASSERT_EQ(host_.jobs.size(), 1u);
  const MovieJob& job = host_.jobs[0];
  EXPECT_EQ(job.type, kMovieTgaSequence);
  EXPECT_EQ(job.moviePath, folder_ + "logo0001.tga");
  EXPECT_EQ(job.formatCode, 0x10044);
  // Only the width was typed; the height follows from the working area, 64 * 480 / 640 = 48.
  EXPECT_EQ(job.request.width, 64);
  EXPECT_EQ(job.request.height, 48);
  EXPECT_EQ(job.request.colourDepth, 32);
  // Frames are handed over in seconds at the rate.
  EXPECT_FLOAT_EQ(job.request.duration, 2.0f);
  EXPECT_FLOAT_EQ(job.request.end, 2.0f);
  EXPECT_EQ(job.request.deviceKind, 2);
  // Fly Out leaves the reverse flag clear; the pass renders backwards for Fly In.
  EXPECT_EQ(job.request.flags & movie_flag::kReverse, 0);
  // The plain dialog passes no callback; the hand-off dialog is the one that sets it.
  EXPECT_FALSE(job.kept);

  const MakeMovieSettings s = Remembered();
  EXPECT_EQ(s.type, kMovieTgaSequence);
  EXPECT_EQ(s.width, 64);
  EXPECT_FLOAT_EQ(s.length, 60.0f);
  EXPECT_EQ(s.format, 1);
  EXPECT_EQ(s.direction, 1);
  EXPECT_EQ(s.mode, 2);
  // The disk check asked about the movie's own folder.
  ASSERT_EQ(host_.diskAsked.size(), 1u);
  EXPECT_EQ(host_.diskAsked[0], job.moviePath);
}

// The rectangle from (100, 50) to (300, 200) gives a fixed size of 200 by 150. Size fields and
// spins are disabled, since another size would no longer match the area.
TEST_F(MakeMovieDialogTest, AnAreaHoldsTheSizeAtItsOwnAndCropsTheWholeFrame) {
  MakeMovieSettings s = MakeMovieSettings::Defaults(host_.area);
  s.width = 320;
  Remember(s);
  Open(OutputArea{640, 480, Rect{100, 50, 300, 200}});
  ChooseType(kTgaSequence);
  EXPECT_EQ(Shown(IDC_MOVIE_X), "200");
  EXPECT_EQ(Shown(IDC_MOVIE_Y), "150");
  for (const int id : {IDC_MOVIE_X, IDC_MOVIE_Y, IDC_MOVIE_X_SPIN, IDC_MOVIE_Y_SPIN}) EXPECT_FALSE(Enabled(id)) << id;
  Type(IDC_MOVIE_NAME, "part");
  // Room for the area's frames, not for whole ones.
  host_.freeKnown = true;
  // One frame of the area at 3 bytes a pixel takes 90000 bytes, and one byte more is enough. A
  // check on the whole 640 by 480 frame would need 921600 and ask.
  host_.freeDisk = 200ull * 150 * 3 + 1;
  Ok();
  EXPECT_TRUE(boxes_.empty());
  ASSERT_EQ(host_.jobs.size(), 1u);
  const MovieSettings& r = host_.jobs[0].request;
  // The request keeps the full frame size and carries the rectangle beside it, so the picture is
  // the same part of the same view.
  EXPECT_EQ(std::make_pair(r.width, r.height), std::make_pair(640, 480)) << "the whole frame is rendered";
  EXPECT_EQ(std::vector<int>({r.area.left, r.area.top, r.area.right, r.area.bottom}),
            std::vector<int>({100, 50, 300, 200}));
  // The next whole movie starts from the width the user chose last.
  EXPECT_EQ(Remembered().width, 320);
}

// The record holds 250 frames. Read as seconds before the type is known, it could be cut to a
// limit meant for seconds or shown with a decimal.
TEST_F(MakeMovieDialogTest, ARememberedSequenceOfManyFramesOpensWhole) {
  MakeMovieSettings s = MakeMovieSettings::Defaults(host_.area);
  s.type = kMovieTgaSequence, s.length = 250.0f, s.pause = 12.0f, s.direction = 1, s.width = 320;
  Remember(s);
  Open();
  EXPECT_EQ(Shown(IDC_MOVIE_TYPE), kTgaSequence);
  EXPECT_EQ(Shown(IDC_MOVIE_LENGTH), "250");
  EXPECT_EQ(Shown(IDC_MOVIE_PAUSE), "12");
  EXPECT_TRUE(Checked(IDC_MOVIE_FLY_OUT));
  EXPECT_EQ(Position(IDC_MOVIE_X_SPIN), 320);
  // The remembered format 1 of a Targa sequence selects its second entry.
  EXPECT_EQ(Shown(IDC_MOVIE_FORMAT), "32-bits (RGB + 8-bit Alpha)");

  // Stored under another working area, only X follows the area.
  host_.area[0] = 800, host_.area[1] = 600;
  Open();
  EXPECT_EQ(Shown(IDC_MOVIE_LENGTH), "250");
  EXPECT_EQ(Position(IDC_MOVIE_X_SPIN), 800);
}

// MovieTypePreset outranks the remembered type for one opening and is set back to -1 by it. The
// dialog is never confirmed here, so the second opening finds the sequence still stored.
TEST_F(MakeMovieDialogTest, APresetTypeOpensOnceInPlaceOfTheRememberedOne) {
  MakeMovieSettings s = MakeMovieSettings::Defaults(host_.area);
  s.type = kMovieTgaSequence;
  Remember(s);
  struct Case {
    int preset;
    const char* shown;
  };
  for (const Case c : {Case{kMovieAnimatedGif, kAnimatedGif}, Case{kMovieAvi, kAvi}}) {
    MovieTypePreset = c.preset;
    Open();
    EXPECT_EQ(Shown(IDC_MOVIE_TYPE), c.shown);
    EXPECT_EQ(Shown(IDC_MOVIE_UNITS), "Seconds") << "a movie's units, not the sequence's";
    EXPECT_EQ(MovieTypePreset, -1);
    Open();
    EXPECT_EQ(Shown(IDC_MOVIE_TYPE), kTgaSequence) << "the preset is taken once";
  }
}

// A type that is in no list leaves the selection at -1, and the format list, which depends on the
// type, stays empty. Opening must not use -1 as an index.
TEST_F(MakeMovieDialogTest, AnUnknownRememberedTypeSelectsNone) {
  MakeMovieSettings s = MakeMovieSettings::Defaults(host_.area);
  s.type = -1;
  Remember(s);
  Open();
  EXPECT_EQ(dialog_->GetDlgItem(IDC_MOVIE_TYPE)->SendMessage(CB_GETCURSEL), -1);
  EXPECT_EQ(dialog_->SelectedType(), -1);
  EXPECT_EQ(dialog_->GetDlgItem(IDC_MOVIE_FORMAT)->SendMessage(CB_GETCOUNT), 0);
}

// An AVI movie asks only when no byte is free, as its final size is not counted. A sequence needs
// more than its frames take: one frame of 640 * 480 * 3 = 921600 bytes asks at exactly that much
// room and passes with one byte more.
TEST_F(MakeMovieDialogTest, TheDiskCheckAsksOnlyWhenTheRoomIsShort) {
  struct Case {
    const char* type;
    std::uint64_t free;
    int answer;
    bool asked, rendered;
  } cases[] = {{kAvi, 1, 0, false, true},
               {kAvi, 0, IDNO, true, false},
               {kTgaSequence, 640ull * 480 * 3, IDNO, true, false},
               {kTgaSequence, 640ull * 480 * 3 + 1, 0, false, true},
               {kTgaSequence, 0, IDYES, true, true}};
  host_.freeKnown = true;
  for (const Case& c : cases) {
    host_.jobs.clear();
    boxes_.clear();
    host_.freeDisk = c.free;
    Open();
    ChooseType(c.type);
    // 0 stands for no answer queued; no real button has that id.
    if (c.answer) answers_ = {c.answer};
    Ok();
    // Comparing the text as well keeps another message from passing for the disk question.
    EXPECT_EQ(!boxes_.empty() && boxes_.back() == kDiskSpace, c.asked) << c.type << " " << c.free;
    EXPECT_EQ(host_.jobs.size(), c.rendered ? 1u : 0u) << c.type << " " << c.free;
    answers_.clear();
  }
}

// The hand-off dialog lists only the types the host asks for, so a type's place in the list is not
// its number: AVI is the second entry here.
TEST_F(MakeMovieDialogTest, TheHandOffOffersTheTypesAskedForAndAnswersOnlyWhenKept) {
  host_.movies = {kMovieAnimatedGif, kMovieAvi};
  Open<HandOffMakeMovieDialog>();
  EXPECT_EQ(TypeList(), (std::vector<std::string>{kAnimatedGif, kAvi}));
  // The remembered type (AVI at first) shows at its place in the list.
  EXPECT_EQ(Shown(IDC_MOVIE_TYPE), kAvi);
  Ok();
  ASSERT_EQ(host_.jobs.size(), 1u);
  EXPECT_TRUE(host_.handedOff.empty());
  ASSERT_TRUE(host_.jobs[0].kept);
  // The test plays the part of the pass and calls the callback itself. Before that the host has
  // been told nothing, even though OK was pressed.
  host_.jobs[0].kept(folder_ + "Logo.avi");
  EXPECT_EQ(host_.handedOff, std::vector<std::string>{folder_ + "Logo.avi"});
  // The record holds the type's own number, not its place in the short list, so a dialog with
  // another list can read it.
  EXPECT_EQ(Remembered().type, kMovieAvi);
  Open<HandOffMakeMovieDialog>();
  ChooseType(kAnimatedGif);
  Ok();
  EXPECT_EQ(Remembered().type, kMovieAnimatedGif);
  Open<HandOffMakeMovieDialog>();
  EXPECT_EQ(Shown(IDC_MOVIE_TYPE), kAnimatedGif);

  // A type the list lacks opens at its first entry; no list offers AVI.
  host_.movies = {kMovieFlc};
  Open<HandOffMakeMovieDialog>();
  EXPECT_EQ(Shown(IDC_MOVIE_TYPE), "Autodesk Animation (*.flc)");
  host_.movies.clear();
  Open<HandOffMakeMovieDialog>();
  EXPECT_EQ(TypeList(), std::vector<std::string>{kAvi});
}

// The blend box starts at 0 and is cleared again in both rounds, yet without superblack the result
// is 1: the dialog overrides the disabled box. With superblack the user's 0 stands.
TEST_F(MakeMovieDialogTest, AviOptionsBlendOnlyWithSuperblack) {
  MovieOutputSettings compressors;
  for (const bool superblack : {false, true}) {
    qndtest::ScriptedDialog<AviOptionsDialog> avi(compressors, nullptr);
    avi.blend = 0;
    avi.body = [superblack](qndtest::ScriptedDialog<AviOptionsDialog>& d) {
      EXPECT_FALSE(d.GetDlgItem(IDC_BLEND_EDGES)->IsWindowEnabled());
      if (superblack) {
        d.CheckDlgButton(IDC_SUPERBLACK, BST_CHECKED);
        // CheckDlgButton sends no click, and the click is what enables the blend box.
        d.SendMessage(WM_COMMAND, static_cast<WPARAM>(IDC_SUPERBLACK | (BN_CLICKED << 16)), 0);
        EXPECT_TRUE(d.GetDlgItem(IDC_BLEND_EDGES)->IsWindowEnabled());
      }
      d.CheckDlgButton(IDC_BLEND_EDGES, BST_UNCHECKED);
      d.SendMessage(WM_COMMAND, IDOK, 0);
    };
    EXPECT_EQ(avi.DoModal(), IDOK);
    EXPECT_EQ(avi.superblack, superblack ? 1 : 0);
    // Without superblack the edges are always blended.
    EXPECT_EQ(avi.blend, superblack ? 0 : 1);
  }
}

// The compressor is written into the settings as soon as its own dialog is confirmed, so
// cancelling AVI Options around it does not undo it. With a bit depth of 8 only the 8-bit
// compressor may change.
TEST_F(MakeMovieDialogTest, AChosenCompressorStaysWhenAviOptionsIsCancelled) {
  MovieOutputSettings compressors;
  FindDefaultCompressors(&compressors, &compressors.state8, &compressors.state24);
  compressors.bitDepth = 8;
  const CompressorSettings before24 = compressors.compressor24;
  qndtest::ScriptedDialog<AviOptionsDialog> avi(compressors, nullptr);
  avi.body = [](qndtest::ScriptedDialog<AviOptionsDialog>& d) {
    // The hook covers this thread only and stays in place just for the one click, so that no other
    // dialog's activation gets the pick.
    const HHOOK hook = SetWindowsHookExA(WH_CBT, &PickCompressor, 0, GetCurrentThreadId());
    // The second entry is the uncompressed one.
    compressorPick = 1;
    d.SendMessage(WM_COMMAND, static_cast<WPARAM>(IDC_MOVIE_OPTIONS | (BN_CLICKED << 16)), 0);
    UnhookWindowsHookEx(hook);
    // Still 1 here would mean that no compressor dialog was activated and the checks below prove
    // nothing.
    EXPECT_EQ(compressorPick, -1);
    d.SendMessage(WM_COMMAND, IDCANCEL, 0);
  };
  EXPECT_EQ(avi.DoModal(), IDCANCEL);
  EXPECT_EQ(compressors.compressor8.handler, mmioFOURCC('D', 'I', 'B', ' '));
  EXPECT_STREQ(compressors.compressor8.name, "Uncompressed");
  // The 24-bit record is compared byte for byte, so any field touched in it shows up.
  EXPECT_EQ(std::memcmp(&compressors.compressor24, &before24, sizeof before24), 0);
}

// Play counts run from 1 to 32767. The values just outside, 0 and 32768, each bring one message
// and leave the dialog open; the upper limit itself is accepted.
TEST_F(MakeMovieDialogTest, GifOptionsBlendOnlyWhenTransparentAndRefuseOddPlayCounts) {
  qndtest::ScriptedDialog<AnimatedGifOptionsDialog> gif(IDD_ANIMATED_GIF_OPTIONS, nullptr);
  gif.plays = 3;
  gif.body = [this](qndtest::ScriptedDialog<AnimatedGifOptionsDialog>& d) {
    EXPECT_FALSE(d.GetDlgItem(IDC_BLEND_EDGES)->IsWindowEnabled());
    d.CheckDlgButton(IDC_TRANSPARENT, BST_CHECKED);
    d.SendMessage(WM_COMMAND, static_cast<WPARAM>(IDC_TRANSPARENT | (BN_CLICKED << 16)), 0);
    EXPECT_TRUE(d.GetDlgItem(IDC_BLEND_EDGES)->IsWindowEnabled());
    int low = 0, high = 0;
    d.GetDlgItem(IDC_PLAY_COUNT_SPIN)->SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low),
                                                   reinterpret_cast<LPARAM>(&high));
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 32767);
    for (const char* refused : {"0", "32768"}) {
      const std::size_t before = boxes_.size();
      // Setting the text directly gets round the spin control's limits, so OK has to check the
      // number itself.
      d.SetDlgItemText(IDC_PLAY_COUNT, refused);
      d.SendMessage(WM_COMMAND, IDOK, 0);
      EXPECT_EQ(boxes_.size(), before + 1) << refused;
      EXPECT_TRUE(d.IsWindowVisible()) << refused;
    }
    d.SetDlgItemText(IDC_PLAY_COUNT, "32767");
    d.SendMessage(WM_COMMAND, IDOK, 0);
  };
  EXPECT_EQ(gif.DoModal(), IDOK);
  EXPECT_EQ(gif.plays, 32767);
  EXPECT_EQ(gif.transparent, 1);

  // The GIF sequence's options have no play count, which passes through.
  qndtest::ScriptedDialog<AnimatedGifOptionsDialog> sequence(IDD_GIF_SEQUENCE_OPTIONS, nullptr);
  sequence.plays = 9;
  sequence.body = [](qndtest::ScriptedDialog<AnimatedGifOptionsDialog>& d) {
    // With no such control in this dialog, the code that reads the count must leave plays alone;
    // the 9 comes back unchanged.
    EXPECT_EQ(d.GetDlgItem(IDC_PLAY_COUNT), nullptr);
    d.SendMessage(WM_COMMAND, IDOK, 0);
  };
  EXPECT_EQ(sequence.DoModal(), IDOK);
  EXPECT_EQ(sequence.plays, 9);
}

// Superblack is put into the record first, so its clearing after OK can be seen. Reverse fields
// becomes available only once field rendering is ticked.
TEST_F(MakeMovieDialogTest, BroadcastOptionsReverseOnlyWithFieldsAndClearSuperblack) {
  MakeMovieSettings s = MakeMovieSettings::Defaults(host_.area);
  s.type = kMovieBmpSequence;
  s.options.superblack = 1;
  Remember(s);
  Open();
  EXPECT_EQ(dialog_->Options().superblack, 1);
  // The options button opens a modal dialog and does not return until it closes, so the steps
  // inside it run from the nested script.
  WithNested(
      [](HWND window) {
        CWnd* d = CWnd::FromHandle(window);
        EXPECT_FALSE(d->GetDlgItem(IDC_REVERSE_FIELDS)->IsWindowEnabled());
        d->CheckDlgButton(IDC_FIELD_RENDERING, BST_CHECKED);
        d->SendMessage(WM_COMMAND, static_cast<WPARAM>(IDC_FIELD_RENDERING | (BN_CLICKED << 16)), 0);
        EXPECT_TRUE(d->GetDlgItem(IDC_REVERSE_FIELDS)->IsWindowEnabled());
        d->CheckDlgButton(IDC_REVERSE_FIELDS, BST_CHECKED);
        d->SendMessage(WM_COMMAND, IDOK, 0);
      },
      [this] { Notify(IDC_MOVIE_OPTIONS, BN_CLICKED); });
  EXPECT_EQ(dialog_->Options().fieldRendering, 1);
  EXPECT_EQ(dialog_->Options().reverseFields, 1);
  EXPECT_EQ(dialog_->Options().superblack, 0);

  // Cancel changes nothing.
  WithNested(
      [](HWND window) {
        CWnd* d = CWnd::FromHandle(window);
        d->CheckDlgButton(IDC_FIELD_RENDERING, BST_UNCHECKED);
        d->SendMessage(WM_COMMAND, IDCANCEL, 0);
      },
      [this] { Notify(IDC_MOVIE_OPTIONS, BN_CLICKED); });
  // The box was cleared before Cancel, so 1 shows that the options are copied back on OK only.
  EXPECT_EQ(dialog_->Options().fieldRendering, 1);
  // The options reach the stored record with the main dialog's OK, not with that of the options
  // dialog.
  Ok();
  EXPECT_EQ(Remembered().options.fieldRendering, 1);
  EXPECT_EQ(Remembered().options.superblack, 0);
}

}  // namespace

namespace {

// A stored record is not to be relied on: each number is pulled to the nearest limit, such as a
// rate of -5 to 1 and a pause of 1e30 to 1000. Format 7 is past the end of the list and falls back
// to 24 Bits.
TEST_F(MakeMovieDialogTest, ARememberedRecordOutOfRangeOpensWithinTheRanges) {
  MakeMovieSettings s = MakeMovieSettings::Defaults(host_.area);
  s.width = 0x7FFFFFFF, s.rate = -5, s.colours = 100000, s.length = std::numeric_limits<float>::quiet_NaN();
  s.pause = 1e30f, s.format = 7;
  Remember(s);
  Open();
  EXPECT_EQ(Position(IDC_MOVIE_X_SPIN), 1024);
  EXPECT_EQ(Position(IDC_MOVIE_RATE_SPIN), 1);
  EXPECT_EQ(Position(IDC_MOVIE_COLOURS_SPIN), 256);
  EXPECT_EQ(Shown(IDC_MOVIE_PAUSE), "1000.0");
  EXPECT_EQ(Shown(IDC_MOVIE_FORMAT), "24 Bits");
  Ok();
  ASSERT_EQ(host_.jobs.size(), 1u);
  // The length was not a number. Such a value compares false with any limit, so plain clamping
  // would let it through to the pass.
  EXPECT_GT(host_.jobs[0].request.duration, 0.0f);
}

}  // namespace

namespace {

// All types are chosen in one open dialog, so each row also shows that nothing enabled or disabled
// by the row before is left over.
TEST_F(MakeMovieDialogTest, EachTypeHasItsFormatsColoursAndOptions) {
  struct Case {
    const char* type;
    int format;
    const char* formatText;
    int depth;
    bool colours, options;
  } cases[] = {{kAvi, 0, "8 Bits", 8, true, true},
               {kAvi, 1, "24 Bits", 24, false, true},
               {kAnimatedGif, 0, "8 Bits", 8, false, true},
               {"Autodesk Animation (*.flc)", 0, "8 Bits", 8, true, false},
               {kTgaSequence, 0, "24-bits (RGB)", 24, false, true},
               {"Bitmap Sequence (*.bmp)", 0, "8-bits (256 Colors)", 8, true, true},
               {"GIF Sequence (*.gif)", 0, "8-bits (256 Colors)", 8, true, true}};
  Open();
  for (const Case& c : cases) {
    ChooseType(c.type);
    dialog_->GetDlgItem(IDC_MOVIE_FORMAT)->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(c.format));
    // The depth and the colour count follow the format, so the new selection has to be reported
    // before they are read.
    Notify(IDC_MOVIE_FORMAT, CBN_SELCHANGE);
    EXPECT_EQ(Shown(IDC_MOVIE_FORMAT), c.formatText) << c.type;
    EXPECT_EQ(dialog_->GetColorDepth(dialog_->SelectedType()), c.depth) << c.type;
    EXPECT_EQ(Enabled(IDC_MOVIE_COLOURS), c.colours) << c.type;
    EXPECT_EQ(Enabled(IDC_MOVIE_OPTIONS), c.options) << c.type;
  }
}

}  // namespace
