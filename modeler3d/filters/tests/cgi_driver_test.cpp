/*
 * Sends hand-built function blocks through CgiDriverEntry and checks the answers, the device state
 * and the picture model that results. Each block carries the address of its builder, so a test can
 * feed a vector builder or a raster one through the same device. The device state, the reply
 * buffer and the failure code live outside the fixture, which therefore resets them around each
 * test. Functions have to come in order: open a device, then run functions 1, 3 and 4 before
 * anything is drawn. StartPicture does this for the vector tests and CellArrayTest::SetUp for the
 * raster ones.
 */
#include <gtest/gtest.h>

#include <array>

#include "filters/cell_array_image.h"
#include "filters/filter_host.h"
#include "filters/filter_trace.h"
#include "cgi_test_support.h"

namespace {

class CgiDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFilterLinks(&links);
    ClearCgiFailureCode();
  }
  void TearDown() override {
    // Closes a device that a test opened without OpenDevice or left open. The links are removed
    // only after the close.
    CgiDriverEntry(nullptr, -1, nullptr);
    InstallFilterLinks(nullptr);
    ClearCgiFailureCode();
  }
  // Open Device, Begin Picture and, unless told otherwise, its body.
  void StartPicture(bool body = true) {
    // A failed ASSERT returns from this helper only; the calling test runs on.
    ASSERT_EQ(Cgi(1, &builder).Run(), 0);
    ASSERT_EQ(Cgi(3, &builder).Run(), 0);
    if (body) {
      ASSERT_EQ(Cgi(4, &builder).Run(), 0);
    }
  }
  // Throws when no picture has been begun, and gives null when the first top-level entry is of
  // another type.
  MetaPicture* Picture() { return dynamic_cast<MetaPicture*>(builder.TopLevel().at(0).get()); }

  RecordingLinks links;
  MetaPictureBuilder builder{import_mode::kVector};
};

TEST_F(CgiDriverTest, VersionOpenAndClose) {
  int32_t version = 0;
  // Entry code -2 needs no open device and writes the version through the third argument.
  EXPECT_EQ(CgiDriverEntry(nullptr, -2, &version), 4);
  EXPECT_EQ(version, 0x2000003);

  OpenDevice device;
  EXPECT_EQ(device.opened, 0);
  // The states seen in this test and the state test below are 1 for an opened device, 2 after
  // function 1, 8 after 4, 32 after 8, 16 after 5 and 1 again after 2.
  EXPECT_EQ(CgiDeviceStateValue(), 1);
  EXPECT_EQ(device.open.replyBuffer, CgiReplyBuffer());
  EXPECT_EQ(device.description[0], 300);
  for (int i : {1, 4, 32, 33, 37, 41}) EXPECT_EQ(device.description[i], -1) << i;
  for (int i : {38, 39, 40}) EXPECT_EQ(device.description[i], 1) << i;

  ASSERT_EQ(Cgi(1, &builder).Run(), 0);
  // A second open keeps the open device as it is.
  filter_abi::CgiOpenBlock again{};
  // The block is zeroed and has no driver, yet the answer is 0 and the state stays 2 instead of
  // falling back to 1.
  EXPECT_EQ(CgiDriverEntry(nullptr, 0, &again), 0);
  EXPECT_EQ(CgiDeviceStateValue(), 2);
  // An entry code other than the ones used above answers 0, even with a null block.
  EXPECT_EQ(CgiDriverEntry(nullptr, 7, nullptr), 0);
}

TEST_F(CgiDriverTest, ProgressAnswerAtOpenGives61) {
  filter_abi::FilterDriverBlock driver{};
  // Answers 1 for one report only, kind 0 with subkind -2 and 100, so the 61 below also proves
  // that the open sends exactly that report.
  driver.progress = [](uint32_t, int32_t kind, int32_t subkind, int32_t a, int32_t, int32_t, int32_t) {
    return kind == 0 && subkind == -2 && a == 100 ? 1 : 0;
  };
  filter_abi::CgiOpenBlock open{};
  open.driver = &driver;
  EXPECT_EQ(CgiDriverEntry(nullptr, 0, &open), 61);
  // The device counts as open in spite of the 61, and since no OpenDevice is used here, TearDown
  // has to close it.
  EXPECT_EQ(CgiDeviceStateValue(), 1);
}

