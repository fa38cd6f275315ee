// The resource section of a save and the writers of its records: masters,
// data links with their fill data, pictures with their data (DIB, codec
// data, metafile or the stored record copied unchanged), print masters and
// the document information; and the preview pictures.
#include <platform/memory.h>
#include <qndul50/compress.h>
#include <qndul50/dib.h>
#include <qndul50/imagefiles.h>
#include <qndul50/picapi.h>
#include <qndul50/streams.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "errors/error_report.h"
#include "loader/flburst.h"
#include "loader/media_loader.h"
#include "spfileio/file_state.h"
#include "metafile/metafile.h"
#include "model/model.h"
#include "spfileio/spfileio.h"
#include "spsave/record_writers.h"
#include "spsave/resource_writers.h"
#include "spsave/save_state.h"
#include "transdib/transdib.h"

using namespace spsave;

namespace {

#define TRY(expression)                              \
  do {                                               \
    if (LONG failed_ = (expression)) return failed_; \
  } while (0)

// The bytes a writer puts on a memory stream.
template <class Write>
bool BytesOf(std::string& out, Write&& write) {
  const LONG memory = bxOpenMemFileEx(nullptr, BXF_CREATE | BXF_READWRITE, 0);
  if (memory == -1) return false;
  const bool ok = write(memory);
  const LONG size = bxGetSize(memory);
  if (ok && size > 0) {
    out.resize(static_cast<size_t>(size));
    bxSetPos(memory, 0, 0);
    bxLread(memory, out.data(), size);
  }
  bxClose(memory, nullptr);
  return ok && size > 0;
}

// The codec's data for a DIB deeper than 8 bits when the save's picture code asks for it.
bool CodecData(const void* dib, std::string& out) {
  const LONG code = spSave().options.pictureCode;
  BITMAPINFOHEADER info{};
  if (spPictureCodeClass(code) == 0 || !bxDibInfo(const_cast<void*>(dib), &info) || info.biBitCount <= 8) return false;
  return BytesOf(out, [&](LONG stream) {
    bxImageRequest request{};
    request.format = BXIMG_JPEG;
    request.dib = const_cast<void*>(dib);
    request.quality = static_cast<DWORD>(spPictureCodeClass(code));
    return bxSaveFileImage(stream, &request) == BXIR_OK;
  });
}

LONG WriteDib(HGLOBAL handle) {
  void* dib = GlobalLock(handle);
  if (dib == nullptr) return SPS_FAIL(engine_message::kCannotLoadResource);
  std::string codec;
  const spDibPayload payload{dib, CodecData(dib, codec) ? &codec : nullptr};
  const LONG result = spWriteTaggedRecord(spTag("DBPX"), &payload);
  GlobalUnlock(handle);
  return result;
}

bool Embedded(const qxPicture* picture) {
  return spSave().options.has(save_option::kEmbedResources) || picture->embedded != 0 || picture->path[0] == '\0';
}

DWORD LinkedKindTag(const qxPicture* picture) {
  switch (picture->state.kind) {
    case media_kind::kPict: return spTag("PITP");
    case media_kind::kCgm: return spTag("PICM");
    case media_kind::kMetafile: return spTag("MFTP");
    case media_kind::kDrawing: return spTag("ADAD");
    default: return spTag("DBPX");
  }
}

// The DIB record ("DB", "DZ" or "DJ") stored in the picture's record of the
// file it was read from, when this save would write that form: its raw
// bytes, else empty. Codec data then reopens byte for byte.
std::string StoredDibRecord(qxPicture* picture) {
  const qxMediaState& state = picture->state;
  if (picture->dib != 0 || state.kind != media_kind::kDib || state.fileAlias == 0 ||
      (state.flags & media_flag::kReloadable) == 0 || spSave().options.olderChoices())
    return {};
  const bool clear = engGetErrorState().pending == 0;
  std::string out;
  std::string record;
  if (flbOpenFile(&state) == 0) {
    const LONG source = flbState().openHandle;
    BYTE length[4] = {};
    if (bxSetPos(source, state.filePosition, 0) != -1 && bxLread(source, length, 4) == 4) {
      const LONG size = length[0] << 24 | length[1] << 16 | length[2] << 8 | length[3];
      if (size > 0 && size <= bxGetSize(source)) {
        record.resize(static_cast<size_t>(size));
        if (bxLread(source, record.data(), size) != size) record.clear();
      }
    }
  }
  if (!record.empty()) {
    const LONG memory = bxOpenMemFileEx(record.data(), BXF_MEMPTR, static_cast<LONG>(record.size()));
    spFileSession session(spFileSession::Kind::Load, memory);
    for (;;) {
      DWORD tag = 0;
      if (spReadTag(memory, &tag) != 0 || tag == kSpEndTag) break;
      if (spFamilyOf(tag) != spFamily("DB")) {
        if (spTagPayloadSize(memory, tag) != 0) break;
        continue;
      }
      const DWORD raw = session.state().lastTag;
      const WORD family = spFamilyOf(raw);
      const spSaveOptions& options = spSave().options;
      const bool codec = options.pictureCode != picture_code::kNone;
      const bool same = (family == spFamily("DJ") && codec) || (family == spFamily("DZ") && options.compress() && !codec) ||
                        (family == spFamily("DB") && !options.compress());
      LONG size = 0;
      bxFileCompressed(memory, BX_COMPRESS_NONE);
      const LONG at = bxGetPos(memory);
      if (same && spReadDword(memory, &size) == 0 && size >= 0 && at + 4 + size <= static_cast<LONG>(record.size()))
        out = record.substr(static_cast<size_t>(at) - 4, static_cast<size_t>(size) + 8);
      break;
    }
    bxClose(memory, nullptr);
  }
  if (clear) engSetError(0, 0);
  return out;
}

LONG WritePictureData(qxPicture* picture) {
  if (const std::string stored = StoredDibRecord(picture); !stored.empty())
    return spWriteBytes(spCurrentFile().file, static_cast<LONG>(stored.size()), stored.data());
  if (picture->dib == 0 && picture->metafile == 0 && picture->drawingData == 0)
    flbLoadMedia(&picture->state, picture->head.presentation, picture);
  if (picture->dib != 0) return WriteDib(picture->dib);
  if (picture->metafile != 0) {
    const spRecordPayload payload{picture, [](LONG, const void* data) {
                                    return mfWriteMetafileRecord(static_cast<qxPicture*>(const_cast<void*>(data)));
                                  }};
    return spWriteTaggedRecord(spTag("MFTP"), &payload);
  }
  if (picture->drawingData != 0) {
    const spRecordPayload payload{picture, [](LONG, const void* data) {
                                    return flbWriteDataBlock(static_cast<qxPicture*>(const_cast<void*>(data)));
                                  }};
    return spWriteTaggedRecord(spTag("ADAD"), &payload);
  }
  return SPS_FAIL(engine_message::kCannotLoadResource);
}

LONG WriteColorEntries(const qxPicture* picture) {
  if (picture->colorCount == 0 || picture->colorEntries == nullptr) return 0;
  TRY(Word(spTag("SHRT"), picture->colorCount));
  const auto* entries = static_cast<const qxColorEntry*>(picture->colorEntries);
  for (WORD i = 0; i < picture->colorCount; ++i) {
    const qxColorEntry& e = entries[i];
    if (e.firstSet != 0) TRY(Dword(spTag("LOP1"), e.first));
    TRY(Color(spTag("CLR1"), e.firstColor));
    TRY(Dword(spTag("LOP2"), e.second));
    TRY(Color(spTag("CLR2"), e.secondColor));
    TRY(Color(spTag("CLR3"), e.replacement));
  }
  return 0;
}

// A command list: one "STCL" per command.
LONG WriteCommandList(const qxStringNode* first) {
  for (const qxStringNode* node = first; node != nullptr; node = node->next) TRY(String(spTag("STCL"), node->text));
  return End();
}

LONG WriteMCIScript(const qxMCIScript* script) {
  TRY(String(spTag("STNM"), script->name));
  TRY(Word(spTag("SHMI"), script->saveId));
  static constexpr const char* kLists[4] = {"MLRI", "MLTI", "MLRO", "MLTO"};
  for (int i = 0; i < 4; ++i) {
    const spRecordPayload list{script->commands[i], [](LONG, const void* data) {
                                 return WriteCommandList(static_cast<const qxStringNode*>(data));
                               }};
    TRY(spWriteTaggedRecord(spTag(*reinterpret_cast<const char(*)[5]>(kLists[i])), &list));
  }
  return End();
}

// A cue list: 44-byte entries of a sound (a zero word, the first value pair,
// the counted name), up to the end record whose name begins with 0xFF.
LONG WriteSoundCues(LONG stream, const qxMediaMarker* markers) {
  for (const qxMediaMarker* m = markers; static_cast<BYTE>(m->name[0]) != 0xFF; ++m) {
    BYTE entry[44] = {};
    auto put = [&](int at, LONG v) {
      for (int i = 0; i < 4; ++i) entry[at + i] = static_cast<BYTE>(static_cast<DWORD>(v) >> (24 - 8 * i));
    };
    put(4, m->positions[0]);
    put(8, m->positions[1]);
    const size_t length = std::min<size_t>(std::strlen(m->name), 31);
    entry[12] = static_cast<BYTE>(length);
    std::memcpy(entry + 13, m->name, length);
    TRY(spWriteBytes(stream, sizeof entry, entry));
  }
  return 0;
}

// The sound's data: its bytes in the file it was read from, or its own file.
LONG WriteSoundData(LONG stream, const qxSound* sound) {
  const LONG source = bxOpenEx(const_cast<char*>(sound->sourceFile), BXF_READ);
  if (source == -1) return SPS_FAIL(engine_message::kCannotLoadResource);
  LONG result = 0;
  LONG size = bxGetSize(source);
  if (sound->dataPosition > 0 && sound->embeddedSize > 0) {
    size = sound->embeddedSize;
    if (bxSetPos(source, sound->dataPosition, 0) == -1) result = SPS_FAIL(engine_message::kSeekFailed);
  }
  if (result == 0 && size > 0) result = spCopyFromFile(source, stream, size);
  if (bxClose(source, nullptr) != 0 && result == 0) result = SPS_FAIL(engine_message::kCannotClose);
  return result;
}

constexpr WORD kCdTrack = 516;
constexpr WORD kWave = 522;
constexpr WORD kMidi = 523;
constexpr WORD kStreamed = 4176;
constexpr WORD kOtherFile = 4177;

LONG WriteSound(const qxSound* sound) {
  const spSaveOptions& options = spSave().options;
  const bool streamedOnly = sound->streamAddress != nullptr && options.has(save_option::kStreamedSounds);
  const bool embedded = !streamedOnly && sound->deviceKind != kCdTrack &&
                        (options.has(save_option::kEmbedResources) || sound->embedded != 0);
  TRY(Word(spTag("NCTY"), sound->deviceKind));
  TRY(String(spTag("STNM"), sound->name));
  if (!embedded && sound->deviceKind != kCdTrack) TRY(String(spTag("STPN"), sound->sourceFile));
  TRY(Word(spTag("SHSI"), sound->saveId));
  TRY(Byte(spTag("BLEM"), embedded));
  if (sound->markers != nullptr) {
    const spRecordPayload cues{sound->markers, [](LONG out, const void* data) {
                                 return WriteSoundCues(out, static_cast<const qxMediaMarker*>(data));
                               }};
    TRY(spWriteTaggedRecord(spTag("HAMK"), &cues));
  }
  if (sound->streamAddress != nullptr) TRY(String(spTag("STUR"), sound->streamAddress));
  if (embedded && !spSave().wholeDocument) {
    spIdStamp stamp{sound->stampTime, sound->stampSequence};
    spStampId(&stamp, 0);
    TRY(spWriteTaggedRecord(spTag("TMSD"), &stamp));
  }
  const spRecordPayload data{sound, [](LONG out, const void* s) { return WriteSoundData(out, static_cast<const qxSound*>(s)); }};
  switch (sound->deviceKind) {
    case kCdTrack: {
      TRY(Dword(spTag("LOFR"), sound->dataPosition));
      TRY(Dword(spTag("LOTO"), sound->deleteTemp));
      // The track record as the array record of seven 32-bit values it was read from.
      LONG track[7] = {};
      std::memcpy(track, sound->cdTrack, sizeof track);
      TRY(spWriteTag(spCurrentFile().file, spTag("ARID")));
      TRY(spWriteArray(spCurrentFile().file, track, spFamily("LO"), 7));
      break;
    }
    case kWave:
      if (embedded) TRY(spWriteTaggedRecord(spTag("HASS"), &data));
      TRY(Byte(spTag("BLNA"), sound->na));
      break;
    case kMidi:
      if (embedded) TRY(spWriteTaggedRecord(spTag("HAMI"), &data));
      break;
    case kStreamed:
      if (embedded) TRY(spWriteTaggedRecord(spTag("HARA"), &data));
      break;
    case kOtherFile:
      if (embedded) TRY(spWriteTaggedRecord(spTag("HAOT"), &data));
      break;
    default: break;
  }
  return End();
}

}  // namespace

