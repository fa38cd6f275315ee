// The movie record ("QH") and the preparation of a movie for playing.
#include <platform/files.h>
#include <platform/gdi.h>
#include <platform/memory.h>
#include <qndul50/dib.h>
#include <qndul50/memory.h>
#include <qndul50/tempfiles.h>

#include <cstring>
#include <string>

#include "errors/error_report.h"
#include "library/media_binding.h"
#include "loader/flburst.h"
#include "loader/media_file.h"
#include "loader/record_io.h"
#include "model/model.h"
#include "movies/vid_player.h"
#include "render/show_hooks.h"
#include "spfileio/file_state.h"
#include "spfileio/spfileio.h"
#include "spload/movie_source.h"
#include "spload/resource_io.h"
#include "spload/resource_readers.h"
#include "spmacfl/spmacfl.h"

using namespace spload;

namespace {


constexpr DWORD kEmbeddedMovieFlags = BXT_REMEMBER | BXT_OPEN | BXT_SIZED | BXT_FOLDER_IS_NAME | BXT_TEMPLATE_EXT;
constexpr DWORD kMovieCopyFlags = BXT_REMEMBER | BXT_FOLDER_IS_NAME | BXT_TEMPLATE_EXT;

// The settings block is made on first use and belongs to the movie. Null means out of memory;
// ReadFields uses the block unchecked, so this must have succeeded before it runs.
qxMoviePlayer* PlayerOf(qxMovie* movie) {
  if (movie->player == nullptr) movie->player = static_cast<qxMoviePlayer*>(bxNewPtrN(sizeof(qxMoviePlayer)));
  return movie->player;
}

// Takes ownership of `palette` and deletes the one held before, so the caller must not delete or
// reuse either handle.
void SetPalette(HPALETTE& slot, HPALETTE palette) {
  if (slot != 0) DeleteObject(slot);
  slot = palette;
}

// Reads tags until the end tag. An error returns at once with the movie half filled, and
// spReadMovie then frees it as a whole.
LONG ReadFields(LONG file, const spResourceLoad* load, qxMovie* movie, bool& embedded) {
  qxMoviePlayer* player = movie->player;
  for (;;) {
    DWORD tag = 0;
    if (LONG failed = spReadTag(file, &tag)) return failed;
    if (tag == kSpEndTag) return 0;
    LONG failed = 0;
    WORD word = 0;
    switch (tag) {
      case spTag("STNM"):
        // A kept name must not change, yet the string still has to be consumed or the next tag
        // would be read from its middle.
        if (movie->nameKept) {
          CHAR dropped[36] = {};
          failed = spReadStringMax(file, dropped, sizeof dropped);
        } else {
          failed = spReadStringMax(file, movie->name, sizeof movie->name);
        }
        break;
      case spTag("STPN"): failed = spReadStringMax(file, movie->path, sizeof movie->path); break;
      case spTag("SHQI"):
        failed = spReadWord(file, &word);
        movie->saveId = word;
        break;
      case spTag("STVD"): failed = spReadStringMax(file, player->device, sizeof player->device); break;
      case spTag("BLUF"): {
        BYTE flag = 0;
        failed = spReadChar(file, &flag);
        player->useFile = flag != 0;
        // Records that the file stated the flag, so spReadMovie does not replace it with the
        // default drawn from the path.
        player->useFileGiven = 1;
        break;
      }
      case spTag("BLCE"): failed = spReadChar(file, &player->ceFlag); break;
      case spTag("LOCE"): failed = spReadDword(file, &player->ce); break;
      case spTag("BLVS"): failed = spReadChar(file, &player->vs); break;
      case spTag("SHKS"): failed = spReadWord(file, &player->ks); break;
      case spTag("LOKK"): failed = spReadDword(file, &player->kk); break;
      case spTag("SHDT"): failed = spReadWord(file, &player->dt); break;
      case spTag("SHVT"): failed = spReadWord(file, &player->openState); break;
      case spTag("PTEX"): failed = spReadPoint16(file, &player->ex); break;
      case spTag("HACT"): {
        HPALETTE palette = 0;
        failed = spReadPalette(&palette);
        if (failed == 0) SetPalette(movie->palette, palette);
        break;
      }
      case spTag("DBPV"): {
        HGLOBAL dib = 0;
        failed = flbReadDib(file, &dib);
        if (failed == 0) {
          // The old poster is given up only once the new one has been read.
          if (player->poster != 0) GlobalFree(player->poster);
          player->poster = dib;
        }
        break;
      }
      case spTag("HAQF"): {
        LONG n = 0;
        if ((failed = spReadDword(file, &n)) != 0) break;
        // The stated length is checked before it is stored or used for the copy, so a damaged one
        // ends the read here.
        if ((failed = flburst::CheckFits(file, n)) != 0) break;
        movie->embeddedSize = n;
        char temp[MAX_PATH] = {};
        failed = CopyToTempFile(file, n, PlainFileName(movie->path), kEmbeddedMovieFlags, temp);
        if (failed == 0) {
          // Only a file this movie made itself is deleted. `copyPath` must take the old path
          // before `path` is overwritten: with "clip.avi" read, `copyPath` becomes "clip.avi" and
          // `path` names the temporary file, which is now the movie's to remove.
          if (movie->ownsTempCopy) DeleteFileA(movie->path);
          std::strcpy(movie->copyPath, movie->path);
          std::strcpy(movie->path, temp);
          movie->ownsTempCopy = 1;
          embedded = true;
        }
        break;
      }
      case spTag("HAMK"):
      case spTag("HAQM"): {
        qxMediaMarker* markers = nullptr;
        failed = ReadCueTable(file, 40, &movie->head, &markers);
        if (failed == 0) {
          objFreeMediaMarkerArray(movie->markers);
          movie->markers = markers;
        }
        break;
      }
      default: failed = spTagPayloadSize(file, tag); break;
    }
    (void)load;
    if (failed != 0) return failed;
  }
}

// The player draws its current frame; the frame it drew stays its poster.
void* DrawPlayerFrame(void* player, HDC dc, const RECT& rect, LONG zoom) {
  auto* record = static_cast<vidPlayer*>(player);
  record->args[0] = static_cast<LONG>(dc);
  record->args[1] = rect.left;
  record->args[2] = rect.top;
  record->args[3] = rect.right;
  record->args[4] = rect.bottom;
  record->args[6] = 1;
  record->args[7] = zoom;
  vidDispatch(kVidDrawPoster, record);
  return record->poster;
}

}  // namespace

