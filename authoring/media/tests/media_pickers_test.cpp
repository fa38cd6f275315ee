// The four pickers run modally on the real engine, headless, with scripted
// commands, hub messages, drops and keys: what each lists and selects, the
// buttons per state, the hub's drag messages and the 60-second window,
// deliveries taken whole, drops stopped only by a Yes, the volume and URL
// fields written, the sound kinds and the CD clip buttons, refused files
// through "&Load...", and each picker's look against a reviewed picture.
#include <platform/clock.h>
#include <platform/display.h>
#include <platform/memory.h>
#include <platform/mm.h>
#include <platform/shell.h>
#include <qnden50/editing.h>
#include <qnden50/properties.h>
#include <qndtest/framework_windows.h>
#include <qndtest/outside_tools.h>
#include <qndul50/colorbutton.h>
#include <qndul50/streams.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "controls/mixed_state.h"
#include "media/media_ids.h"
#include "media/media_pickers.h"
#include "media_fixture.h"

namespace qndtest_media {
namespace {

// The picker with a script that runs once it is up (and may end it), and
// one that runs on a message posted while a nested dialog is up.
template <class Picker>
class Scripted : public Picker {
 public:
  std::function<void(Scripted&)> body;
  std::function<void()> nested;
  void PostNested() { this->PostMessage(WM_APP + 1); }

 protected:
  BOOL OnInitDialog() override {
    const BOOL result = Picker::OnInitDialog();
    this->PostMessage(WM_APP);
    return result;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_APP) {
      // The first message comes before the modal loop has shown the dialog.
      if (!this->IsWindowVisible()) this->ShowWindow(SW_SHOW);
      if (body) body(*this);
      return 0;
    }
    if (message == WM_APP + 1) {
      if (nested) nested();
      return 0;
    }
    return Picker::WindowProc(message, wParam, lParam);
  }
};

// The hub as the tests play it: deliveries queued, requests recorded.
class FakeHub : public bxCPickerHubClient {
 public:
  BOOL AcceptsFormat(UINT, LPARAM) override { return TRUE; }
  POINT RequestAt(POINT point) override {
    requests.push_back(point);
    return point;
  }
  BOOL TakeData(WPARAM, LPARAM, bxHubDelivery* out) override {
    if (deliveries.empty()) return FALSE;
    *out = deliveries.front();
    deliveries.pop_front();
    return TRUE;
  }
  BOOL Register(HWND, const WORD*, const WORD*) override { return TRUE; }
  void Unregister(HWND) override {}
  BOOL LaunchAmbrolex(CWnd*, const WORD*, const WORD*, int, int, bxHubDelivery*) override { return FALSE; }
  std::vector<POINT> requests;
  std::deque<bxHubDelivery> deliveries;
};

void Command(CWnd& dialog, UINT id, UINT code = BN_CLICKED) {
  dialog.SendMessage(WM_COMMAND, MAKELONG(id, code), static_cast<LPARAM>(::GetDlgItem(dialog.m_hWnd, id)));
}

bool Enabled(CWnd& dialog, UINT id) { return ::IsWindowEnabled(::GetDlgItem(dialog.m_hWnd, static_cast<int>(id))); }

std::string SelectedName(bxCMediaPickerDlg& dialog) {
  const int selection = dialog.m_list.GetCurSel();
  if (selection < 0) return "";
  CString text;
  dialog.m_list.GetLBText(selection, text);
  return static_cast<LPCSTR>(text);
}

class PickerTest : public MediaTest {
 protected:
  qxObject* Picture(const std::string& name, COLORREF color) {
    qxObject* picture = nullptr;
    EXPECT_TRUE(LoadMediaFileAsResource(WritePng(name + ".png", 32, 24, color).c_str(), 0x0800, &picture,
                                        Presentation(), nullptr, nullptr));
    qxNameAttrs attrs{};
    attrs.nameState = qxStateValid;
    attrs.name = name.c_str();
    qxSetObjectName(picture, &attrs);
    return picture;
  }
  // A length-prefixed block holding the file's bytes.
  static HGLOBAL Block(const std::string& path) {
    const auto size = std::filesystem::file_size(path);
    const HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, size + 4);
    auto* bytes = static_cast<char*>(::GlobalLock(block));
    const DWORD length = static_cast<DWORD>(size);
    std::memcpy(bytes, &length, 4);
    std::ifstream(path, std::ios::binary).read(bytes + 4, static_cast<std::streamsize>(size));
    ::GlobalUnlock(block);
    return block;
  }
};

