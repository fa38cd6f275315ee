// 3D text record properties: names, the main file, embedded files written
// only as bare names into the working directory, which disposing removes.
#include <gtest/gtest.h>

#include <platform/files.h>
#include <qnden50/properties.h>
#include <qndul50/memory.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "attributes/fill_props.h"
#include "internal/host_path.h"
#include "model/model.h"
#include "tests/fakes.h"

namespace {

// Properties hold paths in Windows form; this gives the host's form, which std::filesystem can
// take apart and open.
std::filesystem::path Native(const CString& path) { return platform::HostPath(static_cast<LPCSTR>(path)); }

}  // namespace

// object_ and record_ are one pointer under two types: the tests call the property functions with
// the first and look into the record through the second. Disposing the object ends both, so a test
// that does so itself must null object_, or TearDown would dispose it again.
class Text3DPropsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_EQ(qxCreateObject(0x050A, &object_, nullptr), qxOK);
    record_ = reinterpret_cast<qx3DText*>(object_);
  }
  void TearDown() override {
    if (object_ != nullptr) {
      EXPECT_EQ(qxDisposeObject(object_), qxOK);
    }
    EngineTest::TearDown();
  }
  // Puts a file straight into the record, past the setter, which is how unacceptable names get in.
  // The copy stops one byte short of the field, so a name that fills it relies on the last byte
  // already being zero. An earlier data block is not released here; a caller reusing a slot does
  // that first.
  void Embed(int which, const char* name, const char* contents) {
    std::strncpy(record_->files[which].name, name, sizeof record_->files[which].name - 1);
    const auto size = static_cast<LONG>(std::strlen(contents));
    record_->files[which].data = bxNewPtrN(size);
    std::memcpy(record_->files[which].data, contents, static_cast<size_t>(size));
    record_->files[which].size = size;
  }
  qxObject* object_ = nullptr;
  qx3DText* record_ = nullptr;
};

TEST(BareFileNameTest, RefusesNamesThatLeaveTheDirectory) {
  // A double dot is refused even inside a name, as in "x..y", and so are names made only of dots
  // and blanks. Single dots in front or within are fine, as the accepted list shows.
  const char* refused[] = {"", "..", "../x.txt", "a/b.txt", "a\\b.txt", "C:x.txt", "x..y", "tab\there",
                           "bell\a", ".", "...", " . ", "del\x7f"};
  for (const char* name : refused) EXPECT_FALSE(objIsBareFileName(name)) << name;
  for (const char* name : {"font.ttf", "a b.txt", ".hidden", "x.y.z"}) EXPECT_TRUE(objIsBareFileName(name)) << name;
}

TEST_F(Text3DPropsTest, EmbeddedFilesAreWrittenIntoTheWorkingDirectory) {
  Embed(0, "shape.txt", "first");
  // The stored directory must not survive: only "main.3dt" is kept and placed beside the embedded
  // file.
  std::strcpy(record_->mainFile, "C:\\old\\place\\main.3dt");
  qx3DTextProps a{};
  a.all = 1;
  ASSERT_EQ(qxGetObjectProperties(object_, &a), qxOK);
  const std::filesystem::path first = Native(a.firstFile);
  EXPECT_EQ(first.filename(), "shape.txt");
  std::ifstream in(first);
  std::string text;
  in >> text;
  EXPECT_EQ(text, "first");
  EXPECT_STREQ(static_cast<LPCSTR>(a.secondFile), "");
  EXPECT_EQ(Native(a.mainFile).filename(), "main.3dt");
  EXPECT_EQ(Native(a.mainFile).parent_path(), first.parent_path());
  const std::filesystem::path dir = first.parent_path();
  ASSERT_TRUE(std::filesystem::is_directory(dir));
  // Disposed here rather than in TearDown so that the removal of the directory can be checked.
  EXPECT_EQ(qxDisposeObject(object_), qxOK);
  object_ = nullptr;
  EXPECT_FALSE(std::filesystem::exists(dir));
}

TEST_F(Text3DPropsTest, HostileStoredNamesAreRefusedAndWriteNothing) {
  for (const char* name : {"../escape.txt", "..\\escape.txt", "/tmp/abs.txt", "C:evil.txt", "ctl\x01.txt", ".."}) {
    std::memset(record_->files[1].name, 0, sizeof record_->files[1].name);
    // Embed() replaces the data pointer, so the block of the round before has to be released
    // first.
    bxDisposPtr(record_->files[1].data);
    record_->files[1].data = nullptr;
    Embed(1, name, "x");
    qx3DTextProps a{};
    a.secondFileState = 1;
    // The same code 11 answers a source file that cannot be found when setting, in the next test.
    EXPECT_EQ(qxGetObjectProperties(object_, &a), 11) << name;
  }
  // Only the absolute name has a fixed place to look for a stray file; the others are judged by
  // the error code.
  EXPECT_FALSE(std::filesystem::exists("/tmp/abs.txt"));
}

TEST_F(Text3DPropsTest, SetReadsFilesAndKeepsTheirNames) {
  const std::filesystem::path source = std::filesystem::temp_directory_path() / "text3d_props_source.bin";
  {
    std::ofstream out(source, std::ios::binary);
    out << "contents";
  }
  qx3DTextProps a{};
  a.nameState = a.firstFileState = 1;
  a.name = "A name that runs past thirty characters";
  a.firstFile = platform::WindowsPath(source.string()).c_str();
  ASSERT_EQ(qxSetObjectProperties(object_, &a), qxOK);
  // The stored name is cut after 30 characters.
  EXPECT_STREQ(record_->name, "A name that runs past thirty c");
  EXPECT_STREQ(record_->files[0].name, "text3d_props_source.bin");
  // Fatal, because the comparison below reads 8 bytes and is only valid if that many are there.
  ASSERT_EQ(record_->files[0].size, 8);
  EXPECT_EQ(std::memcmp(record_->files[0].data, "contents", 8), 0);
  std::filesystem::remove(source);
  qx3DTextProps missing{};
  missing.secondFileState = 1;
  // This path was never written to, so the set fails and must leave the slot without data.
  missing.secondFile = platform::WindowsPath(source.string() + ".none").c_str();
  EXPECT_EQ(qxSetObjectProperties(object_, &missing), 11);
  EXPECT_EQ(record_->files[1].data, nullptr);
}

TEST_F(Text3DPropsTest, AnEmptyPathTakesTheEmbeddedFileOut) {
  Embed(0, "project.3dt", "project");
  qx3DTextProps a{};
  // The state is set while the path stays empty, and that pair is the request to remove the file.
  // Data, size and name all have to go together.
  a.firstFileState = 1;
  ASSERT_EQ(qxSetObjectProperties(object_, &a), qxOK);
  EXPECT_EQ(record_->files[0].data, nullptr);
  EXPECT_EQ(record_->files[0].size, 0);
  EXPECT_STREQ(record_->files[0].name, "");
  qx3DTextProps back{};
  back.all = 1;
  ASSERT_EQ(qxGetObjectProperties(object_, &back), qxOK);
  EXPECT_STREQ(static_cast<LPCSTR>(back.firstFile), "");
}
