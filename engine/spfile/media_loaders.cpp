// Loaders of single media: actor files and pictures of several images,
// sounds through the sound ports, movies through the movie player, the MCI
// devices that "system.ini" lists, window images and chart data.
#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/memory.h>
#include <platform/profile.h>
#include <platform/user.h>
#include <platform/mmio.h>
#include <platform/files.h>
#include <platform/vfw.h>
#include <platform/wave.h>
#include <qndul50/dib.h>
#include <qndul50/imagefiles.h>
#include <qndul50/memory.h>
#include <qndul50/streams.h>
#include <qndul50/tempfiles.h>
#include <qnden50/objects.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "errors/error_state.h"
#include "loader/flburst.h"
#include "loader/media_loader.h"
#include "model/lookups.h"
#include "model/model.h"
#include "movies/vid_player.h"
#include "services/services.h"
#include "chart/chart_service.h"
#include "sndport/playback_service.h"
#include "sndport/sndport.h"
#include "spfile/loaders.h"
#include "spfile/spfile.h"
#include "spload/movie_source.h"
#include "spload/resource_io.h"

namespace {

// Turns one load request into one actor, sound, movie or picture, or brings chart data into the
// target presentation. The loaders for files first test the file kind and the operation and answer
// kNotMine when these are not theirs, so that the load entry can offer the source to the next
// loader. A loader that builds an object owns it until it succeeds and frees it on failure; Result
// then hands it over through the request as the last step. Sounds and movies count as loaded only
// after a port or player has been set up for them, and spLoadSound may try the source as a movie
// first.
constexpr LONG kNotMine = qxBadFormat;
constexpr LONG kActorMediaKind = 12;
constexpr LONG kMciDirectShow = 3;
constexpr DWORD kMciListSize = 2048;
constexpr LONG kUrlFileLimit = 2047;
constexpr size_t kSoundNameLimit = 30;
constexpr size_t kMciSoundNameCut = 25;
constexpr DWORD kSoundCopyFlags = BXT_REMEMBER | BXT_OPEN | BXT_SIZED | BXT_TEMPLATE_EXT;

// Status codes of a medium its player cannot open.
constexpr LONG kQuickTimeFailed = 36;
constexpr LONG kAviFailed = 37;
constexpr LONG kWaveFailed = 38;
constexpr LONG kMpegFailed = 39;
constexpr LONG kRealMediaFailed = 40;
constexpr LONG kMidiFailed = 41;

LONG Status(LONG message) { return spStatusFromMessage(message); }

qxObject* AsObject(void* object) { return static_cast<qxObject*>(object); }

// The cast relies on the caller passing the type code that belongs to T; nothing here checks the
// pair. Null means the object could not be created.
template <class T>
T* NewResource(DWORD type) {
  qxObject* object = nullptr;
  if (qxCreateObject(type, &object, nullptr) != qxOK) return nullptr;
  return reinterpret_cast<T*>(object);
}

// Accepts null, so an error path can call it whether or not the creation before it worked.
void Free(void* resource) {
  if (resource) qxDisposeObject(AsObject(resource));
}

// Cuts text that is too long and still ends it with a null: a field of 32 bytes keeps at most 31
// characters.
void Name(char* field, size_t size, const char* text) { lstrcpynA(field, text, static_cast<int>(size)); }

// An empty file name marks a source in memory. Its bytes are then read from dataStream at the
// current position, and there is no path to give to a port or player.
bool FromMemory(const qxLoadContext* c) { return c->source.fileName[0] == '\0'; }

// The number of images the image adapter finds in the stream; 0 when none.
LONG ImageCount(LONG stream) {
  // The position is kept and put back because counting reads the stream, and the caller takes the
  // position afterwards as the start of its images.
  const LONG at = bxGetPos(stream);
  bxImageRequest request{};
  request.flags = BXIR_COUNT;
  const LONG answer = bxGetFileImage(stream, &request);
  bxSetPos(stream, at, 0);
  return answer == BXIR_OK ? static_cast<LONG>(request.frame) : 0;
}

// An image format the adapter does not know becomes kNotMine, which leaves the source to another
// loader; a failure other than that or lack of memory ends as qxNothingDone.
LONG AdapterStatus(LONG answer) {
  switch (answer) {
    case BXIR_NOMEMORY: return qxOutOfMemory;
    case BXIR_UNSUPPORTED: return kNotMine;
    default: return qxNothingDone;
  }
}

// Image i of the stream into a new frame of the actor.
LONG ReadFrame(LONG stream, LONG start, LONG index, qxActor* actor) {
  qxMediaInstance* frame = objNewMediaInstance();
  if (!frame) return qxOutOfMemory;
  // The previous image's read moved the stream, so each frame goes back to the start and lets the
  // adapter find the image by its index.
  bxSetPos(stream, start, 0);
  bxImageRequest request{};
  request.flags = BXIR_PICTURE | BXIR_INFO | BXIR_FRAME | BXIR_POSITION | BXIR_TRANSPARENT | BXIR_DELAY;
  request.frame = static_cast<DWORD>(index);
  const LONG answer = bxGetFileImage(stream, &request);
  if (answer != BXIR_OK || request.dib == nullptr) {
    objFreeMediaInstance(frame);
    // An answer of BXIR_OK without a DIB counts as a failure too; otherwise the caller would take
    // the missing frame for a good one.
    return AdapterStatus(answer == BXIR_OK ? BXIR_FAILED : answer);
  }
  // The frame keeps the handle of the global memory behind the DIB pointer, so the DIB now belongs
  // to the frame and is not released here.
  frame->dib = GlobalHandle(request.dib);
  // A top-down DIB has a negative height, so the sign is dropped: a biHeight of -48 gives a
  // rectangle 48 high.
  frame->rect = {0, 0, request.info.biWidth, std::abs(request.info.biHeight)};
  frame->offsets[0] = static_cast<SHORT>(request.x);
  frame->offsets[2] = static_cast<SHORT>(request.y);
  frame->delay = static_cast<LONG>(request.delay);
  if (request.flags & BXIR_TRANSPARENT) {
    // The reader made index 0 the transparent one.
    if (request.info.biBitCount <= 8) {
      const auto* header = static_cast<const BITMAPINFOHEADER*>(static_cast<const void*>(request.dib));
      // The colour table starts biSize bytes after the header's start, which also holds for
      // headers longer than BITMAPINFOHEADER.
      const auto* first = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(header) + header->biSize);
      frame->transparent = {first->rgbRed, first->rgbGreen, first->rgbBlue, 0};
    }
  }
  // The palette comes from the first frame read and serves the whole actor; later frames do not
  // replace it.
  if (!actor->palette) actor->palette = bxCreateDibPalette(request.dib);
  objAddMediaInstance(&actor->head, frame);
  return qxOK;
}

