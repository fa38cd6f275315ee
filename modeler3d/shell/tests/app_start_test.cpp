// Start-up and shutdown of the 3D program inside the test: the install and
// work folders on a first run and from the profile, the display record,
// the default title, the hand-off start and the captions of its boxes.
#include <cstring>
#include <map>

#include "galleries/bevel_library.h"
#include "galleries/material_library.h"
#include "galleries/motion_library.h"
#include "render/offscreen_buffer.h"
#include "shell/app/work_folders.h"
#include "solids/text_settings.h"
#include "torvex_app_fixture.h"

namespace {

using namespace torvextest;

// The profile's records by id, as the file holds them.
std::map<std::uint32_t, std::vector<char>> ProfileRecords(const fs::path& file) {
  const std::vector<char> bytes = Bytes(file);
  std::map<std::uint32_t, std::vector<char>> records;
  // The layout is the two bytes PR, then records of a 4-byte id, a 4-byte size and that many bytes
  // of data. Any other start gives an empty map, which the callers' count checks then report.
  if (bytes.size() < 2 || bytes[0] != 'P' || bytes[1] != 'R') return records;
  for (std::size_t at = 2; at + 8 <= bytes.size();) {
    std::uint32_t id = 0, size = 0;
    std::memcpy(&id, &bytes[at], 4);
    std::memcpy(&size, &bytes[at + 4], 4);
    at += 8;
    // Compared with the bytes left instead of adding size to at, so a huge size cannot wrap round.
    // A record cut short ends the reading and the ones before it are kept.
    if (size > bytes.size() - at) break;
    records[id].assign(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + size));
    at += size;
  }
  return records;
}

// The counterpart of ProfileRecords: what it writes, that function reads back. The map puts the
// records in ascending order of id.
void WriteProfile(const fs::path& file, const std::map<std::uint32_t, std::vector<char>>& records) {
  std::ofstream out(file, std::ios::binary);
  out.write("PR", 2);
  for (const auto& [id, data] : records) {
    const std::uint32_t head[2] = {id, static_cast<std::uint32_t>(data.size())};
    out.write(reinterpret_cast<const char*>(head), sizeof head);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
  }
}

std::vector<char> FolderRecord(const std::vector<std::string>& folders) {
  // The zero fill ends the names, so a name must be shorter than its field and there may be no
  // more names than the record has fields.
  std::vector<char> record(kWorkFoldersSize, '\0');
  for (std::size_t i = 0; i < folders.size(); ++i)
    std::memcpy(record.data() + i * kWorkFolderField, folders[i].data(), folders[i].size());
  return record;
}

std::string FolderField(const std::vector<char>& record, int index) {
  // Reads up to the field's first zero, so the padding after the name does not count.
  return std::string(record.data() + index * kWorkFolderField);
}

using TorvexStart = TorvexAppTest;

TEST_F(TorvexStart, FirstRunTakesTheCurrentFolderAndItsWorkFoldersAndExitStoresThem) {
  ASSERT_TRUE(Start());
  const std::string install = Windows(folder_) + "\\";
  EXPECT_EQ(Folder(kInstallFolder), install);
  EXPECT_EQ(ProfileValue("Settings", "Install"), install);
  EXPECT_EQ(Folder(kMapsFolder), install + "MAPS\\");
  EXPECT_EQ(Folder(kProjectsFolder), install + "PROJECTS\\");
  EXPECT_EQ(Folder(kMoviesFolder), install + "MOVIES\\");
  EXPECT_EQ(Folder(kTemplatesFolder), install + "TEMPLATES\\");
  int area[2] = {};
  app_->WorkingArea(area);
  EXPECT_EQ(area[0], 640);
  EXPECT_EQ(area[1], 480);
  EXPECT_EQ(ProfileValue("Settings", "FirstTimeInvoke"), "0");
  EXPECT_STREQ(Doc()->GetTitle(), "Untitled");
  // The default template was read and rendered into the view's picture.
  EXPECT_EQ(Doc()->GetLastRender().Width(), 640);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(Stop(), 0);

  // Read after Stop(), because the records are checked as the program leaves them on exit.
  const auto records = ProfileRecords(folder_ / "modeler3d_app_tests.prf");
  ASSERT_EQ(records.count(kWorkFoldersId), 1u);
  ASSERT_EQ(records.at(kWorkFoldersId).size(), static_cast<std::size_t>(kWorkFoldersSize));
  // Field 1 is the projects folder; field 0 before it holds the maps folder.
  EXPECT_EQ(FolderField(records.at(kWorkFoldersId), 1), install + "PROJECTS\\");
  ASSERT_EQ(records.count(kDisplayRecordId), 1u);
  // 92 bytes are 23 words of 4 bytes, so word 22 is the last.
  ASSERT_EQ(records.at(kDisplayRecordId).size(), 92u);
  std::int32_t words[kDisplayRecordWords];
  std::memcpy(words, records.at(kDisplayRecordId).data(), sizeof words);
  EXPECT_EQ(words[0], 640);
  EXPECT_EQ(words[1], 480);
  EXPECT_EQ(words[3], -1);
  EXPECT_EQ(words[18], -1);
}

