// The import plug-in host with the test plug-ins of tests/plugins, which the
// tests put into the program's folder (the installation folder) as needed.
#include <gtest/gtest.h>
#include <platform/core.h>
#include <platform/paths.h>
#include <qndul50/streams.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "impmain/impmain.h"
#include "loader/flburst.h"
#include "model/model.h"
#include "render/outline.h"
#include "render/scale.h"
#include "spfile/loaders.h"
#include "spfile/save_index.h"
#include "spfileio/spfileio.h"
#include "tests/fakes.h"
#include "text/txobject.h"

namespace {

namespace fs = std::filesystem;

// Runs the import host against small test plug-ins, and calls the service table directly to check
// what each service builds. In the host tests a file's text tells the plug-ins how to behave, and
// a log beside that file shows which of them were called and in what order. Plug-ins are copied
// into the running program's folder before each case and removed again at the end. The service
// tests need no plug-in: they build a table over a new presentation, call it as a plug-in would,
// and inspect the model that results.
const char* LibraryOf(int type) { return type == 9 ? "libqndp750.so" : type == 7 ? "libqndpp50.so" : "libqndfl50.so"; }

// Resolves the running executable itself, so the answer does not depend on the current folder,
// which one of the tests changes.
fs::path ProgramFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

class ImportHostTest : public EngineTest {
 protected:
  // The process id in the folder name keeps test programs running at the same time out of each
  // other's files.
  void SetUp() override {
    EngineTest::SetUp();
    dir_ = fs::temp_directory_path() / ("import_host_" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  // Installing an empty list deletes the three libraries, so nothing is left in the program folder
  // for later tests to pick up.
  void TearDown() override {
    Install({});
    fs::remove_all(dir_);
    EngineTest::TearDown();
  }
  // Exactly these plug-ins are in the installation folder.
  static void Install(std::vector<int> types) {
    // All three are removed first: this takes away plug-ins the case must not find, and copy_file
    // would fail on a file that is already there. Removing a missing file is no error.
    for (int type : {9, 7, 8}) fs::remove(ProgramFolder() / LibraryOf(type));
    for (int type : types)
      fs::copy_file(fs::path(QND_IMPORT_PLUGINS) / LibraryOf(type), ProgramFolder() / LibraryOf(type));
  }
  // Each call gets a new name, so a log written for an earlier case is never read for a later one.
  // The temporary stream closes at the end of its statement, so the text is on disk before the
  // path is returned.
  std::string File(const std::string& text) {
    const fs::path path = dir_ / ("deck" + std::to_string(++files_) + ".ppt");
    std::ofstream(path) << text;
    return path.string();
  }
  // Joins the log's lines with spaces for easy comparison. A log that does not exist reads as an
  // empty string, which is how a case shows that no plug-in ran.
  static std::string Log(const std::string& file) {
    std::ifstream in(file + ".log");
    std::stringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
  }
  // Runs the foreign-presentation loader; the loaded presentation in `out`.
  LONG Load(const std::string& file, DWORD kind, qxPresentation** out) {
    qxLoadRequest request{};
    qxLoadContext c;
    c.request = &request;
    c.kind.kind = kind;
    lstrcpynA(c.source.fileName, file.c_str(), sizeof c.source.fileName);
    const LONG status = spImportPresentation(&c);
    *out = status == qxOK ? reinterpret_cast<qxPresentation*>(request.result) : nullptr;
    // These checks hold for successful loads only. The caller then owns the presentation and must
    // dispose of it; after a failure there is nothing to free.
    if (status == qxOK) {
      EXPECT_EQ(request.resultKind, 3100);
      EXPECT_NE(request.resultFlags & 1, 0);
      EXPECT_TRUE(c.loadedPresentation);
    }
    return status;
  }
  void TriedInTurn();
  void PlaceholdersFindTheirMasterItems();
  void OnlyTheInstallationFolderIsSearched();
  void ARunResetsTheShowSettings();
  fs::path dir_;
  int files_ = 0;
};

// The installation folder is shared by every run of the test program, so
// all the cases that put plug-ins there run in one test, one after another.
void ImportHostTest::TriedInTurn() {
  // In the text, "9=0,s" tells plug-in 9 to return 0 and make a slide. In the log, "9:4 9:5" means
  // its ordinals 4 and 5 were called. Kind 45 tries 9 and then 7, never 8, while kind 46 goes
  // straight to 8. With just 8 installed, kind 45 therefore ends in status 9 and an empty log.
  const struct {
    const char* name;
    std::vector<int> installed;
    DWORD kind;
    const char* text;
    LONG status;
    const char* slide;  // the imported slide's name
    const char* log;
  } cases[] = {
      {"no slide made", {9, 7, 8}, 45, "9=0", 11, nullptr, "9:4 9:5 "},
      {"PowerPoint 97 importer", {9, 7, 8}, 45, "9=0,s 7=0,s", 0, "Slide 9", "9:4 9:5 "},
      {"97 importer missing", {7, 8}, 45, "7=0,s", 0, "Slide 7", "7:4 7:5 "},
      {"both PowerPoint importers missing", {8}, 45, "8=0,s", 9, nullptr, ""},
      {"refused by both, not offered to the filter", {9, 7, 8}, 45, "8=0,s", 10, nullptr, "9:4 9:5 7:4 7:5 "},
      {"other data goes to the filter only", {9, 7, 8}, 46, "9=0,s 7=0,s 8=0,s", 0, "Slide 8", "8:4 8:5 "},
      {"ordinal 5 after a failure", {9, 7, 8}, 45, "9=2100", 19, nullptr, "9:4 9:5 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Install(c.installed);
    const std::string file = File(c.text);
    qxPresentation* p = nullptr;
    EXPECT_EQ(Load(file, c.kind, &p), c.status);
    EXPECT_EQ(Log(file), c.log);
    // Cases without a slide name are the failing ones, where p stays null.
    if (c.slide != nullptr) {
      ASSERT_NE(p, nullptr);
      ASSERT_NE(p->firstSlide, nullptr);
      EXPECT_STREQ(p->firstSlide->name, c.slide);
      objDisposePresentation(p);
    }
  }
}

void ImportHostTest::PlaceholdersFindTheirMasterItems() {
  Install({9});
  qxPresentation* p = nullptr;
  ASSERT_EQ(Load(File("9=0,s"), 45, &p), 0);
  const qxPage* slide = p->firstSlide;
  ASSERT_NE(slide->master, nullptr);
  // The test plug-in puts one item on the master and two on the slide; the first slide item is
  // meant to be matched with the master's.
  const qxItem* onMaster = slide->master->firstItem;
  const qxItem* linked = slide->firstItem;
  ASSERT_NE(linked, nullptr);
  ASSERT_NE(linked->next, nullptr);
  EXPECT_EQ(linked->masterItem, onMaster);
  // Once loaded, slide items have their placeholder kind back at 0 whether or not a master item
  // was found, while the master's item keeps its 3.
  EXPECT_EQ(linked->placeholderKind, 0);
  EXPECT_EQ(linked->next->masterItem, nullptr);
  EXPECT_EQ(linked->next->placeholderKind, 0);
  EXPECT_EQ(onMaster->placeholderKind, 3);
  objDisposePresentation(p);
}

void ImportHostTest::OnlyTheInstallationFolderIsSearched() {
  Install({});
  // The plug-ins go into the folder that holds the file and becomes the current folder. Status 9
  // with an empty log then proves that neither place was searched.
  for (int type : {9, 7, 8}) fs::copy_file(fs::path(QND_IMPORT_PLUGINS) / LibraryOf(type), dir_ / LibraryOf(type));
  const fs::path previous = fs::current_path();
  fs::current_path(dir_);
  qxPresentation* p = nullptr;
  const std::string file = File("9=0,s 7=0,s 8=0,s");
  EXPECT_EQ(Load(file, 45, &p), 9);
  EXPECT_EQ(Log(file), "");
  // Restored before TearDown, which deletes dir_ and would otherwise remove the current folder.
  fs::current_path(previous);
  qxPresentation* presentation = objNewPresentation();
  // Type 0 names no plug-in, and the next call has no presentation to fill; both give 2200.
  EXPECT_EQ(impRunPlugin(0, presentation, file.c_str()), 2200);
  EXPECT_EQ(impRunPlugin(9, nullptr, file.c_str()), 2200);
  objDisposePresentation(presentation);
}

// Before the plug-in reads the file, both ways of advancing are switched on,
// and so are the two switches the file keeps as "BLWC" and "BLFT".
void ImportHostTest::ARunResetsTheShowSettings() {
  Install({9});
  qxPresentation* presentation = objNewPresentation();
  // The settings are cleared first, so the values found afterwards can only come from the run.
  presentation->advanceSwitches = 0;
  objSetFileTagValue(presentation, spTag("BLWC"), 0);
  objSetFileTagValue(presentation, spTag("BLFT"), 0);
  EXPECT_EQ(impRunPlugin(9, presentation, File("9=0,s").c_str()), 0);
  EXPECT_EQ(presentation->advanceSwitches, 3);
  // The -1 is the answer for a missing tag, which keeps an absent tag apart from one that holds 0.
  EXPECT_EQ(objFileTagValue(presentation, spTag("BLWC"), -1), 1);
  EXPECT_EQ(objFileTagValue(presentation, spTag("BLFT"), -1), 1);
  objDisposePresentation(presentation);
}

// Each helper installs the plug-ins it needs, so none relies on what the one before left behind. A
// failed ASSERT leaves just its own helper, and the remaining ones still run.
TEST_F(ImportHostTest, PluginProtocol) {
  {
    SCOPED_TRACE("tried in turn");
    TriedInTurn();
  }
  {
    SCOPED_TRACE("placeholders");
    PlaceholdersFindTheirMasterItems();
  }
  {
    SCOPED_TRACE("installation folder");
    OnlyTheInstallationFolderIsSearched();
  }
  {
    SCOPED_TRACE("show settings");
    ARunResetsTheShowSettings();
  }
}

// Holds a presentation and a table bound to it. There is no slide yet, so tests that add items
// make one first.
class ImportServicesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    p = objNewPresentation();
    impBuildServices(&table, p);
  }
  void TearDown() override {
    objDisposePresentation(p);
    EngineTest::TearDown();
  }
  qxPresentation* p = nullptr;
  qxImportServices table{};
};

TEST_F(ImportServicesTest, PageTimingAndSchemeColours) {
  ASSERT_NE(table.impNewSlide("One", nullptr, nullptr, nullptr), nullptr);
  // Times are raised to 500 at least, so 300 becomes 500. A time of 0 or 400000 is replaced by
  // 15000. The mode depends on both inputs: 3 or 0 for a usable time, with or without automatic
  // advance, and 4 or 2 for a replaced one.
  const struct {
    LONG ms;
    LONG automatic;
    LONG duration;
    WORD mode;
  } cases[] = {{300, 1, 500, 3}, {2000, 0, 2000, 0}, {0, 1, 15000, 4}, {400000, 0, 15000, 2}, {400000, 1, 15000, 4}};
  for (const auto& c : cases) {
    // A null page stands for the current one, here the slide just made.
    EXPECT_EQ(table.impSetPageTiming(nullptr, c.ms, c.automatic), 0);
    EXPECT_EQ(p->firstSlide->duration, c.duration) << c.ms;
    EXPECT_EQ(p->firstSlide->advanceMode, c.mode) << c.ms;
  }
  EXPECT_EQ(table.impSchemeColor(0), 5u << 24);
  // The low bits pick the scheme entry, 3 giving 2 in the top byte, while flag 0x20 moves up 24
  // bits to bit 29. An index of 8 is out of range and gives 0.
  EXPECT_EQ(table.impSchemeColor(3 | 0x20), 2u << 24 | 1u << 29);
  EXPECT_EQ(table.impSchemeColor(8), 0u);
  EXPECT_EQ(table.impSetPageName(nullptr, nullptr), 2200);
  EXPECT_EQ(table.impSetPageName(nullptr, "Renamed"), 0);
  EXPECT_STREQ(p->firstSlide->name, "Renamed");
  EXPECT_EQ(table.impFreePage(nullptr), 2200);

  // A master made while a group is open is current but keeps no name or background.
  ASSERT_NE(table.impBeginGroup(0), nullptr);
  qxImportStyle style{};
  auto* master = reinterpret_cast<qxPage*>(table.impNewMaster("Title", nullptr, &style));
  ASSERT_NE(master, nullptr);
  EXPECT_EQ(impState().currentPage, master);
  EXPECT_STRNE(master->name, "Title");
  EXPECT_EQ(master->background, nullptr);
  // The same style and kind of name as for the master, but now both are kept, and the open group
  // has been closed by the time the slide is finished.
  auto* named = reinterpret_cast<qxPage*>(table.impNewSlide("Two", reinterpret_cast<qxObject*>(master), nullptr, &style));
  EXPECT_EQ(impState().groupDepth, 0);
  EXPECT_STREQ(named->name, "Two");
  EXPECT_NE(named->background, nullptr);
}

TEST_F(ImportServicesTest, ItemsFromRecords) {
  qxObject* slide = table.impNewSlide("One", nullptr, nullptr, nullptr);
  ASSERT_NE(slide, nullptr);
  // A polygon without its outline is a rectangle; right-to-left bounds are flipped across.
  const LONG reversed[4] = {65536, 0, 0, 65536};
  auto* item = reinterpret_cast<qxItem*>(table.impAddItem(reversed, 5, 0, nullptr, nullptr, 0));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->type & 0xFF, 1u);
  EXPECT_EQ(item->boundsFlags & 3, 1);
  EXPECT_EQ(item->frame.reference.left, 0);
  EXPECT_EQ(item->frame.reference.right, 65536);
  // The item keeps two rectangles, one in the plug-in's units and one converted with the
  // presentation's scale.
  EXPECT_EQ(item->frame.unscaled.right, gfxUnitsToCoord(65536, &p->scale, kAxisPositionX));

