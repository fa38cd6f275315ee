// The load and save entry points over files in a scratch folder: requests
// that fail before anything is opened, whole presentations and partial
// files through the loaders, save targets by kind, settings and summaries.
#include <platform/core.h>
#include <platform/files.h>
#include <platform/memory.h>
#include <qnden50/files.h>
#include <qnden50/objects.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "errors/error_state.h"
#include "model/records.h"
#include "objects/object_list.h"
#include "qsd_text.h"
#include "save_fixture.h"
#include "spfileio/spfileio.h"
#include "spsave/save_document.h"

namespace {

// Adds loading to the scratch folder of SaveFolderTest. Objects put into owned are disposed in the
// order they were added, before the base class tears down. The paths and texts behind the requests
// live in the fixture because a request holds only pointers.
class EntryPoints : public SaveFolderTest {
 protected:
  void TearDown() override {
    for (qxObject* o : owned) qxDisposeObject(o);
    SaveFolderTest::TearDown();
  }
  // Turns the text notation for records into the bytes of a real file, so the tests can show a
  // file's structure instead of hex. The string is built from the byte range and not from a C
  // string, because the data may contain zeros.
  void assemble(const std::string& name, const std::string& text) {
    const std::vector<uint8_t> bytes = qsd::Assemble(text);
    write(name, std::string(bytes.begin(), bytes.end()));
  }
  // Prepares a load from a path with the settings for a whole presentation; tests for partial
  // files, pictures and previews set a target and selector 0 afterwards. Use each request before
  // making the next one: the source points into the fixture's vectors, and growing them can move
  // what it points at.
  qxLoadRequest request(const std::string& name, LONG operation = 1) {
    paths.push_back(path(name));
    texts.push_back(paths.back().c_str());
    qxLoadRequest r{};
    r.sourceKind = qx_source::kPath;
    // The source is the address of a string pointer and not the string itself.
    r.source = &texts.back();
    r.operation = operation;
    r.selector = 3;
    return r;
  }
  qxPresentation* newPresentation() {
    qxObject* p = nullptr;
    EXPECT_EQ(qxCreateObject(type_code::kPresentation, &p, nullptr), qxOK);
    owned.push_back(p);
    return reinterpret_cast<qxPresentation*>(p);
  }
  std::vector<qxObject*> owned;
  std::vector<std::string> paths;
  std::vector<LPCSTR> texts = std::vector<LPCSTR>(0);

