#include "scene/scene_records.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "images/host_files.h"
#include "images/memory_stream.h"
#include "images/tests/test_files.h"
#include "golden_bytes.h"

namespace {

using Golden = GoldenBytes;

Matrix4 Counting(float start) {
  Matrix4 m{};
  for (int i = 0; i < 16; ++i) m.m[i] = start + static_cast<float>(i);
  return m;
}

std::string RecordScratchName(const std::string& name) { return WindowsFolderName(ScratchPath("")) + name; }

// What the stream form and the buffered-file form of a writer put down.
template <typename T>
void ExpectBothForms(int (*streamWriter)(ByteStream&, const T*), int (*fileWriter)(BufferedFile*, const T*),
                     const T& record, const std::vector<std::uint8_t>& golden) {
  MemoryStream out;
  ASSERT_EQ(streamWriter(out, &record), 0);
  EXPECT_EQ(std::vector<std::uint8_t>(out.GetData(), out.GetData() + out.GetSize()), golden);
  const std::string name = RecordScratchName("record.bin");
  BufferedFile* file = BufferedFileCreate(name.c_str());
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(fileWriter(file, &record), 0);
  ASSERT_EQ(BufferedFileFlushClose(file), 0);
  EXPECT_EQ(ReadBytes(ScratchPath("record.bin")), golden);
}

// Reads the bytes with both reader forms into copies of the blank record.
template <typename T>
std::pair<T, T> ReadBothForms(int (*streamReader)(ByteStream&, T*), int (*fileReader)(BufferedFile*, T*),
                              const std::vector<std::uint8_t>& bytes, const T& blank) {
  std::pair<T, T> out{blank, blank};
  MemoryStream in(bytes.data(), static_cast<std::int32_t>(bytes.size()));
  EXPECT_EQ(streamReader(in, &out.first), 0);
  EXPECT_EQ(in.TellRead(), static_cast<std::int32_t>(bytes.size()));
  WriteBytes(ScratchPath("record.bin"), bytes);
  BufferedFile* file = BufferedFileOpen(RecordScratchName("record.bin").c_str());
  EXPECT_NE(file, nullptr);
  if (file != nullptr) {
    EXPECT_EQ(fileReader(file, &out.second), 0);
    EXPECT_EQ(BufferedFileTellRead(file), static_cast<std::int32_t>(bytes.size()));
    BufferedFileClose(file);
  }
  return out;
}

class SceneRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override { SceneReadFormat = {}; }
  void TearDown() override { SceneReadFormat = {}; }
};

ObjectRecord SampleObject() {
  ObjectRecord r{};
  r.transform = Counting(1);
  std::strcpy(r.name, "ABCDEFGHIJKL");
  r.pointA = {1, 2, 3};
  r.pointB = {4, 5, 6};
  r.pivot = {7, 8, 9};
  r.surfaceLevel = 0.5f;
  r.surfaceSpread = 2.0f;
  r.userValue = 3.25f;
  r.color[0] = 10, r.color[1] = 20, r.color[2] = 30, r.color[3] = 1;
  r.dataIndex = 3, r.partIndex = -1, r.backLink = 7, r.nextSibling = -1, r.firstChild = 9, r.auxIndex = 11;
  // Bits 0-13 (with 14, selected), 15-19, 20-22, 23-29 and 30 each hold a distinct pattern.
  r.flags = 0x2A5Bu | (1u << 14) | (0x15u << 15) | (0x5u << 20) | (0x4Bu << 23) | (1u << 30) | (1u << 31);
  r.state = 0xFFFFu;
  r.animIndexB = 12;
  r.animCursor = 0x01020304;
  r.animValue = 1.5f;
  r.animFirst = 0x0A0B0C0D;
  r.animIndexA = 13;
  return r;
}

