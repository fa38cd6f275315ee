/*
 * Checks how a show opens, plays, loops, pauses, stops and frees the voices of its sounds, and how
 * slide sounds, timed sounds, narrations and MCI scripts make use of them. Time is virtual: Run
 * moves a clock, lets the wave devices catch up and dispatches the resulting window messages,
 * which reach shwVoiceNotify through the hidden window and the shared g_show pointer. VoicesTest
 * holds the show, its window and its sounds; SlideSoundsTest adds two slides whose items start
 * sounds. A voice number is a slot index plus kVoiceBase, and an item whose voice is 0 has none.
 */
#include <gtest/gtest.h>

#include <platform/clock.h>
#include <platform/memory.h>
#include <platform/mm.h>
#include <platform/user.h>
#include <platform/wave.h>
#include <qnden50/editing.h>
#include <qnden50/files.h>
#include <qnden50/properties.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/model.h"
#include "show/show.h"
#include "show/show_record.h"
#include "show/slide_sounds.h"
#include "show/voices.h"
#include "tests/fakes.h"
#include "tests/voice_window.h"

namespace voices_test {

// Refers to the static inside NotifiedShow, so setting it here changes which show VoiceWindowProc
// serves.
shwShowRecord*& g_show = engine_test::NotifiedShow();

class VoicesTest : public ::testing::Test {
 protected:
  // The window and g_show are in place before any voice can play, since the end of a sound is
  // reported as a message to that window. The file voice.wav holds 800 one-byte samples at 8000 a
  // second, which is 100 ms; the Run calls in the tests count on that length.
  void SetUp() override {
    platform::SetClockSource(clock);
    sndEnableErrorBoxes(FALSE);
    sndWaveDriver().init(0);
    show.window = engine_test::CreateVoiceWindow("VoicesTestWindow");
    g_show = &show;
    owner = sndNewTemplate(0);
    ASSERT_TRUE(shwCreateVoices(&show));
    WriteWave("voice.wav", 800);
  }
  // Voices go first, while the sounds, the window and the notified show they use still exist.
  void TearDown() override {
    shwFreeVoices(&show);
    for (qxSound* s : sounds) {
      objFreeResource(&s->head);
    }
    // The pointer is static and would outlive the show, a member of the fixture. Once it is null,
    // messages sent while the window is destroyed go to DefWindowProcA.
    g_show = nullptr;
    sndFreeTemplate(owner);
    DestroyWindow(show.window);
    platform::SetClockSource(nullptr);
  }
  // QND_TEST_TMP must be set: std::string cannot be built from the null that getenv returns for an
  // unset variable.
  std::string Path(const std::string& name) { return std::string(std::getenv("QND_TEST_TMP")) + "/" + name; }
  // Writes 8-bit mono at 8000 samples a second, so the length in milliseconds is samples / 8: 800
  // gives 100 ms and 400 gives 50 ms.
  void WriteWave(const std::string& name, DWORD samples) {
    std::vector<BYTE> data(samples, 0x90);
    HMMIO mmio = mmioOpenA(const_cast<LPSTR>(Path(name).c_str()), nullptr, MMIO_CREATE | MMIO_WRITE);
    sndWriteWaveFile(mmio, sndFormatBlock{kWaveFormatPcm, 1, 8000, 8000, 1, 8, {}}, static_cast<LONG>(samples),
                     data.data(), samples);
    mmioClose(mmio, 0);
  }
  // Builds a sound resource whose port is a new sound of the owner template. The device kind comes
  // from the caller and not from the file's extension, and the file need not exist, so a test can
  // ask for a MIDI sound on a wave file or for a missing file. The resource is added to sounds,
  // which TearDown frees.
  qxSound* Sound(const std::string& file, WORD kind) {
    auto* s = reinterpret_cast<qxSound*>(objNewResource(type_code::kSound));
    sndObject* o = sndNewSound(owner);
    std::strncpy(o->fileName, Path(file).c_str(), sizeof o->fileName - 1);
    o->format.deviceKind = kind;
    s->port = o;
    sounds.push_back(s);
    return s;
  }
  // Takes three steps in a fixed order: the clock moves, the wave devices act on the new time, and
  // the queue is emptied. Without the last step a sound could end on its device while its voice
  // never heard of it, and a looping voice would not start again.
  void Run(DWORD ms) {
    clock->advance(ms);
    platform::mm::AdvanceWaveDevices();
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
  // Shared with the platform, so advancing it here moves the time that the devices see.
  std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>(50);
  shwShowRecord show;
  sndTemplate* owner = nullptr;
  std::vector<qxSound*> sounds;
};

// In channels, -1 marks a kind whose open failed, and a positive number counts its open voices.
// Index 3 is MIDI and index 2 is waveform. After the MIDI failure even a file that exists is
// refused, while waveform goes from -1 to 1 as soon as a good file opens.
TEST_F(VoicesTest, FailedChannelStaysUnusableButWaveformIsRetried) {
  LONG voice = 0;
  EXPECT_EQ(shwOpenVoice(&show, Sound("missing.mid", kSndMidi), &voice, FALSE), 1);
  EXPECT_EQ(show.voices->channels[3], -1);
  EXPECT_EQ(shwOpenVoice(&show, Sound("voice.wav", kSndMidi), &voice, FALSE), 1);
  EXPECT_EQ(show.voices->channels[3], -1);
  EXPECT_EQ(shwOpenVoice(&show, Sound("missing.wav", kSndWaveform), &voice, FALSE), 1);
  EXPECT_EQ(show.voices->channels[2], -1);
  qxSound* good = Sound("voice.wav", kSndWaveform);
  ASSERT_EQ(shwOpenVoice(&show, good, &voice, FALSE), 0);
  // The first slot is handed out, so the failed opens before it kept none.
  EXPECT_EQ(voice, kVoiceBase);
  EXPECT_EQ(show.voices->channels[2], 1);
  LONG again = 0;
  EXPECT_EQ(shwAddVoice(&show, good, &again), 1);  // one voice a sound
}

// The first sound lasts 100 ms and the second 50 ms, so one Run of 150 ms passes the end of both
// and only the loop flag tells them apart.
TEST_F(VoicesTest, VoicesEndLoopAndStop) {
  LONG once = 0, looping = 0;
  ASSERT_EQ(shwOpenVoice(&show, Sound("voice.wav", kSndWaveform), &once, FALSE), 0);
  WriteWave("loop.wav", 400);
  ASSERT_EQ(shwOpenVoice(&show, Sound("loop.wav", kSndWaveform), &looping, FALSE), 0);
  EXPECT_NE(once, looping);
  // Both voices are open and neither has been played, which counts as waiting.
  EXPECT_TRUE(shwWaitingVoice(&show));
  ASSERT_EQ(shwPlayVoice(&show, once, FALSE), 0);
  ASSERT_EQ(shwPlayVoice(&show, looping, TRUE), 0);
  EXPECT_TRUE(shwVoicePlaying(&show, once));
  Run(150);  // the looping sound ended and plays again; the other ends at 100 ms
  EXPECT_FALSE(shwVoicePlaying(&show, once));
  EXPECT_TRUE(shwVoicePlaying(&show, looping));
  EXPECT_TRUE(shwStopVoice(&show, looping));
  // Lets the messages left by the stop be dispatched before the slot is looked at.
  Run(10);
  EXPECT_EQ(show.voices->voices[static_cast<size_t>(looping - kVoiceBase)].node, nullptr);  // freed at the stop
  // The voice has ended but still holds its slot. Marked as kept, it no longer counts as waiting,
  // yet stopping it still succeeds and brings the channel's count back to 0.
  shwSetVoiceKeep(&show, once, TRUE);
  EXPECT_FALSE(shwWaitingVoice(&show));
  EXPECT_TRUE(shwStopVoice(&show, once));
  EXPECT_EQ(show.voices->channels[2], 0);
}

// Held time must not count towards the sound's 100 ms. It plays 40 ms, is held for 500, then plays
// 59 more, which makes 99 and leaves it playing; another 2 make 101 and it has ended.
TEST_F(VoicesTest, HoldPausesAndResumes) {
  LONG voice = 0;
  ASSERT_EQ(shwOpenVoice(&show, Sound("voice.wav", kSndWaveform), &voice, FALSE), 0);
  ASSERT_EQ(shwPlayVoice(&show, voice, FALSE), 0);
  Run(40);
  shwPauseVoices(&show, TRUE);
  Run(500);
  EXPECT_TRUE(shwVoicePlaying(&show, voice));
  shwPauseVoices(&show, FALSE);
  Run(59);
  EXPECT_TRUE(shwVoicePlaying(&show, voice));
  Run(2);
  EXPECT_FALSE(shwVoicePlaying(&show, voice));
}

// The show's volume is a ceiling: 0x4000 asked of a show at 0x2000 gives 0x2000. A muted show
// gives 0, and so does an inactive one whose kMuteWhenInactive parameter is set.
TEST_F(VoicesTest, VolumeRule) {
  EXPECT_EQ(shwVoiceVolume(&show, 0x2000), 0x2000);
  show.volume = 0x2000;
  EXPECT_EQ(shwVoiceVolume(&show, 0x4000), 0x2000);
  show.muted = TRUE;
  EXPECT_EQ(shwVoiceVolume(&show, 0x4000), 0);
  LONG voice = 0;
  // A muted show does not open the voice at all, and kSoundOff sets this apart from the 1 of a
  // failed open.
  EXPECT_EQ(shwOpenVoice(&show, Sound("voice.wav", kSndWaveform), &voice, FALSE), kSoundOff);
  // Unmuted first, so that the 0 expected below can come from inactivity alone.
  show.muted = FALSE;
  show.active = FALSE;
  show.params[show_param::kMuteWhenInactive] = 1;
  EXPECT_EQ(shwVoiceVolume(&show, 0x4000), 0);
}

// The plain name is used while it is free, then numbers from 2 upwards. With "Sound" and "sound2"
// taken the answer is "Sound3", so names are compared without regard to case.
TEST(Narration, NamesAndEndPosition) {
  qxPresentation* p = objNewPresentation();
  EXPECT_EQ(shwNarrationName(p), "Sound");
  auto* first = reinterpret_cast<qxSound*>(objNewResource(type_code::kSound));
  auto* second = reinterpret_cast<qxSound*>(objNewResource(type_code::kSound));
  std::strcpy(first->name, "Sound");
  std::strcpy(second->name, "sound2");
  first->head.next = &second->head;
  p->firstSound = &first->head;
  EXPECT_EQ(shwNarrationName(p), "Sound3");
  // The two sounds were linked by hand and are freed by hand, so the presentation must no longer
  // point to them when it is freed.
  p->firstSound = nullptr;
  objFreeResource(&first->head);
  objFreeResource(&second->head);
  objFreePresentation(p);
  // Two seconds of an 11025-byte-a-second sound on a 16-second slide.
  EXPECT_EQ(shwNarrationEnd(1000, 22050, 11025, 16000), 4999);
  // From 30000 the end is the start plus the sound's own length: 22050 bytes at 11025 a second are
  // 2000 ms, giving 32000, even though the slide lasts 16000. From 1000 the plain sum would be
  // 3000, but the expected end is the later 4999.
  EXPECT_EQ(shwNarrationEnd(30000, 22050, 11025, 16000), 32000);
}

// Finishing a narration takes the recording from the engine template, wraps it in a named sound
// resource of the presentation and places a sound item on the slide. It returns false and adds
// nothing when there is no recording.
TEST(Narration, TheRecordingBecomesASoundItemOfTheSlide) {
  if (sndEngineTemplate() == nullptr) GTEST_SKIP() << "the engine's sound module did not start";
  FakeViews views;
  engine::InstallNotices(&views);
  qxPresentation* p = objNewPresentation();
  qxPage* slide = objNewSlide();
  slide->presentation = p;
  slide->duration = 16000;
  for (const char* taken : {"Sound", "Sound2"}) {
    auto* s = reinterpret_cast<qxSound*>(objNewResource(type_code::kSound));
    std::strcpy(s->name, taken);
    s->nameKept = 1;
    objAddResource(p, &s->head);
  }
  EXPECT_FALSE(shwFinishNarration(slide, 1000));  // nothing was recorded
  // Two seconds at 11025 bytes a second, as the recorder leaves them.
  sndObject* recording = sndNewSound(sndEngineTemplate());
  recording->format = {22050, 11025, 11025, kSndWaveform, 1, 1, 8};
  // This is where shwFinishNarration looks for the recording; the new sound's port is then this
  // same object, not a copy.
  sndEngineTemplate()->recorded = recording;
  ASSERT_TRUE(shwFinishNarration(slide, 1000));
  qxItem* item = slide->lastItem;
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->type & 0xFF, item_kind::kSound);
  auto* sound = reinterpret_cast<qxSound*>(item->sound);
  ASSERT_NE(sound, nullptr);
  EXPECT_STREQ(sound->name, "Sound3");
  EXPECT_EQ(sound->recorded, 1);
  EXPECT_EQ(sound->port, recording);
  EXPECT_EQ(sound->head.presentation, p);
  // Entry and exit each start and end at one moment, so neither has any length. The exit at 4999
  // is the value shwNarrationEnd gives for the same numbers.
  EXPECT_EQ(item->entry.start, 1000);
  EXPECT_EQ(item->entry.end, 1000);
  EXPECT_EQ(item->exit.start, 4999);
  EXPECT_EQ(item->exit.end, 4999);
  // The resource is announced before the item that refers to it.
  ASSERT_EQ(views.notices.size(), 2u);
  EXPECT_EQ(views.notices[0].container, reinterpret_cast<qxObject*>(p));
  EXPECT_EQ(views.notices[0].object, reinterpret_cast<qxObject*>(sound));
  EXPECT_EQ(views.notices[1].container, reinterpret_cast<qxObject*>(slide));
  EXPECT_EQ(views.notices[1].object, reinterpret_cast<qxObject*>(item));
  EXPECT_EQ(views.notices[1].kind, 1);
  // views is a local, so it is taken out of the engine before it goes out of scope.
  engine::InstallNotices(nullptr);
  sndReleaseSound(recording);
  // The recording has just been released; clearing the port keeps the presentation from meeting it
  // when it frees the sound.
  sound->port = nullptr;
  objFreeSlide(slide);
  objFreePresentation(p);
}

// Stopping a playing device can itself produce an end notification, and for a looping voice an end
// normally means playing again. The table is freed in mid-play, the record of played data is
// cleared, and 500 ms later it must still be empty.
TEST_F(VoicesTest, FreeingTheTableStopsALoopingVoiceForGood) {
  LONG voice = 0;
  ASSERT_EQ(shwOpenVoice(&show, Sound("voice.wav", kSndWaveform), &voice, FALSE), 0);
  ASSERT_EQ(shwPlayVoice(&show, voice, TRUE), 0);
  Run(40);
  shwFreeVoices(&show);
  platform::mm::ResetNullWavePlayed();
  Run(500);
  EXPECT_TRUE(platform::mm::NullWavePlayed().empty());  // the end of the stop did not loop it again
  // Gives TearDown a table to free, as in the other tests.
  ASSERT_TRUE(shwCreateVoices(&show));
}

// Adds two slides and a show volume of 0x4000. Items hold voice numbers and point to sounds, and
// the tests read both the item's voice and the show's table to see who owns a voice.
class SlideSoundsTest : public VoicesTest {
 protected:
  void SetUp() override {
    VoicesTest::SetUp();
    show.volume = 0x4000;
    first = objNewSlide();
    second = objNewSlide();
  }
  // The base part runs first, so the voices are closed while the items that started them still
  // exist.
  void TearDown() override {
    VoicesTest::TearDown();
    objFreeSlide(first);
    objFreeSlide(second);
  }
  // Finds the first item whose switch 0 is set, the mark that shwSetSlideSound puts on the item it
  // makes. Returns null when the slide has no such item.
  static qxItem* SlideSound(qxPage* slide) {
    for (qxItem* i = slide->firstItem; i != nullptr; i = i->next) {
      if (i->file.soundSwitches[0] != 0) return i;
    }
    return nullptr;
  }
  // switches: BS, TR, RP.
  qxItem* SoundItem(qxPage* slide, qxSound* sound, std::array<BYTE, 3> switches) {
    qxItem* item = objNewItem(slide);
    // The low byte of the type is the item's kind; the higher bits are kept.
    item->type = (item->type & ~0xFFu) | item_kind::kSound;
    item->sound = &sound->head;
    std::copy(switches.begin(), switches.end(), item->file.soundSwitches);
    item->file.volume = 0x10000;
    objLinkItem(slide, item, kInsertLast, nullptr);
    return item;
  }
  // The change from the first slide to the second: the old slide's sounds stop, the new one's start.
  void ChangeSlide() {
    // Each call is also told the other slide, which is how a sound that both slides share can be
    // recognised and handed over.
    shwSlideSounds(&show, first, second, FALSE, TRUE);
    shwSlideSounds(&show, second, first, TRUE, TRUE);
  }
  qxPage* first = nullptr;
  qxPage* second = nullptr;
};

// The voice number moves from the first slide's item to the second's, and the waveform count stays
// at 1 because nothing is opened anew.
TEST_F(SlideSoundsTest, TheSameSlideSoundOnTwoSlidesIsNotRestarted) {
  qxSound* sound = Sound("voice.wav", kSndWaveform);
  ASSERT_TRUE(shwSetSlideSound(first, &sound->head, TRUE));
  ASSERT_TRUE(shwSetSlideSound(second, &sound->head, TRUE));
  shwSlideSounds(&show, first, nullptr, TRUE, TRUE);
  const LONG voice = SlideSound(first)->voice;
  ASSERT_NE(voice, 0);
  EXPECT_TRUE(shwVoicePlaying(&show, voice));
  EXPECT_EQ(show.mediaKinds[0], kSndWaveform);
  Run(40);
  ChangeSlide();
  EXPECT_EQ(SlideSound(first)->voice, 0);
  EXPECT_EQ(SlideSound(second)->voice, voice);  // handed over, still playing
  EXPECT_TRUE(shwVoicePlaying(&show, voice));
  EXPECT_EQ(show.voices->channels[2], 1);
}

// Both slides share the same music, which would otherwise be handed over as in the test before.
// The item with switch 1 set on the new slide overrides that: the music's voice stops and neither
// slide sound holds one.
TEST_F(SlideSoundsTest, ATransitionSoundTakesItsChannelFromTheSlideSound) {
  qxSound* music = Sound("voice.wav", kSndWaveform);
  WriteWave("whoosh.wav", 400);
  qxSound* whoosh = Sound("whoosh.wav", kSndWaveform);
  ASSERT_TRUE(shwSetSlideSound(first, &music->head, TRUE));
  ASSERT_TRUE(shwSetSlideSound(second, &music->head, TRUE));
  SoundItem(second, whoosh, {0, 1, 0});
  shwSlideSounds(&show, first, nullptr, TRUE, TRUE);
  const LONG voice = SlideSound(first)->voice;
  ASSERT_TRUE(shwVoicePlaying(&show, voice));
  ChangeSlide();
  EXPECT_EQ(SlideSound(first)->voice, 0);
  EXPECT_EQ(SlideSound(second)->voice, 0);  // not started while the transition sound has the channel
  EXPECT_FALSE(shwVoicePlaying(&show, voice));
}

// A second call with another repeat setting changes the existing item, and a null sound removes
// it.
TEST_F(SlideSoundsTest, ASlideSoundItemIsMadeChangedAndRemoved) {
  qxSound* sound = Sound("voice.wav", kSndWaveform);
  ASSERT_TRUE(shwSetSlideSound(first, &sound->head, FALSE));
  qxItem* item = SlideSound(first);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->type & 0xFF, item_kind::kSound);
  EXPECT_EQ(item->file.soundSwitches[0], 1);
  EXPECT_EQ(item->file.soundSwitches[2], 0);
  ASSERT_TRUE(shwSetSlideSound(first, &sound->head, TRUE));
  EXPECT_EQ(SlideSound(first), item);
  EXPECT_EQ(item->file.soundSwitches[2], 1);  // now it repeats
  ASSERT_TRUE(shwSetSlideSound(first, nullptr, FALSE));
  EXPECT_EQ(SlideSound(first), nullptr);
}

