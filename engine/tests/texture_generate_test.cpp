// Generating textures: the random sequence, transfer curves, mirroring,
// composition, generators with their edge values, and every texture of the
// shipped list against its reviewed picture (ImageMagick and sha256sum
// decide; QND_UPDATE_GOLDENS=1 rewrites the pictures).
#include <gtest/gtest.h>

#include <platform/core.h>
#include <qndul50/dib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <qndtest/outside_tools.h>

#include "sndport/texture_entries.h"
#include "textures/tex_module.h"
#include "textures/textures.h"

namespace texture_generate_test {

namespace fs = std::filesystem;

std::string Shell(const std::string& command) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
  if (!pipe) return out;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr) out += buffer;
  return out;
}

struct Dib {
  explicit Dib(void* d) : dib(d) {}
  ~Dib() {
    if (dib != nullptr) GlobalFree(GlobalHandle(dib));
  }
  Dib(const Dib&) = delete;
  Dib& operator=(const Dib&) = delete;
  LONG Width() const { return reinterpret_cast<const BITMAPINFOHEADER*>(dib)->biWidth; }
  LONG Height() const { return reinterpret_cast<const BITMAPINFOHEADER*>(dib)->biHeight; }
  LONG Bits() const { return reinterpret_cast<const BITMAPINFOHEADER*>(dib)->biBitCount; }
  // Red, green and blue of pixel (x, y), y counted from the top.
  std::array<BYTE, 3> Rgb(LONG x, LONG y) const {
    const BYTE* p = bxDibXY(dib, x, Height() - 1 - y);
    if (Bits() == 24) return {p[2], p[1], p[0]};
    const auto* palette = static_cast<const RGBQUAD*>(bxDibPalettePtr(dib));
    const RGBQUAD& q = palette[*p];
    return {q.rgbRed, q.rgbGreen, q.rgbBlue};
  }
  std::vector<BYTE> Pixels() const {
    std::vector<BYTE> out;
    for (LONG y = 0; y < Height(); ++y) {
      for (LONG x = 0; x < Width(); ++x) {
        const auto c = Rgb(x, y);
        out.insert(out.end(), c.begin(), c.end());
      }
    }
    return out;
  }
  void* dib;
};

class TextureGenerateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("qnd_texgen_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    texSetProgress(nullptr, nullptr, nullptr);
    texModuleInit(0, 0);
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  // One texture (id 1) with composition `composition` and the given keys.
  void Load(int composition, const std::map<std::string, std::string>& keys) {
    std::string text = "[TextureList]\nT1=Tex\nLastUsedTexture=1\n[Tex]\nID=1\n0=" + std::to_string(composition) + "\n";
    const std::map<std::string, std::string> defaults = {{"113", "0 0.0"}, {"114", "0 1.0"}, {"213", "0 0.0"},
                                                         {"214", "0 1.0"}, {"163", "0 0.0"}, {"164", "0 1.0"}};
    for (const auto& [key, value] : defaults) {
      if (keys.count(key) == 0) text += key + "=" + value + "\n";
    }
    for (const auto& [key, value] : keys) text += key + "=" + value + "\n";
    const fs::path path = dir_ / ("t" + std::to_string(files_++) + ".dat");
    std::ofstream(path) << text;
    char name[32];
    ASSERT_EQ(texEnumTextures(name, 1, path.string().c_str()) & 0xFFFF, 1);
    ASSERT_EQ(texGetCurrentId(), 1);
  }
  static void Set(LONG id, double value) {
    BYTE record[kTexParamBytes] = {};
    ASSERT_EQ(texGetParam(id, record), 1);
    std::memcpy(record + kTexParamValue, &value, sizeof value);
    ASSERT_EQ(texSetParam(record), 1);
  }
  static std::unique_ptr<Dib> Generate(LONG size) {
    EXPECT_EQ(texSetOutputSize(size, size), 1);
    return std::make_unique<Dib>(texGenerate());
  }
  static BYTE Level(LONG x, LONG y, size_t layer = 0) {
    const textures::Texture& t = *textures::module().current;
    return t.layers[layer].buffer[static_cast<size_t>(y) * t.renderSize + x];
  }
  fs::path dir_;
  int files_ = 0;
};