// The sound's name from the display name; the MCI wave port shows the
// file's extension after it.
void NameSound(const qxLoadContext* c, WORD port, qxSound* sound) {
  std::string name = c->displayName;
  if (name.empty()) return;
  if (name.size() > kSoundNameLimit) name.resize(kSoundNameLimit);
  if (port == kSndMciFile) {
    const std::string path = c->source.fileName;
    const size_t dot = path.find_last_of('.');
    const size_t folder = path.find_last_of("\\/");
    // The dot must come after the last folder separator and have text behind it.
    // "C:\my.dir\chimes" has no extension by this test, while "C:\chimes.wav" turns the name
    // "Chimes" into "Chimes (WAV)".
    if (dot != std::string::npos && (folder == std::string::npos || dot > folder) && dot + 1 < path.size()) {
      std::string extension = path.substr(dot + 1);
      CharUpperBuffA(extension.data(), static_cast<DWORD>(extension.size()));
      // The name is cut before the extension is added, so that a long name loses its own end
      // rather than the extension.
      if (name.size() > kMciSoundNameCut) name.resize(kMciSoundNameCut);
      name += " (" + extension + ")";
    }
  }
  Name(sound->name, sizeof sound->name, name.c_str());
  sound->nameKept = 1;
}

WORD PortFor(DWORD fileKind) {
  switch (fileKind) {
    case file_kind::kMidi: return kSndMidi;
    case file_kind::kRealMedia: return kSndStreamed;
    case file_kind::kMciSound: return kSndMciFile;
    default: return kSndWaveform;
  }
}

LONG PortFailure(WORD port) {
  switch (port) {
    case kSndMidi: return kMidiFailed;
    case kSndWaveform: return kWaveFailed;
    case kSndStreamed: return kRealMediaFailed;
    default: return qxFileError;
  }
}

