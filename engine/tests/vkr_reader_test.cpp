// The drawing file reader and the model it fills, on files written by the
// test assembler.
#include <gtest/gtest.h>
#include <qndul50/streams.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/vkr_assembler.h"
#include "vkrender/drw_connector.h"
#include "vkrender/drw_file.h"

namespace {

// One per-character record: font, style, flags and its quadrilateral.
std::string CharRecord(int font, int style, int flags, int x) {
  std::ostringstream s;
  s << " u8 " << font << " u8 " << style << " u8 0 u8 " << flags << " zero 4"
    << " pt " << x << " 100 pt " << x << " 0 pt " << x + 50 << " 0 pt " << x + 50 << " 100"
    << " zero 16 zero 4 ";
  return s.str();
}

// A text record of version v holding "AB".
std::string TextRecord(int v, int blockLength = 120) {
  std::ostringstream s;
  s << " op text u16 0 style 0 0 1 0 0 0 0";
  if (v < 5) s << " zero 34";
  s << " u16 2 zero 6";
  if (v == 13) s << " pt 0 0 pt 1 0 pt 1 1 pt 0 1";
  s << " u16 4 str AB u16 " << blockLength << CharRecord(1, 0, 0, 0) << CharRecord(1, 0, 0, 60);
  if (v >= 14) s << " pt 0 0 pt 1 0 pt 1 1 pt 0 1";
  return s.str();
}

const char* const kEveryObject = R"(
gsd1 14
op settings zero 56
op colors u16 2 i32 0x11223344 u16 0 name30 Spot i32 0x000000FF u16 0 name30 Cyanish
op nodes
  u16 40 u16 3 u16 0x8000 u8 2 u8 0 pt 0 0 pt 1000 0
     u8 0 u8 0 i32 0 i32 0   u8 1 u8 0 i32 0x00016400 i32 0x10000
  u16 18 u16 5 u8 0 zero 7 u16 2 i32 100 i32 50
  u16 13 u16 8 u8 1 u8 0 u8 2 u16 2002 i32 300 i32 200
  u16 4 u16 7 i32 0
  u16 0
op rect u16 0 style 0 0x0101 2 0 0 0 0 frame 500 500 100 50
op line u16 0 style 0 0x0101 0 0 0 0 0 pt 0 0 pt 1000 0
op ellipse u16 0 style 0 0 1 0 0 1 0x6400 frame 300 300 50 50
op poly u16 0 u16 3 style 0 0x0101 0 0 0 0 0 u16 1 u16 3 pt 0 0 pt 100 0 pt 100 100
op arc u16 0 style 0 0x0101 0 0 0 0 0 frame 0 0 100 100 u16 0 i32 0x5A0000 i32 0
op bezier u16 0 u16 4 style 0 0x0101 0 0 0 0 0 u16 0 u16 4 bpt 1 0 0 pt 10 10 pt 20 10 bpt 1 30 0
op cpoint u16 0 pt 1000 0 i32 7 u16 9 i32 9
op connector u16 0 u16 2 style 0 0x0101 0 0 0 0 0
  u16 77 i32 5 i32 5 u8 0 u8 1 u8 0 u8 0 i32 40 i32 0 i32 0 i32 0 zero 8 u16 2
  pt 0 0 u16 1 pt 1000 0 u16 1
op group u16 0 i32 0
  op rect u16 0 style 0 0 0 0 0 0 0 frame 0 0 10 10
  op end
)"
                                  "%TEXT%"
                                  R"(
op rrect u16 0 style 0 0x0101 0 0 0 0 0 frame 0 0 100 50 i32 20
op compound u16 0 u16 2 style 0 0x0101 0 0 0 0 0
  u16 1 u16 4 bpt 1 0 0 pt 10 10 pt 20 10 bpt 1 30 0
  u16 0 u16 1 bpt 1 5 5
op end
)";

std::string EveryObject() {
  std::string text = kEveryObject;
  text.replace(text.find("%TEXT%"), 6, TextRecord(14));
  return text;
}