TEST_F(TorvexStart, TheGalleriesKeepTheirLibraryPathsAndTheDefaultBevelTakesItsPresetProfile) {
  ASSERT_TRUE(Start());
  const std::string install = Windows(folder_) + "\\";
  EXPECT_EQ(std::string(TheBevelLibrary.Path().GetText()), install + "Bevels.ini");
  EXPECT_EQ(std::string(TheMaterialLibrary.LibraryPath().GetText()), install + "Material.ini");
  EXPECT_EQ(std::string(TheMaterialLibrary.DefaultsPath().GetText()), install + "Material.def");
  EXPECT_EQ(std::string(TheMotionLibrary.Path().GetText()), install + "Motions.ini");
  // Preset 0, the chamfer, at the default depth and size.
  const BevelStyle& bevel = DefaultTextSettings.bevel;
  ASSERT_EQ(bevel.bevel_numLayers, 2);
  EXPECT_EQ(bevel.bevel_outlinePt[0].angle, -1.5708f);
  EXPECT_EQ(bevel.bevel_outlinePt[1].distance, 2.0f);
  EXPECT_EQ(bevel.depth, DefaultTextSettings.depth);
  EXPECT_EQ(Stop(), 0);
}

TEST_F(TorvexStart, AStoredFolderSinceDeletedBecomesTheCurrentFolderAndTheOthersStay) {
  const std::string install = Windows(folder_) + "\\";
  RegCreateKeyA(HKEY_CURRENT_USER, (std::string(kProgramKey) + "\\Settings").c_str(), nullptr);
  // kept exists on disk and gone is never made, so the second of the five fields is the one that
  // names a missing folder.
  fs::create_directories(folder_ / "kept");
  WriteProfile(folder_ / "modeler3d_app_tests.prf",
               {{kWorkFoldersId, FolderRecord({install + "kept\\", install + "gone\\", install + "kept\\",
                                               install + "kept\\", install + "kept\\"})}});
  ASSERT_TRUE(Start());
  EXPECT_EQ(Folder(kMapsFolder), install + "kept\\");
  // The missing folder gives way to the current one, which is the test's own folder, and its
  // neighbours keep their stored paths.
  EXPECT_EQ(Folder(kProjectsFolder), install);
  EXPECT_EQ(Folder(kMoviesFolder), install + "kept\\");
}

TEST_F(TorvexStart, TheDisplayRecordIsRestoredAndItsSwitchWordsWrittenBackInTheirForm) {
  std::int32_t words[kDisplayRecordWords] = {};
  words[0] = 320;
  words[1] = 240;
  words[2] = 0x123456;
  // Words 20 and 21 go in as 7 and 9 and are expected back as 1 and 4, which shows that they are
  // written afresh on exit and not copied through. Word 22 carries the sparkle switch.
  words[20] = 7;
  words[21] = 9;
  words[22] = 1;
  std::vector<char> record(sizeof words);
  std::memcpy(record.data(), words, sizeof words);
  WriteProfile(folder_ / "modeler3d_app_tests.prf", {{kDisplayRecordId, record}, {4015, std::vector<char>(36, 'x')}});
  // Starts at 0 so that the 1 seen after Start() must come from the stored record.
  SparkleSwitch = 0;
  ASSERT_TRUE(Start());
  int area[2] = {};
  app_->WorkingArea(area);
  EXPECT_EQ(area[0], 320);
  EXPECT_EQ(area[1], 240);
  EXPECT_EQ(SparkleSwitch, 1);
  EXPECT_EQ(Doc()->GetLastRender().Width(), 320);
  // Changed while the program runs, so that the 0 expected in word 22 shows the live switch being
  // stored and not the 1 that was read.
  SparkleSwitch = 0;
  EXPECT_EQ(Stop(), 0);
  const auto records = ProfileRecords(folder_ / "modeler3d_app_tests.prf");
  // Overwrites the words prepared above; from here on they hold what the program stored.
  std::memcpy(words, records.at(kDisplayRecordId).data(), sizeof words);
  EXPECT_EQ(words[0], 320);
  EXPECT_EQ(words[2], 0x123456);
  EXPECT_EQ(words[20], 1);
  EXPECT_EQ(words[21], 4);
  EXPECT_EQ(words[22], 0);
  // A block the program does not know goes back as it came.
  EXPECT_EQ(records.at(4015), std::vector<char>(36, 'x'));
}