TEST_F(SceneRecordsTest, ObjectRecordGoldenBytesInBothForms) {
  const ObjectRecord r = SampleObject();
  Golden g;
  g.Mat(r.transform).Text("ABCDEFGHI", 9).Vec(r.pointA).Vec(r.pointB).Vec(r.pivot);
  g.F32(0.5f).F32(2.0f).F32(3.25f).U8(10).U8(20).U8(30).U8(1);
  g.U16(3).U16(0xFFFF).U16(7).U16(0xFFFF).U16(9).U16(11);
  // Word 1: flag bits 0-13; word 2: 15-19 at 0, 23-29 at 5, 20-22 at 12, 30 at 15.
  g.U16(0x2A5B).U16(0x15 | (0x4B << 5) | (0x5 << 12) | (1 << 15)).U16(0x1FFF);
  g.U16(12).U32(0x01020304).F32(1.5f).U32(0x0A0B0C0D).U16(13).Zeros(2);
  ASSERT_EQ(g.b.size(), static_cast<std::size_t>(kObjectRecordSize));
  ExpectBothForms(WriteObjectRecord, BufferedFileWriteObjectRecord, r, g.b);

  const auto [a, b] = ReadBothForms(ReadObjectRecord, BufferedFileReadObjectRecord, g.b, ObjectRecord{});
  EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
  EXPECT_STREQ(a.name, "ABCDEFGHI");
  // Selected is dropped; shown and bit 27 are set; bit 31 is not stored.
  EXPECT_EQ(a.flags, ((r.flags & ~(1u << 14) & ~(1u << 31)) | 1u | (1u << 27)));
  EXPECT_EQ(a.state, 0x1FFFu);
  EXPECT_EQ(a.animFirst, r.animFirst);
  EXPECT_EQ(a.auxIndex, 11);
}

TEST_F(SceneRecordsTest, AnInfiniteUserValueReadsAsZero) {
  ObjectRecord r = SampleObject();
  r.userValue = std::bit_cast<float>(0x7F800000u);
  MemoryStream out;
  ASSERT_EQ(WriteObjectRecord(out, &r), 0);
  MemoryStream in(out.GetData(), out.GetSize());
  ObjectRecord back{};
  ASSERT_EQ(ReadObjectRecord(in, &back), 0);
  EXPECT_EQ(back.userValue, 0.0f);
}

TEST_F(SceneRecordsTest, OlderObjectRecordsConvertTheirShading) {
  struct Row {
    std::uint16_t c;
    bool u, s;
    std::uint32_t mode, bits56;
  };
  for (const Row& row : {Row{0, false, false, 0, 0}, Row{1, false, false, 1, 0}, Row{2, false, false, 1, 1},
                         Row{2, true, false, 2, 1}, Row{2, true, true, 3, 1}, Row{3, false, true, 3, 0}}) {
    Golden g;
    g.U16(5).Text("OLDNAME\0\0", 9).U16(6).U16(2).Mat(Counting(0));
    g.F32(9).F32(0.25f).F32(4).F32(9).U8(1).U8(2).U8(3).U8(4).Vec({1, 1, 1}).Vec({2, 2, 2});
    // Word A: in use, kind 1, old shading c and switch u.
    g.U16(static_cast<std::uint16_t>((row.c << 2) | (1 << 7) | (1 << 12) | (row.u ? 1 << 14 : 0)));
    g.U16(8).F32(0).U32(77).U16(3).F32(0.75f);
    // Word B: state value 5 and switch s.
    g.U16(static_cast<std::uint16_t>((5 << 2) | (row.s ? 1 << 10 : 0)));
    g.Vec({3, 3, 3}).U16(4).U16(0xFFFF).U32(99).Zeros(12);
    ASSERT_EQ(g.b.size(), static_cast<std::size_t>(kObjectRecordOldSize));
    const auto [a, b] = ReadBothForms(ReadObjectRecordOld, BufferedFileReadObjectRecordOld, g.b, ObjectRecord{});
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
    EXPECT_EQ((a.flags >> 1) & 0xF, row.mode) << row.c;
    EXPECT_EQ((a.flags >> 5) & 0x3, row.bits56) << row.c;
    EXPECT_EQ(a.flags & 1u, 1u);
    EXPECT_EQ(a.flags & (1u << 27), 0u);
    EXPECT_EQ(ObjectKind(a), 1u);
    EXPECT_EQ(a.state, 5u);
    EXPECT_EQ(a.surfaceLevel, 0.25f);
    EXPECT_EQ(a.animFirst, 99);
    EXPECT_STREQ(a.name, "OLDNAME");
  }
}

