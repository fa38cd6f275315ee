// Compound files checked against outside implementations: files we write
// are read by olefile and libgsf, and a file libgsf writes is read by us.
#include "ole_fixture.h"

#include <gsf/gsf.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <sstream>
#include <zlib.h>

using namespace ole_test;

namespace {

// Returns what the command prints to standard output. A command that can't start gives an empty
// string and the exit status is dropped, so callers notice failure by comparing the text.
// Appending by length keeps zero bytes, which the stream contents need.
std::string RunCommand(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  pclose(pipe);
  return out;
}

// Eight digits and the closing zero fill the nine chars; 0x1f becomes 0000001f.
std::string Hex8(uint32_t v) {
  char text[9];
  std::snprintf(text, sizeof text, "%08x", v);
  return text;
}

// When storage is true, bytes is ignored.
struct Element {
  std::string path;  // '/'-separated
  std::vector<uint8_t> bytes;
  bool storage = false;
};

// Writes the elements with our engine; storages are created as paths need them.
void WriteWithEngine(const std::string& file, const std::vector<Element>& elements) {
  std::u16string name = WideName(file);
  Ref<IStorage> root;
  ASSERT_EQ(StgCreateDocfile(W(name.c_str()), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, root.out()),
            S_OK);
  for (const Element& e : elements) {
    std::vector<std::u16string> parts;
    std::stringstream in(e.path);
    // Media/Sounds/Click splits into three parts. The loop below walks through Media and Sounds,
    // and the last part names the element itself.
    for (std::string part; std::getline(in, part, '/');) parts.emplace_back(part.begin(), part.end());
    IStorage* at = root.p;
    // Keeps the storages along the path open while at points into them, until the element is
    // written. Ref can't be copied or moved, hence the pointers.
    std::vector<std::unique_ptr<Ref<IStorage>>> held;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
      auto next = std::make_unique<Ref<IStorage>>();
      HRESULT hr = at->OpenStorage(W(parts[i].c_str()), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0,
                                   next->out());
      // Created just when it is missing, so Media/Sounds/Long reuses the storages made for
      // Media/Sounds/Click. Another error stops at the assertion.
      if (hr == STG_E_FILENOTFOUND)
        hr = at->CreateStorage(W(parts[i].c_str()), STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, next->out());
      ASSERT_EQ(hr, S_OK) << e.path;
      at = next->p;
      held.push_back(std::move(next));
    }
    if (e.storage) {
      Ref<IStorage> made;
      ASSERT_EQ(at->CreateStorage(W(parts.back().c_str()), STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, made.out()),
                S_OK);
    } else {
      ASSERT_EQ(WriteStream(at, parts.back().c_str(), e.bytes), S_OK) << e.path;
    }
  }
}

// What olefile's dump script prints for these elements.
std::string Expected(const std::vector<Element>& elements) {
  std::vector<std::string> lines;
  for (const Element& e : elements) {
    if (e.storage) {
      lines.push_back("D " + e.path);
    } else {
      // An empty stream has checksum 0, so Empty gives the line S Empty 0 00000000.
      uLong crc = crc32(0, e.bytes.data(), static_cast<uInt>(e.bytes.size()));
      lines.push_back("S " + e.path + " " + std::to_string(e.bytes.size()) + " " + Hex8(static_cast<uint32_t>(crc)));
    }
  }
  // Sorting the finished lines makes the order of the elements irrelevant; storages, marked D,
  // come before streams, marked S.
  std::sort(lines.begin(), lines.end());
  std::string out;
  for (const auto& line : lines) out += line + "\n";
  return out;
}

std::vector<Element> SampleElements() {
  // The sizes 4095 and 4096 sit on either side of the format's cutoff: shorter streams are packed
  // into the mini stream, longer or equal ones get ordinary sectors. The list also has an empty
  // stream, a name starting with a control character, nested storages and an empty storage.
  std::vector<Element> elements = {
      {"Quendar Data", Pattern(70000, 1)},
      {"\x05SummaryInformation", Pattern(300, 2)},
      {"Empty", {}},
      {"Edge4095", Pattern(4095, 3)},
      {"Edge4096", Pattern(4096, 4)},
      {"Media/Picture 1", Pattern(12345, 5)},
      {"Media/Sounds/Click", Pattern(64, 6)},
      {"Media/Sounds/Long", Pattern(9000, 7)},
      {"Blank", {}, true},
  };
  // Three hundred entries in one storage make the directory span many sectors. The sizes climb by
  // 31 and wrap, 5983 at item 193 and 14 at item 194, so both sides of the cutoff occur.
  for (int i = 0; i < 300; ++i)
    elements.push_back({"Many/Item " + std::to_string(i), Pattern(static_cast<size_t>(i * 31 % 6000), 100 + i)});
  return elements;
}