class DrawingReader : public ::testing::Test {
 protected:
  void SetUp() override {
    drwFreePages();
    drwResetHandles();
    drwResetColorList();
    drwCreateDefaultPages();
  }
  void TearDown() override {
    drwFreePages();
    for (LONG s : streams_) bxClose(s, nullptr);
  }

  LONG Open(const std::vector<uint8_t>& bytes) {
    data_.push_back(bytes);
    LONG s = bxOpenMemFileEx(data_.back().data(), BXF_MEMPTR, static_cast<LONG>(data_.back().size()));
    streams_.push_back(s);
    return s;
  }

  int Read(const std::string& text) { return ReadBytes(vkrAssemble(text)); }
  int ReadBytes(const std::vector<uint8_t>& bytes) {
    LONG s = Open(bytes);
    int result = drwReadDrawing(drwCurrentList(), s);
    drwReleaseLzss(s);
    return result;
  }

  std::vector<drwObject*> Objects() {
    std::vector<drwObject*> out;
    for (auto& o : drwCurrentList()->objects) out.push_back(o.get());
    return out;
  }

  std::list<std::vector<uint8_t>> data_;
  std::vector<LONG> streams_;
};

TEST_F(DrawingReader, EveryObjectOpcodeReads) {
  ASSERT_EQ(Read(EveryObject()), 1);
  std::vector<uint8_t> types;
  for (drwObject* o : Objects()) types.push_back(o->type);
  EXPECT_EQ(types, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 8, 9, 10, 12, 15, 16}));
  drwObject* rect = Objects()[0];
  // Nodes arrive in reverse file order; kind 7 is dropped.
  ASSERT_EQ(rect->nodes.size(), 3u);
  EXPECT_EQ(rect->nodes[0].kind, kNodeLineEnds);
  EXPECT_EQ(rect->nodes[2].kind, kNodeLinear);
  // The gradient stop naming colour 1 at 100 % took the table's value.
  EXPECT_EQ(rect->nodes[2].gradient.stops[1].color.kind, 0);
  EXPECT_EQ(rect->nodes[2].gradient.stops[1].color.value, 0x000000FFu);
  // Half the line width (the word times 128) and the widest line end.
  int32_t grow = 0x0101 * 128 + 200;
  EXPECT_EQ(rect->bounds, (drwRect{450 - grow, 400 - grow, 550 + grow, 600 + grow}));
  drwObject* ellipse = Objects()[2];
  EXPECT_EQ(ellipse->style.fill.value, 0x11223344u);
  drwObject* bezier = Objects()[5];
  ASSERT_EQ(bezier->points.size(), 4u);
  EXPECT_EQ(bezier->points[3].extra, 1);
  EXPECT_EQ(bezier->points[3].x, 30);
  drwObject* cpoint = Objects()[6];
  drwObject* connector = Objects()[7];
  EXPECT_NE(connector->connector.handle, 77);
  EXPECT_EQ(connector->connector.width, 40);
  EXPECT_EQ(connector->endPoint, cpoint);
  EXPECT_EQ(connector->startPoint, nullptr);
  ASSERT_EQ(cpoint->attached.size(), 1u);
  EXPECT_EQ(cpoint->attached[0], (drwAttachment{connector->connector.handle, 1}));
  drwObject* group = Objects()[8];
  ASSERT_TRUE(group->members);
  EXPECT_EQ(group->members->objects.size(), 1u);
  EXPECT_EQ(group->bounds, (drwRect{-10, -10, 10, 10}));
  drwObject* text = Objects()[9];
  ASSERT_TRUE(text->text);
  EXPECT_EQ(std::string(text->text->codes.begin(), text->text->codes.end()), "AB");
  EXPECT_EQ(text->bounds, (drwRect{0, 0, 100, 110}));
  drwObject* compound = Objects()[11];
  ASSERT_EQ(compound->subpaths.size(), 2u);
  EXPECT_EQ(compound->subpaths[0].flags, 1);
  EXPECT_EQ(compound->subpaths[1].points.size(), 1u);
  // Named colours of the table joined the colour list.
  bool spot = false;
  for (const drwColorEntry& c : drwState().colors) spot |= c.name == "Spot";
  EXPECT_TRUE(spot);
}