  qxShapeOutline* outline = table.impNewOutline(3);
  // Four points are offered to an outline made for three. The last one must be dropped without
  // changing the count or the bounds.
  for (const auto& pt : {std::array<LONG, 2>{0, 0}, {10, 0}, {0, 10}, {9, 9}}) table.impAddOutlinePoint(outline, pt.data());
  EXPECT_EQ(outline->count, 3);
  EXPECT_EQ(outline->bounds.right, 10);
  table.impMirrorOutlineX(outline);
  // Mirroring reflects x within the bounds of 0 to 10, so the point at 10 moves to 0.
  EXPECT_EQ(outline->points[1].x, 0);
  const LONG box[4] = {0, 0, 65536, 65536};
  auto* polygon = reinterpret_cast<qxItem*>(table.impAddItem(box, 5, 0, nullptr, outline, 0));
  EXPECT_EQ(polygon->type & 0xFF, 5u);
  // The item points to the very outline that was passed in, so the plug-in must not go on treating
  // it as its own.
  EXPECT_EQ(polygon->outlines[0], outline);

  qxObject* group = table.impBeginGroup(0);
  ASSERT_NE(group, nullptr);
  const LONG inner[4] = {65536, 65536, 131072, 98304};
  auto* member = reinterpret_cast<qxItem*>(table.impAddItem(inner, 2, 0, nullptr, nullptr, 0));
  // Items added between impBeginGroup and impEndGroup get the open group as their parent.
  EXPECT_EQ(member->parent, reinterpret_cast<qxItem*>(group));
  const LONG empty[4] = {0, 0, 0, 0};
  auto* nothing = reinterpret_cast<qxItem*>(table.impAddItem(empty, 1, 0, nullptr, nullptr, 0));
  // Set by hand on the member without area. The group must still end with an exit of 32000,
  // although this member is left out of its rectangle.
  nothing->exit.start = nothing->exit.end = 32000;
  EXPECT_EQ(table.impEndGroup(), 0);
  const auto* g = reinterpret_cast<qxItem*>(group);
  // The empty member adds nothing to the group's rectangle.
  EXPECT_EQ(g->frame.reference.left, 65536);
  EXPECT_EQ(g->frame.reference.right, 131072);
  EXPECT_EQ(g->entry.start, 0);
  EXPECT_EQ(g->entry.end, 0);
  EXPECT_EQ(g->exit.start, 32000);
  EXPECT_EQ(g->exit.end, 32000);
  EXPECT_EQ(impState().groupDepth, 0);
}

TEST_F(ImportServicesTest, MediaAndTextItems) {
  ASSERT_NE(table.impNewSlide("One", nullptr, nullptr, nullptr), nullptr);
  auto* sound = reinterpret_cast<qxMediaResource*>(objNewResource(type_code::kSound));
  auto* movie = reinterpret_cast<qxMediaResource*>(objNewResource(type_code::kMovie));
  objAddResource(p, sound);
  objAddResource(p, movie);
  // The plug-in's number n is the save id n + 1.
  spSetResourceSaveId(sound, 5);
  spSetResourceSaveId(movie, 8);
  const LONG box[4] = {0, 0, 65536, 65536};
  // 4 leads to save id 5, the sound, and 7 to save id 8, the movie. 40 matches no resource, and -1
  // would give save id 0, which neither has.
  LONG soundId = 4, movieId = 7, unknown = 40, negative = -1;
  // An identifier that matches nothing keeps the item's kind and leaves its media null. A movie
  // with no identifier at all becomes a rectangle, whereas a sound placeholder without one stays a
  // sound.
  const struct {
    LONG kind;
    LONG* id;
    LONG placeholder;
    BYTE kindAfter;
    qxMediaResource* media;
  } cases[] = {
      {64, &soundId, 0, 64, sound}, {14, &movieId, 0, 14, movie},  {14, &unknown, 0, 14, nullptr},
      {64, &negative, 0, 64, nullptr}, {14, nullptr, 0, 1, nullptr}, {64, nullptr, 2, 64, nullptr},
  };
  for (const auto& c : cases) {
    auto* item = reinterpret_cast<qxItem*>(table.impAddItem(box, c.kind, c.placeholder, nullptr, c.id, 0));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->type & 0xFF, c.kindAfter) << c.kind;
    EXPECT_EQ(c.kind == 14 ? item->movie : item->sound, c.media) << c.kind;
    if (c.kindAfter == 64) {
      EXPECT_EQ(item->style->flags, 1) << c.kind;
    }
  }
  // Picture items show a picture the plug-in added; another record is not taken.
  auto* picture = reinterpret_cast<qxMediaResource*>(objNewResource(type_code::kPicture));
  objAddResource(p, picture);
  spSetResourceSaveId(picture, 3);
  qxImportPicture imported{};
  // With flag 8 the record names an added picture by number, and 2 leads to save id 3. The second
  // record, with flag 1, is the sort that is not taken and leaves a rectangle.
  imported.flags = 8;
  imported.id = 2;
  qxImportPicture dib{};
  dib.flags = 1;
  qxImportStyle shown{};
  shown.showState = 0x0F0F;
  auto* pictured = reinterpret_cast<qxItem*>(table.impAddItem(box, 9, 0, &shown, &imported, 0));
  EXPECT_EQ(pictured->type & 0xFF, 9u);
  EXPECT_EQ(pictured->style->picture, picture);
  EXPECT_EQ(pictured->style->flags, 0x0803);
  // No picture has save id 10. The item stays a picture item but shows none, unlike the refused
  // record below, which turns into a rectangle.
  imported.id = 9;
  auto* missing = reinterpret_cast<qxItem*>(table.impAddItem(box, 9, 0, nullptr, &imported, 0));
  EXPECT_EQ(missing->type & 0xFF, 9u);
  EXPECT_EQ(missing->style->picture, nullptr);
  EXPECT_EQ(reinterpret_cast<qxItem*>(table.impAddItem(box, 9, 0, nullptr, &dib, 0))->type & 0xFF, 1u);
  // A placeholder keeps its kind even without data, here as a picture and at the end of the test
  // as a polygon.
  EXPECT_EQ(reinterpret_cast<qxItem*>(table.impAddItem(box, 9, 4, nullptr, nullptr, 0))->type & 0xFF, 9u);

