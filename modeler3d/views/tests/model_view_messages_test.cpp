// The message templates as the user sees them: scripted message boxes,
// recorded dialogs, a MAPS folder on disk for the missing-picture search.

#include <gtest/gtest.h>
#include <platform/files.h>
#include <platform/user/message_box.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "images/message_records.h"
#include "images/simple_string.h"
#include "model_view_fixture.h"

namespace viewstest {
namespace {

namespace fs = std::filesystem;
using platform::user::MessageBoxRequest;

// The dialogs of the templates, recorded and answered as a test says.
class TemplateRequests : public ModelViewRequests {
 public:
  // The proposed face and box state are recorded before they are overwritten, so proposals and
  // proposedAll hold what the view offered. With an answer other than IDOK both references keep
  // the caller's values, as a cancelled dialog leaves them.
  int AskMissingFont(const char* message, std::string& face, int value, int& all) override {
    fontMessages.push_back(message);
    proposals.push_back(face);
    proposedAll.push_back(all);
    fontValues.push_back(value);
    if (fontAnswer == IDOK) {
      face = chosenFace;
      all = chosenAll;
    }
    return fontAnswer;
  }
  // The record's name is noted before Set replaces it, so replaced lists the pictures asked about
  // and not their replacements.
  int ReplaceImage(FilePath& path) override {
    replaced.push_back(path.name);
    if (replaceAnswer == IDOK) path.Set(replacement.c_str());
    return replaceAnswer;
  }
  // The comparison is case-sensitive: only an upper-case .AVI counts as animated here.
  bool IsAnimatedPicture(const char* path) override { return std::string(path).ends_with(".AVI"); }
  // An empty chosenFile plays the cancelled dialog. The proposed name is recorded first, because
  // the answer is written into the same buffer; snprintf cuts it to nMaxFile, terminator included.
  BOOL ChooseOpenFile(OPENFILENAMEA& ofn) override {
    openFilters.push_back(ofn.nFilterIndex);
    openNames.push_back(ofn.lpstrFile);
    openFlags.push_back(ofn.Flags);
    if (chosenFile.empty()) return FALSE;
    std::snprintf(ofn.lpstrFile, ofn.nMaxFile, "%s", chosenFile.c_str());
    return TRUE;
  }
  std::string DefaultFaceName() override { return "Arial"; }

