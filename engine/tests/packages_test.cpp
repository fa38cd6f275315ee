// The web package's segments, manifest and upload list, and the player
// package around a stand-in player program; implode segments are checked
// with StormLib's explode.
#include <fcntl.h>
#include <platform/core.h>
#include <sys/file.h>
#include <unistd.h>
#include <platform/modules.h>
#include <platform/wall_clock.h>
#include <qndtest/outside_tools.h>
#include <qndul50/streams.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "errors/error_state.h"
#include "internal/host_path.h"
#include "errors/message_box.h"
#include "model/records.h"
#include <qnden50/objects.h>
#include "save_fixture.h"
#include "spsave/packages.h"

// Declared by hand with C linkage, which does not check parameter types at link time, so this has
// to match StormLib's definition exactly.
extern "C" unsigned int explode(unsigned int (*read)(char* buf, unsigned int* size, void* param),
                                void (*write)(char* buf, unsigned int* size, void* param), char* work, void* param);

namespace {

using Bytes = std::vector<uint8_t>;

// Carries the state of one explode call through its param pointer. input is only a view, so the
// bytes behind it must outlive the call.
struct Pipe {
  std::span<const uint8_t> input;
  size_t read = 0;
  Bytes output;
};

unsigned int ReadPiece(char* buf, unsigned int* size, void* param) {
  Pipe& pipe = *static_cast<Pipe*>(param);
  // Gives out no more than is left. Once the input is used up this is 0, which tells explode that
  // there is nothing more to read.
  const size_t n = std::min<size_t>(*size, pipe.input.size() - pipe.read);
  std::copy_n(pipe.input.data() + pipe.read, n, buf);
  pipe.read += n;
  return static_cast<unsigned int>(n);
}

void WritePiece(char* buf, unsigned int* size, void* param) {
  static_cast<Pipe*>(param)->output.insert(static_cast<Pipe*>(param)->output.end(), buf, buf + *size);
}

// The blocks of a flag-1 segment ({packed size, plain size} then the packed
// bytes), each exploded by StormLib.
std::optional<Bytes> ExplodeBlocks(std::span<const uint8_t> blocks) {
  Bytes out;
  size_t at = 0;
  auto dword = [&](size_t p) {
    // Sizes are stored low byte first. The top byte is widened to unsigned before the shift,
    // because a value of 0x80 or more shifted by 24 would not fit an int.
    return static_cast<uint32_t>(blocks[p]) | blocks[p + 1] << 8 | blocks[p + 2] << 16 | static_cast<uint32_t>(blocks[p + 3]) << 24;
  };
  // Fewer than 8 bytes at the end cannot hold a block header; the loop stops and the final test
  // reports the leftover as a failure.
  while (at + 8 <= blocks.size()) {
    uint32_t packed = dword(at), plain = dword(at + 4);
    at += 8;
    // The packed size comes from the data, so it is checked before subspan, which requires the
    // range to lie inside the input.
    if (at + packed > blocks.size()) return std::nullopt;
    std::vector<char> work(64 * 1024);
    Pipe pipe;
    pipe.input = blocks.subspan(at, packed);
    // A block counts only if it unpacks without an error and to exactly the plain size it
    // announced.
    if (explode(ReadPiece, WritePiece, work.data(), &pipe) != 0 || pipe.output.size() != plain) return std::nullopt;
    out.insert(out.end(), pipe.output.begin(), pipe.output.end());
    at += packed;
  }
  return at == blocks.size() ? std::optional(out) : std::nullopt;
}

// A BMP file's first bytes then `random` random bytes and zeros up to `size`.
std::string Picture(size_t size, size_t random, unsigned seed) {
  std::string data(size, '\0');
  // A fixed seed gives the same bytes on each run, so the packed sizes the tests compare stay the
  // same. Random bytes hardly pack and zeros pack well, so the share of random bytes sets the
  // ratio.
  std::mt19937 rng(seed);
  for (size_t i = 0; i < random && i < size; ++i) data[i] = static_cast<char>(rng());
  const char header[] = "BM\x36\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00\x28\x00\x00\x00";
  // Written last, over the random bytes, and without the literal's closing zero. size must be at
  // least the length of the header.
  std::copy(header, header + sizeof header - 1, data.begin());
  return data;
}

std::string Jpeg() {
  // The length is passed because the literal contains zero bytes, where the constructor would
  // otherwise stop.
  std::string data = std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20);
  data += std::string(500, 'j');
  return data + "\xFF\xD9";
}