TEST_F(PickerTest, WithoutResourcesOfItsKindSelectIsOffAndNothingIsChosen) {
  Picture("Only a picture", RGB(0, 0, 255));
  Scripted<bxCSelectSoundDlg> picker;
  picker.m_pPresentation = Presentation();
  bool selectEnabled = true;
  int entries = -1;
  picker.body = [&](auto& d) {
    entries = d.m_list.GetCount();
    selectEnabled = Enabled(d, IDOK);
    Command(d, IDOK);
  };
  EXPECT_EQ(picker.DoModal(), IDOK);
  EXPECT_EQ(entries, 0);
  EXPECT_FALSE(selectEnabled);
  EXPECT_EQ(picker.m_pResult, nullptr);
}

TEST_F(PickerTest, WithoutAPresentationThePickerEndsAtOnce) {
  bxCSelectPictureDlg picker;
  EXPECT_EQ(picker.DoModal(), -1);
}

TEST_F(PickerTest, TheItemsOwnPictureComesSelectedAndSelectReturnsTheChoice) {
  Picture("Sky", RGB(0, 0, 255));
  qxObject* grass = Picture("Grass", RGB(0, 160, 0));
  qxObject* slide = AddPage(qxTypeSlide);
  qxObject* item = nullptr;
  ASSERT_EQ(qxAddNewObject(slide, nullptr, qxItemType(qxKindPicture), &item), qxOK);
  ASSERT_EQ(qxSetLinkedObject(item, grass, nullptr), qxOK);
  Scripted<bxCSelectPictureDlg> picker;
  picker.m_pPresentation = Presentation();
  picker.m_pItem = item;
  std::string shown;
  bool editEnabled = false;
  picker.body = [&](auto& d) {
    shown = SelectedName(d);
    editEnabled = Enabled(d, IDC_MP_EDIT) && Enabled(d, IDC_MP_USE_URL) && Enabled(d, IDOK);
    Command(d, IDOK);
  };
  EXPECT_EQ(picker.DoModal(), IDOK);
  EXPECT_EQ(shown, "Grass");
  EXPECT_TRUE(editEnabled);
  EXPECT_EQ(picker.m_pResult, grass);
}

TEST_F(PickerTest, AChangeOfListEntryMakesItCurrent) {
  qxObject* sky = Picture("Sky", RGB(0, 0, 255));
  Picture("Grass", RGB(0, 160, 0));
  Scripted<bxCSelectPictureDlg> picker;
  picker.m_pPresentation = Presentation();
  picker.body = [&](auto& d) {
    for (int i = 0; i < d.m_list.GetCount(); ++i)
      if (reinterpret_cast<qxObject*>(d.m_list.GetItemData(i)) == sky) d.m_list.SetCurSel(i);
    Command(d, IDC_MP_LIST, CBN_SELCHANGE);
    Command(d, IDOK);
  };
  EXPECT_EQ(picker.DoModal(), IDOK);
  EXPECT_EQ(picker.m_pResult, sky);
}

// A picture resource has no frame: the description gives its own size.
TEST_F(PickerTest, ThePicturesDescriptionGivesItsOwnSize) {
  // A 3 by 2 BMP of 24 bits: rows of 9 bytes padded to 12.
  std::vector<unsigned char> bmp;
  const auto little = [&bmp](unsigned value, int bytes) {
    for (int i = 0; i < bytes; ++i) bmp.push_back(static_cast<unsigned char>(value >> (8 * i)));
  };
  bmp = {'B', 'M'};
  little(14 + 40 + 24, 4), little(0, 4), little(14 + 40, 4);
  little(40, 4), little(3, 4), little(2, 4), little(1, 2), little(24, 2), little(0, 4), little(24, 4);
  little(2835, 4), little(2835, 4), little(0, 4), little(0, 4);
  bmp.resize(bmp.size() + 24, 0x80);
  qxObject* picture = nullptr;
  ASSERT_TRUE(LoadMediaFileAsResource(WriteBytes("small.bmp", bmp).c_str(), 0x0800, &picture, Presentation(),
                                      nullptr, nullptr));
  Scripted<bxCSelectPictureDlg> picker;
  picker.m_pPresentation = Presentation();
  CString description;
  picker.body = [&](auto& d) {
    for (int i = 0; i < d.m_list.GetCount(); ++i)
      if (reinterpret_cast<qxObject*>(d.m_list.GetItemData(i)) == picture) d.m_list.SetCurSel(i);
    Command(d, IDC_MP_LIST, CBN_SELCHANGE);
    d.GetDlgItemText(IDC_MP_DESCRIPTION, description);
    Command(d, IDCANCEL);
  };
  picker.DoModal();
  EXPECT_STREQ(description, "3 x 2 [24 bit] BMP");
}

