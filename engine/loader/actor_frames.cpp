// Actor frame records: the header pass records the frame's values and where
// its data lies; the data pass reads its bits, masks and DIB.
#include <platform/gdi.h>
#include <platform/memory.h>
#include <qndul50/halftone.h>
#include <qndul50/streams.h>

#include "loader/dib16.h"
#include "loader/flburst.h"
#include "loader/record_io.h"
#include "services/services.h"
#include "spfileio/spfileio.h"
#include "spmacfl/spmacfl.h"

using namespace flburst;

namespace {

// Reads an actor frame record in two passes over the same tags. The header pass takes the small
// values through ReadHeaderTag, skips the pixels and records where the record starts; a data pass
// from that start builds the DIB and mask through ReadDataTag, after which MaskDib works the mask
// into the DIB. For a memory file the header pass runs the data pass itself at once and then puts
// the stream back behind the record.
bool Empty(const RECT& r) { return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0; }

bool InMemoryFile(LONG stream) {
  bxFileDesc desc{};
  return bxFileDescFromHandle(stream, &desc) && desc.fileName[0] == '\0' && desc.memory != nullptr;
}

// The word is reread as signed, so 0xFFFE gives -2. The value is written even when the read fails,
// so the caller has to look at the status.
LONG ReadShort(LONG stream, SHORT* value) {
  WORD word = 0;
  const LONG failed = spReadWord(stream, &word);
  *value = static_cast<SHORT>(word);
  return failed;
}

LONG ReadWordInto(LONG stream, LONG* value) { return spReadWordInt(stream, value); }

LONG ReadHeaderTag(LONG stream, DWORD tag, qxMediaInstance* frame) {
  switch (tag) {
    case spTag("CLAC"): return spReadColor(stream, &frame->transparent);
    case spTag("NCKD"):
    // Both tags set the same field, so the later one in the record wins.
    case spTag("SHKD"): return ReadWordInto(stream, &frame->kind);
    case spTag("SHRN"): return ReadWordInto(stream, &frame->secondValue);
    case spTag("REEX"): return spReadRect(stream, &frame->rect);
    case spTag("SHOX"): return ReadShort(stream, &frame->offsets[0]);
    case spTag("SHRX"): return ReadShort(stream, &frame->offsets[1]);
    case spTag("SHOY"): return ReadShort(stream, &frame->offsets[2]);
    case spTag("SHRY"): return ReadShort(stream, &frame->offsets[3]);
    case spTag("LODY"): return spReadDword(stream, &frame->delay);
    // Bit arrays and DIBs skipped here are sized like those read.
    case spTag("HABA"):
    case spTag("PRBA"):
    case spTag("DBCL"):
      if (LONG failed = PeekBlockFits(stream)) return failed;
      return spTagPayloadSize(stream, tag);
    default: return spTagPayloadSize(stream, tag);
  }
}

// The frame owns its DIB: the old block is freed and the new one becomes the frame's to free.
void ReplaceDib(qxMediaInstance* frame, HGLOBAL dib) {
  if (frame->dib != 0) GlobalFree(frame->dib);
  frame->dib = dib;
}

void ReplaceMask(qxMediaInstance* frame, HBITMAP mask) {
  // The same handle may be given again; deleting it then would leave the frame with a dead mask.
  if (frame->mask != 0 && frame->mask != mask) DeleteObject(frame->mask);
  frame->mask = mask;
}

// The pixmap header is what the HAPM tag has filled in so far, so that tag has to come before the
// bits that are built with it.
LONG ReadDataTag(LONG stream, DWORD tag, qxMediaInstance* frame, const spPixMapRecord& header, HPALETTE palette) {
  switch (tag) {
    case spTag("HABA"):
    case spTag("PRBA"): {
      if (LONG failed = PeekBlockFits(stream)) return failed;
      HGLOBAL bits = 0;
      LONG size = 0;
      if (LONG failed = spReadGlobalBlock(stream, &bits, &size)) return failed;
      void* dib = engine::files().spBuildDib(bits, size, &header, palette);
      if (dib == nullptr) return FLB_FAIL(engine_message::kNoMemory);
      ReplaceDib(frame, GlobalHandle(dib));
      return 0;
    }
    case spTag("RGMK"): {
      HBITMAP mask = 0;
      // A copy goes to the reader, so the frame's own rectangle is intact for working out the
      // size: 10, 20, 110, 70 becomes 0, 0, 100, 50.
      RECT rect = frame->rect;
      if (LONG failed = spReadRegionMaskFrom(stream, &mask, &rect, TRUE)) return failed;
      ReplaceMask(frame, mask);
      // The mask is made at the frame's place; the frame keeps only its size.
      frame->rect = RECT{0, 0, frame->rect.right - frame->rect.left, frame->rect.bottom - frame->rect.top};
      return 0;
    }
    case spTag("BMMK"): {
      // Starting from the present handle keeps the frame's mask if the reader leaves the variable
      // untouched.
      HBITMAP mask = frame->mask;
      if (LONG failed = flbReadBitmapMask(stream, &mask, FALSE)) return failed;
      frame->mask = mask;
      return 0;
    }
    case spTag("DBCL"): {
      // Read into a local first, so a failed read leaves the frame with the DIB it had.
      HGLOBAL dib = 0;
      if (LONG failed = flbReadDib(stream, &dib)) return failed;
      ReplaceDib(frame, dib);
      return 0;
    }
    default: return spTagPayloadSize(stream, tag);
  }
}

// A masked frame's DIB at 16 bits, its clear pixels 0 and its opaque black
// pixels lifted off 0, so that 0 alone means transparent. A compressed DIB,
// or a mask of another size than the DIB, leaves the DIB as read.
LONG MaskDib(qxMediaInstance* frame) {
  if (frame->dib == 0) return 0;
  auto* dib = static_cast<bxPackedDib>(GlobalLock(frame->dib));
  BITMAPINFOHEADER info{};
  const bool plain = bxDibInfo(dib, &info) && info.biCompression == BI_RGB;
  bxPackedDib masked = plain ? flbDibTo16Bits(dib) : nullptr;
  GlobalUnlock(frame->dib);
  // This test must come before the one for null: a compressed DIB also has no converted copy, and
  // would otherwise be reported as lack of memory.
  if (!plain) return 0;
  if (masked == nullptr) return FLB_FAIL(engine_message::kNoMemory);
  // On a refusal the converted copy is dropped and the frame keeps its first DIB, which counts as
  // success.
  if (!dib8MakeTransparent(masked, frame->mask, 0)) {
    bxFreeDibBlock(masked);
    return 0;
  }
  ReplaceDib(frame, GlobalHandle(masked));
  return 0;
}

}  // namespace