namespace spsave {

LONG WriteResourceRecord(DWORD tag, const void* resource) {
  switch (spFamilyOf(tag)) {
    case spFamily("SS"): return WriteSound(static_cast<const qxSound*>(resource));
    case spFamily("MC"): return WriteMCIScript(static_cast<const qxMCIScript*>(resource));
    default: return SPS_FAIL(engine_message::kBadTag);
  }
}

LONG WriteDibPayload(LONG stream, const spDibPayload* payload) {
  if (payload->codec != nullptr)
    return spWriteBytes(stream, static_cast<LONG>(payload->codec->size()), payload->codec->data());
  std::string bytes;
  if (!BytesOf(bytes, [&](LONG memory) { return spWriteDib(memory, const_cast<void*>(payload->dib)) == 0; }))
    return SPS_FAIL(engine_message::kCannotLoadResource);
  // One write: in compressed mode the whole DIB is one block.
  return spWriteBytes(stream, static_cast<LONG>(bytes.size()), bytes.data());
}

LONG WritePictureResource(LONG, DWORD, const qxPicture* constPicture, const qxItem*) {
  auto* picture = const_cast<qxPicture*>(constPicture);
  const bool embedded = Embedded(picture);
  TRY(String(spTag("STNM"), picture->name));
  TRY(Word(spTag("SHPI"), picture->dataIndex));
  TRY(Rect(spTag("REBR"), picture->frame));
  if (picture->linkAddress != nullptr) TRY(String(spTag("STUR"), picture->linkAddress));
  TRY(WriteColorEntries(picture));
  TRY(Byte(spTag("BLEM"), embedded));
  if (picture->state.kind == media_kind::kDrawing) TRY(Dword(spTag("LODS"), picture->dataSize));
  if (embedded) {
    TRY(WritePictureData(picture));
    if (!spSave().wholeDocument) {
      spIdStamp stamp{};
      spStampId(&stamp, 2);
      TRY(spWriteTaggedRecord(spTag("TMPI"), &stamp));
    }
    if ((picture->state.flags & media_flag::kReloadable) != 0)
      flbUnloadMedia(&picture->state, picture->head.presentation, picture);
  } else {
    TRY(String(spTag("STPN"), picture->path));
    TRY(Dword(spTag("LOTY"), static_cast<LONG>(LinkedKindTag(picture))));
  }
  return End();
}

LONG WriteDataPair(LONG, const qxDataPair* stored) {
  // The drawn orientation goes back to the stored one on a copy.
  qxDataPair* pair = objCopyDataPair(stored);
  if (pair == nullptr) return SPS_FAIL(engine_message::kNoMemory);
  spFinishDataPair(pair);
  LONG result = 0;
  auto field = [&](LONG r) {
    if (result == 0) result = r;
  };
  const spRecordPayload colors{pair, [](LONG stream, const void* data) -> LONG {
                                 const auto* p = static_cast<const qxDataPair*>(data);
                                 const auto* list = reinterpret_cast<const qxColor*>(p->values);
                                 for (LONG i = 0; list != nullptr && i < p->kind; ++i) TRY(spWriteColor(stream, &list[i]));
                                 return 0;
                               }};
  field(spWriteTaggedRecord(spTag("HACL"), &colors));
  field(Byte(spTag("BYDR"), pair->reference));
  field(Rect(spTag("REBR"), pair->rect));
  field(Byte(spTag("BYBD"), pair->value));
  field(Color(spTag("CLEC"), pair->color));
  field(Word(spTag("SHES"), pair->es));
  field(Byte(spTag("BYED"), pair->ed));
  field(Byte(spTag("BYET"), pair->et));
  field(Byte(spTag("BLMC"), pair->mc));
  objFreeDataPair(pair);
  return result;
}

LONG WriteDataLink(LONG stream, const qxDataLink* link) {
  if (link->pair != nullptr) TRY(WriteDataPair(stream, link->pair));
  TRY(Word(spTag("SHGI"), link->saveId));
  return End();
}

LONG WritePreview(LONG stream, DWORD tag, const qxPicture* preview) {
  if (spFamilyOf(tag) == spFamily("MF"))
    return mfWriteMetafileRecord(const_cast<qxPicture*>(preview));
  void* dib = GlobalLock(preview->dib);
  if (dib == nullptr) return SPS_FAIL(engine_message::kCannotLoadResource);
  const spDibPayload payload{dib, nullptr};
  const LONG result = WriteDibPayload(stream, &payload);
  GlobalUnlock(preview->dib);
  return result;
}

}  // namespace spsave