// A count of 1 would mean that a voice was left open, and -1 that the open had failed.
TEST_F(SlideSoundsTest, PreopeningLeavesNoVoiceOpen) {
  qxSound* sound = Sound("voice.wav", kSndWaveform);
  SoundItem(first, sound, {0, 1, 0});
  shwPreopenVoices(&show, first);
  EXPECT_EQ(show.voices->channels[2], 0);  // opened and closed again: the device answered
  EXPECT_FALSE(shwWaitingVoice(&show));
}

// Drives shwUpdateSoundItem directly, giving the position and the progress of the entry step by
// hand. The item's volume of 0x10000 is held to the show's 0x4000 before the fade applies, so
// progress 1/2 gives 0x2000 and 1/1 gives 0x4000.
TEST_F(SlideSoundsTest, ATimedSoundFollowsItsItemsSpanAndFades) {
  qxSound* sound = Sound("voice.wav", kSndWaveform);
  qxItem* item = SoundItem(first, sound, {0, 0, 1});
  item->entry.start = 1000;
  item->exit.start = item->exit.end = 5000;
  shwItemRun& run = shwRunOf(&show, item);
  auto update = [&](SHORT position, SHORT numerator, SHORT denominator) {
    show.position = position;
    run.numerator = numerator;
    run.denominator = denominator;
    run.runFlags |= run_flag::kAnimating;
    shwUpdateSoundItem(&show, item);
  };
  update(500, 1, 1);
  EXPECT_EQ(item->voice, 0);  // before its span
  update(2000, 1, 2);
  ASSERT_NE(item->voice, 0);
  EXPECT_TRUE(shwVoicePlaying(&show, item->voice));
  const shwVoice& voice = show.voices->voices[static_cast<size_t>(item->voice - kVoiceBase)];
  EXPECT_EQ(voice.lastVolume, 0x2000u);  // half way through its entry step
  update(3000, 1, 1);
  EXPECT_EQ(voice.lastVolume, 0x4000u);
  const LONG group = shwPortGroup(item);
  // The same index that waveform voices have in channels.
  EXPECT_EQ(group, 2);
  // The sound is already off one millisecond before the exit at 5000.
  update(4999, 1, 1);
  EXPECT_EQ(item->voice, 0);  // its span ended
  // This position is inside the span again, and the repeat switch is set, but a finished sound is
  // not restarted.
  update(2000, 1, 1);
  EXPECT_EQ(item->voice, 0);  // a sound plays once in a slide
}

