// Clipboard text, pictures put on the clipboard, and browser drops served by
// a loopback HTTP server.
#include <platform/clipboard.h>
#include <platform/core.h>
#include <platform/gdi/metafile.h>
#include <platform/memory.h>
#include <qnden50/files.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "clipboard/clipboard.h"
#include "spfile/loaders.h"
#include "errors/error_state.h"
#include "model/model.h"
#include "model/range_interactions.h"
#include "model/records.h"
#include "text/txobject.h"
#include "text/txrecords.h"
#include "save_fixture.h"

namespace {

// The span only views the string's bytes. A temporary may be passed within one call, but a stored
// span would outlive its data. Embedded zero bytes count, which the drop format depends on.
std::span<const BYTE> AsBytes(const std::string& text) {
  return std::span(reinterpret_cast<const BYTE*>(text.data()), text.size());
}

TEST(ClipboardText, LineEndPairsBecomeOneLineFeed) {
  // A pair collapses in either order, but a lone carriage return stays. The case ending in one
  // checks that no byte past the end is examined.
  struct Case {
    std::string in, out;
  } cases[] = {
      {"a\r\nb", "a\nb"}, {"a\n\rb", "a\nb"}, {"a\rb", "a\rb"}, {"a\r\n\r\nb", "a\n\nb"}, {"a\r", "a\r"}, {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(spPlainText(AsBytes(c.in)), c.out) << c.in;
}

std::string Drop(const std::string& image, const std::string& title, const std::string& page) {
  // Lays out zero-terminated strings: a signature, a filler, then image address and title, each
  // after one lead byte. The first operand has to be a std::string so that each '\0' is appended
  // as a byte. The page address follows only when there is a title.
  std::string data = std::string("Netscape") + '\0' + "x" + '\0' + 'b' + image + '\0' + 'b' + title + '\0';
  if (!title.empty()) data += page + '\0';
  return data;
}

TEST(BrowserDrop, StringsAreFoundWithinTheData) {
  spDropStrings s;
  ASSERT_TRUE(spParseDropData(AsBytes(Drop("http://h/a.bmp", "Logo", "http://h/page")), &s));
  EXPECT_EQ(s.imageUrl, "http://h/a.bmp");
  EXPECT_EQ(s.title, "Logo");
  EXPECT_EQ(s.pageUrl, "http://h/page");
  // The result struct is reused on purpose: the page address of the first parse must not survive
  // into the second.
  ASSERT_TRUE(spParseDropData(AsBytes(Drop("http://h/a.bmp", "", "")), &s));
  EXPECT_TRUE(s.pageUrl.empty());
  const std::string whole = Drop("http://h/a.bmp", "Logo", "http://h/page");
  // The cuts leave nothing, half a signature, the lead byte without its image address, and the
  // lead byte without its title. Parsing must stop at the end of the data each time.
  for (size_t cut : {size_t{0}, size_t{5}, size_t{12}, whole.find("Logo")}) {
    EXPECT_FALSE(spParseDropData(AsBytes(whole.substr(0, cut)), &s)) << cut;
  }
  // Same length and layout, with one wrong letter in the signature.
  EXPECT_FALSE(spParseDropData(AsBytes(std::string("Netscapf") + '\0' + whole.substr(9)), &s));
}

// A 2 x 2 24-bit BMP file.
std::string SmallBmp() {
  std::string bmp = "BM";
  // BMP fields are little-endian, so the low byte goes first whatever the host's byte order.
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) bmp += static_cast<char>(v >> (8 * i));
  };
  auto put16 = [&](uint16_t v) {
    bmp += static_cast<char>(v);
    bmp += static_cast<char>(v >> 8);
  };
  // File header of 14 bytes, info header of 40 and 16 bytes of pixels: 70 in all, with the pixels
  // starting at 54.
  put32(14 + 40 + 16), put32(0), put32(14 + 40);
  put32(40), put32(2), put32(2), put16(1), put16(24), put32(0), put32(16), put32(2835), put32(2835), put32(0), put32(0);
  // Two pixels take 6 bytes and rows are padded to a multiple of four, hence 8. The explicit
  // length keeps the zero bytes, at which the literal would otherwise end.
  for (int row = 0; row < 2; ++row) bmp += std::string("\x00\x00\xFF\x00\xFF\x00\x00\x00", 8);
  return bmp;
}

// A Python HTTP server on 127.0.0.1 serving the scratch folder; stopped with the test.
class LoopbackServer {
 public:
  // The child asks for port 0, so the system picks a free one, and prints it through the pipe. The
  // parent blocks on that line. By then the socket is bound and listening, so a request made right
  // after construction can't come too early.
  explicit LoopbackServer(const std::string& folder) {
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], 1);
      close(out[0]);
      const std::string script =
          "import http.server,os,sys\n"
          "os.chdir(sys.argv[1])\n"
          "s=http.server.ThreadingHTTPServer(('127.0.0.1',0),http.server.SimpleHTTPRequestHandler)\n"
          "print(s.server_address[1],flush=True)\n"
          "s.serve_forever()\n";
      // The folder goes in as an argument rather than into the script or a shell, so spaces and
      // quotes in the path do no harm.
      execlp("python3", "python3", "-c", script.c_str(), folder.c_str(), static_cast<char*>(nullptr));
      // Reached only if python3 can't be started. _exit skips the exit handlers the child
      // inherited from the test process.
      _exit(127);
    }
    // The parent must give up its write end. Otherwise a child that dies without printing would
    // never cause an end of file, and the read below would hang. As it is, the port stays 0.
    close(out[1]);
    FILE* in = fdopen(out[0], "r");
    if (in && std::fscanf(in, "%d", &port_) != 1) port_ = 0;
    if (in) std::fclose(in);
  }
  ~LoopbackServer() {
    // The check matters: kill with a pid of -1 would signal every process the user may signal.
    // Waiting afterwards keeps the child from lingering as a zombie.
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  int port() const { return port_; }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

// Gives each test a new presentation and its first slide. The slide belongs to the presentation
// and goes with it in TearDown.
class DropLoad : public SaveFolderTest {
 protected:
  void SetUp() override {
    SaveFolderTest::SetUp();
    ASSERT_EQ(qxCreateObject(type_code::kPresentation, &presentation, nullptr), qxOK);
    slide = AsPresentation()->firstSlide;
    ASSERT_NE(slide, nullptr);
  }
  void TearDown() override {
    qxDisposeObject(presentation);
    SaveFolderTest::TearDown();
  }
  qxPresentation* AsPresentation() { return reinterpret_cast<qxPresentation*>(presentation); }
  // Drops arrive as data without a name: from memory, as from the clipboard.
  LONG load(const std::string& data, LONG operation, qxObject* target, LONG selector, qxLoadRequest* out) {
    // The loader gets a movable global block by handle. This method keeps ownership and frees the
    // block once the load is over. The request is copied out on failure as well, so tests can
    // check that no result was left.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, data.size());
    std::memcpy(GlobalLock(block), data.data(), data.size());
    GlobalUnlock(block);
    qxLoadRequest r{};
    r.sourceKind = qx_source::kMemory;
    r.source = reinterpret_cast<void*>(static_cast<UINT_PTR>(block));
    r.operation = operation;
    r.target = target;
    r.selector = selector;
    LONG status = qxLoadPresentation(&r);
    GlobalFree(block);
    *out = r;
    return status;
  }
  qxObject* presentation = nullptr;
  qxPage* slide = nullptr;
};

TEST_F(DropLoad, AnImageFromTheLoopbackServerBecomesALinkedPictureItem) {
  write("logo.bmp", SmallBmp());
  // The server has to live through both loads below, since each drop holds only an address to
  // fetch from.
  LoopbackServer server(host(""));
  ASSERT_NE(server.port(), 0) << "python3 serves the folder";
  const std::string base = "http://127.0.0.1:" + std::to_string(server.port()) + "/";
  const std::string drop = Drop(base + "logo.bmp", "Company logo", "https://example.com/about");
  qxLoadRequest r{};
  ASSERT_EQ(load(drop, 1102, reinterpret_cast<qxObject*>(slide), 1, &r), qxOK)
      << engGetErrorState().pending << " at " << (engGetErrorState().module ? engGetErrorState().module : "-") << ":"
      << engGetErrorState().line;
  EXPECT_EQ(r.resultKind, 1102);
  qxItem* item = slide->lastItem;
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->type & 0xFF, item_kind::kPicture);
  ASSERT_NE(item->style, nullptr);
  auto* picture = reinterpret_cast<qxPicture*>(item->style->picture);
  ASSERT_NE(picture, nullptr);
  // The drop's title becomes the picture's name, and its page address becomes the item's web link,
  // checked further down.
  EXPECT_STREQ(picture->name, "Company logo");
  EXPECT_NE(picture->dib, 0u);
  EXPECT_EQ(picture->embedded, 1);
  qxActionProps link{};
  link.all = 1;
  ASSERT_EQ(qxGetInteraction(reinterpret_cast<qxObject*>(item), &link), qxOK);
  EXPECT_STREQ(link.webAddress, "https://example.com/about");
  // The load result is the caller's to dispose of.
  qxDisposeObject(r.result);

  // The picture loader takes the same drop as a picture of the presentation.
  qxLoadRequest p{};
  // The same data with another operation and the presentation as target gives a picture object
  // instead of an item.
  ASSERT_EQ(load(drop, 1, presentation, 0, &p), qxOK);
  EXPECT_EQ(p.resultKind, 5002);
  ASSERT_NE(p.result, nullptr);
  qxDisposeObject(p.result);
}