// An AVI file whose chunks do not fit the file is damaged: refused as a bad
// file rather than as a missing video system.
bool IsDamagedAviFile(const char* path) {
  AVIFileInit();
  PAVIFILE file = 0;
  const HRESULT opened = AVIFileOpenA(&file, path, OF_READ, nullptr);
  // The file has to be released before AVIFileExit, which closes the library that AVIFileInit
  // opened.
  if (opened == 0 && file != 0) AVIFileRelease(file);
  AVIFileExit();
  return opened != 0;
}

LONG MovieFailure(DWORD fileKind) {
  switch (fileKind) {
    case file_kind::kAvi: return kAviFailed;
    case file_kind::kQuickTime: return kQuickTimeFailed;
    case file_kind::kMpeg: return kMpegFailed;
    case file_kind::kRealMedia: return kRealMediaFailed;
    // Other kinds answer kNotMine, so a source that merely turned out not to be a movie can still
    // go to another loader.
    default: return kNotMine;
  }
}

// What the movie player learnt while it opened the movie.
void TakePlayerFacts(qxMovie* movie) {
  const auto* record = movie->player ? static_cast<const vidPlayer*>(movie->player->instance) : nullptr;
  if (!record) return;
  movie->playerKind = record->deviceKind;
  movie->width = record->naturalWidth;
  movie->height = record->naturalHeight;
  // A length of zero or less is no usable answer, so the duration the movie already has stays.
  if (record->length > 0) movie->duration = record->length;
}

// Allocates the player record on first use and returns the same one afterwards. Callers test for
// null, which means there was no memory.
qxMoviePlayer* PlayerOf(qxMovie* movie) {
  if (!movie->player) movie->player = static_cast<qxMoviePlayer*>(bxNewPtrN(sizeof(qxMoviePlayer)));
  return movie->player;
}

// A movie of the source file, its player opened once; 0 and the movie, 19,
// or the status of the file kind that its player cannot open.
LONG MakeMovie(qxLoadContext* c, qxMovie** out) {
  *out = nullptr;
  auto* movie = NewResource<qxMovie>(type_code::kMovie);
  if (!movie || !PlayerOf(movie)) {
    Free(movie);
    return qxOutOfMemory;
  }
  if (c->displayName[0]) {
    Name(movie->name, sizeof movie->name, c->displayName);
    movie->nameKept = 1;
  }
  Name(movie->path, sizeof movie->path, c->source.fileName);
  // This test comes before the player is tried, because a failed player would report kAviFailed
  // for a file that is itself broken.
  if (!FromMemory(c) && c->kind.kind == file_kind::kAvi && IsDamagedAviFile(c->source.fileName)) {
    Free(movie);
    return qxBadFormat;
  }
  // The player opens paths, so a source in memory fails here without objPrepareMovieSource being
  // called and gets the status of its file kind.
  if (FromMemory(c) || objPrepareMovieSource(movie) != 1) {
    Free(movie);
    return MovieFailure(c->kind.kind);
  }
  TakePlayerFacts(movie);
  *out = movie;
  return qxOK;
}

void Result(qxLoadContext* c, void* object, LONG kind) {
  c->request->result = AsObject(object);
  c->request->resultKind = kind;
}

// The window's client area as a packed DIB; null when it cannot be drawn.
bxPackedDib WindowImage(HWND window) {
  RECT client{};
  // A client rectangle starts at 0, 0, so right and bottom are its width and height. A window
  // without a visible client area, such as a minimized one, ends here.
  if (!GetClientRect(window, &client) || client.right <= 0 || client.bottom <= 0) return nullptr;
  HDC screen = GetDC(window);
  if (!screen) return nullptr;
  HDC memory = CreateCompatibleDC(screen);
  // The bitmap is made for the screen DC, not the memory DC: a new memory DC holds a monochrome
  // bitmap, and a bitmap compatible with it would lose the colours.
  HBITMAP bitmap = memory ? CreateCompatibleBitmap(screen, client.right, client.bottom) : HBITMAP{};
  bxPackedDib dib = nullptr;
  if (bitmap) {
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
    // GDI neither reads the bits of a bitmap that is still selected into a DC nor deletes it, so
    // the old one goes back first.
    SelectObject(memory, old);
    dib = bxDibFromBitmap(bitmap, 0, 24, 0, DIB_RGB_COLORS);
    DeleteObject(bitmap);
  }
  if (memory) DeleteDC(memory);
  ReleaseDC(window, screen);
  return dib;
}

}  // namespace

