/*
 * Exercises access to the data behind a font and the adding and removing of font files at run
 * time. Raw bytes from GetFontData are compared with the file on disk, and outline metrics are
 * read with the usual ask-for-the-size-first sequence. The resource tests write fonts into a
 * temporary directory, add them, look at what face selection and enumeration then report, and
 * remove them again. Added fonts outlive a single device context, which is why the helpers can
 * open a fresh canvas for each question and why a test takes back what it added.
 */
#include "text_canvas.h"

#include <qndtest/private_font.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Gives a test a directory of its own for font files. The process id in the name keeps test
// processes that run side by side apart, and TearDown deletes the directory with whatever is in
// it.
class FontResourceDir : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("qnd_fontres_" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

// The face name GetTextFace gives for a request on a fresh canvas.
std::string FaceShownFor(const char* face, LONG height = -20) {
  TextCanvas canvas(8, 8);
  HFONT font = CreateFontA(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, face);
  HGDIOBJ old = SelectObject(canvas.dc(), font);
  // Zeroed so that a failed call leaves an empty string to return.
  char name[LF_FACESIZE] = {};
  GetTextFaceA(canvas.dc(), LF_FACESIZE, name);
  // The inner call puts the old font back and returns the one created above, which must no longer
  // be selected when it is deleted.
  DeleteObject(SelectObject(canvas.dc(), old));
  return name;
}

// Returns the whole font file behind a face, or an empty vector when the face has no file data.
// The first call has no buffer and yields the size, the second must then fill exactly that many
// bytes.
std::vector<char> FontDataOf(const char* face, bool bold) {
  TextCanvas canvas(8, 8);
  HFONT font = CreateFontA(-114, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, face);
  HGDIOBJ old = SelectObject(canvas.dc(), font);
  std::vector<char> data;
  const DWORD size = GetFontData(canvas.dc(), 0, 0, nullptr, 0);
  if (size != GDI_ERROR) {
    data.resize(size);
    EXPECT_EQ(GetFontData(canvas.dc(), 0, 0, data.data(), size), size);
  }
  DeleteObject(SelectObject(canvas.dc(), old));
  return data;
}

TEST(FontData, TableZeroIsTheWholeFileAndTablesComeByTag) {
  std::ifstream in("/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf", std::ios::binary);
  // The extra parentheses round the first iterator keep this from being parsed as a function
  // declaration.
  const std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(FontDataOf("Arial", true), file);
  EXPECT_NE(FontDataOf("Arial", false), file);

  TextCanvas canvas(8, 8);
  HFONT font = CreateFontA(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  HGDIOBJ old = SelectObject(canvas.dc(), font);
  char head[4] = {};
  // A table tag is packed with its first letter in the lowest byte, so "head" becomes 0x64616568.
  const DWORD tag = 'h' | ('e' << 8) | ('a' << 16) | (static_cast<DWORD>('d') << 24);
  // Offset 12 skips three four-byte fields at the start of the table. Font files are big-endian,
  // so the highest byte of the magic comes first.
  ASSERT_EQ(GetFontData(canvas.dc(), tag, 12, head, 4), 4u);
  EXPECT_EQ(static_cast<unsigned char>(head[0]), 0x5Fu);  // the head table's magic 0x5F0F3CF5
  // An offset past the end is an error, not a size of zero.
  EXPECT_EQ(GetFontData(canvas.dc(), 0, 0x7FFFFFFF, nullptr, 0), GDI_ERROR);
  // A part of the file, and what is left of it from an offset.
  DeleteObject(SelectObject(canvas.dc(), CreateFontA(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial")));
  char part[8] = {};
  ASSERT_EQ(GetFontData(canvas.dc(), 0, 100, part, sizeof part), sizeof part);
  EXPECT_TRUE(std::equal(part, part + sizeof part, file.begin() + 100));
  // With no buffer the answer is what remains after the offset, not the size of the file.
  EXPECT_EQ(GetFontData(canvas.dc(), 0, 100, nullptr, 0), file.size() - 100);
  const auto tail = static_cast<DWORD>(file.size() - 3);
  // Eight bytes are asked for but three are left, so the read is cut short and still succeeds.
  EXPECT_EQ(GetFontData(canvas.dc(), 0, tail, part, sizeof part), 3u);
  EXPECT_TRUE(std::equal(part, part + 3, file.end() - 3));
  const DWORD missing = 'z' | ('z' << 8) | ('z' << 16) | (static_cast<DWORD>('z') << 24);
  EXPECT_EQ(GetFontData(canvas.dc(), missing, 0, nullptr, 0), GDI_ERROR);
  DeleteObject(SelectObject(canvas.dc(), old));
  // The old object is taken anew, since the line before has just put it back into the device
  // context.
  old = SelectObject(canvas.dc(), CreateFontA(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Quendar Fixed"));
  EXPECT_EQ(GetFontData(canvas.dc(), 0, 0, nullptr, 0), GDI_ERROR) << "the built-in face has no file";
  DeleteObject(SelectObject(canvas.dc(), old));
}

TEST(FontData, OutlineMetricsCarryTheEmbeddingType) {
  TextCanvas canvas(8, 8);
  HGDIOBJ old = SelectObject(canvas.dc(), CreateFontA(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Quendar Fixed"));
  EXPECT_EQ(GetOutlineTextMetricsA(canvas.dc(), 0, nullptr), 0u) << "the built-in face is no outline font";
  DeleteObject(SelectObject(canvas.dc(), CreateFontA(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial")));
  const UINT size = GetOutlineTextMetricsA(canvas.dc(), 0, nullptr);
  // The size is exactly that of the structure, so it leaves no room for name strings behind it.
  ASSERT_EQ(size, sizeof(OUTLINETEXTMETRICA));
  // Without a buffer the count passed in does not matter, but with one, a count a single byte
  // short makes the call fail.
  EXPECT_EQ(GetOutlineTextMetricsA(canvas.dc(), size - 1, nullptr), size);
  OUTLINETEXTMETRICA otm{};
  EXPECT_EQ(GetOutlineTextMetricsA(canvas.dc(), size - 1, &otm), 0u);
  ASSERT_EQ(GetOutlineTextMetricsA(canvas.dc(), size, &otm), size);
  EXPECT_EQ(otm.otmEMSquare, 2048u);
  EXPECT_EQ(otm.otmfsType & 0x1, 0u) << "Liberation Sans may be embedded";
  TEXTMETRICA tm{};
  GetTextMetricsA(canvas.dc(), &tm);
  // Both calls must describe the selected font alike, so the embedded text metrics are held
  // against a separate query.
  EXPECT_EQ(otm.otmTextMetrics.tmAscent, tm.tmAscent);
  DeleteObject(SelectObject(canvas.dc(), old));
}

TEST_F(FontResourceDir, AddedResourceServesItsFaceUntilRemoved) {
  const fs::path ttf = dir_ / "private.ttf";
  const fs::path fot = dir_ / "private.fot";
  ASSERT_TRUE(qndtest::WritePrivateFont(ttf));
  // Before the font is added the request falls back to another face, which gives the later match
  // its meaning.
  EXPECT_NE(FaceShownFor(qndtest::kPrivateFontFamily), qndtest::kPrivateFontFamily);

  // The .fot is made from a bare file name and the directory that holds it, and it is the .fot
  // that is then added and removed.
  ASSERT_TRUE(CreateScalableFontResourceA(0, fot.c_str(), "private.ttf", dir_.c_str()));
  EXPECT_FALSE(CreateScalableFontResourceA(0, fot.c_str(), "private.ttf", dir_.c_str())) << "exists already";
  EXPECT_FALSE(CreateScalableFontResourceA(0, (dir_ / "x.fot").c_str(), "none.ttf", dir_.c_str()));
  EXPECT_EQ(AddFontResourceA(fot.c_str()), 1);
  EXPECT_EQ(FaceShownFor(qndtest::kPrivateFontFamily), qndtest::kPrivateFontFamily);
  const auto data = FontDataOf(qndtest::kPrivateFontFamily, false);
  EXPECT_EQ(data, qndtest::PrivateFontBytes());

  EXPECT_TRUE(RemoveFontResourceA(fot.c_str()));
  // One add is undone by one remove, so the second remove finds nothing.
  EXPECT_FALSE(RemoveFontResourceA(fot.c_str()));
  EXPECT_NE(FaceShownFor(qndtest::kPrivateFontFamily), qndtest::kPrivateFontFamily);
}

struct Listed {
  BYTE charset = 0;
  std::string script;
};

// Stores the character set and script under the face name, so a family reported twice keeps its
// last entry. The metrics have to name the same set as the LOGFONTA.
int CALLBACK CollectCharsets(const LOGFONTA* logfont, const TEXTMETRICA* metrics, DWORD, LPARAM param) {
  const auto* elf = reinterpret_cast<const ENUMLOGFONTEXA*>(logfont);
  EXPECT_EQ(metrics->tmCharSet, logfont->lfCharSet) << logfont->lfFaceName;
  (*reinterpret_cast<std::map<std::string, Listed>*>(param))[logfont->lfFaceName] = {
      logfont->lfCharSet, reinterpret_cast<const char*>(elf->elfScript)};
  return 1;
}

// The families the enumeration reports for a character set, with the set each comes with.
std::map<std::string, Listed> Enumerated(BYTE charset) {
  TextCanvas canvas(8, 8);
  LOGFONTA request{};
  request.lfCharSet = charset;
  std::map<std::string, Listed> seen;
  EnumFontFamiliesExA(canvas.dc(), &request, CollectCharsets, reinterpret_cast<LPARAM>(&seen), 0);
  return seen;
}

TEST_F(FontResourceDir, SymbolFontsAreListedWithTheSymbolCharacterSet) {
  struct Case {
    const char* family;
    qndtest::SymbolMark mark;
  };
  // A face that is no symbol font and no family the suite knows is not listed.
  const Case cases[] = {{"Quendar Symbols", qndtest::SymbolMark::kCodePage},
                        {"Quendar Symbcmp", qndtest::SymbolMark::kCharacterMap},
                        {qndtest::kPrivateFontFamily, qndtest::SymbolMark::kNone}};
  // Remembers the paths because removal takes the same file name as the add did.
  std::vector<std::string> added;
  for (const Case& c : cases) {
    const fs::path ttf = dir_ / (std::string(c.family) + ".ttf");
    ASSERT_TRUE(qndtest::WritePrivateFont(ttf, c.family, c.mark));
    // Here the .ttf is added directly, without a .fot in between.
    ASSERT_EQ(AddFontResourceA(ttf.c_str()), 1);
    added.push_back(ttf.string());
  }
  const auto all = Enumerated(DEFAULT_CHARSET);
  const auto symbols = Enumerated(SYMBOL_CHARSET);
  const auto western = Enumerated(ANSI_CHARSET);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.family);
    const bool symbol = c.mark != qndtest::SymbolMark::kNone;
    EXPECT_EQ(all.count(c.family), symbol ? 1u : 0u);
    EXPECT_EQ(symbols.count(c.family), symbol ? 1u : 0u);
    EXPECT_EQ(western.count(c.family), 0u);
    // An unlisted family has no map entry, and at() would throw for it.
    if (!symbol) continue;
    EXPECT_EQ(all.at(c.family).charset, SYMBOL_CHARSET);
    EXPECT_EQ(all.at(c.family).script, "Symbol");
  }
  EXPECT_EQ(all.at("Arial").charset, ANSI_CHARSET);
  EXPECT_EQ(all.at("Arial").script, "Western");
  EXPECT_EQ(symbols.count("Arial"), 0u);
  for (const std::string& file : added) EXPECT_TRUE(RemoveFontResourceA(file.c_str()));
  EXPECT_EQ(Enumerated(DEFAULT_CHARSET).count("Quendar Symbols"), 0u) << "gone with its file";
}

TEST_F(FontResourceDir, FilesThatAreNoFontsAreRefused) {
  const fs::path junk = dir_ / "junk.ttf";
  // The temporary stream closes at the end of the statement, so the text is on disk before the add
  // reads it.
  std::ofstream(junk) << "not a font";
  EXPECT_EQ(AddFontResourceA(junk.c_str()), 0);
  EXPECT_EQ(AddFontResourceA((dir_ / "missing.ttf").c_str()), 0);
  EXPECT_EQ(AddFontResourceA(nullptr), 0);
  const fs::path fot = dir_ / "broken.fot";
  std::ofstream(fot) << "QNDFONTRES\n0\n";
  EXPECT_EQ(AddFontResourceA(fot.c_str()), 0);
}

}  // namespace
