/*
 * Checks how an import file's first bytes choose a filter and what the vector and raster imports
 * then do with it. The fixture builds filter folders from the real detector and stub libraries,
 * and installs a ConversionLinks object that collects the meshes, notices and folder questions for
 * the tests to inspect. Most sample files carry a signature the detector recognises, and those to
 * be played follow it with a script for the stub filter. The links, the abort state and the
 * environment variables are shared by the whole process, so they are set before a test and the
 * links and variables are withdrawn after it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <platform/modules.h>

#include "conversion_test_support.h"
#include "filters/filter_codec.h"
#include "filters/filter_host.h"
#include "filters/import_filter_detection.h"
#include "images/host_files.h"
#include "images/scene_context.h"

namespace fs = std::filesystem;

namespace {

// Little files of each kind the detector knows, by their first bytes.
std::string Bytes(std::initializer_list<int> bytes) {
  // Built byte by byte because the signatures contain zeros, at which a string made from a plain
  // literal would end.
  std::string text;
  for (int b : bytes) text += static_cast<char>(b);
  return text;
}

// One polygon of the script filter: its points as CGI point records.
std::string PolygonLine(std::initializer_list<std::pair<double, double>> points) {
  std::ostringstream line;
  line << "1031";
  // Points start at byte 16 and lie 24 bytes apart, with x first and y 8 bytes later. The second
  // point is thus at 40 and 48, and a triangle ends with size=88.
  size_t offset = 16;
  for (auto [x, y] : points) {
    line << ' ' << offset << ":f64=" << x << ' ' << offset + 8 << ":f64=" << y;
    offset += 24;
  }
  line << " size=" << offset << '\n';
  return line.str();
}

// The square ring's two halves in one picture, as the script filter plays it.
std::string RingScript() {
  // Each half is a C-shaped outline of eight points. They touch along x = 2, from y = 0 to 1 and
  // from 3 to 4, and together enclose a 2 x 2 hole in a 4 x 4 square.
  return "1\n3\n518 16:f64=0 24:f64=0 40:f64=4 48:f64=4\n4\n1303 16:u8=9 17:u8=8 18:u8=7\n" +
         PolygonLine({{2, 0}, {0, 0}, {0, 4}, {2, 4}, {2, 3}, {1, 3}, {1, 1}, {2, 1}}) +
         PolygonLine({{2, 0}, {4, 0}, {4, 4}, {2, 4}, {2, 3}, {3, 3}, {3, 1}, {2, 1}}) + "5\n2\n";
}

// A filters folder with the kit's detector, the stub support library and
// the script filter under some of the detector's names.
class ImportDetectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/qnd-detect-XXXXXX";
    root = mkdtemp(pattern);
    const fs::path stubs = QND_FILTER_STUBS;
    fs::create_directory(root / "kit");
    // Stays empty, so that a search for the detector there fails.
    fs::create_directory(root / "none");
    fs::create_directory(root / "odd");
    // The libraries are copied as .so files, though the code under test asks for imstype.dll.
    fs::copy_file(fs::path(QND_FILTER_KIT_DIR) / "imstype.so", root / "kit" / "imstype.so");
    fs::copy_file(stubs / "answering_detector.so", root / "odd" / "imstype.so");
    fs::copy_file(stubs / "ISGDI32.so", root / "kit" / "ISGDI32.so");
    for (const char* name : {"imPS_2.flt", "imCGM2.flt", "imWMF2.flt", "ibtga2.flt", "ibpng2.flt", "ibtif2.flt"})
      fs::copy_file(stubs / "script.flt", root / "kit" / name);
    setenv("QND_FILTER_RECORD", (root / "record.txt").c_str(), 1);
    links.folder = Windows("kit");
    links.viewWidth = links.viewHeight = 4.0;
    // The installed pointer refers to a fixture member, so TearDown has to take it out before the
    // fixture is destroyed.
    InstallFilterLinks(&links);
    // A global: a value left by an earlier test would otherwise carry over into this one.
    AbortState = 0;
  }
  void TearDown() override {
    InstallFilterLinks(nullptr);
    unsetenv("QND_FILTER_RECORD");
    unsetenv("QND_DETECTOR_ANSWER");
    fs::remove_all(root);
  }
  std::string Windows(const char* folder) const { return WindowsFolderName((root / folder).string()); }
  std::string File(const char* name, const std::string& bytes) const {
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is handed on.
    std::ofstream(root / name, std::ios::binary) << bytes;
    return Windows("") + name;
  }

  fs::path root;
  ConversionLinks links;
};

TEST_F(ImportDetectionTest, DetectorAnswersTheEntryOfAnInstalledFilter) {
  std::string tga = Bytes({0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 24, 0}) + "abc";
  std::string tiff = Bytes({'I', 'I', '*', 0, 8, 0, 0, 0});
  std::string cgm = Bytes({0x00, 0x22, 'a', 'b'});
  std::string wmf = Bytes({0xD7, 0xCD, 0xC6, 0x9A, 0, 0});
  std::string bmp = "BM" + std::string(60, '\0');
  struct Case {
    const char* name;
    std::string bytes;
    int index;
    const char* filter;
  } cases[] = {
      {"a.tga", tga, 46, "ibTGA2.flt"},
      {"a.ps", "%!PS-Adobe-3.0\n", 36, "imPS_2.flt"},
      {"a.ai", "%!PS-Adobe-2.0 EPSF-1.2\n%%Creator: Adobe Illustrator(TM) 1.2\n", 36, "imPS_2.flt"},
      {"a.png", "\x89PNG\r\n\x1A\n....", 7, "ibPNG2.flt"},
      {"a.tif", tiff, 9, "ibTIF2.flt"},
      {"a.cgm", cgm, 14, "imCGM2.flt"},
      {"a.wmf", wmf, 39, "imWMF2.flt"},
      {"a.bmp", bmp, 0xFFFF, ""},  // no BMP filter in the folder
      {"a.txt", "hello, world", 0xFFFF, ""},
      {"empty", "", 0xFFFF, ""},
  };
  // The detector is first called directly for its raw index; DetectImportFilter must then turn the
  // same answer into a name.
  const HMODULE detector = LoadLibraryA((links.folder + "imstype.dll").c_str());
  ASSERT_TRUE(detector);
  auto sniff = platform::ProcAs<filter_abi::FileTypeInstalledProc>(GetProcAddress(detector, "IMSGetFileTypeInstalled"));
  ASSERT_TRUE(sniff);
  for (const Case& c : cases) {
    const std::string path = File(c.name, c.bytes);
    // The table's size is passed in bytes, not entries: 48 candidates, so valid indices run from 0
    // to 47.
    EXPECT_EQ(sniff(0, path.c_str(), FileTypeCandidates(), 48 * sizeof(filter_abi::FileTypeCandidate), 0, 0),
              c.index)
        << c.name;
    std::string filter = "stale";
    // Returns 1 even where nothing matches: the result says that the detector ran, and an empty
    // name that no filter fits. The name has the table's spelling, ibTGA2.flt, although the file
    // on disk is ibtga2.flt. Starting from "stale" proves that the string is overwritten.
    EXPECT_EQ(DetectImportFilter(links.folder.c_str(), path.c_str(), &filter), 1) << c.name;
    EXPECT_EQ(filter, c.filter) << c.name;
  }
  FreeLibrary(detector);
  EXPECT_TRUE(links.folderQuestions.empty());
}

TEST_F(ImportDetectionTest, MissingDetectorIsReportedWithItsPath) {
  std::string filter = "stale";
  const std::string folder = Windows("none");
  EXPECT_EQ(DetectImportFilter(folder.c_str(), File("a.ps", "%!PS\n").c_str(), &filter), 0);
  EXPECT_EQ(filter, "");
  // The question carries the full path of the library sought, not just the folder.
  EXPECT_EQ(links.folderQuestions, (std::vector<std::string>{folder + "imstype.dll"}));
}

TEST_F(ImportDetectionTest, AnswersOutsideTheTableNameNoFilter) {
  const std::string folder = Windows("odd"), path = File("a.ps", "%!PS\n");
  // 47 is the last entry and 48 the first value past it; 65535 is the 0xFFFF that stands for no
  // match. The folder holds no imNAP2.flt, so the name comes from the table without a look at the
  // disk.
  const std::pair<const char*, const char*> cases[] = {{"60", ""}, {"48", ""}, {"65535", ""}, {"47", "imNAP2.flt"}};
  for (auto [answer, expected] : cases) {
    setenv("QND_DETECTOR_ANSWER", answer, 1);
    std::string filter;
    EXPECT_EQ(DetectImportFilter(folder.c_str(), path.c_str(), &filter), 1) << answer;
    EXPECT_EQ(filter, expected) << answer;
  }
}

TEST_F(ImportDetectionTest, PostScriptJoinsPolygonsAndCgmDoesNot) {
  struct Case {
    const char* name;
    // Ends in a newline, so the script that follows begins on a line of its own.
    std::string magic;
    size_t objects;
  } cases[] = {{"ring.ps", "%!PS-Adobe-3.0\n", 1}, {"ring.cgm", Bytes({0x00, 0x22, '\n'}), 2}};
  for (const Case& c : cases) {
    // The links go on collecting from one import to the next, so the counts below need a fresh
    // start.
    links.meshes.clear();
    links.notices.clear();
    EXPECT_EQ(RunVectorImport(File(c.name, c.magic + RingScript()).c_str()), 0) << c.name;
    EXPECT_EQ(links.meshes.size(), c.objects) << c.name;
    EXPECT_EQ(links.notices, (std::vector<int>{12, 15, 13})) << c.name;
  }
}

// The comparison respects case, so a PostScript filter named in other letters falls back to the
// vector mode and its polygons stay separate.
TEST(ImportModeTest, OnlyTheExactPostScriptNameJoins) {
  EXPECT_EQ(ImportModeForFilter("imPS_2.flt"), import_mode::kPostScript);
  for (const char* name : {"imps_2.flt", "IMPS_2.FLT", "imCGM2.flt", "imWMF2.flt"})
    EXPECT_EQ(ImportModeForFilter(name), import_mode::kVector) << name;
}

TEST_F(ImportDetectionTest, ThreePicturesConvertInFileOrder) {
  // Each picture has its number, 1 to 3, as the first colour byte, which comes back as the low
  // byte of the mesh colour and so reveals the order.
  std::string script = "%!PS\n1\n";
  for (int i = 1; i <= 3; ++i)
    script += "3\n518 16:f64=0 24:f64=0 40:f64=4 48:f64=4\n4\n1303 16:u8=" + std::to_string(i) + "\n" +
              PolygonLine({{0, 0}, {1, 0}, {1, 1}}) + "5\n";
  EXPECT_EQ(RunVectorImport(File("three.ps", script + "2\n").c_str()), 0);
  ASSERT_EQ(links.meshes.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(links.meshes[static_cast<size_t>(i)].colour & 0xFF, i + 1);
}

TEST_F(ImportDetectionTest, NoFilterImportsNothingAndFailuresAreReturned) {
  // A file no filter fits is not an error: the result is 0, and no notice is sent because no
  // import starts.
  EXPECT_EQ(RunVectorImport(File("a.txt", "plain text").c_str()), 0);
  EXPECT_TRUE(links.notices.empty());
  EXPECT_TRUE(links.meshes.empty());

  // Escape while the filter plays stops it with its own failure result.
  links.abortAtPump = 1;
  const std::string path = File("stop.ps", "%!PS\n1\n3\n4\n" + PolygonLine({{0, 0}, {1, 0}, {1, 1}}));
  EXPECT_EQ(RunVectorImport(path.c_str()), 9);
  // A stopped import sends the same notices as a completed one, the closing 13 included.
  EXPECT_EQ(links.notices, (std::vector<int>{12, 15, 13}));
  EXPECT_TRUE(links.meshes.empty());
}

TEST_F(ImportDetectionTest, RasterImportWithoutAPictureFails) {
  // The script filter standing for the TGA importer: a picture with no
  // raster ends in success, a stop on Escape in the filter's failure.
  struct Case {
    int abortAtPump;
    int32_t result;
  } cases[] = {{0, 1}, {1, 9}};
  // The script opens and closes a picture with nothing in it. The filter itself succeeds, yet the
  // import must answer 1, or a caller would take 0 to mean that an image exists.
  const std::string path = File("empty.tga", "1\n3\n4\n5\n2\n");
  for (const Case& c : cases) {
    links.abortAtPump = c.abortAtPump;
    // The links count pumps across runs, so the count is reset for abortAtPump to mean the same in
    // each case.
    links.pumps = 0;
    links.notices.clear();
    std::unique_ptr<FilterCodec> image;
    EXPECT_EQ(RunRasterImport(1, path.c_str(), &image), c.result) << c.abortAtPump;
    EXPECT_EQ(image, nullptr);
    EXPECT_EQ(links.notices, (std::vector<int>{12, 13}));
  }
}

}  // namespace