TEST_F(DrawingReader, UnlistedOpcodesFail) {
  for (int opcode : {0, 7, 13, 14, 17, 119, 123, 149, 152, 181, 255}) {
    SCOPED_TRACE(opcode);
    EXPECT_EQ(Read("gsd1 14 op " + std::to_string(opcode)), 0);
  }
}

TEST_F(DrawingReader, DamagedHeadersFail) {
  EXPECT_EQ(Read("str GSD2 u16 2 u16 14 op end"), 0);
  EXPECT_EQ(Read("str GSD1 u16 1 u8 14 op end"), 0);
  EXPECT_EQ(Read("str GSD1 u16 4 u16 14"), 0);
  EXPECT_EQ(Read("gsd1 14"), 0);
}

TEST_F(DrawingReader, StreamEndingAfterEndOpcodeSucceeds) {
  EXPECT_EQ(Read("gsd1 14 op end"), 1);
  EXPECT_EQ(Read("gsd1 14 op end180"), 1);
}

TEST_F(DrawingReader, NestedGroupsReadRecursively) {
  ASSERT_EQ(Read(R"(gsd1 14
    op group u16 0 i32 0
      op group u16 0 i32 0
        op rect u16 0 style 0 0 0 0 0 0 0 frame 100 100 10 10
      op end
      op rect u16 0 style 0 0 0 0 0 0 0 frame 0 0 10 10
    op end
    op line u16 0 style 0 0 0 0 0 0 0 pt 0 0 pt 5 5
    op end)"),
            1);
  auto objects = Objects();
  ASSERT_EQ(objects.size(), 2u);
  drwObject* outer = objects[0];
  ASSERT_EQ(outer->members->objects.size(), 2u);
  drwObject* inner = outer->members->objects.front().get();
  EXPECT_EQ(inner->type, kObjGroup);
  EXPECT_EQ(inner->members->objects.size(), 1u);
  EXPECT_EQ(outer->bounds, (drwRect{-10, -10, 110, 110}));
  EXPECT_EQ(objects[1]->type, kObjLine);
}

TEST_F(DrawingReader, CompressedTailReadsLikeThePlainFile) {
  std::string body = EveryObject();
  std::string head = "gsd1 14";
  body.erase(0, body.find(head) + head.size());
  ASSERT_EQ(Read(head + body), 1);
  auto plain = Objects();
  std::vector<drwRect> plainBounds;
  for (drwObject* o : plain) plainBounds.push_back(o->bounds);
  SetUp();
  std::vector<uint8_t> packed = vkrAssemble(head + " op lzss u16 0 compress " + body);
  EXPECT_LT(packed.size(), vkrAssemble(head + body).size());
  ASSERT_EQ(ReadBytes(packed), 1);
  std::vector<drwRect> packedBounds;
  for (drwObject* o : Objects()) packedBounds.push_back(o->bounds);
  EXPECT_EQ(packedBounds, plainBounds);
}

TEST_F(DrawingReader, LzssReferencesStraddleReads) {
  std::vector<uint8_t> plain(3000);
  for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<uint8_t>((i / 7) % 5);
  std::vector<uint8_t> packed = vkrLzssEncode(plain);
  LONG s = Open(packed);
  drwEnableLzss(s);
  std::vector<uint8_t> out(plain.size());
  size_t at = 0;
  for (LONG piece : {1, 2, 5, 17, 3000}) {
    LONG n = std::min<LONG>(piece, static_cast<LONG>(plain.size() - at));
    ASSERT_EQ(drwReadBytes(s, out.data() + at, n), n);
    at += n;
  }
  EXPECT_EQ(out, plain);
  drwReleaseLzss(s);
  EXPECT_FALSE(drwLzssAttached(s));
}

