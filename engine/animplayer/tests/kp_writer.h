// Builds animation files byte by byte for the tests: chunks with their
// lengths patched when they close, and field records of every value type.
#pragma once

#include "animplayer/kp_reader.h"

#include <platform/memory.h>
#include <qndul50/compress.h>
#include <qndul50/streams.h>

#include <cstring>
#include <string>
#include <vector>

namespace kptest {

// A chunk is a four-letter tag, a 32-bit length and a body; a field is two type letters, two id
// letters and a value. Calls return the writer so that they chain, and each begin needs its own
// end, the innermost chunk closing first.
class Writer {
 public:
  Writer& begin(const char* tag) {
    tag4(tag);
    // Remembers where the length goes before the placeholder is written.
    open_.push_back(bytes_.size());
    u32(0);
    return *this;
  }
  Writer& end() {
    size_t at = open_.back();
    open_.pop_back();
    // The length leaves out the tag and itself. A chunk at offset 0 with a dw record and done has
    // its length at 4 and ends at 20, so 20 - 4 - 4 = 12 is stored.
    put32(at, static_cast<uint32_t>(bytes_.size() - at - 4));
    return *this;
  }
  // A chunk header with a stated length, whatever follows.
  Writer& header(const char* tag, uint32_t length) {
    // Nothing is pushed on open_, so no end belongs to this header and the stated length stays as
    // given.
    tag4(tag);
    return u32(length);
  }
  Writer& u8(uint8_t v) {
    bytes_.push_back(v);
    return *this;
  }
  // Low byte first, whatever the host's byte order; u32 is built on this.
  Writer& u16(uint16_t v) { return u8(v & 0xFF).u8(v >> 8); }
  Writer& u32(uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
  Writer& raw(const std::vector<uint8_t>& data) {
    bytes_.insert(bytes_.end(), data.begin(), data.end());
    return *this;
  }

  Writer& by(const char* id, char v) { return record("by", id).u8(static_cast<uint8_t>(v)); }
  Writer& wd(const char* id, uint16_t v) { return record("wd", id).u16(v); }
  Writer& wl(const char* id, const char* letters) { return record("wd", id).u8(letters[0]).u8(letters[1]); }
  Writer& dw(const char* id, uint32_t v) { return record("dw", id).u32(v); }
  Writer& pt(const char* id, int16_t x, int16_t y) { return record("pt", id).u16(x).u16(y); }
  Writer& rc(const char* id, int16_t l, int16_t t, int16_t r, int16_t b) {
    return record("rc", id).u16(l).u16(t).u16(r).u16(b);
  }
  Writer& ps(const char* id, const std::string& text) { return text8("ps", id, text); }
  Writer& fn(const char* id, const std::string& text) { return text8("fn", id, text); }
  Writer& nn(const char* id) { return record("nn", id); }
  Writer& td(const char* id, const std::vector<uint8_t>& data) {
    return record("td", id).u32(static_cast<uint32_t>(data.size())).raw(data);
  }
  // The inner writer's chunks must be closed by now, as its bytes are copied with whatever lengths
  // they hold.
  Writer& td(const char* id, const Writer& chunk) { return td(id, chunk.bytes()); }
  // A "tz" record: one implode block of the stream layer.
  Writer& tz(const char* id, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> block = Packed(data);
    return record("tz", id).u32(static_cast<uint32_t>(block.size())).raw(block);
  }
  Writer& done() { return nn("dn"); }

  const std::vector<uint8_t>& bytes() const { return bytes_; }

  static std::vector<uint8_t> Packed(const std::vector<uint8_t>& data) {
    LONG h = bxOpenMemFileEx(nullptr, BXF_WRITE, 0);
    // Compression has to be switched on before the first write.
    bxFileCompressed(h, BX_COMPRESS_IMPLODE);
    bxHwrite(h, data.data(), static_cast<LONG>(data.size()));
    HGLOBAL memory = 0;
    // Closing finishes the stream and hands its memory block to this function, which copies the
    // bytes out and frees it.
    bxClose(h, &memory);
    const auto* p = static_cast<const uint8_t*>(GlobalLock(memory));
    std::vector<uint8_t> out(p, p + GlobalSize(memory));
    GlobalUnlock(memory);
    GlobalFree(memory);
    return out;
  }

 private:
  Writer& tag4(const char* tag) {
    for (int i = 0; i < 4; ++i) u8(static_cast<uint8_t>(tag[i]));
    return *this;
  }
  Writer& record(const char* type, const char* id) {
    return u8(type[0]).u8(type[1]).u8(id[0]).u8(id[1]);
  }
  Writer& text8(const char* type, const char* id, const std::string& text) {
    // The length is a single byte, so a text may have at most 255 characters.
    record(type, id).u8(static_cast<uint8_t>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
  }
  void put32(size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<uint8_t>(v >> (8 * i));
  }

  std::vector<uint8_t> bytes_;
  std::vector<size_t> open_;
};

// A stream over the bytes for the duration of a test.
class MemoryStream {
 public:
  explicit MemoryStream(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {
    // Opened on the member, since the parameter has been moved from. The stream reads this buffer
    // in place, so the vector must not change while it is open.
    handle_ = bxOpenMemFileEx(bytes_.data(), BXF_MEMPTR, static_cast<LONG>(bytes_.size()));
  }
  ~MemoryStream() {
    // A handle of -1 is a failed open. The destructor's body runs before bytes_ is destroyed, so
    // the stream closes while its buffer still exists.
    if (handle_ != -1) bxClose(handle_, nullptr);
  }
  MemoryStream(const MemoryStream&) = delete;
  MemoryStream& operator=(const MemoryStream&) = delete;
  LONG handle() const { return handle_; }

 private:
  std::vector<uint8_t> bytes_;
  LONG handle_;
};

inline bool ReadBytes(const std::vector<uint8_t>& bytes, kp::File& file, bool headerOnly = false) {
  MemoryStream stream(bytes);
  return kp::ReadMovie(stream.handle(), kp::ReadOptions{headerOnly}, file);
}

// A movie of the parts given: VERS and PREF, then RSRC with `resources` and
// SEEN with `scene` as their bodies.
inline std::vector<uint8_t> Movie(const Writer& resources, const Writer& scene) {
  // Both bodies go in unchanged, so a caller adds its own done records to them. BXKT closes last
  // and its length covers the four inner chunks.
  Writer w;
  w.begin("BXKT");
  w.begin("VERS").dw("vr", 0x20000).done().end();
  w.begin("PREF").pt("ex", 64, 48).done().end();
  w.begin("RSRC").raw(resources.bytes()).end();
  w.begin("SEEN").raw(scene.bytes()).end();
  w.end();
  return w.bytes();
}

}  // namespace kptest
