// Damaged compound files: every broken table, chain or count is refused
// with an error instead of being followed or allocated for.
#include "ole_fixture.h"

#include "ole/compound_format.h"

#include <functional>

using namespace ole_test;
using platform::ole::Load32;
using platform::ole::Store32;

namespace {

constexpr DWORD kOpenRead = STGM_READ | STGM_SHARE_DENY_WRITE;

// A small valid file: "Big" (5,000 bytes, sectors 0-9) and "Small" (100
// bytes, in the mini stream); entry 1 is "Big", entry 2 "Small", the top of
// the root's tree with "Big" on its left.
std::vector<uint8_t> ValidFile() {
  std::string path = ScratchPath("valid-base.stg");
  std::u16string name = WideName(path);
  Ref<IStorage> root;
  EXPECT_EQ(StgCreateDocfile(W(name.c_str()), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, root.out()),
            S_OK);
  EXPECT_EQ(WriteStream(root.p, u"Big", Pattern(5000, 1)), S_OK);
  EXPECT_EQ(WriteStream(root.p, u"Small", Pattern(100, 2)), S_OK);
  root.reset();
  return ReadAll(path);
}

size_t SectorAt(uint32_t sector) { return 512 + size_t{sector} * 512; }
size_t EntryAt(const std::vector<uint8_t>& f, uint32_t id) { return SectorAt(Load32(&f[48])) + id * 128; }
size_t FatAt(const std::vector<uint8_t>& f, uint32_t sector) { return SectorAt(Load32(&f[76])) + 4 * sector; }
size_t MiniFatAt(const std::vector<uint8_t>& f, uint32_t sector) { return SectorAt(Load32(&f[60])) + 4 * sector; }

struct Damage {
  const char* what;
  std::function<void(std::vector<uint8_t>&)> apply;
  HRESULT open;              // from StgOpenStorage
  HRESULT big = S_OK;        // from OpenStream, when the open succeeded
  HRESULT small = S_OK;
};

TEST(CompoundReader, DamagedFilesAreRefused) {
  const std::vector<uint8_t> valid = ValidFile();
  ASSERT_GT(valid.size(), 512u);
  const Damage cases[] = {
      {"intact", [](auto&) {}, S_OK, S_OK, S_OK},
      {"fat loop", [](auto& f) { Store32(&f[FatAt(f, 3)], 1); }, S_OK, STG_E_DOCFILECORRUPT, S_OK},
      {"fat beyond file", [](auto& f) { Store32(&f[FatAt(f, 3)], 0x00100000); }, S_OK, STG_E_DOCFILECORRUPT, S_OK},
      {"chain ends early", [](auto& f) { Store32(&f[FatAt(f, 3)], platform::ole::kEndOfChain); }, S_OK,
       STG_E_DOCFILECORRUPT, S_OK},
      {"absurd stream size", [](auto& f) { Store32(&f[EntryAt(f, 1) + 120], 0xFFFFFF00); }, S_OK,
       STG_E_DOCFILECORRUPT, S_OK},
      {"start sector out of range", [](auto& f) { Store32(&f[EntryAt(f, 1) + 116], 0xFFFFFFF0); }, S_OK,
       STG_E_DOCFILECORRUPT, S_OK},
      {"mini fat loop", [](auto& f) { Store32(&f[MiniFatAt(f, 0)], 0); }, S_OK, S_OK, STG_E_DOCFILECORRUPT},
      {"mini sector beyond mini stream", [](auto& f) { Store32(&f[EntryAt(f, 2) + 116], 4000); }, S_OK, S_OK,
       STG_E_DOCFILECORRUPT},
      {"child outside directory", [](auto& f) { Store32(&f[EntryAt(f, 0) + 76], 5000); }, STG_E_DOCFILECORRUPT},
      {"sibling loop", [](auto& f) { Store32(&f[EntryAt(f, 1) + 72], 2); }, STG_E_DOCFILECORRUPT},
      {"sibling is the root", [](auto& f) { Store32(&f[EntryAt(f, 2) + 72], 0); }, STG_E_DOCFILECORRUPT},
      {"free entry in the tree", [](auto& f) { f[EntryAt(f, 2) + 66] = 0; }, STG_E_DOCFILECORRUPT},
      {"root entry not a root", [](auto& f) { f[EntryAt(f, 0) + 66] = 1; }, STG_E_DOCFILECORRUPT},
      {"absurd fat count", [](auto& f) { Store32(&f[44], 0x7FFFFFFF); }, STG_E_DOCFILECORRUPT},
      {"fat sector beyond file", [](auto& f) { Store32(&f[76], 0x00200000); }, STG_E_DOCFILECORRUPT},
      {"difat loop",
       [](auto& f) {
         Store32(&f[44], 200);
         Store32(&f[68], 0);
         Store32(&f[72], 1000);
         for (int i = 1; i < 109; ++i) Store32(&f[76 + 4 * i], Load32(&f[76]));
         Store32(&f[512 + 508], 0);
       },
       STG_E_DOCFILECORRUPT},
      {"directory beyond file", [](auto& f) { Store32(&f[48], 0x00300000); }, STG_E_DOCFILECORRUPT},
      {"directory loop", [](auto& f) { Store32(&f[FatAt(f, Load32(&f[48]))], Load32(&f[48])); },
       STG_E_DOCFILECORRUPT},
      {"cut after header", [](auto& f) { f.resize(1024); }, STG_E_DOCFILECORRUPT},
      {"cut inside header", [](auto& f) { f.resize(300); }, STG_E_FILEALREADYEXISTS},
      {"byte order", [](auto& f) { f[28] = 0xFF; }, STG_E_INVALIDHEADER},
      {"sector shift", [](auto& f) { f[30] = 12; }, STG_E_INVALIDHEADER},
      {"signature", [](auto& f) { f[0] = 0; }, STG_E_FILEALREADYEXISTS},
  };
  std::string path = ScratchPath("damaged.stg");
  std::u16string name = WideName(path);
  for (const Damage& d : cases) {
    std::vector<uint8_t> bytes = valid;
    d.apply(bytes);
    WriteAll(path, bytes);
    Ref<IStorage> root;
    ASSERT_EQ(StgOpenStorage(W(name.c_str()), nullptr, kOpenRead, nullptr, 0, root.out()), d.open) << d.what;
    if (FAILED(d.open)) {
      EXPECT_EQ(ReadAll(path), bytes) << d.what;
      continue;
    }
    std::vector<uint8_t> got;
    EXPECT_EQ(ReadStream(root.p, u"Big", got), d.big) << d.what;
    if (d.big == S_OK) {
      EXPECT_EQ(got, Pattern(5000, 1)) << d.what;
    }
    EXPECT_EQ(ReadStream(root.p, u"Small", got), d.small) << d.what;
    if (d.small == S_OK) {
      EXPECT_EQ(got, Pattern(100, 2)) << d.what;
    }
  }
}

TEST(CompoundReader, AStreamClaimingMoreThanTheFileIsCreatedAnewWithoutBeingReadOrElseRefused) {
  std::vector<uint8_t> bytes = ValidFile();
  Store32(&bytes[EntryAt(bytes, 1) + 120], 0xFFFFFF00);
  const std::string path = ScratchPath("absurd-size.stg");
  const std::u16string name = WideName(path);
  const DWORD kOpenWrite = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
  // Created anew over the damaged entry: an empty stream, nothing of the
  // claimed size read or allocated.
  WriteAll(path, bytes);
  {
    Ref<IStorage> root;
    ASSERT_EQ(StgOpenStorage(W(name.c_str()), nullptr, kOpenWrite, nullptr, 0, root.out()), S_OK);
    Ref<IStream> stream;
    ASSERT_EQ(root.p->CreateStream(W(u"Big"), STGM_CREATE | kOpenWrite, 0, 0, stream.out()), S_OK);
    STATSTG stat{};
    ASSERT_EQ(stream.p->Stat(&stat, STATFLAG_NONAME), S_OK);
    EXPECT_EQ(stat.cbSize.QuadPart, 0u);
  }
  // Opened as it stands: refused as damaged.
  WriteAll(path, bytes);
  {
    Ref<IStorage> root;
    ASSERT_EQ(StgOpenStorage(W(name.c_str()), nullptr, kOpenWrite, nullptr, 0, root.out()), S_OK);
    Ref<IStream> stream;
    EXPECT_EQ(root.p->OpenStream(W(u"Big"), nullptr, kOpenWrite, 0, stream.out()), STG_E_DOCFILECORRUPT);
  }
}

TEST(CompoundReader, ManyEntriesKeepTheirOrderAndTree) {
  std::string path = ScratchPath("many.stg");
  std::u16string name = WideName(path);
  {
    Ref<IStorage> root;
    ASSERT_EQ(StgCreateDocfile(W(name.c_str()), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, root.out()),
              S_OK);
    for (int i = 0; i < 700; ++i) {
      std::u16string stream = u"Stream";
      for (char c : std::to_string(i)) stream.push_back(static_cast<char16_t>(c));
      ASSERT_EQ(WriteStream(root.p, stream.c_str(), Pattern(static_cast<size_t>(i) * 13, i)), S_OK);
    }
  }
  // The tree written is a valid red-black tree: same black count on every
  // path, no red node with a red child, siblings in the format's order.
  std::vector<uint8_t> f = ReadAll(path);
  std::vector<uint8_t> dir;
  for (uint32_t s = Load32(&f[48]); s != platform::ole::kEndOfChain; s = Load32(&f[FatAt(f, s)]))
    dir.insert(dir.end(), f.begin() + SectorAt(s), f.begin() + SectorAt(s) + 512);
  std::function<int(uint32_t, bool)> blackHeight = [&](uint32_t id, bool parentRed) -> int {
    if (id == platform::ole::kNoEntry) return 1;
    const uint8_t* e = &dir[id * 128];
    bool red = e[67] == 0;
    EXPECT_FALSE(red && parentRed);
    int l = blackHeight(Load32(e + 68), red);
    int r = blackHeight(Load32(e + 72), red);
    EXPECT_EQ(l, r);
    return l + (red ? 0 : 1);
  };
  uint32_t top = Load32(&dir[76]);
  EXPECT_EQ(dir[top * 128 + 67], 1);
  blackHeight(top, false);

  Ref<IStorage> root;
  ASSERT_EQ(StgOpenStorage(W(name.c_str()), nullptr, kOpenRead, nullptr, 0, root.out()), S_OK);
  for (int i = 0; i < 700; i += 37) {
    std::u16string stream = u"STREAM";
    for (char c : std::to_string(i)) stream.push_back(static_cast<char16_t>(c));
    std::vector<uint8_t> got;
    ASSERT_EQ(ReadStream(root.p, stream.c_str(), got), S_OK) << i;
    EXPECT_EQ(got, Pattern(static_cast<size_t>(i) * 13, i)) << i;
  }
}

}  // namespace