TEST_F(CgiDriverTest, FunctionsRunOnlyInTheStatesTheyAccept) {
  OpenDevice device;
  StartPicture(false);
  // A polyline before the picture body is not executed.
  Cgi line(1025, &builder);
  line.Point(16, 1, 2);
  // The answer is 0 whether or not the function was executed, so only the picture's children tell
  // the two apart. The same block is run again once the body has begun.
  EXPECT_EQ(line.Run(), 0);
  EXPECT_TRUE(Picture()->Children().empty());
  ASSERT_EQ(Cgi(4, &builder).Run(), 0);
  EXPECT_EQ(CgiDeviceStateValue(), 8);
  EXPECT_EQ(line.Run(), 0);
  ASSERT_EQ(Picture()->Children().size(), 1u);
  auto* polyline = dynamic_cast<MetaPolyline*>(Picture()->Children()[0].get());
  ASSERT_NE(polyline, nullptr);
  // The count follows from the parameter length: the block is 40 bytes, less the 16 of its head
  // leaves 24, which is one point record.
  EXPECT_EQ(polyline->count, 1);
  // An empty polyline is still recorded.
  EXPECT_EQ(Cgi(1025, &builder).Run(), 0);
  EXPECT_EQ(dynamic_cast<MetaPolyline*>(Picture()->Children()[1].get())->count, 0);

  ASSERT_EQ(Cgi(8, &builder).Run(), 0);
  EXPECT_EQ(CgiDeviceStateValue(), 32);
  ASSERT_EQ(Cgi(9, &builder).Run(), 0);
  ASSERT_EQ(Cgi(5, &builder).Run(), 0);
  EXPECT_EQ(CgiDeviceStateValue(), 16);
  ASSERT_EQ(Cgi(2, &builder).Run(), 0);
  EXPECT_EQ(CgiDeviceStateValue(), 1);
}

TEST_F(CgiDriverTest, TextPathReachesTheBuilderRemapped) {
  OpenDevice device;
  StartPicture();
  // Paths 2 and 3 change places on their way to the builder, while 0 and 1 pass unchanged.
  const std::array<std::pair<int16_t, int32_t>, 5> cases = {{{0, 0}, {1, 1}, {2, 3}, {3, 2}, {7, 99}}};
  for (auto [path, expected] : cases) {
    // Preset to a value that no valid path maps to, so a path that is not passed on shows up: 7
    // still reads 99.
    builder.SetTextPath(99);
    Cgi(1297, &builder).Put<int16_t>(16, path).Run();
    EXPECT_EQ(builder.TakeTextPath(), expected) << path;
  }
}

TEST_F(CgiDriverTest, ColourTableTakesAtMost256ColoursAndNoneFromAShortBlock) {
  OpenDevice device;
  StartPicture();
  struct Case {
    uint32_t colours;
    size_t extraBytes;
    int expected;
  };
  // 300 colours are cut to 256. Two bytes are less than one colour and give an empty table, and
  // with one colour and a spare byte the spare is ignored.
  for (const Case c : {Case{300, 0, 256}, Case{2, 0, 2}, Case{0, 2, 0}, Case{1, 1, 1}}) {
    std::vector<uint8_t> rgb(c.colours * 3 + c.extraBytes);
    // The bytes count upwards, so entry 1 is made of bytes 3, 4 and 5, which arrive as red, green
    // and blue.
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(i);
    // The four parameter bytes hold the starting index at 16; the colours follow from 20.
    Cgi table(1314, &builder, 4);
    table.Put<int32_t>(16, 0);
    if (!rgb.empty()) table.PutBytes(20, rgb.data(), rgb.size());
    table.Run();
    ASSERT_TRUE(builder.ColourTable()) << c.colours;
    EXPECT_EQ(builder.ColourTable()->colourCount, c.expected) << c.colours;
    if (c.expected > 1) {
      const PaletteEntry e = builder.ColourTable()->entries[1];
      EXPECT_EQ((std::array<int, 4>{e.blue, e.green, e.red, e.alpha}), (std::array<int, 4>{5, 4, 3, 0}));
    }
  }
  // A length below 4 (no starting index) gives no palette at all.
  builder.SetColourTable(PaletteRef());
  Cgi(1314, &builder, 2).Run();
  EXPECT_FALSE(builder.ColourTable());
}

