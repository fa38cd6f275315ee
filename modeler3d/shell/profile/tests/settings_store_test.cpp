#include "shell/profile/settings_store.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "images/host_files.h"
#include "images/scene_context.h"
#include "images/tests/test_files.h"
#include "scene/tests/file_size_limit.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void Append(Bytes& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A record as the file holds it: id, size, then the data bytes given.
Bytes Record(std::uint32_t id, std::uint32_t size, const Bytes& data) {
  Bytes out;
  Append(out, id);
  Append(out, size);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

Bytes Profile(std::initializer_list<Bytes> records) {
  Bytes out{'P', 'R'};
  for (const Bytes& r : records) out.insert(out.end(), r.begin(), r.end());
  return out;
}

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = ScratchPath("settings_store");
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    name_ = WindowsFolderName(folder_.string() + "/") + "3DTORVEX.prf";
  }
  std::filesystem::path Host() const { return folder_ / "3DTORVEX.prf"; }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder_)) names.push_back(e.path().filename().string());
    return names;
  }

  std::filesystem::path folder_;
  std::string name_;
};

struct RoundTrip {
  const char* what;
  Bytes file;
  BOOL loads;
  Bytes saved;
};

class SettingsStoreRoundTrip : public SettingsStoreTest, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(SettingsStoreRoundTrip, SavesExactlyTheBytesItKept) {
  const RoundTrip& c = GetParam();
  WriteBytes(Host().string(), c.file);
  SettingsStore store(name_);
  EXPECT_EQ(store.Load(), c.loads);
  ASSERT_EQ(store.Save(), TRUE);
  EXPECT_EQ(ReadBytes(Host().string()), c.saved);
  EXPECT_EQ(Files(), std::vector<std::string>{"3DTORVEX.prf"});
}