TEST_F(DropLoad, AFileAddressIsRefusedAndLeavesNothing) {
  write("logo.bmp", SmallBmp());
  // The file exists, so the refusal comes from the address scheme and not from a missing file.
  const std::string drop = Drop("file://" + host("logo.bmp"), "Logo", "");
  // A new slide may already hold items, so the check compares with the state before the load.
  const LONG itemsBefore = slide->lastItem != nullptr;
  qxLoadRequest r{};
  EXPECT_NE(load(drop, 1102, reinterpret_cast<qxObject*>(slide), 1, &r), qxOK);
  EXPECT_EQ(r.result, nullptr);
  EXPECT_EQ(slide->lastItem != nullptr, itemsBefore != 0);
  EXPECT_EQ(AsPresentation()->firstPicture, nullptr);
}

TEST_F(DropLoad, PicturesGoOnTheClipboardAsDibOrMetafile) {
  qxObject* made = nullptr;
  ASSERT_EQ(qxCreateObject(type_code::kPicture, &made, nullptr), qxOK);
  auto* picture = reinterpret_cast<qxPicture*>(made);
  picture->dib = GlobalAlloc(GMEM_MOVEABLE, 64);
  // The clipboard is opened and emptied here, before the call, so the format checks see only what
  // the call put there.
  ASSERT_TRUE(OpenClipboard(0));
  EmptyClipboard();
  EXPECT_EQ(spPutPictureOnClipboard(picture), 1);
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_ENHMETAFILE));
  // The picture still owns its block after the copy. Clearing the field while freeing keeps the
  // later dispose from freeing it twice.
  GlobalFree(std::exchange(picture->dib, HGLOBAL{0}));

  HDC dc = CreateEnhMetaFileA(0, nullptr, nullptr, nullptr);
  picture->metafile = CloseEnhMetaFile(dc);
  EmptyClipboard();
  EXPECT_EQ(spPutPictureOnClipboard(picture), 1);
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_ENHMETAFILE));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
  CloseClipboard();
  qxDisposeObject(made);
  EXPECT_NE(spItemWithTextFormat(), 0u);
  // Registering a name again yields the same number, which ties the engine's format to this exact
  // name.
  EXPECT_EQ(spItemWithTextFormat(), RegisterClipboardFormatA("Quendar Item w/ Text"));
}