  // The item takes the plug-in's text instance over; only its address matters here.
  LONG marker = 0;
  auto* instance = reinterpret_cast<qxObject*>(&marker);
  auto* text = reinterpret_cast<qxItem*>(table.impAddItem(box, 8, 0, nullptr, instance, 0));
  ASSERT_NE(text->text, nullptr);
  EXPECT_EQ(text->text->instance, instance);
  EXPECT_EQ(text->text->scaleX, 0x10000);
  EXPECT_EQ(text->text->scaleY, 0x10000);
  // The marker is a local variable and no real text instance. It has to be detached before
  // TearDown disposes of the presentation and everything the item took over.
  text->text->instance = nullptr;
  EXPECT_EQ(reinterpret_cast<qxItem*>(table.impAddItem(box, 8, 0, nullptr, nullptr, 0))->type & 0xFF, 1u);
  EXPECT_EQ(reinterpret_cast<qxItem*>(table.impAddItem(box, 5, 3, nullptr, nullptr, 0))->type & 0xFF, 5u);
}

TEST_F(ImportServicesTest, FilesOutsideTheDocumentFolderStayClosed) {
  const fs::path dir = fs::temp_directory_path() / ("import_files_" + std::to_string(getpid()));
  fs::create_directories(dir / "deck");
  std::ofstream(dir / "deck" / "linked.wav") << "RIFF";
  std::ofstream(dir / "secret.txt") << "secret";
  // Takes the path of the presentation and uses its folder; show.ppt itself is never created here.
  impSetDocumentFolder((dir / "deck" / "show.ppt").c_str());
  const LONG inside = table.impOpenFile((dir / "deck" / "linked.wav").c_str(), 0);
  EXPECT_NE(inside, -1);
  table.impClose(inside);
  EXPECT_EQ(table.impOpenFile((dir / "secret.txt").c_str(), 0), -1);
  // This path begins with the document folder's own name and leaves it through "..", so comparing
  // the start of the text alone would let it in.
  EXPECT_EQ(table.impOpenFile((dir / "deck" / ".." / "secret.txt").c_str(), 0), -1);
  fs::remove_all(dir);
}

