/*
 * Builds BIFF streams in memory, imports each into a new document through ReadExcelStream, and
 * checks the returned code, the cell texts and the selection. A result of 0 means success and a
 * negative one is the cause of refusal. Streams of version 0x0809 start with globals that give the
 * byte position of each sheet, so their builders work out sizes before joining the parts. Where a
 * workbook has worksheets to choose from, a ScriptedChooser must be alive during the import to
 * give the answer.
 */
#include <platform/afx/mem_file.h>

#include "biff_builder.h"
#include "document/spread_doc.h"
#include "import/excel_import.h"

#include <gtest/gtest.h>

using dshtest::BiffBuilder;
using dshtest::Bytes;

namespace {

// The target is given as column, then row, while Text below takes row, then column. Swapping them
// compiles without complaint, since both are int32_t.
int Import(bxCSpreadsheetDoc& doc, const Bytes& bytes, int32_t column = 0, int32_t row = 0) {
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  return ReadExcelStream(doc, file, column, row, false);
}

std::string Text(bxCSpreadsheetDoc& doc, int32_t row, int32_t column) {
  std::string text;
  doc.m_cells.GetCellText(row, column, text);
  return text;
}

// Answers the worksheet choice and remembers the names offered.
class ScriptedChooser {
 public:
  explicit ScriptedChooser(int answer) {
    // The callback holds this object's address, so the object must stay where it is until the
    // destructor puts the earlier chooser back. Otherwise a later import would call into a dead
    // object.
    previous_ = dshSetWorksheetChooser([this, answer](const std::vector<std::string>& names) {
      offered = names;
      return answer;
    });
  }
  ~ScriptedChooser() { dshSetWorksheetChooser(previous_); }
  std::vector<std::string> offered;

 private:
  dshWorksheetChooser previous_;
};

}  // namespace

TEST(ExcelImport, Biff2CellsMoveByTheDimensions) {
  BiffBuilder b;
  // Rows 4 to 5 and columns 2 to 3 are in use, as the ends 6 and 4 are exclusive. Their first row
  // and column become the origin, so the cell at row 4, column 2 lands at row 0, column 0.
  b.Bof(0x0009, 0x10).Dimensions(4, 6, 2, 4, 0x0000);
  b.Number2(4, 2, 0, 2.5).Integer2(5, 3, 1234).Label2(4, 3, "2nd quarter").Eof();
  bxCSpreadsheetDoc doc;
  ASSERT_EQ(Import(doc, b.bytes), 0);
  EXPECT_EQ(Text(doc, 0, 0), "2.5");
  EXPECT_EQ(Text(doc, 1, 1), "1234");
  // The leading apostrophe marks text that starts with a digit, so that it is not taken for a
  // number.
  EXPECT_EQ(Text(doc, 0, 1), "'2nd quarter");
  EXPECT_EQ(doc.m_cells.FindCell(0, 1)->isNumber, 0);
  // The selection covers the imported cells where they landed.
  EXPECT_EQ(doc.m_rcSelection, (bxCellRect{0, 0, 1, 1}));
}

TEST(ExcelImport, SelectionIsClampedToTheSheet) {
  BiffBuilder b;
  b.Bof(0x0209, 0x10).Dimensions(0, 0xFFFF, 0, 0xFF).Number(0, 0, 0, 1).Eof();
  bxCSpreadsheetDoc doc;
  ASSERT_EQ(Import(doc, b.bytes, 600, 16000), 0);
  // The rectangle reads left, top, right, bottom. Column 600 plus 255 would be 855 and the rows
  // would run far past the end, so both stop at the last column, 701, and the last row, 16383.
  EXPECT_EQ(doc.m_rcSelection, (bxCellRect{600, 16000, 701, 16383}));
  EXPECT_EQ(Text(doc, 16000, 600), "1");
}