TEST_F(CgiDriverTest, InquiriesAnswerInTheReplyBuffer) {
  OpenDevice device(64);
  StartPicture(false);
  Cgi extent(518, &builder);
  // Six doubles, 1.5 to 6.5. The reply has no 16-byte head, so the last one, put at 16 + 40, is
  // read back at 40.
  for (int i = 0; i < 6; ++i) extent.Put<double>(16 + 8 * i, i + 1.5);
  extent.Run();
  Cgi(519, &builder).Put<uint8_t>(16, 9).Put<uint8_t>(17, 8).Put<uint8_t>(18, 7).Run();
  ASSERT_EQ(Cgi(4, &builder).Run(), 0);

  Cgi(767, &builder).Run();
  EXPECT_EQ(filter_abi::Read<double>(CgiReplyBuffer(), 40), 6.5);
  Cgi(766, &builder).Run();
  EXPECT_EQ((std::array<int, 3>{CgiReplyBuffer()[0], CgiReplyBuffer()[1], CgiReplyBuffer()[2]}),
            (std::array<int, 3>{9, 8, 7}));
  EXPECT_EQ(builder.BackgroundColour(), (MetaRgb{9, 8, 7}));
  // 765 answers with 48 zero bytes, so it has to overwrite what the earlier inquiries left in the
  // buffer.
  Cgi(765, &builder).Run();
  for (int i = 0; i < 48; ++i) ASSERT_EQ(CgiReplyBuffer()[i], 0) << i;
}

TEST_F(CgiDriverTest, FailureCodeAndEscapeMakeEveryFunctionAnswerMinusOne) {
  OpenDevice device;
  StartPicture();
  // From here on the stored code alone decides the answer: even function 0 gives -1.
  SetCgiFailureCode(18176);
  EXPECT_EQ(Cgi(0, &builder).Run(), -1);
  EXPECT_EQ(Cgi(1025, &builder).Run(), -1);
  // Every filter run starts with the failure code cleared.
  EXPECT_EQ(RunImportFilter(0, 0, &builder, "no-such-folder\\ibpng2.flt", "x.png"), -1);
  EXPECT_EQ(CgiFailureCode(), 0);
  EXPECT_EQ(Cgi(0, &builder).Run(), 0);

  // Makes the very next message pump report an abort. Function 0 has just answered 0, so the -1
  // can only come from that pump.
  links.abortAtPump = links.pumps + 1;
  EXPECT_EQ(Cgi(0, &builder).Run(), -1);
}

TEST_F(CgiDriverTest, ModelKeepsWhatThePartsSay) {
  OpenDevice device;
  StartPicture(false);
  // The extent is sent twice, and the second one replaces the first.
  for (double x : {1.0, 2.0}) {
    Cgi extent(518, &builder);
    extent.Put<double>(16, x);
    extent.Run();
  }
  EXPECT_EQ(Picture()->extent->corners.x1, 2.0);
  ASSERT_EQ(Cgi(4, &builder).Run(), 0);

  Cgi polygon(1031, &builder);
  // Four points go in and three are kept. The third is far from its neighbours but less than 0.001
  // from the first on each axis, although the straight distance is about 0.00103.
  polygon.Point(16, 0, 0).Point(40, 1, 0).Point(64, 0.0005, 0.0009).Point(88, 1, 1);
  polygon.Run();
  auto* shape = dynamic_cast<MetaPolygon*>(Picture()->Children().back().get());
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->points.size(), 3u);

  Cgi set(1032, &builder);
  // The edge flag 2 on the third point ends the first polygon. The two points after it are too few
  // for another, so the set has one child.
  set.Point(16, 0, 0).Point(40, 1, 0).Point(64, 1, 1, 2).Point(88, 5, 5).Point(112, 6, 5);
  set.Run();
  auto* polygons = dynamic_cast<MetaPolygonSet*>(Picture()->Children().back().get());
  ASSERT_NE(polygons, nullptr);
  ASSERT_EQ(polygons->Children().size(), 1u);
  EXPECT_EQ(builder.CountPrimitives(), 2);

  struct Angle {
    double x, y, degrees;
  };
  // Angles run from 0 upwards: (0, -1) gives 270, not -90. The vector (-1, 0) gives 0, not 180.
  for (const Angle a : {Angle{-1, 0, 0}, Angle{0, 1, 90}, Angle{0, -1, 270}, Angle{1, 1, 45}})
    EXPECT_NEAR(MetaCharOrientation(0, 1, a.x, a.y).angle, a.degrees, 1e-6) << a.x << "," << a.y;
}

