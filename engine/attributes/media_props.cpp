// What the host shows about media items and resources (#100, #101): an
// item reaches its media through its links; fields a kind lacks are left
// as the caller set them.
#include <platform/gdi.h>
#include <platform/memory.h>
#include <qnden50/properties.h>
#include <qndul50/dib.h>
#include <qndul50/memory.h>
#include <qndul50/streams.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "attributes/attr_apply.h"
#include "library/module_table.h"
#include "loader/media_loader.h"
#include "model/model.h"
#include "model/page_sound.h"
#include "sndport/playback_service.h"

namespace {

// Tells which type the untyped pointer in Media may be cast to. kNone marks an item whose type has
// no media link here; GetMedia still reads its loop setting.
enum class Kind { kNone, kPicture, kMovie, kActor, kSound, kMci };

constexpr DWORD kPresentationChanged = 10;
// Reported for a movie whose own duration is 0.
constexpr LONG kNoDuration = 15000;
// The device kind whose duration comes from the track's start and end times instead of the
// playback service, and which reports no file size.
constexpr LONG kCdTrack = 516;

// Filled by Resolve. The pointers are borrowed from the model, and a null item tells the readers
// and setters to use the resource's own values.
struct Media {
  Kind kind = Kind::kNone;
  qxItem* item = nullptr;  // null for a resource
  void* media = nullptr;
};

qxItem* AsItem(qxObject* o) { return reinterpret_cast<qxItem*>(o); }

// The media of an object; false when it has none it should have.
bool Resolve(qxObject* object, Media* m) {
  // An item leads to its media through a link, while a resource is its own media. Both callers
  // turn false into qxWrongType.
  const DWORD type = TypeOf(object);
  if (IsItemType(type)) {
    qxItem* item = AsItem(object);
    m->item = item;
    // A picture hangs on the item's style, so an item without a style has no picture and a picture
    // item then fails to resolve.
    qxMediaResource* picture = item->style != nullptr ? item->style->picture : nullptr;
    switch (type & 0xFF) {
      case item_kind::kPicture: *m = {Kind::kPicture, item, picture}; break;
      case item_kind::kMovie: *m = {Kind::kMovie, item, item->movie}; break;
      case item_kind::kActor: *m = {Kind::kActor, item, item->actor}; break;
      case item_kind::kSound: *m = {Kind::kSound, item, item->sound}; break;
      case item_kind::kMCI: *m = {Kind::kMci, item, item->mciScript}; break;
      // This item type can link to several kinds of media: the actor wins over the movie, and the
      // style's picture is the last resort.
      case 0x48:
        if (item->actor != nullptr) *m = {Kind::kActor, item, item->actor};
        else if (item->movie != nullptr) *m = {Kind::kMovie, item, item->movie};
        else *m = {Kind::kPicture, item, picture};
        break;
      // Other item types succeed with kNone and a null media pointer, but with the item set.
      default: return true;
    }
    return m->media != nullptr;
  }
  switch (type) {
    case type_code::kPicture: *m = {Kind::kPicture, nullptr, object}; return true;
    case type_code::kMovie: *m = {Kind::kMovie, nullptr, object}; return true;
    case type_code::kActor: *m = {Kind::kActor, nullptr, object}; return true;
    case type_code::kSound: *m = {Kind::kSound, nullptr, object}; return true;
    case type_code::kMCIScript: *m = {Kind::kMci, nullptr, object}; return true;
    default: return false;
  }
}

// Pictures of these formats neither report a bitmap handle nor accept a new one.
bool IsVectorKind(LONG kind) { return kind == 39 || kind == 40 || kind == 41 || kind == 52; }

LONG PictureFormat(const qxPicture* p) {
  // The order decides the answer: a texture of the right type wins over a device bitmap, and the
  // stored format counts only when neither is there.
  if (p->texture != nullptr && TypeOf(p->texture) == type_code::kPictureExtra) return 0x21003;
  if (p->bitmap != 0) return 0x21002;
  switch (p->format) {
    case 2: return 0x21007;
    case 3: return 0x21005;
    case 4: return 0x21009;
    case 5: return 0x21004;
    case 6: return 0x21008;
    case 7: return 0x21006;
    case 39: return 0x22003;
    case 40: return 0x22004;
    case 41: return 0x22001;
    case 52: return 0x22002;
    default: return 0x21001;
  }
}

LONG MovieFormat(const qxMovie* m) {
  switch (m->playerKind) {
    case 2: return 0x80001;
    case 3: return 0x80006;
    case 5: return 0x80000;
    case 6: return 0x80003;
    case 9: return 0x80004;
    case 10: return 0x80005;
    default: return 0x80002;
  }
}

LONG SoundFormat(const qxSound* s) {
  switch (s->deviceKind) {
    case kCdTrack: return 0x40004;
    // One device kind gives two formats: 0x40003 for a recorded sound and 0x40001 otherwise.
    case 522: return s->recorded != 0 ? 0x40003 : 0x40001;
    case 523: return 0x40002;
    case 4176: return 0x40005;
    case 4177: return 0x40006;
    default: return 0x40000;
  }
}

// Minutes and seconds of a CD time: track in the low byte, minutes next, seconds next.
LONG CdDuration(const qxSound* s) {
  const DWORD start = static_cast<DWORD>(s->trackStart), end = static_cast<DWORD>(s->trackEnd);
  // Times on different tracks cannot be subtracted without the track lengths, so a fixed 10000 is
  // returned.
  if ((start & 0xFF) != (end & 0xFF)) return 10000;
  const LONG minutes = static_cast<LONG>((end >> 8) & 0xFF) - static_cast<LONG>((start >> 8) & 0xFF);
  // Seconds may come out negative, which the minutes make up for. Start 0x1E0102 and end 0x0A0302
  // are track 2 from 1:30 to 3:10: 2 minutes and -20 seconds give 100 seconds, returned as 100000.
  const LONG seconds = static_cast<LONG>((end >> 16) & 0xFF) - static_cast<LONG>((start >> 16) & 0xFF);
  return (minutes * 60 + seconds) * 1000;
}

LONG SoundDuration(qxSound* s) {
  if (s->deviceKind == kCdTrack) return CdDuration(s);
  // The playback service is asked once and the answer is kept in the sound, so reading a property
  // can change the model. Code that gives the sound other data must clear described, or the old
  // length is returned.
  if (s->described == 0) {
    s->length = engine::playback().sndPortLength(s);
    s->described = 1;
  }
  return s->length;
}

// The size of a file; 0 when it cannot be opened.
LONG FileSize(const CHAR* path, size_t capacity) {
  // The path is copied within its capacity because the array may lack a terminator, and the open
  // call gets a writable, terminated buffer.
  std::string name(path, strnlen(path, capacity));
  if (name.empty()) return 0;
  const LONG file = bxOpenEx(name.data(), BXF_READ);
  if (file == -1) return 0;
  const LONG size = bxGetSize(file);
  bxClose(file, nullptr);
  return size;
}

// Volumes are stored with 0x10000 as full and shown as percent, so 0x8000 reads as 50. MulDiv uses
// a wide intermediate and rounds: 33 percent is stored as 21627 and reads back as 33.
LONG Percent(LONG fixed) { return MulDiv(fixed, 100, 0x10000); }
LONG Fixed(LONG percent) { return MulDiv(percent, 0x10000, 100); }

// Maps a state index to its field so that Reader::Int can serve them all. A state not listed falls
// through to fileSize, so a new integer field needs its own case or it overwrites that one.
size_t IntOffset(int state) {
  using F = qxMediaFields;
  switch (state) {
    case qxMfFormat: return offsetof(F, format);
    case qxMfAvailability: return offsetof(F, availability);
    case qxMfLoop: return offsetof(F, loop);
    case qxMfDuration: return offsetof(F, duration);
    case qxMfVolume: return offsetof(F, volume);
    case qxMfFrameCount: return offsetof(F, frameCount);
    case qxMfSpeed: return offsetof(F, speed);
    case qxMfColourDepth: return offsetof(F, colourDepth);
    case qxMfTransparent: return offsetof(F, transparent);
    case qxMfCanBeTransparent: return offsetof(F, canBeTransparent);
    default: return offsetof(F, fileSize);
  }
}

// Reads fields into the record, merging over a list.
class Reader {
 public:
  Reader(LONG index, qxMediaProps* a) : index_(index), a_(a) {}
  bool Wanted(int state) {
    WORD& s = a_->states[state];
    const bool wanted = attrWanted(a_->all, s);
    // These six states get the 0x100 bit as soon as they are asked for, even when the media then
    // supplies no value. GetMedia relies on this side effect.
    if (wanted && (state == qxMfFormat || state == qxMfAvailability || state == qxMfDuration || state == qxMfWaveFormat ||
                   state == qxMfFrameCount || state == qxMfColourDepth))
      s = static_cast<WORD>(s | 0x100);
    return wanted;
  }
  void Int(int state, LONG value) {
    if (!Wanted(state)) return;
    LONG slot = 0;
    // The offsets are measured in qxMediaFields, so the record is cast to that base before one is
    // added. The value goes through a local copy, merged and then written back.
    BYTE* at = reinterpret_cast<BYTE*>(static_cast<qxMediaFields*>(a_)) + IntOffset(state);
    std::memcpy(&slot, at, sizeof slot);
    attrMergeInt(index_, &a_->states[state], &slot, value);
    std::memcpy(at, &slot, sizeof slot);
  }
  void Text(int state, CString* text, const CHAR* value, size_t capacity) {
    if (!Wanted(state)) return;
    // A null value is merged as an empty text. The capacity bounds the read for arrays that may be
    // full without a terminator.
    const std::string s = value != nullptr ? std::string(value, strnlen(value, capacity)) : std::string();
    attrMergeText(index_, &a_->states[state], text, s.c_str());
  }
  void Bitmap(HGLOBAL handle) {
    if (!Wanted(qxMfBitmap)) return;
    if (index_ == 0) {
      a_->bitmap = handle;
      // Handles are compared, not pixels, so two equal pictures with separate DIBs are mixed. The
      // record holds the picture's own handle rather than a copy, and it goes stale once SetBitmap
      // frees that DIB.
      attrSetValid(&a_->states[qxMfBitmap]);
    } else if (attrState(a_->states[qxMfBitmap]) == kStateValid && a_->bitmap != handle) {
      a_->states[qxMfBitmap] = kStateMixed;
      a_->bitmap = 0;
    }
  }
  void Wave(const LONG (&values)[3]) {
    if (!Wanted(qxMfWaveFormat)) return;
    LONG slot[3] = {};
    BYTE* at = reinterpret_cast<BYTE*>(static_cast<qxMediaFields*>(a_)) + offsetof(qxMediaFields, waveFormat);
    std::memcpy(slot, at, sizeof slot);
    // The three numbers are merged as one block, with one state between them.
    attrMergeBytes(index_, &a_->states[qxMfWaveFormat], slot, values, sizeof slot);
    std::memcpy(at, slot, sizeof slot);
  }
  void Colour(const qxColor& c) {
    if (!Wanted(qxMfTransparentColour)) return;
    DWORD value = 0;
    std::memcpy(&value, &c, sizeof value);
    attrMergeBytes(index_, &a_->states[qxMfTransparentColour], &a_->transparentColour, &value, sizeof value);
  }