class WebPackage : public SaveFolderTest {
 protected:
  void SetUp() override {
    SaveFolderTest::SetUp();
    // Time zone and clock are both fixed so that the date in the manifest is a constant. The clock
    // counts 100-nanosecond ticks from 1601: the first number is the start of 1970, the second the
    // seconds since then times ten million.
    setenv("TZ", "UTC0", 1);
    tzset();
    // 2026-12-18 09:05:07 UTC.
    platform::SetWallClock(116444736000000000ull + 1797584707ull * 10'000'000ull);
    ASSERT_EQ(qxCreateObject(type_code::kPresentation, &presentation, nullptr), qxOK);
  }
  void TearDown() override {
    EXPECT_EQ(qxDisposeObject(presentation), qxOK);
    // The clock is global, so the fixed time is withdrawn for the tests that follow.
    platform::SetWallClock(0);
    SaveFolderTest::TearDown();
  }

  // Writes the files through the hook (as the save's writers do) and returns
  // the names they were given.
  std::vector<std::string> savePackage(const std::vector<std::string>& separateFiles, BOOL charts = FALSE) {
    spSaveTarget t{};
    t.stream = -1;
    lstrcpynA(t.targetName, path("Intro.QSD").c_str(), MAX_PATH);
    EXPECT_EQ(spOpenSaveTarget(&t, 1), 0);
    LONG zero = -1;
    // Hands back the open stream of segment 0, which takes the presentation's own records. The
    // helper does not close it and leaves that to the finish call.
    EXPECT_EQ(spBeginWebPackage(&t, &zero), 0);
    EXPECT_EQ(bxLwrite(zero, "QSD records", 11), 11);
    std::vector<std::string> names;
    for (const std::string& data : separateFiles) {
      char name[MAX_PATH] = {};
      // The name goes in and out: the hook replaces it with the name of the segment it gives. Each
      // file can therefore ask for the same Master.QSD and still get its own, and the name is
      // collected only after the open.
      lstrcpynA(name, path("Master.QSD").c_str(), MAX_PATH);
      LONG h = bxOpenEx(name, BXF_CREATE | BXF_WRITE);
      EXPECT_NE(h, -1);
      EXPECT_EQ(bxLwrite(h, data.data(), static_cast<LONG>(data.size())), static_cast<LONG>(data.size()));
      EXPECT_EQ(bxClose(h, nullptr), 0);
      names.push_back(name);
    }
    // The result is stored in the target before the closing call below, which gets the same
    // target.
    t.error = spFinishWebPackage(&t, reinterpret_cast<qxPresentation*>(presentation), charts);
    EXPECT_EQ(spOpenSaveTarget(&t, 0), 0);
    return names;
  }

  qxObject* presentation = nullptr;
};

// The folder keeps its case and the name is cut to five characters or filled up with underscores:
// Presentation gives prese and ab gives ab___. The number then takes three digits, as in
// intro001.qsz.
TEST(SegmentPattern, FolderAndFiveBytesOfTheNameLowerCased) {
  struct Case {
    const char* target;
    const char* pattern;
  } cases[] = {
      {"C:\\Web\\Intro.QSD", "C:\\Web\\intro%0.3d.qsz"},
      {"C:\\Web\\ab.QSD", "C:\\Web\\ab___%0.3d.qsz"},
      {"C:\\Web\\Presentation.QSD", "C:\\Web\\prese%0.3d.qsz"},
      {"ab.QSD", "ab___%0.3d.qsz"},
  };
  for (const Case& c : cases) {
    char made[MAX_PATH] = {};
    EXPECT_EQ(spSegmentPattern(c.target, made), 0);
    EXPECT_STREQ(made, c.pattern) << c.target;
  }
}