TEST_F(DrawingReader, TextVersionsGiveTheSameCharacters) {
  std::vector<std::vector<drwPoint>> quads;
  for (int v : {4, 5, 13, 14}) {
    SCOPED_TRACE(v);
    SetUp();
    ASSERT_EQ(Read("gsd1 " + std::to_string(v) + TextRecord(v) + " op end"), 1);
    ASSERT_EQ(Objects().size(), 1u);
    const drwText& text = *Objects()[0]->text;
    EXPECT_EQ(std::string(text.codes.begin(), text.codes.end()), "AB");
    ASSERT_EQ(text.chars.size(), 2u);
    quads.push_back({text.chars[1].quad.begin(), text.chars[1].quad.end()});
    // Without a font map every pair becomes (0, 0).
    EXPECT_EQ(text.chars[0].font, 0);
  }
  for (const auto& q : quads) EXPECT_EQ(q, quads[0]);
}

TEST_F(DrawingReader, ShortPerCharacterBlockIsRefused) {
  EXPECT_EQ(Read("gsd1 14" + TextRecord(14, 119) + " zero 1 op end"), 0);
}

TEST_F(DrawingReader, ColourIndexBeyondTheTableGivesBlack) {
  ASSERT_EQ(Read(R"(gsd1 14
    op colors u16 1 i32 0x11223344 u16 0 name30 Spot
    op rect u16 0 style 0 0x0101 1 1 0x00056400 1 0x00006400 frame 0 0 10 10
    op end)"),
            1);
  const drwStyle& style = Objects()[0]->style;
  EXPECT_EQ(style.line.value, 0xFF000000u);
  EXPECT_EQ(style.fill.value, 0x11223344u);
  EXPECT_EQ(style.fill.kind, 0);
}

TEST_F(DrawingReader, TintScalesEveryInk) {
  EXPECT_EQ(drwTint(0xFF804000u, 0x6400), 0xFF804000u);
  EXPECT_EQ(drwTint(0xFF804000u, 0x3200), 0x80402000u);
  EXPECT_EQ(drwTint(0xFFFFFFFFu, 0), 0u);
}

TEST_F(DrawingReader, LayerSwitchPastTheCountKeepsTheLayer) {
  ASSERT_EQ(Read(R"(gsd1 14
    op layers u16 2 u16 0 zero 72
    op rect u16 0 style 0 0 0 0 0 0 0 frame 0 0 10 10
    op layer u16 5
    op rect u16 0 style 0 0 0 0 0 0 0 frame 0 0 20 20
    op layer u16 1
    op line u16 0 style 0 0 0 0 0 0 0 pt 0 0 pt 5 5
    op end)"),
            1);
  drwPage& page = drwState().pages[0];
  EXPECT_EQ(page.currentLayer, 1);
  EXPECT_EQ(page.layers[0].list.objects.size(), 2u);
  EXPECT_EQ(page.layers[1].list.objects.size(), 1u);
}

TEST_F(DrawingReader, PagesReplaceThePageTable) {
  ASSERT_EQ(Read(R"(gsd1 14
    op pages u16 2 u16 1
      u16 1 u16 1 u16 0 u16 1 i32 0 i32 0 zero 36
      u16 1 u16 1 u16 1 u16 2 i32 0 i32 0 zero 72
    op rect u16 0 style 0 0 0 0 0 0 0 frame 0 0 10 10
    op page u16 0
    op line u16 0 style 0 0 0 0 0 0 0 pt 0 0 pt 5 5
    op end)"),
            1);
  auto& pages = drwState().pages;
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[1].layers[1].list.objects.size(), 1u);
  EXPECT_EQ(pages[1].currentLayer, 0);
  EXPECT_EQ(pages[0].layers[0].list.objects.size(), 1u);
  EXPECT_EQ(Read("gsd1 14 op pages u16 0 u16 0 op end"), 1);
  EXPECT_TRUE(drwState().pages.empty());
}