TEST_F(SceneRecordsTest, ModelHeaderGoldenBytesInBothForms) {
  ModelRecord r{};
  r.minCorner = {-1, -2, -3};
  r.maxCorner = {1, 2, 3};
  r.firstPolygon = 10, r.firstEdge = 20, r.firstVertex = 30, r.firstLinkEntry = 4, r.firstVectorRecord = 50;
  r.polygonCount = 6, r.edgeCount = 24, r.vertexCount = 8, r.linkCount = 2, r.vectorRecordCount = 0x12345;
  r.byteValue = 0xC8, r.leadingLinkCount = 3;
  r.flags = 0x1F;
  Golden g;
  g.Vec(r.minCorner).Vec(r.maxCorner).U32(10).U32(20).U32(30).U16(4).U32(50).U16(6).U16(24).U16(8).U16(2);
  g.U32(0x12345).U16(0xC8).U16(0x3D).U8(3).Zeros(7);
  ASSERT_EQ(g.b.size(), static_cast<std::size_t>(kModelHeaderSize));
  ExpectBothForms(WriteModelHeader, BufferedFileWriteModelHeader, r, g.b);
  const auto [a, b] = ReadBothForms(ReadModelHeader, BufferedFileReadModelHeader, g.b, ModelRecord{});
  EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
  // Model flag 2 is written, not read back; the normal count keeps its low 16 bits.
  EXPECT_EQ(a.flags, 0x1Bu);
  EXPECT_EQ(a.vectorRecordCount, 0x2345);
  EXPECT_EQ(a.leadingLinkCount, 3);
}

TEST_F(SceneRecordsTest, OlderModelHeaders) {
  Golden g;
  g.U32(1).U32(2).U32(3).U16(4).U16(5).U16(6).U16(7).Vec({-1, -1, -1}).Vec({1, 1, 1}).Zeros(9).U16(0x3).Zeros(2);
  ASSERT_EQ(g.b.size(), static_cast<std::size_t>(kModelHeaderOldSize));
  ModelRecord blank{};
  blank.flags = 0x1;
  const auto [a, b] = ReadBothForms(ReadModelHeaderOld, BufferedFileReadModelHeaderOld, g.b, blank);
  EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
  EXPECT_EQ(a.flags, 0x2u);
  EXPECT_EQ(a.firstLinkEntry, -1);
  EXPECT_EQ(a.vertexCount, 6);
  EXPECT_EQ(a.byteValue, 7);
}

TEST_F(SceneRecordsTest, PolygonAndEdgeGoldenBytes) {
  ModelPolygon p{};
  p.sideCount = 4, p.linkSlot = -1, p.vectorsPerSide = 2, p.value = 0x44332211, p.flags = 0x7FF;
  Golden g;
  g.U16(4).U16(0xFFFF).U16(2).U8(0x11).U8(0x22).U8(0x33).U8(0x44).U16(0xFF | (0x7 << 9)).Zeros(4);
  ASSERT_EQ(g.b.size(), static_cast<std::size_t>(kPolygonRecordSize));
  ExpectBothForms(WritePolygonRecord, BufferedFileWritePolygonRecord, p, g.b);
  const auto [pa, pb] = ReadBothForms(ReadPolygonRecord, BufferedFileReadPolygonRecord, g.b, ModelPolygon{});
  EXPECT_EQ(std::memcmp(&pa, &pb, sizeof pa), 0);
  EXPECT_EQ(pa.flags, 0x7FFu);

  ModelEdge e{};
  e.vertex = 0x1234, e.vectorIndex = 0x0BADF00D, e.value = -3;
  Golden ge;
  ge.U16(0x1234).U32(0x0BADF00D).U16(0xFFFD);
  ASSERT_EQ(ge.b.size(), static_cast<std::size_t>(kEdgeRecordSize));
  ExpectBothForms(WriteEdgeRecord, BufferedFileWriteEdgeRecord, e, ge.b);
  const auto [ea, eb] = ReadBothForms(ReadEdgeRecord, BufferedFileReadEdgeRecord, ge.b, ModelEdge{});
  EXPECT_EQ(ea.value, -3);
  EXPECT_EQ(eb.vectorIndex, 0x0BADF00D);
  // A version 8 edge is six bytes; its last field stays as the caller set it.
  ModelEdge v8{};
  v8.value = 77;
  const std::vector<std::uint8_t> six(ge.b.begin(), ge.b.begin() + kEdgeRecordV8Size);
  const auto [va, vb] = ReadBothForms(ReadEdgeRecordV8, BufferedFileReadEdgeRecordV8, six, v8);
  EXPECT_EQ(va.value, 77);
  EXPECT_EQ(vb.value, 77);
  EXPECT_EQ(va.vertex, 0x1234);
}

