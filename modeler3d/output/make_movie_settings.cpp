// The remembered Make Movie record, its codec states and the movie types'
// keywords and extensions.
#include <platform/afx.h>

#include <algorithm>
#include <cstring>

#include "animation/script_text.h"
#include "output/make_movie_dialog.h"
#include "output/settings_bytes.h"
#include "render/devices/compressor_choice.h"
#include "shell/profile/settings_store.h"

namespace {

constexpr int kChoiceSize = 100;
// The two choices fill the record's end without a gap: 76 + 100 = 176 and 176 + 100 = 276, which
// is kSize. Moving either offset makes stored records unreadable.
constexpr int kChoice8At = 76;
constexpr int kChoice24At = 176;
constexpr const char* kKeywords[kMovieTypeCount] = {"avi", "gif", "flc", "tga", "bmp", "sgif"};
constexpr const char* kExtensions[kMovieTypeCount] = {"avi", "gif", "flc", "tga", "bmp", "gif"};

// Writes one 100-byte choice: the name at the front and five words from offset 80 to 99. Clearing
// the block first keeps the unused bytes after the name at zero. ChoiceAt must use the same
// offsets.
void PutChoice(std::uint8_t* b, const CompressorSettings& c) {
  std::memset(b, 0, kChoiceSize);
  // The name stays zero-terminated, whatever the record held.
  std::memcpy(b, c.name, strnlen(c.name, sizeof c.name - 1));
  PutWord(b + 80, c.handler);
  PutWord(b + 84, c.quality);
  PutWord(b + 88, c.keyFrameRate);
  PutWord(b + 92, c.dataRate);
  PutWord(b + 96, c.stateSize);
}

CompressorSettings ChoiceAt(const std::uint8_t* b) {
  CompressorSettings c{};
  std::memcpy(c.name, b, sizeof c.name);
  // The last character is forced to zero, so a stored name that fills its whole field still ends
  // inside it.
  c.name[sizeof c.name - 1] = '\0';
  c.handler = Word(b + 80);
  c.quality = Word(b + 84);
  c.keyFrameRate = Word(b + 88);
  c.dataRate = Word(b + 92);
  c.stateSize = Word(b + 96);
  return c;
}

CompressorState StoredState(const SettingsStore* store, int id) {
  CompressorState state;
  const int size = store->GetSize(id);
  // A missing or empty block gives an empty state, and so does a failed read below; callers never
  // see a half-filled buffer.
  if (size <= 0) return state;
  state.resize(static_cast<std::size_t>(size));
  if (!store->Get(id, state.data(), size)) state.clear();
  return state;
}

void StoreState(SettingsStore* store, int id, const CompressorState& state, std::uint32_t size) {
  // The block is kept at the size its choice names, but never longer than
  // the state itself: a size read from a damaged profile asks for nothing.
  const std::size_t kept = std::min<std::size_t>(state.size(), size);
  // A 40-byte state whose choice names 1000 stores 40 bytes; one whose choice names 16 stores 16.
  store->Set(id, state.data(), static_cast<std::int32_t>(kept));
}

}  // namespace

// Fields not set here keep their member initialisers, such as 30 frames a second and a length of
// 1. The compressor choices stay zeroed until LoadMovieSettings fills them.
MakeMovieSettings MakeMovieSettings::Defaults(const int area[2]) {
  MakeMovieSettings s;
  s.width = area[0];
  s.areaWidth = area[0];
  s.areaHeight = area[1];
  return s;
}

std::array<std::uint8_t, MakeMovieSettings::kSize> MakeMovieSettings::Bytes() const {
  std::array<std::uint8_t, kSize> b{};
  // These six words take offsets 0 to 20; length, rate, lead-in and pause follow at 24 to 36. The
  // order is the stored layout, and Read repeats it by number, so both must change together.
  const std::int32_t ints[] = {type, width, areaWidth, areaHeight, format, colours};
  for (int i = 0; i < 6; ++i) PutWord(b.data() + 4 * i, static_cast<std::uint32_t>(ints[i]));
  PutFloat(b.data() + 24, length);
  PutWord(b.data() + 28, static_cast<std::uint32_t>(rate));
  PutFloat(b.data() + 32, leadIn);
  PutFloat(b.data() + 36, pause);
  const std::int32_t tail[] = {mode,          direction,           options.transparent,   options.blend,
                               options.plays, options.fieldRendering, options.reverseFields, options.ntsc,
                               options.superblack};
  // Nine words from offset 40 end with superblack at 40 + 4 * 8 = 72, so the next free byte is 76,
  // where the first compressor choice begins.
  for (int i = 0; i < 9; ++i) PutWord(b.data() + 40 + 4 * i, static_cast<std::uint32_t>(tail[i]));
  PutChoice(b.data() + kChoice8At, compressor8);
  PutChoice(b.data() + kChoice24At, compressor24);
  return b;
}