std::string spReadUrlFile(LPCSTR path) {
  char name[MAX_PATH] = {};
  lstrcpynA(name, path ? path : "", MAX_PATH);
  const LONG stream = name[0] ? bxOpenEx(name, BXF_READ) : -1;
  if (stream == -1) return {};
  std::vector<char> bytes(kUrlFileLimit);
  const LONG got = bxLread(stream, bytes.data(), kUrlFileLimit);
  bxClose(stream, nullptr);
  if (got <= 0) return {};
  std::string text(bytes.data(), static_cast<size_t>(got));
  // Cuts at the first line end or null byte; the length 3 is given because the set itself contains
  // a null. When none of them occurs, the whole text stays.
  text = text.substr(0, text.find_first_of(std::string("\r\n\0", 3)));
  if (text.size() <= 8 || text.find("://") == std::string::npos) return {};
  return text;
}

LONG spLoadActorFile(qxLoadContext* c) {
  const LONG op = spPlainOperation(c->request->operation);
  if (c->kind.kind != file_kind::kActorFile) return kNotMine;
  if (op != load_op::kAny && op != load_op::kMedia && op != load_op::kActor) return kNotMine;
  qxPresentation* target = c->presentation;
  if (!target) return qxBadMode;
  auto* actor = NewResource<qxActor>(type_code::kActor);
  if (!actor) return qxOutOfMemory;
  // The actor joins the target only while its media load, since the flb calls work on an actor
  // together with its presentation. It is taken out again on success and on failure, so the result
  // is handed over unattached.
  if (qxInsertObject(AsObject(target), AsObject(actor), nullptr) != qxOK) {
    Free(actor);
    return qxOutOfMemory;
  }
  if (c->displayName[0]) {
    Name(actor->name, sizeof actor->name, c->displayName);
    actor->nameKept = 1;
  }
  Name(actor->fileName, sizeof actor->fileName, c->source.fileName);
  const bool named = !FromMemory(c);
  // A named file is located by its path, with -1 for the stream; a source in memory by its stream
  // and the position where the actor's data start.
  flbSetMediaLocation(&actor->state, target, named ? c->source.fileName : nullptr, kActorMediaKind,
                      named ? -1 : c->dataStream, named ? 0 : bxGetPos(c->dataStream), FALSE);
  const LONG r = flbLoadMedia(&actor->state, target, actor);
  if (r != 0) {
    // Media that were partly loaded are unloaded while the actor is still in the target; only then
    // is it removed and freed.
    flbUnloadMedia(&actor->state, target, actor);
    qxRemoveObject(AsObject(target), AsObject(actor));
    Free(actor);
    return Status(r);
  }
  if (c->noFileName) actor->framesInFile = 1;
  qxRemoveObject(AsObject(target), AsObject(actor));
  Result(c, actor, load_op::kActor);
  return qxOK;
}

LONG spLoadActorFrames(qxLoadContext* c) {
  const LONG op = spPlainOperation(c->request->operation);
  if (!(c->kind.kindFlags & kind_flag::kBitmap)) return kNotMine;
  if (op != load_op::kMedia && op != load_op::kActor) return kNotMine;
  const LONG count = ImageCount(c->dataStream);
  // A general media request needs at least two images, so a single picture is left to another
  // loader. A request for an actor also takes one image and gives an actor of one frame.
  if (count < 1 || (op == load_op::kMedia && count < 2)) return kNotMine;
  auto* actor = NewResource<qxActor>(type_code::kActor);
  if (!actor) return qxOutOfMemory;
  const LONG start = bxGetPos(c->dataStream);
  for (LONG i = 0; i < count; ++i) {
    if (LONG r = ReadFrame(c->dataStream, start, i, actor)) {
      Free(actor);
      return r;
    }
  }
  Name(actor->name, sizeof actor->name, c->displayName[0] ? c->displayName : "Actor");
  actor->nameKept = 1;
  Name(actor->fileName, sizeof actor->fileName, c->source.fileName);
  // The frames live in memory only: the save writes them into the file.
  actor->framesInFile = 1;
  actor->available = 1;
  Result(c, actor, load_op::kActor);
  return qxOK;
}