TEST_F(PickerTest, HubDragsOfOtherViewsAreRefusedAndAcceptedOnesLastAMinute) {
  auto clock = std::make_shared<platform::VirtualClock>(5000);
  platform::SetClockSource(clock);
  Scripted<bxCSelectPictureDlg> picker;
  picker.m_pPresentation = Presentation();
  auto hub = std::make_unique<FakeHub>();
  FakeHub* seen = hub.get();
  picker.SetHubClient(std::move(hub));
  LRESULT sound = -1, picture = -1;
  size_t requestsInTime = 0, requestsLate = 0;
  picker.body = [&](auto& d) {
    sound = d.SendMessage(BX_WM_HUB_QUERY_TARGET, 8, 0);
    d.SendMessage(BX_WM_HUB_REQUEST_DATA, 0, MAKELONG(10, 20));
    picture = d.SendMessage(BX_WM_HUB_QUERY_TARGET, 32, 0);
    clock->advance(59000);
    d.SendMessage(BX_WM_HUB_REQUEST_DATA, 0, MAKELONG(30, 40));
    requestsInTime = seen->requests.size();
    clock->advance(2000);
    d.SendMessage(BX_WM_HUB_REQUEST_DATA, 0, MAKELONG(50, 60));
    requestsLate = seen->requests.size();
    d.EndDialog(IDCANCEL);
  };
  EXPECT_EQ(picker.DoModal(), IDCANCEL);
  platform::SetClockSource(nullptr);
  EXPECT_EQ(sound, 0) << "a sound is not for the picture picker";
  EXPECT_NE(picture, 0);
  EXPECT_EQ(requestsInTime, 1u) << "only the accepted drag asks for data";
  EXPECT_EQ(requestsLate, 1u) << "after 60 s the drag is over";
  ASSERT_FALSE(seen->requests.empty());
  EXPECT_EQ(seen->requests[0].x, 30);
  EXPECT_EQ(seen->requests[0].y, 40);
  EXPECT_EQ(picker.m_dwHubDragTime, 0u);
}

TEST_F(PickerTest, DeliveredMediaAreAllTakenAndTheirBlocksFreed) {
  Scripted<bxCSelectPictureDlg> picker;
  picker.m_pPresentation = Presentation();
  auto hub = std::make_unique<FakeHub>();
  bxHubDelivery file;
  file.text = WritePng("linked.png", 20, 20, RGB(255, 0, 0)).c_str();
  bxHubDelivery memory;
  memory.text = "From the catalogue";
  memory.first = Block(WritePng("block.png", 20, 20, RGB(0, 255, 0)));
  memory.second = ::GlobalAlloc(GMEM_MOVEABLE, 16);
  const HGLOBAL first = memory.first, second = memory.second;
  hub->deliveries = {file, memory};
  picker.SetHubClient(std::move(hub));
  std::string shown;
  picker.body = [&](auto& d) {
    d.SendMessage(BX_WM_HUB_QUERY_TARGET, 16, 0);
    d.SendMessage(BX_WM_HUB_DATA_READY, 1, 2);
    shown = SelectedName(d);
    Command(d, IDOK);
  };
  EXPECT_EQ(picker.DoModal(), IDOK);
  EXPECT_EQ(Resources(qxTypePicture).size(), 2u);
  EXPECT_EQ(shown, "From the catalogue");
  EXPECT_EQ(::GlobalSize(first), 0u);
  EXPECT_EQ(::GlobalSize(second), 0u);
  EXPECT_EQ(picker.m_dwHubDragTime, 0u);
}

// Escape pressed while the first file loads: the question comes between
// files; No goes on with the rest, Yes stops.
LONG PressEscapeOnOpen(char*, DWORD) {
  platform::display::InjectKey(VK_ESCAPE, true);
  platform::display::InjectKey(VK_ESCAPE, false);
  return 0;
}

TEST_F(PickerTest, DroppedFilesGoOnAfterNoAndStopAfterYes) {
  const std::vector<std::string> files = {WritePng("one.png", 10, 10, RGB(1, 1, 1)),
                                          WritePng("two.png", 10, 10, RGB(2, 2, 2)),
                                          WritePng("three.png", 10, 10, RGB(3, 3, 3))};
  for (int answer : {IDNO, IDYES}) {
    const size_t before = Resources(qxTypePicture).size();
    answerBox = [answer](const platform::user::MessageBoxRequest&) { return answer; };
    Scripted<bxCSelectPictureDlg> picker;
    picker.m_pPresentation = Presentation();
    picker.body = [&](auto& d) {
      const LONG_PTR previous = bxFileUserData(0, BXUD_OPENHOOK, reinterpret_cast<LONG_PTR>(&PressEscapeOnOpen));
      d.SendMessage(WM_DROPFILES, static_cast<WPARAM>(platform::MakeDropFiles(files, POINT{5, 5})), 0);
      bxFileUserData(0, BXUD_OPENHOOK, previous);
      Command(d, IDOK);
    };
    EXPECT_EQ(picker.DoModal(), IDOK);
    const auto questions = TakeBoxes();
    const size_t added = Resources(qxTypePicture).size() - before;
    if (answer == IDNO) {
      EXPECT_EQ(added, 3u);
      EXPECT_EQ(questions.size(), 2u);
    } else {
      EXPECT_EQ(added, 1u);
      EXPECT_EQ(questions.size(), 1u);
    }
    ASSERT_FALSE(questions.empty());
    EXPECT_EQ(questions[0], "Are you sure you wish to abort this operation?");
    EXPECT_EQ(picker.m_pResult, Resources(qxTypePicture).back()) << "the last file taken is selected";
  }
}

