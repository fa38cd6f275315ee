#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "loader/flburst.h"
#include "loader/media_file.h"
#include "model/alloc.h"
#include "spload/load_state.h"

namespace {

SYSTEMTIME Date(WORD year, WORD month, WORD day) {
  SYSTEMTIME time{};
  time.wYear = year;
  time.wMonth = month;
  time.wDay = day;
  time.wHour = 12;
  return time;
}

std::string Touch(const std::filesystem::path& path) {
  std::filesystem::create_directories(path.parent_path());
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file != nullptr) std::fclose(file);
  return path.string();
}

}  // namespace

TEST(MediaFile, TodayOrYesterdayAcrossMonthsAndYears) {
  const struct {
    SYSTEMTIME modified;
    SYSTEMTIME today;
    bool recent;
  } cases[] = {
      {Date(2026, 12, 31), Date(2027, 1, 1), true},
      {Date(2027, 1, 1), Date(2027, 1, 1), true},
      {Date(2026, 12, 30), Date(2027, 1, 1), false},
      {Date(2026, 1, 1), Date(2027, 1, 1), false},
      {Date(2026, 1, 2), Date(2027, 1, 2), false},
      {Date(2027, 2, 28), Date(2027, 3, 1), true},
      {Date(2028, 2, 29), Date(2028, 3, 1), true},
      {Date(2027, 1, 2), Date(2027, 1, 1), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(flbModifiedRecently(c.modified, c.today), c.recent)
        << c.modified.wYear << "-" << c.modified.wMonth << "-" << c.modified.wDay << " on " << c.today.wYear << "-"
        << c.today.wMonth << "-" << c.today.wDay;
  }
}

TEST(MediaFile, WhereAndWhenTheFileWasWritten) {
  const std::filesystem::path here = std::filesystem::current_path() / "media_file_test";
  const std::string fresh = Touch(here / "fresh.bmp");
  const std::string cached = Touch(here / "Web Cache" / "a.bmp");
  const std::string temporary = Touch(std::filesystem::temp_directory_path() / "media_file_test.bmp");
  EXPECT_EQ(flbCheckMediaFile(nullptr, fresh.c_str()), 3);
  EXPECT_EQ(flbCheckMediaFile(nullptr, cached.c_str()), 1);
  EXPECT_EQ(flbCheckMediaFile(nullptr, temporary.c_str()), 1);
  EXPECT_EQ(flbCheckMediaFile(nullptr, (here / "missing.bmp").string().c_str()), 2);
  std::filesystem::remove_all(here);
  std::filesystem::remove(temporary);

  qxMediaState kept{};
  kept.flags = kMediaStateKeep;
  EXPECT_EQ(flbCheckMediaFile(&kept, nullptr), 0);
  EXPECT_EQ(flbCheckMediaFile(nullptr, nullptr), 2);
}

namespace {

// A load in progress of a presentation read from a file.
class LoadingPresentation {
 public:
  LoadingPresentation() : presentation_(static_cast<qxPresentation*>(objAlloc(type_code::kPresentation))) {
    context_.presentation = presentation_;
    previous_ = std::exchange(spLoad().context, &context_);
  }
  ~LoadingPresentation() {
    spLoad().context = previous_;
    objFreeRecord(presentation_);
  }
  LoadingPresentation(const LoadingPresentation&) = delete;
  LoadingPresentation& operator=(const LoadingPresentation&) = delete;
  std::string& path() { return presentation_->file.path; }

 private:
  qxPresentation* presentation_;
  spLoadContext context_;
  spLoadContext* previous_ = nullptr;
};

}  // namespace

TEST(MediaFile, LocatingAMovedFile) {
  const std::string root = ::testing::TempDir() + "locate_media/";
  const std::string elsewhere = root + "elsewhere/";
  std::filesystem::create_directories(elsewhere + "pics");
  for (const char* name : {"beside.wav", "pics/nested.bmp", "LONGNAME.gif", "Sunset P.jpg", "ANIMATIO.act", "verylon&"})
    std::ofstream(elsewhere + name) << "x";
  LoadingPresentation loading;
  loading.path() = elsewhere + "show.qnd";
  struct Case {
    const char* stored;
    const char* directory;
    LONG kind;
    const char* found;  // under `elsewhere`, or null
  };
  const std::string gone = root + "gone/";
  const Case cases[] = {
      {"beside.wav", nullptr, 26, "beside.wav"},
      {"pics/nested.bmp", nullptr, 11, "pics/nested.bmp"},
      {"LONGNAME.gif", nullptr, 11, "LONGNAME.gif"},
      {"Sunset Picture.jpg", nullptr, 11, nullptr},
      {"ANIMATION.act", nullptr, 14, "ANIMATIO.act"},
      {"ANIMATION.xyz", nullptr, 14, "ANIMATIO.act"},
      {"ANIMATION.xyz", nullptr, 11, nullptr},
      {"verylongname", nullptr, 11, "verylon&"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    CHAR out[MAX_PATH] = {};
    const std::string stored = gone + c.stored;
    EXPECT_EQ(flbLocateMediaFile(stored.c_str(), out, c.directory, c.kind), c.found != nullptr ? 1 : 0);
    if (c.found != nullptr) {
      EXPECT_TRUE(std::filesystem::equivalent(out, elsewhere + c.found)) << out;
    }
  }
  // Without a presentation file only the stored path and the given directory count.
  loading.path().clear();
  CHAR out[MAX_PATH] = {};
  EXPECT_EQ(flbLocateMediaFile((gone + "beside.wav").c_str(), out, nullptr, 26), 0);
  EXPECT_EQ(flbLocateMediaFile((gone + "beside.wav").c_str(), out, elsewhere.c_str(), 26), 1);
  std::filesystem::remove_all(root);
}
