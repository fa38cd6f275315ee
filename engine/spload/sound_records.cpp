// The sound record ("SS") with the sound data it embeds.
#include <platform/core.h>
#include <qndul50/memory.h>
#include <qndul50/streams.h>
#include <qndul50/tempfiles.h>

#include <cstring>
#include <string>

#include "errors/error_report.h"
#include "loader/aliases.h"
#include "loader/flburst.h"
#include "loader/record_io.h"
#include "model/model.h"
#include "sndport/playback_service.h"
#include "spfileio/file_state.h"
#include "spfileio/spfileio.h"
#include "spload/load_state.h"
#include "spload/resource_io.h"
#include "spload/resource_readers.h"
#include "spload/sound_records.h"

using namespace spload;

namespace {

// Device kinds as stored in the record. All but the CD track have a file extension in
// spSoundExtension, which is what lets their data be embedded.
constexpr WORD kCdTrack = 516;
constexpr WORD kWave = 522;
constexpr WORD kMidi = 523;
constexpr WORD kStreamed = 4176;
constexpr WORD kOtherFile = 4177;
constexpr DWORD kSoundCopyFlags = BXT_REMEMBER | BXT_OPEN | BXT_SIZED | BXT_TEMPLATE_EXT;

// Both outcomes come with result 0, so the caller needs this to tell a sound to keep from one
// whose save id went to another sound.
enum class Outcome { Read, Merged };

// Reads fields until the end tag, the first failure or a merge. A merge leaves at once with the
// file already at `end`, so the record's remaining fields are never read into the doomed object.
LONG ReadFields(LONG file, const spResourceLoad* load, qxSound* sound, LONG end, Outcome& outcome) {
  for (;;) {
    DWORD tag = 0;
    if (LONG failed = spReadTag(file, &tag)) return failed;
    if (tag == kSpEndTag) return 0;
    LONG failed = 0;
    WORD word = 0;
    switch (tag) {
      case spTag("STNM"):
      case spTag("STRN"):
        // The first name read wins, whichever of the two tags carries it. spReadSound empties the
        // name beforehand unless it is kept, so an old name doesn't block the stored one.
        if (sound->nameKept || sound->name[0] != '\0')
          failed = spTagPayloadSize(file, tag);
        else
          failed = spReadStringMax(file, sound->name, sizeof sound->name);
        break;
      case spTag("STPN"): failed = spReadStringMax(file, sound->sourceFile, 256); break;
      case spTag("STUR"): {
        LPSTR address = nullptr;
        failed = spReadNewString(file, &address);
        if (failed == 0) {
          // The old address is freed only once the new one was read, so a failed read leaves the
          // sound with a valid pointer.
          bxDisposPtr(sound->streamAddress);
          sound->streamAddress = address;
        }
        break;
      }
      case spTag("SHSI"):
        failed = spReadWord(file, &word);
        sound->saveId = word;
        break;
      case spTag("SHTY"):
      case spTag("NCTY"): failed = spReadWord(file, &sound->deviceKind); break;
      case spTag("BLNA"): failed = spReadChar(file, &sound->na); break;
      case spTag("BLEM"): failed = spReadChar(file, &sound->embedded); break;
      case spTag("LOFR"): failed = spReadDword(file, &sound->dataPosition); break;
      case spTag("LOTO"): failed = spReadDword(file, &sound->deleteTemp); break;
      case spTag("ARID"): {
        arrArray array{};
        failed = spReadArray(file, &array);
        if (failed == 0 && array.elements != nullptr) {
          const LONG bytes = array.count * array.elementSize;
          // Copies no more than cdTrack holds; a shorter array leaves the rest of the field as it
          // was.
          std::memcpy(sound->cdTrack, array.elements, static_cast<size_t>(std::min<LONG>(bytes, sizeof sound->cdTrack)));
        }
        // Runs after a failed read too; the array starts zeroed for that reason.
        arrFree(&array);
        break;
      }
      case spTag("HASS"): failed = spReadEmbeddedSound(sound, kWave); break;
      case spTag("HAMI"): failed = spReadEmbeddedSound(sound, kMidi); break;
      case spTag("HARA"): failed = spReadEmbeddedSound(sound, kStreamed); break;
      case spTag("HAOT"): failed = spReadEmbeddedSound(sound, kOtherFile); break;
      case spTag("HAMK"): {
        qxMediaMarker* markers = nullptr;
        failed = ReadCueTable(file, 44, &sound->head, &markers);
        if (failed == 0) {
          // The old table is replaced only after a good read. An empty block yields null and so
          // removes the markers.
          objFreeMediaMarkerArray(sound->markers);
          sound->markers = markers;
        }
        break;
      }
      case spTag("TMSD"): {
        bool merged = false;
        // Without a presentation there is no list to search, and the stamp is just stored in the
        // sound.
        failed = ReadStampAndMerge(file, tag, load, sound,
                                   load->presentation != nullptr ? load->presentation->firstSound : nullptr, end, &merged);
        // `merged` is set before the file is moved to the record's end, so a merge can still carry
        // an error; spReadSound therefore tests the result before the outcome.
        if (merged) {
          outcome = Outcome::Merged;
          return failed;
        }
        break;
      }
      default: failed = spTagPayloadSize(file, tag); break;
    }
    if (failed != 0) return failed;
  }
}

}  // namespace

