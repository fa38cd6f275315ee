// Where a presentation file ends: a save holds exactly its records up to the
// final "END " whatever the target held before or whatever object the writer
// dropped, and a file cut short anywhere fails to load with its message.
#include <platform/core.h>
#include <platform/memory.h>
#include <qnden50/files.h>
#include <qnden50/objects.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "errors/message_box.h"
#include "model/records.h"
#include "qndtest/outside_tools.h"
#include "save_fixture.h"
#include "spfileio/spfileio.h"
#include "spsave/save_document.h"

namespace {

class FileEnds : public SaveFolderTest {
 protected:
  void SetUp() override {
    SaveFolderTest::SetUp();
    spSetSaveClock(FixedSaveTime);
  }
  void TearDown() override {
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) qxDisposeObject(*it);
    spSetSaveClock(nullptr);
    SaveFolderTest::TearDown();
  }
  qxObject* add(void* container, DWORD type) {
    qxObject* object = nullptr;
    EXPECT_EQ(qxAddNewObject(static_cast<qxObject*>(container), nullptr, type, &object), qxOK) << std::hex << type;
    return object;
  }
  // Slides of rectangles, a picture and a wave sound embedded from files of the folder.
  qxPresentation* bigPresentation() {
    write("logo.bmp", Bmp24File(64, 48));
    write("beep.wav", WaveFile(6000));
    qxObject* made = nullptr;
    EXPECT_EQ(qxCreateObject(type_code::kPresentation, &made, nullptr), qxOK);
    owned.push_back(made);
    auto* p = reinterpret_cast<qxPresentation*>(made);
    for (int slide = 0; slide < 4; ++slide) {
      qxPage* page = slide == 0 ? p->firstSlide : reinterpret_cast<qxPage*>(add(p, type_code::kSlide));
      for (int item = 0; item < 6; ++item) add(page, type_code::kItemClass | item_kind::kRectangle);
    }
    for (auto [name, operation] : {std::pair{"logo.bmp", 5002}, std::pair{"beep.wav", 5001}}) {
      const std::string file = path(name);
      LPCSTR text = file.c_str();
      qxLoadRequest r{};
      r.sourceKind = qx_source::kPath;
      r.source = &text;
      r.operation = operation;
      r.target = made;
      r.selector = 0;
      EXPECT_EQ(qxLoadPresentation(&r), qxOK) << name;
      EXPECT_EQ(qxInsertObject(made, r.result, nullptr), qxOK) << name;
    }
    return p;
  }
  qxPresentationSettings settingsOf(qxPresentation* p) {
    qxPresentationSettings s{};
    EXPECT_EQ(qxGetPresentationSettings(reinterpret_cast<qxObject*>(p), &s), qxOK);
    s.compress = 0;
    s.backup = 0;
    s.embedResources = 1;
    s.savePreviews = 0;
    return s;
  }
  // Saves to a file, a compound file, memory or an existing file at an offset; the
  // bytes of the records (the "Quendar Data" stream of a compound file) in `bytes`.
  LONG save(qxPresentation* p, LONG operation, LONG kind, const std::string& name, std::string* bytes,
            LONG offset = 0) {
    spResetStampSequence();
    CString target(path(name).c_str());
    qxSaveRequest r{};
    r.targetKind = kind;
    r.name = &target;
    r.offset = offset;
    r.operation = operation;
    r.container = reinterpret_cast<qxObject*>(p);
    const qxPresentationSettings s = settingsOf(p);
    const LONG status = qxSavePresentation(&r, &s);
    if (status != qxOK) return status;
    if (kind == qx_target::kMemory) {
      bytes->assign(static_cast<const char*>(GlobalLock(r.memory)), GlobalSize(r.memory));
      GlobalUnlock(r.memory);
      GlobalFree(r.memory);
    } else if (operation / 1000 == 2) {
      *bytes = dataStream(name);
    } else {
      *bytes = read(name).substr(static_cast<size_t>(offset));
    }
    return status;
  }
  // The bytes of the "Quendar Data" stream of a compound file, as python3-olefile reads them.
  std::string dataStream(const std::string& name) {
    const std::string command =
        "/usr/bin/python3 -c \"import olefile,sys; f=olefile.OleFileIO(sys.argv[1]); "
        "open(sys.argv[2],'wb').write(f.openstream('Quendar Data').read())\" '" +
        host(name) + "' '" + host(name + ".stream") + "' 2>&1";
    if (std::system(command.c_str()) != 0) {
      ADD_FAILURE() << "python3-olefile does not read " << name;
      return {};
    }
    return read(name + ".stream");
  }
  std::vector<qxObject*> owned;
};