TEST(ExcelImport, RkValues) {
  BiffBuilder b;
  b.Bof(0x0209, 0x10);
  // In an RK value bit 1 marks a 30-bit signed integer and bit 0 a division by 100. So 1234 with
  // both bits is 12.34, and -7 with bit 1 alone stays -7, provided the reader shifts with the
  // sign.
  b.Rk(0, 0, 0, (1234u << 2) | 3).Rk(1, 0, 0, (static_cast<uint32_t>(-7) << 2) | 2);
  // Without bit 1 the value is the upper half of a double: 0x3FF80000 is 1.5. 0x40590000 is 100,
  // and bit 0 divides it to 1.
  b.Rk(2, 0, 0, 0x3FF80000u).Rk(3, 0, 0, 0x40590000u | 1);
  b.Eof();
  bxCSpreadsheetDoc doc;
  ASSERT_EQ(Import(doc, b.bytes), 0);
  EXPECT_EQ(Text(doc, 0, 0), "12.34");
  EXPECT_EQ(Text(doc, 1, 0), "-7");
  EXPECT_EQ(Text(doc, 2, 0), "1.5");
  EXPECT_EQ(Text(doc, 3, 0), "1");
}

TEST(ExcelImport, FormulaResultsAndStrings) {
  Bytes stringResult;
  dshtest::Put16(stringResult, 0);
  dshtest::Put16(stringResult, 0);
  dshtest::Put16(stringResult, 0);
  // Bytes 0 to 5 are row, column and XF, and the result fills bytes 6 to 13. FF FF at its end says
  // it is not a number, and byte 6 then gives the kind: 0 for a string, 1 for a boolean.
  stringResult.insert(stringResult.end(), {0, 0, 0, 0, 0, 0, 0xFF, 0xFF});
  Bytes boolResult = stringResult;
  boolResult[2] = 1;
  boolResult[6] = 1;
  Bytes number = stringResult;
  number[2] = 2;
  // Clearing the result also removes the FF FF mark. With 0x10 and 0x40 in the top two bytes it
  // reads 0x4010000000000000, which is 4.0.
  for (int i = 6; i < 14; ++i) number[static_cast<size_t>(i)] = 0;
  number[13] = 0x40;
  number[12] = 0x10;
  Bytes text;
  dshtest::Put16(text, 3);
  dshtest::PutText(text, "abc");
  BiffBuilder b;
  // The 0x0207 record supplies the text for the string formula just before it, so the two must
  // stay next to each other.
  b.Bof(0x0409, 0x10).Rec(0x0406, stringResult).Rec(0x0207, text).Rec(0x0406, boolResult).Rec(0x0406, number).Eof();
  bxCSpreadsheetDoc doc;
  ASSERT_EQ(Import(doc, b.bytes), 0);
  EXPECT_EQ(Text(doc, 0, 0), "abc");
  // A boolean result leaves no cell at all.
  EXPECT_EQ(doc.m_cells.FindCell(0, 1), nullptr);
  EXPECT_EQ(Text(doc, 0, 2), "4");
}

TEST(ExcelImport, FormatsThroughXfParents) {
  Bytes general;
  dshtest::Put16(general, 0);
  general.push_back(7);
  dshtest::PutText(general, "General");
  Bytes format;
  dshtest::Put16(format, 164);
  format.push_back(8);
  dshtest::PutText(format, "d-mmm-yy");
  Bytes style(12, 0);  // style XF 0: own format 0
  style[2] = 0xF4;     // style flag, no parent (0xFFF)
  style[3] = 0xFF;
  Bytes dated(12, 0);  // style XF 1 with format 164
  dated[1] = 164;
  dated[2] = 0xF4;
  dated[3] = 0xFF;
  dated[5] = 4;
  // The parent index is the upper twelve bits of bytes 2 and 3: 0x0010 shifted right by four is 1.
  // The cell's own format byte stays 0, so the date can come only from the parent.
  Bytes cell(12, 0);   // cell XF 2, parent 1, format from the parent
  cell[2] = 0x10;
  cell[3] = 0x00;
  BiffBuilder b;
  b.Bof(0x0409, 0x10).Rec(0x041E, general).Rec(0x041E, format).Rec(0x0443, style).Rec(0x0443, dated).Rec(0x0443, cell);
  // The third argument is the XF index. XF 2 reaches the date format and XF 0 is General, while 99
  // names no XF and falls back to the plain number.
  b.Number(0, 0, 2, 36000).Number(1, 0, 0, 36000).Number(2, 0, 99, 36000).Eof();
  bxCSpreadsheetDoc doc;
  ASSERT_EQ(Import(doc, b.bytes), 0);
  EXPECT_EQ(Text(doc, 0, 0), "24-Jul-98");
  EXPECT_EQ(Text(doc, 1, 0), "36000");
  EXPECT_EQ(Text(doc, 2, 0), "36000");
}

