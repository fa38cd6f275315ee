// Colour lists ("HACL", "HACA"), font records ("LF"), styled colours and
// array records ("AR").
#include <platform/core.h>

#include <algorithm>
#include <cstring>

#include "spfileio/io_internal.h"
#include "spfileio/spfileio.h"

using namespace spfileio;

namespace {

// Reads and writes colour lists, font descriptions, styled colours and small number arrays, each
// starting with a 32-bit length. Fonts and arrays are made of tagged parts closed by the end tag;
// their writers reserve the length with spBeginLength and fill it in with spEndLength once the
// rest is written. Colour lists and styled colours have fixed layouts without inner tags. The
// readers take a zero length as an empty record and succeed, so callers cannot take success as
// proof that anything was filled in.
constexpr LONG kColorBytes = 6;
// A colour of 6 bytes followed by two 32-bit values, which the reader drops.
constexpr LONG kColorWithValuesBytes = 14;
constexpr LONG kFaceMax = 32;

LONG ReadFontValue(LONG handle, LONG* field) { return spReadWordInt(handle, field); }

LONG ReadFontByte(LONG handle, BYTE* field) { return spReadChar(handle, field); }

}  // namespace

extern "C" LONG spReadColorList(LONG handle, DWORD tag, spColorList* record) {
  if (record == nullptr) return SP_FAIL(engine_message::kDataMissing);
  LONG bytes = 0;
  if (LONG failed = spReadDword(handle, &bytes)) return failed;
  const int64_t left = BytesLeft(handle);
  // Held to what the stream has left before the array is allocated, so a damaged length cannot ask
  // for more entries than the file could supply.
  if (bytes < 0 || left < 0 || bytes > left) return SP_FAIL(engine_message::kReadFailed);
  const LONG entrySize = tag == spTag("HACA") ? kColorWithValuesBytes : kColorBytes;
  const LONG n = bytes / entrySize;
  // A caller's array takes what fits; a new one is made for all.
  LONG kept = n;
  if (record->colors != nullptr) {
    // A negative capacity counts as 0. With room for 4 and 10 entries in the file, 4 are kept.
    kept = std::min(n, std::max<LONG>(record->capacity, 0));
  } else if (n != 0) {
    // Allocated only when the caller brought no array; for an empty list the pointer stays null.
    record->colors = static_cast<qxColor*>(bxNewArrayPtrN(sizeof(qxColor), n));
    if (record->colors == nullptr) return SP_FAIL(engine_message::kNoMemory);
    record->capacity = n;
  }
  record->count = kept;
  // Runs over all n entries and not just the kept ones, so that the stream passes the whole list.
  for (LONG i = 0; i < n; ++i) {
    qxColor color{};
    if (LONG failed = spReadColor(handle, &color)) return failed;
    if (i < kept) record->colors[i] = color;
    if (entrySize == kColorWithValuesBytes) {
      LONG dropped = 0;
      if (LONG failed = spReadDword(handle, &dropped)) return failed;
      if (LONG failed = spReadDword(handle, &dropped)) return failed;
    }
  }
  // Bytes that make no whole entry are stepped over: 45 bytes of 14-byte entries give 3 entries
  // and a rest of 3.
  const LONG rest = bytes - n * entrySize;
  return rest == 0 ? 0 : spSetPos(handle, 1, rest);
}

extern "C" LONG spWriteColorList(LONG handle, const qxColor* colors, LONG count) {
  // A null pointer is fine for an empty list, which is written as a length of 0 alone.
  if (count < 0 || (count > 0 && colors == nullptr)) return SP_FAIL(engine_message::kDataMissing);
  if (LONG failed = spWriteDword(handle, count * kColorBytes)) return failed;
  for (LONG i = 0; i < count; ++i) {
    if (LONG failed = spWriteColor(handle, &colors[i])) return failed;
  }
  return 0;
}