// What a picker's slider showed for a resource whose volume is 70, and the
// volume the resource holds after the thumb was dragged to 60 and the
// scroll ended at 40.
template <class Picker>
std::pair<int, LONG> SlideVolume(qxObject* presentation, qxObject* resource) {
  qxMediaProps start{};
  start.states[qxMfVolume] = qxStateValid;
  start.volume = 70;
  EXPECT_EQ(qxSetMediaProperties(resource, &start), qxOK);
  Scripted<Picker> picker;
  picker.m_pPresentation = presentation;
  picker.m_pResult = resource;
  int shown = -1;
  picker.body = [&](auto& d) {
    CSliderCtrl* slider = static_cast<CSliderCtrl*>(d.GetDlgItem(IDC_MP_SLIDER));
    shown = slider->GetPos();
    slider->SetPos(60);
    d.SendMessage(WM_HSCROLL, MAKELONG(TB_THUMBTRACK, 60), static_cast<LPARAM>(slider->m_hWnd));
    slider->SetPos(40);
    d.SendMessage(WM_HSCROLL, MAKELONG(TB_ENDTRACK, 0), static_cast<LPARAM>(slider->m_hWnd));
    d.EndDialog(IDCANCEL);
  };
  EXPECT_EQ(picker.DoModal(), IDCANCEL);
  qxMediaProps media{};
  media.states[qxMfVolume] = qxStateValid;
  EXPECT_EQ(qxGetMediaProperties(resource, &media), qxOK);
  return {shown, media.volume};
}

// The sound's and the movie's slider is their volume (a movie's position is
// not the slider's): it shows the volume, thumb tracking writes nothing,
// the end of the scroll writes it.
TEST_F(PickerTest, TheVolumeSliderWritesTheVolumeOfASoundOrAMovie) {
  const std::pair<int, LONG> expected{70, 40};
  EXPECT_EQ(SlideVolume<bxCSelectSoundDlg>(Presentation(), AddSound("tone.wav", 1)), expected);
  EXPECT_EQ(SlideVolume<bxCSelectMovieDlg>(Presentation(), AddResource(qxTypeMovie, "Clip")), expected);
}

TEST_F(PickerTest, UseUrlWritesTheEnteredAddress) {
  qxObject* picture = Picture("Logo", RGB(90, 90, 90));
  Scripted<bxCSelectPictureDlg> picker;
  picker.m_pPresentation = Presentation();
  std::string caption;
  picker.nested = [&] {
    const HWND prompter = ::GetActiveWindow();
    char text[64] = {};
    ::GetWindowTextA(prompter, text, sizeof text);
    caption = text;
    const HWND edit = ::FindWindowExA(prompter, 0, "Edit", nullptr);
    ::SetWindowTextA(edit, "http://example.org/logo.png");
    ::SendMessageA(prompter, WM_COMMAND, IDOK, 0);
  };
  picker.body = [&](auto& d) {
    d.PostNested();
    Command(d, IDC_MP_USE_URL);
    d.EndDialog(IDCANCEL);
  };
  EXPECT_EQ(picker.DoModal(), IDCANCEL);
  EXPECT_EQ(caption, "Use URL");
  qxMediaProps media{};
  media.states[qxMfAddress] = qxStateValid;
  ASSERT_EQ(qxGetMediaProperties(picture, &media), qxOK);
  EXPECT_STREQ(media.address, "http://example.org/logo.png");
}

// An overlay player as the multimedia layer would offer one: a device of
// the overlay type that keeps its own key colour.
class OverlayStandIn : public platform::mm::Device {
 public:
  MCIERROR open(const std::string&, const std::vector<std::string>&) override { return 0; }
  MCIERROR command(const std::string& verb, const std::vector<std::string>& words, std::string& reply) override {
    const std::string item = words.empty() ? "" : words[0];
    if (verb == "capability") reply = item == "device" ? "overlay" : "false";
    else if (verb == "status" && item == "mode") reply = "stopped";
    return 0;
  }
};