  // A presentation with two slides, the first holding one item. Tests compare the names Talk and
  // Intro after loading and after saving, so a change here must be made there too.
  static constexpr char kTalk[] =
      "KTND{LO 0x40000} DCDC{STNM \"Talk\" reDR 0 0 0x78000 0xA0000 "
      "SLSL{STNM \"Intro\" ITIT{SHTY 1 reDR 0x10000 0x20000 0x30000 0x48000}} SLSL{STNM \"Plan\"}} END";
};

TEST_F(EntryPoints, RequestsThatFailBeforeAnythingOpens) {
  write("notes.txt", std::string("\x01\x02\x03\x04 plain bytes of no kind", 26));
  EXPECT_EQ(qxLoadPresentation(nullptr), qxBadArgument);
  struct Case {
    const char* name;
    LONG sourceKind;
    LONG selector;
    // Talk.QSD is not written in this test. That its rows give other errors than qxFileMissing
    // shows that the selector and the source kind are checked before the file is looked for.
    LONG status;
  } cases[] = {
      {"Talk.QSD", qx_source::kPath, 4, qxBadMode},
      {"Missing.QSD", qx_source::kPath, 3, qxFileMissing},
      {"notes.txt", qx_source::kPath, 3, qxBadFormat},
      {"Talk.QSD", 5, 3, qxUnknownRequest},
      {"Talk.QSD", qx_source::kPath, 1, qxBadArgument},
  };
  for (const Case& c : cases) {
    qxLoadRequest r = request(c.name);
    r.sourceKind = c.sourceKind;
    r.selector = c.selector;
    EXPECT_EQ(qxLoadPresentation(&r), c.status) << c.name << " " << c.sourceKind << " " << c.selector;
    EXPECT_EQ(r.result, nullptr);
  }
}

TEST_F(EntryPoints, APresentationLoadsFromAFileAndFromMemory) {
  assemble("Talk.QSD", kTalk);
  qxLoadRequest r = request("Talk.QSD");
  ASSERT_EQ(qxLoadPresentation(&r), qxOK);
  ASSERT_NE(r.result, nullptr);
  owned.push_back(r.result);
  EXPECT_EQ(r.resultKind, 3100);
  auto* p = reinterpret_cast<qxPresentation*>(r.result);
  EXPECT_STREQ(p->name, "Talk");
  ASSERT_NE(p->firstSlide, nullptr);
  EXPECT_STREQ(p->firstSlide->name, "Intro");
  // The presentation remembers where it came from, which is how a later save can recognise its own
  // file.
  EXPECT_EQ(p->file.path, path("Talk.QSD"));

  const std::string bytes = read("Talk.QSD");
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  GlobalUnlock(block);
  qxLoadRequest m{};
  m.sourceKind = qx_source::kMemory;
  // For a memory source the field carries the block's handle itself, cast to a pointer, with no
  // further level of indirection as a path has.
  m.source = reinterpret_cast<void*>(static_cast<UINT_PTR>(block));
  m.operation = 1;
  m.selector = 3;
  ASSERT_EQ(qxLoadPresentation(&m), qxOK);
  owned.push_back(m.result);
  EXPECT_STREQ(reinterpret_cast<qxPresentation*>(m.result)->name, "Talk");
  // Loading does not take over the block, so the caller frees it afterwards.
  GlobalFree(block);
}

TEST_F(EntryPoints, ASlidesFileLoadedAsMastersNamesThemAfterTheSlides) {
  // The slides stand at the top level with no presentation record around them, which makes this a
  // partial file that has to be loaded into something.
  assemble("Parts.QSD", "KTND{LO 0x40000} SLSL{STNM \"Intro\"} SLSL{STNM \"Plan\"} END");
  qxPresentation* target = newPresentation();
  qxLoadRequest r = request("Parts.QSD", 1104);
  r.target = reinterpret_cast<qxObject*>(target);
  r.selector = 0;
  ASSERT_EQ(qxLoadPresentation(&r), qxOK);
  EXPECT_EQ(r.resultKind, 1104);
  std::vector<std::string> names;
  for (qxPage* m = target->firstMaster; m; m = m->next) names.push_back(m->name);
  // Looks for each name on its own, so neither the order nor other masters in the target matter.
  EXPECT_NE(std::find(names.begin(), names.end(), "Master:Intro"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "Master:Plan"), names.end());
  ASSERT_NE(r.result, nullptr);
  EXPECT_EQ(TypeOf(r.result), type_code::kObjectList);
  // Only the list is disposed here; the masters in it stay with the target.
  qxDisposeObject(r.result);

  qxLoadRequest none = request("Parts.QSD", 1104);
  EXPECT_EQ(qxLoadPresentation(&none), qxBadMode) << "a partial file needs a target";
}

TEST_F(EntryPoints, SettingsGoToThePreferencesAndThePresentation) {
  qxPresentation* p = newPresentation();
  // The settings found at the start are put back near the end, because the preferences outlive
  // this presentation and would affect other tests.
  qxPresentationSettings s{};
  ASSERT_EQ(qxGetPresentationSettings(reinterpret_cast<qxObject*>(p), &s), qxOK);
  qxPresentationSettings changed = s;
  changed.backup = 1;
  changed.embedFonts = 1;
  changed.timedSaveMinutes = 25;
  ASSERT_EQ(qxSetPresentationSettings(reinterpret_cast<qxObject*>(p), &changed), qxOK);
  qxPresentationSettings back{};
  qxGetPresentationSettings(reinterpret_cast<qxObject*>(p), &back);
  EXPECT_EQ(back.backup, 1);
  EXPECT_EQ(back.embedFonts, 1);
  EXPECT_EQ(back.timedSaveMinutes, 25);
  EXPECT_EQ(p->file.embedFonts, 1);
  qxSetPresentationSettings(reinterpret_cast<qxObject*>(p), &s);
  EXPECT_EQ(qxGetPresentationSettings(nullptr, &s), qxBadArgument);
  // A slide is an object too, but only a presentation has settings, so it is refused like a null
  // pointer.
  EXPECT_EQ(qxGetPresentationSettings(reinterpret_cast<qxObject*>(p->firstSlide), &s), qxBadArgument);
  EXPECT_EQ(qxSetPresentationSettings(reinterpret_cast<qxObject*>(p), nullptr), qxBadArgument);
}

TEST_F(EntryPoints, SummariesOfPlainFiles) {
  write("REPORT.QSD", "x");
  write("MyTalk.QSD", "x");
  qxFileSummary summary;
  ASSERT_EQ(qxGetFileSummary(path("REPORT.QSD").c_str(), &summary), qxOK);
  // A name entirely in capitals is shown as Report, while the mixed case of MyTalk is kept. The
  // extension is dropped from both, and a file without summary data gets the standard description.
  EXPECT_STREQ(summary.title, "Report");
  EXPECT_STREQ(summary.description, "This file has no associated description.");
  ASSERT_EQ(qxGetFileSummary(path("MyTalk.QSD").c_str(), &summary), qxOK);
  EXPECT_STREQ(summary.title, "MyTalk");
  EXPECT_EQ(qxGetFileSummary(nullptr, &summary), qxBadArgument);
}

// Adds a loaded presentation and a short way to save it. Talk.QSD stays in the folder as the
// presentation's own file, so tests that list the folder must expect it.
class SaveEntry : public EntryPoints {
 protected:
  qxPresentation* loadTalk() {
    assemble("Talk.QSD", kTalk);
    qxLoadRequest r = request("Talk.QSD");
    EXPECT_EQ(qxLoadPresentation(&r), qxOK);
    owned.push_back(r.result);
    return reinterpret_cast<qxPresentation*>(r.result);
  }
  // Saves without explicit settings. The request is copied out after the call, because a memory
  // target returns its block in it.
  LONG save(qxPresentation* p, LONG operation, LONG kind, CString* name, qxSaveRequest* out = nullptr) {
    qxSaveRequest r{};
    r.targetKind = kind;
    r.name = name;
    r.operation = operation;
    r.container = reinterpret_cast<qxObject*>(p);
    LONG status = qxSavePresentation(&r, nullptr);
    if (out) *out = r;
    return status;
  }
};

TEST_F(SaveEntry, ACopyMayNotReplaceThePresentationsOwnFile) {
  qxPresentation* p = loadTalk();
  const std::string before = read("Talk.QSD");
  CString name(path("Talk.QSD").c_str());
  // Operation 1100 writes a copy and must leave the presentation's own file alone, byte for byte.
  // Operation 2100 is the save that may replace it.
  EXPECT_EQ(save(p, 1100, qx_target::kPath, &name), qxReadOnlyDirectory);
  EXPECT_EQ(read("Talk.QSD"), before);
  EXPECT_EQ(save(p, 2100, qx_target::kPath, &name), qxOK);
  EXPECT_EQ(save(p, 1234, qx_target::kPath, &name), qxNotApplicable);
  EXPECT_EQ(save(p, 1100, 7, &name), qxUnknownRequest);
}

TEST_F(SaveEntry, AMemoryTargetGivesItsBlockAndReadsBack) {
  qxPresentation* p = loadTalk();
  qxSaveRequest r{};
  // No name is needed for a memory target. The block returned belongs to the caller and must live
  // until the load below has read it.
  ASSERT_EQ(save(p, 1100, qx_target::kMemory, nullptr, &r), qxOK);
  ASSERT_NE(r.memory, 0u);
  qxLoadRequest m{};
  m.sourceKind = qx_source::kMemory;
  m.source = reinterpret_cast<void*>(static_cast<UINT_PTR>(r.memory));
  m.operation = 1;
  m.selector = 3;
  ASSERT_EQ(qxLoadPresentation(&m), qxOK);
  owned.push_back(m.result);
  auto* back = reinterpret_cast<qxPresentation*>(m.result);
  EXPECT_STREQ(back->name, "Talk");
  ASSERT_NE(back->firstSlide, nullptr);
  EXPECT_STREQ(back->firstSlide->name, "Intro");
  GlobalFree(r.memory);
}

TEST_F(SaveEntry, SavingOverTheFileKeepsABackupWhenAsked) {
  qxPresentation* p = loadTalk();
  const std::string before = read("Talk.QSD");
  qxPresentationSettings s{};
  qxGetPresentationSettings(reinterpret_cast<qxObject*>(p), &s);
  s.backup = 1;
  CString name(path("Talk.QSD").c_str());
  qxSaveRequest r{};
  r.targetKind = qx_target::kPath;
  r.name = &name;
  r.operation = 2100;
  r.container = reinterpret_cast<qxObject*>(p);
  ASSERT_EQ(qxSavePresentation(&r, &s), qxOK);
  // The backup holds the bytes from before the save. The list of names after it also shows that no
  // working file is left behind.
  EXPECT_EQ(read("Talk.bak"), before);
  // The fixture reads a file that is not there as the text <missing>, so this line checks for
  // existence only.
  EXPECT_NE(read("Talk.QSD"), "<missing>");
  EXPECT_EQ(names(), (std::vector<std::string>{"Talk.QSD", "Talk.bak"}));
}

TEST_F(SaveEntry, AFolderAsTargetFailsWithTheReplaceErrorAndLeavesNoWorkingFile) {
  qxPresentation* p = loadTalk();
  ASSERT_TRUE(CreateDirectoryA(path("Talks").c_str(), nullptr));
  shown.clear();
  CString name(path("Talks").c_str());
  // Both the copy and the replacing save are tried, since each has to clean up when the final step
  // onto the folder fails.
  for (LONG operation : {1100, 2100}) {
    EXPECT_EQ(save(p, operation, qx_target::kPath, &name), qxReadOnlyDirectory) << operation;
    ASSERT_NE(engGetErrorState().module, nullptr) << operation;
    EXPECT_STREQ(engGetErrorState().module, "spsave") << operation;
  }
  // Just the original file and the folder remain, and the folder is still empty, so the failed
  // saves left nothing in either place.
  EXPECT_EQ(names(), (std::vector<std::string>{"Talk.QSD", "Talks"}));
  EXPECT_TRUE(std::filesystem::is_empty(host("Talks")));
  // Each failure is reported in the error dialog.
  EXPECT_EQ(shown, (std::vector<std::string>{"dialog", "dialog"}));
}

// What ImageMagick makes of a picture file: its format, width and height.
std::string IdentifyPicture(const std::string& file) {
  std::string out;
  // Error output is joined to the result, so a failed comparison shows what the tool complained
  // about. The path stands in single quotes and so must not contain one itself. If the pipe cannot
  // be opened the result is empty.
  if (FILE* pipe = popen(("identify -format '%m %w %h' '" + file + "' 2>&1").c_str(), "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    pclose(pipe);
  }
  return out;
}

TEST_F(SaveEntry, AWebPackageGoesIntoSegmentsBesideItsManifest) {
  qxPresentation* p = loadTalk();
  CString name(path("Web.QSD").c_str());
  // A folder takes the preview's name, so the preview cannot be made.
  std::filesystem::create_directory(host("Web.jpg"));
  EXPECT_EQ(save(p, 14100, qx_target::kPath, &name), qxFileError) << "no package without its preview";
  // With the obstacle gone the same name succeeds, so the failure above came from the preview
  // alone.
  std::filesystem::remove(host("Web.jpg"));
  ASSERT_EQ(save(p, 14100, qx_target::kPath, &name), qxOK);
  EXPECT_EQ(IdentifyPicture(host("Web.jpg")), "JPEG 320 240") << "the first slide's preview";
  const std::string manifest = read("Web.QSD");
  // rfind with position 0 can match only at the start, which makes it a test for a prefix.
  EXPECT_EQ(manifest.rfind("QUENDAR WEB PRESENTATION\r\n", 0), 0u) << manifest;
  // The segment's name comes from the manifest's, in small letters, followed by underscores and a
  // number counted from 000.
  EXPECT_NE(manifest.find("URL: web__000.qsz\r\n"), std::string::npos) << manifest;
  const std::string records = read("web__000.qsz");
  ASSERT_NE(records, "<missing>");
  // Presentation data is packed in implode blocks behind the segment header.
  ASSERT_GT(records.size(), 32u);
  EXPECT_EQ(records.substr(0, 4), "\x91\xB6\x05\xAD");
  EXPECT_EQ(records[8], 1);
  EXPECT_NE(read("Web.ftp"), "<missing>");
}

// A preview load takes at most 24 of a file's slide previews.
TEST_F(SaveEntry, APreviewLoadTakesAtMostTwentyFourSlidePreviews) {
  std::string text = "KTND{LO 0x40000} DCDC{STNM \"Album\" reDR 0 0 0x78000 0xA0000 ";
  // Thirty slides put the file above the limit, so the 24 found later must come from the load
  // cutting the rest off.
  for (int i = 0; i < 30; ++i) text += "SLSL{STNM \"Slide " + std::to_string(i) + "\"} ";
  assemble("Album.QSD", text + "} END");
  qxLoadRequest r = request("Album.QSD");
  ASSERT_EQ(qxLoadPresentation(&r), qxOK);
  owned.push_back(r.result);
  auto* p = reinterpret_cast<qxPresentation*>(r.result);
  qxPresentationSettings settings{};
  ASSERT_EQ(qxGetPresentationSettings(r.result, &settings), qxOK);
  settings.savePreviews = 1;
  // Both settings are needed: previews must be saved, and for every slide instead of just the
  // first.
  settings.firstPreviewOnly = 0;
  CString name(path("Previews.QSD").c_str());
  qxSaveRequest s{};
  s.targetKind = qx_target::kPath;
  s.name = &name;
  s.operation = 1100;
  s.container = reinterpret_cast<qxObject*>(p);
  ASSERT_EQ(qxSavePresentation(&s, &settings), qxOK);
  qxLoadRequest preview = request("Previews.QSD");
  preview.previewFlag = 1;
  preview.target = reinterpret_cast<qxObject*>(newPresentation());
  preview.selector = 0;
  ASSERT_EQ(qxLoadPresentation(&preview), qxOK);
  // The members are copied out before the list is disposed. Disposing the list does not dispose
  // the pictures, so each is then disposed by itself.
  const std::vector<qxObject*> pictures = objListMembers(preview.result);
  EXPECT_EQ(pictures.size(), 24u);
  qxDisposeObject(preview.result);
  for (qxObject* picture : pictures) qxDisposeObject(picture);
}

TEST_F(SaveEntry, TheStorageStreamHoldsThePlainFilesBytes) {
  qxPresentation* p = loadTalk();
  spSetSaveClock(FixedSaveTime);
  // The stamp sequence is reset before each of the two saves and the clock is fixed, so both write
  // the same stamps. Without the second reset the sequence would run on and the bytes would
  // differ.
  spResetStampSequence();
  qxSaveRequest plain{};
  ASSERT_EQ(save(p, 1100, qx_target::kMemory, nullptr, &plain), qxOK);
  spResetStampSequence();
  CString name(path("Stored.QSD").c_str());
  ASSERT_EQ(save(p, 2100, qx_target::kPath, &name), qxOK);
  spSetSaveClock(nullptr);
  // The length is given explicitly, because the data contains zeros that would end a C string
  // early.
  const std::string expected(static_cast<const char*>(GlobalLock(plain.memory)), GlobalSize(plain.memory));
  GlobalUnlock(plain.memory);
  GlobalFree(plain.memory);

  // A separate reader takes the stream out of the storage, so the comparison does not depend on
  // the engine reading back its own format. The machine needs python3 with olefile for this.
  const std::string command = "/usr/bin/python3 -c \"import olefile,sys; f=olefile.OleFileIO(sys.argv[1]); "
                              "open(sys.argv[2],'wb').write(f.openstream('Quendar Data').read())\" '" +
                              host("Stored.QSD") + "' '" + host("stream.bin") + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << "python3-olefile reads the storage";
  EXPECT_EQ(read("stream.bin"), expected);
}

TEST_F(SaveEntry, SeventeenMissingPicturesListSixteenAndMore) {
  qxPresentation* p = loadTalk();
  for (int i = 0; i < 17; ++i) {
    qxObject* picture = nullptr;
    ASSERT_EQ(qxCreateObject(type_code::kPicture, &picture, nullptr), qxOK);
    auto* record = reinterpret_cast<qxPicture*>(picture);
    // The pictures name files that were never written. Saving keeps the paths, and the load below
    // is what discovers that they are missing.
    lstrcpynA(record->path, path("gone" + std::to_string(i) + ".bmp").c_str(), sizeof record->path);
    lstrcpynA(record->name, ("Gone" + std::to_string(i)).c_str(), sizeof record->name);
    ASSERT_EQ(qxInsertObject(reinterpret_cast<qxObject*>(p), picture, nullptr), qxOK);
  }
  CString name(path("Linked.QSD").c_str());
  ASSERT_EQ(save(p, 1100, qx_target::kPath, &name), qxOK);
  shown.clear();
  qxLoadRequest r = request("Linked.QSD");
  ASSERT_EQ(qxLoadPresentation(&r), qxOK);
  owned.push_back(r.result);
  ASSERT_EQ(shown.size(), 1u);
  const std::string& text = shown.front();
  EXPECT_EQ(text.rfind("The following resources could not be located:\n", 0), 0u) << text;
  // The heading has one line break, the sixteen paths have fifteen between them and the closing
  // line brings one more: 17. Counting from gone0, gone15 is the last path listed and gone16 is
  // covered by the closing line.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 17) << text;
  EXPECT_NE(text.find(path("gone15.bmp")), std::string::npos);
  EXPECT_EQ(text.find(path("gone16.bmp")), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 8), "\n + MORE");
}

TEST_F(EntryPoints, AFileForThePackagedPlayerIsRefusedForEditing) {
  // The file starts with KTCD where the editable ones have KTND; that tag is the difference the
  // load goes by.
  assemble("Player.QSD", "KTCD{LO 0x40000} DCDC{STNM \"Talk\" SLSL{}} END");
  qxLoadRequest r = request("Player.QSD");
  EXPECT_EQ(qxLoadPresentation(&r), qxCannotReplace);
  EXPECT_EQ(r.result, nullptr);
  EXPECT_EQ(shown, std::vector<std::string>{"This presentation was exported for playback only.\nIt cannot be edited."});
}

TEST_F(EntryPoints, AFailedLoadIsToldOnceByTheEngineOrNotAtAllWhenTheCallerReportsIt) {
  // A compound file cut inside its header.
  write("Cut.qsd", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(40, '\x01'));
  qxLoadRequest told = request("Cut.qsd", 1105);
  EXPECT_NE(qxLoadPresentation(&told), qxOK);
  EXPECT_EQ(told.result, nullptr);
  EXPECT_EQ(shown.size(), 1u);
  shown.clear();
  qxLoadRequest quiet = request("Cut.qsd", 1105);
  quiet.callerReports = 1;
  EXPECT_NE(qxLoadPresentation(&quiet), qxOK);
  EXPECT_EQ(quiet.result, nullptr);
  // The message after the check is evaluated only when the check fails, so front() is not called
  // on an empty vector.
  EXPECT_TRUE(shown.empty()) << shown.front();
  // The next load that fails is told again.
  qxLoadRequest again = request("Cut.qsd", 1105);
  EXPECT_NE(qxLoadPresentation(&again), qxOK);
  EXPECT_EQ(shown.size(), 1u);
}

TEST_F(EntryPoints, APictureFileLoadsAsAPictureAndAsItsPreview) {
  std::string bmp = "BM";
  auto put32 = [&](uint32_t v) {
    // Writes the lowest byte first, as the bitmap format requires, whatever the byte order of the
    // machine.
    for (int i = 0; i < 4; ++i) bmp += static_cast<char>(v >> (8 * i));
  };
  // The file is 14 + 40 + 16 = 70 bytes long. A row of two 24-bit pixels takes 6 bytes and is
  // padded to 8, so two rows make 16.
  put32(14 + 40 + 16), put32(0), put32(14 + 40), put32(40), put32(2), put32(2);
  // One plane and 24 bits per pixel are two 16-bit fields, so they are written as bytes and not
  // through put32.
  bmp += std::string("\x01\x00\x18\x00", 4);
  put32(0), put32(16), put32(2835), put32(2835), put32(0), put32(0);
  bmp += std::string(16, '\x7F');
  write("logo.bmp", bmp);
  qxPresentation* target = newPresentation();
  qxLoadRequest r = request("logo.bmp");
  r.target = reinterpret_cast<qxObject*>(target);
  r.selector = 0;
  ASSERT_EQ(qxLoadPresentation(&r), qxOK);
  EXPECT_EQ(r.resultKind, 5002);
  auto* picture = reinterpret_cast<qxPicture*>(r.result);
  ASSERT_NE(picture, nullptr);
  // The name is the file name without its extension and with a capital first letter, while the
  // path is kept as given.
  EXPECT_STREQ(picture->name, "Logo");
  EXPECT_STREQ(picture->path, path("logo.bmp").c_str());
  EXPECT_NE(picture->dib, 0u);
  // The picture is handed to the caller and not inserted into the target, so it needs its own
  // place among the owned objects.
  owned.push_back(r.result);

  qxLoadRequest preview = request("logo.bmp");
  preview.previewFlag = 1;
  preview.target = reinterpret_cast<qxObject*>(target);
  preview.selector = 0;
  ASSERT_EQ(qxLoadPresentation(&preview), qxOK);
  // A preview load returns a list even for a single picture, unlike the plain load above, which
  // returns the picture itself.
  const std::vector<qxObject*> pictures = objListMembers(preview.result);
  EXPECT_EQ(pictures.size(), 1u);
  qxDisposeObject(preview.result);
  for (qxObject* p : pictures) qxDisposeObject(p);
}

}  // namespace