qxObject* AddRectangle(qxPage* slide) {
  qxObject* item = nullptr;
  const qxPlacement last{0, nullptr, 0, 0, nullptr};
  EXPECT_EQ(qxAddNewObject(reinterpret_cast<qxObject*>(slide), &last, type_code::kItemClass | item_kind::kRectangle, &item),
            qxOK);
  return item;
}

TEST_F(DropLoad, CopiedItemsGoAsOneMetafileAndAsRecordsUnderANamedFormat) {
  qxObject* list = nullptr;
  ASSERT_EQ(qxCreateObject(type_code::kObjectList, &list, nullptr), qxOK);
  ASSERT_EQ(qxInsertObject(list, AddRectangle(slide), nullptr), qxOK);
  ASSERT_EQ(qxInsertObject(list, AddRectangle(slide), nullptr), qxOK);
  qxSaveRequest r{};
  r.targetKind = qx_target::kClipboard;
  r.operation = 1102;
  r.object = list;
  r.container = presentation;
  // No format number is set yet. The metafile still reaches the clipboard, but the call reports a
  // bad argument, so this status doesn't mean that nothing was written.
  EXPECT_EQ(qxSavePresentation(&r, nullptr), qxBadArgument) << "only a metafile went in";
  ASSERT_TRUE(OpenClipboard(0));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_ENHMETAFILE));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
  // Close before the next save, which needs to open the clipboard itself.
  CloseClipboard();

  const UINT format = RegisterClipboardFormatA("Quendar 4.0 Item");
  r.clipboardFormat = format;
  ASSERT_EQ(qxSavePresentation(&r, nullptr), qxOK);
  ASSERT_TRUE(OpenClipboard(0));
  EXPECT_TRUE(IsClipboardFormatAvailable(format));
  CloseClipboard();
  // Disposing of the copied list before loading shows that the records on the clipboard stand on
  // their own.
  qxDisposeObject(list);

  // The records come back as items through a clipboard load.
  qxObject* other = nullptr;
  const qxPlacement last{0, nullptr, 0, 0, nullptr};
  ASSERT_EQ(qxAddNewObject(presentation, &last, type_code::kSlide, &other), qxOK);
  qxLoadRequest in{};
  in.sourceKind = qx_source::kClipboard;
  // For a clipboard source this pointer field carries the format number, not an address.
  in.source = reinterpret_cast<void*>(static_cast<UINT_PTR>(format));
  in.operation = 1102;
  in.target = other;
  in.selector = 1;
  ASSERT_EQ(qxLoadPresentation(&in), qxOK);
  EXPECT_EQ(in.resultKind, 1102);
  LONG count = 0;
  for (qxItem* item = reinterpret_cast<qxPage*>(other)->firstItem; item; item = item->next) ++count;
  EXPECT_EQ(count, 2);
  qxDisposeObject(in.result);
}