// A sound the user loads from a wave file and places as the Sound tool does
// (the item takes the resource's media properties) is heard: its voice gets
// the show's volume, not silence.
TEST_F(SlideSoundsTest, ALoadedSoundPlacedAsAnItemPlaysAtTheShowsVolume) {
  // The SoundItem helper is not used here because it sets the volume itself; this test needs the
  // volume to arrive from the loaded resource through its media properties.
  std::string file = Path("voice.wav");
  LPCSTR text = file.c_str();
  qxLoadRequest request{};
  request.sourceKind = qx_source::kPath;
  request.source = &text;
  request.operation = 5001;
  request.selector = 3;
  ASSERT_EQ(qxLoadPresentation(&request), qxOK);
  ASSERT_NE(request.result, nullptr);
  // The loaded sound joins the fixture's own, so TearDown frees it too.
  sounds.push_back(reinterpret_cast<qxSound*>(request.result));
  qxItem* item = objNewItem(first);
  item->type = (item->type & ~0xFFu) | item_kind::kSound;
  objLinkItem(first, item, kInsertLast, nullptr);
  ASSERT_EQ(qxSetLinkedObject(reinterpret_cast<qxObject*>(item), request.result, nullptr), qxOK);
  qxMediaProps media{};
  media.all = 1;
  ASSERT_EQ(qxGetMediaProperties(request.result, &media), qxOK);
  ASSERT_EQ(qxSetMediaProperties(reinterpret_cast<qxObject*>(item), &media), qxOK);
  item->exit.start = item->exit.end = 5000;
  EXPECT_EQ(item->file.volume, 0x10000);
  // Past its entry step, in its span.
  show.position = 1000;
  shwItemRun& run = shwRunOf(&show, item);
  // Equal numerator and denominator mean a finished entry step, so no fade lowers the volume.
  run.numerator = run.denominator = 1;
  run.runFlags |= run_flag::kAnimating;
  shwUpdateSoundItem(&show, item);
  ASSERT_NE(item->voice, 0);
  const shwVoice& voice = show.voices->voices[static_cast<size_t>(item->voice - kVoiceBase)];
  EXPECT_EQ(voice.lastVolume, 0x4000u);
}