// The system's device list names only the overlay player, so that "new
// overlay movie" finds it.
class OverlayPickerTest : public PickerTest {
 protected:
  void SetUp() override {
    PickerTest::SetUp();
    platform::mm::RegisterDeviceType("VideoOverlay",
                                     [] { return std::unique_ptr<platform::mm::Device>(new OverlayStandIn); });
    ::WritePrivateProfileStringA("mci", nullptr, nullptr, "system.ini");
    ::WritePrivateProfileStringA("mci", "VideoOverlay", "mcioverlay.drv", "system.ini");
  }
  void TearDown() override {
    platform::mm::UnregisterDeviceType("VideoOverlay");
    PickerTest::TearDown();
  }
  // The movie's format, fill flag, key-colour switch and key colour.
  static qxMediaProps Keying(qxObject* movie) {
    qxMediaProps media{};
    for (const int field : {1, 12, 13, 14}) media.states[field - 1] = qxStateValid;
    EXPECT_EQ(qxGetMediaProperties(movie, &media), qxOK);
    return media;
  }
};

void Choose(bxCMediaPickerDlg& dialog, const qxObject* resource) {
  for (int i = 0; i < dialog.m_list.GetCount(); ++i)
    if (reinterpret_cast<qxObject*>(dialog.m_list.GetItemData(i)) == resource) dialog.m_list.SetCurSel(i);
  Command(dialog, IDC_MP_LIST, CBN_SELCHANGE);
}