TEST_F(TextureGenerateTest, RandomSequenceFromTheInitialState) {
  texSeedRandom(12345);
  const std::vector<LONG> expected = {7584, 19164, 25795, 22125, 5828, 23405, 27477, 5413, 29072, 23404, 14959, 14800};
  std::vector<LONG> drawn;
  for (size_t i = 0; i < expected.size(); ++i) drawn.push_back(texNextRandom(0, 32767));
  EXPECT_EQ(drawn, expected);
  texSeedRandom(1);
  for (int i = 0; i < 1000; ++i) {
    const LONG v = texNextRandom(5, -5);  // the range may come either way round
    ASSERT_GE(v, -5);
    ASSERT_LE(v, 5);
    const LONG g = texGauss();
    ASSERT_GE(g, -383);
    ASSERT_LE(g, 384);
  }
}

TEST_F(TextureGenerateTest, WindowCurveRampsBeforeTheInversion) {
  Load(0, {{"109", "0 2"}, {"111", "0 910"}, {"113", "0 0.0"}, {"114", "0 0.5"}});
  Generate(16);
  const auto& curve = textures::module().curve;
  for (LONG k = 0; k <= 2048; ++k) ASSERT_EQ(curve[static_cast<size_t>(k)], 4095 - (4095 * k / 2048) % 4096) << k;
  for (LONG k = 2049; k < 4096; ++k) ASSERT_EQ(curve[static_cast<size_t>(k)], 0) << k;
}

TEST_F(TextureGenerateTest, FlatFieldTakesTheMiddleOfTheCurve) {
  // Kind 29 with a limit of 0 counts nothing: every value normalises to 2047.
  Load(0, {{"109", "0 29"}, {"110", "0 0"}, {"111", "0 907"}, {"112", "0 0.25"}, {"113", "0 0.75"}});
  Generate(32);
  const BYTE expected = static_cast<BYTE>(textures::module().curve[2047] >> 4);
  for (LONG y = 0; y < 32; ++y) {
    for (LONG x = 0; x < 32; ++x) ASSERT_EQ(Level(x, y), expected);
  }
}

TEST_F(TextureGenerateTest, MirrorIsSymmetricAboutBothCentreLines) {
  Load(0, {{"109", "0 0"}, {"2", "2 1"}, {"250", "1 2 0 0 0 0 255 255 255 255"}});
  const auto dib = Generate(64);
  ASSERT_NE(dib->dib, nullptr);
  for (LONG y = 0; y < 64; ++y) {
    for (LONG x = 0; x < 64; ++x) {
      ASSERT_EQ(dib->Rgb(x, y), dib->Rgb(63 - x, y)) << x << "," << y;
      ASSERT_EQ(dib->Rgb(x, y), dib->Rgb(x, 63 - y)) << x << "," << y;
    }
  }
}

TEST_F(TextureGenerateTest, MirrorExpandsOnlyRegeneratedLayers) {
  Load(1, {{"109", "0 0"}, {"209", "0 36"}, {"2", "2 1"}, {"3", "1 128 0 256 0 256 Blend"}});
  auto first = Generate(64);
  const std::vector<BYTE> before(textures::module().buffers[1].begin(), textures::module().buffers[1].begin() + 64 * 64);
  Set(108, 99);  // only layer A is generated again
  auto second = std::make_unique<Dib>(texGenerate());
  const std::vector<BYTE> after(textures::module().buffers[1].begin(), textures::module().buffers[1].begin() + 64 * 64);
  EXPECT_EQ(before, after);
}