TEST_F(SceneRecordsTest, OlderPolygonsAndEdgesConvert) {
  struct Row {
    std::uint16_t word;
    std::uint32_t flags;
  };
  for (const Row& row : {Row{16, 0x4}, Row{32, 0x2}, Row{48, 0x1}, Row{0x7 << 9, 0xE0}, Row{(1 << 14) | 3, 0x100}}) {
    Golden g;
    g.U16(5).U16(row.word);
    const auto [a, b] = ReadBothForms(ReadPolygonRecordOld, BufferedFileReadPolygonRecordOld, g.b, PolygonRecordOld{});
    ModelPolygon p{};
    ConvertPolygonRecordOld(&a, &p);
    EXPECT_EQ(p.sideCount, 5);
    EXPECT_EQ(p.flags, row.flags) << row.word;
    EXPECT_EQ(b.word, row.word);
  }
  Golden g;
  g.U16(0xFFFE).U32(9);
  const auto [a, b] = ReadBothForms(ReadEdgeRecordOld, BufferedFileReadEdgeRecordOld, g.b, EdgeRecordOld{});
  EXPECT_EQ(a.first, -2);
  EXPECT_EQ(b.second, 9);
}

TEST_F(SceneRecordsTest, VerticesAreGuardedAndNormalsCarried) {
  const std::uint32_t inf = 0x7F800000u;
  Golden g;
  g.F32(1).U32(inf).F32(3);
  const auto [v, w] = ReadBothForms(ReadVertexRecord, BufferedFileReadVertexRecord, g.b, ModelVertex{});
  EXPECT_EQ(v.x, 0.0f);
  EXPECT_EQ(w.z, 0.0f);
  const auto [n, m] = ReadBothForms(ReadNormalRecord, BufferedFileReadNormalRecord, g.b, ModelNormal{});
  EXPECT_EQ(n.x, 1.0f);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(m.y), inf);
  const Vector3 vertex{1, 2, 3};
  Golden gv;
  gv.Vec(vertex);
  ExpectBothForms(WriteVertexRecord, BufferedFileWriteVertexRecord, vertex, gv.b);
  ExpectBothForms(WriteNormalRecord, BufferedFileWriteNormalRecord, vertex, gv.b);
}

TEST_F(SceneRecordsTest, PartAndEntryGoldenBytes) {
  PartRecord p{};
  p.owner = 4, p.firstEntry = 100, p.entryCount = 0xFFFF, p.pointsPerRow = 6, p.subdivisions = 8;
  p.tripleA = {1, 0, 0}, p.tripleB = {0, 1, 0}, p.boxMin = {-1, -1, -1}, p.boxMax = {1, 1, 1}, p.tripleC = {0, 0, 1};
  p.flags = 0x3FFF;
  Golden g;
  g.U16(4).U32(100).U16(0xFFFF).U16(6).U8(8).Vec(p.tripleA).Vec(p.tripleB).Vec(p.boxMin).Vec(p.boxMax);
  g.U16(0x3FFF).Vec(p.tripleC).Zeros(3);
  ASSERT_EQ(g.b.size(), static_cast<std::size_t>(kPartRecordDiskSize));
  ExpectBothForms(WritePartRecord, BufferedFileWritePartRecord, p, g.b);
  const auto [a, b] = ReadBothForms(ReadPartRecord, BufferedFileReadPartRecord, g.b, PartRecord{});
  EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
  EXPECT_EQ(a.entryCount, 0xFFFFFFFFu);
  EXPECT_EQ(a.flags, 0x3FFFu & ~(1u << 13));
  // Variant 2 parts carry one more byte of padding.
  SceneReadFormat.variant = 2;
  std::vector<std::uint8_t> older = g.b;
  older.push_back(0);
  ReadBothForms(ReadPartRecord, BufferedFileReadPartRecord, older, PartRecord{});

  PartEntry e{};
  e.x = 1, e.y = 2, e.z = 3, e.w = 4, e.valueF = -5, e.flags = 0x5, e.valueD = 6, e.valueE = 7;
  Golden ge;
  ge.F32(1).F32(2).F32(3).F32(4).U16(0xFFFB).U16(5).F32(6).F32(7);
  ASSERT_EQ(ge.b.size(), static_cast<std::size_t>(kPartEntryDiskSize));
  ExpectBothForms(WritePartEntry, BufferedFileWritePartEntry, e, ge.b);
  const auto [ea, eb] = ReadBothForms(ReadPartEntry, BufferedFileReadPartEntry, ge.b, PartEntry{});
  EXPECT_EQ(std::memcmp(&ea, &eb, sizeof ea), 0);
  EXPECT_EQ(std::memcmp(&ea, &e, sizeof ea), 0);
}

