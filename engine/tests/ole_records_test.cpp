/*
 * Builds OLE item records by hand, in a tagged form and in an older form, and runs them through
 * oleReadItem and oleWriteItem to check the fields, the error codes and the stored bytes.
 * ItemRecords and OlderItem make the input, a MemStream with a session carries it, and the
 * fixture's item receives the record. Where a storage comes out, it is also copied to a temporary
 * file and opened with Python's olefile, so that check does not rest on the engine's own reader.
 */
#include <gtest/gtest.h>
#include <platform/memory.h>
#include <qndtest/outside_tools.h>
#include <qndul50/storage.h>
#include <qndul50/streams.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "model/model.h"
#include "ole/ole.h"
#include "tests/file_fixture.h"

namespace {

// Most significant byte first, whatever the machine's own order: 500 gives 00 00 01 F4.
Bytes Big32(uint32_t v) {
  return {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
          static_cast<uint8_t>(v)};
}

// A compound file with one stream, as an embedded object's storage.
Bytes CompoundFileBytes(const std::string& path) {
  bxStorageInfo info{};
  const LONG stream = bxOpenStream(path.c_str(), "Contents", STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, &info);
  EXPECT_NE(stream, -1);
  const std::string data(700, 'q');
  bxLwrite(stream, data.data(), static_cast<LONG>(data.size()));
  // The file is read back only after the close, since the storage need not be complete on disk
  // while the stream is open. The file stays at the path for the caller to remove.
  bxClose(stream, nullptr);
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The records of an OLE item as the writer stores them.
Bytes ItemRecords(LONG verb, LONG aspect, BYTE hostValue, const Bytes& storage) {
  Bytes body = Concat({Text("LOPV"), Big32(static_cast<uint32_t>(verb)), Text("LODA"), Big32(static_cast<uint32_t>(aspect)),
                       Text("LOVA"), Big32(0), Text("BLMO"), Bytes{hostValue}});
  if (!storage.empty()) body = Concat({body, Text("ODOS"), Big32(static_cast<uint32_t>(storage.size())), storage});
  body = Concat({body, Text("END ")});
  // The leading size counts the body with its END tag but not its own four bytes. Without a
  // storage that is 8 + 8 + 8 + 5 + 4 = 33.
  return Concat({Big32(static_cast<uint32_t>(body.size())), body});
}

class OleRecordsTest : public FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    item = objNewItem(nullptr);
    item->type = type_code::kItemClass | item_kind::kOle;
  }
  void TearDown() override {
    // The OLE record is freed while the item that points to it still exists.
    objFreeOleRecord(item);
    objFreeItem(item);
    FileTest::TearDown();
  }
  qxItem* item = nullptr;
};

TEST_F(OleRecordsTest, UnloadableStorageIsWrittenBackByteForByte) {
  const std::string stored = ::testing::TempDir() + "ole_object.stg";
  const Bytes records = ItemRecords(2, 4, 1, CompoundFileBytes(stored));
  MemStream in(records);
  session(in.handle());
  ASSERT_EQ(oleReadItem(in.handle(), item, TRUE), 0);
  const auto* record = reinterpret_cast<const qxOleRecord*>(item->oleRecord);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->verb, 2);
  EXPECT_EQ(record->aspect, 4);
  EXPECT_EQ(record->hostValue, 1);
  // With no object loaded, what is written below has to come from the storage bytes kept in the
  // record.
  EXPECT_EQ(record->object, nullptr);

  MemStream out;
  session(out.handle(), spFileSession::Kind::Save);
  ASSERT_EQ(oleWriteItem(out.handle(), item), 0);
  const Bytes written = out.bytes();
  EXPECT_EQ(written, records);

  // The storage written opens as a compound file with its stream.
  QND_REQUIRE_PROGRAMS("python3");
  // The tag and its size take eight bytes. Here the tag starts at 4 + 29 = 33, so the storage
  // starts at 41. The copy below also leaves out the last four bytes, the END tag.
  const size_t at = std::string(written.begin(), written.end()).find("ODOS") + 8;
  const std::string copy = ::testing::TempDir() + "ole_written.stg";
  {
    // The inner scope closes the file, which flushes it before Python opens it.
    std::ofstream file(copy, std::ios::binary);
    file.write(reinterpret_cast<const char*>(written.data() + at), static_cast<std::streamsize>(written.size() - at - 4));
  }
  const std::string command = "/usr/bin/python3 -c \"import olefile,sys; f=olefile.OleFileIO(sys.argv[1]); "
                              "print(len(f.openstream('Contents').read()))\" '" + copy + "'";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char line[64] = {};
  const bool got = std::fgets(line, sizeof line, pipe) != nullptr;
  // Closed before the assertion, which would leave the test early with the pipe still open.
  pclose(pipe);
  ASSERT_TRUE(got);
  EXPECT_STREQ(line, "700\n");
  std::remove(stored.c_str());
  std::remove(copy.c_str());
}

