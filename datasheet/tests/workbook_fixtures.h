// Workbooks for the import tests and the benchmark: a BIFF5 workbook with
// two worksheets and a chart sheet, in a compound file's "Book" stream.
#pragma once

#include <platform/ole.h>

#include "biff_builder.h"

#include <string>
#include <vector>

namespace dshtest {

// One worksheet's records after its BOF: built by the caller.
struct SheetPart {
  std::string name;
  BiffBuilder body;
  bool chart = false;
};

inline Bytes Biff5Font() {
  Bytes d;
  for (uint16_t v : {200, 0, 0x7FFF, 400, 0}) Put16(d, v);
  d.insert(d.end(), {0, 0, 0, 0, 5});
  PutText(d, "Arial");
  return d;
}

// BIFF5 XF: font, format, type word (style flag, parent), the used-
// attribute bits, and the rest zero.
inline Bytes Biff5Xf(uint16_t format, bool style, uint16_t parent, bool ownFormat) {
  Bytes d;
  Put16(d, 0);
  Put16(d, format);
  Put16(d, static_cast<uint16_t>((parent << 4) | (style ? 4 : 0) | 1));
  Put16(d, static_cast<uint16_t>(ownFormat ? 0x0400 : 0));
  Put32(d, 0);
  Put32(d, 0);
  return d;
}

// Globals with the fonts, the formats (ids from 164), the XFs (15 style
// XFs, then a cell XF for General and one per format), the sheets.
inline Bytes Biff5Workbook(const std::vector<std::string>& formats, std::vector<SheetPart> sheets) {
  auto build = [&](const std::vector<uint32_t>& positions) {
    BiffBuilder g;
    g.Bof(0x0809, 5);
    for (int i = 0; i < 5; ++i) g.Rec(0x0031, Biff5Font());
    Bytes general;
    Put16(general, 0);
    general.push_back(7);
    PutText(general, "General");
    g.Rec(0x041E, general);
    for (size_t i = 0; i < formats.size(); ++i) {
      Bytes f;
      Put16(f, static_cast<uint32_t>(164 + i));
      f.push_back(static_cast<uint8_t>(formats[i].size()));
      PutText(f, formats[i]);
      g.Rec(0x041E, f);
    }
    for (int i = 0; i < 15; ++i) g.Rec(0x00E0, Biff5Xf(0, true, 0xFFF, false));
    g.Rec(0x00E0, Biff5Xf(0, false, 0, true));
    for (size_t i = 0; i < formats.size(); ++i) g.Rec(0x00E0, Biff5Xf(static_cast<uint16_t>(164 + i), false, 0, true));
    Bytes style;
    Put16(style, 0x8000);
    style.push_back(0);
    style.push_back(0xFF);
    g.Rec(0x0293, style);
    for (size_t i = 0; i < sheets.size(); ++i) {
      Bytes d;
      Put32(d, positions.empty() ? 0 : positions[i]);
      d.push_back(0);
      d.push_back(sheets[i].chart ? 2 : 0);
      d.push_back(static_cast<uint8_t>(sheets[i].name.size()));
      PutText(d, sheets[i].name);
      g.Rec(0x0085, d);
    }
    g.Eof();
    return g.bytes;
  };
  std::vector<Bytes> parts;
  for (SheetPart& s : sheets) {
    BiffBuilder p;
    p.Bof(0x0809, s.chart ? 0x20 : 0x10);
    p.bytes.insert(p.bytes.end(), s.body.bytes.begin(), s.body.bytes.end());
    p.Eof();
    parts.push_back(p.bytes);
  }
  std::vector<uint32_t> positions;
  uint32_t at = static_cast<uint32_t>(build({}).size());
  for (const Bytes& p : parts) {
    positions.push_back(at);
    at += static_cast<uint32_t>(p.size());
  }
  Bytes all = build(positions);
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The XF index of format i of Biff5Workbook (-1: General).
inline uint16_t Biff5XfOf(int format) { return static_cast<uint16_t>(16 + format); }

// Writes the stream as "Book" of a new compound file; false on failure.
inline bool WriteCompoundBook(const std::string& path, const Bytes& book) {
  std::vector<WCHAR> wide(path.begin(), path.end());
  wide.push_back(0);
  IStorage* storage = nullptr;
  if (FAILED(StgCreateDocfile(wide.data(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &storage)))
    return false;
  static const WCHAR kBook[] = {'B', 'o', 'o', 'k', 0};
  IStream* stream = nullptr;
  bool ok = SUCCEEDED(storage->CreateStream(kBook, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream));
  if (ok) {
    ULONG written = 0;
    ok = SUCCEEDED(stream->Write(book.data(), static_cast<ULONG>(book.size()), &written)) && written == book.size();
    stream->Release();
  }
  ok = SUCCEEDED(storage->Commit(STGC_DEFAULT)) && ok;
  storage->Release();
  return ok;
}

}  // namespace dshtest