TEST_F(SceneRecordsTest, LightAndCameraGoldenBytes) {
  LightRecord l{};
  l.position = {1, 2, 3}, l.worldPosition = {4, 5, 6}, l.target = {7, 8, 9}, l.worldTarget = {10, 11, 12};
  l.coneAngle = 0.5f, l.fallOff = 0.7f, l.hotSpotRatio = 0.25f, l.intensity = 1.0f, l.rangeValue = 240;
  l.flags = 0x55, l.kind = 2;
  Golden g;
  g.Vec(l.position).Vec(l.worldPosition).Vec(l.target).Vec(l.worldTarget);
  g.F32(0.5f).F32(0.7f).F32(0.25f).F32(1.0f).F32(240).U16(0x55 << 2).U8(2).Zeros(1);
  ASSERT_EQ(g.b.size(), static_cast<std::size_t>(kLightRecordDiskSize));
  ExpectBothForms(WriteLightRecord, BufferedFileWriteLightRecord, l, g.b);
  const auto [la, lb] = ReadBothForms(ReadLightRecord, BufferedFileReadLightRecord, g.b, LightRecord{});
  EXPECT_EQ(std::memcmp(&la, &l, sizeof la), 0);
  EXPECT_EQ(std::memcmp(&lb, &l, sizeof lb), 0);

  CameraRecord c{};
  c.owner = 0xFFFE, c.transform = Counting(2), c.rotation = Counting(20), c.position = {5, 6, 7};
  c.distance = 300, c.lens = 1.0f, c.symbolScale = 2.5f, c.kind = 2;
  Golden gc;
  gc.U16(0xFFFE).Mat(c.transform).Mat(c.rotation).Vec(c.position).F32(300).F32(1.0f).U16(2).F32(2.5f);
  ASSERT_EQ(gc.b.size(), static_cast<std::size_t>(kCameraRecordDiskSize));
  ExpectBothForms(WriteCameraRecord, BufferedFileWriteCameraRecord, c, gc.b);
  const auto [ca, cb] = ReadBothForms(ReadCameraRecord, BufferedFileReadCameraRecord, gc.b, CameraRecord{});
  EXPECT_EQ(std::memcmp(&ca, &c, sizeof ca), 0);
  EXPECT_EQ(std::memcmp(&cb, &c, sizeof cb), 0);
  // Variant 2 cameras are 152 bytes, with a symbol scale of 1.0.
  SceneReadFormat.variant = 2;
  const std::vector<std::uint8_t> older(gc.b.begin(), gc.b.end() - 4);
  const auto [oa, ob] = ReadBothForms(ReadCameraRecord, BufferedFileReadCameraRecord, older, CameraRecord{});
  EXPECT_EQ(oa.symbolScale, 1.0f);
  EXPECT_EQ(ob.lens, 1.0f);
}

TEST_F(SceneRecordsTest, TruncatedRecordsReportAnError) {
  const ObjectRecord r = SampleObject();
  MemoryStream out;
  ASSERT_EQ(WriteObjectRecord(out, &r), 0);
  MemoryStream in(out.GetData(), out.GetSize() - 1);
  ObjectRecord back{};
  EXPECT_EQ(ReadObjectRecord(in, &back), 1);
}

TEST_F(SceneRecordsTest, OldSurfaceLinksUnpackFromTheUserValue) {
  ObjectRecord r{};
  std::int32_t first = -1, second = -1;
  EXPECT_EQ(ConvertSurfaceLinkOld(&r, &first, &second), 0);
  r.state = 0x3;
  r.userValue = static_cast<float>(0x0507);
  EXPECT_EQ(ConvertSurfaceLinkOld(&r, &first, &second), 1);
  EXPECT_EQ(r.state, 0x4u | 0x8u);
  EXPECT_EQ(r.userValue, 0.0f);
  EXPECT_EQ(first, 7);
  EXPECT_EQ(second, 5);
  r.state = 0x4;
  r.userValue = static_cast<float>(0x1F20);
  first = second = -1;
  EXPECT_EQ(ConvertSurfaceLinkOld(&r, &first, &second), 1);
  EXPECT_EQ(r.state, 0x40u);
  EXPECT_EQ(first, -1);
  // A packed value beyond the integers gives level 0.
  r.state = 0x1;
  r.userValue = -2.2e38f;
  EXPECT_EQ(ConvertSurfaceLinkOld(&r, &first, &second), 1);
  EXPECT_EQ(first, 0);
}

}  // namespace