TEST_F(TextureGenerateTest, CompositionOneShowsOneLayerAtTheEnds) {
  Load(1, {{"109", "0 0"}, {"209", "0 4"}, {"3", "1 256 0 256 0 256 Blend"},
           {"250", "1 2 0 255 255 255 255 0 0 0"}, {"251", "1 2 0 255 0 0 255 0 0 255"}});
  const std::vector<BYTE> a = Generate(64)->Pixels();
  Set(202, 0.7);  // layer B changes: nothing shows
  EXPECT_EQ(Generate(64)->Pixels(), a);
  Set(108, 1234);
  const std::vector<BYTE> a2 = Generate(64)->Pixels();
  EXPECT_NE(a2, a);

  Set(3, 0);
  const std::vector<BYTE> b = Generate(64)->Pixels();
  Set(108, 4321);  // layer A changes: nothing shows
  EXPECT_EQ(Generate(64)->Pixels(), b);
  Set(202, 0.2);
  EXPECT_NE(Generate(64)->Pixels(), b);
}

TEST_F(TextureGenerateTest, ConeIsRotationallySymmetric) {
  Load(0, {{"109", "0 36"}, {"102", "0 0.5"}, {"103", "0 0.5"}});
  Generate(64);
  for (LONG y = 1; y < 64; ++y) {
    for (LONG x = 1; x < 64; ++x) ASSERT_EQ(Level(x, y), Level(64 - y, x)) << x << "," << y;
  }
}

TEST_F(TextureGenerateTest, PatternEdgeCases) {
  Load(0, {{"109", "0 26"}, {"102", "0 0"}, {"103", "0 0"}});
  Generate(64);
  for (LONG y = 0; y < 64; ++y) {
    for (LONG x = 0; x < 64; ++x) ASSERT_EQ(Level(x, y) == 0, x % 2 == 0 || y % 2 == 0) << x << "," << y;
  }
  Load(0, {{"109", "0 25"}, {"102", "0 0.4"}, {"103", "0 0.4"}});
  Generate(32);
  for (LONG y = 0; y < 32; ++y) {
    for (LONG x = 0; x < 32; ++x) ASSERT_EQ(Level(x, y), 102);
  }
  Load(0, {{"109", "0 3"}});
  Generate(64);
  EXPECT_EQ(Level(10, 0), 0);
  EXPECT_EQ(Level(10, 63), MulDiv(63, 255, 64));
}

TEST_F(TextureGenerateTest, AutomatonRuleRowsWrapAround) {
  Load(0, {{"109", "0 32"}, {"110", "0 0"}, {"104", "0 0.5"}});
  Generate(32);
  const std::vector<BYTE> first(textures::module().buffers[0].begin(), textures::module().buffers[0].begin() + 32 * 32);
  Load(0, {{"109", "0 32"}, {"110", "0 113"}, {"104", "0 0.5"}});
  Generate(32);
  const std::vector<BYTE> wrapped(textures::module().buffers[0].begin(), textures::module().buffers[0].begin() + 32 * 32);
  EXPECT_EQ(first, wrapped);
}

TEST_F(TextureGenerateTest, SeamlessFractalJoinsItsEdges) {
  Load(0, {{"109", "0 0"}, {"1", "2 1"}, {"104", "0 1.0"}});
  Generate(64);
  const auto& m = textures::module();
  for (LONG i = 0; i <= 64; ++i) {
    ASSERT_EQ(m.field[static_cast<size_t>(64) * m.fieldStride + i], m.field[static_cast<size_t>(i)]) << i;
    ASSERT_EQ(m.field[static_cast<size_t>(i) * m.fieldStride + 64], m.field[static_cast<size_t>(i) * m.fieldStride]) << i;
  }
}

LONG g_began = -1;
LONG g_steps = 0;
LONG g_ends = 0;
void Began(LONG total) { g_began = total; }
void Stepped(LONG units) { g_steps += units; }
void Ended() { ++g_ends; }

TEST_F(TextureGenerateTest, ProgressBracketsTheGeneration) {
  Load(0, {{"109", "0 2"}});
  texSetProgress(&Began, &Stepped, &Ended);
  g_began = -1;
  g_steps = g_ends = 0;
  Generate(64);
  EXPECT_EQ(g_began, 0);  // flat: the generator reports nothing, and composing neither
  EXPECT_EQ(g_steps, 0);
  EXPECT_EQ(g_ends, 1);
}