// Cause -99 stands for streams of a kind that is not accepted, -98 for one that yields no
// worksheet, and -97 for records that are cut short or lack their end.
TEST(ExcelImport, RefusedFilesAndTheirCauses) {
  struct Case {
    const char* name;
    Bytes bytes;
    int cause;
  };
  BiffBuilder encrypted;
  encrypted.Bof(0x0209, 0x10).Rec(0x002F, {0, 0, 0, 0}).Number(0, 0, 0, 1).Eof();
  BiffBuilder chart;
  chart.Bof(0x0209, 0x20).Eof();
  BiffBuilder shortLabel;
  // The label claims 50 characters, but only one follows in its record.
  shortLabel.Bof(0x0209, 0x10).Rec(0x0204, {0, 0, 0, 0, 0, 0, 50, 0, 'a'}).Eof();
  BiffBuilder noEof;
  noEof.Bof(0x0209, 0x10).Number(0, 0, 0, 1);
  BiffBuilder text;
  text.bytes = {1, 0, 0, 0};
  const Case cases[] = {{"encrypted", encrypted.bytes, -99},
                        {"chart substream", chart.bytes, -98},
                        {"label longer than its record", shortLabel.bytes, -97},
                        {"no EOF", noEof.bytes, -97},
                        {"not BIFF", text.bytes, -99},
                        {"template", BiffBuilder().Bof(0x0409, 0x10).Rec(0x0060, {}).Eof().bytes, -99}};
  for (const Case& c : cases) {
    bxCSpreadsheetDoc doc;
    EXPECT_EQ(Import(doc, c.bytes), c.cause) << c.name;
    if (c.cause == -99 && std::string(c.name) == "encrypted") {
      // The encrypted stream has a number after its 0x002F record. No rows means that the import
      // stopped before storing it.
      EXPECT_EQ(doc.m_cells.RowCount(), 0);
    }
  }
}

TEST(ExcelImport, CellsOutsideTheSheetAreDropped) {
  BiffBuilder b;
  // Column 800 is past the last column, 701. Row 2 moved by the target row 16382 gives 16384, one
  // past the last row. Neither cell makes the import fail.
  b.Bof(0x0209, 0x10).Number(0, 800, 0, 1).Number(2, 1, 0, 2).Eof();
  bxCSpreadsheetDoc doc;
  ASSERT_EQ(Import(doc, b.bytes, 0, 16382), 0);
  EXPECT_EQ(doc.m_cells.RowCount(), 0);
}