TEST_F(CgiDriverTest, TextNeedsItsContainer) {
  OpenDevice device;
  ASSERT_EQ(Cgi(1, &builder).Run(), 0);
  // The final flag is at 40, the character count at 44 and the characters from 48 on.
  auto text = [&](int16_t final, const char* chars) {
    Cgi t(1028, &builder);
    t.Put<double>(16, 3).Put<double>(24, 4).Put<int16_t>(40, final).Put<uint32_t>(44, static_cast<uint32_t>(strlen(chars)));
    t.PutBytes(48, chars, strlen(chars));
    return t;
  };
  // Appended text has no position, so its flag, count and characters sit at 16, 20 and 24.
  auto append = [&](int16_t final, const char* chars) {
    Cgi t(1030, &builder);
    t.Put<int16_t>(16, final).Put<uint32_t>(20, static_cast<uint32_t>(strlen(chars)));
    t.PutBytes(24, chars, strlen(chars));
    return t;
  };
  // Before any picture no container is open: both are dropped.
  ASSERT_EQ(Cgi(3, &builder).Run(), 0);
  ASSERT_EQ(Cgi(4, &builder).Run(), 0);
  // Takes the begun picture off the container stack. The device still accepts drawing functions,
  // so a drop below is due to the missing container alone.
  builder.PopContainer();
  text(1, "lost").Run();
  append(1, "lost").Run();
  EXPECT_EQ(builder.CountPrimitives(), 0);

  // Puts the same picture back, so that the text below has a place to go.
  builder.PushContainer(builder.TopLevel()[0].get());
  // Alignment is sent twice before the text; the group takes the later value, 2.
  Cgi(1298, &builder).Put<int16_t>(16, 1).Run();
  Cgi(1298, &builder).Put<int16_t>(16, 2).Run();
  // Final flag 0 keeps the group open, so "lo" joins it as a second block and, with flag 1, closes
  // it.
  text(0, "Hel").Run();
  append(1, "lo").Run();
  append(1, "dropped: the group is closed").Run();
  auto* group = dynamic_cast<MetaTextGroup*>(Picture()->Children().at(0).get());
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->Children().size(), 2u);
  EXPECT_EQ(dynamic_cast<MetaTextBlock*>(group->Children()[1].get())->characters, "lo");
  EXPECT_EQ(group->alignment->horizontal, 2);
  EXPECT_EQ(group->origin.y, 4.0);
}

// A raster-mode builder fed a raster header and its bands.
class CellArrayTest : public CgiDriverTest {
 protected:
  void SetUp() override {
    CgiDriverTest::SetUp();
    // Opened after the base SetUp has installed the links, and before any function is run.
    device = std::make_unique<OpenDevice>();
    raster.SetSourceName("picture.tif");
    ASSERT_EQ(Cgi(1, &raster).Run(), 0);
    ASSERT_EQ(Cgi(3, &raster).Run(), 0);
    ASSERT_EQ(Cgi(4, &raster).Run(), 0);
  }
  void TearDown() override {
    // The device is closed while the links are still installed; the base class removes them.
    device.reset();
    CgiDriverTest::TearDown();
  }
  // A negative y1 stands for the row count, which makes one unit of y equal to one row.
  void Header(int columns, int rows, int bits, double y0 = 0, double y1 = -1, int orientation = 0) {
    Cgi gdp(1034, &raster);
    gdp.Put<int32_t>(16, -5).Put<int32_t>(20, 2).Point(24, 0, y0).Point(48, columns, y1 < 0 ? rows : y1);
    gdp.Put<uint16_t>(72, 28).Put<uint16_t>(76, static_cast<uint16_t>(columns));
    gdp.Put<uint16_t>(80, static_cast<uint16_t>(rows)).Put<int32_t>(84, bits).Put<int32_t>(100, orientation);
    gdp.Run();
  }
  // A band of rows with corners at py and qy, cells inline or by address.
  int32_t Band(double py, double qy, int columns, int rows, int bits, const std::vector<uint8_t>& cells,
               bool byAddress) {
    // Negative bits say that offset 102 holds the address of the cells and not the cells. The
    // vector must then live until Run returns, as a temporary argument does.
    Cgi ca(1033, &raster);
    ca.Put<double>(16, 0).Put<double>(24, py).Put<double>(40, columns).Put<double>(48, qy);
    ca.Put<int32_t>(88, columns).Put<int32_t>(92, rows).Put<int32_t>(96, byAddress ? -bits : bits);
    if (byAddress)
      ca.Put<uintptr_t>(102, reinterpret_cast<uintptr_t>(cells.data()));
    else
      ca.PutBytes(102, cells.data(), cells.size());
    return ca.Run();
  }
  // Returns the rows in storage order with their padding, so comparisons cover the whole stride.
  std::vector<uint8_t> StoredRows() {
    RasterBuffer* buffer = raster.GetCellArrayImage()->GetRaster();
    std::vector<uint8_t> all;
    for (int r = 0; r < buffer->Rows(); ++r)
      all.insert(all.end(), buffer->RowAddress(r, 0), buffer->RowAddress(r, 0) + buffer->RowStride());
    return all;
  }