// The total announced at the start is the estimate table's, and the
// generators' reports stay within it.
TEST_F(TextureGenerateTest, ProgressUnitsFollowTheEstimateTable) {
  texSetProgress(&Began, &Stepped, &Ended);
  struct Case {
    std::map<std::string, std::string> keys;
    int composition;
    LONG total;
  };
  constexpr LONG n = 64;
  const Case cases[] = {
      {{{"109", "0 0"}, {"106", "2 1"}}, 0, 4 * n},
      {{{"109", "0 0"}}, 0, 3 * n},
      {{{"109", "0 0"}, {"2", "2 1"}}, 0, 3 * n / 2},  // mirror: generated at N / 2
      {{{"109", "0 16"}}, 0, n},
      {{{"109", "0 22"}}, 0, 6 * n},
      {{{"109", "0 27"}}, 0, 3 * n},
      {{{"109", "0 32"}}, 0, 2 * n},
      {{{"109", "0 3"}}, 0, 0},
      {{{"109", "0 0"}, {"209", "0 16"}}, 1, 3 * n + n},
      {{{"109", "0 0"}, {"209", "0 16"}, {"159", "0 22"}}, 3, 3 * n + n + 6 * n},
  };
  for (const Case& c : cases) {
    Load(c.composition, c.keys);
    g_began = -1;
    g_steps = 0;
    Generate(n);
    EXPECT_EQ(g_began, c.total) << c.keys.begin()->second << " " << c.composition;
    EXPECT_GE(g_steps, c.total * 9 / 10) << c.keys.begin()->second << " " << c.composition;
    EXPECT_LE(g_steps, c.total) << c.keys.begin()->second << " " << c.composition;
  }
  // Kinds whose passes report more than their row of the table still end at the total.
  for (const char* kind : {"0 27", "0 29", "0 34"}) {
    Load(0, {{"109", kind}, {"106", "2 1"}});
    g_began = -1;
    g_steps = 0;
    Generate(n);
    EXPECT_LE(g_steps, g_began) << kind;
  }
}

// Values the generators were never meant to see still give a picture.
TEST_F(TextureGenerateTest, OutOfRangeValuesGiveDefinedPictures) {
  const std::vector<std::map<std::string, std::string>> cases = {
      {{"109", "0 29"}, {"104", "0 0"}, {"110", "0 50"}},
      {{"109", "0 30"}, {"104", "0 0"}, {"110", "0 50"}},
      {{"109", "0 34"}, {"104", "0 0"}},
      {{"109", "0 34"}, {"104", "0 0.001"}},
      {{"109", "0 37"}, {"110", "0 0"}},
      {{"109", "0 31"}, {"110", "0 0"}},
      {{"109", "0 31"}, {"110", "0 40"}, {"104", "0 100"}},
      {{"109", "0 32"}, {"104", "0 0"}},
      {{"109", "0 33"}, {"104", "0 0"}, {"110", "0 -7"}},
      {{"109", "0 2"}, {"111", "0 904"}, {"113", "0 0"}},
      {{"109", "0 0"}, {"111", "0 906"}, {"112", "0 1.0"}},
      {{"109", "0 0"}, {"102", "0 3.5"}},
      {{"109", "0 6"}, {"104", "0 1e9"}, {"103", "0 1e9"}},
      {{"109", "0 28"}, {"110", "0 100000"}, {"102", "0 1e6"}},
      {{"109", "0 35"}, {"110", "0 100000"}, {"104", "0 -5"}},
      {{"109", "0 17"}, {"110", "0 100000"}, {"105", "0 90"}},
      {{"109", "0 13"}, {"102", "0 -4"}},
      {{"109", "0 5"}, {"104", "0 -1"}},
  };
  for (const auto& keys : cases) {
    Load(0, keys);
    const auto dib = Generate(64);
    EXPECT_NE(dib->dib, nullptr) << keys.begin()->second;
  }
}