LONG flbReadActorFrame(LONG stream, qxMediaInstance* frame, LONG pass, HPALETTE palette) {
  if (frame == nullptr) return FLB_FAIL(engine_message::kDataMissing);
  // Taken before the size is read, because a data pass starts again from the size field.
  LONG start = 0;
  if (LONG failed = spGetPos(stream, &start)) return failed;
  LONG size = 0;
  if (LONG failed = ReadRecordSize(stream, &size)) return failed;
  if (size == 0) return 0;
  spPixMapRecord header{};
  for (;;) {
    DWORD tag = 0;
    if (LONG failed = spReadTag(stream, &tag)) return failed;
    if (tag == kSpEndTag) break;
    LONG failed = 0;
    // Handled in both passes, since the data pass starts with a blank header. The bounds serve as
    // the frame's rectangle only while that is all zero, so an earlier REEX is kept.
    if (tag == spTag("HAPM")) {
      failed = spReadPixMapFrom(stream, &header);
      if (failed == 0 && Empty(frame->rect)) frame->rect = header.bounds;
    } else {
      failed = pass == kHeaderPass ? ReadHeaderTag(stream, tag, frame) : ReadDataTag(stream, tag, frame, header, palette);
    }
    if (failed != 0) return failed;
  }
  if (pass != kHeaderPass) {
    // Without a mask the frame keeps its transparent colour and the DIB stays in the form it was
    // read in.
    if (frame->mask == 0) return 0;
    // Transparency comes from the mask from now on.
    frame->transparent = qxColor{};
    return MaskDib(frame);
  }
  flbSetMediaLocation(&frame->state, nullptr, nullptr, media_kind::kActorFrame, stream, start, FALSE);
  if (!InMemoryFile(stream)) return 0;
  LONG end = 0;
  if (LONG failed = spGetPos(stream, &end)) return failed;
  if (LONG failed = SeekTo(stream, start)) return failed;
  // The inner call is a data pass, so it returns before this point and cannot nest further.
  if (flbReadActorFrame(stream, frame, kDataPass, palette) != 0) return FLB_FAIL(engine_message::kCannotLoadResource);
  // Flags of 0x0084 become 0x0012: loaded and load-at-once set, reloadable and copy-on-save
  // cleared.
  frame->state.flags = (frame->state.flags | media_flag::kLoaded | media_flag::kLoadAtOnce) &
                       ~(media_flag::kReloadable | media_flag::kCopyOnSave);
  return SeekTo(stream, end);
}
