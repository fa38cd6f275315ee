// Sound objects for the sound resources of a presentation: the object reads
// its data through the data source from the resource's file (or the
// presentation's own file at the resource's data position), its format is
// found by opening the port once, and the resource's cue points get their
// times in milliseconds.
#include <platform/core.h>
#include <qndul50/memory.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "errors/error_state.h"
#include "loader/aliases.h"
#include "model/records.h"
#include "services/services.h"
#include "sndport/sndport.h"
#include "sndport/sound_errors.h"

namespace {

constexpr LONG kNoSoundObject = 2204;
constexpr DWORD kSoundPortsModule = 10;

LONG g_nextSourceUser = 1;

bool PlaysFromFile(WORD kind) {
  return kind == kSndWaveform || kind == kSndMidi || kind == kSndStreamed || kind == kSndMciFile;
}

// The presentation's own file when the resource belongs to one that has a file.
bool PresentationFile(const qxSound* resource, std::string* file, std::string* stream) {
  qxPresentation* presentation = resource->head.presentation;
  return presentation != nullptr && engine::files().spPresentationSource(presentation, file, stream) && !file->empty();
}

void CopyText(char* field, size_t size, const char* text) {
  lstrcpynA(field, text, static_cast<int>(size));
}

}  // namespace

LONG sndCreatePort(qxSound* resource, WORD kind) {
  if (resource == nullptr) return engSetError(kNoSoundObject, EngWhere(kSoundPortsModule, __LINE__));
  sndObject* object = sndNewSound(sndEngineTemplate());
  if (object == nullptr) return engSetError(kNoSoundObject, EngWhere(kSoundPortsModule, __LINE__));
  resource->port = object;
  if (PlaysFromFile(kind)) {
    const bool streamed = resource->streamAddress != nullptr && resource->streamAddress[0] != 0;
    CopyText(object->fileName, sizeof object->fileName, streamed ? resource->streamAddress : resource->sourceFile);
    std::string file;
    std::string stream;
    // Data kept in the presentation file plays from where that file is now.
    const flbFileAlias* alias = streamed || resource->embeddedSize <= 0 ? nullptr : flbFindAlias(resource->dataAlias);
    if (alias != nullptr) {
      CopyText(object->fileName, sizeof object->fileName, alias->request.fileName);
      object->streamName = alias->request.streamName;
      object->dataOffset = resource->dataPosition;
    } else if (PresentationFile(resource, &file, &stream) && lstrcmpiA(file.c_str(), object->fileName) == 0) {
      object->streamName = stream;
      object->dataOffset = resource->dataPosition;
    }
  }
  CopyText(object->name, sizeof object->name, resource->name);
  object->callback = sndDataSource;
  object->callbackUser = g_nextSourceUser++;
  object->flags = kSndValid | kSndReadThroughSource;
  object->format.deviceKind = kind;
  if (kind == kSndCdAudio) {
    object->mciArea.cdStart = static_cast<DWORD>(resource->trackStart);
    object->mciArea.cdEnd = static_cast<DWORD>(resource->trackEnd);
    std::memcpy(object->mciArea.disc.data(), resource->cdTrack, object->mciArea.disc.size());
  }
  // Opening fills the format and the length.
  if (PlaysFromFile(kind) && sndOpenPort(0, object)) sndClosePort(object);
  const int units = static_cast<int>(object->format.unitsPerSecond);
  for (qxMediaMarker* cue = resource->markers; cue != nullptr && cue->markerByte != 0xFF; ++cue) {
    for (int i = 0; i < 2; ++i) cue->milliseconds[i] = units > 0 ? MulDiv(cue->positions[i], 1000, units) : 0;
  }
  return 0;
}

const char* sndSourceFileName(qxSound* resource, BOOL wantStreamAddress) {
  if (resource == nullptr) return nullptr;
  if (resource->streamAddress != nullptr) {
    if (resource->streamAddress[0] == 0) {
      bxDisposPtr(resource->streamAddress);
      resource->streamAddress = nullptr;
      return nullptr;
    }
    return wantStreamAddress ? resource->streamAddress : nullptr;
  }
  const auto* object = static_cast<const sndObject*>(resource->port);
  if (object != nullptr && (object->flags & kSndValid) != 0 && object->format.deviceKind != kSndCdAudio) {
    CopyText(resource->sourceFile, sizeof resource->sourceFile, object->fileName);
    std::string file;
    std::string stream;
    const bool ownFile = PresentationFile(resource, &file, &stream) && lstrcmpiA(file.c_str(), resource->sourceFile) == 0;
    if (resource->sourceFile[0] != 0 && !ownFile) return resource->sourceFile;
  }
  resource->noSourceFile = 1;
  return nullptr;
}
