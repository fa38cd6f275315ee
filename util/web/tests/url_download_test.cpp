#include <gtest/gtest.h>

#include "inet/tests/loopback_http_server.h"
#include "internal/host_path.h"
#include "kernel/tests/scratch_dir.h"

#include <qndul50/web.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

using qnd::testing::LoopbackHttpServer;
using Delivery = LoopbackHttpServer::Delivery;

struct Progress {
  std::vector<LONG> positions;
  size_t cancelAt = SIZE_MAX;
};

BOOL Record(LONG_PTR value, LONG position, LPVOID data) {
  EXPECT_EQ(value, 77);
  auto* progress = static_cast<Progress*>(data);
  progress->positions.push_back(position);
  return progress->positions.size() != progress->cancelAt;
}

class DownloadUrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    body_ = qnd::testing::PatternBytes(10 * 1024 + 300);
    server_.route("/doc", {200, body_, Delivery::ShortPieces, {}});
    server_.route("/cut", {200, body_, Delivery::CutMidBody, {}});
    server_.route("/fail", {500, "no", Delivery::Whole, {}});
  }
  std::string file(const char* name) { return platform::WindowsPath(scratch_.host(name)); }
  std::string contents(const char* name) {
    std::ifstream in(scratch_.path() / name, std::ios::binary);
    std::stringstream data;
    data << in.rdbuf();
    return data.str();
  }
  size_t files() { return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(scratch_.path()), {})); }

  LoopbackHttpServer server_;
  platform::testing::ScratchDir scratch_;
  std::string body_;
};

TEST_F(DownloadUrlTest, SavesADocumentServedInShortPiecesWhole) {
  Progress progress;
  EXPECT_EQ(bxDownloadUrl(server_.url("/doc").c_str(), file("doc.bin").c_str(), Record, 77, 100, 2, &progress), 1);
  EXPECT_TRUE(contents("doc.bin") == body_);
  ASSERT_EQ(progress.positions.size(), 2u + 11u) << "start, after opening, then one per 1,024-byte block";
  EXPECT_EQ(progress.positions[0], 100);
  EXPECT_EQ(progress.positions[1], 120);
  EXPECT_EQ(progress.positions.back(), 120 + 2 * 11);
  EXPECT_NE(server_.requests().front().find("Accept: */*"), std::string::npos);
  EXPECT_EQ(files(), 1u);
}

TEST_F(DownloadUrlTest, ACancelReturnsMinusOneAndLeavesNoFile) {
  for (size_t cancelAt : {1u, 2u, 5u}) {
    Progress progress;
    progress.cancelAt = cancelAt;
    EXPECT_EQ(bxDownloadUrl(server_.url("/doc").c_str(), file("doc.bin").c_str(), Record, 77, 0, 1, &progress), -1);
    EXPECT_EQ(files(), 0u) << cancelAt;
  }
}

TEST_F(DownloadUrlTest, HttpErrorsAndCutBodiesFailWithoutTouchingTheTarget) {
  std::ofstream(scratch_.path() / "kept.bin") << "old";
  EXPECT_EQ(bxDownloadUrl(server_.url("/cut").c_str(), file("kept.bin").c_str(), nullptr, 0, 0, 1, nullptr), 0);
  EXPECT_EQ(bxDownloadUrl(server_.url("/missing").c_str(), file("kept.bin").c_str(), nullptr, 0, 0, 1, nullptr), 0);
  EXPECT_EQ(bxDownloadUrl(server_.url("/fail").c_str(), file("kept.bin").c_str(), nullptr, 0, 0, 1, nullptr), 0);
  EXPECT_EQ(contents("kept.bin"), "old");
  EXPECT_EQ(files(), 1u);
}

}  // namespace