TEST_F(ImportServicesTest, MediaPicturesAndTheirIdentifiers) {
  // A PNG file has one byte before the letters, so the data begins one byte ahead of them: letters
  // at offset 5 give 20 + 5 - 1 = 24, and at 40 they give 59. The save id is the plug-in's id plus
  // 1, so -1 becomes 0.
  const struct {
    LONG signatureAt;  // where "PNG" stands in the data
    LONG id;
    LONG position;     // where the picture's data is recorded to begin
    LONG saveId;
  } cases[] = {{1, 6, 20, 7}, {5, -1, 24, 0}, {40, 0, 59, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.signatureAt);
    std::vector<uint8_t> bytes(400, 0);
    std::memcpy(bytes.data() + 20 + c.signatureAt, "PNG", 3);
    const LONG stream = bxOpenMemFileEx(bytes.data(), BXF_MEMPTR, static_cast<LONG>(bytes.size()));
    ASSERT_NE(stream, -1);
    // An arbitrary position that must be unchanged after the call, since the stream belongs to the
    // plug-in, which may go on reading from it.
    bxSetPos(stream, 7, 0);
    qxImportMedia media{2, stream, 20, 300, 0, 0, c.id, "Logo"};
    EXPECT_EQ(table.impAddMedia(&media), 0);
    EXPECT_EQ(bxGetPos(stream), 7);
    // New pictures are appended, so the one just added is found at the end of the list.
    qxMediaResource* last = p->firstPicture;
    while (last->next != nullptr) last = last->next;
    auto* picture = reinterpret_cast<qxPicture*>(last);
    EXPECT_EQ(picture->state.filePosition, c.position);
    // Bytes skipped ahead of the signature come off the size: in the last case 300 - 39 = 261.
    EXPECT_EQ(picture->state.size, 300 - (c.position - 20));
    EXPECT_EQ(picture->dataIndex, c.saveId);
    EXPECT_STREQ(picture->name, "Logo");
    bxClose(stream, nullptr);
  }
  qxImportMedia unknown{9, -1, 0, 0, 0, 0, 0, ""};
  EXPECT_EQ(table.impAddMedia(&unknown), 2200);
  EXPECT_EQ(table.impAddMedia(nullptr), 2200);
}

