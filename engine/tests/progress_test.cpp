/*
 * Tests the nesting of progress phases by installing a sink that records what the host would be
 * shown. Begin, update and end calls go through the engine's current sink, and the tests compare
 * the recorded lines with the expected sequence. The host sees one phase at a time: opening an
 * inner phase ends the outer one at the sink, and closing it begins the outer one again. The sink
 * is global state, so a test that swaps it must put the previous one back.
 */
#include <gtest/gtest.h>

#include <qndul50/streams.h>

#include <cstdio>
#include <string>
#include <vector>

#include "progress/progress.h"

namespace {

// Records what the host is shown, one line per call.
class RecordingSink : public qxProgressSink {
 public:
  std::vector<std::string> calls;
  void begin(const CHAR* text, LONG total) override { calls.push_back("begin " + std::string(text) + " " + std::to_string(total)); }
  LONG update(const CHAR* text, LONG value) override {
    calls.push_back("update " + std::string(text) + " " + std::to_string(value));
    // A value the engine has no reason to produce itself, so a 7 from engProgressEnd shows that it
    // passed on the result of an update.
    return 7;
  }
  void end() override { calls.push_back("end"); }
};

class ProgressTest : public ::testing::Test {
 protected:
  void SetUp() override { previous = engSetProgressSink(&sink); }
  void TearDown() override {
    // Phases nest three deep at most, so three ends close whatever a test left open. This comes
    // before the swap because the sink dies with the fixture.
    for (int phase = 0; phase < 3; ++phase) engProgressEnd();
    EXPECT_EQ(engSetProgressSink(previous), &sink);
  }
  RecordingSink sink;
  qxProgressSink* previous = nullptr;
};

}  // namespace

TEST(Progress, NothingIsReportedWithoutAProgressObject) {
  qxProgressSink* previous = engSetProgressSink(nullptr);
  EXPECT_EQ(engProgressBegin(10, "A"), 0);
  engProgressUpdate(5, -1, nullptr);
  EXPECT_EQ(engProgressEnd(), 0);
  engSetProgressSink(previous);
}

TEST_F(ProgressTest, NestedPhaseRestoresTheEnclosingOne) {
  EXPECT_EQ(engProgressBegin(10, "A"), 1);
  EXPECT_EQ(engProgressBegin(20, "B"), 2);
  engProgressUpdate(5, -1, nullptr);
  // Ending B reopens A with its text and total, then repeats A's last value, 0 here as A had no
  // update. The 7 is the result of that repeated update.
  EXPECT_EQ(engProgressEnd(), 7);
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"begin A 10", "end", "begin B 20", "update B 5", "end", "begin A 10",
                                                  "update A 0"}));
  sink.calls.clear();
  // Closing the outermost phase has nothing to restore, so it sends no update and returns 0.
  EXPECT_EQ(engProgressEnd(), 0);
  EXPECT_EQ(sink.calls, std::vector<std::string>{"end"});
}

TEST_F(ProgressTest, RepeatedValuesAndZeroFlagsAreDropped) {
  ASSERT_EQ(engProgressBegin(10, "A"), 1);
  engProgressUpdate(3, -1, nullptr);
  engProgressUpdate(3, -1, nullptr);
  // A zero flag drops the 4 without remembering it; the next call sends the same 4 and is
  // reported, with the new text replacing "A".
  engProgressUpdate(4, 0, nullptr);
  engProgressUpdate(4, -1, "Renamed");
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"begin A 10", "update A 3", "update Renamed 4"}));
}

TEST_F(ProgressTest, RefusedBeginsOpenNothing) {
  EXPECT_EQ(engProgressBegin(0, "A"), 0);
  EXPECT_EQ(engProgressEnd(), 0);
  EXPECT_EQ(engProgressBegin(10, nullptr), 0);
  EXPECT_EQ(engProgressEnd(), 0);
  EXPECT_TRUE(sink.calls.empty());
  // A fourth phase is refused and its caller's end must not close the third.
  ASSERT_EQ(engProgressBegin(10, "A"), 1);
  ASSERT_EQ(engProgressBegin(10, "B"), 2);
  ASSERT_EQ(engProgressBegin(10, "C"), 3);
  EXPECT_EQ(engProgressBegin(10, "D"), 0);
  engProgressUpdate(6, -1, nullptr);
  EXPECT_EQ(sink.calls.back(), "update C 6");
  sink.calls.clear();
  // This end pairs with the refused D, so it closes nothing. The next end is the one that closes
  // C.
  EXPECT_EQ(engProgressEnd(), 0);
  EXPECT_TRUE(sink.calls.empty());
  engProgressUpdate(7, -1, nullptr);
  EXPECT_EQ(engProgressEnd(), 7);
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"update C 7", "end", "begin B 10", "update B 0"}));
}

TEST_F(ProgressTest, StringIdsAreLoadedFromTheEngine) {
  // The pointer carries a string number instead of an address, and the engine loads the text for
  // it.
  ASSERT_EQ(engProgressBegin(10, reinterpret_cast<const CHAR*>(1933)), 1);
  EXPECT_EQ(sink.calls, std::vector<std::string>{"begin Saving... 10"});
}

TEST_F(ProgressTest, AStreamReportsItsPosition) {
  const std::string path = ::testing::TempDir() + "progress_stream.bin";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::vector<char> bytes(3000, 'x');
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  char name[260];
  std::snprintf(name, sizeof name, "%s", path.c_str());
  const LONG stream = bxOpenEx(name, 0);
  ASSERT_NE(stream, -1);
  engFileProgress(stream, 1920);
  char buffer[1000];
  EXPECT_EQ(bxLread(stream, buffer, 1000), 1000);
  EXPECT_EQ(bxLread(stream, buffer, 1000), 1000);
  // Detaching ends the phase, so the third read below reports nothing.
  engFileProgress(stream, 0);
  EXPECT_EQ(bxLread(stream, buffer, 1000), 1000);
  bxClose(stream, nullptr);
  std::remove(path.c_str());
  // The stream spaces its reports; the first read reports at once.
  ASSERT_EQ(sink.calls.size(), 3u);
  EXPECT_EQ(sink.calls[0], "begin Loading progress_stream.bin... 3000");
  EXPECT_EQ(sink.calls[1], "update Loading progress_stream.bin... 1000");
  EXPECT_EQ(sink.calls[2], "end");
}