std::string spSoundExtension(WORD kind, const char* name) {
  switch (kind) {
    case kWave: return "WAV";
    case kMidi: return "MID";
    case kStreamed: return "RA";
    case kOtherFile: {
      // "Name (WAVE)": the three or four characters before a ')' that stands
      // three or four characters after the first " (".
      const std::string text = name != nullptr ? name : "";
      // For "Song (AIFF)" the extension starts at 6: with n = 3 position 9 is an 'F', with n = 4
      // position 10 is the ')', which gives "AIFF". "Song (AU)" fits neither length and falls
      // through to the default "AU".
      const size_t open = text.find(" (");
      if (open != std::string::npos) {
        const size_t from = open + 2;
        for (size_t n : {size_t{3}, size_t{4}}) {
          if (from + n < text.size() && text[from + n] == ')') {
            const std::string extension = PlainExtension(text.substr(from, n), n);
            // PlainExtension drops everything but letters and digits, so "a-b" shrinks to two
            // characters and is refused. Nothing from the stored name can thus add a path
            // separator to the temporary file's name.
            if (extension.size() == n) return extension;
          }
        }
      }
      return "AU";
    }
    default: return {};
  }
}

extern "C" {

LONG spReadEmbeddedSound(qxSound* sound, WORD kind) {
  const LONG file = spCurrentFile().file;
  LONG n = 0;
  if (LONG failed = spReadDword(file, &n)) return failed;
  // The count comes from the file, so it is checked before it is used to seek or copy.
  if (LONG failed = flburst::CheckFits(file, n)) return failed;
  sound->embeddedSize = n;
  if (kind == kWave) {
    bxFileDesc desc{};
    if (!bxFileDescFromHandle(file, &desc)) return SPR_FAIL(engine_message::kUnspecified);
    if (desc.fileName[0] != '\0') {
      // The wave data stays in the presentation file, found again through its
      // alias (its storage stream, or its new name once moved aside by a save).
      lstrcpynA(sound->sourceFile, desc.fileName, sizeof sound->sourceFile);
      sound->dataAlias = flbAliasAdd(file);
      // The position must be taken before the data is passed over, since it marks where the wave
      // begins; the move after it puts the file at the next tag.
      if (spGetPos(file, &sound->dataPosition) != 0) return SPR_FAIL(engine_message::kSeekFailed);
      if (spSetPos(file, 1, n) != 0) return SPR_FAIL(engine_message::kSeekFailed);
      return 0;
    }
  }
  // Waves arrive here too when the presentation file has no name to reopen it by; they are then
  // copied like the other kinds. For kind 4177 the extension depends on the name, so the name has
  // to be read before the data.
  const std::string extension = spSoundExtension(kind, sound->name);
  if (extension.empty()) return SPR_FAIL(engine_message::kBadData);
  char temp[MAX_PATH] = {};
  if (LONG failed = CopyToTempFile(file, n, "SOUND." + extension, kSoundCopyFlags, temp)) return failed;
  std::strcpy(sound->sourceFile, temp);
  // Marks the file as a temporary copy, as opposed to a path that belongs to the user or the
  // presentation itself.
  sound->deleteTemp = 1;
  return 0;
}

LONG spReadSound(const spResourceLoad* load, qxSound** slot) {
  if (slot == nullptr || load == nullptr) return SPR_FAIL(engine_message::kDataMissing);
  const LONG file = spCurrentFile().file;
  LONG length = 0;
  LONG end = 0;
  if (LONG failed = ReadRecordLength(file, &length, &end)) return failed;
  if (length == 0) return 0;
  if (*slot == nullptr) *slot = reinterpret_cast<qxSound*>(objNewResource(type_code::kSound));
  qxSound* sound = *slot;
  if (sound == nullptr) return SPR_FAIL(engine_message::kNoMemory);
  if (!sound->nameKept) sound->name[0] = '\0';
  const std::string path = spCurrentPath();
  // Defaults for a record without its own path or kind: the presentation file itself, as a wave.
  // They are set before the fields are read so that stored values replace them.
  std::strncpy(sound->sourceFile, path.c_str(), sizeof sound->sourceFile - 1);
  sound->deviceKind = kWave;
  RecordScope scope(error_object::kSound, sound, end);
  Outcome outcome = Outcome::Read;
  LONG result = ReadFields(file, load, sound, end, outcome);
  if (result == 0 && outcome == Outcome::Merged) {
    // The record was read correctly and its identity lives on in the other sound, so the scope
    // closes without an error and only this duplicate is freed.
    scope.done();
    objFreeResource(&sound->head);
    *slot = nullptr;
    return 0;
  }
  if (result == 0) {
    if (sound->deviceKind == kCdTrack) {
      // A CD track plays from no file, so the default path set above must not remain.
      sound->sourceFile[0] = '\0';
    } else if (!sound->embedded) {
      char found[MAX_PATH] = {};
      // When the search finds nothing the stored path is left as it is, and creating the port
      // decides whether the sound can be used.
      if (flbLocateMediaFile(sound->sourceFile, found, nullptr, 26)) std::strcpy(sound->sourceFile, found);
    }
    // Done while the scope is still open, so a port that can't be created leads to the same skip
    // question as a damaged record.
    result = engine::playback().sndCreatePort(sound, sound->deviceKind, 1);
  }
  if (result == 0) {
    scope.done();
    return 0;
  }
  const bool skip = scope.skipped(result);
  objFreeResource(&sound->head);
  *slot = nullptr;
  return skip ? 0 : result;
}

}  // extern "C"