TEST_F(ImportServicesTest, GradientsFromStyleRecords) {
  ASSERT_NE(table.impNewSlide("One", nullptr, nullptr, nullptr), nullptr);
  const LONG box[4] = {0, 0, 65536, 65536};
  const DWORD two[] = {0x0000FF, 0x00FF00};
  const WORD stops[] = {0, 0x8000};
  // A single colour is paired with 0xFF000000 and a shade of 0x7F80. Kinds 1 and 2 swap the colour
  // order. Kinds 133 and 138, which have bit 7 set, run to the second colour and back, so two
  // colours become three and the stops 0 and 0x8000 become 0, 0x4000 and 0x8000.
  const struct {
    const char* name;
    SHORT kind;
    LONG count;
    LONG multi;
    const WORD* positions;
    std::vector<DWORD> colors;
    SHORT shade;
    std::vector<WORD> stored;  // positions
  } cases[] = {
      {"one colour", 4, 1, 0, nullptr, {0x0000FF, 0xFF000000}, 0x7F80, {}},
      {"one colour reversed", 1, 1, 0, nullptr, {0xFF000000, 0x0000FF}, 0x7F80, {}},
      {"two colours mirrored", 133, 2, 0, nullptr, {0x0000FF, 0x00FF00, 0x0000FF}, 0, {}},
      {"multi-colour with stops", 8, 2, 1, stops, {0x0000FF, 0x00FF00}, 0, {0, 0x8000}},
      {"multi-colour mirrored", 138, 2, 1, stops, {0x0000FF, 0x00FF00, 0x0000FF}, 0, {0, 0x4000, 0x8000}},
      {"reversed stops", 2, 2, 1, stops, {0x00FF00, 0x0000FF}, 0, {0, 0x8000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qxImportStyle style{};
    style.gradient = 1;
    style.gradientKind = c.kind;
    style.colorCount = c.count;
    style.multiColor = c.multi;
    style.gradientColors = two;
    style.positions = c.positions;
    auto* item = reinterpret_cast<qxItem*>(table.impAddItem(box, 1, 0, &style, nullptr, 0));
    ASSERT_NE(item, nullptr);
    const qxDataPair* pair = item->style->dataPair;
    ASSERT_NE(pair, nullptr);
    // Here kind is the number of colours stored, and it also gives the length of the position
    // list.
    ASSERT_EQ(pair->kind, static_cast<LONG>(c.colors.size()));
    const auto* colors = reinterpret_cast<const DWORD*>(pair->values);
    EXPECT_EQ(std::vector<DWORD>(colors, colors + pair->kind), c.colors);
    EXPECT_EQ(pair->es, c.shade);
    // An empty list in the table means the positions are not checked for that case.
    if (!c.stored.empty()) {
      ASSERT_NE(pair->first, nullptr);
      const auto* p = static_cast<const WORD*>(pair->first);
      EXPECT_EQ(std::vector<WORD>(p, p + pair->kind), c.stored);
    }
  }
  qxImportStyle unknown{};
  unknown.gradient = 1;
  // Kind 7 is not a known gradient, so the item is still made but gets no colour data.
  unknown.gradientKind = 7;
  unknown.colorCount = 1;
  unknown.gradientColors = two;
  auto* plain = reinterpret_cast<qxItem*>(table.impAddItem(box, 1, 0, &unknown, nullptr, 0));
  EXPECT_EQ(plain->style->dataPair, nullptr);
}

TEST_F(ImportServicesTest, TextSizesAndBreaks) {
  qxTextContext* context = txNewContext();
  qxTextInstance* text = txNewInstance(context);
  qxObject* instance = txObject(text);
  // Sizes arrive as 16.16 points and are stored in sixteenths of a point, held between 6 and 570:
  // 12 gives 192, 4 is raised to 96, and 1000 is cut to 570 * 16 = 9120.
  const std::pair<LONG, LONG> sizes[] = {{4, 96}, {6, 96}, {12, 192}, {570, 9120}, {1000, 9120}};
  for (const auto& [points, size] : sizes) {
    table.impSetTextSize(instance, points * 65536);
    EXPECT_EQ(text->insertion.size, size) << points;
  }
  // Character 11 becomes a carriage return and 13 a line feed, while 12 ends the text, so the D
  // after it is dropped.
  CHAR lines[] = {'A', 11, 'B', 13, 'C', 12, 'D', 0};
  EXPECT_EQ(table.impSetText(instance, lines, 0), 0);
  // The stored text has one extra character at each end, which the comparison leaves out.
  EXPECT_EQ(std::string(text->text.begin() + 1, text->text.end() - 1), std::string("A\rB\nC"));
  EXPECT_EQ(table.impSetText(instance, nullptr, 0), 2100);
  LONG start = 0, end = 0;
  // Positions from the plug-in start at 0, but the stored text starts with its extra character, so
  // 0 to 4 is selected as 1 to 5.
  table.impSelectText(instance, 0, 4);
  txGetSelection(instance, &start, &end);
  EXPECT_EQ(std::pair(start, end), (std::pair<LONG, LONG>{1, 5}));
  // An end before the start gives an empty selection at the start: 5 and 2 become 6 and 6.
  table.impSelectText(instance, 5, 2);
  txGetSelection(instance, &start, &end);
  EXPECT_EQ(std::pair(start, end), (std::pair<LONG, LONG>{6, 6}));
  EXPECT_EQ(table.impTextLength(nullptr), 1);
  // The instance goes before the context it was created from.
  txDestroy(text);
  txDestroyContext(context);
}

}  // namespace