 private:
  LONG index_;
  qxMediaProps* a_;
};

void GetPicture(Reader& r, qxMediaProps* a, qxItem* item, qxPicture* p) {
  r.Int(qxMfFormat, PictureFormat(p));
  r.Int(qxMfAvailability, p->embedded);
  r.Text(qxMfSource, &a->source, p->path, sizeof p->path);
  // The address is a separate string of any length, so its own length serves as the capacity.
  r.Text(qxMfAddress, &a->address, p->linkAddress, p->linkAddress != nullptr ? std::strlen(p->linkAddress) : 0);
  if (item != nullptr) r.Int(qxMfLoop, objItemLoop(item));
  // Kind 5 is what SetBitmap gives a picture whose DIB came from the caller.
  if (p->state.kind == 1 || p->state.kind == 5) r.Int(qxMfColourDepth, p->bitCount);
  if (!IsVectorKind(p->format)) r.Bitmap(p->dib);
  // A size kept in the picture saves opening the file. GetActor does it the other way round and
  // asks the file first.
  r.Int(qxMfFileSize, p->state.size != 0 ? p->state.size : FileSize(p->path, sizeof p->path));
}

void GetMovie(Reader& r, qxMediaProps* a, qxItem* item, qxMovie* m) {
  r.Int(qxMfFormat, MovieFormat(m));
  // A movie is reported as 1 when its player is missing or has no instance, or when either
  // unavailable flag is set.
  const bool noPlayer = m->player == nullptr || m->player->instance == nullptr;
  r.Int(qxMfAvailability, noPlayer || m->unavailable[0] != 0 || m->unavailable[1] != 0 ? 1 : 0);
  r.Text(qxMfSource, &a->source, m->path, sizeof m->path);
  // Loop and volume belong to the item when there is one, so two items can show the same movie
  // with different settings.
  r.Int(qxMfLoop, item != nullptr ? objItemLoop(item) : m->loop);
  r.Int(qxMfDuration, m->duration != 0 ? m->duration : kNoDuration);
  r.Int(qxMfVolume, Percent(item != nullptr ? objItemVolume(item) : m->volume));
  // These two player kinds are the ones with a transparent colour; SetMedia makes the same test
  // before it writes one.
  const bool keyed = m->playerKind == 2 || m->playerKind == 3;
  if (item != nullptr) r.Int(qxMfTransparent, item->transparent);
  else if (m->playerKind != 0) r.Int(qxMfTransparent, m->transparent);
  if (keyed) r.Colour(m->transparentColor);
  r.Int(qxMfCanBeTransparent, keyed ? 1 : 0);
  r.Int(qxMfFileSize, FileSize(m->path, sizeof m->path));
}

// Bits per pixel of the actor's first frame, loaded when needed; 0 unknown.
LONG FrameDepth(qxActor* actor) {
  // The caller must make sure that the actor has a first frame.
  qxMediaInstance* frame = actor->firstFrame;
  // Asking for the depth can load the frame, which then stays loaded. A frame without a DIB and
  // with kind 0 has nothing to load and ends as 0.
  if (frame->dib == 0 && frame->state.kind != 0 && flbLoadMedia(&frame->state, actor->head.presentation, frame) != 0)
    return 0;
  void* dib = frame->dib != 0 ? GlobalLock(frame->dib) : nullptr;
  if (dib == nullptr) return 0;
  BITMAPINFOHEADER info{};
  const LONG depth = bxDibInfo(dib, &info) ? info.biBitCount : 0;
  GlobalUnlock(frame->dib);
  return depth;
}

void GetActor(Reader& r, qxMediaProps* a, qxItem* item, qxActor* actor) {
  r.Int(qxMfFormat, 0x10000);
  r.Int(qxMfAvailability, actor->available);
  r.Text(qxMfSource, &a->source, actor->fileName, sizeof actor->fileName);
  r.Int(qxMfLoop, item != nullptr ? objItemLoop(item) : actor->loop);
  LONG frames = 0;
  for (const qxMediaInstance* f = actor->firstFrame; f != nullptr; f = f->next) ++frames;
  r.Int(qxMfFrameCount, frames);
  // A negative item speed stands for the actor's own: an item at -1 on an actor at 12 reads as 12.
  r.Int(qxMfSpeed, item != nullptr && item->speed >= 0 ? item->speed : actor->speed);
  // Wanted is tested first because FrameDepth may load the frame from its source.
  if (r.Wanted(qxMfColourDepth) && actor->firstFrame != nullptr) r.Int(qxMfColourDepth, FrameDepth(actor));
  const LONG size = FileSize(actor->fileName, sizeof actor->fileName);
  r.Int(qxMfFileSize, size != 0 ? size : actor->state.size);
}

void GetSound(Reader& r, qxMediaProps* a, qxItem* item, qxSound* s) {
  r.Int(qxMfFormat, SoundFormat(s));
  r.Int(qxMfAvailability, s->noSourceFile);
  r.Text(qxMfSource, &a->source, s->sourceFile, sizeof s->sourceFile);
  r.Text(qxMfAddress, &a->address, s->streamAddress, s->streamAddress != nullptr ? std::strlen(s->streamAddress) : 0);
  r.Int(qxMfLoop, item != nullptr ? objItemLoop(item) : s->loop);
  r.Int(qxMfDuration, SoundDuration(s));
  r.Int(qxMfVolume, Percent(item != nullptr ? objItemVolume(item) : s->volume));
  if (r.Wanted(qxMfWaveFormat)) {
    LONG port[3] = {};
    const bool known = engine::playback().sndWaveFormat(s, port) != FALSE;
    // The first number is turned round: a service answer of {1, x, y} is shown as {0, x, y}, and
    // any other first number as 1. Without an answer the result is {1, 0, 0}.
    const LONG wave[3] = {known && port[0] == 1 ? 0 : 1, known ? port[1] : 0, known ? port[2] : 0};
    r.Wave(wave);
  }
  if (s->deviceKind != kCdTrack) {
    r.Int(qxMfFileSize, s->embeddedSize != 0 ? s->embeddedSize : FileSize(s->sourceFile, sizeof s->sourceFile));
  }
}

void GetMci(Reader& r, qxMediaProps* a, qxItem* item, qxMCIScript* m) {
  r.Int(qxMfFormat, 0x100000);
  r.Int(qxMfAvailability, 1);
  if (r.Wanted(qxMfSource)) {
    // A script has no source file, so the text is emptied and the state says that the property
    // does not apply.
    a->states[qxMfSource] = kStateNotApplicable;
    a->source.Empty();
  }
  r.Int(qxMfLoop, item != nullptr ? objItemLoop(item) : m->loop);
}

LONG GetMedia(LONG index, qxObject* object, void* record) {
  auto* a = static_cast<qxMediaProps*>(record);
  Media m;
  if (!Resolve(object, &m)) return qxWrongType;
  Reader r(index, a);
  // These states are marked visited whatever the media kind has.
  for (int state : {qxMfFormat, qxMfAvailability, qxMfDuration, qxMfWaveFormat, qxMfFrameCount, qxMfColourDepth}) r.Wanted(state);
  switch (m.kind) {
    case Kind::kPicture: GetPicture(r, a, m.item, static_cast<qxPicture*>(m.media)); break;
    case Kind::kMovie: GetMovie(r, a, m.item, static_cast<qxMovie*>(m.media)); break;
    case Kind::kActor: GetActor(r, a, m.item, static_cast<qxActor*>(m.media)); break;
    case Kind::kSound: GetSound(r, a, m.item, static_cast<qxSound*>(m.media)); break;
    case Kind::kMci: GetMci(r, a, m.item, static_cast<qxMCIScript*>(m.media)); break;
    case Kind::kNone:
      // The item is not null here, because Resolve leaves kNone with success for items alone.
      r.Int(qxMfLoop, objItemLoop(m.item));
      if ((m.item->type & 0xFF) == item_kind::kText) r.Int(qxMfSpeed, m.item->speed);
      break;
  }
  return qxOK;
}

bool Given(const qxMediaFields* a, int state) { return attrState(a->states[state]) == kStateValid; }

// Replaces an engine-owned address text; an empty text frees it.
LONG SetAddress(CHAR** slot, const CString& text) {
  CHAR* copy = nullptr;
  if (!text.IsEmpty()) {
    copy = static_cast<CHAR*>(bxNewPtrN(static_cast<LONG>(text.GetLength()) + 1));
    if (copy == nullptr) return qxOutOfMemory;
    std::memcpy(copy, static_cast<const CHAR*>(text), static_cast<size_t>(text.GetLength()) + 1);
  }
  bxDisposPtr(*slot);
  *slot = copy;
  return qxOK;
}

void DeleteHandle(auto& handle) {
  if (handle != 0) DeleteObject(handle);
  // Zeroing the handle keeps a second call from deleting the same object again.
  handle = 0;
}

void SetBitmap(qxPicture* p, HGLOBAL dib) {
  // Setting the handle the picture already has must stop here, or the DIB would be freed and then
  // stored. Otherwise the picture takes over the new handle, and a later call frees it.
  if (IsVectorKind(p->format) || dib == p->dib) return;
  if (p->dib != 0) GlobalFree(p->dib);
  p->dib = dib;
  p->state = {};
  p->format = 0;
  std::memset(p->path, 0, sizeof p->path);
  p->embedded = 1;
  // This must follow the reset of the state, which would wipe the kind, and come before the load,
  // which is given that state.
  p->state.kind = 5;
  // The device bitmap, mask and palette were made from the old DIB: the
  // picture is loaded again from the new one alone.
  DeleteHandle(p->bitmap);
  DeleteHandle(p->mask);
  DeleteHandle(p->palette);
  flbLoadMedia(&p->state, p->head.presentation, p);
}

LONG SetMedia(LONG, qxObject* object, void* record) {
  auto* a = static_cast<qxMediaProps*>(record);
  Media m;
  if (!Resolve(object, &m)) return qxWrongType;
  // At most one of these four is set; the tests below use them to skip fields that the kind does
  // not take. An MCI script or an item without media leaves them all null.
  auto* picture = m.kind == Kind::kPicture ? static_cast<qxPicture*>(m.media) : nullptr;
  auto* movie = m.kind == Kind::kMovie ? static_cast<qxMovie*>(m.media) : nullptr;
  auto* actor = m.kind == Kind::kActor ? static_cast<qxActor*>(m.media) : nullptr;
  auto* sound = m.kind == Kind::kSound ? static_cast<qxSound*>(m.media) : nullptr;
  bool resourceLoop = false;
  if (Given(a, qxMfAvailability) && picture != nullptr) {
    std::memset(picture->path, 0, sizeof picture->path);
    picture->embedded = 1;
  }
  if (Given(a, qxMfLoop)) {
    // An item keeps its own loop flag as 0 or 1. A resource stores the caller's number as it is
    // and asks for the change notice at the end.
    if (m.item != nullptr) {
      objItemLoop(m.item) = static_cast<BYTE>(a->loop != 0 ? 1 : 0);
    } else if (actor != nullptr) {
      actor->loop = a->loop;
      resourceLoop = true;
    } else if (sound != nullptr) {
      sound->loop = a->loop;
      resourceLoop = true;
    }
  }
  if (Given(a, qxMfVolume) && (movie != nullptr || sound != nullptr)) {
    if (m.item != nullptr) objItemVolume(m.item) = Fixed(a->volume);
    else if (movie != nullptr) movie->volume = Fixed(a->volume);
    else sound->volume = Fixed(a->volume);
  }
  if (Given(a, qxMfSpeed)) {
    const bool textItem = m.item != nullptr && (m.item->type & 0xFF) == item_kind::kText;
    if (m.item != nullptr && (actor != nullptr || textItem)) {
      // A negative speed is settled now: with an actor at 12, -1 stores 12 in the item, which then
      // no longer follows the actor's speed. A text item has no actor and gets 0.
      m.item->speed = a->speed >= 0 ? a->speed : actor != nullptr ? actor->speed : 0;
    } else if (actor != nullptr) {
      actor->speed = a->speed;
    }
  }
  // Runs after the availability step, so a new bitmap has the last word on the picture's path and
  // state.
  if (Given(a, qxMfBitmap) && picture != nullptr) SetBitmap(picture, a->bitmap);
  if (Given(a, qxMfAddress)) {
    LONG status = qxOK;
    if (sound != nullptr) status = SetAddress(&sound->streamAddress, a->address);
    else if (picture != nullptr) status = SetAddress(&picture->linkAddress, a->address);
    if (status != qxOK) return status;
  }
  if (movie != nullptr && movie->playerKind != 0) {
    if (Given(a, qxMfTransparent)) {
      if (m.item != nullptr) m.item->transparent = a->transparent != 0 ? 1 : 0;
      else movie->transparent = a->transparent != 0 ? 1 : 0;
    }
    if (Given(a, qxMfTransparentColour) && (movie->playerKind == 2 || movie->playerKind == 3)) {
      qxColor colour{};
      std::memcpy(&colour, &a->transparentColour, sizeof colour);
      // The link part is cleared so that nothing from the caller's four bytes is stored in it.
      colour.link = 0;
      // For an item the colour goes into the first two colours of its style, which leaves the
      // movie unchanged for other items. An item without a style takes no colour.
      if (m.item == nullptr) movie->transparentColor = colour;
      else if (m.item->style != nullptr) m.item->style->colors[0] = m.item->style->colors[1] = colour;
    }
  }
  // Sent after the fields are written, so a listener finds them in place. The flag is set just for
  // an actor or sound given as a resource, which makes the cast valid.
  if (resourceLoop) {
    auto* resource = static_cast<qxMediaResource*>(m.media);
    objNotifyChange(resource->presentation, nullptr, kPresentationChanged);
  }
  return qxOK;
}

LONG ApplyMedia(qxObject* object, qxMediaProps* attrs, AttrCallback callback) {
  // The engine's entry status is checked before the arguments, so its error wins over
  // qxBadArgument.
  if (LONG status = engEntryStatus()) return status;
  if (object == nullptr || attrs == nullptr) return qxBadArgument;
  return attrApply(object, attrs, callback, 0, false);
}

// The first timeline value of the item's entry effect record.
LONG EntryStart(qxObject* object) {
  // A resource has no entry effect and counts as starting at 0.
  return IsItemType(TypeOf(object)) ? AsItem(object)->entry.start : 0;
}

}  // namespace