TEST(OutsideReader, OlefileReadsWhatWeWrite) {
  std::string file = ScratchPath("for-olefile.stg");
  std::vector<Element> elements = SampleElements();
  WriteWithEngine(file, elements);
  std::vector<Element> expected = elements;
  // olefile lists the storages on the way to streams too. It is Debian's
  // package, so Debian's interpreter runs it.
  expected.push_back({"Media", {}, true});
  expected.push_back({"Media/Sounds", {}, true});
  expected.push_back({"Many", {}, true});
  // The environment variable wins over the directory set at build time.
  const char* data = std::getenv("QND_TEST_DATA");
  std::string script = std::string(data ? data : OLE_TEST_DATA) + "/olefile_dump.py";
  EXPECT_EQ(RunCommand("/usr/bin/python3 '" + script + "' '" + file + "'"), Expected(expected));
}

TEST(OutsideReader, GsfListsAndCatsWhatWeWrite) {
  std::string file = ScratchPath("for-gsf.stg");
  WriteWithEngine(file, {{"Alpha", Pattern(5000, 1)}, {"Beta", Pattern(10, 2)}, {"Sub/Gamma", Pattern(4096, 3)}});
  // Error output is merged in so that a failed check shows why gsf failed.
  std::string listing = RunCommand("gsf list '" + file + "' 2>&1");
  // Looks for the names alone; the contents are checked below for Alpha and Gamma.
  for (const char* name : {"Alpha", "Beta", "Sub", "Gamma"}) EXPECT_NE(listing.find(name), std::string::npos) << listing;
  std::string alpha = RunCommand("gsf cat '" + file + "' Alpha");
  std::vector<uint8_t> expected = Pattern(5000, 1);
  EXPECT_EQ(std::vector<uint8_t>(alpha.begin(), alpha.end()), expected);
  std::string gamma = RunCommand("gsf cat '" + file + "' Sub/Gamma");
  EXPECT_EQ(std::vector<uint8_t>(gamma.begin(), gamma.end()), Pattern(4096, 3));
}

// libgsf writes a file; we read every stream back.
TEST(OutsideReader, WeReadWhatGsfWrites) {
  std::string file = ScratchPath("from-gsf.stg");
  GError* error = nullptr;
  GsfOutput* sink = gsf_output_stdio_new(file.c_str(), &error);
  ASSERT_NE(sink, nullptr);
  GsfOutfile* ole = gsf_outfile_msole_new(sink);
  const std::vector<std::pair<std::string, size_t>> streams = {{"Small", 100}, {"Edge", 4096}, {"Large", 80000}};
  for (size_t i = 0; i < streams.size(); ++i) {
    GsfOutput* child = gsf_outfile_new_child(ole, streams[i].first.c_str(), FALSE);
    // The index serves as the seed, and the loop that reads back must use the same one to rebuild
    // the expected bytes.
    std::vector<uint8_t> bytes = Pattern(streams[i].second, static_cast<uint32_t>(i));
    ASSERT_TRUE(gsf_output_write(child, bytes.size(), bytes.data()));
    gsf_output_close(child);
    g_object_unref(child);
  }
  // Children are closed before their parent: Inner, then Folder, then the outfile. Closing the
  // outfile completes the compound file, so that has to happen before our engine opens it.
  GsfOutput* dir = GSF_OUTPUT(gsf_outfile_new_child(ole, "Folder", TRUE));
  GsfOutput* inner = gsf_outfile_new_child(GSF_OUTFILE(dir), "Inner", FALSE);
  std::vector<uint8_t> innerBytes = Pattern(3000, 42);
  ASSERT_TRUE(gsf_output_write(inner, innerBytes.size(), innerBytes.data()));
  gsf_output_close(inner);
  g_object_unref(inner);
  gsf_output_close(dir);
  g_object_unref(dir);
  gsf_output_close(GSF_OUTPUT(ole));
  g_object_unref(ole);
  g_object_unref(sink);

  std::u16string name = WideName(file);
  EXPECT_EQ(StgIsStorageFile(W(name.c_str())), S_OK);
  Ref<IStorage> root;
  // The root is opened sharing reads, while the elements inside it are opened with exclusive
  // sharing.
  ASSERT_EQ(StgOpenStorage(W(name.c_str()), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, root.out()), S_OK);
  for (size_t i = 0; i < streams.size(); ++i) {
    // Widening char by char is enough because these names are ASCII.
    std::u16string stream(streams[i].first.begin(), streams[i].first.end());
    std::vector<uint8_t> got;
    ASSERT_EQ(ReadStream(root.p, stream.c_str(), got), S_OK) << streams[i].first;
    EXPECT_EQ(got, Pattern(streams[i].second, static_cast<uint32_t>(i))) << streams[i].first;
  }
  Ref<IStorage> folder;
  ASSERT_EQ(root->OpenStorage(W(u"Folder"), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, folder.out()), S_OK);
  std::vector<uint8_t> got;
  ASSERT_EQ(ReadStream(folder.p, u"Inner", got), S_OK);
  EXPECT_EQ(got, innerBytes);
}

}  // namespace