namespace {

// Globals with three sheets (two worksheets and a chart), then the sheets.
Bytes Workbook() {
  // One sheet entry: the 4-byte stream position, a zero byte, the type (0 for a worksheet, 2 for a
  // chart), the name length and the name.
  auto sheet = [](uint32_t position, uint8_t type, const std::string& name) {
    Bytes d;
    dshtest::Put32(d, position);
    d.push_back(0);
    d.push_back(type);
    d.push_back(static_cast<uint8_t>(name.size()));
    dshtest::PutText(d, name);
    return d;
  };
  BiffBuilder first;
  first.Bof(0x0809, 0x10).Dimensions(0, 1, 0, 1).Number(0, 0, 0, 11);
  // The chart's EOF must close only the chart, and its cell at row 5 must not reach the sheet. The
  // tests see this as a row count of 1.
  first.Bof(0x0809, 0x20).Number(5, 5, 0, 99).Eof();  // an embedded chart
  first.Eof();
  BiffBuilder second;
  second.Bof(0x0809, 0x10).Dimensions(0, 1, 0, 1).Label(0, 0, 0, "second").Eof();
  BiffBuilder chart;
  chart.Bof(0x0809, 0x20).Eof();

  // The positions inside the globals depend on the globals' own size, so it is computed first: 12
  // for the BOF, three entries of 4 + 7 + 5 bytes, and 4 for the EOF, 64 in all. The 5 is the
  // length of each name, so a name of another length breaks the sum, which the check after Eof
  // would report.
  const size_t globalsSize = 12 + 3 * (4 + 7 + 5) + 4;
  BiffBuilder globals;
  globals.Bof(0x0809, 5);
  globals.Rec(0x0085, sheet(static_cast<uint32_t>(globalsSize), 0, "First"));
  globals.Rec(0x0085, sheet(static_cast<uint32_t>(globalsSize + first.Size()), 0, "Other"));
  globals.Rec(0x0085, sheet(static_cast<uint32_t>(globalsSize + first.Size() + second.Size()), 2, "Chart"));
  globals.Eof();
  EXPECT_EQ(globals.Size(), globalsSize);
  Bytes all = globals.bytes;
  // The sheets must be joined in the order used for their positions above.
  for (const Bytes* part : {&first.bytes, &second.bytes, &chart.bytes}) all.insert(all.end(), part->begin(), part->end());
  return all;
}

}  // namespace

TEST(ExcelImport, WorkbookOffersItsWorksheets) {
  {
    // The answer is an index into the names offered, which leave out the chart, so 1 means
    // "Other".
    ScriptedChooser chooser(1);
    bxCSpreadsheetDoc doc;
    ASSERT_EQ(Import(doc, Workbook()), 0);
    EXPECT_EQ(chooser.offered, (std::vector<std::string>{"First", "Other"}));
    EXPECT_EQ(Text(doc, 0, 0), "second");
    EXPECT_EQ(doc.m_cells.RowCount(), 1);
  }
  {
    ScriptedChooser chooser(0);
    bxCSpreadsheetDoc doc;
    ASSERT_EQ(Import(doc, Workbook()), 0);
    EXPECT_EQ(Text(doc, 0, 0), "11");
    EXPECT_EQ(doc.m_cells.RowCount(), 1);
  }
  {
    // A negative answer means that no sheet was chosen, and the import ends with -98.
    ScriptedChooser chooser(-1);
    bxCSpreadsheetDoc doc;
    EXPECT_EQ(Import(doc, Workbook()), -98);
  }
}

TEST(ExcelImport, FileStopsRightAfterTheWorksheet) {
  BiffBuilder b;
  b.Bof(0x0209, 0x10).Number(0, 0, 0, 1).Eof();
  const size_t end = b.Size();
  // The bytes after the EOF would show any reading ahead, because the file position must still
  // equal the end of the worksheet.
  b.bytes.insert(b.bytes.end(), 100, 0xAB);
  CMemFile file(b.bytes.data(), static_cast<UINT>(b.bytes.size()));
  bxCSpreadsheetDoc doc;
  ASSERT_EQ(ReadExcelStream(doc, file, 0, 0, false), 0);
  EXPECT_EQ(file.GetPosition(), end);
}

namespace {

// A BIFF5 workbook stream whose one worksheet holds the sheet records.
Bytes Biff5Stream(const BiffBuilder& sheet) {
  auto globals = [](uint32_t position) {
    BiffBuilder g;
    g.Bof(0x0809, 5);
    Bytes bound;
    dshtest::Put32(bound, position);
    bound.insert(bound.end(), {0, 0, 5});
    dshtest::PutText(bound, "Sheet");
    g.Rec(0x0085, bound);
    return g.Eof();
  };
  // The first call, with position 0, only measures the globals. The position takes four bytes
  // whatever its value, so the second call has the same size and can store it as the start of the
  // sheet.
  Bytes all = globals(static_cast<uint32_t>(globals(0).Size())).bytes;
  all.insert(all.end(), sheet.bytes.begin(), sheet.bytes.end());
  return all;
}

}  // namespace

