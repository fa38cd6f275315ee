// Media import on the real engine: the filters, titles and folder keys of
// the open dialog per kind filter, pictures brought in from files, links and
// memory, refused files reported once by name with nothing inserted, the
// error texts per load result, silent device sources, resource editing by
// type, the view's media resources, and fitting a rectangle to an object.
#include <platform/memory.h>
#include <platform/files.h>
#include <qnden50/properties.h>

#include <cstring>
#include <filesystem>

#include "media/media_services.h"
#include "media_fixture.h"
#include "objects/walk_helpers.h"
#include "controls/preview_ctrl.h"

namespace qndtest_media {
namespace {

class ImportTest : public MediaTest {};

TEST_F(ImportTest, FilterTextAndFolderKeyPerKindFilter) {
  struct Case {
    WORD kind;
    const char* filter;
    const char* key;
  };
  const Case cases[] = {
      {0x1001, "Wave (*.wav)|*.wav||", "SoundLoad"},
      {0x1008, "MIDI (*.mid;*.rmi)|*.mid;*.rmi||", "SoundLoad"},
      {0x1004, "Wave (*.wav)|*.wav|MIDI (*.mid;*.rmi)|*.mid;*.rmi|RealAudio (*.ra)|*.ra||", "SoundLoad"},
      {0x0201, "AVI (*.avi)|*.avi||", "MovieLoad"},
      {0x0100, "Animation Files (*.act)|*.act|Animated GIFs (*.gif)|*.gif||", "AnimationLoad"},
      {0x0400, "MCI Scripts (*.txt)|*.txt||", "MCILoad"},
      {0x0802, "Drawings (*.cgm;*.pct;*.wmf;*.emf;*.vkw;*.qdw)|*.cgm;*.pct;*.wmf;*.emf;*.vkw;*.qdw||", "ImageLoad"},
  };
  for (const Case& c : cases) {
    CString filter;
    UINT key = 0;
    ASSERT_TRUE(GetMediaFileFilter(c.kind, filter, &key));
    EXPECT_STREQ(filter, c.filter) << std::hex << c.kind;
    CString keyText;
    keyText.LoadString(key);
    EXPECT_STREQ(keyText, c.key) << std::hex << c.kind;
  }
  // Every other movie kind offers the six movie filters; anything unknown all twelve kinds.
  CString movies, everything;
  UINT key = 0;
  ASSERT_TRUE(GetMediaFileFilter(0x0220, movies, &key));
  // Each filter takes two bars, one after its name and one after its pattern, and one more closes
  // the text: 6 x 2 + 1 = 13.
  EXPECT_EQ(std::count(static_cast<LPCSTR>(movies), static_cast<LPCSTR>(movies) + movies.GetLength(), '|'), 13);
  EXPECT_TRUE(movies.Find("RealMedia") > 0);
  ASSERT_TRUE(GetMediaFileFilter(0xFFFF, everything, &key));
  // 27 bars are 13 entries and the closing one, which agrees with the filter index of 14 the
  // dialog gets for the same kind.
  EXPECT_EQ(std::count(static_cast<LPCSTR>(everything), static_cast<LPCSTR>(everything) + everything.GetLength(), '|'),
            27);
  CString keyText;
  keyText.LoadString(key);
  EXPECT_STREQ(keyText, "ResourceLoad");
}

TEST_F(ImportTest, TheOpenDialogOfEachKindFilter) {
  struct Case {
    WORD kind;
    BOOL sound;
    const char* title;
    int index;
  };
  // The index is one past the kind's filters where the test above gives their number: one filter
  // for 0x1001 gives 2, three for 0x1004 give 4, the six movie filters 7.
  const Case cases[] = {
      {0x1001, TRUE, "Open Sound", 2},   {0x1004, TRUE, "Open Sound", 4},    {0x0000, FALSE, "Open File", 14},
      {0x0801, FALSE, "Open Image", 2},  {0x0220, FALSE, "Open Movie", 7},   {0x0100, FALSE, "Open Animation", 3},
      {0x0400, FALSE, "Open MCI Script", 2}, {0xFFFF, FALSE, "Open Resource", 14},
  };
  for (const Case& c : cases) {
    dialogs->asked.clear();
    // A non-null value that points at nothing, to show that even a cancelled import sets the
    // result to null. It must not be dereferenced.
    qxObject* resource = reinterpret_cast<qxObject*>(1);
    EXPECT_FALSE(ImportMediaFile(c.kind, &resource, Presentation(), nullptr, nullptr));
    EXPECT_EQ(resource, nullptr);
    ASSERT_EQ(dialogs->asked.size(), 1u);
    const bxMediaOpenRequest& asked = dialogs->asked[0];
    EXPECT_EQ(asked.soundDialog, c.sound) << std::hex << c.kind;
    EXPECT_STREQ(asked.title, c.title) << std::hex << c.kind;
    EXPECT_EQ(asked.filterIndex, c.index) << std::hex << c.kind;
    EXPECT_EQ(asked.parent, &frame) << "without a parent the main window owns the dialog";
  }
  EXPECT_TRUE(Resources(qxTypeSound).empty());
}

TEST_F(ImportTest, AChosenPictureBecomesAResourceOfThePresentation) {
  dialogs->answer = IDOK;
  dialogs->chosen.path = WritePng("red.png", 40, 20, RGB(255, 0, 0)).c_str();
  qxObject* picture = nullptr;
  ASSERT_TRUE(ImportMediaFile(0x0800, &picture, Presentation(), &frame, nullptr));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(Resources(qxTypePicture), std::vector<qxObject*>{picture});
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(ImportTest, ALinkToAPictureImportsThePicture) {
  const std::string target = WritePng("target.png", 30, 30, RGB(0, 0, 255));
  const std::filesystem::path link = folder / "shortcut.png";
  std::filesystem::create_symlink(target, link);
  qxObject* picture = nullptr;
  ASSERT_TRUE(LoadMediaFileAsResource(link.string().c_str(), 0x0800, &picture, Presentation(), &frame, nullptr));
  qxMediaProps media{};
  media.states[qxMfSource] = qxStateValid;
  ASSERT_EQ(qxGetMediaProperties(picture, &media), qxOK);
  // The source kept with the picture names the link's target, not shortcut.png, so the link is
  // followed before the path is stored.
  EXPECT_NE(std::string(media.source).find("target.png"), std::string::npos) << media.source;
}

TEST_F(ImportTest, AMissingFileIsRefusedWithoutAMessage) {
  qxObject* picture = nullptr;
  // Unlike a file the engine refuses, a missing one or an empty path fails without a box.
  EXPECT_FALSE(LoadMediaFileAsResource((folder / "none.png").string().c_str(), 0x0800, &picture, Presentation(),
                                       &frame, nullptr));
  EXPECT_FALSE(LoadMediaFileAsResource("", 0x0800, &picture, Presentation(), &frame, nullptr));
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_TRUE(Resources(qxTypePicture).empty());
}

// A file the engine refuses is reported once, by its path; nothing comes
// in and the document stays unmodified.
TEST_F(ImportTest, RefusedFilesAreReportedByNameAndNothingIsInserted) {
  std::vector<unsigned char> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00, 0x01, 0x01};
  jpeg.resize(400, 0x5A);
  std::vector<unsigned char> avi = {'R', 'I', 'F', 'F', 0x00, 0x10, 0x00, 0x00, 'A', 'V', 'I', ' ',
                                    'L', 'I', 'S', 'T', 0x00, 0x08, 0x00, 0x00, 'h', 'd', 'r', 'l'};
  struct Case {
    std::string path;
    WORD kind;
    DWORD type;
  };
  // Each row fails in its own way: a JPEG opening followed by filler, a WAVE of 100 samples whose
  // data chunk claims nearly 2 GB, an AVI that breaks off after its "hdrl" tag, and plain text
  // under a .png name.
  const Case cases[] = {
      {WriteBytes("damaged.jpg", jpeg), 0x0800, qxTypePicture},
      {WriteWave("lying.wav", 100, 0x7FFFFFF0), 0x1001, qxTypeSound},
      {WriteBytes("truncated.avi", avi), 0x0201, qxTypeMovie},
      {WriteBytes("text.png", {'h', 'e', 'l', 'l', 'o', '\n'}), 0x0800, qxTypePicture},
  };
  for (const Case& c : cases) {
    // Cleared on each turn, so that the last check speaks of this import alone.
    doc->SetModifiedFlag(FALSE);
    dialogs->answer = IDOK;
    dialogs->chosen.path = c.path.c_str();
    qxObject* resource = nullptr;
    EXPECT_FALSE(ImportMediaFile(c.kind, &resource, Presentation(), &frame, nullptr)) << c.path;
    EXPECT_EQ(resource, nullptr);
    const auto shown = TakeBoxes();
    ASSERT_EQ(shown.size(), 1u) << c.path;
    // Named as the user knows the file: its host path.
    EXPECT_EQ(shown[0], c.path + " could not be loaded as a valid resource.");
    EXPECT_TRUE(Resources(c.type).empty()) << c.path;
    EXPECT_FALSE(doc->IsModified()) << c.path;
  }
}

TEST_F(ImportTest, TheMessageOfEachLoadResult) {
  // Results 36 to 42 have fixed texts that don't name the file. 10 gets the message with the path
  // in host form: "C:\m\%d.avi" becomes "/m/%d.avi". The %d in the name must come through as it
  // is, which would fail if the path were used as a format string.
  const std::pair<LONG, const char*> cases[] = {
      {36, " Could not load QuickTime movie.  Please ensure that the QuickTime for Windows driver is installed."},
      {37, "Could not load AVI file Please ensure that Video for Windows is installed."},
      {38, "Could not load WAV file. Please ensure that the sound card and software is installed properly."},
      {39, "Could not load MPEG file. Please ensure your MPEG device is installed correctly."},
      {40, "Could not load file. Please ensure that RealAudio is installed correctly."},
      {41, "Could not load MIDI file. Please ensure your MIDI device and software is installed correctly."},
      {42, "Could not load sound file. Please ensure that the sound card and software is installed correctly."},
      {10, "/m/%d.avi could not be loaded as a valid resource."},
  };
  for (const auto& [status, text] : cases) EXPECT_STREQ(MediaLoadErrorText(status, "C:\\m\\%d.avi"), text) << status;
}

TEST_F(ImportTest, MemoryBlocksComeInNamedAndSilently) {
  const std::string path = WritePng("green.png", 16, 16, RGB(0, 200, 0));
  const auto size = std::filesystem::file_size(path);
  // The memory form is a 32-bit length followed by that many file bytes, hence the 4 extra. The
  // block is movable, so its address is good while it is locked.
  const HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, size + 4);
  auto* bytes = static_cast<unsigned char*>(::GlobalLock(block));
  const DWORD length = static_cast<DWORD>(size);
  std::memcpy(bytes, &length, 4);
  std::ifstream(path, std::ios::binary).read(reinterpret_cast<char*>(bytes + 4), static_cast<std::streamsize>(size));
  ::GlobalUnlock(block);
  qxObject* picture = nullptr;
  // The block stays the caller's: it is locked again, overwritten and at the end freed here.
  ASSERT_TRUE(LoadMediaFromMemory(block, "Leaf", 0x0800, &picture, Presentation(), &frame, nullptr, TRUE));
  qxNameAttrs name{};
  name.nameState = qxStateValid;
  ASSERT_EQ(qxGetObjectName(picture, &name), qxOK);
  EXPECT_STREQ(name.name, "Leaf");
  // Garbage in memory fails without a message.
  std::memset(::GlobalLock(block), 0x33, 64);
  ::GlobalUnlock(block);
  // The fill covers the length too, which now reads 0x33333333, about 859 million bytes and far
  // beyond the block, so neither length nor content can be believed.
  EXPECT_FALSE(LoadMediaFromMemory(block, "Junk", 0x0800, &picture, Presentation(), &frame, nullptr, FALSE));
  EXPECT_TRUE(TakeBoxes().empty());
  ::GlobalFree(block);
}

TEST_F(ImportTest, ScannerAndOverlaySourcesFailSilently) {
  qxObject* resource = reinterpret_cast<qxObject*>(1);
  // Failure is silent at this level; the message after a failed scan belongs to the picture
  // picker.
  EXPECT_FALSE(AcquireScannedImage(Presentation(), &resource, &frame));
  EXPECT_EQ(resource, nullptr);
  EXPECT_FALSE(NewOverlayMovie(Presentation(), &resource, &frame));
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_TRUE(Resources(qxTypePicture).empty());
  EXPECT_TRUE(Resources(qxTypeMovie).empty());
}

TEST_F(ImportTest, EditingGoesByTheResourcesType) {
  dialogs->answer = IDOK;
  dialogs->chosen.path = WritePng("edit.png", 20, 20, RGB(10, 20, 30)).c_str();
  qxObject* picture = nullptr;
  ASSERT_TRUE(ImportMediaFile(0x0800, &picture, Presentation(), &frame, nullptr));
  qxObject* wave = AddSound("wave.wav", 1);
  // This is a WAVE file too, with its kind then set to 3, so the resource's kind and not its file
  // decides whether it can be edited.
  qxObject* cd = AddSound("track.wav", 3);
  qxObject* script = AddResource(qxTypeMCIScript, "Script");

  // The replacement is still null here, so the image editor's IDOK leaves the picture in place.
  editors->answer = IDOK;
  qxObject* target = picture;
  EXPECT_TRUE(EditResource(Presentation(), &target, &frame));
  target = wave;
  EXPECT_FALSE(EditResource(Presentation(), &target, &frame)) << "only CD clips are edited among sounds";
  target = cd;
  // Needed before the CD edit: on IDOK the recorder hands back the replacement even when it is
  // null.
  editors->replacement = cd;
  EXPECT_TRUE(EditResource(Presentation(), &target, &frame));
  target = script;
  EXPECT_TRUE(EditResource(Presentation(), &target, &frame));
  target = nullptr;
  EXPECT_FALSE(EditResource(Presentation(), &target, &frame));
  // Three calls for five edits: the wave and the null resource are turned away before an editor is
  // reached.
  EXPECT_EQ(editors->calls, (std::vector<std::string>{"ImageProcessing", "DefineCDTrack edit", "EditMciScript"}));
}

TEST_F(ImportTest, TheViewsMediaResourcesComeThroughTheLoader) {
  qndMediaPickerServices services;
  const std::string path = WritePng("view.png", 24, 24, RGB(200, 0, 200));
  LPCSTR name = path.c_str();
  qxLoadRequest request{};
  request.sourceKind = qx_source::kPath;
  // The request holds the address of the name pointer, not the path, so pointing it at another
  // string below redirects the same request. Both strings must outlive the calls.
  request.source = &name;
  request.target = Presentation();
  qxObject* made = nullptr;
  ASSERT_EQ(services.MakeMediaResource(&request, 0xFFFF, &made), qxOK);
  EXPECT_EQ(Resources(qxTypePicture), std::vector<qxObject*>{made});
  const std::string text = WriteBytes("bad.png", {'n', 'o'});
  name = text.c_str();
  EXPECT_NE(services.MakeMediaResource(&request, 0xFFFF, &made), qxOK);
  // The variable still held the first picture, so the failing call has to clear it.
  EXPECT_EQ(made, nullptr);
  EXPECT_TRUE(TakeBoxes().empty()) << "the view reports its own failures";
}

TEST_F(ImportTest, ARectangleFittedToAnObjectsProportions) {
  qxObject* slide = AddPage(qxTypeSlide);
  qxObject* item = nullptr;
  ASSERT_EQ(qxAddNewObject(slide, nullptr, qxItemType(qxKindRectangle), &item), qxOK);
  // 50 by 30 screen pixels.
  qxGeometryAttrs geometry{};
  geometry.frameStates[2] = geometry.frameStates[3] = qxStateValid;
  // Inches in 16.16 fixed point at 96 pixels each. Adding 95 rounds up: 50 pixels give 34134,
  // while a truncated 34133 would come back as 49.9995 pixels and could drop to 49.
  geometry.frame[2] = {qxUnitInches, (50 * 0x10000 + 95) / 96};
  geometry.frame[3] = {qxUnitInches, (30 * 0x10000 + 95) / 96};
  ASSERT_EQ(qxSetObjectGeometry(item, &geometry), qxOK);
  RECT square{0, 0, 60, 60};
  // The tighter side decides: 60/50 = 1.2 against 60/30 = 2, so the item grows to 60 x 36 and the
  // 24 left over are split, 12 above.
  ASSERT_TRUE(FitRectToObjectAspect(item, &square, 0));
  EXPECT_EQ(square.right - square.left, 60);
  EXPECT_EQ(square.bottom - square.top, 36);
  EXPECT_EQ(square.top, 12);
  // With the flag set it keeps its own size, centred.
  RECT large{0, 0, 200, 200};
  // The box could hold 200 x 120, but the width stays 50, and (200 - 50) / 2 = 75 is the left
  // edge.
  ASSERT_TRUE(FitRectToObjectAspect(item, &large, 1));
  EXPECT_EQ(large.right - large.left, 50);
  EXPECT_EQ(large.left, 75);
}

}  // namespace
}  // namespace qndtest_media
