// Tags and their families: the reader's substitutions and compressed
// records, skipping a payload by its family, and the writer's substitutions.
#include <qndul50/compress.h>
#include <qndul50/streams.h>

#include <cstring>

#include "spfileio/io_internal.h"
#include "spfileio/spfileio.h"

using namespace spfileio;

namespace {

constexpr LONG kLongString = 256;

// Skips n bytes of a payload; a payload longer than the file is a short read.
LONG Skip(LONG handle, int64_t n) {
  if (n == 0) return 0;
  const int64_t left = BytesLeft(handle);
  if (left < 0 || n > left) return SP_FAIL(engine_message::kReadFailed);
  return spSetPos(handle, 1, static_cast<LONG>(n));
}

// The payload size of the families with a fixed size; -1 for the others.
int64_t FixedPayload(WORD family) {
  switch (family) {
    case spFamily("BL"):
    case spFamily("BY"): return 1;
    case spFamily("NC"):
    case spFamily("SH"): return 2;
    case spFamily("LO"):
    case spFamily("FX"):
    case spFamily("TV"):
    case spFamily("PT"): return 4;
    case spFamily("pt"):
    case spFamily("RE"):
    case spFamily("DO"): return 8;
    case spFamily("re"): return 16;
    case spFamily("CL"): return 6;
    case spFamily("aC"): return 22;
    case spFamily("TS"): return spCurrentFile().olderFileRead ? 16 : 10;
    default: return -1;
  }
}

LONG WriteRawTag(LONG handle, DWORD tag) {
  BYTE bytes[4];
  PutLittle(bytes, tag, 4);
  if (LONG failed = spWriteBytes(handle, 4, bytes)) return failed;
  spCurrentFile().lastTag = tag;
  return 0;
}

}  // namespace

extern "C" LONG spReadTag(LONG handle, DWORD* tag) {
  if (tag == nullptr) return SP_FAIL(engine_message::kDataMissing);
  BYTE bytes[4];
  if (bxLread(handle, bytes, 4) != 4) return SP_FAIL(engine_message::kReadFailed);
  const DWORD raw = Little32(bytes);
  spFileState& state = spCurrentFile();
  state.lastTag = raw;
  state.pictureCodec = FALSE;
  state.compressedRecord = FALSE;
  LONG mode = BX_COMPRESS_NONE;
  DWORD given = raw;
  switch (spFamilyOf(raw)) {
    case spFamily("DJ"):
      state.pictureCodec = TRUE;
      given = spWithFamily(raw, spFamily("DB"));
      break;
    case spFamily("SR"):
    case spFamily("NS"): given = spWithFamily(raw, spFamily("ST")); break;
    case spFamily("DZ"):
      state.compressedRecord = TRUE;
      mode = BX_COMPRESS_IMPLODE;
      given = spWithFamily(raw, spFamily("DB"));
      break;
    case spFamily("PZ"):
      state.compressedRecord = TRUE;
      mode = BX_COMPRESS_IMPLODE;
      given = spWithFamily(raw, spFamily("PR"));
      break;
    default: break;
  }
  bxFileCompressed(handle, mode);
  *tag = given;
  return 0;
}

extern "C" LONG spTagPayloadSize(LONG handle, DWORD tag) {
  if (tag == kSpEndTag) return 0;
  const WORD family = spFamilyOf(tag);
  if (const int64_t fixed = FixedPayload(family); fixed >= 0) return Skip(handle, fixed);
  if (family == spFamily("XC") || family == spFamily("XP")) {
    WORD n = 0;
    if (LONG failed = spReadWord(handle, &n)) return failed;
    return Skip(handle, int64_t{n} * (family == spFamily("XC") ? 8 : 10));
  }
  // Only a real "ST" tag has a 1-byte count; "SR" and "NS" come back as "ST" with a 32-bit one.
  if (family == spFamily("ST") && spFamilyOf(spCurrentFile().lastTag) == spFamily("ST")) {
    BYTE n = 0;
    if (LONG failed = spReadChar(handle, &n)) return failed;
    return Skip(handle, n);
  }
  LONG length = 0;
  if (LONG failed = spReadDword(handle, &length)) return failed;
  return Skip(handle, static_cast<uint32_t>(length));
}

extern "C" LONG spWriteTag(LONG handle, DWORD tag) {
  const spFileState& state = spCurrentFile();
  switch (spFamilyOf(tag)) {
    case spFamily("NC"): tag = spWithFamily(tag, spFamily("SH")); break;
    case spFamily("GI"): tag = spWithFamily(tag, spFamily("GH")); break;
    case spFamily("PZ"):
      if (!state.compressionAllowed) tag = spWithFamily(tag, spFamily("PR"));
      break;
    case spFamily("DB"):
      if (state.compressionAllowed) tag = spWithFamily(tag, spFamily("DZ"));
      break;
    default: break;
  }
  if (tag == spTag("HAQM") && state.olderFormatWrite) tag = spTag("HAMK");
  return WriteRawTag(handle, tag);
}

extern "C" LONG spWriteStringRecord(LONG handle, DWORD tag, LPCSTR text) {
  const size_t length = text != nullptr ? std::strlen(text) : 0;
  WORD family = spFamilyOf(tag);
  if (family == spFamily("ST") && length >= static_cast<size_t>(kLongString) && !spCurrentFile().olderFormatWrite)
    family = spFamily("NS");
  if (LONG failed = spWriteTag(handle, spWithFamily(tag, family))) return failed;
  return spWriteString(handle, text, family);
}

extern "C" LONG spWriteUnavailable(LONG) { return SP_FAIL(engine_message::kNotAvailable); }