void Pump() {
  MSG msg{};
  while (::PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
}

// A click of the left button in the middle of the dialog's control.
void ClickControl(CWnd& dialog, UINT id) {
  RECT r{};
  ::GetWindowRect(::GetDlgItem(dialog.m_hWnd, static_cast<int>(id)), &r);
  const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
  using platform::display::Button;
  using platform::display::InjectMouse;
  InjectMouse(x, y);
  InjectMouse(x, y, Button::Left, true);
  InjectMouse(x, y, Button::Left, false);
  Pump();
}

bool Shown(CWnd& dialog, UINT id) { return ::IsWindowVisible(::GetDlgItem(dialog.m_hWnd, static_cast<int>(id))); }

// The key-colour controls belong to overlay movies: another movie shows its
// player controls instead. On an overlay movie the check box and the colour
// button show and write its fill flag and key colour.
TEST_F(OverlayPickerTest, TheKeyColourControlsShowForAnOverlayMovieAndWriteItsKeying) {
  qxObject* plain = AddResource(qxTypeMovie, "Plain");
  qxObject* overlay = nullptr;
  ASSERT_TRUE(NewOverlayMovie(Presentation(), &overlay, nullptr));
  ASSERT_NE(overlay, nullptr);
  const qxMediaProps made = Keying(overlay);
  ASSERT_EQ(made.format, 0x80006);
  ASSERT_EQ(made.canBeTransparent, 1);
  ASSERT_EQ(made.transparent, 0);
  EXPECT_NE(Keying(plain).format, 0x80006);

  struct Look {
    bool fillShown, keyShown, keyEnabled, playShown, sliderShown, fillChecked;
    DWORD colour;
  };
  const auto look = [](CWnd& d) {
    WORD state = 0;
    DWORD colour = 0xFFFFFFFF;
    GetColorButtonValueById(&d, IDC_MP_KEY_COLOR, &state, &colour);
    return Look{Shown(d, IDC_MP_FILL_KEY), Shown(d, IDC_MP_KEY_COLOR), Enabled(d, IDC_MP_KEY_COLOR),
                Shown(d, IDC_MP_PLAY),     Shown(d, IDC_MP_SLIDER),    d.IsDlgButtonChecked(IDC_MP_FILL_KEY) == BST_CHECKED,
                colour};
  };
  constexpr DWORD kKey = 0x00306090;  // red 0x90, green 0x60, blue 0x30
  std::vector<Look> looks;
  qxObject* item = nullptr;
  ASSERT_EQ(qxAddNewObject(AddPage(qxTypeSlide), nullptr, qxItemType(qxKindMovie), &item), qxOK);
  ASSERT_EQ(qxSetLinkedObject(item, overlay, nullptr), qxOK);
  Scripted<bxCSelectMovieDlg> picker;
  picker.m_pPresentation = Presentation();
  picker.m_pItem = item;
  picker.body = [&](auto& d) {
    Choose(d, plain);
    looks.push_back(look(d));
    Choose(d, overlay);
    looks.push_back(look(d));
    ClickControl(d, IDC_MP_FILL_KEY);
    // The colour button's own message, as its flyout sends it on a choice.
    ::SendMessageA(::GetDlgItem(d.m_hWnd, IDC_MP_KEY_COLOR), BX_CBM_SETCOLOR, TRUE, static_cast<LPARAM>(kKey));
    Choose(d, plain);
    Choose(d, overlay);
    looks.push_back(look(d));
    Command(d, IDOK);
  };
  EXPECT_EQ(picker.DoModal(), IDOK);
  EXPECT_EQ(picker.m_pResult, overlay);
  ASSERT_EQ(looks.size(), 3u);
  EXPECT_FALSE(looks[0].fillShown || looks[0].keyShown);
  EXPECT_TRUE(looks[0].playShown && looks[0].sliderShown);
  EXPECT_TRUE(looks[1].fillShown && looks[1].keyShown && looks[1].keyEnabled);
  EXPECT_FALSE(looks[1].playShown || looks[1].sliderShown);
  EXPECT_FALSE(looks[1].fillChecked);
  EXPECT_TRUE(looks[2].fillChecked) << "the check box shows the movie's fill flag again";
  EXPECT_EQ(looks[2].colour, kKey) << "the button shows the movie's key colour again";
  const qxMediaProps chosen = Keying(overlay);
  EXPECT_EQ(chosen.transparent, 1);
  EXPECT_EQ(chosen.transparentColour & 0xFFFFFF, kKey);
  EXPECT_EQ(Keying(item).transparent, 1) << "the item the picker was opened for takes the fill flag too";
}

// "Edit C&D Clip" edits CD clips, and only them.
TEST_F(PickerTest, OnlyACdClipCanBeEditedAndNewClipsAreSelected) {
  const qxObject* sounds[4] = {AddSound("wave.wav", 1), AddSound("midi.wav", 2), AddSound("cd.wav", 3),
                               AddSound("stream.wav", 4)};
  qxObject* newClip = AddSound("new.wav", 3);
  Scripted<bxCSelectSoundDlg> picker;
  picker.m_pPresentation = Presentation();
  std::vector<bool> editable;
  bool narrationAndNewClip = false;
  qxObject* afterNewClip = nullptr;
  picker.body = [&](auto& d) {
    for (const qxObject* sound : sounds) {
      for (int i = 0; i < d.m_list.GetCount(); ++i)
        if (reinterpret_cast<qxObject*>(d.m_list.GetItemData(i)) == sound) d.m_list.SetCurSel(i);
      Command(d, IDC_MP_LIST, CBN_SELCHANGE);
      editable.push_back(Enabled(d, IDC_MP_EDIT));
      if (sound == sounds[2]) Command(d, IDC_MP_EDIT);
    }
    narrationAndNewClip = Enabled(d, IDC_MP_NEW_NARRATION) && Enabled(d, IDC_MP_NEW_CD_CLIP);
    editors->answer = IDOK;
    editors->replacement = newClip;
    Command(d, IDC_MP_NEW_CD_CLIP);
    afterNewClip = d.m_pCurrent;
    Command(d, IDC_MP_NEW_NARRATION);
  };
  EXPECT_EQ(picker.DoModal(), kPickerNewNarration);
  EXPECT_EQ(editable, (std::vector<bool>{false, false, true, false}));
  EXPECT_TRUE(narrationAndNewClip);
  EXPECT_EQ(editors->calls, (std::vector<std::string>{"DefineCDTrack edit", "DefineCDTrack new"}));
  EXPECT_EQ(afterNewClip, newClip);
}

// A refused file chosen through "&Load..." in the picture, sound and movie
// pickers: one message naming it, nothing inserted, the list as it was.
TEST_F(PickerTest, ARefusedFileChosenInAPickerIsReportedOnce) {
  std::vector<unsigned char> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00};
  jpeg.resize(300, 0x11);
  const std::vector<unsigned char> avi = {'R', 'I', 'F', 'F', 0x00, 0x10, 0x00, 0x00, 'A', 'V', 'I', ' ', 'L', 'I',
                                          'S', 'T', 0x00, 0x08, 0x00, 0x00, 'h', 'd', 'r', 'l'};
  const std::string files[] = {WriteBytes("broken.jpg", jpeg), WriteWave("liar.wav", 50, 0x7FFFFFF0),
                               WriteBytes("short.avi", avi)};
  auto run = [&](auto& picker, const std::string& path) {
    picker.m_pPresentation = Presentation();
    dialogs->answer = IDOK;
    dialogs->chosen.path = path.c_str();
    int entries = -1;
    picker.body = [&](auto& d) {
      Command(d, IDC_MP_LOAD);
      entries = d.m_list.GetCount();
      d.EndDialog(IDCANCEL);
    };
    doc->SetModifiedFlag(FALSE);
    EXPECT_EQ(picker.DoModal(), IDCANCEL);
    EXPECT_EQ(entries, 0) << path;
    const auto shown = TakeBoxes();
    ASSERT_EQ(shown.size(), 1u) << path;
    EXPECT_NE(shown[0].find(std::filesystem::path(path).filename().string()), std::string::npos) << shown[0];
    EXPECT_FALSE(doc->IsModified()) << path;
  };
  Scripted<bxCSelectPictureDlg> picture;
  run(picture, files[0]);
  Scripted<bxCSelectSoundDlg> sound;
  run(sound, files[1]);
  Scripted<bxCSelectMovieDlg> movie;
  run(movie, files[2]);
  EXPECT_TRUE(Resources(qxTypePicture).empty());
  EXPECT_TRUE(Resources(qxTypeSound).empty());
  EXPECT_TRUE(Resources(qxTypeMovie).empty());
  EXPECT_EQ(dialogs->asked.size(), 3u);
  EXPECT_EQ(dialogs->asked[1].kindFilter, 4096) << "the picker's media flag is the kind";
}

