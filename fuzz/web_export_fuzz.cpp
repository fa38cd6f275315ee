// Turns bytes into a small presentation (slide names and timings, items of
// several kinds with rectangles, names, colours and click actions, web and
// file addresses, movie files and sounds, texts with their builds, internet
// components with their parameters, required files and file lists) and
// exports it through engine #363 as static pages, player pages or both:
// nothing may crash and nothing may be written outside the output directory.
#include "font_library_leaks.h"
#include "model/model.h"
#include "render/scale.h"
#include "scratch_file.h"
#include "spload/transitions.h"
#include "text/txengine.h"
#include "text/txobject.h"
#include "webexport/export_driver.h"

#include <platform/user/message_box.h>
#include <qnden50/webexport.h>
#include <qndul50/memory.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Reads the input front to back through one cursor. Past the end byte() gives 0, so the building
// code can keep asking for values without checks and a short input still yields a complete
// presentation. The data is borrowed and must outlive the reader.
class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  // Joins two bytes and reduces them to 0 up to range - 1, so range must be positive. A spent
  // input gives 0.
  int value(int range) { return static_cast<int>((byte() << 8 | byte()) % range); }
  std::string text() {
    // The length is 0 to 23, and a length byte of 30 asks for 6 characters. The text is shorter if
    // the input runs out, and it may contain zero bytes.
    size_t length = byte() % 24;
    std::string out;
    while (length-- && !empty()) out += static_cast<char>(byte());
    return out;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// Gives the path the drive and backslashes the exporter's interface uses: /tmp/a becomes C:\tmp\a.
std::string Win(const fs::path& p) {
  std::string text = "C:" + p.string();
  for (char& c : text)
    if (c == '/') c = '\\';
  return text;
}

// Makes a block of the program's own allocator, since these strings are hung into model records
// and not freed here. The size counts the terminator. A zero byte inside the text is copied too,
// but ends the string for C readers.
CHAR* Copy(const std::string& text) {
  auto* block = static_cast<CHAR*>(bxNewPtrN(static_cast<LONG>(text.size() + 1)));
  std::memcpy(block, text.c_str(), text.size() + 1);
  return block;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path root = fuzz_scratch::Path("web_export");
  fs::remove_all(root);
  // The output directory sits one level inside box, so a name that climbs out with a single "..\"
  // lands in box, where the closing check finds it.
  fs::create_directories(root / "box" / "out");
  std::ofstream(root / "box" / "source.bin") << "x";
  // Answers every message box with OK, so no prompt can hold up the run.
  platform::user::SetMessageBoxHandler([](const platform::user::MessageBoxRequest&) { return IDOK; });

  Bytes in(data, size);
  qxPresentation* presentation = objNewPresentation();
  // The page is 64 to 763 wide and 48 to 547 high, so it never has an empty side.
  presentation->pageSetup.unscaled = {0, 0, 64 + in.value(700), 48 + in.value(500)};
  presentation->pageSetup.cached = {-32000, 0, 0, 0};
  // Kind 8 is listed twice, so texts are picked for two of every eight byte values. The elements
  // are single bytes, which lets sizeof serve as the count below.
  static const BYTE kinds[] = {1, 2, 3, 64, 69, 14, 8, 8};
  // One to three slides: a byte of 5 gives 1 + 2 = 3. Even an empty input makes one.
  for (int s = 1 + in.byte() % 3; s > 0; --s) {
    qxPage* slide = objNewSlide();
    std::string name = in.text();
    std::strncpy(slide->name, name.c_str(), sizeof slide->name - 1);
    slide->duration = in.value(20000) - 1;
    objLinkPage(presentation, slide, kInsertLast, nullptr);
    // At most five items per slide, and none once the input is used up.
    for (int i = in.byte() % 6; i > 0 && !in.empty(); --i) {
      qxItem* item = objNewItem(slide);
      item->type = type_code::kItemClass | kinds[in.byte() % sizeof kinds];
      // The braces fix the order of the reads, left before top. Left runs from -100 to 799, so
      // items can start off the page, while right and bottom are never less than left and top.
      RECT r{in.value(900) - 100, in.value(700) - 100, 0, 0};
      r.right = r.left + in.value(400);
      r.bottom = r.top + in.value(300);
      item->frame.unscaled = item->bounds.unscaled = r;
      item->frame.cached = item->bounds.cached = {-32000, 0, 0, 0};
      item->style->flags = static_cast<WORD>(in.byte() & 0x07);
      item->style->colors[0] = {in.byte(), in.byte(), in.byte(), 0};
      if (in.byte() & 1) item->buffer = Copy(in.text());
      // Movies name their file, sounds keep data in the presentation file: both end up beside the pages.
      if ((item->type & 0xFF) == 14) {
        // The type code passed to objNewResource must match the struct it is cast to. The resource
        // is added to the presentation and the item only points at its head.
        auto* movie = reinterpret_cast<qxMovie*>(objNewResource(type_code::kMovie));
        objAddResource(presentation, &movie->head);
        // Without the low bit the path climbs out of box and the text names something in root.
        // With it, "source.bin\..\" leads back into box itself.
        std::string path = (in.byte() & 1 ? Win(root / "box" / "source.bin") : Win(root / "box")) + "\\..\\" + in.text();
        std::strncpy(movie->path, path.c_str(), sizeof movie->path - 1);
        movie->playerKind = in.byte() % 10;
        item->movie = &movie->head;
      } else if ((item->type & 0xFF) == 8) {
        // Texts lay out in the rectangle at the reference scale, as loaded ones do.
        gfxRescaleScaledRect(&item->frame, &presentation->scale, &presentation->scale, FALSE);
        gfxRescaleScaledRect(&item->bounds, &presentation->scale, &presentation->scale, FALSE);
        qxObject* instance = txObject(txNewInstance(presentation->textContext));
        // One text in four starts with the fixed marker, and the others are two pieces joined by a
        // line end.
        std::string text = (in.byte() & 3) == 0 ? "^rAw" + in.text() : in.text() + "\n" + in.text();
        txReplaceSelection(instance, text.c_str());
        // Covers the whole text, counting from 1: five characters give 1 to 6. It has to be set
        // before the size, run and paragraph calls, which take no range of their own.
        const txSelection all{1, static_cast<LONG>(text.size()) + 1, 1};
        txSetSelection(instance, &all);
        txSetFontSize(instance, 16 * (1 + in.byte() % 72));
        txSetRunAttr(instance, in.byte(), 0xFF);
        txParagraphAttr(instance, 1 + in.byte() % 3, 1 + in.byte() % 3);
        // The record is made from the instance after its text and formatting are in place.
        item->text = objNewTextRecord(instance);
        // Text builds as a presentation file gives their packed words.
        for (qxFillRecord* side : {&item->entry, &item->exit}) {
          // Entry and exit each use up a byte of their own, so a text can build on either side,
          // both or neither.
          if ((in.byte() & 1) == 0) continue;
          qxTransitionParams* build = spTransitionParams(side);
          build->effect = 1;
          for (LONG& word : build->parameters)
            word = static_cast<LONG>(static_cast<uint32_t>(in.byte()) << 24 | in.byte() << 16 | in.byte() << 8 |
                                     in.byte());
          side->start = static_cast<WORD>(in.value(32001));
          side->end = static_cast<WORD>(in.value(32001));
        }
      } else if ((item->type & 0xFF) == 69) {
        // Components name folders and files of their own, some of them outside.
        const int count = in.byte() % 5;
        // The table is made for exactly count entries, 0 to 4, which is also the bound of the loop
        // that fills them.
        qxEntryTable* table = objNewEntryTable(count);
        table->kind = in.byte() % 8;
        table->strings[0] = Copy(in.byte() & 1 ? Win(root / "box") : in.text());
        table->strings[1] = Copy(in.byte() & 1 ? "..\\" + in.text() : in.text());
        table->strings[2] = Copy(in.text());
        table->strings[3] = Copy(in.text());
        static const char* names[] = {"CLASSID", "#PARAM:Speed", "\\Files", "SCRIPT", "CODE",
                                      "SRC",     "OCXFILE",      "DATA",     "NAME",   "#PARAM:FileName"};
        for (int p = 0; p < count; ++p) {
          const char* name = names[in.byte() % 10];
          table->entries[p].name = Copy(name);
          std::string value = in.byte() & 1 ? "..\\source.bin," + in.text() : in.text();
          // The data-driven applet lists its files in a file of the source folder.
          if (std::strcmp(name, "#PARAM:FileName") == 0 && (in.byte() & 1)) value = "list.mtn";
          // The comparison comes first, so the extra byte is used up only for a CLASSID entry.
          // Swapping the two tests would shift all the input that follows.
          if (std::strcmp(name, "CLASSID") == 0 && (in.byte() & 1)) value = "Dravimo.class";
          table->entries[p].texts[2] = Copy(value);
          table->entries[p].values[2] = in.byte() & 1;
        }
        // Opening the file empties it, so the export, which runs after all items are built, sees
        // the lines of the last component only.
        std::ofstream list(root / "box" / "list.dat", std::ios::binary);
        for (int line = in.byte() % 4; line > 0; --line) list << (in.byte() & 1 ? "..\\" : "") << in.text() << "\r\n";
        table->alternativeCount = in.byte() % 3;
        // With a count of 0 no array is allocated. Otherwise it holds one pointer per name, and
        // each name is a block of its own.
        if (table->alternativeCount > 0) {
          const LONG bytes = static_cast<LONG>(sizeof(CHAR*)) * table->alternativeCount;
          table->alternatives = static_cast<CHAR**>(bxNewPtrN(bytes));
          for (LONG f = 0; f < table->alternativeCount; ++f)
            table->alternatives[f] = Copy(in.byte() & 1 ? "..\\" + in.text() : in.text());
        }
        item->entryTable = table;
      } else if ((item->type & 0xFF) == 64) {
        auto* sound = reinterpret_cast<qxSound*>(objNewResource(type_code::kSound));
        objAddResource(presentation, &sound->head);
        std::strcpy(sound->sourceFile, Win(root / "box" / "source.bin").c_str());
        // Both numbers run from -1 to 2, so negative, zero and small positive values all reach the
        // exporter.
        sound->dataPosition = in.value(4) - 1;
        sound->embeddedSize = in.value(4) - 1;
        sound->noSourceFile = in.byte() & 1;
        item->sound = &sound->head;
      }
      if (in.byte() & 1) {
        qxInteraction* interaction = objNewInteraction();
        interaction->targetFlags = in.byte();
        if (in.byte() & 1) {
          interaction->secondFlags = 9;
          const char* schemes[] = {"http://", "file:///", "mailto:", ""};
          std::string address = schemes[in.byte() % 4];
          // The address may go through source.bin and back up, so that the input's own text names
          // the file.
          if (in.byte() & 1) address += Win(root / "box" / "source.bin") + "\\..\\";
          interaction->media.data = Copy(address + in.text());
        }
        interaction->ownerItem = item;
        // Item and interaction point at each other, and both links are set before the item joins
        // its slide.
        item->interaction = interaction;
      }
      objInsertItem(slide, item);
    }
  }

  // Zeroing the struct matters to the strncpy calls below: they stop one byte short, and that last
  // byte is the terminator of a cut-off name.
  expExportSettings settings{};
  settings.presentation = reinterpret_cast<qxObject*>(presentation);
  std::strcpy(settings.outputDirectory, Win(root / "box" / "out").c_str());
  std::strcpy(settings.fileListName, Win(root / "box" / "out" / "files.txt").c_str());
  std::string prefix = in.text();
  std::strncpy(settings.imageNamePrefix, prefix.c_str(), sizeof settings.imageNamePrefix - 1);
  const uint8_t pages = in.byte();
  // If neither of the two low bits is set, static pages are chosen, so some kind of page is always
  // asked for. A byte of 0x12 gives 2 together with expAnimationFiles.
  settings.exportFlags = ((pages & 3) == 0 ? expStaticPages : pages & 3) | (pages & 0x10 ? expAnimationFiles : 0);
  settings.playerFlavour = pages >> 2 & 1;
  settings.waitForAllPictures = pages >> 3 & 1;
  std::string channelName = in.text();
  std::strncpy(settings.channelName, channelName.c_str(), sizeof settings.channelName - 1);
  const fs::path players = root / "player";
  fs::create_directories(players);
  // Each player file holds just its own name. The folder lies beside box, so the closing check
  // does not meet these files.
  for (const char* file : {"qndndb.htm", "Zorb.js", "lvFuncs.js", "zorb.cab", "zorb.jar"})
    if (!fs::exists(players / file)) std::ofstream(players / file) << file;
  std::strcpy(settings.playerFilesDirectory, Win(players).c_str());
  if (settings.exportFlags & expStaticPages) std::ofstream(root / "box" / "out" / "files.txt");
  settings.writeFileList = 1;
  settings.navigationTop = in.byte() & 1;
  settings.navigationBottom = in.byte() & 1;
  // The cast gives -128 to 127, so qualities below 0 and above 100 are tried as well.
  settings.jpegQuality = static_cast<signed char>(in.byte());
  settings.preview = in.byte() & 1;
  qxExportHTML(&settings);
  objFreePresentation(presentation);

  // source.bin and list.dat are written above and out is the target, so any other name in box must
  // come from the export.
  for (const auto& entry : fs::directory_iterator(root / "box")) {
    const std::string name = entry.path().filename().string();
    if (name != "out" && name != "source.bin" && name != "list.dat") std::abort();
  }
  return 0;
}