// A text item holding the text, with a text record of the presentation's context.
qxItem* AddTextItem(qxPage* slide, const char* text) {
  qxObject* made = nullptr;
  const qxPlacement last{0, nullptr, 0, 0, nullptr};
  EXPECT_EQ(qxAddNewObject(reinterpret_cast<qxObject*>(slide), &last, type_code::kItemClass | item_kind::kText, &made),
            qxOK);
  auto* item = reinterpret_cast<qxItem*>(made);
  // A new item may come without text. It then gets an instance from the presentation's own text
  // context, wrapped in a record.
  if (!item->text) {
    qxObject* instance = txObject(txNewInstance(slide->presentation->textContext));
    item->text = objNewTextRecord(instance);
  }
  txReplaceSelection(item->text->instance, text);
  return item;
}

// Selects the word (positions count from 1) in the item's text.
void SelectWord(qxItem* item, const std::string& word) {
  const auto* instance = reinterpret_cast<const tx::qxTextInstance*>(item->text->instance);
  const std::string stored(instance->text.data());
  const size_t at = stored.find(word);
  ASSERT_NE(at, std::string::npos) << stored;
  // Both ends are inclusive: in "go home now" the word "now" is found at 8 and becomes 9 to 11. A
  // failed assertion above leaves only this helper, not the calling test.
  const txSelection range{static_cast<LONG>(at) + 1, static_cast<LONG>(at + word.size()), 1};
  txSetSelection(item->text->instance, &range);
}