TEST_F(PickerTest, AFailedScanIsReported) {
  Scripted<bxCSelectPictureDlg> picker;
  picker.m_pPresentation = Presentation();
  picker.body = [&](auto& d) {
    Command(d, IDC_MP_SCAN);
    d.EndDialog(IDCANCEL);
  };
  EXPECT_EQ(picker.DoModal(), IDCANCEL);
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"A scanned image could not be obtained.\nThis could be because of "
                                                  "scanner software errors or the lack of proper 32-bit scanner "
                                                  "software."});
  EXPECT_TRUE(Resources(qxTypePicture).empty());
}

// The colour of one pixel of a PNG as ImageMagick reads it ("srgb(r,g,b)").
std::string PixelOf(const std::string& png, int x, int y) {
  return qndtest::CommandOutput("convert '" + png + "' -format '%[pixel:p{" + std::to_string(x) + "," +
                                std::to_string(y) + "}]' info:");
}

// Each picker as the user first sees it, against its reviewed picture.
class PickerLookTest : public PickerTest {
 protected:
  template <class Picker>
  std::string Look(const std::string& name) {
    Scripted<Picker> picker;
    picker.m_pPresentation = Presentation();
    std::string difference;
    picker.body = [&](auto& d) {
      difference = Compared(d, name);
      d.EndDialog(IDCANCEL);
    };
    picker.DoModal();
    return difference;
  }
  // After a click on "&Load...": its one open dialog, no box, and one resource of the type made.
  ::testing::AssertionResult LoadedOne(DWORD type) {
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{});
    if (dialogs->asked.size() != 1u) return ::testing::AssertionFailure() << "\"&Load...\" opened no dialog";
    const size_t made = Resources(type).size();
    if (made != 1u) return ::testing::AssertionFailure() << made << " resources were made";
    return ::testing::AssertionSuccess();
  }
  // The open picker, painted afresh, against its reviewed picture: "0" when alike.
  std::string Compared(CWnd& d, const std::string& name) {
    d.RedrawWindow(nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    qndtest::PumpMessages();
    const std::string snapshot = (folder / name).string();
    return platform::display::SaveWindowPng(d.m_hWnd, snapshot)
               ? qndtest::GoldenDifference(snapshot, std::string(GOLDEN_DIR) + "/" + name)
               : "no snapshot";
  }
  // The preview's client box, and the colours it shows where an 80 x 40
  // picture at twice its size in the middle is checked: outside it at a
  // corner, its left and right halves, just inside its top left corner, just
  // left of it.
  std::vector<std::string> PreviewColours(CWnd& d, const char* name, RECT* box) {
    const HWND preview = ::GetDlgItem(d.m_hWnd, IDC_MP_PREVIEW);
    ::GetClientRect(preview, box);
    const std::string png = (folder / name).string();
    std::vector<std::string> seen;
    if (!platform::display::SaveWindowPng(preview, png)) return seen;
    const int midX = box->right / 2, midY = box->bottom / 2;
    for (const POINT at : {POINT{4, 4}, POINT{midX - 40, midY}, POINT{midX + 40, midY}, POINT{midX - 78, midY - 38},
                           POINT{midX - 84, midY}})
      seen.push_back(PixelOf(png, at.x, at.y));
    return seen;
  }
};

TEST_F(PickerLookTest, TheFourPickers) {
  QND_REQUIRE_PROGRAMS("compare");
  Picture("Sunset", RGB(230, 120, 40));
  AddSound("chime.wav", 1);
  EXPECT_EQ(Look<bxCSelectPictureDlg>("select_picture.png"), "0");
  EXPECT_EQ(Look<bxCSelectSoundDlg>("select_sound.png"), "0");
  EXPECT_EQ(Look<bxCSelectMovieDlg>("select_movie.png"), "0");
  EXPECT_EQ(Look<bxCSelectAnimationDlg>("select_animation.png"), "0");
}