void objInstallMovieHooks() { gfxSetMovieHooks({objPrepareMovieSource, DrawPlayerFrame}); }

extern "C" {

LONG objPrepareMovieSource(qxMovie* movie) {
  if (movie == nullptr) return 0;
  qxMoviePlayer* player = PlayerOf(movie);
  if (player == nullptr) return 0;
  std::strcpy(player->fileName, movie->path);
  // An empty path or one starting with a colon skips the file check and goes to the player as it
  // stands.
  if (movie->path[0] != '\0' && movie->path[0] != ':') {
    switch (flbCheckMediaFile(nullptr, movie->path)) {
      case 1:
      case 3: {
        // The path already names a copy of our own, so a second one is not made.
        if (movie->ownsTempCopy) break;
        // A file that may go away soon is played from a copy of our own.
        char copy[MAX_PATH] = {};
        std::string model = PlainFileName(movie->path);
        // If no temporary file can be had or the copy fails, nothing is changed and the player is
        // given the original path.
        if (bxGetTempFile(nullptr, copy, model.empty() ? nullptr : model.data(), 0, kMovieCopyFlags) == 0 &&
            CopyFileA(movie->path, copy, FALSE)) {
          std::strcpy(movie->copyPath, movie->path);
          std::strcpy(movie->path, copy);
          std::strcpy(player->fileName, copy);
          movie->ownsTempCopy = 1;
        }
        break;
      }
      case 2: return 0;
      default: break;
    }
  }
  // A nonzero state, as the record may have set, skips probing and opening altogether; only the
  // palette is then looked for.
  if (player->openState == 0) {
    // The dispatcher works on a player record of its own, kept with the settings.
    auto* record = static_cast<vidPlayer*>(player->instance);
    if (record == nullptr) record = static_cast<vidPlayer*>(player->instance = bxNewPtrN(sizeof(vidPlayer)));
    if (record == nullptr) return 0;
    // Each preparation probes afresh: a kind left from an earlier one, with the
    // device name it chose gone, would open no device.
    record->deviceKind = 0;
    // The whole field is copied and its last byte forced to zero, so a name that fills it is cut
    // short but still terminated.
    std::memcpy(record->deviceName, player->device, sizeof record->deviceName);
    record->deviceName[sizeof record->deviceName - 1] = 0;
    std::memcpy(record->file, player->fileName, sizeof record->file);
    record->file[sizeof record->file - 1] = 0;
    // The open is tried only after a successful probe. Either failure ends the preparation with 0,
    // before any palette is taken.
    if (vidDispatch(kVidProbe, record) == 0 || vidDispatch(kVidOpen, record) == 0) {
      player->openState = 0;
      player->dt = 0;
      return 0;
    }
    vidDispatch(kVidGetPoster, record);
    // The palette and the first frame the player made stay with the settings.
    SetPalette(player->palette, record->palette);
    record->palette = 0;
    if (record->poster != nullptr) {
      if (player->poster != 0) GlobalFree(player->poster);
      // The record holds a pointer to the frame while the settings hold a handle, hence
      // GlobalHandle.
      player->poster = GlobalHandle(record->poster);
      record->poster = nullptr;
    }
    vidDispatch(kVidCloseRelease, record);
  }
  if (movie->palette != 0) return 1;
  if (player->palette != 0) {
    // The handle is moved, not shared, so that only one owner deletes it. Failing that, a palette
    // is built from the poster; the result is 1 even when neither yields one.
    movie->palette = player->palette;
    player->palette = 0;
  } else if (player->poster != 0) {
    if (void* dib = GlobalLock(player->poster)) {
      movie->palette = bxCreateDibPalette(dib);
      GlobalUnlock(player->poster);
    }
  }
  return 1;
}

// An empty record returns 0 and leaves `*slot` alone. After a failure the movie is freed, even one
// the caller passed in, and `*slot` is null; a skipped error also returns 0, so callers must test
// the slot as well.
LONG spReadMovie(const spResourceLoad* load, qxMovie** slot) {
  if (slot == nullptr) return SPR_FAIL(engine_message::kDataMissing);
  const LONG file = spCurrentFile().file;
  LONG length = 0;
  LONG end = 0;
  if (LONG failed = ReadRecordLength(file, &length, &end)) return failed;
  if (length == 0) return 0;
  const bool made = *slot == nullptr;
  if (made) *slot = reinterpret_cast<qxMovie*>(objNewResource(type_code::kMovie));
  qxMovie* movie = *slot;
  if (movie == nullptr) return SPR_FAIL(engine_message::kNoMemory);
  RecordScope scope(error_object::kMovie, movie, end);
  bool embedded = false;
  LONG result = PlayerOf(movie) != nullptr ? ReadFields(file, load, movie, embedded) : SPR_FAIL(engine_message::kNoMemory);
  if (result == 0) {
    qxMoviePlayer* player = movie->player;
    // Without a stated flag the path decides: "clip.avi" gives 1, a path starting with a colon
    // gives 0.
    if (!player->useFileGiven) player->useFile = movie->path[0] != ':';
    // An embedded movie's path already names its extracted file, so only other movies are searched
    // for.
    if (!embedded && player->useFile) {
      char found[MAX_PATH] = {};
      if (flbLocateMediaFile(movie->path, found, nullptr, 22)) std::strcpy(movie->path, found);
    }
    // The result is ignored on purpose of loading: a movie that cannot play now still loads.
    objPrepareMovieSource(movie);
    scope.done();
    return 0;
  }
  const bool skip = scope.skipped(result);
  objFreeResource(&movie->head);
  *slot = nullptr;
  return skip ? 0 : result;
}

}  // extern "C"