// Each texture of the shipped list at 64 x 64, as reviewed once.
const std::map<std::string, std::string> kShippedHashes = {
    {"Clouds", "31f1a506911c7ec6a081c0855e4f7597aa77c80158e742ac2bc23b43b79ae142"},
    {"Embossed Fractal", "ebf1d9c03afd471a7f9d2c9e5cc79740c0e5bd8506bab98f62784bcf7feab8b9"},
    {"Flat", "10c3fbd8d2882772c3b40a2c898e87fca9ed36e4b68bbaa21a48d50c1fa46f5c"},
    {"Ramp", "cad4b0e53117a3d7c8a87570be314de14b2e97414426b459d47ceb796b3245f8"},
    {"Plane Waves", "5358140e5a7d1a2847ec47e84141495967a34bf55b44cca519ac78cb3a986ad9"},
    {"Rings", "eee64966526185390f79f948703048eb009eb5cf07973e0ccc642b8554e51016"},
    {"Vertical Walks", "0346838c94dc23947fb7ac952fb1b335fcbb139889eb8fb372587af14dcc796f"},
    {"Horizontal Walks", "d7c57a62c19d14c7367bd7a687c138032ef2887e57513745148e88c850efe0cb"},
    {"Axis Walks", "d8321aa329d1b8e3a891e0ade6d42f90d1ac4d88ebb8dbab686cde30a11f2ea5"},
    {"Clustered Walks", "ec9da15c54ea9ab042fc7baa919a316fb64e5ca69cceafef54d6811ac795b055"},
    {"Winding Walks", "31b03a779d7bafe31e847905ba2f83190374921f1777a79c640162aeb652e17f"},
    {"Mixed Walks", "c3ef08e0f10aaae3ac44316be9708a7ac7b6f4ae27512623631f22c779ba90b4"},
    {"Sand", "7655ef2e9582143b3c02351e414eb505f31415a7a8e01a933a3cf46a36c6eb0e"},
    {"Bumps", "55336d32558a60a2960d56f8d93523d6a98429fa6e7949860094a327f204dbc1"},
    {"Sheared Borders", "2dcc21528e1a701eb281b952b6c590537c6764d5fdc2987ae48515587652da7f"},
    {"Four Borders", "d47538ec3061037b4f4a5e97ef6d895e51b3631f446b0b3ba147077884542941"},
    {"Strokes", "63bfee6c45e083f7e0d5278ccf9ecb76977755e0fcfb35ab6139db250c6b38be"},
    {"Starfield", "33cf0de94c73dcdc70abbccf180919e96182f2e5ebe3b5c8c253200508766d4c"},
    {"Rough Borders", "f17dc0b7482e5f1a5e165e2fcfab57f8113652e691d2ba6f1658539ccb1412c2"},
    {"Column Borders", "4a75e1aad04e3eed895eb3c93a9589bd74f11c6866bf11e819f2a90ef5b8c95a"},
    {"Warped Waves", "63559abc4338c15744836d1663c413c4b8387581d9da35413c21638176a0448c"},
    {"Warped Ripples", "51768de3a9ca2ec0755d6dddd5dd5b968e281b610ddbe73e48f39ee97a1403dc"},
    {"Flames", "d9aaf5f00046339d06d9d24c86c2dfc26c189af04983ac2d7d6b85e9aff75b77"},
    {"Glow", "6ac753553219fd14fdb026c4fe52c9e60079a872e9911bc48c38508900334174"},
    {"Nebula", "d214cb8570fa2cd0cf8a1a6594762e49e25541fbff487ad914bc7db76f27e6fe"},
    {"Noise", "bba1a0c75f60ae0d6aa982fb4463964f37212b3b57daba401fc1e7c348c74b41"},
    {"Tiles", "6d902dd80f9e0b347097857fcb652433394701f172d394b7f6dfdb6620182161"},
    {"Contours", "36c732a0101b250fcc0e7f3024032202e2e08b2dbd705818175ad4baef059cbc"},
    {"Cracks", "c4a3766b2829554bfa07c095e271775401eff6412a74f398984d25616a158a6e"},
    {"Mandelbrot", "420f174eecf12d4629b69bac3ab46c63ce5dfe09f8db3ad588418994116aa2d7"},
    {"Julia", "74d922215dc3ac3bc62fe4bf930b7e342a958c39451ca19e2c86a1ab17afa26c"},
    {"Maze", "b67dd481aac8424aeac6dac6ba3549f8f0f24ece7b903551bdc97e4453c38093"},
    {"Automaton", "cfe33a649a9e6cb9e2e738f6ef55be856c6c04b764d8e420c9273830a8bf82cf"},
    {"Custom Automaton", "dde541e3e6564589c77694c23b7277986f45c38d4e69d231aff4c575c8ed3ef2"},
    {"Domes", "8e10771f86bcc1b1bac7deefcc5caa6a2526446a44c25af0ed73637dc227da6c"},
    {"Strata", "ac52d1973f7711d994df84a8fddb456735c34f98f6fda6c299812429628fc643"},
    {"Cone", "99077fabbe83e5f0ea981c16002d647143ab52881392ca1fef3dffc71b7639c4"},
    {"Ripples", "cc72d4b9ea81ff62b1cf439bc3a383e241b203a5b3699a9bde5e0ffe416a4061"},
    {"Marble", "71077237de4b097e1efcafcb4872ff25b700622c98bb111de64f3e21b6095317"},
    {"Blended Waves", "4359d6e567807a3a5f9f93bc641c89574b03fe906c67ff3417f6da594bc548b6"},
    {"Colour Noise", "e56dafb80a93dc3d1944ae7e55c06e890f3fd6b67550fea56a5d9e2ecb9735c5"},
    {"Smeared Fractal", "c97af547e9fa987e11a5ff64b6195646ba32a9774240cdf08fbf1fc3e30ef3cd"},
};