// The show's update pass starts a timed sound when the position enters its
// span, though its icon, beside the page, is never drawn.
TEST_F(SlideSoundsTest, ATimedSoundStartsFromTheUpdatePassUndrawn) {
  qxSound* sound = Sound("voice.wav", kSndWaveform);
  qxItem* item = SoundItem(first, sound, {0, 0, 0});
  item->entry.start = 1000;
  item->exit.start = item->exit.end = 5000;
  // shwItemPass works from the current slide and sets up the item's run by itself, so no run flags
  // are set here.
  show.currentSlide = first;
  show.position = 500;
  shwItemPass(&show, FALSE);
  EXPECT_EQ(item->voice, 0) << "before its span";
  show.position = 2000;
  shwItemPass(&show, FALSE);
  ASSERT_NE(item->voice, 0);
  EXPECT_TRUE(shwVoicePlaying(&show, item->voice));
  show.position = 5000;
  shwItemPass(&show, FALSE);
  EXPECT_EQ(item->voice, 0) << "its span ended";
  // The slide is freed in TearDown, so the show must not keep pointing to it.
  show.currentSlide = nullptr;
}

// Two waveform voices are open at once: the slide sound and a timed one. Only the timed one is
// stopped.
TEST_F(SlideSoundsTest, StoppingASlidesSoundsKeepsItsSlideSound) {
  qxSound* music = Sound("voice.wav", kSndWaveform);
  WriteWave("tick.wav", 400);
  qxSound* tick = Sound("tick.wav", kSndWaveform);
  ASSERT_TRUE(shwSetSlideSound(first, &music->head, TRUE));
  qxItem* timed = SoundItem(first, tick, {0, 0, 0});
  shwSlideSounds(&show, first, nullptr, TRUE, FALSE);
  ASSERT_TRUE(shwStartSoundItem(&show, timed, nullptr));
  shwStopSlideSounds(&show, first, timed);
  EXPECT_EQ(timed->voice, 0);
  EXPECT_NE(SlideSound(first)->voice, 0);
  EXPECT_TRUE(shwVoicePlaying(&show, SlideSound(first)->voice));
}

