// Embedded TrueType data: "fm" records written per distinct style file,
// installed on reading for this process, and removed with the context.
#include "tests/text_fixture.h"

#include <qndtest/private_font.h>
#include <qndul50/streams.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

namespace fs = std::filesystem;
using EmbedBytes = std::vector<char>;

// Rewinds first, so the whole stream is returned wherever its position was. Callers that read the
// stream again set the position themselves.
EmbedBytes EmbedStreamBytes(LONG stream) {
  EmbedBytes out(static_cast<size_t>(bxGetSize(stream)));
  bxSetPos(stream, 0, 0);
  bxLread(stream, out.data(), static_cast<LONG>(out.size()));
  return out;
}

// How often the private font's file occurs in stored bytes, told from the
// Liberation Sans file it was made from by the first bytes where they differ.
int EmbeddedCopies(const EmbedBytes& stored, const EmbedBytes& font) {
  std::ifstream in("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", std::ios::binary);
  const EmbedBytes origin((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The 32-byte pattern starts 8 bytes before the first difference, so the differing byte sits at
  // offset 8 and the unchanged original cannot match there. The two files must therefore agree in
  // at least their first 8 bytes.
  const auto first = std::mismatch(font.begin(), font.end(), origin.begin(), origin.end()).first - 8;
  const auto last = first + 32;
  int copies = 0;
  // The search goes on one byte after each hit, so every occurrence is counted.
  for (auto at = stored.begin(); (at = std::search(at, stored.end(), first, last)) != stored.end(); ++at) ++copies;
  return copies;
}

// The face a request for `face` is drawn with, and whether its file is `font`.
std::string DrawnFace(const char* face, const EmbedBytes& font, bool* same_file) {
  HDC dc = CreateCompatibleDC(0);
  // A face that is not installed still yields a font, because the system picks a substitute. The
  // name read back below therefore tells whether the requested face was really there.
  HGDIOBJ old = SelectObject(dc, CreateFontA(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, face));
  char name[LF_FACESIZE] = {};
  GetTextFaceA(dc, LF_FACESIZE, name);
  // The first call has no buffer and only returns the size; table 0 stands for the whole font
  // file.
  EmbedBytes data(GetFontData(dc, 0, 0, nullptr, 0));
  GetFontData(dc, 0, 0, data.data(), static_cast<DWORD>(data.size()));
  *same_file = data == font;
  // Selecting the old font back returns the created one, which can be deleted only once the device
  // context no longer holds it.
  DeleteObject(SelectObject(dc, old));
  DeleteDC(dc);
  return name;
}

// Each test works with a private font family: font_ holds the bytes its file should have, and dir_
// is where a test writes that file before installing it. Tests install the family, store it
// through a context, remove it again and then see whether a reader brings it back.
class TextEmbeddingTest : public TextTest {
 protected:
  void SetUp() override {
    TextTest::SetUp();
    // The process id keeps test processes that run side by side out of each other's directory.
    dir_ = fs::temp_directory_path() / ("qnd_embed_" + std::to_string(getpid()));
    fs::create_directories(dir_);
    font_ = qndtest::PrivateFontBytes();
  }
  void TearDown() override {
    TextTest::TearDown();
    fs::remove_all(dir_);
  }
  // The text "Embedded" in `face`, written with its context.
  EmbedBytes WriteIn(const char* face, DWORD contextFlags) {
    // The flags decide whether font data goes into the stream, so they are set before anything is
    // written.
    context->flags = contextFlags;
    const LONG font = txLookupFont(context, face, nullptr, TRUETYPE_FONTTYPE);
    Type("Embedded");
    // Positions start at 1 here: the eight letters take 1 to 8, and 9 is the end behind them.
    Select(1, 9);
    EXPECT_TRUE(txSetFont(text, font));
    LONG stream = bxOpenMemFileEx(nullptr, 0x1002, 0);
    // Flag 4 takes the context along with the text. The reading tests add 1, which turns the same
    // call into a read.
    EXPECT_TRUE(txSerialize(stream, text, 4));
    EmbedBytes out = EmbedStreamBytes(stream);
    bxClose(stream, nullptr);
    return out;
  }
  fs::path dir_;
  EmbedBytes font_;
};

TEST_F(TextEmbeddingTest, EachDistinctStyleFileIsWrittenOnce) {
  const fs::path ttf = dir_ / "private.ttf";
  ASSERT_TRUE(qndtest::WritePrivateFont(ttf));
  // The family must be installed while the text is written, since the data to embed comes from the
  // installed font.
  ASSERT_EQ(AddFontResourceA(ttf.c_str()), 1);
  // The private family has one file that all four styles draw with.
  const EmbedBytes stored = WriteIn(qndtest::kPrivateFontFamily, 1);
  EXPECT_TRUE(RemoveFontResourceA(ttf.c_str()));
  EXPECT_EQ(EmbeddedCopies(stored, font_), 1);
  // Font numbers start at 1, so the entry sits at number - 1.
  EXPECT_EQ(context->fonts[static_cast<size_t>(txFindFont(context, qndtest::kPrivateFontFamily) - 1)].embedding, 17);
}

TEST_F(TextEmbeddingTest, NothingIsEmbeddedWithoutTheContextsFlag) {
  EXPECT_EQ(EmbeddedCopies(WriteIn("Arial", 0), font_), 0);
  // Preset to TRUE, so that FALSE afterwards proves the call wrote its answer.
  BOOL readOnly = TRUE;
  EXPECT_TRUE(txCanEmbedFont(context, txFindFont(context, "Arial"), FALSE, &readOnly));
  EXPECT_FALSE(readOnly);
  // 0 is no font number, so there is nothing to embed.
  EXPECT_FALSE(txCanEmbedFont(context, 0, TRUE, &readOnly));
}

TEST_F(TextEmbeddingTest, StoredDataInstallsForTheReaderUntilItsContextGoes) {
  const fs::path ttf = dir_ / "private.ttf";
  ASSERT_TRUE(qndtest::WritePrivateFont(ttf));
  ASSERT_EQ(AddFontResourceA(ttf.c_str()), 1);
  const EmbedBytes stored = WriteIn(qndtest::kPrivateFontFamily, 1);
  ASSERT_TRUE(RemoveFontResourceA(ttf.c_str()));
  bool same = false;
  // With the resource removed the family must be gone. Otherwise a match further down would not
  // prove that the reader installed anything.
  ASSERT_NE(DrawnFace(qndtest::kPrivateFontFamily, font_, &same), qndtest::kPrivateFontFamily);

  // A reader with flags 0 installs the stored font, and one with flag 2 reads the same bytes
  // without installing.
  for (const DWORD flags : {0u, 2u}) {
    SCOPED_TRACE(flags);
    qxTextContext* reader = txNewContext();
    reader->flags = flags;
    qxTextInstance* readText = txNewInstance(reader);
    LONG stream = bxOpenMemFileEx(nullptr, 0x1002, 0);
    bxLwrite(stream, stored.data(), static_cast<LONG>(stored.size()));
    bxSetPos(stream, 0, 0);
    EXPECT_TRUE(txSerialize(stream, readText, 1 | 4));
    bxClose(stream, nullptr);
    const bool installs = flags == 0;
    EXPECT_EQ(reader->installedFonts.size(), installs ? 1u : 0u);
    EXPECT_EQ(DrawnFace(qndtest::kPrivateFontFamily, font_, &same) == qndtest::kPrivateFontFamily, installs);
    EXPECT_EQ(same, installs);
    // A copy, because the list goes away with the context while its file names are still needed
    // below.
    const std::vector<std::pair<std::string, std::string>> files = reader->installedFonts;
    // The text goes before the context it was created in.
    txDestroy(readText);
    txDestroyContext(reader);
    // An installed font lives only as long as the reader's context: after that the family is
    // unknown again, and both files made for it must be deleted.
    EXPECT_NE(DrawnFace(qndtest::kPrivateFontFamily, font_, &same), qndtest::kPrivateFontFamily);
    for (const auto& [file, resource] : files) {
      EXPECT_FALSE(fs::exists(file));
      EXPECT_FALSE(fs::exists(resource));
    }
  }
}

// The data is written in steps: an open call, one call per style number and a close call, all
// sharing one state. A style returns 1 when its file is written, 2 when the same file is already
// in the stream, and 0 when nothing can be written.
TEST_F(TextEmbeddingTest, StreamFormWritesEachDistinctStyleFileAndInstallsIt) {
  const fs::path ttf = dir_ / "private.ttf";
  ASSERT_TRUE(qndtest::WritePrivateFont(ttf));
  ASSERT_EQ(AddFontResourceA(ttf.c_str()), 1);
  const LONG font = txLookupFont(context, qndtest::kPrivateFontFamily, nullptr, TRUETYPE_FONTTYPE);
  txEmbedState state;
  LONG stream = bxOpenMemFileEx(nullptr, 0x1002, 0);
  EXPECT_EQ(txWriteFontData(stream, context, font, 0, TRUE, nullptr, &state), 0) << "the context does not embed";
  context->flags = 1;
  ASSERT_EQ(txWriteFontData(stream, context, font, txEmbedOpen, TRUE, nullptr, &state), 1);
  BOOL readOnly = TRUE;
  EXPECT_EQ(txWriteFontData(stream, context, font, 0, TRUE, &readOnly, &state), 1);
  EXPECT_FALSE(readOnly);
  EXPECT_EQ(txWriteFontData(stream, context, font, 1, TRUE, nullptr, &state), 2);
  // Style numbers run from 0 to 3, so 4 is refused and the stream stays as it is.
  EXPECT_EQ(txWriteFontData(stream, context, font, 4, TRUE, nullptr, &state), 0);
  EXPECT_EQ(txWriteFontData(stream, context, font, txEmbedClose, TRUE, nullptr, &state), 1);
  ASSERT_TRUE(RemoveFontResourceA(ttf.c_str()));
  const EmbedBytes written = EmbedStreamBytes(stream);
  // The stream holds the bare font file once, with no header around it, although two styles were
  // asked for.
  EXPECT_EQ(written, font_);

  for (const DWORD flags : {2u, 0u}) {
    SCOPED_TRACE(flags);
    qxTextContext* reader = txNewContext();
    reader->flags = flags;
    tx::FontEntry entry{};
    // The entry starts zeroed and at most LF_FACESIZE - 1 characters are copied, so the name stays
    // terminated.
    std::strncpy(entry.logfont.lfFaceName, qndtest::kPrivateFontFamily, LF_FACESIZE - 1);
    // Each pass reads from the start, as the pass before may have moved the position.
    bxSetPos(stream, 0, 0);
    EXPECT_EQ(txInstallEmbeddedFont(stream, static_cast<LONG>(written.size()), reader, &entry), flags == 0);
    bool same = false;
    EXPECT_EQ(DrawnFace(qndtest::kPrivateFontFamily, font_, &same) == qndtest::kPrivateFontFamily, flags == 0);
    txDestroyContext(reader);
  }
  // Data shorter than its stated length installs nothing.
  qxTextContext* reader = txNewContext();
  tx::FontEntry entry{};
  bxSetPos(stream, 0, 0);
  // One byte more than the stream holds is enough to refuse the font.
  EXPECT_FALSE(txInstallEmbeddedFont(stream, static_cast<LONG>(written.size()) + 1, reader, &entry));
  EXPECT_TRUE(reader->installedFonts.empty());
  txDestroyContext(reader);
  bxClose(stream, nullptr);
}

TEST_F(TextEmbeddingTest, MissingFontsAreCollectedFromStylesAndRuns) {
  Type("ab");
  // The stale 99 must vanish: the list is emptied even when nothing is missing.
  std::vector<LONG> missing{99};
  EXPECT_TRUE(txCollectMissingFonts(text, 1 | 4, &missing));
  EXPECT_TRUE(missing.empty());

  // Looking up an unknown face still adds an entry and returns its number; only available, which
  // is 0, tells that the face is absent.
  const LONG absent = txLookupFont(context, "No Such Face", nullptr, TRUETYPE_FONTTYPE);
  ASSERT_NE(absent, 0);
  ASSERT_EQ(context->fonts[static_cast<size_t>(absent - 1)].available, 0);
  Select(1, 1);
  ASSERT_TRUE(txSetFont(text, absent));
  // The list is optional: with null the call only answers whether everything is present.
  EXPECT_FALSE(txCollectMissingFonts(text, 1, nullptr));
  EXPECT_FALSE(txCollectMissingFonts(text, 1 | 4, &missing));
  EXPECT_EQ(missing, std::vector<LONG>{absent});

  // A style's bullet font counts when the style has a bullet.
  ASSERT_TRUE(txFindOrAddStyle(text, txGetStyleByNumber(context, 1)) >= 0);
  // Works on a copy, so the context's own style 6 keeps its bullet font.
  tx::Style bulleted = *txGetStyleByNumber(context, 6);
  bulleted.bulletFormat.font = absent;
  // The font run now inherits and no longer names the absent font, which leaves the bullet as the
  // only place it can be found.
  text->runs[tx::kFontRun] = {{0, tx::kInherit}};
  text->runs[tx::kStyleRun] = {{0, txFindOrAddStyle(text, &bulleted)}};
  EXPECT_FALSE(txCollectMissingFonts(text, 1 | 4, &missing));
  EXPECT_EQ(missing, std::vector<LONG>{absent});
  // The bullet font is still set, but without a bullet it is not drawn and so does not count as
  // missing.
  bulleted.bullet = 0;
  text->runs[tx::kStyleRun] = {{0, txFindOrAddStyle(text, &bulleted)}};
  EXPECT_TRUE(txCollectMissingFonts(text, 1 | 4, &missing));
}

}  // namespace