  int fontAnswer = IDOK;
  std::string chosenFace = "Times New Roman";
  int chosenAll = 0;
  std::vector<std::string> fontMessages, proposals;
  std::vector<int> proposedAll, fontValues;
  int replaceAnswer = IDOK;
  std::string replacement;
  std::vector<std::string> replaced;
  std::string chosenFile;
  std::vector<DWORD> openFilters, openFlags;
  std::vector<std::string> openNames;
};

// Opens a view whose questions are answered by script. A test fills answers and the fields of
// templates, sends a message with Report, then reads what boxes and templates recorded.
class MessageTemplatesTest : public ModelViewTest {
 protected:
  void SetUp() override {
    ModelViewTest::SetUp();
    // The recorder and the box handler are in place before Open, so whatever the view asks while
    // it is being created already reaches them.
    views::SetViewRequests(&templates);
    previous = platform::user::SetMessageBoxHandler([this](const MessageBoxRequest& box) {
      boxes.push_back(box);
      // With no scripted answer left, a box is answered with OK; tests that don't care about the
      // button leave the list empty.
      return answers.empty() ? IDOK : Next();
    });
    platform::user::ClearMessageBoxRecord();
    Open(64, 48);
    AbortState = 0;
  }
  void TearDown() override {
    // The handler holds this fixture's address, so it has to be taken out before the fixture is
    // destroyed.
    platform::user::SetMessageBoxHandler(previous);
    AbortState = 0;
    ModelViewTest::TearDown();
  }
  // Takes the answers in the order they were listed. The list must not be empty, which the handler
  // checks before calling.
  int Next() {
    const int answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
  int Report(int code, std::vector<void*> pointers = {}, std::vector<intptr_t> values = {}) {
    // The message gets as many entries as the longer list has. Values are stored first and
    // pointers over them, and a null pointer leaves the value standing: {&path, nullptr, &flags}
    // with {0, 1, 0} gives &path, 1, &flags.
    PointerArray2 message(code, static_cast<int>(std::max(pointers.size(), values.size())));
    for (size_t i = 0; i < values.size(); ++i) message.SetAt(static_cast<int>(i), values[i]);
    for (size_t i = 0; i < pointers.size(); ++i)
      if (pointers[i]) message.SetPointerAt(static_cast<int>(i), pointers[i]);
    return view->AskUser(&message);
  }

  TemplateRequests templates;
  std::vector<MessageBoxRequest> boxes;
  std::vector<int> answers;
  platform::user::MessageBoxHandler previous;
};

TEST_F(MessageTemplatesTest, PlainTemplatesShowTheirTextWithTheirButtonsAndAnswer) {
  struct Case {
    int code;
    int button;
    int answer;
    const char* starts;
    UINT type;
  };
  // The answer is not the button: OK gives 1 for templates 1, 8 and 9 but 0 for 15, 19 and 77.
  // Template 10 is listed twice because its two buttons give different answers.
  const Case cases[] = {
      {1, IDOK, 1, "There is not enough available RAM", MB_OK},
      {8, IDOK, 1, "A fatal error occurred while rendering", MB_OK | MB_ICONEXCLAMATION},
      {9, IDOK, 1, "OpenGL failed to initialize.", MB_OK | MB_ICONEXCLAMATION},
      {10, IDYES, 1, "The current model may be too complex", MB_YESNO},
      {10, IDNO, 0, "The current model may be too complex", MB_YESNO},
      {15, IDOK, 0, "Filter Error:  The appropriate filter", MB_OK},
      {19, IDOK, 0, "Filter Error:  An error has occurred while exporting.", MB_OK},
      {77, IDOK, 0, "Illegal template ID.", MB_OK},
  };
  for (const Case& c : cases) {
    boxes.clear();
    answers = {c.button};
    EXPECT_EQ(Report(c.code), c.answer) << c.code;
    ASSERT_EQ(boxes.size(), 1u) << c.code;
    EXPECT_TRUE(boxes[0].text.starts_with(c.starts)) << "[" << boxes[0].text << "]";
    EXPECT_EQ(boxes[0].type, c.type) << c.code;
  }
  // Without a box there is no button to go by, so the answers 0 and 1 are fixed by the code of the
  // message.
  boxes.clear();
  EXPECT_EQ(Report(7), 0);
  EXPECT_EQ(Report(13), 1);
  EXPECT_TRUE(boxes.empty()) << "7 and 13 show nothing";
}

// The box of template 1 is a plain MB_OK without an icon, as the table above has it, so the
// exclamation is given by sound alone.
TEST_F(MessageTemplatesTest, TheNotEnoughMemoryTemplateBeepsFirst) {
  EXPECT_EQ(Report(1), 1);
  const std::vector<UINT> beeps = platform::user::RecordedBeeps();
  ASSERT_EQ(beeps.size(), 1u);
  EXPECT_EQ(beeps[0], static_cast<UINT>(MB_ICONEXCLAMATION));
}

TEST_F(MessageTemplatesTest, BevelQuestionsNameTheObjectAndCancelStops) {
  char name[] = "Text1";
  for (const int code : {11, 12}) {
    boxes.clear();
    // The first report takes IDCANCEL and the second IDOK. For these templates 1 means stop and 0
    // means go on.
    answers = {IDCANCEL, IDOK};
    EXPECT_EQ(Report(code, {name}), 1);
    EXPECT_EQ(Report(code, {name}), 0);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[0].text.find("[ Text1 ]"), std::string::npos) << boxes[0].text;
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OKCANCEL));
  }
}