bool HaveOlefile() { return std::system("/usr/bin/python3 -c 'import olefile' >/dev/null 2>&1") == 0; }

struct Target {
  const char* what;
  LONG operation;
  LONG kind;
  LONG offset;
};

const Target kTargets[] = {
    {"file", 1100, qx_target::kPath, 0},
    {"compound file", 2100, qx_target::kPath, 0},
    {"memory", 1100, qx_target::kMemory, 0},
    {"file at an offset", 1100, qx_target::kPathAtOffset, 96},
};

TEST_F(FileEnds, ADroppedResourceLeavesNothingAfterTheEnd) {
  if (!HaveOlefile()) {
    if (qndtest::MissingProgramsFail()) FAIL() << "python3-olefile is not installed";
    GTEST_SKIP() << "python3-olefile is not installed";
  }
  std::string source;
  ASSERT_EQ(save(bigPresentation(), 1100, qx_target::kPath, "Source.QSD", &source), qxOK);
  qxPresentation* p = nullptr;
  {
    const std::string file = path("Source.QSD");
    LPCSTR text = file.c_str();
    qxLoadRequest r{};
    r.sourceKind = qx_source::kPath;
    r.source = &text;
    r.operation = 1;
    r.selector = 3;
    ASSERT_EQ(qxLoadPresentation(&r), qxOK);
    owned.push_back(r.result);
    p = reinterpret_cast<qxPresentation*>(r.result);
  }
  // The sound's data, read from the file it was loaded from, now stops halfway:
  // its record is cut off after thousands of bytes and the writer drops it.
  const size_t data = source.find("HASS");
  ASSERT_NE(data, std::string::npos);
  write("Source.QSD", source.substr(0, data + 8 + 3000));
  std::vector<std::string> dropped;
  for (const Target& t : kTargets) {
    const std::string name = std::string("Drop") + std::to_string(&t - kTargets) + ".QSD";
    if (t.kind == qx_target::kPathAtOffset) write(name, std::string(static_cast<size_t>(t.offset), 'H'));
    shown.clear();
    std::string bytes;
    ASSERT_EQ(save(p, t.operation, t.kind, name, &bytes, t.offset), qxOK) << t.what;
    ASSERT_FALSE(shown.empty()) << t.what;
    EXPECT_EQ(shown.back(), "1 objects could not be saved and were skipped.") << t.what;
    dropped.push_back(bytes);
  }
  qxObject* sound = reinterpret_cast<qxObject*>(p->firstSound);
  ASSERT_EQ(qxRemoveObject(reinterpret_cast<qxObject*>(p), sound), qxOK);
  qxDisposeObject(sound);
  std::string fresh;
  ASSERT_EQ(save(p, 1100, qx_target::kMemory, "", &fresh), qxOK);
  ASSERT_EQ(fresh.substr(fresh.size() - 4), "END ");
  for (size_t i = 0; i < dropped.size(); ++i) {
    EXPECT_EQ(dropped[i].size(), fresh.size()) << kTargets[i].what;
    EXPECT_TRUE(dropped[i] == fresh) << kTargets[i].what;
  }
  EXPECT_EQ(read("Drop3.QSD").substr(0, 96), std::string(96, 'H')) << "what lies before the offset stays";
}

