/*
 * Runs imports and exports through stub filter libraries and compares the calls they received with
 * the expected ones. The host finds the stubs in the folder named by the links, the stubs append
 * lines to the file named by QND_FILTER_RECORD, and questions and notices end up in AskingSurface.
 * Reading the record also deletes it, so each check sees just the calls made since the last one.
 * Further environment variables make the stubs fail on purpose; they hold for the whole process
 * and have to be unset again.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include <platform/memory.h>
#include <platform/profile.h>
#include <platform/sync.h>
#include <platform/user/message_box.h>

#include "cgi_test_support.h"
#include "filters/filter_codec.h"
#include "filters/filter_exporters.h"
#include "filters/filter_host.h"
#include "images/host_files.h"
#include "images/image_buffer.h"
#include "images/message_records.h"

namespace fs = std::filesystem;

namespace {

// Acts as the active view: it notes the codes of questions and messages in order and answers each
// question with 0.
class AskingSurface : public ImageBase {
 public:
  void GetSize(int size[2]) override { size[0] = size[1] = 1; }
  int AskUser(PointerArray2* question) override {
    asked.push_back(question->code);
    return 0;
  }
  void HandleMessage(PointerArray* message) override { notified.push_back(message->code); }
  std::vector<int> asked;
  std::vector<int> notified;
};

// A filters folder of stubs: the recording filter under the import and
// export names, the minimal one as the BMP importer, the recording support
// library; and a second folder without the support library.
class FilterHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name into its argument, which therefore has to be a writable array.
    char pattern[] = "/tmp/qnd-filters-XXXXXX";
    root = mkdtemp(pattern);
    const fs::path stubs = QND_FILTER_STUBS;
    fs::create_directory(root / "kit");
    fs::create_directory(root / "bare");
    // Copied to the first folder only; the second gets filters that lack their support library.
    fs::copy_file(stubs / "ISGDI32.so", root / "kit" / "ISGDI32.so");
    for (const char* name : {"ibpng2.flt", "ibtif2.flt", "ebjpg2.flt", "ebtga2.flt", "ebbmp2.flt", "ebpng2.flt",
                             "ebtif2.flt"}) {
      fs::copy_file(stubs / "recording.flt", root / "kit" / name);
      fs::copy_file(stubs / "recording.flt", root / "bare" / name);
    }
    fs::copy_file(stubs / "minimal.flt", root / "kit" / "ibbmp2.flt");
    fs::copy_file(stubs / "script.flt", root / "kit" / "imcgm9.flt");
    // Only the name is set here. Until a stub has written a line the file does not exist, and
    // Record returns an empty list.
    record = root / "record.txt";
    setenv("QND_FILTER_RECORD", record.c_str(), 1);
    // Tests append file names directly, so the folder name ends in a separator.
    kit = WindowsFolderName((root / "kit").string());
    links.folder = kit;
    links.surface = &surface;
    InstallFilterLinks(&links);
    // Recorded message boxes outlive a fixture and would be counted in the next test.
    platform::user::ClearMessageBoxRecord();
  }
  void TearDown() override {
    InstallFilterLinks(nullptr);
    // Unset here as well as in the tests, because a failed ASSERT leaves a test before its own
    // unsetenv.
    for (const char* name : {"QND_FILTER_RECORD", "QND_FILTER_FAIL_AT", "QND_FILTER_NO_SETUP", "QND_FILTER_NO_CGI"})
      unsetenv(name);
    fs::remove_all(root);
  }
  // Lines of the support library begin with a function number, which is how supportOnly picks them
  // out.
  std::vector<std::string> Record(bool supportOnly = false) {
    std::vector<std::string> lines;
    std::ifstream in(record);
    for (std::string line; std::getline(in, line);)
      if (!supportOnly || (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0])))) lines.push_back(line);
    // Deleting the file makes the next call return only newer lines.
    fs::remove(record);
    return lines;
  }
  // The script filter's answers, without the support library's lines.
  std::vector<std::string> Answers() {
    std::vector<std::string> lines = Record();
    // An answer line has the form "518 -> -1"; lines without the arrow are dropped.
    std::erase_if(lines, [](const std::string& line) { return line.find(" -> ") == std::string::npos; });
    return lines;
  }
  // Gives an empty string when the file or the key is missing. It looks in kit, so a test that
  // moves links.folder has to move kit too.
  std::string Ini(const char* file, const char* key) {
    char value[64] = {};
    GetPrivateProfileStringA("Standard Options", key, "", value, sizeof value, (kit + file).c_str());
    return value;
  }
  // Writes a 3 x 2 picture of the pixel code through a filter codec of the format.
  int Export(int format, uint16_t code, void (*options)(FilterCodec&) = nullptr) {
    PaletteRef palette = PaletteRef::Make(0);
    // Entry i holds i, i + 1 and i + 2 with the red value last, so entry 15 is red 17, green 16,
    // blue 15.
    for (int i = 0; i < 256; ++i) palette->entries[i] = {uint8_t(i), uint8_t(i + 1), uint8_t(i + 2), 0};
    // All 256 entries are filled but 16 count as used, which makes entry 15 the last used one.
    palette->colourCount = 16;
    PixelFormat pixels = code == pixel_code::kIndexed8 ? PixelFormat(code, palette.get()) : PixelFormat(code);
    ImageBuffer image(ImageDesc{3, 2, pixels, 1.0, 0});
    for (int y = 0; y < 2; ++y) {
      uint8_t* row = image.GetRowAddress(y);
      // Each byte is 10 * y + i + 1. At four bytes a pixel, row 0 holds 1 to 12 and row 1 holds 11
      // to 22.
      for (int i = 0; i < 3 * pixels.BytesPerPixel(); ++i) row[i] = static_cast<uint8_t>(10 * y + i + 1);
    }
    FilterCodec codec(output.c_str(), format);
    // Options are set before the header is written.
    if (options) options(codec);
    codec.WriteHeader(3, 2, 1.0, &pixels, 0, 72);
    PixelFormat own;
    image.GetPixelFormat(&own);
    // Only the result of WriteImage reaches the test; that of WriteHeader is not looked at.
    return codec.WriteImage(&image, &own);
  }

  fs::path root;
  fs::path record;
  std::string kit;
  // Tests change this before calling Export, so that the extension fits the format.
  std::string output = "C:\\out\\picture.png";
  RecordingLinks links;
  AskingSurface surface;
  MetaPictureBuilder builder{import_mode::kRaster};
};

bool StartsWith(const std::string& line, const std::string& start) { return line.rfind(start, 0) == 0; }

TEST_F(FilterHostTest, ImportLoadsSetsUpRunsAndUnloadsInReverse) {
  EXPECT_EQ(RunImportFilter(0, 0, &builder, (kit + "ibpng2.flt").c_str(), "C:\\pic.png"), 0);
  const std::vector<std::string> lines = Record();
  // Stops the test here if lines are missing, since the checks below index into the list.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "load support");
  EXPECT_EQ(lines[1], "load filter");
  EXPECT_EQ(lines[2], "CreateSetup 0 0 0 0");
  EXPECT_TRUE(StartsWith(lines[3], "EscapeSetup 2147483655 82 4 ")) << lines[3];
  // The last field differs from run to run, so the test asks only that it is not 0.
  EXPECT_NE(lines[3], "EscapeSetup 2147483655 82 4 0");
  EXPECT_EQ(lines[4], "ImportFile 0 '' '' C:\\pic.png setup 2147483655 kind 2 driver");
  EXPECT_EQ(lines[5], "DestroySetup 2147483655");
  EXPECT_EQ(lines[6], "unload filter");
  EXPECT_EQ(lines[7], "unload support");
}

TEST_F(FilterHostTest, RunsFailWithMinusOneBeforeTheFilterIsCalled) {
  struct Case {
    std::string path;
    const char* setting;
    std::vector<std::string> expected;
  };
  const std::string bare = WindowsFolderName((root / "bare").string());
  // Whatever was loaded before the failure is unloaded again. Without the support library nothing
  // is loaded, an absent filter is noticed after the support library is in, and a failed
  // CreateSetup gets no DestroySetup.
  const std::vector<Case> cases = {
      {bare + "ibpng2.flt", nullptr, {}},
      {"absent.flt", nullptr, {}},
      {kit + "ibgif2.flt", nullptr, {"load support", "unload support"}},
      {kit + "ibpng2.flt", "QND_FILTER_NO_SETUP",
       {"load support", "load filter", "CreateSetup 0 0 0 0", "unload filter", "unload support"}},
  };
  for (const Case& c : cases) {
    if (c.setting) setenv(c.setting, "1", 1);
    EXPECT_EQ(RunImportFilter(0, 0, &builder, c.path.c_str(), "C:\\pic.png"), -1) << c.path;
    // The whole record is compared, so an extra call fails the test as well as a missing one.
    EXPECT_EQ(Record(), c.expected) << c.path;
    if (c.setting) unsetenv(c.setting);
  }
  EXPECT_EQ(LoadGdiSupport(nullptr), 0u);
}

TEST_F(FilterHostTest, MissingOptionalEntriesAreSkipped) {
  EXPECT_EQ(RunImportFilter(0, 0, &builder, (kit + "ibbmp2.flt").c_str(), "C:\\pic.bmp"), 0);
  const std::vector<std::string> lines = Record();
  // Two lines fewer than with the full stub: this filter logs neither EscapeSetup nor
  // DestroySetup, and the import still succeeds.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[2], "CreateSetup 0 0 0 0");
  EXPECT_TRUE(StartsWith(lines[3], "ImportFile")) << lines[3];
  EXPECT_EQ(lines[5], "unload support");
}

TEST_F(FilterHostTest, AQuestionStopsTheFilterAtItsNextProgressReport) {
  // 77 is handed back unchanged, apart from both success and the host's own -1.
  EXPECT_EQ(RunImportFilter(0, 0, &builder, (kit + "ibpng2.flt").c_str(), "C:\\question.png"), 77);
  const std::vector<std::string> lines = Record();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "question 1"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "stopped at 0"), lines.end());
}

TEST_F(FilterHostTest, AScriptedStreamFillsThePictureModel) {
  {
    // The inner scope closes the script, and so flushes it, before the filter reads it.
    std::ofstream script(root / "picture.txt");
    // Each line is one function: its code, then its parameters as offset:type=value. The stub
    // takes the imported file as its script.
    script << "1\n3\n518 16:f64=0 24:f64=0 40:f64=100 48:f64=50\n4\n"
              "1303 16:u8=10 17:u8=20 18:u8=30\n"
              "1031 16:f64=0 24:f64=0 40:f64=10 48:f64=0 64:f64=0.0004 72:f64=0.0002 88:f64=10 96:f64=10 size=112\n"
              "1298 16:i16=1 18:i16=2\n"
              "1028 16:f64=5 24:f64=6 40:i16=0 44:i32=2 48:text=Hi\n"
              "1030 16:i16=1 20:i32=1 24:text=!\n"
              "1033 88:i32=1 92:i32=1 96:i32=8 102:i32=0\n"
              "5\n2\n";
  }
  MetaPictureBuilder vector(import_mode::kVector);
  const std::string file = WindowsFolderName(root.string()) + "picture.txt";
  EXPECT_EQ(RunImportFilter(0, 0, &vector, (kit + "imcgm9.flt").c_str(), file.c_str()), 0);
  for (const std::string& line : Answers()) EXPECT_TRUE(line.ends_with("-> 0")) << line;
  ASSERT_EQ(vector.PictureCount(), 1);
  auto* picture = dynamic_cast<MetaPicture*>(vector.TopLevel()[0].get());
  EXPECT_EQ(picture->extent->corners.x2, 100.0);
  // The polygon and the text group. The cell array adds no child in vector mode and only sets the
  // raster mark checked below.
  ASSERT_EQ(picture->Children().size(), 2u);
  auto* polygon = dynamic_cast<MetaPolygon*>(picture->Children()[0].get());
  ASSERT_NE(polygon, nullptr);
  // The third of the four points, (0.0004, 0.0002), lies next to the first and is left out.
  EXPECT_EQ(polygon->points.size(), 3u);
  // The colour of function 1303 is applied to the polygon that follows it.
  EXPECT_EQ(polygon->fill, (MetaRgb{10, 20, 30}));
  auto* text = dynamic_cast<MetaTextGroup*>(picture->Children()[1].get());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Children().size(), 2u);
  EXPECT_EQ(vector.HasRaster(), 1);
  // Ending the picture has taken it off the container stack.
  EXPECT_EQ(vector.TopContainer(), nullptr);

  // Escape seen by the message pump after the third function: it is answered
  // -1 and the filter ends with its own result.
  links.pumps = 0;
  links.abortAtPump = 3;
  MetaPictureBuilder stopped(import_mode::kVector);
  EXPECT_EQ(RunImportFilter(0, 0, &stopped, (kit + "imcgm9.flt").c_str(), file.c_str()), 9);
  EXPECT_EQ(Answers(), (std::vector<std::string>{"1 -> 0", "3 -> 0", "518 -> -1"}));
  // The count stays at 3 or more, so without this reset the next run would be aborted at once.
  links.abortAtPump = 0;

  {
    std::ofstream script(root / "picture.txt");
    script << "1\nprogress 2\nprogress 1\nprogress 0\n3\n";
  }
  MetaPictureBuilder asked(import_mode::kVector);
  EXPECT_EQ(RunImportFilter(0, 0, &asked, (kit + "imcgm9.flt").c_str(), file.c_str()), 8);
  // After progress 2 has been answered with 1, the later reports get 1 as well. Function 3 has no
  // answer line, so the filter stopped before reaching it.
  EXPECT_EQ(Answers(), (std::vector<std::string>{"1 -> 0", "progress 2 -> 1", "progress 1 -> 1", "progress 0 -> 1"}));
}

TEST_F(FilterHostTest, ProgressAnswers) {
  // The block carries the progress state from one call to the next and is passed by its handle.
  const uint32_t status = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 60);
  struct Step {
    int kind, subkind, answer;
  };
  // The order matters. Kind 1 answers 0 before the kind 3 question and 1 after it. Of the two 0/0
  // reports near the end the first answers 1 and the second 0, so the stop is reported once and
  // then forgotten.
  for (const Step s : {Step{0, 0, 0}, Step{1, 0, 0}, Step{3, 0, 1}, Step{1, 0, 1}, Step{0, 5, 0}, Step{9, 0, 1},
                       Step{0, 0, 1}, Step{0, 0, 0}, Step{2, 1, 1}})
    EXPECT_EQ(FilterProgress(status, s.kind, s.subkind, 0, 0, 0, 0), s.answer) << s.kind << "/" << s.subkind;
  GlobalFree(status);
  // With no status block there is no state to consult, and kind 2 answers 0.
  EXPECT_EQ(FilterProgress(0, 2, 0, 0, 0, 0, 0), 0);
}

TEST_F(FilterHostTest, TheTwentyFourBitExporterPlaysThePictureTopRowFirst) {
  ASSERT_EQ(Export(9, pixel_code::kRgb24), 0);
  std::vector<std::string> lines = Record();
  std::vector<std::string> escapes, support;
  for (const std::string& line : lines) {
    // Setup escapes and support calls are compared separately, so their order relative to each
    // other is not checked.
    if (StartsWith(line, "EscapeSetup")) escapes.push_back(line);
    if (std::isdigit(static_cast<unsigned char>(line[0]))) support.push_back(line);
  }
  EXPECT_EQ(escapes, (std::vector<std::string>{"EscapeSetup 2147483655 9 4 146", "EscapeSetup 2147483655 63 4 0"}));
  // The pixels are (1, 2, 3), (5, 6, 7), (9, 10, 11) in memory order; PNG keeps that order.
  const std::vector<std::string> expected = {
      "280 set",
      "267 C:\\out\\picture.png '' 0 2147483655 driver 17476",
      "269 C:\\out\\picture.png",
      "5 PICTURE 1",
      "22 0", "23 32", "25 8", "26 8", "27 8", "62 32",
      "44 1 0.352778",
      "51 0,1 2,0",
      "274 0,1 2,0",
      "6",
      "221 1 Symbol 1",
      "52 0 0 0",
      "118 0,0 2,1 2,0 3x2 -24 3 0",
      "92 0,0 2,1 2,0 3x1 -24 1 1,2,3,5,6,7,9,10,11",
      "92 0,1 2,2 2,1 3x1 -24 1 11,12,13,15,16,17,19,20,21",
      "119", "222", "7", "270", "271", "272"};
  // Each picture row is sent as a 92 line of its own, without the fourth byte of each pixel: row 0
  // holds 1 to 12, of which 4, 8 and 12 are missing.
  EXPECT_EQ(support, expected);

  // BMP reverses each pixel's bytes, is written uncompressed and sends no interlace.
  output = "C:\\out\\picture.bmp";
  ASSERT_EQ(Export(4, pixel_code::kRgb24, [](FilterCodec& c) { c.SetBmpCompression(1); }), 0);
  lines = Record();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "92 0,0 2,1 2,0 3x1 -24 1 3,2,1,7,6,5,11,10,9"), lines.end());
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](auto& l) { return StartsWith(l, "EscapeSetup"); }), 1);
  // 224 is written even though the codec was given compression 1.
  EXPECT_EQ(Ini("ebbmp2.ini", "Compression Mode"), "224");
}

TEST_F(FilterHostTest, OptionFilesAndEscapesPerExporter) {
  // A folder without the support library: the option file is still written
  // first, and the write fails with the missing-filter message.
  links.folder = WindowsFolderName((root / "bare").string());
  // Ini reads from kit, so it has to follow the links to the other folder.
  kit = links.folder;
  output = "C:\\out\\p.tga";
  EXPECT_EQ(Export(1, pixel_code::kIndexed8, [](FilterCodec& c) { c.SetTgaCompression(1); }), 1);
  EXPECT_EQ(Ini("ebtga2.ini", "Bitmap Mode"), "221");
  EXPECT_EQ(Ini("ebtga2.ini", "Compression Mode"), "228");
  EXPECT_EQ(surface.asked, std::vector<int>{15});
  // Nothing was loaded, so the two options above were written before the libraries were looked
  // for.
  EXPECT_TRUE(Record().empty());

  links.folder = kit = WindowsFolderName((root / "kit").string());
  output = "C:\\out\\p.jpg";
  ASSERT_EQ(Export(7, pixel_code::kRgb24, [](FilterCodec& c) {
              c.SetJpegQuality(85);
              c.SetJpegProgressive(1);
            }),
            0);
  EXPECT_EQ(Ini("ebjpg2.ini", "Color Format"), "212");
  EXPECT_EQ(Ini("ebjpg2.ini", "Quality"), "85");
  EXPECT_EQ(Ini("ebjpg2.ini", "Operation"), "246");
  std::vector<std::string> lines = Record();
  // JPEG settings travel through the option file alone.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](auto& l) { return StartsWith(l, "EscapeSetup"); }), 0);

  // The paletted exporter: colour format 145, transparency with its colour,
  // indices with a colour table and the last used entry as background.
  output = "C:\\out\\p.png";
  // 0x0A141E splits into 10, 20 and 30, the colour sent with escape 65.
  ASSERT_EQ(Export(9, pixel_code::kIndexed8, [](FilterCodec& c) { c.SetPngOption(1, IntPair{0x0A141E, 0}); }), 0);
  lines = Record();
  // "52 17 16 15" is palette entry 15, the last of the 16 used ones, with red first. The 154 line
  // offers all 256 entries, and the 92 line carries one index byte a pixel.
  for (const char* line : {"EscapeSetup 2147483655 9 4 145", "EscapeSetup 2147483655 65 4 1 10 20 30",
                           "EscapeSetup 2147483655 63 4 0", "46 0", "52 17 16 15", "154 0 256 3,2,1",
                           "92 0,0 2,1 2,0 3x1 -8 1 1,2,3"})
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;

  // A TIFF export left at the default compression writes compressed.
  output = "C:\\out\\p.tif";
  ASSERT_EQ(Export(2, pixel_code::kGrey8), 0);
  EXPECT_EQ(Ini("ebtif2.ini", "Compression Mode"), "225");
  lines = Record();
  // A grey pixel is sent as 24 bits with its value repeated: 1, 2, 3 becomes 1,1,1,2,2,2,3,3,3.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "92 0,0 2,1 2,0 3x1 -24 1 1,1,1,2,2,2,3,3,3"), lines.end());
  // One-bit images are refused with the codec's own error, not with the general failure 1.
  EXPECT_EQ(Export(2, pixel_code::kIndexed1), codec_error::kFormatNotSupported);
}

TEST_F(FilterHostTest, AnExportWaitsWhileAnotherProgramHoldsItsOptionFile) {
  // Another program is exporting an uncompressed TIFF.
  // The name is the machine's: a program that already holds it is waited for.
  HANDLE other = CreateMutexA(nullptr, FALSE, (std::string(kOptionFileMutexPrefix) + "ebtif2.ini").c_str());
  ASSERT_NE(other, 0u);
  // Compared with WAIT_FAILED only, so a mutex abandoned by an earlier owner is accepted too.
  ASSERT_NE(WaitForSingleObject(other, INFINITE), WAIT_FAILED);
  WritePrivateProfileStringA("Standard Options", "Compression Mode", "224", (kit + "ebtif2.ini").c_str());
  output = "C:\\out\\p.tif";
  // A mutex belongs to a thread and its owner may take it again without waiting, so the export has
  // to run on another thread to be held up.
  auto exported = std::async(std::launch::async, [this] { return Export(2, pixel_code::kGrey8); });
  // For as long as it runs, its options stay as it wrote them.
  EXPECT_EQ(exported.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
  EXPECT_EQ(Ini("ebtif2.ini", "Compression Mode"), "224");
  // Has to come before get(), which would otherwise wait for an export that is itself waiting for
  // this mutex.
  ReleaseMutex(other);
  EXPECT_EQ(exported.get(), 0);
  EXPECT_EQ(Ini("ebtif2.ini", "Compression Mode"), "225");
  // The export let the file go when it ended.
  EXPECT_EQ(WaitForSingleObject(other, INFINITE), WAIT_OBJECT_0);
  ReleaseMutex(other);
  CloseHandle(other);
}

TEST_F(FilterHostTest, AFailedOutputStepFailsTheWrite) {
  struct Case {
    const char* failAt;
    const char* setting;
    const char* box;
    std::vector<std::string> tail;
  };
  // failAt is the number of the support function that fails, and tail lists the calls from there
  // on. The deeper the failure, the more is closed: 269 is followed by 271 and 272 only, 5 also by
  // 270, and 6 also by 7. A failing 7 shows no box.
  const std::vector<Case> cases = {
      {"269", nullptr, "ERROR: C_OpenDevice", {"269 C:\\out\\picture.png", "271", "272"}},
      {"5", nullptr, "ERROR: C_BeginPic", {"5 PICTURE 1", "270", "271", "272"}},
      {"6", nullptr, "ERROR: C_BeginPicBody", {"6", "7", "270", "271", "272"}},
      {"7", nullptr, nullptr, {"7", "270", "271", "272"}},
      {"0", "QND_FILTER_NO_CGI", "ERROR: C_OpenCGI", {}},
  };
  for (const Case& c : cases) {
    setenv("QND_FILTER_FAIL_AT", c.failAt, 1);
    if (c.setting) setenv(c.setting, "1", 1);
    // Both lists would otherwise still hold the question and the box of the previous case.
    surface.asked.clear();
    platform::user::ClearMessageBoxRecord();
    EXPECT_EQ(Export(9, pixel_code::kRgb24), 1) << c.failAt;
    EXPECT_EQ(surface.asked, std::vector<int>{19}) << c.failAt;
    const auto boxes = platform::user::RecordedMessageBoxes();
    if (c.box) {
      ASSERT_EQ(boxes.size(), 1u) << c.failAt;
      EXPECT_EQ(boxes[0].text, c.box);
      EXPECT_EQ(boxes[0].caption, "exp_file");
    } else {
      EXPECT_TRUE(boxes.empty());
    }
    std::vector<std::string> support = Record(true);
    // Drops the calls before the failing one, which are the same as in a successful export.
    if (support.size() > c.tail.size()) support.erase(support.begin(), support.end() - c.tail.size());
    EXPECT_EQ(support, c.tail) << c.failAt;
    if (c.setting) unsetenv(c.setting);
  }
}

TEST_F(FilterHostTest, ReadingRunsTheFilterOnceAndPassesRowsOn) {
  FilterCodec reader("C:\\raster.tif", 2);
  int width = 0, height = 0;
  double aspect = 0;
  PixelFormat format;
  // The second pass has to give the same size without another run of the filter.
  for (int read = 0; read < 2; ++read) {
    ASSERT_EQ(reader.ReadHeader(&width, &height, &aspect, &format), 0);
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 1);
  }
  const std::vector<std::string> lines = Record();
  // One ImportFile line for two header reads: the second was answered from the image already held.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](auto& l) { return StartsWith(l, "ImportFile"); }), 1);
  // The busy notice and its end were sent once, for the one run.
  EXPECT_EQ(surface.notified, (std::vector<int>{12, 13}));
  uint8_t row[8] = {};
  const PixelFormat rgb(pixel_code::kRgb24);
  ASSERT_EQ(reader.ReadRows(0, 1, row, &rgb), 0);
  // Two pixels of four bytes each, with alpha 0 in the last.
  EXPECT_EQ((std::vector<int>(row, row + 8)), (std::vector<int>{30, 20, 10, 0, 60, 50, 40, 0}));

  // A filter that reports success without a raster leaves no image: a failure.
  FilterCodec empty("C:\\nothing.tif", 2);
  // The filter itself answers 0 here; the missing raster is what turns the result into 1.
  EXPECT_EQ(empty.ReadHeader(&width, &height, &aspect, &format), 1);
}

TEST_F(FilterHostTest, FilterResultsBecomeMessagesAndCodecResults) {
  struct Case {
    int32_t result;
    bool writing;
    int codec;
    std::vector<int> asked;
  };
  // The writing flag matters for an ordinary failure: 5 asks question 19 when writing and nothing
  // when reading, and the codec result is 1 both times.
  for (const Case& c : {Case{0, true, 0, {}}, Case{-1, false, 1, {15}}, Case{-24, false, 4, {17}},
                       Case{18176, false, 2, {18}}, Case{5, true, 1, {19}}, Case{5, false, 1, {}}}) {
    surface.asked.clear();
    EXPECT_EQ(FilterResultToCodec(c.result, c.writing), c.codec) << c.result;
    EXPECT_EQ(surface.asked, c.asked) << c.result;
  }
  links.surface = nullptr;
  // Without an active view no question can be put, yet the result is still translated.
  EXPECT_EQ(FilterResultToCodec(-1, true), 1);
}

}  // namespace
