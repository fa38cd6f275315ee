// The one routine every record of a save goes through: the tag with the
// writer's substitutions, the fixed-size payloads, and the counted records
// with their length placeholder, compression and the Esc question.
#include <platform/user.h>
#include <qndul50/compress.h>
#include <qndul50/streams.h>

#include "errors/error_report.h"
#include "errors/message_box.h"
#include "ole/ole.h"
#include "render/outline.h"
#include "resources/engine_ids.h"
#include "chart/cht_items.h"
#include "chart/cht_records.h"
#include "spfileio/spfileio.h"
#include "spsave/object_writers.h"
#include "spsave/record_writers.h"
#include "spsave/save_state.h"

namespace {

// Esc pressed since the last look, and the user confirms: 2304.
LONG CheckAbort() {
  if ((GetAsyncKeyState(VK_ESCAPE) & 1) == 0) return 0;
  if (engMessageBoxId(ENG_IDS_ABORT_QUESTION, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return 0;
  return SPS_FAIL(engine_message::kUserAborted);
}

// "DB" goes out as "DJ" when the payload carries codec data, else "DZ" when
// compressing, else "DB"; "PZ" as "PR" without compression.
DWORD FileTag(DWORD tag, const void* payload) {
  const WORD family = spFamilyOf(tag);
  if (family == spFamily("DB") && payload != nullptr && static_cast<const spDibPayload*>(payload)->codec != nullptr)
    return spWithFamily(tag, spFamily("DJ"));
  return tag;
}

LONG WriteCounted(LONG stream, DWORD tag, const void* payload) {
  if (LONG aborted = CheckAbort()) return aborted;
  const DWORD fileTag = FileTag(tag, payload);
  if (LONG failed = spWriteTag(stream, fileTag)) return failed;
  // spWriteTag turned "DB" into "DZ" and kept "PZ" only when compressing.
  const WORD written = spFamilyOf(spCurrentFile().lastTag);
  const bool compressed = written == spFamily("DZ") || written == spFamily("PZ");
  LONG start = 0;
  if (LONG failed = spBeginLength(stream, &start)) return failed;
  spCurrentFile().compressedRecord = compressed;
  if (compressed) bxFileCompressed(stream, BX_COMPRESS_IMPLODE);
  LONG result = spWriteFamilyPayload(stream, tag, payload);
  if (compressed) bxFileCompressed(stream, BX_COMPRESS_NONE);
  spCurrentFile().compressedRecord = FALSE;
  if (result == 0) result = spEndLength(stream, start);
  return result;
}

}  // namespace

DWORD spWideTag(DWORD tag) {
  if (spSave().options.playerFormat()) return 0;
  switch (spFamilyOf(tag)) {
    case spFamily("2A"): return spWithFamily(tag, spFamily("2a"));
    case spFamily("RE"): return spWithFamily(tag, spFamily("re"));
    case spFamily("PG"): return spWithFamily(tag, spFamily("pg"));
    case spFamily("SH"): return spWithFamily(tag, spFamily("LO"));
    case spFamily("PT"): return spWithFamily(tag, spFamily("pt"));
    default: return 0;
  }
}

extern "C" LONG spWriteTaggedRecord(DWORD tag, const void* payload) {
  const LONG stream = spCurrentFile().file;
  if (payload == nullptr && tag != kSpEndTag) return SPS_FAIL(engine_message::kDataMissing);
  const WORD family = spFamilyOf(tag);
  auto tagThen = [&](auto&& write) -> LONG {
    if (LONG failed = spWriteTag(stream, tag)) return failed;
    return write();
  };
  switch (family) {
    case spFamily("EN"): return spWriteTag(stream, tag);
    case spFamily("BL"):
    case spFamily("BY"): return tagThen([&] { return spWriteByte(stream, *static_cast<const BYTE*>(payload)); });
    case spFamily("SH"):
    case spFamily("NC"): return tagThen([&] { return spWriteWord(stream, *static_cast<const WORD*>(payload)); });
    case spFamily("LO"): return tagThen([&] { return spWriteDword(stream, *static_cast<const LONG*>(payload)); });
    case spFamily("DO"): return tagThen([&] { return spWriteDouble(stream, *static_cast<const double*>(payload)); });
    case spFamily("CL"): return tagThen([&] { return spWriteColor(stream, static_cast<const qxColor*>(payload)); });
    case spFamily("RE"):
    case spFamily("re"): {
      const RECT& r = *static_cast<const RECT*>(payload);
      return tagThen([&] {
        return family == spFamily("re") ? spWriteRect32(stream, r.left, r.top, r.right, r.bottom)
                                        : spWriteRect(stream, r.left, r.top, r.right, r.bottom);
      });
    }
    case spFamily("PT"):
    case spFamily("pt"): {
      const POINT& p = *static_cast<const POINT*>(payload);
      return tagThen(
          [&] { return family == spFamily("pt") ? spWritePoint32(stream, p.x, p.y) : spWritePoint16(stream, p.y, p.x); });
    }
    case spFamily("ST"): return spWriteStringRecord(stream, tag, static_cast<LPCSTR>(payload));
    case spFamily("PG"):
    case spFamily("pg"): {
      const auto* outline = static_cast<const qxShapeOutline*>(payload);
      return tagThen([&] { return family == spFamily("pg") ? spWriteOutline32(stream, outline) : spWriteOutline16(stream, outline); });
    }
    // An OLE object writes its own length around its records.
    case spFamily("OL"): return tagThen([&] { return oleWriteItem(stream, static_cast<qxItem*>(const_cast<void*>(payload))); });
    // Chart records are framed by the chart engine: a chart style set or
    // holder after its tag, the chart document with its own tag.
    case spFamily("GE"):
    case spFamily("GF"):
      return tagThen([&] { return chtWriteChartRecord(stream, static_cast<qxChart*>(const_cast<void*>(payload))); });
    case spFamily("GM"):
      return chtWriteChartDocument(stream, static_cast<qxPresentation*>(const_cast<void*>(payload)));
    // Point and colour lists carry their own counts.
    case spFamily("XP"):
    case spFamily("XC"): {
      const auto* record = static_cast<const spRecordPayload*>(payload);
      return tagThen([&] { return record->writer(stream, record->data); });
    }
    case spFamily("TM"): return tagThen([&] { return spWriteId(stream, static_cast<const spIdStamp*>(payload)); });
    case spFamily("TS"): return spWriteUnavailable(stream);
    default: return WriteCounted(stream, tag, payload);
  }
}

extern "C" LONG spWriteObjectRecord(DWORD tag, LONG errorKind, const void* object) {
  spPushErrorObject(errorKind, const_cast<void*>(object));
  const LONG result = spWriteTaggedRecord(tag, object);
  if (result == 0) {
    spPopErrorObject();
    return 0;
  }
  if (spSaveObjectError(result) == 1) {
    engSetError(0, 0);
    return 0;
  }
  return result;
}
