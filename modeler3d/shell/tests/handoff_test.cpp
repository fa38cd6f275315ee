// The hand-off with the presentation program: the format codes its words
// give, the file accepted only when "Quendar" is its first section, the
// File menu of a hand-off run, a save that rewrites "Project" alone, the
// Exit question, and the unattended run that renders the caller's picture
// (upright in outside readers, in any type the picture dialogs offer) or
// fails with its message and status 1, writing nothing.
#include <qndtest/outside_tools.h>
#include <sys/stat.h>

#include <platform/display.h>

#include <cmath>
#include <sstream>

#include "../../images/tests/external_tools.h"
#include "../../output/tests/movie_pass_fixture.h"
#include "output/image_output_options.h"
#include "shell/app/resource_ids.h"
#include "shell/document/program_output_host.h"
#include "shell/handoff/handoff_file.h"
#include "torvex_app_fixture.h"
#include "views/render_output_ids.h"

namespace {

using namespace torvextest;
using handoff::OutputKind;
using qndtest::CommandOutput;

// Words match in either case and keep the caller's order, and unknown ones are passed over: "GIF
// jpeg foo" gives 5 and 7 and nothing for foo. A code has meaning only together with its kind,
// since 5 is gif among the stills but sgif among the movies.
TEST(HandOffWords, EachKindGivesTheCodesOfItsWordsInTheirOrder) {
  struct Case {
    OutputKind kind;
    const char* words;
    std::vector<int> codes;
  };
  const Case cases[] = {
      {OutputKind::Stills, "GIF jpeg foo", {5, 7}},
      {OutputKind::Stills, "tga TIFF pcx bmp png", {1, 2, 3, 4, 9}},
      {OutputKind::Stills, "", {}},
      {OutputKind::Movies, "avi sgif", {0, 5}},
      {OutputKind::Movies, "FLC  gif tga bmp jpeg", {2, 1, 3, 4}},
  };
  for (const Case& c : cases) EXPECT_EQ(handoff::FormatCodes(c.kind, c.words), c.codes) << c.words;
}

// The buffer starts zeroed, so an ID the menu does not hold gives an empty string. The tests below
// rely on that to show that New and Open are gone.
std::string MenuText(HMENU menu, UINT id) {
  char text[128] = {};
  GetMenuStringA(menu, id, text, sizeof text, MF_BYCOMMAND);
  return text;
}

// Runs the program inside the test, with a caller's folder of its own, so that the installed
// sample is not the one saved over or deleted.
class TorvexHandOff : public TorvexAppTest {
 protected:
  // The caller's hand-off file beside a copy of the sample.
  std::string CallerFile(const std::string& text) {
    fs::create_directories(folder_ / "caller");
    // The sample is a pair of files, and both go along. copy_file throws when the target exists,
    // so CallerFile can be called once in a test; later changes to the hand-off file go through
    // Write.
    for (const char* file : {"Sample.3dt", "Sample.MDL"})
      fs::copy_file(folder_ / "PROJECTS" / file, folder_ / "caller" / file);
    Write(folder_ / "caller" / "ZTQuendar.ini", text);
    return Windows(folder_ / "caller" / "ZTQuendar.ini");
  }
  // Looked up afresh at each call, because a new Start makes a new main window and the old menu
  // handle goes with the old one.
  HMENU FileMenu() const { return GetSubMenu(::GetMenu(app_->m_pMainWnd->m_hWnd), 0); }
  std::string Copy() const { return Windows(folder_ / "caller" / "Sample.3dt"); }
};

TEST_F(TorvexHandOff, OnlyAFileWhoseFirstSectionIsQuendarIsTaken) {
  // The section is in capitals here and "Quendar" in later tests; both are taken.
  const std::string taken = CallerFile("[QUENDAR]\nProject=" + Copy() + "\nProductName=Foo\n");
  ASSERT_TRUE(Start(taken));
  EXPECT_NE(Context().TestLaunchFlags(ModelerContext::kLaunchedByHandoff), 0);
  EXPECT_STREQ(Doc()->GetPathName(), Copy().c_str());
  const HMENU file = FileMenu();
  // With New and Open removed, Save moves up to the first place in the menu.
  EXPECT_EQ(GetMenuItemID(file, 0), static_cast<UINT>(ID_FILE_SAVE));
  EXPECT_EQ(MenuText(file, ID_FILE_NEW), "");
  EXPECT_EQ(MenuText(file, ID_FILE_OPEN), "");
  EXPECT_EQ(MenuText(file, ID_FILE_SAVE), "Update");
  // The name comes from ProductName in the hand-off file.
  EXPECT_EQ(MenuText(file, ID_APP_EXIT), "Exit and Return to Foo.");
  // The file has no Stills line, which gives an empty list and not a list of every format.
  EXPECT_EQ(handoff::OfferedFormats(Context(), OutputKind::Stills), std::vector<int>{});
  Stop();

  // The project named here exists, so the section's place in the file is the sole reason for
  // turning it down. The run then starts as a plain one, with the usual menu and no document path.
  Write(folder_ / "caller" / "ZTQuendar.ini", "[Other]\nA=1\n[Quendar]\nProject=" + Copy() + "\n");
  ASSERT_TRUE(Start(taken));
  EXPECT_EQ(Context().TestLaunchFlags(ModelerContext::kLaunchedByHandoff), 0);
  EXPECT_STREQ(Doc()->GetPathName(), "");
  EXPECT_EQ(MenuText(FileMenu(), ID_FILE_NEW), "&New\tCtrl+N");
  EXPECT_EQ(MenuText(FileMenu(), ID_APP_EXIT), "E&xit");
  Stop();

  // A project that is not there: the run works for the caller on a new project.
  Write(folder_ / "caller" / "ZTQuendar.ini", "[Quendar]\nProject=" + In("gone.3dt") + "\n");
  ASSERT_TRUE(Start(taken));
  EXPECT_NE(Context().TestLaunchFlags(ModelerContext::kLaunchedByHandoff), 0);
  EXPECT_STREQ(Doc()->GetPathName(), "");
  EXPECT_STREQ(Doc()->GetTitle(), "Untitled");
  EXPECT_EQ(MenuText(FileMenu(), ID_FILE_SAVE), "Update");
  // In a run with a window the missing project passes without a message. The unattended run
  // further down fails on it instead.
  EXPECT_TRUE(boxes_.empty());
}

// Python's reading of an INI file: "section.key=value" lines, sorted.
std::string ReadByPython(const fs::path& file) {
  // Interpolation is off so that a percent sign in a value is read as it stands, and
  // optionxform=str keeps the case of the keys, which configparser would otherwise lower.
  return CommandOutput("python3 -c \"import configparser,sys\nc=configparser.ConfigParser(interpolation=None)\n"
                       "c.optionxform=str\nc.read(sys.argv[1])\nprint(sorted(s+'.'+k+'='+v for s in c.sections() "
                       "for k,v in c[s].items()))\" '" +
                       file.string() + "'");
}

TEST_F(TorvexHandOff, ASaveByItsKeyWritesTheSavedPathIntoProjectAndNothingElse) {
  QND_REQUIRE_PROGRAMS("python3");
  // Project is surrounded by things a careless rewrite would lose: other keys, a blank line and a
  // second section.
  const std::string ini = CallerFile("[QUENDAR]\nProject=" + Copy() + "\nOutput=C:\\slides\\last.png\n" +
                                     "Stills=tga png\n\n[Later]\nKept=yes\n");
  const std::string before = ReadByPython(folder_ / "caller" / "ZTQuendar.ini");
  ASSERT_TRUE(Start(ini));
  EXPECT_EQ(handoff::OfferedFormats(Context(), OutputKind::Stills), (std::vector<int>{1, 9}));
  // With the file gone, finding it again after the key press proves that the save really wrote it.
  fs::remove(folder_ / "caller" / "Sample.3dt");
  Doc()->SetSceneModified(1);
  SetForegroundWindow(app_->m_pMainWnd->m_hWnd);
  // Ctrl goes down before S and comes up after it, so that S arrives as the shortcut and not as a
  // plain letter.
  platform::display::InjectKey(VK_CONTROL, true);
  platform::display::InjectKey('S', true);
  platform::display::InjectKey('S', false);
  platform::display::InjectKey(VK_CONTROL, false);
  PumpApp();
  ASSERT_TRUE(fs::exists(folder_ / "caller" / "Sample.3dt"));
  EXPECT_EQ(Doc()->IsSceneModified(), 0);
  const std::string after = ReadByPython(folder_ / "caller" / "ZTQuendar.ini");
  // The project is saved under the path it was opened from, so the new Project value equals the
  // old one and the whole file should read the same.
  EXPECT_EQ(after, before);
  std::ifstream in(folder_ / "caller" / "ZTQuendar.ini");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Python's reading is sorted and drops blank lines, so it cannot show a change of order or
  // layout. This compares the raw lines as well.
  EXPECT_EQ(lines, (std::vector<std::string>{"[QUENDAR]", "Project=" + Copy(), "Output=C:\\slides\\last.png",
                                             "Stills=tga png", "", "[Later]", "Kept=yes"}));
}

// The question hangs on the output-pending flag, which is set when a hand-off run starts and
// cleared once a picture or movie is handed back. The test clears it by hand to reach the second
// case.
TEST_F(TorvexHandOff, ExitAsksExitAndReturnOnlyWhileNothingWasRendered) {
  ASSERT_TRUE(Start(CallerFile("[Quendar]\nProject=" + Copy() + "\n")));
  std::string caption;
  DriveDialogs({[&caption](HWND dialog) {
    char text[64] = {};
    GetWindowTextA(dialog, text, sizeof text);
    caption = text;
    // "No" is the dialog's second button.
    SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  }});
  Command(ID_APP_EXIT);
  // The caption shows which dialog came up, and the window checks below show that "No" kept the
  // program running.
  EXPECT_EQ(caption, "Exit and Return");
  ASSERT_NE(app_->m_pMainWnd, nullptr);
  EXPECT_TRUE(IsWindow(app_->m_pMainWnd->m_hWnd));

  Context().SetOutputPending(0);
  // Emptied so that a caption left from the first question cannot be taken for a second one.
  caption.clear();
  Command(ID_APP_EXIT);
  EXPECT_EQ(caption, "");
  // Exit may leave the pointer null or leave it set with its window destroyed; either counts as
  // closed.
  EXPECT_TRUE(app_->m_pMainWnd == nullptr || !IsWindow(app_->m_pMainWnd->m_hWnd));
}

TEST_F(TorvexHandOff, SaveImageOffersTheCallersStillsAndAnswersOnlyWhenTold) {
  const std::string file = CallerFile("[Quendar]\nProject=" + Copy() + "\nStills=gif jpeg\n");
  ASSERT_TRUE(Start(file));
  ProgramOutputHost host(*Doc());
  EXPECT_EQ(host.OfferedStills(), (std::vector<int>{5, 7}));
  EXPECT_EQ(host.DocumentTitle(), "Sample.3dt");
  // Nothing is written before a picture is kept.
  const fs::path ini = folder_ / "caller" / "ZTQuendar.ini";
  // Reads the file again at each call, so the same expression gives the text before and after the
  // hand-back.
  const auto text = [&ini] {
    const std::vector<char> bytes = Bytes(ini);
    return std::string(bytes.begin(), bytes.end());
  };
  const std::string before = text();
  EXPECT_EQ(Context().IsOutputPending(), 1);
  const std::string kept = Windows(folder_ / "caller" / "Sample.gif");
  // HandOffWhenKept returns a callable, and asking for it writes nothing. Calling it with the kept
  // path writes Output and clears the pending flag.
  host.HandOffWhenKept()(kept);
  EXPECT_NE(text().find("Output=" + kept), std::string::npos) << text();
  EXPECT_NE(text(), before);
  EXPECT_EQ(Context().IsOutputPending(), 0);
}

// Four runs against one hand-off file: deleted, stopped, failed, then saved. The first three must
// leave the file byte for byte as it was, so their order before the saved one matters.
TEST_F(TorvexHandOff, AMovieIsHandedBackOnlyWhenItIsKept) {
  const std::string file = CallerFile("[Quendar]\nProject=" + Copy() + "\nMovies=avi tga\n");
  ASSERT_TRUE(Start(file));
  ProgramOutputHost host(*Doc());
  const fs::path ini = folder_ / "caller" / "ZTQuendar.ini";
  const std::vector<char> before = Bytes(ini);
  const std::string folder = Windows(folder_ / "caller") + "\\";
  // The job as the hand-off dialog's OK hands it over.
  const auto run = [&](int type, const std::string& name) {
    MovieJob job = MovieJobFor(type, folder + name, 32, 24, 10, 24);
    job.formatCode = 0x10004;
    // Each job gets its own callback, which the render calls if the movie is kept.
    job.kept = host.HandOffWhenKept();
    // Zero means the movie was finished; a stopped or failed run gives another value.
    const int result = RenderMoviePass(host, job);
    Pump();
    return result;
  };
  // The finished movie's window is found by its title, the file name. The result is false when
  // there is no such window, which is how the stopped run is shown to leave none behind.
  const auto press = [](UINT button) {
    HWND frame = FindWindowA(nullptr, "Sample.avi");
    if (frame) SendMessageA(frame, WM_COMMAND, button, 0);
    Pump();
    return frame != 0;
  };

  // Delete after a finished movie.
  ASSERT_EQ(run(kMovieAvi, "Sample.avi"), 0);
  EXPECT_TRUE(press(IDC_RENDER_DELETE));
  EXPECT_EQ(Bytes(ini), before);
  // Esc typed while it renders.
  PostMessageA(app_->m_pMainWnd->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
  // The key is posted before the render begins and waits in the queue until the render looks at
  // its messages.
  PostMessageA(app_->m_pMainWnd->m_hWnd, WM_KEYUP, VK_ESCAPE, 0);
  EXPECT_NE(run(kMovieAvi, "Sample.avi"), 0);
  EXPECT_FALSE(press(IDC_RENDER_SAVE));
  EXPECT_EQ(Bytes(ini), before);
  // A sequence whose pictures cannot be written.
  EXPECT_NE(run(kMovieTgaSequence, "missing\\logo0001.tga"), 0);
  EXPECT_EQ(Bytes(ini), before);
  // None of the three runs counts as output, so Exit would still ask its question.
  EXPECT_EQ(Context().IsOutputPending(), 1);
  EXPECT_FALSE(fs::exists(folder_ / "caller" / "Sample.avi"));

  // Save keeps the movie and hands it back.
  ASSERT_EQ(run(kMovieAvi, "Sample.avi"), 0);
  EXPECT_TRUE(press(IDC_RENDER_SAVE));
  EXPECT_TRUE(fs::exists(folder_ / "caller" / "Sample.avi"));
  const std::vector<char> after = Bytes(ini);
  EXPECT_NE(std::string(after.begin(), after.end()).find("Output=" + folder + "Sample.avi"), std::string::npos);
  EXPECT_EQ(Context().IsOutputPending(), 0);
}

// The words are jpeg and tiff, not the file extensions jpg and tif. A list with no known word ends
// up empty, the same as no Stills line at all.
TEST_F(TorvexHandOff, StillsOfNoKnownTypeOfferNothing) {
  ASSERT_TRUE(Start(CallerFile("[Quendar]\nProject=" + Copy() + "\nStills=jpg tif\n")));
  EXPECT_TRUE(ProgramOutputHost(*Doc()).OfferedStills().empty());
}

// Nothing has been rendered, so the question does come up; OK is its "Yes".
TEST_F(TorvexHandOff, YesInExitAndReturnExits) {
  ASSERT_TRUE(Start(CallerFile("[Quendar]\nProject=" + Copy() + "\n")));
  DriveDialogs({[](HWND dialog) { SendMessageA(dialog, WM_COMMAND, IDOK, 0); }});
  Command(ID_APP_EXIT);
  EXPECT_TRUE(app_->m_pMainWnd == nullptr || !IsWindow(app_->m_pMainWnd->m_hWnd));
}

// The program itself, unattended and headless, started as the caller starts it.
class TorvexHeadless : public ::testing::Test {
 protected:
  // Each test gets a folder named after it, emptied first so that pictures from an earlier run
  // cannot pass for new ones. QND_TEST_TMP has to be set.
  void SetUp() override {
    const char* tmp = std::getenv("QND_TEST_TMP");
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    folder_ = fs::path(tmp) / ("headless_" + name);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  // Runs the program on the hand-off file; its exit status, standard error in `err`.
  int Run(const std::string& project, const std::string& output, std::string* err) {
    // A relative output name is resolved in the test's folder, because the command below changes
    // into it first.
    Write(folder_ / "that.ini", "[QUENDAR]\nProject=" + project + "\nOutPut=" + output + "\n");
    // The settings folder lies inside the test's own, which keeps the user's settings out of the
    // result. Standard error goes to a file and echo prints the exit status, so the status is all
    // that CommandOutput returns.
    const std::string command = "cd '" + folder_.string() + "' && QND_CONFIG_DIR='" + folder_.string() +
                                "/config' QND_DISPLAY=headless QND_UNATTENDED=1 QND_SNAPSHOT=window.png '" +
                                QND_TORVEX_PROGRAM "' that.ini 2> err.txt; echo $?";
    const int status = std::atoi(CommandOutput(command).c_str());
    std::ifstream in(folder_ / "err.txt");
    std::stringstream text;
    text << in.rdbuf();
    *err = text.str();
    return status;
  }
  fs::path folder_;
};

using TorvexRender = TorvexAppTest;

TEST_F(TorvexHeadless, TheUnattendedHandOffRendersTheSampleAsTheProgramShowsIt) {
  QND_REQUIRE_PROGRAMS("identify", "compare");
  std::string err;
  const std::string sample = Windows(fs::path(QND_TORVEX_INSTALL) / "PROJECTS" / "Sample.3dt");
  ASSERT_EQ(Run(sample, "picture.png", &err), 0) << err;
  EXPECT_EQ(CommandOutput("identify -format '%w %h %m' '" + (folder_ / "picture.png").string() + "'"), "640 480 PNG");
  EXPECT_TRUE(fs::exists(folder_ / "window.png"));
  // "OutPut" gives back the full path of what was written.
  std::ifstream ini(folder_ / "that.ini");
  std::stringstream text;
  text << ini.rdbuf();
  // The search starts at the equals sign, so the path must be the value's beginning; how the key
  // is spelled is not judged.
  EXPECT_NE(text.str().find("=" + Windows(folder_ / "picture.png")), std::string::npos) << text.str();
  // Not blank: the text's pixels stand out from the background.
  const std::string colours =
      CommandOutput("convert '" + (folder_ / "picture.png").string() + "' -format '%k' info:");
  // The %k format gives the number of different colours. A blank picture would have one.
  EXPECT_GT(std::atoi(colours.c_str()), 10) << colours;
}

// How outside programs decode a picture file, as RGB rows from the top.
enum class Reader { Pillow, Ffmpeg, Netpbm };

// Gives false when the outside tool cannot read the file. Three unrelated decoders are used so
// that a picture written upside down or with swapped channels is not excused by one reader's
// leniency.
bool Decode(Reader reader, const fs::path& file, RgbPicture& picture, const fs::path& scratch) {
  const std::string name = file.string();
  switch (reader) {
    case Reader::Pillow: return PillowPicture(name, picture, scratch.string());
    case Reader::Ffmpeg:
      return ToolPicture({"ffmpeg", "-v", "error", "-i", name, "-f", "image2pipe", "-vcodec", "ppm", "-"}, picture,
                         scratch.string());
    case Reader::Netpbm: {
      const std::string extension = file.extension().string();
      // Netpbm has one tool for each format. Any extension other than .tga and .bmp is taken for a
      // JPEG, so a new picture type in the cases below needs its own branch here.
      const char* tool = extension == ".tga" ? "tgatoppm" : extension == ".bmp" ? "bmptopnm" : "jpegtopnm";
      return ToolPicture({tool, "-quiet", name}, picture, scratch.string());
    }
  }
  return false;
}

// The mean difference of two pictures' samples; 255 when their sizes differ.
double MeanDifference(const RgbPicture& a, const RgbPicture& b) {
  // 255 is the largest difference 8-bit samples can have, so a wrong size or an empty picture
  // exceeds every limit used below. For equal sizes, samples 10 20 30 against 10 23 30 differ by 3
  // in total, a mean of 1.
  if (a.width != b.width || a.height != b.height || a.rgb.empty()) return 255;
  double sum = 0;
  for (std::size_t i = 0; i < a.rgb.size(); ++i) sum += std::abs(a.rgb[i] - b.rgb[i]);
  return sum / static_cast<double>(a.rgb.size());
}

// The permissions a newly created file gets in this process. The mask can be read only by setting
// it, so it is set to 0 and put straight back. With a mask of 022 the result is 0666 & ~022 =
// 0644.
mode_t CreatedMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

TEST_F(TorvexHeadless, EachHandOffEndsWithItsStatusAndWritesOnlyItsPicture) {
  QND_REQUIRE_PROGRAMS("python3", "ffmpeg", "tgatoppm", "bmptopnm", "jpegtopnm");
  const std::string sample = Windows(fs::path(QND_TORVEX_INSTALL) / "PROJECTS" / "Sample.3dt");
  const std::vector<char> whole = Bytes(fs::path(QND_TORVEX_INSTALL) / "PROJECTS" / "Sample.3dt");
  // The first half of a real project: it begins correctly and then breaks off, unlike the garbage,
  // which is wrong from its first byte.
  Write(folder_ / "Truncated.3dt", std::string(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2)));
  Write(folder_ / "Garbage.3dt", std::string(2000, '\x9c'));
  Write(folder_ / "Empty.3dt", "");
  // A folder that already has the output's name, so the picture cannot be put there.
  fs::create_directory(folder_ / "folder.tga");
  // What the others are judged by: the sample as a PNG, which Save Image's
  // desktop test shows to be the picture the window shows.
  std::string err;
  ASSERT_EQ(Run(sample, "reference.png", &err), 0) << err;
  RgbPicture reference;
  ASSERT_TRUE(PillowPicture((folder_ / "reference.png").string(), reference, (folder_ / "scratch").string()));

  struct Case {
    const char* what;
    std::string project;
    std::string output;
    std::string message;  // empty: the picture is written
    std::vector<Reader> readers;
    // Zero for the formats that lose nothing, so TGA and BMP must match the reference exactly.
    // JPEG is lossy and may be off by 1.0 on average.
    double within = 0;  // mean difference allowed to the reference
  };
  const std::vector<Reader> all = {Reader::Pillow, Reader::Ffmpeg, Reader::Netpbm};
  const Case cases[] = {
      {"a TGA", sample, "out.tga", "", all},
      {"a BMP", sample, "out.bmp", "", all},
      {"a JPEG", sample, "out.jpg", "", all, 1.0},
      {"a missing project", Windows(folder_ / "gone.3dt"), "out.png", "gone.3dt' is not a valid project", {}},
      {"no project", "", "out.png", "that.ini' names no project to render.", {}},
      {"an empty project", Windows(folder_ / "Empty.3dt"), "out.png", "Empty.3dt' is not a valid project", {}},
      {"a truncated project", Windows(folder_ / "Truncated.3dt"), "out.png", "is not a valid project", {}},
      {"a damaged project", Windows(folder_ / "Garbage.3dt"), "out.png", "is not a valid project", {}},
      {"an empty folder", sample, "folder.tga", "folder.tga' could not be written.", {}},
      {"a missing folder", sample, "missing\\out.png", "could not be written.", {}},
      {"no picture type", sample, "out.txt",
       "could not be written: its name must end in one of .tga .tif .bmp .dib .rle .jpg .jpeg .gif .pcx .png.", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int status = Run(c.project, c.output, &err);
    const fs::path written = folder_ / c.output;
    // An empty message marks a case that should succeed; the rest of the loop below is for
    // failures.
    if (c.message.empty()) {
      ASSERT_EQ(status, 0) << err;
      // The picture must have the permissions of an ordinary new file, not narrower ones such as a
      // temporary file's.
      EXPECT_EQ(fs::status(written).permissions(), static_cast<fs::perms>(CreatedMode()));
      for (const Reader reader : c.readers) {
        RgbPicture read;
        ASSERT_TRUE(Decode(reader, written, read, folder_ / "scratch")) << static_cast<int>(reader);
        EXPECT_LE(MeanDifference(read, reference), c.within) << static_cast<int>(reader);
      }
      fs::remove(written);
      continue;
    }
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    // These are the names the failing cases ask for, checked after each of them, so a half-written
    // picture from any one is noticed at once.
    for (const char* name : {"out.png", "missing/out.png", "out.txt"}) EXPECT_FALSE(fs::exists(folder_ / name)) << name;
    // The folder must not have been replaced by a picture of the same name.
    EXPECT_TRUE(fs::is_directory(folder_ / "folder.tga"));
  }
}

// One picture comes from the document open in this process and the other from the program started
// separately, both from the same project file. They must agree in every pixel.
TEST_F(TorvexRender, TheInProgramRenderOfTheSampleEqualsTheHandOffPicture) {
  QND_REQUIRE_PROGRAMS("compare");
  ASSERT_TRUE(Start(In("PROJECTS\\Sample.3dt")));
  ASSERT_EQ(Doc()->GetLastRender().Save(In("inside.png").c_str(), ImageOutputOptions{}), 0);
  // The run in this process ends before the separate program opens the same project.
  Stop();
  Write(folder_ / "that.ini", "[QUENDAR]\nProject=" + In("PROJECTS\\Sample.3dt") + "\nOutPut=outside.png\n");
  const std::string status =
      CommandOutput("cd '" + folder_.string() + "' && QND_CONFIG_DIR='" + folder_.string() +
                    "/config' QND_DISPLAY=headless QND_UNATTENDED=1 QND_SNAPSHOT=w.png '" QND_TORVEX_PROGRAM
                    "' that.ini 2>/dev/null; echo $?");
  ASSERT_EQ(std::atoi(status.c_str()), 0);
  // The AE metric counts the pixels that differ, so "0" means none. compare prints the count on
  // standard error, and without the redirection the captured text would be empty; null: throws
  // away the difference image.
  EXPECT_EQ(CommandOutput("compare -metric AE '" + (folder_ / "inside.png").string() + "' '" +
                          (folder_ / "outside.png").string() + "' null: 2>&1"),
            "0");
}

}  // namespace