TEST_F(WebPackage, TwoSeparateFilesGiveThreeSegmentsAListAndTheManifest) {
  // The preview is examined with an outside program, identify, which the test needs.
  QND_REQUIRE_PROGRAMS("identify");
  auto given = savePackage({Picture(5000, 0, 1), Picture(6000, 0, 2)});
  EXPECT_EQ(given, (std::vector<std::string>{path("intro001.qsz"), path("intro002.qsz")}));
  EXPECT_EQ(names(), (std::vector<std::string>{"Intro.QSD", "Intro.ftp", "Intro.jpg", "intro000.qsz", "intro001.qsz",
                                               "intro002.qsz"}));
  EXPECT_EQ(read("intro000.qsz"), "QSD records");
  // The space counts the three segments alone; the manifest, the upload list and the preview are
  // not part of it, nor of the number of files.
  const long space = static_cast<long>(std::filesystem::file_size(host("intro000.qsz")) +
                                       std::filesystem::file_size(host("intro001.qsz")) +
                                       std::filesystem::file_size(host("intro002.qsz")));
  // Hours, minutes and seconds are written without leading zeros, so 09:05:07 appears as 9:5:7.
  EXPECT_EQ(read("Intro.QSD"), "QUENDAR WEB PRESENTATION\r\n"
                               "QUENDAR MINIMUM VERSION: 2.00\r\n"
                               "CREATE DATE: 2026.12.18 9:5:7 \r\n"
                               "URL: intro000.qsz\r\n"
                               "NUMBER OF FILES: 3\r\n"
                               "SPACENEEDED: " + std::to_string(space) + "\r\n"
                               "FIRST SLIDE: 1\r\n"
                               "PRELOAD: 1\r\n");
  // The upload list names the other files with their full paths but leaves itself out.
  EXPECT_EQ(read("Intro.ftp"), path("Intro.QSD") + "\r\n" + path("Intro.jpg") + "\r\n" + path("intro000.qsz") + "\r\n" +
                                   path("intro001.qsz") + "\r\n" + path("intro002.qsz") + "\r\n");
  // The first slide's preview, one JPEG picture of 320 by 240 pixels.
  EXPECT_EQ(qndtest::CommandOutput("identify -format '%m %w %h' '" + host("Intro.jpg") + "'"), "JPEG 320 240");
}

TEST_F(WebPackage, ChartsAreNamedInTheManifest) {
  savePackage({}, TRUE);
  EXPECT_NE(read("Intro.QSD").find("\r\nHAS CHARTS\r\nFIRST SLIDE: 1\r\n"), std::string::npos);
}

TEST_F(WebPackage, SegmentsByKindAndByWhatPackingGains) {
  const std::string jpeg = Jpeg();
  const std::string small = Picture(20000, 20000, 3);      // packs badly but stays under 32,000 bytes
  const std::string packs = Picture(100000, 70000, 4);     // packs to about 80%
  const std::string hardly = Picture(100000, 90000, 5);    // packs to about 90%
  const std::string text(3000, 't');
  savePackage({jpeg, small, packs, hardly, text});
  // Gives the kind from byte 8 of the 32-byte header, or 0 for a file that is too short or does
  // not begin with the four marker bytes, so 0 also stands for data stored without a header.
  auto header = [&](const std::string& name) -> int {
    std::string data = read(name);
    if (data.size() < 32 || data.compare(0, 4, "\x91\xB6\x05\xAD") != 0) return 0;
    return static_cast<uint8_t>(data[8]);
  };
  EXPECT_EQ(header("intro001.qsz"), 2);
  // A JPEG gets the header but is not packed: its bytes follow unchanged.
  EXPECT_EQ(read("intro001.qsz").substr(32), jpeg);
  for (const auto& [name, data] : {std::pair{"intro002.qsz", &small}, std::pair{"intro003.qsz", &packs}}) {
    ASSERT_EQ(header(name), 1) << name;
    std::string stored = read(name);
    // The blocks start after the header. Unpacking them with StormLib rather than the engine's own
    // code keeps one error from hiding on both sides.
    auto plain = ExplodeBlocks(std::span(reinterpret_cast<const uint8_t*>(stored.data()) + 32, stored.size() - 32));
    ASSERT_TRUE(plain) << name;
    EXPECT_EQ(std::string(plain->begin(), plain->end()), *data) << name;
  }
  // The stored size, header included, as a percentage of the plain size.
  const double ratio = 100.0 * static_cast<double>(std::filesystem::file_size(host("intro003.qsz"))) / packs.size();
  EXPECT_LT(ratio, 81.0);
  EXPECT_EQ(read("intro004.qsz"), hardly) << "stored plain when packing gains too little";
  EXPECT_EQ(read("intro005.qsz"), text) << "other data goes without header";
}