extern "C" LONG spReadLogFont(LONG handle, LOGFONTA* logfont) {
  if (logfont == nullptr) return SP_FAIL(engine_message::kDataMissing);
  LONG length = 0;
  if (LONG failed = spReadDword(handle, &length)) return failed;
  // An empty record leaves the caller's font as it was, so defaults set beforehand survive.
  if (length == 0) return 0;
  // Parts may come in any order, and a missing one leaves its field unchanged. The end tag, not
  // the length, finishes the loop.
  while (true) {
    DWORD tag = 0;
    if (LONG failed = spReadTag(handle, &tag)) return failed;
    if (tag == kSpEndTag) return 0;
    // The writer's "NC" fields stand in the file as "SH".
    DWORD field = spFamilyOf(tag) == spFamily("SH") ? spWithFamily(tag, spFamily("NC")) : tag;
    LONG failed = 0;
    // The switch works on the translated tag, so a part read as "SHHI" lands in lfHeight. The
    // default branch passes on the tag as it was read.
    switch (field) {
      case spTag("NCHI"): failed = ReadFontValue(handle, &logfont->lfHeight); break;
      case spTag("NCWI"): failed = ReadFontValue(handle, &logfont->lfWidth); break;
      case spTag("NCES"): failed = ReadFontValue(handle, &logfont->lfEscapement); break;
      case spTag("NCOR"): failed = ReadFontValue(handle, &logfont->lfOrientation); break;
      case spTag("NCWT"): failed = ReadFontValue(handle, &logfont->lfWeight); break;
      case spTag("BYIT"): failed = ReadFontByte(handle, &logfont->lfItalic); break;
      case spTag("BYUN"): failed = ReadFontByte(handle, &logfont->lfUnderline); break;
      case spTag("BYST"): failed = ReadFontByte(handle, &logfont->lfStrikeOut); break;
      case spTag("BYCS"): failed = ReadFontByte(handle, &logfont->lfCharSet); break;
      case spTag("BYOP"): failed = ReadFontByte(handle, &logfont->lfOutPrecision); break;
      case spTag("BYCP"): failed = ReadFontByte(handle, &logfont->lfClipPrecision); break;
      case spTag("BYQL"): failed = ReadFontByte(handle, &logfont->lfQuality); break;
      case spTag("BYPF"): failed = ReadFontByte(handle, &logfont->lfPitchAndFamily); break;
      // The limit of 32 is the size of lfFaceName.
      case spTag("STFC"): failed = spReadStringMax(handle, logfont->lfFaceName, kFaceMax); break;
      default: failed = spTagPayloadSize(handle, tag); break;
    }
    if (failed) return failed;
  }
}

extern "C" LONG spWriteLogFont(LONG handle, const LOGFONTA* logfont) {
  if (logfont == nullptr) return SP_FAIL(engine_message::kDataMissing);
  LONG start = 0;
  if (LONG failed = spBeginLength(handle, &start)) return failed;
  // All values are widened to LONG so that one loop can write them; the tag's family then decides
  // the width in the file.
  const struct {
    DWORD tag;
    LONG value;
  } fields[] = {{spTag("NCHI"), logfont->lfHeight},        {spTag("NCWI"), logfont->lfWidth},
                {spTag("NCES"), logfont->lfEscapement},    {spTag("NCOR"), logfont->lfOrientation},
                {spTag("NCWT"), logfont->lfWeight},        {spTag("BYIT"), logfont->lfItalic},
                {spTag("BYUN"), logfont->lfUnderline},     {spTag("BYST"), logfont->lfStrikeOut},
                {spTag("BYCS"), logfont->lfCharSet},       {spTag("BYOP"), logfont->lfOutPrecision},
                {spTag("BYCP"), logfont->lfClipPrecision}, {spTag("BYQL"), logfont->lfQuality},
                {spTag("BYPF"), logfont->lfPitchAndFamily}};
  for (const auto& f : fields) {
    if (LONG failed = spWriteTag(handle, f.tag)) return failed;
    // "BY" parts take one byte, the rest a 16-bit word. A height of -12 goes out as FF F4 and
    // comes back as -12, because ReadFontValue reads it signed.
    const LONG failed = spFamilyOf(f.tag) == spFamily("BY") ? spWriteByte(handle, f.value) : spWriteWord(handle, f.value);
    if (failed) return failed;
  }
  char face[kFaceMax] = {};
  // Copies at most 31 characters and ends the name with a zero, so a name that fills the whole
  // field is cut by one.
  lstrcpynA(face, logfont->lfFaceName, kFaceMax);
  if (LONG failed = spWriteStringRecord(handle, spTag("STFC"), face)) return failed;
  if (LONG failed = spWriteTag(handle, kSpEndTag)) return failed;
  return spEndLength(handle, start);
}