const Bytes kA{1, 2, 3, 4};
const Bytes kB{9, 8};
const Bytes kC{7, 7, 7};

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsStoreRoundTrip,
    ::testing::Values(
        RoundTrip{"identifier only", {'P', 'R'}, TRUE, {'P', 'R'}},
        RoundTrip{"wrong identifier", {'R', 'P', 1, 0, 0, 0, 1, 0, 0, 0, 5}, FALSE, {'P', 'R'}},
        RoundTrip{"one byte", {'P'}, FALSE, {'P', 'R'}},
        RoundTrip{"two records", Profile({Record(44, 4, kA), Record(6029, 2, kB)}), TRUE,
                  Profile({Record(44, 4, kA), Record(6029, 2, kB)})},
        RoundTrip{"id 0 ends loading", Profile({Record(44, 4, kA), Record(0, 2, kB), Record(7, 3, kC)}), TRUE,
                  Profile({Record(44, 4, kA)})},
        RoundTrip{"size 0 kept as 8 bytes", Profile({Record(135, 0, {}), Record(44, 4, kA)}), TRUE,
                  Profile({Record(135, 0, {}), Record(44, 4, kA)})},
        RoundTrip{"duplicate id: first place, later data",
                  Profile({Record(44, 4, kA), Record(6029, 2, kB), Record(44, 3, kC)}), TRUE,
                  Profile({Record(44, 3, kC), Record(6029, 2, kB)})},
        RoundTrip{"truncated last record", Profile({Record(44, 4, kA), Record(6029, 6, kB)}), TRUE,
                  Profile({Record(44, 4, kA)})},
        RoundTrip{"huge size with 10 bytes left",
                  Profile({Record(44, 4, kA), Record(6052, 0x7FFFFFF0, Bytes(10, 0xAB))}), TRUE,
                  Profile({Record(44, 4, kA)})},
        RoundTrip{"negative size before a plausible record",
                  Profile({Record(44, 4, kA), Record(6052, 0xFFFFFFF0, Record(99, 1, {5}))}), TRUE,
                  Profile({Record(44, 4, kA)})},
        RoundTrip{"half a record header", [] {
                    Bytes b = Profile({Record(44, 4, kA)});
                    b.insert(b.end(), {5, 0, 0, 0, 1});
                    return b;
                  }(), TRUE, Profile({Record(44, 4, kA)})}),
    [](const ::testing::TestParamInfo<RoundTrip>& info) {
      std::string name;
      for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

TEST_F(SettingsStoreTest, AMissingFileLoadsEmptyAndSaveCreatesIt) {
  SettingsStore store(name_);
  EXPECT_EQ(store.Load(), FALSE);
  EXPECT_TRUE(store.Items().empty());
  ASSERT_EQ(store.Set(6052, kA.data(), 4), TRUE);
  ASSERT_EQ(store.Save(), TRUE);
  EXPECT_EQ(ReadBytes(Host().string()), Profile({Record(6052, 4, kA)}));
}

TEST_F(SettingsStoreTest, GetInsistsOnTheExactSizeAndLeavesTheBufferAlone) {
  SettingsStore store(name_);
  ASSERT_EQ(store.LoadBytes(Profile({Record(4015, 4, kA), Record(135, 0, {})})), TRUE);
  struct Case {
    std::int32_t id, size;
    BOOL found;
  };
  for (const Case c : {Case{4015, 3, FALSE}, Case{4015, 4, TRUE}, Case{4015, 5, FALSE}, Case{135, 0, FALSE},
                       Case{0, 4, FALSE}, Case{999, 4, FALSE}}) {
    std::array<std::uint8_t, 8> buffer;
    buffer.fill(0xEE);
    EXPECT_EQ(store.Get(c.id, buffer.data(), c.size), c.found) << c.id << " at " << c.size;
    for (size_t i = 0; i < buffer.size(); ++i) {
      const std::uint8_t expected = c.found && i < kA.size() ? kA[i] : 0xEE;
      EXPECT_EQ(buffer[i], expected) << c.id << " at " << c.size << ", byte " << i;
    }
  }
  EXPECT_EQ(store.GetSize(4015), 4);
  EXPECT_EQ(store.GetSize(135), 0);
  ASSERT_NE(store.Find(135), nullptr);
  EXPECT_EQ(store.GetSize(0), 0);
  EXPECT_EQ(store.Find(0), nullptr);
}

TEST_F(SettingsStoreTest, SetReplacesInPlaceAndRefusesIdZero) {
  SettingsStore store(name_);
  ASSERT_EQ(store.Set(44, kA.data(), 4), TRUE);
  ASSERT_EQ(store.Set(6029, kB.data(), 2), TRUE);
  ASSERT_EQ(store.Set(44, kC.data(), 3), TRUE);
  EXPECT_EQ(store.Set(0, kA.data(), 4), FALSE);
  EXPECT_EQ(store.Set(7, kA.data(), -1), FALSE);
  EXPECT_EQ(store.Bytes(), Profile({Record(44, 3, kC), Record(6029, 2, kB)}));
  ASSERT_EQ(store.Set(6029, nullptr, 0), TRUE);
  EXPECT_EQ(store.GetSize(6029), 0);
  EXPECT_EQ(store.Bytes(), Profile({Record(44, 3, kC), Record(6029, 0, {})}));
}

TEST_F(SettingsStoreTest, AFailingWriteKeepsTheOldProfile) {
  const Bytes old = Profile({Record(44, 4, kA)});
  WriteBytes(Host().string(), old);
  SettingsStore store(name_);
  ASSERT_EQ(store.Load(), TRUE);
  const Bytes big(100000, 0x5A);
  ASSERT_EQ(store.Set(6029, big.data(), static_cast<std::int32_t>(big.size())), TRUE);

  BOOL result = TRUE;
  {
    const FileSizeLimit limit(4096);
    ASSERT_TRUE(limit.set());
    result = store.Save();
  }

  EXPECT_EQ(result, FALSE);
  EXPECT_EQ(ReadBytes(Host().string()), old);
  EXPECT_EQ(Files(), std::vector<std::string>{"3DTORVEX.prf"});
}

TEST_F(SettingsStoreTest, AProfileInAMissingFolderCannotBeSaved) {
  SettingsStore store(WindowsFolderName(folder_.string() + "/") + "gone\\3DTORVEX.prf");
  ASSERT_EQ(store.Set(44, kA.data(), 4), TRUE);
  EXPECT_EQ(store.Save(), FALSE);
  EXPECT_EQ(Files(), std::vector<std::string>{});
}

TEST(SettingsStoreName, ABareNameLiesInTheInstallFolder) {
  SceneContext context;
  context.Path(0).Assign("C:\\Programs\\Torvex\\");
  EXPECT_EQ(SettingsStore("3DTORVEX.prf").FileName(), "C:\\Programs\\Torvex\\3DTORVEX.prf");
  EXPECT_EQ(SettingsStore("D:\\elsewhere\\x.prf").FileName(), "D:\\elsewhere\\x.prf");
}

}  // namespace