bool MakeMovieSettings::Read(std::span<const std::uint8_t> bytes) {
  if (bytes.size() != kSize) return false;
  const std::uint8_t* b = bytes.data();
  auto at = [b](int offset) { return static_cast<std::int32_t>(Word(b + offset)); };
  type = at(0), width = at(4), areaWidth = at(8), areaHeight = at(12), format = at(16), colours = at(20);
  length = FloatAt(b + 24);
  rate = at(28);
  leadIn = FloatAt(b + 32);
  pause = FloatAt(b + 36);
  mode = at(40), direction = at(44);
  // The values are matched by position, so the offsets 48 to 72 must follow the order in which
  // MovieOptions declares its members.
  options = MovieOptions{at(48), at(52), at(56), at(60), at(64), at(68), at(72)};
  compressor8 = ChoiceAt(b + kChoice8At);
  compressor24 = ChoiceAt(b + kChoice24At);
  return true;
}

bool LoadMovieSettings(const SettingsStore* store, const int area[2], MakeMovieSettings* settings,
                       MovieOutputSettings* compressors) {
  std::array<std::uint8_t, MakeMovieSettings::kSize> bytes{};
  MakeMovieSettings loaded;
  const bool stored = store && store->Get(kMovieSettingsId, bytes.data(), MakeMovieSettings::kSize) &&
                      loaded.Read(bytes);
  if (!stored) {
    loaded = MakeMovieSettings::Defaults(area);
    if (compressors) {
      // The codec defaults land in the caller's set first and are then copied into the record, so
      // both name the same compressors.
      FindDefaultCompressors(compressors, &compressors->state8, &compressors->state24);
      loaded.compressor8 = compressors->compressor8;
      loaded.compressor24 = compressors->compressor24;
    }
    if (settings) *settings = loaded;
    return false;
  }
  // A record with width 320 saved under 640 x 480 opens with 320 under that same area, but with
  // 800 under 800 x 600. The record's area fields keep their old values until the next save.
  if (loaded.areaWidth != area[0] || loaded.areaHeight != area[1]) loaded.width = area[0];
  if (compressors) {
    compressors->compressor8 = loaded.compressor8;
    compressors->compressor24 = loaded.compressor24;
    compressors->state8 = StoredState(store, kCompressorState8Id);
    compressors->state24 = StoredState(store, kCompressorState24Id);
  }
  if (settings) *settings = loaded;
  return true;
}

void SaveMovieSettings(SettingsStore* store, const int area[2], MakeMovieSettings& settings,
                       const MovieOutputSettings& compressors) {
  if (!store) return;
  // The caller's settings are updated as well as the store: the record takes its choices from the
  // compressor set, overwriting any it held.
  settings.compressor8 = compressors.compressor8;
  settings.compressor24 = compressors.compressor24;
  settings.areaWidth = area[0];
  settings.areaHeight = area[1];
  const auto bytes = settings.Bytes();
  store->Set(kMovieSettingsId, bytes.data(), MakeMovieSettings::kSize);
  // The size comes from the same choice that was just written into the record, so the record and
  // its state block are saved as a pair.
  StoreState(store, kCompressorState8Id, compressors.state8, compressors.compressor8.stateSize);
  StoreState(store, kCompressorState24Id, compressors.state24, compressors.compressor24.stateSize);
}

const char* MovieTypeExtension(int type) {
  return type >= 0 && type < kMovieTypeCount ? kExtensions[type] : kExtensions[kMovieAvi];
}

int ParseMovieType(const char* keyword) {
  if (!keyword) return -1;
  // The index found is the type number, so the table must keep the order of MovieType. "gif" gives
  // 1 and "sgif" gives 5, although both types share the extension "gif".
  for (int type = 0; type < kMovieTypeCount; ++type)
    if (ScriptKeywordIs(keyword, kKeywords[type])) return type;
  return -1;
}

// This relies on the three sequence types having neighbouring numbers, 3 to 5.
bool IsSequenceType(int type) { return type >= kMovieTgaSequence && type <= kMovieGifSequence; }
