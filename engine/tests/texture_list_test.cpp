// The texture list: reading "TextureList" and texture sections, parameters,
// colour tables and the sizes a texture is generated at.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "sndport/texture_entries.h"
#include "textures/tex_module.h"
#include "textures/textures.h"

namespace texture_list_test {

namespace fs = std::filesystem;

class TextureListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("qnd_texlist_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    texModuleInit(0, 0);
    texSetSizeLimit(1024);
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  std::string Write(const std::string& text) {
    const fs::path path = dir_ / ("list" + std::to_string(files_++) + ".dat");
    std::ofstream(path) << text;
    return path.string();
  }
  // Every entry of the list as (id, name).
  std::vector<std::pair<LONG, std::string>> Entries(const std::string& file) {
    std::vector<std::pair<LONG, std::string>> out;
    char name[32];
    for (LONG restart = 1;; restart = 0) {
      const LONG id = texEnumTextures(name, restart, file.c_str()) & 0xFFFF;
      if (id == 0 && name[0] == '\0') break;
      out.emplace_back(id, name);
      if (out.size() > 100) break;
    }
    return out;
  }
  static double Current(LONG id) {
    BYTE record[kTexParamBytes] = {};
    EXPECT_EQ(texGetParam(id, record), 1);
    double v = 0;
    std::memcpy(&v, record + kTexParamValue, sizeof v);
    return v;
  }
  static LONG Set(LONG id, double value) {
    BYTE record[kTexParamBytes] = {};
    if (texGetParam(id, record) == 0) return 0;
    std::memcpy(record + kTexParamValue, &value, sizeof value);
    return texSetParam(record);
  }
  fs::path dir_;
  int files_ = 0;
};

constexpr char kTwoTextures[] =
    "[TextureList]\nT1=Alpha\nT2=Beta\nLastUsedTexture=12\n"
    "[Alpha]\nID=11\n0=1\n3=1 128 0 256 0 256 Blend\n"
    "101=0 2.5\n102=1 0.25 0 1 0 100 *Detail level\n108=3 77 0 32767 0 32767 Seed\n"
    "109=0 4\n111=0 910\n"
    "250=1 2 0 255 0 0 255 0 0 255 Colours\n251=0 1 128 10 20 30\n"
    "[Beta]\nID=12\n";

TEST_F(TextureListTest, ListShapes) {
  EXPECT_TRUE(Entries(Write("[TextureList]\nLastUsedTexture=1\nT1=A\n[A]\nID=1\n")).empty());
  const auto gap = Entries(Write("[TextureList]\nT1=A\nT2=\nT3=B\n[A]\nID=1\n[B]\nID=2\n"));
  ASSERT_EQ(gap.size(), 3u);
  EXPECT_EQ(gap[0], (std::pair<LONG, std::string>{1, "A"}));
  EXPECT_EQ(gap[1], (std::pair<LONG, std::string>{2, "B"}));
  EXPECT_EQ(gap[2], (std::pair<LONG, std::string>{0, "Default Texture"}));
  const auto noId = Entries(Write("[TextureList]\nT1=A\n[A]\n0=1\n"));
  ASSERT_EQ(noId.size(), 1u);
  EXPECT_EQ(noId[0].second, "Default Texture");
  EXPECT_EQ(texCountTextures(Write("[TextureList]\nLastUsedTexture=4\n").c_str()), 0);
  EXPECT_EQ(texCountTextures(Write("[TextureList]\nT1=A\nT2=B\nT3=C\nLastUsedTexture=4\n").c_str()), 3);
}

TEST_F(TextureListTest, SelectionAndParameters) {
  const std::string file = Write(kTwoTextures);
  ASSERT_EQ(Entries(file).size(), 2u);
  EXPECT_EQ(texGetCurrentId(), 12);  // "LastUsedTexture"
  ASSERT_EQ(texSelectTexture(11), 1);
  EXPECT_EQ(texGetCurrentId(), 11);

  BYTE record[kTexParamBytes] = {};
  ASSERT_EQ(texGetParam(102, record), 1);
  EXPECT_STREQ(reinterpret_cast<char*>(record), "Detail level");
  EXPECT_EQ(record[24] | record[25] << 8, 102);
  EXPECT_EQ(record[26], 1);  // the name began with "*"
  EXPECT_EQ(record[27], 1);
  EXPECT_EQ(record[28], textures::kReal);
  EXPECT_DOUBLE_EQ(Current(102), 0.25);
  ASSERT_EQ(texGetParam(101, record), 1);
  EXPECT_EQ(record[0], 0);  // value only: the name stays empty
  EXPECT_DOUBLE_EQ(Current(101), 2.5);
  EXPECT_EQ(texGetParam(99, record), 0);

  // 1, 2, 3, 4, then layer A in its order: present are 3, 101, 102, 108, 109, 111.
  EXPECT_EQ(texCountParams(), 6);
  std::vector<WORD> ids(6);
  ASSERT_EQ(texListParams(ids.data()), 1);
  EXPECT_EQ(ids, (std::vector<WORD>{3, 101, 102, 108, 109, 111}));

  LONG count = 0;
  const texColorEntry* entries = nullptr;
  char name[24] = {};
  ASSERT_EQ(texGetColorTable(250, &count, &entries, name), 1);
  EXPECT_STREQ(name, "Colours");
  ASSERT_EQ(count, 2);
  EXPECT_EQ(static_cast<DWORD>(entries[0].color), 0x00FFFF00u);  // pure red: byte 0 = 0, blue and green 255
  EXPECT_GE(static_cast<DWORD>(entries[1].position), 65535u);
  EXPECT_EQ(static_cast<DWORD>(entries[1].color), 0x00FF00FFu);  // pure blue: byte 1 = 0
  EXPECT_EQ(texGetColorTable(251, &count, &entries, nullptr), 0);  // kind 0: present, not offered
  EXPECT_EQ(count, 1);
  EXPECT_EQ(texCountColorTables(), 2);
  EXPECT_EQ(texGetColorTable(252, &count, &entries, nullptr), 0);
}

TEST_F(TextureListTest, SetParamClampsAndMarks) {
  Entries(Write(kTwoTextures));
  ASSERT_EQ(texSelectTexture(11), 1);
  textures::Texture& t = *textures::module().current;
  for (auto& layer : t.layers) layer.regenerate = false;

  EXPECT_EQ(Set(102, 0.25), 1);  // unchanged: nothing marked
  EXPECT_FALSE(t.layers[0].regenerate);
  EXPECT_EQ(Set(102, 7.0), 1);
  EXPECT_DOUBLE_EQ(Current(102), 1.0);  // held to 0..1
  EXPECT_TRUE(t.layers[0].regenerate);
  EXPECT_FALSE(t.layers[1].regenerate);

  // Parameter 3 of the template has its range upside down (256..0): read as 0..256.
  EXPECT_EQ(Set(203, -3.7), 1);
  EXPECT_DOUBLE_EQ(Current(203), 0.0);
  EXPECT_EQ(Set(3, 999), 1);
  EXPECT_DOUBLE_EQ(Current(3), 256);
  EXPECT_EQ(Set(3, 100.9), 1);
  EXPECT_DOUBLE_EQ(Current(3), 100);  // whole numbers truncate
  EXPECT_TRUE(t.layers[2].regenerate);  // parameters 1 to 4 mark every layer

  // Shared seed: layers B and C follow layer A's seed.
  EXPECT_EQ(Set(4, 1), 1);
  EXPECT_EQ(Set(108, 500), 1);
  EXPECT_DOUBLE_EQ(Current(208), 500);
  EXPECT_DOUBLE_EQ(Current(158), 500);
}

TEST_F(TextureListTest, ReselectingAndReloading) {
  Entries(Write(kTwoTextures));
  ASSERT_EQ(texSelectTexture(11), 1);
  textures::Texture& t = *textures::module().current;
  for (auto& layer : t.layers) layer.regenerate = false;
  EXPECT_EQ(texSelectTexture(11), 1);  // already current: nothing marked
  EXPECT_FALSE(t.layers[0].regenerate);
  ASSERT_EQ(Set(102, 0.75), 1);
  texReloadTexture();
  EXPECT_DOUBLE_EQ(Current(102), 0.25);  // the file's value again
}

TEST_F(TextureListTest, CompositionThreeDrawsTheOtherSeedsFromLayerA) {
  Entries(Write("[TextureList]\nT1=A\nLastUsedTexture=1\n[A]\nID=1\n0=3\n"));
  ASSERT_EQ(texGetCurrentId(), 1);
  ASSERT_EQ(Set(108, 12345), 1);
  // The module's generator seeded with 12345: its first two draws.
  EXPECT_DOUBLE_EQ(Current(208), 7584);
  EXPECT_DOUBLE_EQ(Current(158), 19164);
}

TEST_F(TextureListTest, FitSizes) {
  struct Case {
    LONG w, h, n, ow, oh;
  };
  for (const Case& c : {Case{100, 50, 128, 128, 64}, Case{1, 1, 16, 16, 16}, Case{1500, 1000, 1024, 1024, 682},
                        Case{50, 100, 128, 64, 128}, Case{0, 0, 16, 16, 16}, Case{0, 40, 64, 1, 64}}) {
    LONG w = c.w, h = c.h;
    EXPECT_EQ(texFitSize(&w, &h), c.n) << c.w << " x " << c.h;
    EXPECT_EQ(w, c.ow);
    EXPECT_EQ(h, c.oh);
  }
  texSetSizeLimit(2000);
  LONG w = 3000, h = 3000;
  EXPECT_EQ(texFitSize(&w, &h), 1024);
  texSetSizeLimit(100);
  w = h = 500;
  EXPECT_EQ(texFitSize(&w, &h), 128);  // a limit that is not a power of two
}

TEST_F(TextureListTest, OperationsWithoutATexture) {
  Entries(Write("[TextureList]\nT1=A\n[A]\nID=1\n"));
  EXPECT_EQ(texSelectTexture(55), 0);
  EXPECT_EQ(texGetCurrentId(), -1);
  BYTE record[kTexParamBytes] = {};
  EXPECT_EQ(texGetParam(101, record), 0);
  EXPECT_EQ(texSetParam(record), 0);
  EXPECT_EQ(texCountParams(), 0);
  EXPECT_EQ(texGenerate(), nullptr);
  EXPECT_EQ(texSetOutputSize(64, 64), 0);
  EXPECT_EQ(texGetRenderSize(), 0);
}

}  // namespace texture_list_test