// A WAVE file whose chunks contradict the file (a sample chunk said to run
// past its end, no format) is damaged: refused as a bad file, never handed
// to a sound port, whose failure would blame the sound system.
namespace {
bool IsDamagedWaveFile(const char* path) {
  // mmioOpenA takes a buffer it may write to, so it gets a copy of the path instead of the
  // caller's constant text.
  std::string name(path);
  HMMIO mmio = mmioOpenA(name.data(), nullptr, MMIO_READ);
  // A file that cannot be opened is not called damaged; the sound port meets the same file next
  // and its failure decides the status.
  if (mmio == 0) return false;
  platform::mm::WaveFileInfo info;
  const platform::mm::WaveFileResult result = platform::mm::ReadWaveFile(mmio, &info);
  mmioClose(mmio, 0);
  // A file without samples is whole: the sound port decides what it makes of it.
  return result == platform::mm::WaveFileResult::BadChunk || result == platform::mm::WaveFileResult::NotWave;
}
}  // namespace

LONG spNewSoundFromFile(qxLoadContext* c, DWORD fileKind, qxSound** out) {
  *out = nullptr;
  const bool memory = FromMemory(c);
  // Without a path only WAVE data can be handled, since the temporary file made below is a WAVE
  // file.
  if (memory && fileKind != file_kind::kWave) return kNotMine;
  if (!memory && fileKind == file_kind::kWave && IsDamagedWaveFile(c->source.fileName)) return qxBadFormat;
  auto* sound = NewResource<qxSound>(type_code::kSound);
  if (!sound) return qxOutOfMemory;
  const WORD port = PortFor(fileKind);
  if (memory) {
    // A sound port reads files: the block's bytes become a temporary file of the sound's own.
    const LONG at = bxGetPos(c->dataStream);
    // Only the bytes from the current position on belong to the sound: a stream of 5000 bytes
    // standing at 200 gives a file of 4800.
    const LONG size = bxGetSize(c->dataStream) - at;
    char temp[MAX_PATH] = {};
    if (size <= 0 || spload::CopyToTempFile(c->dataStream, size, "SOUND.WAV", kSoundCopyFlags, temp) != 0) {
      Free(sound);
      // No bytes left means there is no sound here for this loader; a failed copy is a file error.
      return size <= 0 ? kNotMine : qxFileError;
    }
    Name(sound->sourceFile, sizeof sound->sourceFile, temp);
    // Set only once the copy exists, and never for a named source, whose file belongs to the user.
    sound->deleteTemp = 1;
  } else {
    Name(sound->sourceFile, sizeof sound->sourceFile, c->source.fileName);
  }
  if (port == kSndStreamed) {
    // The file may be a link or the media itself. Without an address in it, streamAddress is left
    // alone and sourceFile names what to play.
    const std::string url = spReadUrlFile(c->source.fileName);
    if (!url.empty()) {
      sound->streamAddress = static_cast<CHAR*>(bxNewPtrN(static_cast<LONG>(url.size() + 1)));
      if (!sound->streamAddress) {
        Free(sound);
        return qxOutOfMemory;
      }
      std::memcpy(sound->streamAddress, url.c_str(), url.size() + 1);
    }
  }
  sound->deviceKind = port;
  engine::PlaybackService& playback = engine::playback();
  if (playback.sndCreatePort(sound, port, 1) != 0) {
    Free(sound);
    return qxOutOfMemory;
  }
  LONG format[3] = {};
  const LONG length = playback.sndPortLength(sound);
  // A WAVE file without samples has length 0 but still a format, so either answer shows that the
  // port opened the source.
  const bool opened = length > 0 || playback.sndWaveFormat(sound, format);
  // A source with a stream name is kept even when the port reports neither a length nor a format;
  // its length is then whatever the port answered.
  if (!opened && c->source.streamName[0] == '\0') {
    Free(sound);
    return PortFailure(port);
  }
  sound->length = length;
  sound->described = 1;
  NameSound(c, port, sound);
  if (c->noFileName) sound->embedded = 1;
  *out = sound;
  return qxOK;
}

// Takes files flagged as sounds and also those the movie player can play, so the result can be a
// movie unless a sound was asked for explicitly.
LONG spLoadSound(qxLoadContext* c) {
  const DWORD flags = c->kind.kindFlags;
  if (!(flags & (kind_flag::kSound | kind_flag::kMoviePlayable))) return kNotMine;
  const LONG op = spPlainOperation(c->request->operation);
  if (op != load_op::kAny && op != load_op::kMedia && op != load_op::kSound) return kNotMine;
  const bool movieFirst = (flags & kind_flag::kMoviePlayable) ||
                          (c->kind.kind == file_kind::kRealMedia && (flags & kind_flag::kStreamed));
  if (op != load_op::kSound && movieFirst) {
    qxMovie* movie = nullptr;
    // A failed try as a movie is not reported: MakeMovie has freed its movie, and the same source
    // is loaded as a sound instead.
    if (MakeMovie(c, &movie) == qxOK) {
      Result(c, movie, load_op::kMovie);
      return qxOK;
    }
  }
  qxSound* sound = nullptr;
  if (LONG r = spNewSoundFromFile(c, c->kind.kind, &sound)) return r;
  Result(c, sound, load_op::kSound);
  return qxOK;
}