// An animated GIF of two 80 x 40 cels brought in by a click on "&Load..." is
// previewed at once: its first cel, red on the left and blue on the right,
// at twice its size in the middle of the box; a click on the frame slider
// shows the second cel, yellow on the right.
TEST_F(PickerLookTest, ALoadedAnimationIsPreviewedAndTheSliderShowsItsCels) {
  QND_REQUIRE_PROGRAMS("convert", "compare");
  const std::string gif = (folder / "spin.gif").string();
  ASSERT_EQ(qndtest::CommandOutput("convert -size 80x40 -delay 20 \\( xc:'#c03020' -fill '#2060c0' -draw "
                                   "'rectangle 40,0 79,39' \\) \\( xc:'#c03020' -fill '#f0c020' -draw "
                                   "'rectangle 40,0 79,39' \\) -loop 0 '" + gif + "' && echo made"),
            "made\n");
  Scripted<bxCSelectAnimationDlg> picker;
  picker.m_pPresentation = Presentation();
  dialogs->answer = IDOK;
  dialogs->chosen.path = gif.c_str();
  std::string difference = "not run";
  RECT box{};
  std::vector<std::string> firstCel, secondCel;
  picker.body = [&](auto& d) {
    ClickControl(d, IDC_MP_LOAD);
    difference = Compared(d, "select_animation_loaded.png");
    firstCel = PreviewColours(d, "preview_first.png", &box);
    ClickControl(d, IDC_MP_SLIDER);
    qndtest::PumpMessages();
    secondCel = PreviewColours(d, "preview_second.png", &box);
    d.EndDialog(IDCANCEL);
  };
  EXPECT_EQ(picker.DoModal(), IDCANCEL);
  ASSERT_TRUE(LoadedOne(qxTypeActor));
  EXPECT_EQ(difference, "0");
  ASSERT_GT(box.right, 170) << "the preview box is too small for twice the cel";
  ASSERT_GT(box.bottom, 90);
  // The window colour around it, red and blue inside it up to its corner.
  const std::vector<std::string> first{"srgb(255,255,255)", "srgb(192,48,32)", "srgb(32,96,192)", "srgb(192,48,32)",
                                       "srgb(255,255,255)"};
  EXPECT_EQ(firstCel, first);
  std::vector<std::string> second = first;
  second[2] = "srgb(240,192,32)";
  EXPECT_EQ(secondCel, second);
}

// A movie of 80 x 40, red on the left and blue on the right, brought in by a
// click on "&Load..." is previewed at once: its first frame at twice its size
// in the middle of the box, the window colour around it; its volume slider
// stands at full volume.
TEST_F(PickerLookTest, ALoadedMovieIsPreviewedAtItsOwnShape) {
  QND_REQUIRE_PROGRAMS("ffmpeg", "convert", "compare");
  const std::string avi = (folder / "halves.avi").string();
  ASSERT_EQ(qndtest::CommandOutput("ffmpeg -v error -y -f lavfi -i 'color=c=0xC03020:size=80x40:rate=5:duration=1,"
                                   "drawbox=x=40:y=0:w=40:h=40:color=0x2060C0:t=fill' -c:v mjpeg -q:v 2 '" +
                                   avi + "' && echo made"),
            "made\n");
  Scripted<bxCSelectMovieDlg> picker;
  picker.m_pPresentation = Presentation();
  dialogs->answer = IDOK;
  dialogs->chosen.path = avi.c_str();
  std::string difference = "not run";
  RECT box{};
  std::vector<std::string> seen;
  int volume = -1;
  picker.body = [&](auto& d) {
    ClickControl(d, IDC_MP_LOAD);
    volume = static_cast<CSliderCtrl*>(d.GetDlgItem(IDC_MP_SLIDER))->GetPos();
    difference = Compared(d, "select_movie_loaded.png");
    seen = PreviewColours(d, "movie_preview.png", &box);
    d.EndDialog(IDCANCEL);
  };
  EXPECT_EQ(picker.DoModal(), IDCANCEL);
  ASSERT_TRUE(LoadedOne(qxTypeMovie));
  EXPECT_EQ(difference, "0");
  EXPECT_EQ(volume, 100);
  ASSERT_GT(box.right, 170) << "the preview box is too small for twice the frame";
  ASSERT_GT(box.bottom, 90);
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[0], "srgb(255,255,255)");
  EXPECT_EQ(seen[4], "srgb(255,255,255)") << "the frame is not kept to its own shape";
  // The frame's colours come back from a lossy movie: near, not exact.
  for (const auto& [at, red, green, blue] : {std::tuple{1, 0xC0, 0x30, 0x20}, std::tuple{2, 0x20, 0x60, 0xC0},
                                             std::tuple{3, 0xC0, 0x30, 0x20}}) {
    int r = 0, g = 0, b = 0;
    ASSERT_EQ(std::sscanf(seen[at].c_str(), "srgb(%d,%d,%d)", &r, &g, &b), 3) << seen[at];
    EXPECT_LT(std::abs(r - red) + std::abs(g - green) + std::abs(b - blue), 40) << at << ": " << seen[at];
  }
}

}  // namespace
}  // namespace qndtest_media
