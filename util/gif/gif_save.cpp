// bxSaveFileImage_GIF: turns the request records into frames on a common
// or per-frame palette, with transparency as index 0, and writes the file.
#include <qndul50/colorreduce.h>
#include <qndul50/gif.h>
#include <qndul50/halftone.h>
#include <qndul50/streams.h>

#include <platform/gdi/drawing_objects.h>

#include "dib/dib_block.h"
#include "gif/gif_error.h"
#include "gif/gif_file.h"

#include <memory>
#include <new>
#include <utility>

using namespace qnd::gif;

namespace {

// Turns a chain of request records into frame descriptions, builds the whole GIF in memory and
// then writes it to the stream. Save checks the records and fills a Work and a Frame for each, at
// matching positions in two vectors. Several records, or one keyed by colour, go through
// SharePalette, which works on copies and points the frames at them. Those copies belong to the
// Work entries, which must therefore outlive the call to WriteFile.
struct DibDeleter {
  void operator()(void* dib) const { bxFreeDibBlock(dib); }
};
using DibPtr = std::unique_ptr<void, DibDeleter>;

// Owns a drawing object (a palette or a mask bitmap) of the layer.
class GdiPtr {
 public:
  GdiPtr() = default;
  explicit GdiPtr(HGDIOBJ object) : object_(object) {}
  GdiPtr(GdiPtr&& other) noexcept : object_(std::exchange(other.object_, 0)) {}
  GdiPtr& operator=(GdiPtr&& other) noexcept {
    // Emptying the other side first makes self-assignment harmless: reset then finds nothing to
    // delete and puts the handle back.
    reset(std::exchange(other.object_, 0));
    return *this;
  }
  ~GdiPtr() { reset(); }
  void reset(HGDIOBJ object = 0) {
    if (object_) DeleteObject(object_);
    object_ = object;
  }
  HGDIOBJ get() const { return object_; }
  explicit operator bool() const { return object_ != 0; }

