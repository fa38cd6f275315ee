// Picture records: the header pass that learns a picture's names, sizes and
// where its data lies, and the data pass that reads the data from there.
#include <platform/gdi.h>
#include <platform/memory.h>
#include <qndul50/memory.h>

#include <cstring>

#include "loader/aliases.h"
#include "loader/flburst.h"
#include "loader/picture_hooks.h"
#include "loader/record_io.h"
#include "model/model.h"
#include "render/scale.h"
#include "spfileio/spfileio.h"
#include "spmacfl/spmacfl.h"

using namespace flburst;

namespace {

// Asked by ReadHeader after a failed header pass. A non-zero answer turns the failure into a
// return of 0; while this is null, the failure is returned to the caller.
flbErrorChoice g_errorChoice = nullptr;

// Both entries start as functions that fail, so the data pass can call them without a null test.
// Constant initialization puts them in place before dynamic initializers run, so hooks set by one
// of those are not overwritten later.
constinit flbPictureHooks g_pictures{
    [](qxPicture*) -> LONG { return FLB_FAIL(engine_message::kCannotLoadResource); },
    [](qxPicture*) -> LONG { return FLB_FAIL(engine_message::kCannotLoadResource); },
};

// The media kind of a data tag, 0 for other tags.
LONG KindOfDataTag(DWORD tag) {
  // Serves both the tag that opens a payload and the tag value stored inside "LOTY", so a new
  // payload kind added here is recognised in both places.
  switch (tag) {
    case spTag("ADAD"): return media_kind::kDrawing;
    case spTag("PITP"): return media_kind::kPict;
    case spTag("PICM"): return media_kind::kCgm;
    case spTag("MFTP"): return media_kind::kMetafile;
    case spTag("DBPX"): return media_kind::kDib;
    case spTag("PMPX"): return media_kind::kPixmap;
    default: return 0;
  }
}

// The colour entries being read: the table "SHRT" made and the entry that
// "CLR3" has not closed yet.
struct ColorEntries {
  qxColorEntry* table = nullptr;
  LONG count = 0;
  LONG current = 0;
  qxColorEntry spare{};
  // Once every entry is closed, or before a table has been made, the fields go to the spare entry.
  // A record with more colour tags than its count therefore cannot write past the table.
  qxColorEntry& entry() { return current < count ? table[current] : spare; }
};

// A memory file cannot be read again later, so its data is read at once.
bool InMemoryFile(LONG stream) {
  bxFileDesc desc{};
  return bxFileDescFromHandle(stream, &desc) && desc.fileName[0] == '\0' && desc.memory != nullptr;
}

// Another picture of the presentation with the same non-zero identifier.
qxPicture* SharedDataHolder(const qxPicture* picture) {
  // An identifier of six zero bytes means that the picture has none; without this test all such
  // pictures would count as the same one. A picture whose dataIndex is already set is not matched
  // either.
  static constexpr BYTE kNone[6] = {};
  if (std::memcmp(picture->dataId, kNone, sizeof kNone) == 0 || picture->head.presentation == nullptr) return nullptr;
  for (qxMediaResource* r = picture->head.presentation->firstPicture; r != nullptr; r = r->next) {
    auto* other = reinterpret_cast<qxPicture*>(r);
    if (other != picture && other->dataIndex == 0 && std::memcmp(other->dataId, picture->dataId, 6) == 0) return other;
  }
  return nullptr;
}

LONG ReadDataId(LONG stream, BYTE (&id)[6]) {
  LONG count = 0;
  if (LONG failed = spReadDword(stream, &count)) return failed;
  // The identifier has a fixed size of six bytes, so another count is refused before anything is
  // read into the array.
  if (count != 6) return FLB_FAIL(engine_message::kReadFailed);
  return spReadBytes(stream, 6, id);
}

LONG ReadColorEntryTag(LONG stream, DWORD tag, ColorEntries& entries) {
  qxColorEntry& entry = entries.entry();
  switch (tag) {
    case spTag("LOP1"):
      entry.firstSet = 1;
      return spReadDword(stream, &entry.first);
    case spTag("CLR1"): return spReadColor(stream, &entry.firstColor);
    case spTag("LOP2"): return spReadDword(stream, &entry.second);
    case spTag("CLR2"):
      entry.secondSet = 1;
      return spReadColor(stream, &entry.secondColor);
    // The caller passes only the five colour tags, so this branch is "CLR3". It closes the entry,
    // and the next tag fills the following one.
    default: {
      const LONG failed = spReadColor(stream, &entry.replacement);
      ++entries.current;
      return failed;
    }
  }
}

// "SHRT": the table of colour entries; each entry takes at least one tagged
// colour, so a count the record cannot hold is a damaged record.
LONG ReadColorTable(LONG stream, qxPicture* picture, ColorEntries& entries) {
  WORD count = 0;
  if (LONG failed = spReadWord(stream, &count)) return failed;
  // The product is taken in 64 bits and compared with what is left before memory is asked for: a
  // count of 300 needs at least 3000 bytes.
  if (LONG failed = CheckFits(stream, int64_t{count} * 10)) return failed;
  auto* table = static_cast<qxColorEntry*>(bxNewPtrN(static_cast<LONG>((count > 0 ? count : 1) * sizeof(qxColorEntry))));
  if (table == nullptr) return FLB_FAIL(engine_message::kNoMemory);
  // The old table goes only after the new one has been allocated, so a failure above leaves the
  // picture's table and count as they were.
  bxDisposPtr(picture->colorEntries);
  picture->colorEntries = table;
  picture->colorCount = count;
  // The reader starts again at entry 0 of the new table. It only borrows the pointer; the picture
  // owns the table.
  entries = ColorEntries{table, count, 0, {}};
  return 0;
}

LONG ReadLinkAddress(LONG stream, qxPicture* picture) {
  LPSTR text = nullptr;
  if (LONG failed = spReadNewString(stream, &text)) return failed;
  bxDisposPtr(picture->linkAddress);
  picture->linkAddress = text;
  return 0;
}

// What the tags said about the whole record: whether its data lies in the record itself, and
// whether the picture is to be given up because another one already stands for the same data.
struct HeaderResult {
  bool hasData = false;
  bool dropped = false;
};

// Payloads are checked and stepped over here, while the descriptive fields are stored in the
// picture. The record's end is needed for the two early exits, which leave the remaining tags
// unread and must still put the stream behind the record.
LONG ReadHeaderTags(LONG stream, qxPicture* picture, LONG recordEnd, HeaderResult& out) {
  ColorEntries entries;
  bool linkedKind = false;
  bool originalBounds = false;
  for (;;) {
    DWORD tag = 0;
    if (LONG failed = spReadTag(stream, &tag)) return failed;
    if (tag == kSpEndTag) break;
    LONG failed = 0;
    if (const LONG kind = KindOfDataTag(tag); kind != 0) {
      picture->state.kind = kind;
      out.hasData = true;
      if (kind == media_kind::kPict || kind == media_kind::kCgm) picture->state.flags |= media_flag::kPictData;
      if (kind == media_kind::kDrawing) {
        LONG size = 0;
        // Drawing data is a count followed by its bytes, so the skip moves ahead by the count once
        // that has been checked against what is left.
        failed = ReadCheckedCount(stream, 1, &size);
        if (failed == 0) failed = spSetPos(stream, 1, size);
      } else if (kind == media_kind::kPixmap) {
        failed = flbReadPixmap(stream, picture, kHeaderPass);
        // The pixmap reader has moved the stream away from this record, so reading on would take
        // tags from the wrong place. This exit also passes by the steps after the loop; hasData is
        // already set.
        if (failed == kFlbDataElsewhere) return SeekTo(stream, recordEnd);
      } else {
        // The count is tested before the skip, so a damaged size is reported in the header pass
        // and not first when the data is loaded.
        failed = PeekBlockFits(stream);
        if (failed == 0) failed = spTagPayloadSize(stream, tag);
      }
    } else {
      switch (tag) {
        case spTag("LOTY"): {
          LONG dataTag = 0;
          // The value is itself a data tag and names the kind of a medium kept outside the record.
          // An unknown value gives kind 0, which ReadHeader later replaces with the DIB kind.
          failed = spReadDword(stream, &dataTag);
          picture->state.kind = KindOfDataTag(static_cast<DWORD>(dataTag));
          linkedKind = true;
          break;
        }
        case spTag("SHPI"):
          // The position is taken before the index is read, so namePosition points at the index
          // word itself and not behind it.
          failed = spGetPos(stream, &picture->state.namePosition);
          if (failed == 0) failed = spReadWord(stream, &picture->dataIndex);
          break;
        case spTag("TMPI"):
          failed = ReadDataId(stream, picture->dataId);
          if (failed == 0 && !spCurrentFile().sharingOff) {
            // The earlier picture takes over this record's index and this one is dropped, so the
            // data is held once. The index must have been read before this tag, or the holder is
            // given whatever dataIndex held until then.
            if (qxPicture* holder = SharedDataHolder(picture)) {
              holder->dataIndex = picture->dataIndex;
              out.dropped = true;
              return SeekTo(stream, recordEnd);
            }
          }
          break;
        case spTag("STNM"): {
          CHAR name[32] = {};
          failed = spReadStringMax(stream, name, sizeof name);
          // The name is read even when the picture keeps its own, because the stream has to move
          // past it.
          if (failed == 0 && !picture->nameKept) std::memcpy(picture->name, name, sizeof name);
          break;
        }
        case spTag("STPN"): failed = spReadStringMax(stream, picture->path, sizeof picture->path); break;
        case spTag("LOWP"): failed = spReadDword(stream, &picture->loadOption); break;
        case spTag("REBR"):
          failed = spReadRect(stream, &picture->frame);
          picture->frameCopy = picture->frame;
          break;
        case spTag("reBR"): {
          RECT r{};
          originalBounds = true;
          failed = spReadRect32(stream, &r);
          picture->originalBounds[0] = r.left;
          picture->originalBounds[1] = r.top;
          picture->originalBounds[2] = r.right;
          picture->originalBounds[3] = r.bottom;
          break;
        }
        case spTag("STUR"): failed = ReadLinkAddress(stream, picture); break;
        case spTag("LODS"):
          failed = spReadDword(stream, &picture->dataSize);
          if (failed == 0 && picture->dataSize < 0) failed = FLB_FAIL(engine_message::kBadData);
          break;
        case spTag("SHRT"): failed = ReadColorTable(stream, picture, entries); break;
        case spTag("LOP1"):
        case spTag("CLR1"):
        case spTag("LOP2"):
        case spTag("CLR2"):
        case spTag("CLR3"): failed = ReadColorEntryTag(stream, tag, entries); break;
        case spTag("TXTT"): {
          BOOL hadPixmap = FALSE;
          failed = flbReadTextureFill(stream, picture, kHeaderPass, &hadPixmap);
          // A pixmap inside a texture fill counts as the picture's data, so the record gets a
          // media location just as one with a data tag does.
          if (hadPixmap) out.hasData = true;
          break;
        }
        case spTag("TTTX"): failed = flbReadTextureDesc(stream, picture); break;
        default: failed = spTagPayloadSize(stream, tag); break;
      }
    }
    if (failed != 0) return failed;
  }
  // Done after the loop so that "LOTY" wins wherever it stands among the tags: the picture is then
  // loaded from its path even if a data tag was met too.
  if (linkedKind) out.hasData = false;
  // Without its unscaled bounds in the file, the frame is the only truth:
  // the next rescale measures it anew instead of trusting empty bounds.
  if (!originalBounds) picture->frameCopy.left = kUnsetShadow;
  return 0;
}

// Reads the payloads that the header pass stepped over and stores them in the picture. Descriptive
// tags are skipped here, since their values were taken in the header pass.
LONG ReadDataTags(LONG stream, qxPicture* picture, LONG pass) {
  bool found = false;
  for (;;) {
    DWORD tag = 0;
    if (LONG failed = spReadTag(stream, &tag)) return failed;
    if (tag == kSpEndTag) break;
    LONG failed = 0;
    switch (tag) {
      case spTag("ADAD"): failed = flbReadDrawingData(stream, picture); found = true; break;
      case spTag("PITP"):
      case spTag("PICM"): failed = flbPictures().importPicture(picture); found = true; break;
      case spTag("MFTP"): failed = flbPictures().readMetafile(picture); found = true; break;
      case spTag("DBPX"): {
        HGLOBAL dib = 0;
        failed = flbReadDib(stream, &dib);
        if (failed == 0) {
          // The old DIB is freed only after the new one has been read, so a failed read leaves the
          // picture with the DIB it had.
          if (picture->dib != 0) GlobalFree(picture->dib);
          picture->dib = dib;
        }
        found = true;
        break;
      }
      case spTag("PMPX"): failed = flbReadPixmap(stream, picture, pass); found = true; break;
      case spTag("TXTT"): {
        BOOL hadPixmap = FALSE;
        failed = flbReadTextureFill(stream, picture, pass, &hadPixmap);
        found = found || hadPixmap;
        break;
      }
      case spTag("RGMK"): {
        // The mask is read for a rectangle of the frame's size moved to the origin: a frame from
        // (10, 20) to (110, 70) gives (0, 0) to (100, 50).
        RECT rect{0, 0, picture->frame.right - picture->frame.left, picture->frame.bottom - picture->frame.top};
        HBITMAP mask = 0;
        failed = spReadRegionMaskFrom(stream, &mask, &rect, TRUE);
        if (failed == 0 && mask != 0) {
          if (picture->mask != 0) DeleteObject(picture->mask);
          picture->mask = mask;
        }
        break;
      }
      // FALSE makes the mask optional: an empty mask record leaves the present mask and is no
      // failure.
      case spTag("BMMK"): failed = flbReadBitmapMask(stream, &picture->mask, FALSE); break;
      default: failed = spTagPayloadSize(stream, tag); break;
    }
    if (failed != 0) return failed;
  }
  // Masks and a texture fill without a pixmap do not count as data, so a record holding nothing
  // else fails here.
  return found ? 0 : FLB_FAIL(engine_message::kBadData);
}

// The header pass's picture is made here when the slot is empty; a failure
// drops a picture made here.
LONG ReadHeader(LONG stream, qxPicture** slot, LONG start, LONG size) {
  const bool made = *slot == nullptr;
  if (made) {
    *slot = reinterpret_cast<qxPicture*>(objNewResource(type_code::kPicture));
    if (*slot == nullptr) return FLB_FAIL(engine_message::kNoMemory);
  }
  qxPicture* picture = *slot;
  HeaderResult header;
  // The start is the position of the four-byte size field, and the size counts what follows it: a
  // record at 1000 with size 200 ends at 1204.
  LONG result = ReadHeaderTags(stream, picture, start + 4 + size, header);
  if (result == 0 && header.dropped) {
    // Only a picture made here is freed. One passed in by the caller merely has its slot emptied,
    // and the return of 0 with an empty slot tells that the record gave no picture.
    if (made) objFreeResource(&picture->head);
    *slot = nullptr;
    return 0;
  }
  if (result == 0) {
    if (header.hasData) {
      picture->path[0] = '\0';
      picture->embedded = 1;
      // The record's start is stored, not the payload's position, because the data pass begins by
      // reading the record size again. The kind must be known by now, as the flags set in this
      // call depend on it.
      flbSetMediaLocation(&picture->state, picture->head.presentation, nullptr, picture->state.kind, stream, start, FALSE);
      if (InMemoryFile(stream)) {
        LONG end = 0;
        // The data pass moves the stream, so the position behind the record is kept and restored
        // afterwards; the caller can then go on with the next record.
        result = spGetPos(stream, &end);
        if (result == 0) result = SeekTo(stream, start);
        if (result == 0 && flbReadPictureMedia(slot, kDataPass) != 0) result = FLB_FAIL(engine_message::kCannotLoadResource);
        if (result == 0) {
          // Must follow flbSetMediaLocation, which sets kReloadable. Clearing that flag here keeps
          // the data from being treated as something that can be fetched from the file again.
          picture->state.flags = (picture->state.flags | media_flag::kLoaded | media_flag::kLoadAtOnce) &
                                 ~(media_flag::kReloadable | media_flag::kCopyOnSave);
          result = SeekTo(stream, end);
        }
      }
    } else if (picture->texture != nullptr &&
               reinterpret_cast<qxPictureExtra*>(picture->texture)->kind == kTextureDescription) {
      // A generated texture: made instead of read.
      picture->state.kind = media_kind::kDib;
    } else {
      // The kind from "LOTY" is kept; a record that named none, or an unknown one, is taken as a
      // DIB. The path has been read by this point, so it can be registered as the alias.
      if (picture->state.kind == 0) picture->state.kind = media_kind::kDib;
      picture->state.flags |= media_flag::kReloadable | media_flag::kCopyOnSave;
      picture->state.fileAlias = flbAliasAddPath(picture->path);
    }
  }
  if (result == 0) return 0;
  if (made) {
    objFreeResource(&picture->head);
    *slot = nullptr;
  }
  // By now a picture made here is gone, so when the failure is waived the caller gets 0 together
  // with an empty slot and has to test the slot.
  if (g_errorChoice != nullptr && g_errorChoice(result)) return 0;
  return result;
}

}  // namespace