TEST_F(MessageTemplatesTest, TextArgumentsReachTheMessageWhateverTheirAddress) {
  // Texts on the heap live above 4 GB in this process: a 32-bit entry would lose them.
  std::string folder = std::string("C:\\FILTERS\\") + std::string(40, 'x');
  // The folder is 51 characters long, too long for the buffer inside a std::string, so its text is
  // on the heap.
  Report(16, {folder.data()});
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find(folder), std::string::npos);
  std::string file = "D:\\PICTURES\\SKY.TGA";
  Report(22, {file.data()});
  Report(23, {file.data()});
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_NE(boxes[1].text.find(file), std::string::npos);
  EXPECT_NE(boxes[2].text.find(file), std::string::npos);
}

TEST_F(MessageTemplatesTest, MissingFontProposesTheDefaultFaceThenRemembersTheChoice) {
  SimpleString face("Wingbats");
  // Starts at -1, a value the template does not write, so that the 1 expected below can only come
  // from the answer.
  std::int32_t keepAsking = -1;
  templates.chosenAll = 0;
  // Entry 0 is the face to replace, entry 1 the flag to write back, and entry 2 a number handed on
  // to the dialog.
  EXPECT_EQ(Report(14, {&face, &keepAsking}, {0, 0, 7}), 0);
  ASSERT_EQ(templates.fontMessages.size(), 1u);
  EXPECT_EQ(templates.fontMessages[0], "The font Wingbats was not found or is not supported.");
  EXPECT_EQ(templates.proposals[0], "Arial");
  EXPECT_EQ(templates.proposedAll[0], 0);
  EXPECT_EQ(templates.fontValues[0], 7);
  EXPECT_STREQ(face.GetText(), "Times New Roman");
  EXPECT_EQ(keepAsking, 1) << "the box was clear: ask again for the other fonts";
  // The chosen face is kept as setting 4144, a block of 260 bytes holding a terminated string.
  ASSERT_EQ(templates.settings[4144].size(), 260u);
  EXPECT_STREQ(reinterpret_cast<const char*>(templates.settings[4144].data()), "Times New Roman");

  templates.chosenFace = "Courier New";
  templates.chosenAll = 1;
  Report(14, {&face, &keepAsking}, {0, 0, 0});
  EXPECT_EQ(templates.proposals[1], "Times New Roman") << "the stored replacement is proposed";
  EXPECT_EQ(templates.proposedAll[1], 1);
  // The flag is the reverse of the dialog's box: a clear box stored 1 above, a ticked one stores
  // 0.
  EXPECT_EQ(keepAsking, 0);
  EXPECT_EQ(AbortState, 0);
}

TEST_F(MessageTemplatesTest, CancellingTheMissingFontSetsTheAbortAndKeepsTheFace) {
  SimpleString face("Wingbats");
  std::int32_t keepAsking = 5;
  templates.fontAnswer = IDCANCEL;
  // The answer is 0 for a cancelled dialog as well as for an accepted one, so a caller learns of
  // the cancel from AbortState only.
  EXPECT_EQ(Report(14, {&face, &keepAsking}, {0, 0, 0}), 0);
  EXPECT_EQ(AbortState, 1);
  EXPECT_STREQ(face.GetText(), "Wingbats");
  EXPECT_EQ(keepAsking, 5);
  // count looks without inserting; reading through operator[] would create the very entry that
  // must be absent.
  EXPECT_EQ(templates.settings.count(4144), 0u);
}

TEST_F(MessageTemplatesTest, ABegFileIsChosenIntoTheCallersBuffer) {
  char buffer[260] = "BEVEL.BEG";
  templates.chosenFile = "C:\\BEVELS\\ROUND.BEG";
  // Here 0 means a file was chosen and 1 that none was, the other way round from the picture
  // template.
  EXPECT_EQ(Report(3, {buffer}), 0);
  EXPECT_STREQ(buffer, "C:\\BEVELS\\ROUND.BEG");
  EXPECT_EQ(templates.openNames.back(), "BEVEL.BEG");

  templates.chosenFile.clear();
  EXPECT_EQ(Report(3, {buffer}), 1) << "cancelled";
  EXPECT_STREQ(buffer, "C:\\BEVELS\\ROUND.BEG");

  char small[8] = "A.BEG";
  templates.chosenFile = "C:\\BEVELS\\ROUND.BEG";
  // Entry 1 carries the size of the buffer. The path needs 20 bytes with its terminator and the
  // buffer has 8, so the answer is that of a cancel and the old text stays.
  EXPECT_EQ(Report(3, {small}, {0, sizeof small}), 1) << "a path longer than the buffer is refused";
  EXPECT_STREQ(small, "A.BEG");
}

