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

}  // namespace

namespace spsave {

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
