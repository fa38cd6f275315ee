// Creating, opening and changing compound files through the storage and
// stream interfaces.
#include "ole_fixture.h"

#include <filesystem>

using namespace ole_test;

namespace {

// STGM_CREATE is what lets an existing element be replaced; kOpenWrite lacks it, so creating over
// an existing name with that mode is refused.
constexpr DWORD kCreate = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
constexpr DWORD kOpenWrite = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
constexpr DWORD kOpenRead = STGM_READ | STGM_SHARE_DENY_WRITE;

TEST(Storage, WrittenStreamsReadBackAfterReopen) {
  std::string path = ScratchPath("roundtrip.stg");
  std::u16string name = WideName(path);
  // Sizes around 64, the mini sector, and 4096, the cutoff between mini stream and ordinary
  // sectors, plus an empty stream and one that needs many sectors.
  const size_t sizes[] = {0, 1, 63, 64, 4095, 4096, 4097, 70000};
  {
    // The inner scope releases the nested storage and then the root, so the file is closed before
    // it is opened again for reading.
    Ref<IStorage> root;
    ASSERT_EQ(StgCreateDocfile(W(name.c_str()), kCreate, 0, root.out()), S_OK);
    for (size_t i = 0; i < std::size(sizes); ++i) {
      // Names run from S0 to S7. The single digit holds for up to ten sizes.
      std::u16string stream = u"S" + std::u16string(1, u'0' + i);
      ASSERT_EQ(WriteStream(root.p, stream.c_str(), Pattern(sizes[i], i)), S_OK);
    }
    Ref<IStorage> sub;
    ASSERT_EQ(root->CreateStorage(W(u"Nested"), kCreate, 0, 0, sub.out()), S_OK);
    ASSERT_EQ(WriteStream(sub.p, u"Inner", Pattern(5000, 99)), S_OK);
  }
  Ref<IStorage> root;
  ASSERT_EQ(StgOpenStorage(W(name.c_str()), nullptr, kOpenRead, nullptr, 0, root.out()), S_OK);
  for (size_t i = 0; i < std::size(sizes); ++i) {
    std::u16string stream = u"S" + std::u16string(1, u'0' + i);
    std::vector<uint8_t> bytes;
    ASSERT_EQ(ReadStream(root.p, stream.c_str(), bytes), S_OK) << sizes[i];
    EXPECT_EQ(bytes, Pattern(sizes[i], i)) << sizes[i];
  }
  Ref<IStorage> sub;
  // Lower case here and upper case for the stream below: lookups ignore case, though the names
  // were written as Nested and Inner.
  ASSERT_EQ(root->OpenStorage(W(u"nested"), nullptr, kOpenRead, nullptr, 0, sub.out()), S_OK);
  std::vector<uint8_t> inner;
  ASSERT_EQ(ReadStream(sub.p, u"INNER", inner), S_OK);
  EXPECT_EQ(inner, Pattern(5000, 99));
}

TEST(Storage, ChangingOneStreamKeepsTheOthers) {
  std::string path = ScratchPath("change.stg");
  std::u16string name = WideName(path);
  {
    Ref<IStorage> root;
    ASSERT_EQ(StgCreateDocfile(W(name.c_str()), kCreate, 0, root.out()), S_OK);
    ASSERT_EQ(WriteStream(root.p, u"Big", Pattern(100000, 1)), S_OK);
    ASSERT_EQ(WriteStream(root.p, u"Small", Pattern(100, 2)), S_OK);
    ASSERT_EQ(WriteStream(root.p, u"Gone", Pattern(10, 3)), S_OK);
  }
  {
    Ref<IStorage> root;
    ASSERT_EQ(StgOpenStorage(W(name.c_str()), nullptr, kOpenWrite, nullptr, 0, root.out()), S_OK);
    // Going from 100 to 9000 bytes crosses the 4096 cutoff, so the stream has to move from the
    // mini stream to ordinary sectors without disturbing Big.
    ASSERT_EQ(WriteStream(root.p, u"Small", Pattern(9000, 4)), S_OK);
    ASSERT_EQ(root->DestroyElement(W(u"Gone")), S_OK);
    ASSERT_EQ(root->RenameElement(W(u"Big"), W(u"Large")), S_OK);
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  }
  Ref<IStorage> root;
  ASSERT_EQ(StgOpenStorage(W(name.c_str()), nullptr, kOpenRead, nullptr, 0, root.out()), S_OK);
  std::vector<uint8_t> bytes;
  ASSERT_EQ(ReadStream(root.p, u"Large", bytes), S_OK);
  EXPECT_EQ(bytes, Pattern(100000, 1));
  ASSERT_EQ(ReadStream(root.p, u"Small", bytes), S_OK);
  EXPECT_EQ(bytes, Pattern(9000, 4));
  // The destroyed name and the old name of the renamed stream must both be gone.
  EXPECT_EQ(ReadStream(root.p, u"Gone", bytes), STG_E_FILENOTFOUND);
  EXPECT_EQ(ReadStream(root.p, u"Big", bytes), STG_E_FILENOTFOUND);
}

TEST(Storage, NonCompoundFileIsRefusedAndLeftAlone) {
  std::string path = ScratchPath("plain.txt");
  std::vector<uint8_t> original(3000, 'x');
  WriteAll(path, original);
  std::u16string name = WideName(path);
  EXPECT_EQ(StgIsStorageFile(W(name.c_str())), S_FALSE);
  // STGM_CREATE is tried as well, to show that it doesn't make an open replace a file of another
  // kind.
  for (DWORD mode : {kOpenRead, kOpenWrite, static_cast<DWORD>(kOpenWrite | STGM_CREATE)}) {
    Ref<IStorage> root;
    EXPECT_EQ(StgOpenStorage(W(name.c_str()), nullptr, mode, nullptr, 0, root.out()), STG_E_FILEALREADYEXISTS);
    EXPECT_FALSE(root);
  }
  Ref<IStorage> root;
  // Without STGM_CREATE an existing file must not be overwritten.
  EXPECT_EQ(StgCreateDocfile(W(name.c_str()), kOpenWrite, 0, root.out()), STG_E_FILEALREADYEXISTS);
  // Compared after the refused calls, so damage done by one of them would show here.
  EXPECT_EQ(ReadAll(path), original);
}

TEST(Storage, OpenAndTestResults) {
  std::string missing = ScratchPath("missing.stg");
  std::u16string missingName = WideName(missing);
  Ref<IStorage> root;
  // Relies on nothing having created missing.stg. The two failing create calls below use the same
  // name and must not leave a file for a later run to find.
  EXPECT_EQ(StgOpenStorage(W(missingName.c_str()), nullptr, kOpenRead, nullptr, 0, root.out()), STG_E_FILENOTFOUND);
  EXPECT_EQ(StgIsStorageFile(W(missingName.c_str())), STG_E_FILENOTFOUND);
  EXPECT_EQ(StgOpenStorage(nullptr, nullptr, kOpenRead, nullptr, 0, root.out()), STG_E_INVALIDNAME);
  EXPECT_EQ(StgCreateDocfile(W(missingName.c_str()), kCreate, 0, nullptr), STG_E_INVALIDPOINTER);
  // A new file needs write access, so a read-only mode is refused as a bad flag.
  EXPECT_EQ(StgCreateDocfile(W(missingName.c_str()), STGM_READ, 0, root.out()), STG_E_INVALIDFLAG);

  std::string empty = ScratchPath("empty.stg");
  std::u16string emptyName = WideName(empty);
  ASSERT_EQ(StgCreateDocfile(W(emptyName.c_str()), kCreate, 0, root.out()), S_OK);
  // Checked while the root is still open exclusively and nothing has been committed, then again
  // after release: an empty storage is already a valid file.
  EXPECT_EQ(StgIsStorageFile(W(emptyName.c_str())), S_OK);
  root.reset();
  EXPECT_EQ(StgIsStorageFile(W(emptyName.c_str())), S_OK);
}

TEST(Storage, TemporaryFileGoesAwayOnRelease) {
  Ref<IStorage> root;
  // With no name given, the engine picks a temporary file. Its path is learned from Stat, which is
  // why the name is asked for here.
  ASSERT_EQ(StgCreateDocfile(nullptr, kCreate | STGM_DELETEONRELEASE, 0, root.out()), S_OK);
  STATSTG stat{};
  ASSERT_EQ(root->Stat(&stat, STATFLAG_DEFAULT), S_OK);
  ASSERT_NE(stat.pwcsName, nullptr);
  std::string windows;
  // Copied before the free below, since Stat's caller owns the name. Narrowing to char is enough
  // for an ASCII path.
  for (const WCHAR* p = stat.pwcsName; *p; ++p) windows.push_back(static_cast<char>(*p));
  CoTaskMemFree(stat.pwcsName);
  std::string host = platform::HostPath(windows);
  EXPECT_TRUE(std::filesystem::exists(host));
  ASSERT_EQ(WriteStream(root.p, u"Data", Pattern(10000, 5)), S_OK);
  ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  // The file must go even though its contents were just committed.
  root.reset();
  EXPECT_FALSE(std::filesystem::exists(host));
}

TEST(Storage, NamesTheFormatForbidsAreRefused) {
  Ref<IStorage> root;
  ASSERT_EQ(StgCreateDocfile(nullptr, kCreate, 0, root.out()), S_OK);
  // The last name has 32 characters. The format's name field holds 32 units including the closing
  // zero, so 31 is the longest that fits, and that length is accepted below.
  const char16_t* bad[] = {u"", u"a/b", u"a\\b", u"a:b", u"a!b", u"12345678901234567890123456789012"};
  for (const char16_t* name : bad) {
    Ref<IStream> stream;
    EXPECT_EQ(root->CreateStream(W(name), kCreate, 0, 0, stream.out()), STG_E_INVALIDNAME);
  }
  Ref<IStream> stream;
  EXPECT_EQ(root->CreateStream(W(u"1234567890123456789012345678901"), kCreate, 0, 0, stream.out()), S_OK);
  EXPECT_EQ(root->CreateStream(nullptr, kCreate, 0, 0, stream.out()), STG_E_INVALIDNAME);
}

TEST(Storage, ExistingElementsAndAccess) {
  std::string path = ScratchPath("access.stg");
  std::u16string name = WideName(path);
  {
    Ref<IStorage> root;
    ASSERT_EQ(StgCreateDocfile(W(name.c_str()), kCreate, 0, root.out()), S_OK);
    ASSERT_EQ(WriteStream(root.p, u"One", Pattern(10, 1)), S_OK);
    Ref<IStream> again;
    // Names that differ just in case are the same element, and without STGM_CREATE the existing
    // one is kept.
    EXPECT_EQ(root->CreateStream(W(u"one"), kOpenWrite, 0, 0, again.out()), STG_E_FILEALREADYEXISTS);
    Ref<IStorage> asStorage;
    // Asking for a stream as a storage is answered as not found, not as a wrong type.
    EXPECT_EQ(root->OpenStorage(W(u"One"), nullptr, kOpenRead, nullptr, 0, asStorage.out()), STG_E_FILENOTFOUND);
  }
  Ref<IStorage> root;
  ASSERT_EQ(StgOpenStorage(W(name.c_str()), nullptr, kOpenRead, nullptr, 0, root.out()), S_OK);
  Ref<IStream> stream;
  // The read-only root refuses to add, open for writing or destroy, even though the mode passed
  // here asks for write access.
  EXPECT_EQ(root->CreateStream(W(u"Two"), kCreate, 0, 0, stream.out()), STG_E_ACCESSDENIED);
  EXPECT_EQ(root->OpenStream(W(u"One"), nullptr, kOpenWrite, 0, stream.out()), STG_E_ACCESSDENIED);
  EXPECT_EQ(root->DestroyElement(W(u"One")), STG_E_ACCESSDENIED);
  ASSERT_EQ(root->OpenStream(W(u"One"), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, stream.out()), S_OK);
  // Starts at 7 so that the zero below proves the refused write sets the count.
  ULONG written = 7;
  EXPECT_EQ(stream->Write("x", 1, &written), STG_E_ACCESSDENIED);
  EXPECT_EQ(written, 0u);
}

TEST(Storage, StreamSeekSizeAndClone) {
  Ref<IStorage> root;
  ASSERT_EQ(StgCreateDocfile(nullptr, kCreate, 0, root.out()), S_OK);
  Ref<IStream> stream;
  ASSERT_EQ(root->CreateStream(W(u"S"), kCreate, 0, 0, stream.out()), S_OK);
  LARGE_INTEGER move{};
  // Seeking past the end is allowed and the write then fills the gap: 10 + 2 gives a size of 12.
  move.QuadPart = 10;
  ULARGE_INTEGER at{};
  ASSERT_EQ(stream->Seek(move, STREAM_SEEK_SET, &at), S_OK);
  ASSERT_EQ(stream->Write("ab", 2, nullptr), S_OK);
  STATSTG stat{};
  ASSERT_EQ(stream->Stat(&stat, STATFLAG_NONAME), S_OK);
  EXPECT_EQ(stat.cbSize.QuadPart, 12u);
  // 12 - 20 would land before the start, so the seek is refused. With -2 it lands on 10.
  move.QuadPart = -20;
  EXPECT_EQ(stream->Seek(move, STREAM_SEEK_END, &at), STG_E_INVALIDFUNCTION);
  move.QuadPart = -2;
  ASSERT_EQ(stream->Seek(move, STREAM_SEEK_END, &at), S_OK);
  EXPECT_EQ(at.QuadPart, 10u);
  Ref<IStream> clone;
  // The clone starts at the original's position, 10, so asking for 4 bytes yields the 2 that
  // remain.
  ASSERT_EQ(stream->Clone(clone.out()), S_OK);
  char got[4] = {};
  ULONG read = 0;
  ASSERT_EQ(clone->Read(got, 4, &read), S_OK);
  EXPECT_EQ(read, 2u);
  EXPECT_EQ(std::string(got, 2), "ab");
  ULARGE_INTEGER size{};
  // Growing from 12 to 5000 takes the stream over the 4096 cutoff.
  size.QuadPart = 5000;
  ASSERT_EQ(stream->SetSize(size), S_OK);
  ASSERT_EQ(stream->Stat(&stat, STATFLAG_NONAME), S_OK);
  EXPECT_EQ(stat.cbSize.QuadPart, 5000u);
}

TEST(Storage, DestroyedAndReleasedElementsAreReverted) {
  Ref<IStorage> root;
  ASSERT_EQ(StgCreateDocfile(nullptr, kCreate, 0, root.out()), S_OK);
  Ref<IStorage> sub;
  ASSERT_EQ(root->CreateStorage(W(u"Sub"), kCreate, 0, 0, sub.out()), S_OK);
  Ref<IStream> inner;
  ASSERT_EQ(sub->CreateStream(W(u"Inner"), kCreate, 0, 0, inner.out()), S_OK);
  // sub and inner are still held here. Their pointers stay usable, but calls through them must
  // answer reverted, for the storage itself and for a stream inside it.
  ASSERT_EQ(root->DestroyElement(W(u"Sub")), S_OK);
  EXPECT_EQ(inner->Write("x", 1, nullptr), STG_E_REVERTED);
  Ref<IStream> other;
  EXPECT_EQ(sub->CreateStream(W(u"Other"), kCreate, 0, 0, other.out()), STG_E_REVERTED);

  ASSERT_EQ(root->CreateStream(W(u"Kept"), kCreate, 0, 0, other.out()), S_OK);
  // Releasing the root has the same effect on a stream that outlives it.
  root.reset();
  EXPECT_EQ(other->Write("x", 1, nullptr), STG_E_REVERTED);
}

TEST(Storage, EnumerationListsElementsInDirectoryOrder) {
  Ref<IStorage> root;
  ASSERT_EQ(StgCreateDocfile(nullptr, kCreate, 0, root.out()), S_OK);
  ASSERT_EQ(WriteStream(root.p, u"bb", Pattern(3, 1)), S_OK);
  ASSERT_EQ(WriteStream(root.p, u"A", Pattern(7, 1)), S_OK);
  ASSERT_EQ(WriteStream(root.p, u"aa", Pattern(1, 1)), S_OK);
  Ref<IStorage> sub;
  ASSERT_EQ(root->CreateStorage(W(u"Z"), kCreate, 0, 0, sub.out()), S_OK);
  Ref<IEnumSTATSTG> elements;
  ASSERT_EQ(root->EnumElements(0, nullptr, 0, elements.out()), S_OK);
  // Five slots for four elements, so Next fills four and returns S_FALSE to say that it ran out.
  STATSTG stats[5] = {};
  ULONG fetched = 0;
  EXPECT_EQ(elements->Next(5, stats, &fetched), S_FALSE);
  ASSERT_EQ(fetched, 4u);
  // Directory order puts shorter names first and compares letters without case for equal lengths,
  // so Z comes before aa. It is neither alphabetical nor the order of creation.
  const char* expected[] = {"A", "Z", "aa", "bb"};
  for (ULONG i = 0; i < fetched; ++i) {
    std::string got;
    for (const WCHAR* p = stats[i].pwcsName; *p; ++p) got.push_back(static_cast<char>(*p));
    EXPECT_EQ(got, expected[i]);
    // The caller owns the names that Next returns.
    CoTaskMemFree(stats[i].pwcsName);
  }
  // Index 1 is Z, the one storage; index 0 is A, written with 7 bytes.
  EXPECT_EQ(stats[1].type, static_cast<DWORD>(STGTY_STORAGE));
  EXPECT_EQ(stats[0].cbSize.QuadPart, 7u);
}

}  // namespace
