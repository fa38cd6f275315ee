// Link items: their stored bytes, the cell range and number they carry, and
// the measuring of objects kept in the older stream form.
#include "oleitem/spread_ole_item.h"

#include "document/spread_doc.h"

#include <algorithm>
#include <string>

// Keeps link items as the bytes they were read from and extracts only what the sheet needs. A
// serialised link arrives whole, and its range and number are taken from its end. An older-form
// object is walked part by part, which finds where it stops and collects its bytes in m_stored on
// the way.
IMPLEMENT_DYNAMIC(bxCSpreadOleItem, CDocItem)

namespace {

// Builds the value from little-endian bytes whatever the host's byte order: 34 12 00 00 gives
// 0x1234.
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

// Reads the parts of an object in the older stream form, keeping every byte.
class Ole1Reader {
 public:
  Ole1Reader(CFile& file, std::vector<uint8_t>& out) : file_(file), out_(out) {}

  uint32_t Dword() {
    uint8_t b[4];
    Take(b, 4);
    return U32(b);
  }
  std::string String() {
    const uint32_t length = Dword();
    std::string text;
    Skip(length, &text);
    return text;
  }
  // Works in chunks of at most 4096 bytes, so a damaged length fails when the file runs out
  // instead of asking for one huge buffer first.
  void Skip(uint32_t count, std::string* keep = nullptr) {
    uint8_t chunk[4096];
    while (count > 0) {
      const UINT want = std::min<uint32_t>(count, sizeof chunk);
      Take(chunk, want);
      if (keep) keep->append(reinterpret_cast<const char*>(chunk), want);
      count -= want;
    }
  }

 private:
  void Take(uint8_t* buffer, UINT count) {
    // A short read means the object is cut off. The throw comes before the append, so m_stored
    // receives complete reads only.
    if (file_.Read(buffer, count) != count) throw -96;
    out_.insert(out_.end(), buffer, buffer + count);
  }

  CFile& file_;
  std::vector<uint8_t>& out_;
};

constexpr uint32_t kLinked = 1;
constexpr uint32_t kEmbedded = 2;
constexpr uint32_t kStatic = 3;
constexpr uint32_t kPresentation = 5;

void ReadPresentation(Ole1Reader& in) {
  in.Dword();  // version
  const uint32_t format = in.Dword();
  if (format == 0) return;
  if (format != kPresentation) throw -96;
  const std::string name = in.String();
  // Cut at the first null, because a stored length that counts the terminator would make the
  // comparisons below fail.
  const std::string kind(name.c_str());
  if (kind == "METAFILEPICT" || kind == "BITMAP" || kind == "DIB") {
    in.Dword();
    in.Dword();
  } else {
    // A zero is followed by a string that has to be consumed too; any other value stands alone.
    if (in.Dword() == 0) in.String();
  }
  in.Skip(in.Dword());
}

}  // namespace

BOOL bxCSpreadOleItem::FreezeLink() {
  if (auto* doc = dynamic_cast<bxCSpreadsheetDoc*>(m_pDocument)) doc->RemoveItem(this);
  return TRUE;
}

void bxCSpreadOleItem::LoadSerialized(std::vector<uint8_t> bytes) {
  m_origin = Origin::Link;
  m_stored = std::move(bytes);
  // Too short to hold the range and number: the bytes are kept and both fields stay as they were.
  if (m_stored.size() < 20) return;
  // In a 120-byte item the range takes bytes 100 to 115 and the link number bytes 116 to 119.
  const uint8_t* tail = m_stored.data() + m_stored.size() - 20;
  m_range = {static_cast<int32_t>(U32(tail)), static_cast<int32_t>(U32(tail + 4)), static_cast<int32_t>(U32(tail + 8)),
             static_cast<int32_t>(U32(tail + 12))};
  m_linkNumber = U32(tail + 16);
}

int bxCSpreadOleItem::LoadOle1Item(CFile& file) {
  try {
    Ole1Reader in(file, m_stored);
    in.Dword();  // version
    const uint32_t format = in.Dword();
    if (format != kLinked && format != kEmbedded && format != kStatic) return -96;
    // A static object ends after its data, with no topic, item or presentation to read.
    if (format == kStatic) {
      in.String();
      in.Dword();
      in.Dword();
      in.Skip(in.Dword());
      return 0;
    }
    in.String();  // class
    in.String();  // topic
    in.String();  // item
    if (format == kEmbedded) {
      in.Skip(in.Dword());
    } else {
      in.String();  // network name
      in.Dword();
      in.Dword();  // update option
    }
    ReadPresentation(in);
    return 0;
  } catch (int code) {
    return code;
  } catch (CFileException&) {
    return -96;
  }
}