TEST_F(TextureGenerateTest, ShippedTexturesMatchTheirReviewedPictures) {
  QND_REQUIRE_PROGRAMS("compare", "sha256sum");
  const std::string goldens = std::string(QND_ENGINE_TEST_DATA) + "/textures";
  const char* update = std::getenv("QND_UPDATE_GOLDENS");
  const bool rewrite = update != nullptr && std::string(update) == "1";
  char name[32];
  std::vector<std::pair<LONG, std::string>> list;
  for (LONG restart = 1;; restart = 0) {
    const LONG id = texEnumTextures(name, restart, nullptr) & 0xFFFF;
    if (id == 0) break;
    list.emplace_back(id, name);
  }
  ASSERT_GE(list.size(), 38u);
  std::vector<bool> kinds(38);
  std::string table;
  for (const auto& [id, texture] : list) {
    ASSERT_EQ(texSelectTexture(id), 1) << texture;
    kinds[static_cast<size_t>(textures::module().current->layers[0].p(textures::kGenerator).whole())] = true;
    const auto dib = Generate(64);
    ASSERT_NE(dib->dib, nullptr) << texture;
    const std::vector<BYTE> pixels = dib->Pixels();
    const fs::path ppm = dir_ / ("texture" + std::to_string(id) + ".ppm");
    {
      std::ofstream out(ppm, std::ios::binary);
      out << "P6\n64 64\n255\n";
      out.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
    }
    const std::string hash = Shell("sha256sum '" + ppm.string() + "'").substr(0, 64);
    char golden[32];
    std::snprintf(golden, sizeof golden, "/texture%02ld.png", static_cast<long>(id));
    if (rewrite) {
      Shell("convert '" + ppm.string() + "' '" + goldens + golden + "'");
      table += "    {\"" + texture + "\", \"" + hash + "\"},\n";
      continue;
    }
    std::istringstream count(Shell("compare -metric AE '" + ppm.string() + "' '" + goldens + golden + "' null:"));
    long differ = -1;
    count >> differ;
    EXPECT_EQ(differ, 0) << texture;
    const auto known = kShippedHashes.find(texture);
    ASSERT_NE(known, kShippedHashes.end()) << texture;
    EXPECT_EQ(hash, known->second) << texture;
  }
  if (rewrite) std::printf("%s", table.c_str());
  for (size_t kind = 0; kind < kinds.size(); ++kind) EXPECT_TRUE(kinds[kind]) << "kind " << kind;
}

}  // namespace texture_generate_test