TEST_F(TorvexStart, AHandOffStartWithoutAStoredInstallFolderTakesTheProgramsOwnFolder) {
  fs::create_directories(folder_ / "caller");
  Write(folder_ / "caller" / "ZTQuendar.ini", "[QUENDAR]\nProject=" + In("PROJECTS\\Sample.3dt") + "\n");
  // The current folder is made different from the program's own, so the check on the install
  // folder can tell which of the two was taken.
  fs::current_path(folder_ / "caller");
  ASSERT_TRUE(Start(Windows(folder_ / "caller" / "ZTQuendar.ini")));
  char program[MAX_PATH] = {};
  GetModuleFileNameA(0, program, sizeof program);
  std::string own = program;
  // The + 1 keeps the closing backslash, as folder settings carry one: C:\bin\tests.exe becomes
  // C:\bin\.
  own = own.substr(0, own.rfind('\\') + 1);
  EXPECT_EQ(Folder(kInstallFolder), own);
  // The folder is used for this run but not stored as the install folder.
  EXPECT_EQ(ProfileValue("Settings", "Install"), "");
  EXPECT_NE(Context().TestLaunchFlags(ModelerContext::kLaunchedByHandoff), 0);
  EXPECT_STREQ(Doc()->GetPathName(), In("PROJECTS\\Sample.3dt").c_str());
  // The profile of that run lies beside the program; it is not this test's to keep.
  Stop();
  std::string host = own.substr(2) + "modeler3d_app_tests.prf";
  for (char& c : host)
    if (c == '\\') c = '/';
  // Also shows that the profile really was written there, since remove gives false when there is
  // no such file.
  EXPECT_TRUE(fs::remove(host));
}

TEST_F(TorvexStart, ANewDocumentIsTitledAfterTheFirstFreeProjectName) {
  struct Case {
    std::vector<const char*> present;
    const char* title;
  };
  // The cases share one folder and their files stay in it, so each list repeats the one before and
  // adds to it. A case with fewer files placed later would still meet the earlier ones.
  for (const Case& c : {Case{{}, "Untitled"}, Case{{"Untitled.3dt"}, "Untitled1"},
                        Case{{"Untitled.3dt", "Untitled1.3dt"}, "Untitled2"}}) {
    for (const char* name : c.present) Write(folder_ / "PROJECTS" / name, "x");
    // A fresh start for each case, as the title under test is the one the document gets at
    // start-up.
    ASSERT_TRUE(Start());
    EXPECT_STREQ(Doc()->GetTitle(), c.title) << c.present.size();
    Stop();
  }
}

TEST_F(TorvexStart, EveryBoxCarriesTheProgramsTitleAndTheIconItsButtonsCall) {
  ASSERT_TRUE(Start());
  // A caller that renamed the application does not change the caption.
  app_->m_pszAppName = "Other";
  struct Case {
    UINT type;
    UINT icon;
  };
  // The four OK, Cancel, Yes and No sets get the exclamation mark, the two with Retry get no icon,
  // and an icon the caller names itself is kept.
  const Case cases[] = {{MB_OK, MB_ICONEXCLAMATION},          {MB_OKCANCEL, MB_ICONEXCLAMATION},
                        {MB_YESNO, MB_ICONEXCLAMATION},       {MB_YESNOCANCEL, MB_ICONEXCLAMATION},
                        {MB_ABORTRETRYIGNORE, 0},             {MB_RETRYCANCEL, 0},
                        {MB_OK | MB_ICONINFORMATION, MB_ICONINFORMATION}};
  for (const Case& c : cases) {
    // Drops the boxes of the case before, so that the count of 1 is about this call alone.
    boxes_.clear();
    AfxMessageBox("Asked", c.type, 0);
    ASSERT_EQ(boxes_.size(), 1u);
    // MFC captions its boxes with m_pszAppName by default, so Other would appear here if the
    // program did not supply its own title.
    EXPECT_EQ(boxes_[0].caption, "Zeltran 3D TORVEX!");
    // The mask takes off the button bits, leaving the icon alone to compare; the type is printed
    // to tell which case failed.
    EXPECT_EQ(boxes_[0].type & MB_ICONMASK, c.icon) << c.type;
  }
}

}  // namespace