TEST_F(DropLoad, PastedTextKeepsTheInteractionsOfItsLinkedWords) {
  qxItem* source = AddTextItem(slide, "go home now");
  const char* words[] = {"go", "now"};
  for (int i = 0; i < 2; ++i) {
    // The slot is made for the current selection, so the word must be selected first. The values
    // differ per word (3 and 4, 0x10 and 0x11), so swapped links would be noticed.
    SelectWord(source, words[i]);
    qxInteraction** slot = objInteractionSlot(source, TRUE, FALSE, FALSE);
    ASSERT_NE(slot, nullptr);
    (*slot)->one = static_cast<SHORT>(3 + i);
    (*slot)->targetFlags = static_cast<BYTE>(0x10 + i);
  }
  qxSaveRequest copy{};
  copy.targetKind = qx_target::kClipboard;
  copy.operation = 1102;
  copy.object = reinterpret_cast<qxObject*>(source);
  copy.container = presentation;
  ASSERT_EQ(qxSavePresentation(&copy, nullptr), qxOK);
  ASSERT_TRUE(OpenClipboard(0));
  EXPECT_TRUE(IsClipboardFormatAvailable(spItemWithTextFormat())) << "the links travel in the engine's records";
  CloseClipboard();

  qxItem* target = AddTextItem(slide, "x");
  qxLoadRequest paste{};
  paste.sourceKind = qx_source::kClipboard;
  paste.source = reinterpret_cast<void*>(static_cast<UINT_PTR>(spItemWithTextFormat()));
  paste.operation = 1106;
  paste.target = reinterpret_cast<qxObject*>(target);
  paste.selector = 2;
  ASSERT_EQ(qxLoadPresentation(&paste), qxOK);
  EXPECT_EQ(paste.resultKind, 0);
  std::vector<const qxInteraction*> pasted;
  // Empty entries are skipped, so only live interactions are counted.
  for (const qxInteraction* range : objRangeInteractions(target->text))
    if (range) pasted.push_back(range);
  ASSERT_EQ(pasted.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    SelectWord(target, words[i]);
    // The word's text carries a link number, and the interaction with the same number belongs to
    // it. Matching this way doesn't depend on the order in which the interactions were pasted.
    const LONG link = txSelectionLink(target->text->instance);
    ASSERT_NE(link, 0) << words[i];
    const qxInteraction* found = nullptr;
    for (const qxInteraction* range : pasted)
      if (range->rangeLink == link) found = range;
    ASSERT_NE(found, nullptr) << words[i];
    EXPECT_EQ(found->one, 3 + i) << words[i];
    EXPECT_EQ(found->targetFlags, 0x10 + i) << words[i];
  }
  LONG slides = 0;
  for (qxPage* page = AsPresentation()->firstSlide; page; page = page->next) ++slides;
  EXPECT_EQ(slides, 1) << "the temporary slide is gone";
}

TEST_F(DropLoad, RtfFilesGoInFormattedAndTextFilesIntoThePlainTextBuffer) {
  // In RTF the first space after \b0 ends the control word and the second is text, so the result
  // reads "Hello bold world" with single spaces.
  write("notes.rtf", "{\\rtf1\\ansi Hello \\b bold\\b0  world\\par}");
  write("plain.txt", "first line\r\nsecond line");
  qxItem* item = AddTextItem(slide, "");
  struct Case {
    const char* name;
    LONG operation;
  } cases[] = {{"notes.rtf", 1106}, {"plain.txt", 1113}};
  for (const Case& c : cases) {
    std::string p = path(c.name);
    LPCSTR text = p.c_str();
    qxLoadRequest r{};
    r.sourceKind = qx_source::kPath;
    // For a path the source is the address of the string pointer, so both the pointer and the
    // string must stay alive during the load.
    r.source = &text;
    r.operation = c.operation;
    r.target = reinterpret_cast<qxObject*>(item);
    r.selector = 2;
    ASSERT_EQ(qxLoadPresentation(&r), qxOK) << c.name;
    EXPECT_EQ(r.resultKind, 0) << c.name;
  }
  const auto* instance = reinterpret_cast<const tx::qxTextInstance*>(item->text->instance);
  const std::string stored(instance->text.data());
  EXPECT_NE(stored.find("Hello bold world"), std::string::npos) << stored;
  EXPECT_EQ(stored.find("rtf"), std::string::npos) << "the RTF was read, not copied: " << stored;
  // Operation 1113 fills the item's plain buffer and leaves the formatted text from the first case
  // in place, which is why both can be checked after the loop.
  ASSERT_NE(item->buffer, nullptr);
  EXPECT_NE(std::string(static_cast<const char*>(item->buffer)).find("second line"), std::string::npos);
}