extern "C" LONG qxGetMediaProperties(qxObject* object, qxMediaProps* attrs) {
  return ApplyMedia(object, attrs, GetMedia);
}

// Fields whose state is not valid are left alone, so a caller can change one property by marking
// just that one.
extern "C" LONG qxSetMediaProperties(qxObject* object, qxMediaProps* attrs) {
  return ApplyMedia(object, attrs, SetMedia);
}

extern "C" LONG mediaPrefersFirst(qxObject* first, qxObject* second) {
  if (first == nullptr || second == nullptr) return 0;
  qxMediaProps a{}, b{};
  // Every property is requested. The results of the two reads are not checked: an object that
  // fails keeps the zeroed duration and format and is scored with those.
  a.all = b.all = 1;
  qxGetMediaProperties(first, &a);
  qxGetMediaProperties(second, &b);
  LONG scoreA = 0, scoreB = 0;
  const LONG startA = EntryStart(first), startB = EntryStart(second);
  // Ties in start and duration go to the first object. Starting no later is worth 3 and lasting at
  // least as long 2, so the earlier start outweighs the longer duration.
  if (startA <= startB) scoreA += 3; else scoreB += 3;
  if (a.duration >= b.duration) scoreA += 2; else scoreB += 2;
  // The two formats in the middle branch reset the score, so this must run after the points above.
  // A first object with 3 + 2 points and format 0x40004 drops to 0 and loses to a second one with
  // 1.
  auto byFormat = [](LONG format, LONG& score) {
    if (format == 0x40002) score += 2;
    else if (format == 0x40004 || format == 0x40005) score = 0;
    else score += 1;
  };
  byFormat(a.format, scoreA);
  byFormat(b.format, scoreB);
  // Equal scores answer 0. An earlier, shorter first object of another format has 3 + 1, and a
  // longer second one with 0x40002 has 2 + 2, so the first is not preferred.
  return scoreA > scoreB ? 1 : 0;
}