  std::unique_ptr<OpenDevice> device;
  MetaPictureBuilder raster{import_mode::kRaster};
};

TEST_F(CellArrayTest, BandsFillTheHeadersRasterInOnePieceAndRowByRow) {
  // Stride 4 (one 24-bit pixel), four rows; each row holds its number.
  auto rows = [](std::initializer_list<int> values) {
    std::vector<uint8_t> cells;
    // Three colour bytes and one padding byte fill the stride of 4.
    for (int v : values) cells.insert(cells.end(), {uint8_t(v), uint8_t(v), uint8_t(v), 0});
    return cells;
  };
  for (bool byAddress : {false, true}) {
    Header(1, 4, 24);
    ASSERT_NE(raster.GetCellArrayImage(), nullptr);
    // Q above P: copied in one piece at the scaled row.
    EXPECT_EQ(Band(0, 2, 1, 2, 24, rows({10, 11}), byAddress), 0);
    // Q below P: row by row from the band's last row down.
    EXPECT_EQ(Band(4, 2, 1, 2, 24, rows({13, 12}), byAddress), 0);
    // The band from 0 to 2 filled rows 0 and 1. The one from 4 to 2 put its first row, 13, in row
    // 3 and 12 in row 2.
    EXPECT_EQ(StoredRows(), rows({10, 11, 12, 13})) << byAddress;
    // A band outside the raster writes nothing.
    EXPECT_EQ(Band(9, 6, 1, 3, 24, rows({1, 2, 3}), byAddress), 0);
    EXPECT_EQ(Band(-6, -2, 1, 4, 24, rows({1, 2, 3, 4}), byAddress), 0);
    // This band covers rows 3 to 6 and is clipped: 20 lands in row 3 and the other three rows are
    // dropped.
    EXPECT_EQ(Band(3, 7, 1, 4, 24, rows({20, 21, 22, 23}), byAddress), 0);
    EXPECT_EQ(StoredRows(), rows({10, 11, 12, 20})) << byAddress;
  }
  // A band that says more rows than its block holds copies what is there.
  Header(1, 4, 24);
  EXPECT_EQ(Band(0, 4, 1, 4, 24, rows({5}), false), 0);
  // Rows 1 to 3 are 0, not 11, 12 and 20, since the new header brought a zeroed raster.
  EXPECT_EQ(StoredRows(), rows({5, 0, 0, 0}));
}

TEST_F(CellArrayTest, UnusableRastersAreRefusedWithTheFailureCode) {
  struct Case {
    int bits;
    double y0, y1;
  };
  // An unsupported depth of 7, corners with no height between them, and an unsupported depth of
  // 40.
  for (const Case c : {Case{7, 0, 4}, Case{24, 3, 3}, Case{40, 0, 4}}) {
    // The code stays set until it is cleared, and would make the driver refuse the next header
    // unread.
    ClearCgiFailureCode();
    Header(2, 4, c.bits, c.y0, c.y1);
    EXPECT_EQ(CgiFailureCode(), 18176) << c.bits;
    EXPECT_EQ(raster.GetCellArrayImage(), nullptr);
    EXPECT_EQ(Cgi(0, &raster).Run(), -1);
  }
  ClearCgiFailureCode();
  // No header precedes this band and its corners have no height, so it fails and leaves no image.
  EXPECT_EQ(Band(5, 5, 1, 1, 8, {1, 2, 3, 4}, false), -1);
  EXPECT_EQ(raster.GetCellArrayImage(), nullptr);
}