TEST_F(WebPackage, AFailedSegmentFailsTheOpensAfterIt) {
  spSaveTarget t{};
  t.stream = -1;
  lstrcpynA(t.targetName, path("Intro.QSD").c_str(), MAX_PATH);
  // The steps of savePackage are spelled out here because that helper expects each of them to
  // succeed.
  ASSERT_EQ(spOpenSaveTarget(&t, 1), 0);
  LONG zero = -1;
  ASSERT_EQ(spBeginWebPackage(&t, &zero), 0);
  // The next segment's name is taken by a folder, so it cannot be created.
  std::filesystem::create_directory(host("intro001.qsz"));
  char name[MAX_PATH] = {};
  lstrcpynA(name, path("Pic.bmp").c_str(), MAX_PATH);
  LONG h = bxOpenEx(name, BXF_CREATE | BXF_WRITE);
  // Opening still succeeds; the failure shows only once the stream is closed.
  ASSERT_NE(h, -1);
  std::string picture = Picture(1000, 0, 6);
  bxLwrite(h, picture.data(), static_cast<LONG>(picture.size()));
  bxClose(h, nullptr);
  EXPECT_TRUE(spCurrentWebPackage().failed);
  lstrcpynA(name, path("Next.bmp").c_str(), MAX_PATH);
  // The failure sticks to the package, so further files are refused although this one could have
  // been written.
  EXPECT_EQ(bxOpenEx(name, BXF_CREATE | BXF_WRITE), -1);
  t.error = spFinishWebPackage(&t, nullptr, FALSE);
  EXPECT_NE(t.error, 0);
  spOpenSaveTarget(&t, 0);
  // Finishing has to remove the hook even after a failure, or later opens would still be turned
  // into segments.
  EXPECT_EQ(bxFileUserData(0, BXUD_OPENHOOK, 0), 0) << "the hook is gone";
  EXPECT_FALSE(std::filesystem::exists(host("Intro.jpg"))) << "no preview of a failed package";
}

