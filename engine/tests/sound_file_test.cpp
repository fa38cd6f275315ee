/*
 * Builds sound files, either with sox or byte by byte, reads them through sndReadSoundFile and
 * checks the return code, format, sample bytes and data offset. Expected values come from the raw
 * file bytes or from sox, so the reader is not judged by its own output. A Sound holds the object
 * that each read fills, and the little-endian helpers build RIFF files while the big-endian ones
 * build Macintosh resources. Files go to the directory named by QND_TEST_TMP, and paths are reused
 * between rounds, so each file is rewritten before it is read.
 */
#include <gtest/gtest.h>

#include <platform/core.h>
#include <platform/memory.h>
#include <qndtest/outside_tools.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sndport/sndport.h"

namespace sound_file_test {

// QND_TEST_TMP must be set, because a std::string cannot be built from the null that getenv
// returns otherwise.
std::string TempPath(const std::string& name) { return std::string(std::getenv("QND_TEST_TMP")) + "/" + name; }

// A file that cannot be opened gives an empty vector, not an error.
std::vector<BYTE> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces any earlier content. The stream closes on return, so the file is complete before the
// reader opens it.
void WriteAll(const std::string& path, const std::vector<BYTE>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void Le32(std::vector<BYTE>& v, DWORD x) {
  for (int i = 0; i < 4; ++i) v.push_back(static_cast<BYTE>(x >> (8 * i)));
}
void Be16(std::vector<BYTE>& v, WORD x) { v.insert(v.end(), {static_cast<BYTE>(x >> 8), static_cast<BYTE>(x)}); }
void Be32(std::vector<BYTE>& v, DWORD x) {
  for (int i = 3; i >= 0; --i) v.push_back(static_cast<BYTE>(x >> (8 * i)));
}
// Copies exactly four characters without a terminator, so shorter tags need padding, as in "fmt ".
void Tag(std::vector<BYTE>& v, const char* t) { v.insert(v.end(), t, t + 4); }

// Appends a LIST INFO chunk naming the sound and fixes the RIFF size.
void AddName(std::vector<BYTE>& file, const std::string& name) {
  std::vector<BYTE> list;
  Tag(list, "LIST");
  // The LIST size counts "INFO", the INAM header, the text with its null and the pad byte. "Bell
  // tone" has 9 characters: 4 + 8 + 9 + 1 + 0 = 22.
  Le32(list, static_cast<DWORD>(4 + 8 + name.size() + 1 + ((name.size() + 1) & 1)));
  Tag(list, "INFO");
  Tag(list, "INAM");
  // INAM's own size includes the null but not the pad byte, so it is 10 for "Bell tone".
  Le32(list, static_cast<DWORD>(name.size() + 1));
  list.insert(list.end(), name.begin(), name.end());
  list.push_back(0);
  // The 20 bytes before the text are even, so this pads exactly when the text with its null is
  // odd, in step with the LIST size above.
  if (list.size() & 1) list.push_back(0);
  // RIFF chunks start at even offsets, so a file that ends on an odd byte is padded before the
  // list is added.
  if (file.size() & 1) file.push_back(0);
  file.insert(file.end(), list.begin(), list.end());
  // The RIFF size leaves out the 8 bytes of its own tag and size field, and it must be taken after
  // the list is in place.
  const DWORD riff = static_cast<DWORD>(file.size() - 8);
  for (int i = 0; i < 4; ++i) file[4 + i] = static_cast<BYTE>(riff >> (8 * i));
}

// The data chunk's bytes, found independently of the reader.
std::vector<BYTE> DataOf(const std::vector<BYTE>& file) {
  // Starts at 12, past "RIFF", the size and "WAVE", then steps over each chunk and its pad byte. A
  // chunk of 5 bytes moves it on by 8 + 5 + 1 = 14.
  for (size_t at = 12; at + 8 <= file.size();) {
    // The top byte is widened to DWORD first, since shifting it as an int could reach the sign
    // bit.
    const DWORD size = file[at + 4] | file[at + 5] << 8 | file[at + 6] << 16 | static_cast<DWORD>(file[at + 7]) << 24;
    if (std::memcmp(&file[at], "data", 4) == 0) return {file.begin() + at + 8, file.begin() + at + 8 + size};
    at += 8 + size + (size & 1);
  }
  return {};
}

// Owns a template and one sound made from it. The template is declared first because the sound's
// initializer uses it, and the destructor releases them in the opposite order.
struct Sound {
  sndTemplate* owner = sndNewTemplate(0);
  sndObject* object = sndNewSound(owner);
  explicit Sound(const std::string& path) { std::strncpy(object->fileName, path.c_str(), sizeof object->fileName - 1); }
  ~Sound() {
    sndReleaseSound(object);
    sndFreeTemplate(owner);
  }
  // Call only after a successful read, when wave holds at least format.length bytes. The copy is
  // made while the block is locked, so it stays valid after the unlock.
  std::vector<BYTE> Data() const {
    const auto* bytes = static_cast<const BYTE*>(GlobalLock(object->wave));
    std::vector<BYTE> v(bytes, bytes + object->format.length);
    GlobalUnlock(object->wave);
    return v;
  }
};

// Runs the command through the shell and returns its standard output without trailing line ends,
// so it compares directly with text such as "22050". A command that cannot be started gives an
// empty string.
std::string Output(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
    pclose(p);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

// A file at 11127 Hz must be reported at 11025 Hz with its sample bytes unchanged, for 8 and 16
// bits in mono and stereo.
TEST(SoundFile, SoxFilesReadWithTheStandardRate) {
  QND_REQUIRE_PROGRAMS("sox");
  sndEnableErrorBoxes(FALSE);
  for (WORD bits : {8, 16}) {
    for (WORD channels : {1, 2}) {
      const std::string path = TempPath("sox" + std::to_string(bits) + std::to_string(channels) + ".wav");
      ASSERT_EQ(std::system(("sox -n -r 11127 -b " + std::to_string(bits) + " -c " + std::to_string(channels) + " " +
                             path + " synth 0.2 sine 440")
                                .c_str()),
                0);
      std::vector<BYTE> file = ReadAll(path);
      AddName(file, "Bell tone");
      WriteAll(path, file);
      Sound s(path);
      // Cleared so that the name checked below can only come from the INAM chunk.
      s.object->name[0] = 0;
      LONG offset = 0;
      ASSERT_EQ(sndReadSoundFile(s.object, 0, &offset, TRUE, FALSE), 0);
      const DWORD bps = 11127u * channels * bits / 8;
      EXPECT_EQ(s.object->format.rate, 11025u);
      // The byte rate is scaled with the sample rate. For 16-bit stereo, 11127 * 2 * 16 / 8 =
      // 44508 becomes 44508 * 11025 / 11127 = 44100.
      EXPECT_EQ(s.object->format.unitsPerSecond, static_cast<DWORD>(MulDiv(bps, 11025, 11127)));
      EXPECT_EQ(s.object->waveArea.format.rate, 11025u);
      EXPECT_EQ(s.object->format.channels, channels);
      EXPECT_EQ(s.object->format.bits, bits);
      EXPECT_STREQ(s.object->name, "Bell tone");
      EXPECT_EQ(s.Data(), DataOf(file));
      // The samples follow 12 bytes of RIFF header, 24 of format chunk and 8 of data header. The
      // name was appended at the end, so it does not move them.
      EXPECT_EQ(offset, 44);
      EXPECT_NE(s.object->flags & kSndOwnsBlock, 0u);
    }
  }
}

TEST(SoundFile, SavedFileIsReadBackAndBySox) {
  QND_REQUIRE_PROGRAMS("sox");
  sndEnableErrorBoxes(FALSE);
  const std::string source = TempPath("source.wav");
  ASSERT_EQ(std::system(("sox -n -r 22050 -b 16 -c 2 " + source + " synth 0.25 sine 300").c_str()), 0);
  Sound s(source);
  ASSERT_EQ(sndReadSoundFile(s.object, 0, nullptr, TRUE, FALSE), 0);
  const std::string saved = TempPath("saved.wav");
  // The save goes to the path in fileName, so the source path is replaced first.
  std::strcpy(s.object->fileName, saved.c_str());
  ASSERT_TRUE(sndWaveDriver().save(s.object, static_cast<HMMIO>(-1)));
  EXPECT_EQ(Output("sox --i -r " + saved), "22050");
  EXPECT_EQ(Output("sox --i -c " + saved), "2");
  EXPECT_EQ(Output("sox --i -b " + saved), "16");
  // A quarter second at 22050 Hz is 5512.5 samples; the integer division expects 5512.
  EXPECT_EQ(Output("sox --i -s " + saved), std::to_string(22050 / 4));
  Sound back(saved);
  ASSERT_EQ(sndReadSoundFile(back.object, 0, nullptr, TRUE, FALSE), 0);
  EXPECT_EQ(back.Data(), s.Data());
  // Compares the raw data chunks as well, so a mistake shared by the writer and the reader cannot
  // hide.
  EXPECT_EQ(DataOf(ReadAll(saved)), DataOf(ReadAll(source)));
}

TEST(SoundFile, MacintoshSoundResources) {
  sndEnableErrorBoxes(FALSE);
  const std::vector<BYTE> samples = {0x80, 0x90, 0xA0, 0x90, 0x80, 0x70};
  // Format 1 with one data type, one buffer command, a standard header at 20.
  std::vector<BYTE> one;
  Be16(one, 1);
  Be16(one, 1);
  Be16(one, 5);
  Be32(one, 0x80);
  Be16(one, 1);
  Be16(one, 0x8051);
  Be16(one, 0);
  // The header offset counts from the start of the resource: 10 bytes of format and data type, 2
  // of command count and 8 of command make 20.
  Be32(one, 20);
  Be32(one, 0);
  Be32(one, static_cast<DWORD>(samples.size()));
  // The rate is 16.16 fixed point, with whole hertz in the upper word.
  Be32(one, 22254u << 16);
  Be32(one, 0);
  Be32(one, 0);
  // A zero here marks the standard header, where the extended one has 0xFF. This header is 22
  // bytes long, so the samples start at 20 + 22 = 42.
  one.push_back(0);
  one.push_back(60);
  one.insert(one.end(), samples.begin(), samples.end());
  // Format 2 with an extended 16-bit stereo header at 14.
  std::vector<BYTE> two;
  Be16(two, 2);
  Be16(two, 0);
  Be16(two, 1);
  Be16(two, 0x8051);
  Be16(two, 0);
  Be32(two, 14);
  const size_t header = two.size();
  two.resize(header + 64, 0);
  // Valid only until the vector grows, so every header byte is set before the samples are
  // appended.
  BYTE* h = &two[header];
  h[7] = 2;                                // channels
  h[8] = 0xAC; h[9] = 0x44;                // 44100 Hz
  h[20] = 0xFF;                            // extended
  // Three frames of two 16-bit channels make the 12 bytes appended below; they start at 14 + 64 =
  // 78.
  h[25] = 3;                               // frames
  h[49] = 16;                              // bits
  for (int i = 0; i < 12; ++i) two.push_back(static_cast<BYTE>(i));
  struct Case {
    const std::vector<BYTE>* bytes;
    DWORD rate, length;
    WORD channels, bits;
    LONG offset;
  };
  // 22254 Hz plays at the standard 22050.
  const Case cases[] = {{&one, 22050, 6, 1, 8, 42}, {&two, 44100, 12, 2, 16, 78}};
  for (const Case& c : cases) {
    const std::string path = TempPath("mac.snd");
    WriteAll(path, *c.bytes);
    Sound s(path);
    LONG offset = 0;
    ASSERT_EQ(sndReadSoundFile(s.object, 0, &offset, TRUE, TRUE), 0) << c.rate;
    EXPECT_EQ(s.object->format.rate, c.rate);
    EXPECT_EQ(s.object->format.length, c.length);
    EXPECT_EQ(s.object->format.channels, c.channels);
    EXPECT_EQ(s.object->format.bits, c.bits);
    EXPECT_EQ(s.object->format.unitsPerSecond, c.rate * c.channels * c.bits / 8);
    EXPECT_EQ(offset, c.offset);
    // Without foreign formats it is not a waveform file.
    EXPECT_EQ(sndReadSoundFile(s.object, 0, nullptr, FALSE, FALSE), kSndNotWave);
  }
}

TEST(SoundFile, DamagedFilesFailWithTheirCode) {
  sndEnableErrorBoxes(FALSE);
  // The size arguments are only what the chunk headers claim, while dataBytes is what is really
  // written, so a header can promise more than the file holds.
  auto wave = [](DWORD fmtSize, DWORD dataSize, size_t dataBytes, bool withFormat, bool withData) {
    std::vector<BYTE> v;
    Tag(v, "RIFF");
    Le32(v, 0);
    Tag(v, "WAVE");
    if (withFormat) {
      Tag(v, "fmt ");
      Le32(v, fmtSize);
      // In little-endian order these are PCM with 1 channel, 8000 Hz, 8000 bytes per second, then
      // block size 1 with 8 bits. All 16 bytes are written whatever fmtSize claims.
      for (DWORD x : {0x00010001u, 8000u, 8000u, 0x00080001u}) Le32(v, x);
    }
    if (withData) {
      Tag(v, "data");
      Le32(v, dataSize);
      v.resize(v.size() + dataBytes, 0x80);
    }
    // The RIFF size is made to match the real length, which confines the damage to the chunks.
    const DWORD riff = static_cast<DWORD>(v.size() - 8);
    for (int i = 0; i < 4; ++i) v[4 + i] = static_cast<BYTE>(riff >> (8 * i));
    return v;
  };
  struct Case {
    const char* what;
    std::vector<BYTE> bytes;
    LONG code;
  };
  // The last case is undamaged and must return 0, which shows that the other failures come from
  // their damage and not from the builder.
  const Case cases[] = {
      {"plain text", {'h', 'e', 'l', 'l', 'o'}, kSndNotWave},
      {"empty", {}, kSndNotWave},
      {"format chunk past the file", wave(0x7FFFFFF0, 4, 4, true, true), kSndBadChunk},
      {"format too short", wave(6, 4, 4, true, true), kSndBadChunk},
      {"data past the file", wave(16, 100000, 10, true, true), kSndBadChunk},
      {"no data chunk", wave(16, 0, 0, true, false), kSndNoSamples},
      {"empty data", wave(16, 0, 0, true, true), kSndNoSamples},
      {"data without format", wave(16, 4, 4, false, true), kSndBadChunk},
      {"good", wave(16, 4, 4, true, true), 0},
  };
  for (const Case& c : cases) {
    const std::string path = TempPath("damaged.wav");
    WriteAll(path, c.bytes);
    Sound s(path);
    EXPECT_EQ(sndReadSoundFile(s.object, 0, nullptr, TRUE, FALSE), c.code) << c.what;
  }
}

}  // namespace sound_file_test