extern "C" LONG spWriteResources(qxPresentation* p, LONG mode) {
  if (p == nullptr) return SPS_FAIL(engine_message::kDataMissing);
  spSaveState& save = spSave();
  const bool embed = save.options.has(save_option::kEmbedResources);
  const bool counting = mode < 0;
  LONG weight = 0;
  auto wanted = [&](const void* resource) { return mode == 0 || Marked(resource); };
  for (qxPage* master = p->firstMaster; master != nullptr; master = master->next) {
    if (save.mastersOnly || wanted(master)) {
      if (!counting) TRY(spWriteSeparateFile(spTag("SLMS"), error_object::kMaster, master));
    } else {
      const LONG items = spCountItems(reinterpret_cast<qxObject*>(master));
      if (counting) {
        weight += items;
      } else {
        spSaveProgressStep(items);
      }
    }
  }
  LONG position = 0;
  for (qxDataLink* link = p->firstPresentationLink; link != nullptr; link = link->next) {
    link->saveId = ++position;
    if (counting) {
      ++weight;
    } else {
      TRY(spWriteObjectRecord(spTag("GIDG"), error_object::kGradient, link));
      spSaveProgressStep(1);
    }
  }
  for (qxMediaResource* r = p->firstPicture; r != nullptr; r = r->next) {
    const auto* picture = reinterpret_cast<const qxPicture*>(r);
    const LONG pictureWeight = embed || picture->embedded != 0 ? 200 : 1;
    if (!(Marked(r) || (mode == 0 && picture->head.presentation != nullptr))) continue;
    if (counting) {
      weight += pictureWeight;
      continue;
    }
    TRY(spWriteObjectRecord(spTag("PHDP"), error_object::kPicture, picture));
    spSaveProgressStep(pictureWeight);
  }
  const struct {
    qxMediaResource* first;
    DWORD tag;
    LONG errorKind;
    LONG embeddedWeight;
  } lists[] = {{p->firstSound, spTag("SSDS"), error_object::kSound, 100},
               {p->firstMCIScript, spTag("MCID"), error_object::kMCIScript, 10}};
  for (const auto& list : lists) {
    for (qxMediaResource* r = list.first; r != nullptr; r = r->next) {
      if (mode != 0 && !Marked(r)) continue;
      const bool heavy = list.tag == spTag("MCID") || embed || reinterpret_cast<const qxSound*>(r)->embedded != 0;
      const LONG resourceWeight = heavy ? list.embeddedWeight : 1;
      if (counting) {
        weight += resourceWeight;
        continue;
      }
      TRY(spWriteObjectRecord(list.tag, list.errorKind, r));
      spSaveProgressStep(resourceWeight);
    }
  }
  const bool printMasters = !save.options.playerExport() || save.mastersOnly;
  if (printMasters && (mode == 0 || save.mastersOnly || save.kind == save_content::kPrintMasters)) {
    for (qxPage* page = p->firstPrintMaster; page != nullptr; page = page->next) {
      if (save.kind == save_content::kPrintMasters && !Marked(page)) continue;
      if (counting) {
        weight += spCountItems(reinterpret_cast<qxObject*>(page));
      } else {
        TRY(spWriteObjectRecord(spTag("SLHM"), error_object::kMaster, page));
      }
      if (save.options.olderChoices()) break;
    }
  }
  if (counting) return weight;
  if (save.presentationWritten && !save.options.playerExport()) TRY(spWriteTaggedRecord(spTag("DIST"), p));
  return 0;
}