// Adds a MAPS folder holding only wood.tga to the scripted view. Path 1 of the context names that
// folder, so wood.tga can be found by the search while sky and pine pictures cannot.
class MissingPictureTest : public MessageTemplatesTest {
 protected:
  void SetUp() override {
    MessageTemplatesTest::SetUp();
    root = fs::temp_directory_path() / "missing_picture";
    // A run that was broken off may have left its folder behind.
    fs::remove_all(root);
    fs::create_directories(root / "MAPS");
    fs::create_directories(root / "elsewhere");
    std::ofstream(root / "MAPS" / "wood.tga") << "x";
    // The current folder is moved away from MAPS, so wood.tga can't be found by its bare name.
    fs::current_path(root / "elsewhere");
    maps = HostToProgram(root / "MAPS") + "\\";
    context.Path(1).Assign(maps.c_str());
  }
  void TearDown() override {
    // The current folder lies inside root, so it is left before root is deleted; otherwise the
    // process would stand in a folder that is gone.
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(root);
    MessageTemplatesTest::TearDown();
  }
  // The program's form of a host folder on drive C (mapped to /).
  static std::string HostToProgram(const fs::path& host) {
    // For example /tmp/missing_picture/MAPS becomes C:\tmp\missing_picture\MAPS.
    std::string text = "C:" + host.string();
    for (char& c : text)
      if (c == '/') c = '\\';
    return text;
  }
  FilePath Picture(const char* text) {
    FilePath path;
    path.Set(text);
    return path;
  }

  fs::path root;
  std::string maps;
};

TEST_F(MissingPictureTest, AMissingPictureInTheMapsFolderIsFoundWithoutAQuestion) {
  FilePath path = Picture("C:\\NOWHERE\\wood.tga");
  // Entry 1 tells the two complaints apart: 1 for a picture that could not be found, 0 for a file
  // that is not a valid image. The answer 1 means the record now names another file.
  EXPECT_EQ(Report(2, {&path}, {0, 1}), 1);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(path.drive, 'C');
  EXPECT_EQ(std::string(path.directory) + "\\", maps.substr(2) + "\\");
  EXPECT_TRUE(path.Exists());
}

TEST_F(MissingPictureTest, AFolderWithADriveGivesDriveAndFolder) {
  FilePath path = Picture("D:\\OLD\\wood.tga");
  ASSERT_EQ(ZTModelView::ProbeImageFolder(&path, maps.c_str()), 1);
  EXPECT_EQ(path.drive, 'C');
  // substr(2) drops the "C:" from the folder, since the record keeps the drive apart from the
  // directory.
  EXPECT_EQ(std::string(path.directory), maps.substr(2));
  FilePath absent = Picture("D:\\OLD\\pine.tga");
  // A probe that finds nothing must leave drive and directory alone, so the record still names the
  // picture the user asked for.
  EXPECT_EQ(ZTModelView::ProbeImageFolder(&absent, maps.c_str()), 0);
  EXPECT_EQ(absent.drive, 'D');
  EXPECT_STREQ(absent.directory, "\\OLD\\");
}

TEST_F(MissingPictureTest, AnUnreadablePictureIsAskedAboutAtOnce) {
  FilePath path = Picture("C:\\NOWHERE\\wood.tga");
  answers = {IDCANCEL};
  // MAPS does hold a wood.tga, yet the box appears: with 0 in entry 1 the folder search does not
  // settle the matter.
  EXPECT_EQ(Report(2, {&path}, {0, 0}), 0);
  ASSERT_EQ(boxes.size(), 1u);
  // rfind from position 0 can match only at the start, which makes this a test for the beginning
  // of the text.
  EXPECT_EQ(boxes[0].text.rfind("The image \"wood.tga\" is not recognized as a valid image file.", 0), 0u)
      << boxes[0].text;
  EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OKCANCEL));
  EXPECT_STREQ(path.directory, "\\NOWHERE\\") << "a cancelled search leaves the record";
}