// A stand-in player program beside the engine: sections of known bytes, an
// offset table and the trailer.
class PlayerPackage : public SaveFolderTest {
 protected:
  void SetUp() override {
    SaveFolderTest::SetUp();
    char module[MAX_PATH] = {};
    DWORD n = GetModuleFileNameA(engInstance(), module, MAX_PATH);
    std::string windows(module, n);
    // Keeps the engine's folder with its last separator, adds the program's name and turns the
    // Windows path into one the host's file calls accept. Without a separator, npos + 1 is 0 and
    // the folder is empty.
    player_ = platform::HostPath(windows.substr(0, windows.find_last_of("\\/") + 1) + "PLAYER.EXE");
    ASSERT_FALSE(player_.empty());
    // Test shards run side by side and share the engine's folder: one at a
    // time owns the stand-in program.
    lock_ = open((player_ + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(lock_, 0);
    // Waits until any other holder lets go. The lock is kept for the whole test.
    ASSERT_EQ(flock(lock_, LOCK_EX), 0);
  }
  void TearDown() override {
    // Removed while the lock is still held, since closing the descriptor releases it and another
    // shard may then write its own program.
    std::filesystem::remove(player_);
    if (lock_ >= 0) close(lock_);
    SaveFolderTest::TearDown();
  }
  void makePlayer(const std::vector<std::string>& sections, uint32_t tableBytes = 0) {
    std::string data;
    std::vector<uint32_t> offsets;
    for (const std::string& s : sections) {
      data += s;
      // The table holds where each section ends, not where it starts: for S0 and S1 the offsets
      // are 2 and 4, followed by the table length 2 x 4 + 4 = 12.
      offsets.push_back(static_cast<uint32_t>(data.size()));
    }
    auto put = [&](uint32_t v) {
      for (int i = 0; i < 4; ++i) data += static_cast<char>(v >> (8 * i));
    };
    for (uint32_t o : offsets) put(o);
    // The table's last word is its own length, and the trailer's first.
    put(tableBytes ? tableBytes : static_cast<uint32_t>(offsets.size() * 4 + 4));
    data += std::string(78, 'p');
    // The temporary stream is closed at the end of this statement, so the file is complete when
    // makePlayer returns; an earlier program is overwritten.
    std::ofstream(player_, std::ios::binary) << data;
  }
  std::string player_;
  int lock_ = -1;
};

TEST_F(PlayerPackage, SectionsAroundTheRecordsWithTheTrailer) {
  makePlayer({"S0-code", "S1-runtime", "S2-quicktime", "S3-own-movies", "S4-never"});
  qxObject* object = nullptr;
  ASSERT_EQ(qxCreateObject(type_code::kPresentation, &object, nullptr), qxOK);
  auto* presentation = reinterpret_cast<qxPresentation*>(object);
  lstrcpynA(presentation->name, "Talk", sizeof presentation->name);
  qxObject* movie = nullptr;
  ASSERT_EQ(qxCreateObject(type_code::kMovie, &movie, nullptr), qxOK);
  ASSERT_EQ(qxInsertObject(reinterpret_cast<qxObject*>(presentation), movie, nullptr), qxOK);
  reinterpret_cast<qxMovie*>(movie)->playerKind = 9;
  LONG out = bxOpenMemFileEx(nullptr, BXF_CREATE | BXF_READWRITE, 0);
  spPlayerPackage package{};
  // Copies the first section ahead of the records, so it has to run before they are written to the
  // same stream.
  ASSERT_EQ(spBeginPlayerPackage(&package, out, FALSE), 0);
  bxLwrite(out, "RECORDSEND ", 11);
  ASSERT_EQ(spFinishPlayerPackage(&package, out, presentation), 0);
  // The movie was inserted into the presentation and goes with it, so it is not disposed
  // separately.
  qxDisposeObject(object);
  std::string bytes(static_cast<size_t>(bxGetSize(out)), '\0');
  bxSetPos(out, 0, 0);
  bxLread(out, bytes.data(), static_cast<LONG>(bytes.size()));
  bxClose(out, nullptr);
  // The trailer follows the 7 bytes of the first section and the 11 of the records. Its 82 bytes
  // are the 4 of the table length and the 78 after it.
  std::string trailer = bytes.substr(7 + 11, 82);
  EXPECT_EQ(bytes.substr(0, 18), "S0-codeRECORDSEND ");
  // The first word is filled in with the length of the records, 11 or 0x0B.
  EXPECT_EQ(trailer.substr(0, 14), std::string("\x0B\0\0\0\0\0\0\0\0\0\0\0\x01\0", 14));
  EXPECT_EQ(trailer.substr(14, 5), std::string("Talk\0", 5));
  EXPECT_EQ(trailer.substr(78), "DOC ");
  // Of the sections after the first, S1 and S3 are expected and S2 and S4 are left out.
  EXPECT_EQ(bytes.substr(18 + 82), "S1-runtimeS3-own-movies");
}

TEST_F(PlayerPackage, MissingOrDamagedPlayerPrograms) {
  LONG out = bxOpenMemFileEx(nullptr, BXF_CREATE | BXF_READWRITE, 0);
  spPlayerPackage package{};
  EXPECT_EQ(spBeginPlayerPackage(&package, out, FALSE), engine_message::kFileNotFound);
  // The table claims to be far longer than the whole file.
  makePlayer({"S0", "S1"}, 0x7FFFFFF0);
  EXPECT_EQ(spBeginPlayerPackage(&package, out, FALSE), engine_message::kBadData);
  // A damaged program is reported after it has been opened, and its stream stays in the package
  // for the caller to close.
  bxClose(package.player, nullptr);
  // A length of 6 fits in the file but is no whole number of four-byte words.
  makePlayer({"S0", "S1"}, 6);
  // The earlier failure is cleared, so the next result is the one from this program.
  engSetError(0, 0);
  EXPECT_EQ(spBeginPlayerPackage(&package, out, FALSE), engine_message::kBadData);
  bxClose(package.player, nullptr);
  EXPECT_EQ(bxGetSize(out), 0) << "nothing is copied from a damaged program";
  bxClose(out, nullptr);
}

}  // namespace