LONG spLoadMovie(qxLoadContext* c) {
  const LONG op = spPlainOperation(c->request->operation);
  const DWORD flags = c->kind.kindFlags;
  // A general request needs a flag that speaks for a movie. A request for media or a movie takes
  // whatever is not a bitmap and lets the player decide.
  const bool asked = (op == load_op::kAny && (flags & (kind_flag::kMovie | kind_flag::kStreamed | kind_flag::kMoviePlayable))) ||
                     ((op == load_op::kMedia || op == load_op::kMovie) && !(flags & kind_flag::kBitmap));
  if (!asked) return kNotMine;
  if (!c->presentation) return qxBadMode;
  qxMovie* movie = nullptr;
  if (LONG r = MakeMovie(c, &movie)) return r;
  Result(c, movie, load_op::kMovie);
  return qxOK;
}

LONG spFindMciDevice(qxLoadContext* c) {
  if (spPlainOperation(c->request->operation) != load_op::kMovie) return qxUnknownRequest;
  std::vector<char> names(kMciListSize);
  // With a null key name the call returns all key names of the section, each ended by a null and
  // the list by one more, which is why the loop steps by string length plus one.
  const DWORD got = GetPrivateProfileStringA("mci", nullptr, "", names.data(), kMciListSize, "system.ini");
  if (got == 0) return qxFileMissing;
  for (const char* name = names.data(); *name && name < names.data() + got; name += std::strlen(name) + 1) {
    auto* movie = NewResource<qxMovie>(type_code::kMovie);
    if (!movie || !PlayerOf(movie)) {
      Free(movie);
      return qxOutOfMemory;
    }
    Name(movie->player->device, sizeof movie->player->device, name);
    Name(movie->name, sizeof movie->name, name);
    if (objPrepareMovieSource(movie) == 1) {
      TakePlayerFacts(movie);
      // The first device that opens with this player kind wins; the movies made for the devices
      // before it are freed and the search goes on.
      if (movie->playerKind == kMciDirectShow) {
        Result(c, movie, load_op::kMovie);
        return qxOK;
      }
    }
    Free(movie);
  }
  return qxFileMissing;
}

LONG spLoadPictureFromWindow(qxLoadContext* c) {
  // For this request the source field carries a window handle instead of a pointer to a name, so
  // it is checked with IsWindow before use.
  const auto window = static_cast<HWND>(reinterpret_cast<UINT_PTR>(c->request->source));
  if (spPlainOperation(c->request->operation) != load_op::kPicture || !window || !IsWindow(window))
    return qxUnknownRequest;
  auto* picture = NewResource<qxPicture>(type_code::kPicture);
  if (!picture) return qxOutOfMemory;
  bxPackedDib dib = WindowImage(window);
  if (!dib) {
    Free(picture);
    return qxOutOfMemory;
  }
  picture->dib = GlobalHandle(dib);
  picture->bitCount = 24;
  char title[32] = {};
  GetWindowTextA(window, title, sizeof title);
  Name(picture->name, sizeof picture->name, title[0] ? title : "Picture");
  picture->embedded = 1;
  Result(c, picture, load_op::kPicture);
  return qxOK;
}

LONG spLoadChartData(qxLoadContext* c) {
  const LONG op = spPlainOperation(c->request->operation);
  if (op != load_op::kAny && op != load_op::kChartData) return kNotMine;
  if (c->kind.kind != file_kind::kSpreadsheetData && c->kind.kind != file_kind::kText) return kNotMine;
  if (!c->presentation) return kNotMine;
  // A failed import also answers kNotMine, so a text file that holds no chart data can still be
  // loaded as something else.
  if (engine::chart().chtImportData(c->presentation, FromMemory(c) ? nullptr : c->source.fileName, c->dataStream) != 0)
    return kNotMine;
  // No new object is made: the result is the target presentation that received the data.
  Result(c, c->presentation, load_op::kChartData);
  return qxOK;
}