TEST_F(FileEnds, ASaveOverALongerFileEndsWithItsOwnEnd) {
  if (!HaveOlefile()) {
    if (qndtest::MissingProgramsFail()) FAIL() << "python3-olefile is not installed";
    GTEST_SKIP() << "python3-olefile is not installed";
  }
  qxPresentation* p = bigPresentation();
  for (const Target& t : kTargets) {
    const std::string name = std::string("Over") + std::to_string(&t - kTargets) + ".QSD";
    if (t.kind == qx_target::kPathAtOffset) write(name, std::string(static_cast<size_t>(t.offset), 'H'));
    std::string big;
    ASSERT_EQ(save(p, t.operation, t.kind, name, &big, t.offset), qxOK) << t.what;
  }
  // Every item of the later slides goes: the same targets get much less.
  while (p->firstSlide->next != nullptr) {
    qxObject* slide = reinterpret_cast<qxObject*>(p->firstSlide->next);
    ASSERT_EQ(qxRemoveObject(reinterpret_cast<qxObject*>(p), slide), qxOK);
    qxDisposeObject(slide);
  }
  std::string fresh;
  ASSERT_EQ(save(p, 1100, qx_target::kMemory, "", &fresh), qxOK);
  for (const Target& t : kTargets) {
    const std::string name = std::string("Over") + std::to_string(&t - kTargets) + ".QSD";
    std::string small;
    ASSERT_EQ(save(p, t.operation, t.kind, name, &small, t.offset), qxOK) << t.what;
    EXPECT_EQ(small.size(), fresh.size()) << t.what;
    EXPECT_TRUE(small == fresh) << t.what;
  }
}

// QND_UNATTENDED=1 for the scope of a test: messages print as "caption: text".
class UnattendedScope {
 public:
  UnattendedScope() { setenv("QND_UNATTENDED", "1", 1); }
  ~UnattendedScope() { unsetenv("QND_UNATTENDED"); }
};

TEST_F(FileEnds, AFileCutShortFailsWithItsMessageWherever) {
  std::string whole;
  ASSERT_EQ(save(bigPresentation(), 1100, qx_target::kPath, "Whole.QSD", &whole), qxOK);
  const size_t slide = whole.find("SLSL");
  const size_t nextSlide = whole.find("SLSL", slide + 4);
  const size_t picture = whole.find("PHDP");
  ASSERT_NE(nextSlide, std::string::npos);
  ASSERT_NE(picture, std::string::npos);
  const struct {
    const char* what;
    size_t length;
    const char* message;
  } cuts[] = {
      {"inside the header", 6, "Cannot read the file."},
      {"inside the header's version", 10, "Cannot read the file."},
      {"at a slide", slide, "Cannot read the file."},
      {"inside a slide's tag", slide + 2, "Cannot read the file."},
      {"inside a slide's length", slide + 6, "Cannot read the file."},
      {"inside a slide", slide + 40, "Cannot read the file."},
      {"between two slides", nextSlide, "Cannot read the file."},
      {"inside a slide's last record", nextSlide - 3, "Cannot read the file."},
      {"at a resource", picture, "Cannot read the file."},
      {"inside the resource section", picture + 300, "Bad data is being read or written."},
      {"just before the end", whole.size() - 4, "Cannot read the file."},
      {"inside the end", whole.size() - 2, "Cannot read the file."},
  };
  // No window answers: the unattended mode prints every message as "caption: text".
  engSetCurrentWindow(0);
  UnattendedScope unattended;
  auto load = [&](size_t length, std::string* printed) {
    write("Cut.QSD", whole.substr(0, length));
    const std::string file = path("Cut.QSD");
    LPCSTR text = file.c_str();
    qxLoadRequest r{};
    r.sourceKind = qx_source::kPath;
    r.source = &text;
    r.operation = 1;
    r.selector = 3;
    testing::internal::CaptureStderr();
    const LONG status = qxLoadPresentation(&r);
    *printed = testing::internal::GetCapturedStderr();
    if (r.result != nullptr) owned.push_back(r.result);
    EXPECT_EQ(r.result, nullptr) << length;
    EXPECT_EQ(read("Cut.QSD"), whole.substr(0, length)) << "the file stays as it was";
    return status;
  };
  const std::string caption = "Error: Quendar is unable to complete the operation.";
  for (const auto& cut : cuts) {
    std::string printed;
    EXPECT_EQ(load(cut.length, &printed), qxFileError) << cut.what;
    EXPECT_NE(printed.find(caption), std::string::npos) << cut.what << ": " << printed;
    EXPECT_NE(printed.find(cut.message), std::string::npos) << cut.what << ": " << printed;
  }
  for (size_t length = 4; length < whole.size(); length += 211) {
    std::string printed;
    EXPECT_EQ(load(length, &printed), qxFileError) << length;
    EXPECT_NE(printed.find(caption), std::string::npos) << length << ": " << printed;
  }
  // Two bytes cannot be told from any other file's: no loader takes them.
  std::string printed;
  EXPECT_EQ(load(2, &printed), qxBadFormat);
}

}  // namespace