void flbSetErrorChoice(flbErrorChoice choice) { g_errorChoice = choice; }
const flbPictureHooks& flbPictures() { return g_pictures; }
void flbSetPictureHooks(const flbPictureHooks& hooks) { g_pictures = hooks; }

// The header pass may fill an empty slot; any other pass needs the picture that the header pass
// made. Both expect the current file to stand at the record's size field.
LONG flbReadPictureMedia(qxPicture** slot, LONG pass) {
  if (slot == nullptr) return FLB_FAIL(engine_message::kDataMissing);
  const LONG stream = spCurrentFile().file;
  LONG start = 0;
  if (pass == kHeaderPass)
    if (LONG failed = spGetPos(stream, &start)) return failed;
  LONG size = 0;
  if (LONG failed = ReadRecordSize(stream, &size)) return failed;
  // An empty record is allowed in the header pass and leaves the slot as it is, while in the data
  // pass it means that the expected data is missing.
  if (pass == kHeaderPass) return size == 0 ? 0 : ReadHeader(stream, slot, start, size);
  if (*slot == nullptr) return FLB_FAIL(engine_message::kDataMissing);
  if (size == 0) return FLB_FAIL(engine_message::kBadData);
  return ReadDataTags(stream, *slot, pass);
}

LONG flbReadPictureData(qxPicture** slot, WORD firstWord, LONG pass) {
  if (slot == nullptr || *slot == nullptr) return FLB_FAIL(engine_message::kDataMissing);
  // The letters "BM" as a little-endian word, 0x4D42. Such data is a bare bitmap mask, and as it
  // is all the picture has, a missing mask counts as a failure.
  if (firstWord == ('B' | 'M' << 8)) {
    (*slot)->state.kind = media_kind::kBitmapMask;
    return flbReadBitmapMask(spCurrentFile().file, &(*slot)->mask, TRUE);
  }
  return flbReadPictureMedia(slot, pass);
}