// While the show waits for a sound, its stop position stays at kEndOfSlide. When the sound stops,
// or cannot be opened at all, the current position becomes the stop position, so a missing file
// cannot hold the slide for ever.
TEST_F(SlideSoundsTest, TheSoundTheSlideWaitsForEndsTheWaitWhenItStopsOrCannotOpen) {
  qxInteraction interaction{};
  qxItem* played = SoundItem(first, Sound("voice.wav", kSndWaveform), {0, 0, 0});
  qxItem* missing = SoundItem(first, Sound("missing.wav", kSndWaveform), {0, 0, 0});
  played->interaction = &interaction;
  show.position = 3000;
  show.waitSound = played;
  ASSERT_TRUE(shwStartSoundItem(&show, played, nullptr));
  EXPECT_EQ(show.stopPosition, kEndOfSlide);  // still waiting while it plays
  show.position = 3500;
  ASSERT_TRUE(shwStopSoundItem(&show, played));
  EXPECT_EQ(show.stopPosition, 3500);
  EXPECT_EQ(interaction.state, 0x08);
  // Reset, so that 4000 below can come only from the failed start.
  show.stopPosition = kEndOfSlide;
  show.waitSound = missing;
  show.position = 4000;
  EXPECT_FALSE(shwStartSoundItem(&show, missing, nullptr));
  EXPECT_EQ(show.stopPosition, 4000);
  // The interaction is a local, so the item must let go of it before the slide is freed.
  played->interaction = nullptr;
}