// A record longer than 508 bytes is cut there and the import reads on: a
// label keeps the characters its first 508 bytes hold (500 after the cell
// fields), and every later cell arrives.
TEST(ExcelImport, LongLabelsAreCutAndTheImportReadsOn) {
  struct Version {
    const char* name;
    uint16_t bof;
  };
  const Version versions[] = {{"BIFF2", 0x0009}, {"BIFF3", 0x0209}, {"BIFF4", 0x0409}, {"BIFF5", 0x0809}};
  for (const Version& v : versions) {
    // BIFF2 labels carry a one-byte length; its long record pads a full label.
    const std::vector<size_t> lengths =
        v.bof == 0x0009 ? std::vector<size_t>{255, 255} : std::vector<size_t>{255, 508, 600, 2000};
    BiffBuilder sheet;
    sheet.Bof(v.bof, 0x10).Dimensions(0, static_cast<uint16_t>(lengths.size() + 1), 0, 2,
                                      v.bof == 0x0009 ? 0x0000 : 0x0200);
    std::vector<std::string> labels;
    for (size_t row = 0; row < lengths.size(); ++row) {
      std::string label;
      // Each row starts the alphabet at another letter, so a label that lands in the wrong row
      // does not match.
      for (size_t i = 0; i < lengths[row]; ++i) label += static_cast<char>('a' + (i + row) % 26);
      labels.push_back(label);
      if (v.bof == 0x0009) {
        Bytes d{static_cast<uint8_t>(row), 0, 0, 0, 0, 0, 0, static_cast<uint8_t>(label.size())};
        dshtest::PutText(d, label);
        // The label takes 8 + 255 = 263 bytes, so only padding lies beyond the cut at 508 and the
        // text must arrive whole.
        if (row == 1) d.resize(600, 0);
        sheet.Rec(0x0004, d);
        sheet.Integer2(static_cast<uint16_t>(row), 1, static_cast<uint16_t>(row + 5));
      } else {
        sheet.Label(static_cast<uint16_t>(row), 0, 0, label);
        sheet.Number(static_cast<uint16_t>(row), 1, 0, static_cast<double>(row + 5));
      }
    }
    // One more cell below the last label shows that reading also goes on after the longest record.
    if (v.bof == 0x0009) sheet.Number2(static_cast<uint16_t>(lengths.size()), 0, 0, 5);
    else sheet.Number(static_cast<uint16_t>(lengths.size()), 0, 0, 5);
    sheet.Eof();
    const Bytes bytes = v.bof == 0x0809 ? Biff5Stream(sheet) : sheet.bytes;
    ScriptedChooser chooser(0);
    bxCSpreadsheetDoc doc;
    ASSERT_EQ(Import(doc, bytes), 0) << v.name;
    // From the 508 bytes kept, row, column, XF and length take two each, which leaves 500
    // characters. The label of 255 is shorter and stays complete.
    const size_t kept = v.bof == 0x0009 ? 255 : 500;
    for (size_t row = 0; row < lengths.size(); ++row) {
      const int32_t r = static_cast<int32_t>(row);
      EXPECT_EQ(Text(doc, r, 0), labels[row].substr(0, kept)) << v.name << " label of " << lengths[row];
      EXPECT_EQ(Text(doc, r, 1), std::to_string(row + 5)) << v.name << " after the label of " << lengths[row];
    }
    EXPECT_EQ(Text(doc, static_cast<int32_t>(lengths.size()), 0), "5") << v.name;
  }
}

// A label that claims more characters than its record holds is refused, long record or not.
TEST(ExcelImport, LabelPastItsOwnRecordIsRefused) {
  Bytes d{0, 0, 0, 0, 0, 0};
  dshtest::Put16(d, 700);
  // The record really holds 600 characters against the 700 claimed. Being longer than 508 bytes it
  // would be cut anyway, but the false length must still give -97.
  d.resize(8 + 600, 'x');
  BiffBuilder b;
  b.Bof(0x0209, 0x10).Rec(0x0204, d).Number(1, 0, 0, 5).Eof();
  bxCSpreadsheetDoc doc;
  EXPECT_EQ(Import(doc, b.bytes), -97);
}