TEST_F(OleRecordsTest, EmptyRecordGivesAnItemWithoutObject) {
  // The zero size is the whole input, without even an END tag. A record is still created, with -1
  // as its verb.
  MemStream in(Big32(0));
  session(in.handle());
  ASSERT_EQ(oleReadItem(in.handle(), item, TRUE), 0);
  const auto* record = reinterpret_cast<const qxOleRecord*>(item->oleRecord);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->object, nullptr);
  EXPECT_EQ(record->storage, HGLOBAL{});
  EXPECT_EQ(record->verb, -1);
  EXPECT_EQ(pending(), 0);
}

TEST_F(OleRecordsTest, DamagedRecordsAreRefused) {
  struct Case {
    const char* name;
    Bytes bytes;
    LONG expected;
  };
  // The first case announces 500 bytes and 4 follow. In the second the outer size is right, 4 + 4
  // + 4 = 12, and only the storage size runs past it. In the third the 6 bytes announced are
  // present but end two bytes into the four-byte verb, which gives 2000 instead of 2202.
  const Case cases[] = {
      {"record size", Concat({Big32(500), Text("END ")}), 2202},
      {"storage size", Concat({Big32(12), Text("ODOS"), Big32(0x7FFFFFF0), Text("END ")}), 2202},
      {"truncated", Concat({Big32(6), Text("LOPV"), Bytes{0, 1}}), 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Resets the error so that a code left by the case before cannot pass for this one's.
    engSetError(0, 0);
    MemStream in(c.bytes);
    session(in.handle());
    EXPECT_EQ(oleReadItem(in.handle(), item, TRUE), c.expected);
  }
}

// An older-format item: verb plus one, a value, the 16-bit value, two names
// and, with a second name, an embedded OLE 1 object (its own layout is little-endian).
Bytes OlderItem(const std::string& second, size_t cut) {
  Bytes object;
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) object.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto text = [&](const std::string& t) {
    // The length counts the closing null: "Paint.Picture" is stored as 14, an empty string as 1.
    put32(static_cast<uint32_t>(t.size() + 1));
    object.insert(object.end(), t.begin(), t.end());
    object.push_back(0);
  };
  put32(0x0501);
  put32(2);
  text("Paint.Picture");
  text("");
  text("");
  put32(3);
  object.insert(object.end(), {'a', 'b', 'c'});
  put32(0x0501);
  put32(0);
  // The cut comes off the end. With 6, the last eight bytes shrink to two, so the data abc is
  // whole and the value after it breaks off.
  object.resize(object.size() - cut);
  // The head is big-endian, unlike the object. The 3 stands for verb 2, and each name follows a
  // one-byte length.
  Bytes head = Concat({Bytes{0, 3}, Big32(9), Bytes{0, 7}, Bytes{1, 'x'}, Bytes{static_cast<uint8_t>(second.size())},
                       Text(second)});
  return second.empty() ? head : Concat({head, object});
}

}  // namespace

TEST_F(OleRecordsTest, OlderFormatConvertsItsOle1Object) {
  // The END tag is not part of the older item. It is read afterwards to show that the reader
  // stopped exactly behind the object.
  MemStream in(Concat({OlderItem("Paint.Picture", 0), Text("END ")}));
  session(in.handle());
  ASSERT_EQ(oleReadItem(in.handle(), item, FALSE), 0);
  const auto* record = reinterpret_cast<const qxOleRecord*>(item->oleRecord);
  EXPECT_EQ(record->verb, 2);
  EXPECT_EQ(record->oldValue, 7);
  ASSERT_NE(record->storage, 0u);
  EXPECT_EQ(record->object, nullptr) << "no server loads the object";
  char tail[4] = {};
  ASSERT_EQ(spReadBytes(in.handle(), 4, tail), 0);
  EXPECT_EQ(std::string(tail, 4), "END ") << "the whole object was read";

  QND_REQUIRE_PROGRAMS("python3");
  const std::string copy = ::testing::TempDir() + "ole1_converted.stg";
  {
    std::ofstream file(copy, std::ios::binary);
    file.write(static_cast<const char*>(GlobalLock(record->storage)), record->storageSize);
    GlobalUnlock(record->storage);
  }
  // The Ole10Native stream starts with a four-byte length, which the script skips to reach the
  // data.
  const std::string command = "/usr/bin/python3 -c \"import olefile,sys; f=olefile.OleFileIO(sys.argv[1]); "
                              "print(f.openstream('\\x01Ole10Native').read()[4:].decode())\" '" + copy + "'";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char line[64] = {};
  const bool got = std::fgets(line, sizeof line, pipe) != nullptr;
  pclose(pipe);
  ASSERT_TRUE(got);
  EXPECT_STREQ(line, "abc\n");
  std::remove(copy.c_str());
}

TEST_F(OleRecordsTest, OlderFormatWithoutObjectOrCutShort) {
  struct Case {
    const char* name;
    Bytes bytes;
    LONG expected;
    bool storage;
  };
  const Case cases[] = {
      {"no object", OlderItem("", 0), 0, false},
      {"cut short", OlderItem("Paint.Picture", 6), 2000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engSetError(0, 0);
    MemStream in(c.bytes);
    session(in.handle());
    EXPECT_EQ(oleReadItem(in.handle(), item, FALSE), c.expected);
    // The record is looked at after the failed read too, so the reader must leave one on the item
    // in both cases.
    EXPECT_EQ(reinterpret_cast<const qxOleRecord*>(item->oleRecord)->storage != 0, c.storage);
  }
}
