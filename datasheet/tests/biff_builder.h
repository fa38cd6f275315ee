// Builds BIFF and WK1 record streams for the import tests and fuzz seeds.
#pragma once

#include "fixtures.h"

#include <string>

namespace dshtest {

// Assembles a record stream in memory for the importers to read. The cell methods build a payload
// from a common cell header and their own content, then pass it to Rec, which appends it to bytes
// as a framed record. Each call returns the builder, so calls chain, and records stand in the
// stream in call order. Order, matching dimensions and the closing Eof are left to the caller.
class BiffBuilder {
 public:
  BiffBuilder& Rec(uint16_t type, const Bytes& data) {
    Record(bytes, type, data);
    return *this;
  }
  // BOF of a version (0x0009, 0x0209, 0x0409, 0x0809) and substream type.
  BiffBuilder& Bof(uint16_t type, uint16_t substream) {
    Bytes d;
    // Only type 0x0809 has the longer form: version 0x0500 and four more bytes, 8 in all instead
    // of 4.
    Put16(d, type == 0x0809 ? 0x0500 : 0x0002);
    Put16(d, substream);
    if (type == 0x0809) Put32(d, 0);
    return Rec(type, d);
  }
  BiffBuilder& Eof() { return Rec(0x000A, {}); }
  BiffBuilder& Dimensions(uint16_t firstRow, uint16_t lastRowPlus1, uint16_t firstColumn, uint16_t lastColumnPlus1,
                          uint16_t type = 0x0200) {
    Bytes d;
    for (uint16_t v : {firstRow, lastRowPlus1, firstColumn, lastColumnPlus1}) Put16(d, v);
    // The 0x0200 form ends with an extra word, 10 bytes in all; with type 0x0000 the payload is
    // the four limits alone.
    if (type == 0x0200) Put16(d, 0);
    return Rec(type, d);
  }
  // BIFF3+ cells with an XF index.
  BiffBuilder& Number(uint16_t row, uint16_t column, uint16_t xf, double value) {
    Bytes d = Cell(row, column, xf);
    PutF64(d, value);
    return Rec(0x0203, d);
  }
  BiffBuilder& Label(uint16_t row, uint16_t column, uint16_t xf, const std::string& text) {
    Bytes d = Cell(row, column, xf);
    Put16(d, static_cast<uint32_t>(text.size()));
    PutText(d, text);
    return Rec(0x0204, d);
  }
  // Takes the value already encoded: bit 0 means divided by 100, bit 1 means the upper 30 bits are
  // an integer.
  BiffBuilder& Rk(uint16_t row, uint16_t column, uint16_t xf, uint32_t rk) {
    Bytes d = Cell(row, column, xf);
    Put32(d, rk);
    return Rec(0x027E, d);
  }
  // BIFF2 cells: three attribute bytes, the format in the second.
  BiffBuilder& Number2(uint16_t row, uint16_t column, uint8_t format, double value) {
    Bytes d = Cell2(row, column, format);
    PutF64(d, value);
    return Rec(0x0003, d);
  }
  BiffBuilder& Integer2(uint16_t row, uint16_t column, uint16_t value) {
    Bytes d = Cell2(row, column, 0);
    Put16(d, value);
    return Rec(0x0002, d);
  }
  BiffBuilder& Label2(uint16_t row, uint16_t column, const std::string& text) {
    Bytes d = Cell2(row, column, 0);
    // The length is a single byte here, so the text may have at most 255 characters.
    d.push_back(static_cast<uint8_t>(text.size()));
    PutText(d, text);
    return Rec(0x0004, d);
  }
  size_t Size() const { return bytes.size(); }

  Bytes bytes;

 private:
  static Bytes Cell(uint16_t row, uint16_t column, uint16_t xf) {
    Bytes d;
    Put16(d, row);
    Put16(d, column);
    Put16(d, xf);
    return d;
  }
  static Bytes Cell2(uint16_t row, uint16_t column, uint8_t format) {
    Bytes d;
    Put16(d, row);
    Put16(d, column);
    d.push_back(0);
    d.push_back(format);
    d.push_back(0);
    return d;
  }
};

// A WK1 cell record: format byte, column, row, content.
inline Bytes LotusCell(uint16_t column, uint16_t row, const Bytes& content) {
  // Column comes before row, the reverse of the BIFF cells above: LotusCell(1, 2, ...) is B3.
  Bytes d{0xFF};
  Put16(d, column);
  Put16(d, row);
  d.insert(d.end(), content.begin(), content.end());
  return d;
}

}  // namespace dshtest