TEST_F(MissingPictureTest, TheOpenDialogStartsOnTheFilterOfTheExtension) {
  const std::pair<const char*, DWORD> cases[] = {
      {"C:\\NOWHERE\\sky.jpg", 5}, {"C:\\NOWHERE\\sky.tga", 1}, {"C:\\NOWHERE\\sky.TIF", 2},
      {"C:\\NOWHERE\\sky.bmp", 3}, {"C:\\NOWHERE\\sky.gif", 4}};
  for (const auto& [text, filter] : cases) {
    FilePath path = Picture(text);
    // No sky picture is in MAPS, so each case gets past the search. The box is answered with OK by
    // default, and the empty chosenFile then cancels the dialog.
    EXPECT_EQ(Report(2, {&path}, {0, 1}), 0) << "the dialog was cancelled";
    EXPECT_EQ(templates.openFilters.back(), filter) << text;
  }
  // The first entries belong to sky.jpg, the first case. The dialog is offered the bare file name
  // without its folder.
  EXPECT_EQ(templates.openNames.front(), "sky.jpg");
  EXPECT_EQ(templates.openFlags.front(), static_cast<DWORD>(OFN_HIDEREADONLY | OFN_PATHMUSTEXIST));
  EXPECT_EQ(boxes.front().text.rfind("The image \"sky.jpg\" could not be found.", 0), 0u);
}

TEST_F(MissingPictureTest, TheChosenFileBecomesTheRecordsPath) {
  FilePath path = Picture("C:\\NOWHERE\\sky.jpg");
  templates.chosenFile = "E:\\ART\\clouds.jpeg";
  EXPECT_EQ(Report(2, {&path}, {0, 1}), 1);
  EXPECT_EQ(path.drive, 'E');
  EXPECT_STREQ(path.directory, "\\ART\\");
  EXPECT_STREQ(path.name, "clouds");
  EXPECT_EQ(path.Extension(), "jpeg");
}

TEST_F(MissingPictureTest, AChosenPathTooLongForTheRecordIsRefused) {
  FilePath path = Picture("C:\\NOWHERE\\sky.jpg");
  // This path has 311 characters. It is turned down as a whole: neither the directory nor the name
  // may be changed.
  templates.chosenFile = "C:\\" + std::string(300, 'd') + "\\sky.tga";
  EXPECT_EQ(Report(2, {&path}, {0, 1}), 0);
  EXPECT_STREQ(path.directory, "\\NOWHERE\\");
  EXPECT_STREQ(path.name, "sky");
}

TEST_F(MissingPictureTest, ABuiltInPictureIsReplacedThroughTheReplaceImageDialog) {
  FilePath path = Picture("C:\\MAPS\\$marble.tga");
  std::int32_t flags = 0x10;
  templates.replacement = "C:\\MOVIES\\WAVES.AVI";
  // The null in entry 1 keeps the value 1 there, while entry 2 points to the picture's flags.
  EXPECT_EQ(Report(2, {&path, nullptr, &flags}, {0, 1, 0}), 1);
  EXPECT_EQ(templates.replaced, (std::vector<std::string>{"$marble"}));
  EXPECT_STREQ(path.name, "WAVES");
  // The mark is added to what was set: 0x10 with 0x02 gives 0x12.
  EXPECT_EQ(flags, 0x12) << "an animated replacement is marked";
  EXPECT_TRUE(boxes.empty());

  templates.replaceAnswer = IDCANCEL;
  FilePath other = Picture("C:\\MAPS\\$marble.tga");
  // This message has two entries only, so there are no flags to mark, and the cancelled dialog
  // leaves the name as it was.
  EXPECT_EQ(Report(2, {&other}, {0, 1}), 0);
  EXPECT_STREQ(other.name, "$marble");
}

}  // namespace
}  // namespace viewstest
