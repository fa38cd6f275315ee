// Object files, artwork and pictures brought into the sample scene: Save
// Object and Load Object, drops at a view point, refused files, and pictures
// made into textured planes.
#include <platform/user/commdlg.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "document_commands_fixture.h"
#include "filters/filter_links.h"
#include "geometry/camera_view.h"
#include "geometry/object_matrices.h"
#include "images/file_stream.h"
#include "render/render_state.h"
#include "scene/selection_filters.h"
#include "shell/app/work_folders.h"
#include "shell/document/import_object_dialog.h"
#include "views/image_frame.h"
#include "views/image_view.h"

namespace document_commands {

namespace fs = std::filesystem;

// 32854 serves twice: as the command that opens the import dialog and as the number its remembered
// folder is read back under in the tests below. Show Image keeps its folder under a number other
// than its command's.
enum : UINT { kImport2D = 32854, kLoadObject = 32842, kSaveObject = 32843, kShowImage = 40004, kUndo = 57643 };

// A file dialog's remembered folder and filter index as the settings keep them.
struct RememberedFolder {
  // The setting is read back as raw bytes into this struct, so the order and sizes of the fields
  // must match what the program stores: 256 bytes of folder and then 4 of index, 260 in all.
  char folder[256];
  std::int32_t filterIndex;
};

class TorvexImportCommands : public TorvexDocumentCommands {
 protected:
  // Follows the first child and then the sibling links until a negative handle, so the names come
  // in hierarchy order and a group without children gives an empty list. The handle must be that
  // of an existing object.
  std::vector<std::string> ChildNames(std::int16_t group) {
    std::vector<std::string> names;
    for (std::int16_t h = GetObjectRecord(group)->firstChild; h >= 0; h = GetObjectRecord(h)->nextSibling)
      names.emplace_back(GetObjectRecord(h)->name);
    return names;
  }
  // The text saved as OBJECTS\Hello.grp through Save Object.
  void SaveText() {
    SelectOnly({Text()});
    // The steps for the file dialog are set up before the command is sent, because the command
    // itself opens that dialog.
    DriveDialogs({TypeAndOk(In("OBJECTS\\Hello.grp"))});
    Command(kSaveObject);
  }
  FilePath PathOf(const std::string& name) {
    FilePath path;
    // EXPECT and not ASSERT, since a gtest ASSERT returns without a value and cannot stand in a
    // function that returns one.
    EXPECT_TRUE(path.Set(In(name).c_str()));
    return path;
  }
  // Makes a plain red picture with ImageMagick. The size is width by height, and the extension of
  // the file chooses the format written. A failed ASSERT leaves only this helper, and the calling
  // test runs on.
  static void Picture(const fs::path& file, const char* size) {
    const std::string command = "convert -size " + std::string(size) + " xc:red " + file.string();
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  // The fields stand in the order ComputeObjectBounds takes its pointers: the minimum comes first
  // for x, but the maximum comes first for y and z.
  struct Box {
    double minX, maxX, maxY, minY, maxZ, minZ;
  };
  static Box BoundsOf(std::int16_t h) {
    Box b{};
    EXPECT_EQ(ComputeObjectBounds(h, &b.minX, &b.maxX, &b.maxY, &b.minY, &b.maxZ, &b.minZ, 1), 1);
    return b;
  }
};

TEST_F(TorvexImportCommands, SaveObjectNeedsASelectionEndsInTheProjectsFolderAndLoadsBackIntoAnEmptyScene) {
  TheSelectionManager().Reset();
  EXPECT_FALSE(Enabled(kSaveObject));
  SelectOnly({Text()});
  EXPECT_TRUE(Enabled(kSaveObject));
  // The names are taken now because the scene is cleared before the comparison.
  const std::vector<std::string> letters = ChildNames(Text());
  SaveText();
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_TRUE(fs::exists(folder_ / "OBJECTS" / "Hello.grp"));
  // Saving leaves PROJECTS as the current folder, while the load further down leaves the install
  // folder.
  EXPECT_EQ(fs::current_path(), folder_ / "PROJECTS");

  Doc()->ClearScene();
  ASSERT_TRUE(TopLevel(kKindGroup).empty());
  EXPECT_EQ(Doc()->LoadObjectFile(PathOf("OBJECTS\\Hello.grp")), 1);
  ASSERT_EQ(TopLevel(kKindGroup).size(), 1u);
  // The group is looked up again after the load: a handle taken before ClearScene says nothing
  // about the new scene.
  EXPECT_EQ(ChildNames(TopLevel(kKindGroup)[0]), letters);
  EXPECT_EQ(fs::current_path(), folder_) << "the install folder again";
}

TEST_F(TorvexImportCommands, SaveObjectThatWritesNothingNamesThePath) {
  // The writer refuses an empty selection, and leaves no file behind.
  TheSelectionManager().Reset();
  const std::string target = In("OBJECTS\\Empty.grp");
  // With nothing selected the command is disabled, as the test above checks, but sent directly it
  // still runs, shows the dialog and tries to write.
  DriveDialogs({TypeAndOk(target)});
  Command(kSaveObject);
  // This message carries the full path, unlike the one for a broken group file, which gives the
  // file name alone.
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Error while opening " + target + "."});
  EXPECT_FALSE(fs::exists(folder_ / "OBJECTS" / "Empty.grp"));
  EXPECT_EQ(fs::current_path(), folder_ / "PROJECTS");
}

TEST_F(TorvexImportCommands, ABrokenGroupFileIsNamedAndAMissingOneIsSilentBothChangingNothing) {
  SaveText();
  std::string bytes;
  {
    // The inner block closes the reading stream as soon as the bytes are copied.
    std::ifstream in(folder_ / "OBJECTS" / "Hello.grp", std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // Half of a good file keeps a genuine beginning, so the reader has to notice the missing end.
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before it is loaded.
  std::ofstream(folder_ / "OBJECTS" / "Broken.grp", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  const std::vector<std::int16_t> groups = TopLevel(kKindGroup);
  EXPECT_EQ(Doc()->LoadObjectFile(PathOf("OBJECTS\\Broken.grp")), 0);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"'Broken.grp' is not a valid group file."});
  EXPECT_EQ(Doc()->LoadObjectFile(PathOf("OBJECTS\\None.grp")), 0);
  // The boxes add up over the test, so a count still at one means the missing file showed none.
  EXPECT_EQ(BoxTexts().size(), 1u);
  EXPECT_EQ(TopLevel(kKindGroup), groups);
}

TEST_F(TorvexImportCommands, AGroupDroppedAtAViewPointLandsCentredThereAsOneUndoStep) {
  SaveText();
  const std::vector<std::int16_t> before = TopLevel(kKindGroup);
  FileStream stream;
  ASSERT_EQ(stream.Open(In("OBJECTS\\Hello.grp").c_str(), 0), 0);
  const POINT at{150, 120};
  ASSERT_EQ(Doc()->InsertGroupFromStream(stream, &at), 1);
  const std::vector<std::int16_t> after = TopLevel(kKindGroup);
  ASSERT_EQ(after.size(), before.size() + 1);
  // The drop point is turned into world coordinates by the same view, to be compared with the
  // middle of the group's bounds. Only x and y are compared; depth is not checked.
  float world[3];
  Frame().GetActiveModelView()->ViewPointToWorld(at.x, at.y, world);
  // The new group is taken to be the last one listed, as the count has grown by exactly one.
  const Box b = BoundsOf(after.back());
  EXPECT_NEAR((b.minX + b.maxX) / 2, world[0], 0.01);
  EXPECT_NEAR((b.minY + b.maxY) / 2, world[1], 0.01);
  // A single undo has to bring back the very same list of handles. If the insertion and the move
  // to the point were separate steps, the group would still be there.
  Command(kUndo);
  EXPECT_EQ(TopLevel(kKindGroup), before);
}

TEST_F(TorvexImportCommands, ATwoToOnePictureBecomesAPlaneHalfTheViewWideCentredAndMapped) {
  // Fixes the proportions of the view, so that the projection factors read below do not depend on
  // the size of the test's window.
  Frame().GetActiveModelView()->SetWorkingArea(640, 480);
  Picture(folder_ / "IMAGES" / "wide.png", "64x32");
  const std::vector<std::int16_t> before = TopLevel(kKindMesh);
  Doc()->ImportPictureAsPlane(PathOf("IMAGES\\wide.png"));
  const std::vector<std::int16_t> meshes = TopLevel(kKindMesh);
  ASSERT_EQ(meshes.size(), before.size() + 1);
  const std::int16_t plane = meshes.back();
  double left = 0, right = 0, bottom = 0, top = 0;
  GetProjectionFactors(&left, &right, &bottom, &top);
  const Box b = BoundsOf(plane);
  const double width = b.maxX - b.minX;
  // With a view running from -4 to 4, for example, the plane must be 4 wide and, as the picture is
  // 64 by 32, 2 high, with its middle at 0.
  EXPECT_NEAR(width, (right - left) / 2, 1e-3);
  EXPECT_NEAR(b.maxY - b.minY, width / 2, 1e-3);
  EXPECT_NEAR((b.minX + b.maxX) / 2, (left + right) / 2, 1e-3);
  EXPECT_NEAR((b.minY + b.maxY) / 2, (bottom + top) / 2, 1e-3);
  const ObjectRecord* o = GetObjectRecord(plane);
  EXPECT_NE(o->flags & 0x20000000u, 0u);
  EXPECT_EQ(o->surfaceLevel, 0.0f);
  EXPECT_FLOAT_EQ(o->surfaceSpread, 24.1f);
  // The new plane must be the whole selection, so whatever was selected before the import has been
  // dropped.
  EXPECT_EQ(TheSelectionManager().Count(IsObjectSelected), 1);
  EXPECT_EQ(TheSelectionManager().At(0, IsObjectSelected), plane);
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(TorvexImportCommands, ATypedTargaInImport2DObjectMakesAPlaneAndLeavesTheFolderSettingAlone) {
  Picture(folder_ / "IMAGES" / "Logo.TGA", "32x32");
  const std::vector<std::int16_t> before = TopLevel(kKindMesh);
  DriveDialogs({TypeAndOk(In("IMAGES\\Logo.TGA"))});
  Command(kImport2D);
  const std::vector<std::int16_t> meshes = TopLevel(kKindMesh);
  ASSERT_EQ(meshes.size(), before.size() + 1);
  EXPECT_NE(GetObjectRecord(meshes.back())->flags & 0x20000000u, 0u);
  char setting[260];
  // A picture chosen in this dialog becomes a plane and stores no folder, while artwork in the
  // next test does store one under the same number. The buffer has the 260 bytes of
  // RememberedFolder.
  EXPECT_FALSE(app_->GetBinarySetting(32854, setting, sizeof setting));
}

TEST_F(TorvexImportCommands, Import2DObjectOfArtworkRemembersItsFolderAndMakesTheInstallFolderCurrent) {
  // The filters lie beside the program, not beside the tests: the import
  // asks for them and, finding none, reads nothing without a filter error.
  std::ofstream(folder_ / "MAPS" / "art.ai", std::ios::binary) << "%!PS-Adobe-3.0\n";
  DriveDialogs({TypeAndOk(In("MAPS\\art.ai"))});
  Command(kImport2D);
  // Other boxes are allowed here, and so is none at all; only a text with the filter error in it
  // fails.
  for (const std::string& text : BoxTexts()) EXPECT_EQ(text.find("Filter Error"), std::string::npos) << text;
  RememberedFolder setting;
  ASSERT_TRUE(app_->GetBinarySetting(32854, &setting, sizeof setting));
  // The folder is stored with its closing backslash and without the file name.
  EXPECT_EQ(std::string(setting.folder), In("MAPS\\"));
  EXPECT_EQ(setting.filterIndex, 0);
  EXPECT_EQ(fs::current_path(), folder_);
}

// The import filters read from a folder the test names: the program's own
// kit of the install folder, or a folder of the test's own where the
// PostScript filter answers what its file says.
class TorvexArtworkImports : public TorvexImportCommands {
 protected:
  // Answers with whatever the folder field holds at the time of the call, so a test can choose the
  // folder after the links have been installed.
  class FolderLinks : public FilterLinks {
   public:
    std::string FiltersFolder() override { return folder; }
    std::string folder;
  };
  void SetUp() override {
    TorvexImportCommands::SetUp();
    // The links are handed over by address. Each test then calls one of the two Use methods before
    // it imports anything.
    InstallFilterLinks(&links_);
  }
  void UseInstalledKit() { links_.folder = torvextest::Windows(QND_TORVEX_INSTALL) + "\\"; }
  // Builds a filter folder of two files from the install folder and the test's own filter, copied
  // under the name imPS_2.flt so that it is the one found for PostScript files. copy_file fails on
  // an existing target, so this can run only once per folder.
  void UseAnsweringFilter() {
    const fs::path filters = folder_ / "FILTERS";
    fs::create_directories(filters);
    for (const char* kit : {"imstype.so", "ISGDI32.so"})
      fs::copy_file(fs::path(QND_TORVEX_INSTALL) / kit, filters / kit);
    fs::copy_file(QND_TORVEX_ANSWERING_FILTER, filters / "imPS_2.flt");
    links_.folder = In("FILTERS\\");
  }
  FolderLinks links_;
};

TEST_F(TorvexArtworkImports, ADrawingBroughtInIsOneStepOfUndo) {
  UseInstalledKit();
  // Two filled squares of 70 units a side, at x 10 to 80 and 110 to 180, kept apart so that they
  // come in as two children of one group.
  std::ofstream(folder_ / "MAPS" / "squares.ai", std::ios::binary)
      << "%!PS-Adobe-3.0\n%%BoundingBox: 0 0 200 100\n"
         "1 0 0 setrgbcolor newpath 10 10 moveto 80 10 lineto 80 80 lineto 10 80 lineto closepath fill\n"
         "0 0 1 setrgbcolor newpath 110 10 moveto 180 10 lineto 180 80 lineto 110 80 lineto closepath fill\n"
         "showpage\n";
  const std::vector<std::int16_t> before = TopLevel(kKindGroup);
  DriveDialogs({TypeAndOk(In("MAPS\\squares.ai"))});
  Command(kImport2D);
  EXPECT_TRUE(BoxTexts().empty());
  const std::vector<std::int16_t> after = TopLevel(kKindGroup);
  ASSERT_EQ(after.size(), before.size() + 1);
  EXPECT_EQ(ChildNames(after.back()).size(), 2u) << "both squares";
  Command(kUndo);
  EXPECT_EQ(TopLevel(kKindGroup), before);
}

TEST_F(TorvexArtworkImports, Import2DObjectNamesTheFiltersErrorAndASuccessClearsTheAntiAliasingValue) {
  UseAnsweringFilter();
  struct Case {
    const char* folder;
    int answer;
    std::vector<std::string> boxes;
    std::uint16_t antiAliasing;
  };
  // Codes -24 and -1 have texts of their own, 3 gets the general one, and 0 is success, without a
  // box. Each case has its own folder, so the folder read back must have been written in that
  // round and cannot be left from the one before.
  const Case cases[] = {
      {"MAPS", -24,
       {"Filter Error:  Only versions 4, 5, 6, and 7 of Corel are supported.  This file is in a format which is not "
        "supported."},
       16},
      {"OBJECTS", -1, {"Filter Error:  This file is in an invalid format."}, 16},
      {"IMAGES", 3, {"Filter Error:  An error has occurred while importing."}, 16},
      {"MOVIES", 0, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    const std::string name = std::string(c.folder) + "\\art.ai";
    std::ofstream(folder_ / c.folder / "art.ai", std::ios::binary) << "%!PS-Adobe-3.0\n%answer " << c.answer << "\n";
    // Set anew for each case: a refused import has to leave the 16 alone, and only success turns
    // it to 0.
    AntiAliasFilterValue = 16;
    // The boxes would otherwise pile up from case to case and spoil the exact comparison.
    boxes_.clear();
    DriveDialogs({TypeAndOk(In(name))});
    Command(kImport2D);
    EXPECT_EQ(BoxTexts(), c.boxes);
    // The mask keeps only the button part of the box type, so the icon does not matter.
    for (const auto& box : boxes_) EXPECT_EQ(box.type & MB_TYPEMASK, static_cast<UINT>(MB_OK));
    EXPECT_EQ(AntiAliasFilterValue, c.antiAliasing);
    RememberedFolder setting;
    ASSERT_TRUE(app_->GetBinarySetting(32854, &setting, sizeof setting));
    EXPECT_EQ(std::string(setting.folder), In(std::string(c.folder) + "\\")) << "written whatever the filter said";
    EXPECT_EQ(fs::current_path(), folder_);
  }
}

TEST_F(TorvexImportCommands, APictureThatCannotBeReadMakesNothing) {
  std::ofstream(folder_ / "IMAGES" / "bad.png", std::ios::binary) << "not a picture";
  const std::vector<std::int16_t> before = TopLevel(kKindMesh);
  Doc()->ImportPictureAsPlane(PathOf("IMAGES\\bad.png"));
  EXPECT_EQ(TopLevel(kKindMesh), before);
  // An unreadable picture is passed over silently here, whereas Show Image reports it in a box.
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(TorvexImportCommands, ShowImageShowsThePictureInOneFrameAndAFailureClosesIt) {
  Picture(folder_ / "IMAGES" / "a.png", "8x8");
  Picture(folder_ / "IMAGES" / "b.png", "12x10");
  DriveDialogs({TypeAndOk(In("IMAGES\\a.png"))});
  Command(kShowImage);
  CImageFrame* frame = Doc()->GetImageFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->IsWindowVisible());
  ASSERT_NE(frame->ImageView()->Picture(), nullptr);
  EXPECT_STREQ(frame->ImageView()->Picture()->GetFileName(), In("IMAGES\\a.png").c_str());
  Doc()->ShowImageFile(PathOf("IMAGES\\b.png"));
  // The pointer is compared, not just the contents: the second picture must reuse the window of
  // the first.
  EXPECT_EQ(Doc()->GetImageFrame(), frame) << "one frame, retitled";
  CString title;
  frame->GetWindowText(title);
  EXPECT_EQ(std::string(title), "b.png");
  int size[2] = {0, 0};
  frame->ImageView()->Picture()->GetSize(size);
  EXPECT_EQ(std::vector<int>(size, size + 2), (std::vector<int>{12, 10}));
  EXPECT_TRUE(BoxTexts().empty());
  RememberedFolder setting;
  ASSERT_TRUE(app_->GetBinarySetting(4019, &setting, sizeof setting));
  EXPECT_EQ(std::string(setting.folder), In("IMAGES\\"));
  EXPECT_EQ(fs::current_path(), folder_);

  std::ofstream(folder_ / "IMAGES" / "bad.tga", std::ios::binary) << "not a picture";
  Doc()->ShowImageFile(PathOf("IMAGES\\bad.tga"));
  // The failed load has closed the frame, so the pointer held above must not be used from here on.
  EXPECT_EQ(Doc()->GetImageFrame(), nullptr) << "the next Show Image makes a new one";
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"The specified image could not be loaded."}));
}

// Messages dispatched for the given time, as a waiting modal dialog would.
void PumpFor(std::chrono::milliseconds time) {
  const auto end = std::chrono::steady_clock::now() + time;
  // The time is checked only between rounds of emptying the queue, so a slow handler can make the
  // wait longer than asked. Timer messages are delivered here too, and the preview's delay depends
  // on that.
  while (std::chrono::steady_clock::now() < end) {
    MSG msg{};
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    // A short rest, so that the wait does not keep a processor busy.
    Sleep(5);
  }
}

TEST_F(TorvexImportCommands, LoadObjectAddsTheChosenFileAndItsFolderBecomesTheObjectsFolder) {
  SaveText();
  // The file is loaded from MAPS so that the objects folder has to change; a file from OBJECTS
  // could not show that it does.
  fs::copy_file(folder_ / "OBJECTS" / "Hello.grp", folder_ / "MAPS" / "Hello.grp");
  const size_t groups = TopLevel(kKindGroup).size();
  DriveDialogs({TypeAndOk(In("MAPS\\Hello.grp"))});
  Command(kLoadObject);
  EXPECT_EQ(TopLevel(kKindGroup).size(), groups + 1);
  EXPECT_EQ(Folder(kObjectsFolder), In("MAPS\\"));
  EXPECT_EQ(fs::current_path(), folder_);
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(TorvexImportCommands, TheLoadObjectPreviewLoadsOnceASecondAfterTheLastChoiceAndKeepsItsSwitch) {
  SaveText();
  const std::string chosen = In("OBJECTS\\Hello.grp");
  // The starting values are ones the dialog would not give, so a script that never ran cannot pass
  // for a right answer.
  int loadsSoon = -1, loadsLater = -1;
  CString shown, cleared = "unset";
  {
    ZTImportObjectDlg dialog(app_->m_pMainWnd);
    DriveDialogs({[&](HWND top) {
      SetDlgItemTextA(top, edt1, chosen.c_str());
      OFNOTIFYA note{};
      note.hdr.hwndFrom = top;
      note.hdr.code = CDN_SELCHANGE;
      // Three choices 300 ms apart. The first count is read 300 ms after the last choice and must
      // be 0; the second is read 1300 ms after it and must be 1. A separate wait for each choice
      // would have given 3.
      for (int i = 0; i < 3; ++i) {
        SendMessageA(dialog.m_hWnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&note));
        PumpFor(std::chrono::milliseconds(300));
      }
      loadsSoon = dialog.Preview()->Loads();
      PumpFor(std::chrono::milliseconds(1000));
      loadsLater = dialog.Preview()->Loads();
      shown = dialog.Preview()->Shown();
      SendDlgItemMessageA(dialog.m_hWnd, IDC_OBJECT_PREVIEW_SWITCH, BM_CLICK, 0, 0);
      // Read straight after the click, with no messages pumped between, so switching off must
      // clear the preview at once.
      cleared = dialog.Preview()->Shown();
      SendMessageA(top, WM_COMMAND, IDCANCEL, 0);
    }});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  }
  EXPECT_EQ(loadsSoon, 0) << "still changing";
  EXPECT_EQ(loadsLater, 1);
  EXPECT_EQ(std::string(shown), chosen);
  EXPECT_EQ(std::string(cleared), "");

  UINT ticked = 99;
  int loads = -1;
  // A new dialog object, so the switch can be off only if its state was kept outside the first
  // one.
  ZTImportObjectDlg again(app_->m_pMainWnd);
  DriveDialogs({[&](HWND top) {
    ticked = IsDlgButtonChecked(again.m_hWnd, IDC_OBJECT_PREVIEW_SWITCH);
    OFNOTIFYA note{};
    note.hdr.hwndFrom = top;
    note.hdr.code = CDN_SELCHANGE;
    SendMessageA(again.m_hWnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&note));
    // Longer than the one second delay, so a preview that was going to load would have done so by
    // now.
    PumpFor(std::chrono::milliseconds(1200));
    loads = again.Preview()->Loads();
    SendMessageA(top, WM_COMMAND, IDCANCEL, 0);
  }});
  again.DoModal();
  EXPECT_EQ(ticked, static_cast<UINT>(BST_UNCHECKED));
  EXPECT_EQ(loads, 0) << "no preview while the switch is off";
}

TEST(PictureFileNames, ThePictureExtensionsInAnyLetterCase) {
  // The list is exact: tif counts as a picture but tiff does not, and a name without an extension
  // is refused.
  const std::pair<const char*, int> cases[] = {{"a.jpg", 1},  {"a.JPEG", 1}, {"a.Png", 1}, {"a.bmp", 1},
                                               {"a.dib", 1},  {"a.rle", 1},  {"a.gif", 1}, {"a.pcx", 1},
                                               {"a.TGA", 1},  {"a.tif", 1},  {"a.tiff", 0}, {"a.ai", 0},
                                               {"a.grp", 0}, {"a", 0}};
  for (const auto& [name, picture] : cases) {
    FilePath path;
    ASSERT_TRUE(path.Set(name));
    EXPECT_EQ(CMVDoc::IsPictureFileName(path), picture) << name;
  }
}

}  // namespace document_commands