TEST_F(DropLoad, TextFilesGoIntoATextItemWithSingleLineFeeds) {
  write("notes.txt", "one\r\ntwo\rthree\n\rfour");
  qxObject* item = nullptr;
  const qxPlacement last{0, nullptr, 0, 0, nullptr};
  ASSERT_EQ(qxAddNewObject(reinterpret_cast<qxObject*>(slide), &last, type_code::kItemClass | item_kind::kText, &item), qxOK);
  std::string p = path("notes.txt");
  LPCSTR text = p.c_str();
  qxLoadRequest r{};
  r.sourceKind = qx_source::kPath;
  r.source = &text;
  r.operation = 1106;
  r.target = item;
  r.selector = 2;
  ASSERT_EQ(qxLoadPresentation(&r), qxOK);
  EXPECT_EQ(r.resultKind, 0);
  auto* record = reinterpret_cast<qxItem*>(item)->text;
  ASSERT_NE(record, nullptr);
  const auto* instance = reinterpret_cast<const tx::qxTextInstance*>(record->instance);
  const std::string stored(instance->text.data());
  // Both pair orders shrink to one line feed, while the lone carriage return between "two" and
  // "three" is kept.
  EXPECT_NE(stored.find("one\ntwo\rthree\nfour"), std::string::npos) << stored;

  qxObject* shape = AddRectangle(slide);
  r.target = shape;
  r.resultKind = -1;
  EXPECT_EQ(qxLoadPresentation(&r), qxBadMode) << "only a text item takes text";
}

TEST_F(DropLoad, ReplacingAnItemsPictureKeepsTheOldOneUntilTheNewOneLoaded) {
  write("first.bmp", SmallBmp());
  write("second.bmp", SmallBmp());
  write("broken.bmp", "BM not a picture at all");
  qxObject* made = nullptr;
  const qxPlacement last{0, nullptr, 0, 0, nullptr};
  ASSERT_EQ(qxAddNewObject(reinterpret_cast<qxObject*>(slide), &last, type_code::kItemClass | item_kind::kPicture, &made),
            qxOK);
  auto* item = reinterpret_cast<qxItem*>(made);
  ASSERT_NE(item->style, nullptr);
  ASSERT_TRUE(spLoadItemMedia(item, path("first.bmp").c_str()));
  qxMediaResource* first = item->style->picture;
  ASSERT_NE(first, nullptr);
  // The name comes from the file name, without its extension and with a capital first letter.
  EXPECT_STREQ(reinterpret_cast<qxPicture*>(first)->name, "First");

  // A file that can't be decoded and one that doesn't exist both fail, and neither may touch the
  // item. The new picture has to be loaded before the old one is let go.
  EXPECT_FALSE(spLoadItemMedia(item, path("broken.bmp").c_str()));
  EXPECT_FALSE(spLoadItemMedia(item, path("missing.bmp").c_str()));
  EXPECT_EQ(item->style->picture, first) << "a failed replacement keeps the old picture";
  EXPECT_NE(reinterpret_cast<qxPicture*>(first)->dib, 0u);

  ASSERT_TRUE(spLoadItemMedia(item, path("second.bmp").c_str()));
  // By now the old picture may be gone, so its pointer is compared but no longer followed.
  EXPECT_NE(item->style->picture, first);
  EXPECT_STREQ(reinterpret_cast<qxPicture*>(item->style->picture)->name, "Second");
  LONG pictures = 0;
  for (qxMediaResource* r = AsPresentation()->firstPicture; r; r = r->next) ++pictures;
  EXPECT_EQ(pictures, 1) << "the old picture, used nowhere else, is gone";
}

}  // namespace