TEST_F(CellArrayTest, CellArrayImagesConvertTheirStoredRows) {
  // 24-bit (10, 20, 30) reads as (30, 20, 10, 0), the orientation flag giving alpha 255.
  for (int orientation : {0, 1}) {
    Header(1, 2, 24, 0, 2, orientation);
    Band(0, 2, 1, 2, 24, {10, 20, 30, 0, 1, 2, 3, 0}, false);
    FilterCodec* image = raster.GetCellArrayImage();
    int width = 0, height = 0;
    double aspect = 0;
    PixelFormat format;
    ASSERT_EQ(image->ReadHeader(&width, &height, &aspect, &format), 0);
    EXPECT_EQ(width, 1);
    EXPECT_EQ(height, 2);
    EXPECT_EQ(aspect, 1.0);
    EXPECT_EQ(format.GetCode(), pixel_code::kRgb24);
    // Two rows of one pixel; the 24-bit format is handed out with four bytes a pixel.
    uint8_t out[8] = {};
    const PixelFormat rgb(pixel_code::kRgb24);
    ASSERT_EQ(image->ReadRows(0, 2, out, &rgb), 0);
    const uint8_t alpha = orientation ? 255 : 0;
    // Row 0 is the last stored row.
    EXPECT_EQ((std::array<uint8_t, 8>{out[0], out[1], out[2], out[3], out[4], out[5], out[6], out[7]}),
              (std::array<uint8_t, 8>{3, 2, 1, alpha, 30, 20, 10, alpha}));
  }

  struct Width {
    int bits, width;
    int64_t bytes;
  };
  // These rows are rounded up to bytes or 16 bits but not to the 32 bits of the store: 8 bits by 5
  // give 5. A depth of 0 counts like 1 bit, so 10 pixels take 2 bytes.
  for (const Width w : {Width{1, 10, 2}, Width{1, 16, 2}, Width{0, 10, 2}, Width{4, 3, 2}, Width{8, 5, 5},
                        Width{32, 2, 8}})
    EXPECT_EQ(CreateCellArrayImage(w.bits, "x")->RowBytes(w.width), w.bytes) << w.bits << " " << w.width;
  EXPECT_EQ(CreateCellArrayImage(16, "x"), nullptr);

  // A 1-bit raster through its colour table.
  Header(10, 1, 1, 0, 1);
  Cgi table(1314, &raster, 4);
  const uint8_t colours[6] = {1, 2, 3, 200, 100, 50};
  table.PutBytes(20, colours, sizeof colours).Run();
  // The highest bit comes first, so pixels 0, 2 and 9 are set and take colour 1. Pixel 9 starts at
  // out[36], where 50 is that colour's last component.
  Band(0, 1, 10, 1, 1, {0b10100000, 0b01000000, 0, 0}, false);
  uint8_t out[40] = {};
  const PixelFormat rgba(pixel_code::kRgba32);
  ASSERT_EQ(raster.GetCellArrayImage()->ReadRows(0, 1, out, &rgba), 0);
  EXPECT_EQ((std::array<uint8_t, 4>{out[0], out[1], out[2], out[3]}), (std::array<uint8_t, 4>{50, 100, 200, 0}));
  EXPECT_EQ((std::array<uint8_t, 4>{out[4], out[5], out[6], out[7]}), (std::array<uint8_t, 4>{3, 2, 1, 0}));
  EXPECT_EQ(out[36], 50);
}

TEST_F(CellArrayTest, VectorImportsOnlyMarkRasterData) {
  builder.SetSourceName("art.cgm");
  ASSERT_EQ(Cgi(1, &builder).Run(), 0);
  Cgi ca(1033, &builder);
  // The user data names the builder, so the vector one is marked although SetUp began the picture
  // for the raster one.
  ca.Put<int32_t>(88, 1).Put<int32_t>(92, 1).Put<int32_t>(96, 8).Put<uint32_t>(102, 0);
  ca.Run();
  EXPECT_EQ(builder.HasRaster(), 1);
  EXPECT_EQ(builder.GetCellArrayImage(), nullptr);
}

TEST(FilterTrace, NamesRecordsByCode) {
  // Names are padded to one width. Code 1553 has an empty name, whereas the unlisted code 3 gets
  // question marks.
  EXPECT_EQ(FilterObjectTraceName(0xFFFF), "IOC_ENDTAB          ");
  EXPECT_EQ(FilterObjectTraceName(612), "IOC_DATANODE ****** ");
  EXPECT_EQ(FilterObjectTraceName(1553), "");
  EXPECT_EQ(FilterObjectTraceName(3), "IOC_??????????????? ");
  const uint8_t record[8] = {0x90, 0x01, 40, 0, 'a', 'b', 'c', 'd'};
  EXPECT_EQ(TraceFilterObjectRecord(record, sizeof record), 0);
}

}  // namespace