extern "C" LONG spReadStyledColor(LONG handle, spStyledColor* record) {
  if (record == nullptr) return SP_FAIL(engine_message::kDataMissing);
  LONG length = 0;
  if (LONG failed = spReadDword(handle, &length)) return failed;
  if (length == 0) return 0;
  // spReadUByte stores a LONG, so the two single-byte fields pass through locals; reading straight
  // into the record would overwrite its neighbours.
  LONG second = 0, third = 0;
  if (LONG failed = spReadWord(handle, &record->first)) return failed;
  if (LONG failed = spReadUByte(handle, &second)) return failed;
  if (LONG failed = spReadUByte(handle, &third)) return failed;
  if (LONG failed = spReadWord(handle, &record->fourth)) return failed;
  record->second = static_cast<BYTE>(second);
  record->third = static_cast<BYTE>(third);
  // The colour closes a body of 2 + 1 + 1 + 2 + 6 = 12 bytes. It follows the file state like any
  // other colour, so its link is taken only outside older files.
  return spReadColor(handle, &record->color);
}

extern "C" LONG spReadArray(LONG handle, arrArray* array) {
  if (array == nullptr) return SP_FAIL(engine_message::kDataMissing);
  // Done before anything is read, so the array is initialised on every later return, including the
  // early ones.
  arrInit(array);
  LONG length = 0;
  if (LONG failed = spReadDword(handle, &length)) return failed;
  if (length == 0) return 0;
  DWORD tag = 0;
  if (LONG failed = spReadTag(handle, &tag)) return failed;
  if (tag != spTag("SHSH") && tag != spTag("SHLO")) return SP_FAIL(engine_message::kBadTag);
  WORD count = 0;
  if (LONG failed = spReadWord(handle, &count)) return failed;
  // The tag settles the element size: "SHSH" holds 16-bit and "SHLO" 32-bit values. A count of 3
  // thus needs 6 or 12 bytes, which are checked before the array is allocated.
  const LONG size = tag == spTag("SHSH") ? 2 : 4;
  const int64_t left = BytesLeft(handle);
  if (left < 0 || int64_t{count} * size > left) return SP_FAIL(engine_message::kReadFailed);
  if (count != 0 && !arrAlloc(array, count, 0, size)) return SP_FAIL(engine_message::kNoMemory);
  LONG result = 0;
  for (WORD i = 0; i < count && result == 0; ++i) {
    if (size == 2) {
      // The element goes through a local of exactly the array's element size, since arrAdd
      // receives only its address.
      WORD value = 0;
      result = spReadWord(handle, &value);
      if (result == 0) arrAdd(array, &value);
    } else {
      LONG value = 0;
      result = spReadDword(handle, &value);
      if (result == 0) arrAdd(array, &value);
    }
  }
  // The end tag is required even after a count of 0; without it the record counts as damaged.
  if (result == 0) result = spReadTag(handle, &tag);
  if (result == 0 && tag != kSpEndTag) result = SP_FAIL(engine_message::kBadTag);
  // From the allocation on, errors are gathered in result and meet here, so a partly filled array
  // is released in one place.
  if (result != 0) arrFree(array);
  return result;
}

extern "C" LONG spWriteArray(LONG handle, const void* elements, WORD family, LONG count) {
  // The family names the type behind the untyped pointer: "SH" means WORD elements and "LO" means
  // LONG. A wrong family would make the loop step through memory at the wrong width.
  if (family != spFamily("SH") && family != spFamily("LO")) return SP_FAIL(engine_message::kBadTag);
  // The count is stored as a 16-bit word, hence the limit of 65535. An empty array is refused
  // here, though spReadArray accepts one.
  if (elements == nullptr || count <= 0 || count > 0xFFFF) return SP_FAIL(engine_message::kDataMissing);
  LONG start = 0;
  if (LONG failed = spBeginLength(handle, &start)) return failed;
  const bool wide = family == spFamily("LO");
  if (LONG failed = spWriteTag(handle, wide ? spTag("SHLO") : spTag("SHSH"))) return failed;
  if (LONG failed = spWriteWord(handle, count)) return failed;
  for (LONG i = 0; i < count; ++i) {
    const LONG failed = wide ? spWriteDword(handle, static_cast<const LONG*>(elements)[i])
                             : spWriteWord(handle, static_cast<const WORD*>(elements)[i]);
    if (failed) return failed;
  }
  if (LONG failed = spWriteTag(handle, kSpEndTag)) return failed;
  return spEndLength(handle, start);
}