// Global because the device is created by a factory and the test never holds it. The script test
// expects it to be empty at the start, so another test using NotingDevice would have to clear it.
std::vector<std::string> g_scriptLog;

// A device that notes the verbs it receives.
class NotingDevice : public platform::mm::Device {
 public:
  MCIERROR open(const std::string&, const std::vector<std::string>&) override { return 0; }
  MCIERROR command(const std::string& verb, const std::vector<std::string>&, std::string&) override {
    g_scriptLog.push_back(verb);
    return 0;
  }
};

// The four sets belong to entry start, entry end, exit start and exit end, here 1000, 2000, 5000
// and 6000. Positions 1500, 2500 and 5500 each pass one more point and run "play", "pause" and
// "resume".
TEST_F(SlideSoundsTest, AnMciScriptItemRunsItsFourSetsAtTheirPoints) {
  platform::mm::RegisterDeviceType("notingdevice", [] { return std::unique_ptr<platform::mm::Device>(new NotingDevice); });
  ASSERT_EQ(mciSendStringA("open notingdevice alias noted", nullptr, 0, 0), 0u);
  // Each set is a single command on the stack with no next node.
  qxStringNode sets[4] = {{nullptr, const_cast<CHAR*>("play noted")},
                          {nullptr, const_cast<CHAR*>("pause noted")},
                          {nullptr, const_cast<CHAR*>("resume noted")},
                          {nullptr, const_cast<CHAR*>("stop noted")}};
  auto* script = reinterpret_cast<qxMCIScript*>(objNewResource(type_code::kMCIScript));
  for (int i = 0; i < 4; ++i) script->commands[i] = &sets[i];
  qxItem* item = objNewItem(first);
  item->type = (item->type & ~0xFFu) | 67;
  item->mciScript = &script->head;
  item->entry.start = 1000;
  item->entry.end = 2000;
  item->exit.start = 5000;
  item->exit.end = 6000;
  objLinkItem(first, item, kInsertLast, nullptr);
  auto at = [&](SHORT position) {
    show.position = position;
    shwRunOf(&show, item).runFlags |= run_flag::kAnimating;
    shwRunMciScript(&show, item, FALSE);
  };
  qxInteraction interaction{};
  item->interaction = &interaction;
  at(500);
  EXPECT_TRUE(g_scriptLog.empty());
  EXPECT_EQ(show.mediaKinds[0], 521);
  at(1500);
  at(1600);  // the entry-start set runs once
  at(2500);
  at(5500);
  EXPECT_EQ(g_scriptLog, (std::vector<std::string>{"play", "pause", "resume"}));
  EXPECT_EQ(interaction.state, 0);
  // The TRUE flag ends the item: the last set runs although the position is still 5500, short of
  // 6000, and the interaction's state changes with it.
  shwRunMciScript(&show, item, TRUE);
  EXPECT_EQ(g_scriptLog, (std::vector<std::string>{"play", "pause", "resume", "stop"}));
  EXPECT_EQ(interaction.state, 0x02);
  item->interaction = nullptr;
  // With repeat bit 0 the entry-start set runs every time the position passes.
  g_scriptLog.clear();
  script->repeatFlags = 1;
  // Clears the record of sets already run, so the item starts afresh.
  shwRunOf(&show, item).runFlags = 0;
  at(1500);
  at(1600);
  EXPECT_EQ(g_scriptLog, (std::vector<std::string>{"play", "play"}));
  // The sets live on the stack, so they are unhooked before the resource is freed.
  for (auto& c : script->commands) c = nullptr;
  objFreeResource(&script->head);
  mciSendStringA("close noted", nullptr, 0, 0);
  platform::mm::UnregisterDeviceType("notingdevice");
}

}  // namespace voices_test