TEST_F(DrawingReader, OutOfRangePageAndLayerIndicesAreRefused) {
  for (const char* body : {"op layers u16 2 u16 2 zero 72", "op layers u16 0 u16 0",
                           "op pages u16 1 u16 1 u16 1 u16 1 u16 0 u16 1 i32 0 i32 0 zero 36",
                           "op pages u16 1 u16 0 u16 1 u16 1 u16 3 u16 2 i32 0 i32 0 zero 72"}) {
    SCOPED_TRACE(body);
    SetUp();
    EXPECT_EQ(Read(std::string("gsd1 14 ") + body + " op end"), 0);
    // The old table stays in place.
    EXPECT_EQ(drwState().pages.size(), 1u);
  }
}

TEST_F(DrawingReader, ListSwitchesInsideAGroupAreRefused) {
  for (const char* op : {"op layer u16 0", "op page u16 0", "op layers u16 1 u16 0 zero 36"}) {
    SCOPED_TRACE(op);
    SetUp();
    EXPECT_EQ(Read(std::string("gsd1 14 op group u16 0 i32 0 ") + op + " op end op end"), 0);
  }
}

TEST_F(DrawingReader, NodesShorterThanTheirLayoutAreRefused) {
  struct Case {
    const char* name;
    const char* node;
  } cases[] = {
      {"linear stops", "u16 30 u16 3 u16 0 u8 2 u8 0 pt 0 0 pt 1 1 zero 10"},
      {"linear head", "u16 10 u16 3 zero 10"},
      {"radial stops", "u16 28 u16 2 u16 0 u8 1 u8 0 zero 24"},
      {"dashes", "u16 14 u16 5 u8 0 zero 7 u16 2 i32 100"},
      {"line ends", "u16 13 u16 8 u8 2 u8 0 u8 2 u16 2002 i32 300 i32 200"},
      {"outline counts", "u16 6 u16 9 u16 1 u16 1 u16 2"},
      {"bounds points", "u16 40 u16 10 zero 5 u8 1 zero 32 u16 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    EXPECT_EQ(Read(std::string("gsd1 14 op nodes ") + c.node +
                   " u16 0 op rect u16 0 style 0 0 0 0 0 0 0 frame 0 0 10 10 op end"),
              0);
  }
}

TEST_F(DrawingReader, DocumentRecordsAreSkipped) {
  ASSERT_EQ(Read(R"(gsd1 14
    op skip154 u16 44 zero 44
    op skip155 u16 3 zero 3
    op skip160 u16 1
    op skip164 zero 16
    op blocks u16 5 u8 1 str A u16 1 u8 0
    op skip169 u16 1 u16 1 u16 0 u16 0 i32 0 i32 1 i32 2
    op skip170 u16 2 zero 2
    op colors u16 6 zero 216
    op named u16 6 zero 60 u16 3 zero 10
    op rect u16 0 style 0 0 0 0 0 0 0 frame 0 0 10 10
    op end)"),
            1);
  EXPECT_EQ(Objects().size(), 1u);
}

TEST_F(DrawingReader, OldFilesConvertFillAndLine) {
  ASSERT_EQ(Read(R"(gsd1 5
    op nodes u16 18 u16 5 u8 3 zero 7 u16 2 i32 100 i32 50 u16 0
    op rect u16 0 style 9 0x0100 0xFF 0 0 0 0 frame 0 0 10 10
    op rect u16 0 style 5 0x0101 10 0 0 0 0 frame 0 0 10 10
    op end)"),
            1);
  const drwStyle& first = Objects()[0]->style;
  EXPECT_EQ(first.fillKind, 1);
  EXPECT_EQ(first.lineStyle, 4 | 0x80 | 0x40);
  EXPECT_EQ(first.lineWidth, 0x0101);
  const drwStyle& second = Objects()[1]->style;
  EXPECT_EQ(second.fillKind, 16);
  EXPECT_EQ(second.lineWidth, 0x0100);
}

TEST_F(DrawingReader, OnePointPolylineIsDropped) {
  ASSERT_EQ(Read("gsd1 14 op poly u16 0 u16 1 style 0 0 0 0 0 0 0 u16 0 u16 1 pt 5 5 op end"), 1);
  EXPECT_TRUE(Objects().empty());
}

}  // namespace
