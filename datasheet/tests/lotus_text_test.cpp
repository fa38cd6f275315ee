#include <platform/afx/mem_file.h>

#include "biff_builder.h"
#include "document/spread_doc.h"
#include "import/lotus_import.h"

#include <gtest/gtest.h>

using dshtest::BiffBuilder;
using dshtest::Bytes;

namespace {

Bytes Lotus(uint16_t version, const std::function<void(BiffBuilder&)>& body) {
  BiffBuilder b;
  Bytes v;
  dshtest::Put16(v, version);
  b.Rec(0x0000, v);
  body(b);
  b.Rec(0x0001, {});
  return b.bytes;
}

std::string Text(bxCSpreadsheetDoc& doc, int32_t row, int32_t column) {
  std::string text;
  doc.m_cells.GetCellText(row, column, text);
  return text;
}

int ReadLotus(bxCSpreadsheetDoc& doc, const Bytes& bytes) {
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  return ReadLotusStream(doc, file, 0, 0, false);
}

int ReadText(bxCSpreadsheetDoc& doc, std::string_view text) {
  CMemFile file(reinterpret_cast<const BYTE*>(text.data()), static_cast<UINT>(text.size()));
  return ReadTextStream(doc, file);
}

}  // namespace

TEST(LotusImport, RangeMovesCellsAndLabelsStayTexts) {
  const Bytes file = Lotus(0x0406, [](BiffBuilder& b) {
    Bytes range;
    for (uint16_t v : {1, 2, 3, 4}) dshtest::Put16(range, v);
    b.Rec(0x0006, range);
    Bytes label;
    dshtest::PutText(label, "\"123");
    label.push_back(0);
    b.Rec(0x000F, dshtest::LotusCell(1, 2, label));
    Bytes integer;
    dshtest::Put16(integer, static_cast<uint16_t>(-42));
    b.Rec(0x000D, dshtest::LotusCell(2, 2, integer));
    Bytes number;
    dshtest::PutF64(number, 2.5);
    b.Rec(0x000E, dshtest::LotusCell(1, 3, number));
  });
  bxCSpreadsheetDoc doc;
  ASSERT_EQ(ReadLotus(doc, file), 0);
  EXPECT_EQ(Text(doc, 0, 0), "'123");
  EXPECT_EQ(doc.m_cells.FindCell(0, 0)->isNumber, 0);
  EXPECT_EQ(Text(doc, 0, 1), "-42");
  EXPECT_EQ(Text(doc, 1, 0), "2.5");
}

TEST(LotusImport, RefusedFiles) {
  bxCSpreadsheetDoc doc;
  EXPECT_EQ(ReadLotus(doc, Lotus(0x0405, [](BiffBuilder&) {})), -99);
  EXPECT_EQ(ReadLotus(doc, Lotus(0x0404, [](BiffBuilder& b) { b.Rec(0x004B, {1, 2}); })), -99);
  EXPECT_EQ(ReadLotus(doc, BiffBuilder().Rec(0x0001, {}).bytes), -98);
  Bytes cut = Lotus(0x0404, [](BiffBuilder& b) { b.Rec(0x000E, dshtest::LotusCell(0, 0, {1, 2, 3})); });
  EXPECT_EQ(ReadLotus(doc, cut), -97);
}

TEST(TextImport, LinesEndWithCrLfOrEither) {
  bxCSpreadsheetDoc doc;
  ASSERT_EQ(ReadText(doc, "a\r\nb\rc\nd"), 0);
  EXPECT_EQ(Text(doc, 0, 0), "a");
  EXPECT_EQ(Text(doc, 1, 0), "b");
  EXPECT_EQ(Text(doc, 2, 0), "c");
  EXPECT_EQ(Text(doc, 3, 0), "d");
  EXPECT_EQ(doc.m_cells.RowCount(), 4);
}

TEST(TextImport, FieldsFillTheWholeSheet) {
  std::string wide;
  for (int i = 0; i < 701; ++i) wide += "x\t";
  wide += "last\tnext";
  bxCSpreadsheetDoc doc;
  ASSERT_EQ(ReadText(doc, wide), 0);
  EXPECT_EQ(Text(doc, 0, 701), "last");
  EXPECT_EQ(Text(doc, 1, 0), "next");

  std::string tall(16383, '\n');
  tall += "bottom\nbeyond";
  bxCSpreadsheetDoc deep;
  EXPECT_EQ(ReadText(deep, tall), -100);
  EXPECT_EQ(Text(deep, 16383, 0), "bottom");
  bxCSpreadsheetDoc ends;
  EXPECT_EQ(ReadText(ends, std::string(16383, '\n') + "bottom\r\n"), 0);
}

TEST(TextImport, LongFieldsStopTheRead) {
  bxCSpreadsheetDoc doc;
  EXPECT_EQ(ReadText(doc, "kept\n" + std::string(300, 'y')), -97);
  EXPECT_EQ(Text(doc, 0, 0), "kept");
}