 private:
  HGDIOBJ object_ = 0;
};

// What one record asks of its frame beyond the file description.
struct Work {
  // The caller's picture, not owned; conversions are made on copy instead.
  bxPackedDib source = nullptr;
  DibPtr copy;
  GdiPtr mask;
  bool byColor = false;
  // Either a 24-bit colour or an index offset by BXKEY_INDEX; it has meaning only while keyed is
  // set.
  DWORD key = 0;
  bool keyed = false;
};

LONG Depth(bxPackedDib dib) {
  BITMAPINFOHEADER header{};
  bxDibInfo(dib, &header);
  return header.biBitCount;
}

// The reduced palette with as many black entries put in front as its first
// two entries have colours brighter than near-black.
GdiPtr FrontBlack(HPALETTE palette) {
  std::vector<PALETTEENTRY> entries = qnd::dib::PaletteEntries(palette);
  // If the first two entries are both bright, two blacks go in front; if one is, a single black
  // does. Either way a full-length palette starts with two dark entries, so index 0 can serve for
  // transparency.
  int shift = 0;
  for (size_t i = 0; i < 2 && i < entries.size(); ++i)
    if (entries[i].peRed > 8 || entries[i].peGreen > 8 || entries[i].peBlue > 8) ++shift;
  entries.insert(entries.begin(), shift, PALETTEENTRY{0, 0, 0, 0});
  // A palette of 254 entries grows to 256 at most, so this cuts nothing from one of that size.
  if (entries.size() > 256) entries.resize(256);
  return GdiPtr(qnd::dib::NewPalette(entries));
}

// Common palette work for animations and colour-keyed pictures.
int SharePalette(std::vector<Work>& work, File& file) {
  // Each way out below ends the context, also on failure; a new early return must do the same.
  bxColorReduce* context = bxStartColorReduce();
  if (!context) return kNoMemory;
  for (Work& w : work) {
    w.copy.reset(bxCopyDib(w.source));
    if (!w.copy) {
      bxEndColorReduce(context, 0);
      return kNoMemory;
    }
    if (w.keyed) {
      // The call gets the address of the handle and can change it, so the smart pointer lets go
      // first and afterwards adopts whatever the handle holds.
      bxPackedDib copy = w.copy.release();
      HBITMAP mask = 0;
      RECT bounds;
      const BOOL made = bxMaskFromDIB(&copy, w.key, BXMFD_BLACKEN, &mask, &bounds);
      w.copy.reset(copy);
      if (!made || !mask || !w.copy) {
        if (mask) DeleteObject(mask);
        bxEndColorReduce(context, 0);
        return kNotMade;
      }
      w.mask.reset(mask);
    }
    // Added after masking, so the estimate and the palette reflect the copy as the mask call left
    // it.
    bxAddColorReduceDib(context, w.copy.get());
  }
  GdiPtr common;
  // An estimate of 512 still leads to one palette for all frames, while 513 gives each frame its
  // own table. A failed reduction also leaves common empty and takes the second way.
  if (bxEstimateColorReduce(context, 10) < 513) {
    GdiPtr reduced(bxEndColorReduce(context, 254));
    if (reduced) common = FrontBlack(static_cast<HPALETTE>(reduced.get()));
  } else {
    bxEndColorReduce(context, 0);
  }
  for (size_t i = 0; i < work.size(); ++i) {
    Work& w = work[i];
    Frame& frame = file.frames[i];
    // A common palette forces a conversion of all copies, even 8-bit ones, because their indices
    // must refer to the same table. Otherwise those of 8 bits or fewer keep their own colours.
    if (common || Depth(w.copy.get()) > 8) {
      GdiPtr own(common ? 0 : bxCreateBIPalette(w.copy.get()));
      HPALETTE palette = static_cast<HPALETTE>(common ? common.get() : own.get());
      DibPtr converted(bxDib24toDib8(w.copy.get(), nullptr, palette, FALSE));
      if (!converted) return kNoMemory;
      w.copy = std::move(converted);
    }
    if (w.mask) {
      if (!dib8MakeTransparent(w.copy.get(), static_cast<HBITMAP>(w.mask.get()), DIB8_KEEPINDICES)) return kNotMade;
      frame.transparent = true;
      // Replaces the index taken from the record, which referred to the picture before conversion.
      frame.transparentIndex = 0;
    }
    frame.localTable = !common;
    // Set last, since the conversion above replaces the copy and frees the earlier one.
    frame.dib = w.copy.get();
  }
  return kOk;
}

int Save(LONG stream, bxImageRequest* first) {
  std::vector<bxImageRequest*> records;
  // The records lie in one array, and the last must lack BXIR_MORE, as nothing else ends the walk.
  for (bxImageRequest* r = first;; ++r) {
    records.push_back(r);
    if (!(r->flags & BXIR_MORE)) break;
  }
  File file;
  file.loop = (first->flags & BXIR_LOOP) != 0;
  // With transparency requested, the colour may be the key instead of a background, so it is not
  // used as one.
  if ((first->flags & BXIR_COLOR) && !(first->flags & BXIR_TRANSPARENT)) file.background = first->color;
  std::vector<Work> work(records.size());
  for (size_t i = 0; i < records.size(); ++i) {
    const bxImageRequest& r = *records[i];
    if (!bxDIBAccessPTR(r.dib, FALSE)) return kBadPosition;
    BITMAPINFOHEADER header{};
    bxDibInfo(r.dib, &header);
    Frame frame;
    frame.dib = r.dib;
    frame.interlaced = header.biHeight > 7 && (r.flags & BXIR_INTERLACE);
    Work& w = work[i];
    w.source = r.dib;
    if (r.flags & BXIR_TRANSPARENT) {
      if (r.transparentIndex >= 0) {
        frame.transparent = true;
        frame.transparentIndex = static_cast<BYTE>(r.transparentIndex);
        w.key = BXKEY_INDEX + (static_cast<DWORD>(r.transparentIndex) & 0xFFFF);
      } else {
        if (!(r.flags & BXIR_COLOR)) return kNotMade;
        w.byColor = true;
        w.key = r.color & 0x00FFFFFF;
      }
      w.keyed = true;
    }
    // Milliseconds become hundredths, rounded down and capped to fit a word: 125 gives 12.
    if (r.flags & BXIR_DELAY) frame.delay = static_cast<WORD>(std::min<DWORD>(r.delay / 10, 0xFFFF));
    if (r.flags & BXIR_POSITION) {
      frame.x = static_cast<WORD>(r.x);
      frame.y = static_cast<WORD>(r.y);
    }
    file.frames.push_back(frame);
  }
  // A single picture keyed by index skips this, as its own index can be written directly.
  if (records.size() > 1 || work.front().byColor) {
    if (const int code = SharePalette(work, file); code != kOk) return code;
  } else if (Depth(first->dib) > 8) {
    work.front().copy.reset(bxDib24toDib8(first->dib, nullptr, 0, FALSE));
    if (!work.front().copy) return kNoMemory;
    file.frames.front().dib = work.front().copy.get();
  }
  std::vector<BYTE> bytes;
  // Nothing reaches the stream until the complete file exists, so a refused frame leaves it
  // unwritten.
  if (const int code = WriteFile(file, bytes); code != kOk) return code;
  if (bxLwrite(stream, bytes.data(), static_cast<LONG>(bytes.size())) != static_cast<LONG>(bytes.size()))
    return kNotMade;
  return kOk;
}

}  // namespace

extern "C" LONG bxSaveFileImage_GIF(LONG stream, bxImageRequest* first) {
  if (!first) return BXIR_FAILED;
  try {
    return ResultOf(Save(stream, first));
  } catch (const std::bad_alloc&) {
    return ResultOf(kNoMemory);
  }
}
