/*
 * Builds presentation-file records byte by byte in memory or in a temporary file, runs the
 * picture, texture, mask and actor-frame readers over them and checks the resulting model objects
 * or error codes. Out writes the big-endian fields and the nested records, MemStream presents them
 * as an open file, and the fixture makes that file current and supplies a presentation and a
 * simple DIB builder. Reading has two passes: the header pass creates the object and notes where
 * its data lies, and the data pass fills in an object that already exists. Errors stay pending in
 * the engine, so tests that provoke several clear them in between.
 */
#include <gtest/gtest.h>
#include <platform/gdi.h>
#include <platform/memory.h>
#include <qndtest/outside_tools.h>
#include <qndul50/dib.h>
#include <qndul50/memory.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "loader/aliases.h"
#include "loader/flburst.h"
#include "loader/picture_hooks.h"
#include "model/alloc.h"
#include "model/engine_state.h"
#include "model/model.h"
#include "render/rescale.h"
#include "render/scale.h"
#include "services/services.h"
#include "spfileio/file_state.h"
#include "tests/file_fixture.h"

namespace {

// Big-endian fields and tagged records as the presentation file holds them.
struct Out {
  Bytes b;
  // Takes exactly four characters; a shorter literal would be read past its end.
  Out& tag(const char* t) {
    b.insert(b.end(), t, t + 4);
    return *this;
  }
  Out& u8(uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    return *this;
  }
  // Writes the high byte first and drops all but the low 16 bits, so a negative coordinate passed
  // through rect comes out in two's complement: -2 is FF FE.
  Out& u16(uint32_t v) {
    b.push_back(static_cast<uint8_t>(v >> 8));
    b.push_back(static_cast<uint8_t>(v));
    return *this;
  }
  Out& u32(uint32_t v) { return u16(v >> 16).u16(v & 0xFFFF); }
  Out& raw(const Bytes& more) {
    b.insert(b.end(), more.begin(), more.end());
    return *this;
  }
  // Colours are stored with 16 bits a channel, the 8-bit value in the high byte: 255 is written as
  // FF 00 and must be read back as 255.
  Out& color(uint8_t r, uint8_t g, uint8_t bl) { return u16(r << 8).u16(g << 8).u16(bl << 8); }
  Out& rect(int top, int left, int bottom, int right) { return u16(top).u16(left).u16(bottom).u16(right); }
  // A counted block: 32-bit count and the bytes.
  Out& block(const Bytes& data) { return u32(static_cast<uint32_t>(data.size())).raw(data); }
  // A nested record: its 32-bit size, its tags and "END ".
  Out& record(const Out& body) {
    // The size in front counts the closing tag but not itself. A body of 8 bytes is written as the
    // size 12, the 8 bytes and "END ".
    Bytes all = body.b;
    all.insert(all.end(), {'E', 'N', 'D', ' '});
    return block(all);
  }
  // The length goes in one byte without a terminator, so the text may have at most 255 characters.
  Out& string(const char* s) {
    const size_t n = std::strlen(s);
    u8(static_cast<uint32_t>(n));
    return raw(Bytes(s, s + n));
  }
};

Bytes RecordBytes(const Out& body) { return Out{}.record(body).b; }

// A 32-bit count, then 6 bytes of identifier.
Out DataId(uint32_t a, uint16_t b) { return Out{}.u32(6).u32(a).u16(b); }

// A packed DIB as the utility DIB writer stores it.
Bytes DibFileBytes(LONG width, LONG height) {
  // Each pixel depends on its position, with x * 10 in blue and y * 10 in green. The byte casts
  // wrap from 26 pixels on, which the small sizes used here do not reach.
  bxPackedDib dib = bxCreateDib(24, width, height);
  for (LONG y = 0; y < height; ++y)
    for (LONG x = 0; x < width; ++x) {
      BYTE* p = bxDibXY(dib, x, y);
      p[0] = static_cast<BYTE>(x * 10);
      p[1] = static_cast<BYTE>(y * 10);
      p[2] = 200;
    }
  MemStream out;
  bxWriteDIB(out.handle(), dib);
  bxFreeDibBlock(dib);
  return out.bytes();
}

// Builds 24-bit DIBs from bit arrays row by row, counting them.
class FakeFiles : public engine::FilesService {
 public:
  // Stands in for the service that turns a file's bit array into a DIB. An empty rectangle gives a
  // null DIB, and pixels are copied as they are, three bytes each, with no conversion from other
  // depths.
  void* spBuildDib(HGLOBAL bits, LONG length, const spPixMapRecord* header, HPALETTE) override {
    ++builds;
    const LONG width = header->bounds.right - header->bounds.left;
    const LONG height = header->bounds.bottom - header->bounds.top;
    bxPackedDib dib = width > 0 && height > 0 ? bxCreateDib(24, width, height) : nullptr;
    // The upper bits of rowBytes are flags. PixMapHeader sets 0x8000, so 6 bytes a row arrive as
    // 0x8006 and the mask brings back 6.
    const LONG row = header->rowBytes & 0x1FFF;
    const auto* source = static_cast<const BYTE*>(GlobalLock(bits));
    // The array starts with the top row and the DIB with the bottom one, so source row 0 of a
    // 2-row image goes to DIB row 1. The loop ends before a row that length does not fully cover,
    // and the copy leaves out padding beyond width * 3.
    for (LONG y = 0; dib != nullptr && y < height && (y + 1) * row <= length; ++y)
      std::memcpy(bxDibXY(dib, 0, height - 1 - y), source + y * row, std::min<LONG>(row, width * 3));
    GlobalUnlock(bits);
    // The bit array belongs to this call and is freed even if no DIB was made, so the caller must
    // not touch the handle afterwards.
    GlobalFree(bits);
    return dib;
  }
  LONG builds = 0;
};

// A pixel map header: bounds of width x height, row bytes, pixel size.
Out PixMapHeader(int width, int height, int rowBytes, int pixelSize) {
  // More than 8 bits a pixel means that the pixel holds its colour directly, as three components
  // of 8 bits. At 8 bits or fewer it is one component, as in the 1-bit masks below.
  const bool direct = pixelSize > 8;
  Out fields;
  // The fields add up to 50 bytes and go out as a counted block, so a reader meets the count 50
  // first. The bounds are in the order top, left, bottom, right, hence height before width.
  fields.u32(0).u16(0x8000 | rowBytes).rect(0, 0, height, width).u16(0).u16(0).u32(0);
  fields.u32(72 << 16).u32(72 << 16).u16(direct ? 16 : 0).u16(pixelSize);
  fields.u16(direct ? 3 : 1).u16(direct ? 8 : pixelSize).u32(0).u32(0).u32(0);
  return Out{}.block(fields.b);
}

class PictureRecordTest : public FileTest {
 protected:
  // The readers reach the service and the presentation through engine-wide state, so both must be
  // in place before a record is read.
  void SetUp() override {
    FileTest::SetUp();
    engine::InstallFiles(&files);
    presentation = static_cast<qxPresentation*>(objAlloc(type_code::kPresentation));
    engState().fileContext = presentation;
  }
  // Loose pictures go first, then those in the presentation's list, then the presentation itself,
  // whose list must be empty by then. The loop frees the head until none is left, so it depends on
  // objFreeResource unlinking what it frees. The service is taken out because files dies with the
  // fixture.
  void TearDown() override {
    engState().fileContext = nullptr;
    for (qxPicture* p : loose) objFreeResource(&p->head);
    while (presentation->firstPicture != nullptr) objFreeResource(presentation->firstPicture);
    objFreeRecord(presentation);
    flbFreeAliases();
    engine::InstallFiles(nullptr);
    FileTest::TearDown();
  }

  // Reads one picture record from the stream in the given pass.
  LONG Read(LONG handle, qxPicture** slot, LONG pass = kHeaderPass) {
    // The reader works on the current file, so the stream has to be made current before each
    // record that comes from another stream.
    session(handle);
    return flbReadPictureMedia(slot, pass);
  }
  // Registers a picture that no presentation list holds, so that TearDown frees it. Null is passed
  // over, which lets a test call this before it checks the result. A picture given to
  // objAddResource is freed through the list instead.
  qxPicture* Keep(qxPicture* p) {
    if (p != nullptr) loose.push_back(p);
    return p;
  }

  FakeFiles files;
  qxPresentation* presentation = nullptr;
  std::vector<qxPicture*> loose;
};

TEST_F(PictureRecordTest, EmptyRecordMakesNothing) {
  // A size of zero is a valid record that says there is no picture, so it yields neither an object
  // nor an error.
  MemStream s(Out{}.u32(0).b);
  qxPicture* picture = nullptr;
  EXPECT_EQ(Read(s.handle(), &picture), 0);
  EXPECT_EQ(picture, nullptr);
  EXPECT_EQ(pending(), 0);
}

TEST_F(PictureRecordTest, HeaderTagsFillThePicture) {
  Out body;
  body.tag("STNM").string("Harbour").tag("STPN").string("C:\\pics\\harbour.bmp").tag("LOWP").u32(1);
  body.tag("REBR").rect(10, 20, 110, 220).tag("SHPI").u16(7).tag("SHRT").u16(2);
  // SHRT announces two colour entries and each CLR3 completes one. LOP1, CLR1 and the first CLR3
  // fill entry 0, then CLR2 and the second CLR3 fill entry 1. ZZZZ is unknown and has to be passed
  // over by its size of 3, or the reader would take its bytes for a tag.
  body.tag("LOP1").u32(5).tag("CLR1").color(255, 0, 0).tag("CLR3").color(0, 0, 255);
  body.tag("CLR2").color(0, 255, 0).tag("CLR3").color(1, 2, 3).tag("ZZZZ").u32(3).raw({1, 2, 3});
  MemStream s(RecordBytes(body));
  qxPicture* picture = nullptr;
  ASSERT_EQ(Read(s.handle(), &picture), 0);
  Keep(picture);
  EXPECT_STREQ(picture->name, "Harbour");
  EXPECT_STREQ(picture->path, "C:\\pics\\harbour.bmp");
  EXPECT_EQ(picture->loadOption, 1);
  EXPECT_EQ(picture->frame.left, 20);
  EXPECT_EQ(picture->frameCopy.bottom, 110);
  EXPECT_EQ(picture->dataIndex, 7);
  ASSERT_EQ(picture->colorCount, 2);
  const auto* entries = static_cast<const qxColorEntry*>(picture->colorEntries);
  EXPECT_EQ(entries[0].first, 5);
  EXPECT_EQ(entries[0].firstSet, 1);
  EXPECT_EQ(entries[0].firstColor.red, 255);
  EXPECT_EQ(entries[0].replacement.blue, 255);
  EXPECT_EQ(entries[1].secondSet, 1);
  EXPECT_EQ(entries[1].secondColor.green, 255);
  // No data of its own: a DIB read from the picture's file.
  EXPECT_EQ(picture->state.kind, media_kind::kDib);
  EXPECT_EQ(picture->state.flags & (media_flag::kReloadable | media_flag::kCopyOnSave),
            media_flag::kReloadable | media_flag::kCopyOnSave);
  EXPECT_FALSE(picture->embedded);
}

// A record of an older writer gives the frame alone: rescaled, the frame is
// measured anew rather than taken from unscaled bounds it never had.
TEST_F(PictureRecordTest, AFrameWithoutItsUnscaledBoundsSurvivesARescale) {
  Out body;
  body.tag("STNM").string("Sunrise").tag("REBR").rect(0, 0, 427, 320);
  MemStream s(RecordBytes(body));
  qxPicture* picture = nullptr;
  ASSERT_EQ(Read(s.handle(), &picture), 0);
  Keep(picture);
  // The frame as read is the yardstick. A scale of 0x10000 is 1.0 in 16.16 fixed point and 0x20000
  // is 2.0, so the first call has to double both sides and the second has to bring back exactly
  // the same right and bottom.
  const RECT read = picture->frame;
  ASSERT_GT(read.right, 0);
  const qxScaleRecord unit{0, 0, 0x10000, 0x10000, 72, 72}, twice{0, 0, 0x20000, 0x20000, 72, 72};
  objRescalePictureRect(reinterpret_cast<qxMediaResource*>(picture), &unit, &twice, FALSE);
  EXPECT_EQ(picture->frame.right - picture->frame.left, 2 * (read.right - read.left));
  EXPECT_EQ(picture->frame.bottom - picture->frame.top, 2 * (read.bottom - read.top));
  objRescalePictureRect(reinterpret_cast<qxMediaResource*>(picture), &twice, &unit, FALSE);
  EXPECT_EQ(picture->frame.right, read.right);
  EXPECT_EQ(picture->frame.bottom, read.bottom);
}

// Sizes that the rest of the file cannot hold are damaged records (2202),
// and a file that ends inside a record is a short read (2000).
TEST_F(PictureRecordTest, SizesBeyondTheFileAreDamage) {
  struct Case {
    const char* name;
    Bytes bytes;
    LONG expected;
  };
  // Each size is plainly larger than the few bytes that follow, and several lie near or beyond the
  // signed 32-bit limit, where adding a position could overflow. In the truncated case the record
  // size of 8 is right (tag 4, length 1, text 3), but the string claims 20 characters. The
  // identifier must count 6 bytes, so a count of 5 is refused as well.
  const Case cases[] = {
      {"record size", Out{}.u32(1000).tag("END ").b, 2202},
      {"drawing size", RecordBytes(Out{}.tag("ADAD").u32(0x7FFFFFF0)), 2202},
      {"data block", RecordBytes(Out{}.tag("DBPX").u32(0x10000)), 2202},
      {"colour entries", RecordBytes(Out{}.tag("SHRT").u16(60000)), 2202},
      {"data size", RecordBytes(Out{}.tag("LODS").u32(0x80000000u)), 2202},
      {"bit array", RecordBytes(Out{}.tag("PMPX").record(Out{}.tag("HABA").u32(0x100000).u32(0))), 2202},
      {"colour list", RecordBytes(Out{}.tag("TXTT").record(Out{}.tag("HACB").u32(0x7FFFFFF8))), 2202},
      {"point list", RecordBytes(Out{}.tag("TTTX").record(Out{}.tag("SHID").u16(1).tag("XPPM").u16(9000))), 2202},
      {"truncated", Out{}.u32(8).tag("STNM").u8(20).raw({'a', 'b', 'c'}).b, 2000},
      {"identifier count", RecordBytes(Out{}.tag("TMPI").u32(5).u32(1).u16(1)), 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The error of the previous case is cleared so that it cannot colour this one.
    engSetError(0, 0);
    MemStream s(c.bytes);
    qxPicture* picture = nullptr;
    EXPECT_EQ(Read(s.handle(), &picture), c.expected);
    // A failed read also has to free the picture it had begun and leave the slot null.
    EXPECT_EQ(picture, nullptr);
  }
}

TEST_F(PictureRecordTest, SameIdentifierLoadsOnePicture) {
  Out first;
  first.tag("STNM").string("First").tag("TMPI").raw(DataId(0x1234, 9).b);
  Out second;
  // The second record gives its data index before the identifier and its name after it. When the
  // identifier matches, the index 4 passes to the existing picture, while the name is skipped with
  // the rest of the record.
  second.tag("SHPI").u16(4).tag("TMPI").raw(DataId(0x1234, 9).b).tag("STNM").string("Second");
  MemStream s(Concat({RecordBytes(first), RecordBytes(second), Out{}.tag("NEXT").b}));
  session(s.handle());
  qxPicture* a = nullptr;
  ASSERT_EQ(flbReadPictureMedia(&a, kHeaderPass), 0);
  // The search for a matching identifier goes through the presentation's pictures, so the first
  // one must be linked before the second record is read. From here on the presentation owns it.
  objAddResource(presentation, &a->head);
  qxPicture* b = nullptr;
  ASSERT_EQ(flbReadPictureMedia(&b, kHeaderPass), 0);
  EXPECT_EQ(b, nullptr);
  EXPECT_EQ(a->dataIndex, 4);
  EXPECT_STREQ(a->name, "First");
  // The reader stands behind the dropped record.
  DWORD tag = 0;
  ASSERT_EQ(spReadTag(s.handle(), &tag), 0);
  EXPECT_EQ(TagText(tag), "NEXT");

  // With sharing off both pictures stay.
  MemStream again(RecordBytes(second));
  spFileState& state = session(again.handle());
  // The first picture with this identifier is still in the presentation, so a non-null result
  // shows that the switch, not a missing match, keeps the second one.
  state.sharingOff = TRUE;
  qxPicture* c = nullptr;
  ASSERT_EQ(flbReadPictureMedia(&c, kHeaderPass), 0);
  EXPECT_NE(Keep(c), nullptr);
}

// Embedded data in a disk file is only located in the header pass and read
// in the data pass from the recorded position.
TEST_F(PictureRecordTest, EmbeddedDibIsReadOnDemand) {
  const Bytes dib = DibFileBytes(4, 3);
  const Bytes record = RecordBytes(Out{}.tag("STNM").string("Dib").tag("DBPX").block(dib));
  const std::string path = ::testing::TempDir() + "embedded_dib.qsd";
  {
    std::ofstream file(path, std::ios::binary);
    // Four bytes in front of the record make its position 4 instead of 0, so a position that was
    // never recorded cannot pass for the right one.
    const Bytes prefix = Out{}.tag("HEAD").b;
    file.write(reinterpret_cast<const char*>(prefix.data()), 4);
    file.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
  }
  LONG handle = -1;
  ASSERT_EQ(spOpenForRead(path.c_str(), &handle), 0);
  session(handle);
  ASSERT_EQ(spSetPos(handle, 0, 4), 0);
  qxPicture* picture = nullptr;
  ASSERT_EQ(flbReadPictureMedia(&picture, kHeaderPass), 0);
  Keep(picture);
  EXPECT_EQ(picture->dib, HGLOBAL{});
  EXPECT_TRUE(picture->embedded);
  EXPECT_EQ(picture->state.kind, media_kind::kDib);
  // The recorded position is where the record begins, at its size, and not where the DIB lies
  // inside it. The data pass seeks there and walks through the tags again.
  EXPECT_EQ(picture->state.filePosition, 4);
  const flbFileAlias* alias = flbFindAlias(picture->state.fileAlias);
  ASSERT_NE(alias, nullptr);
  EXPECT_NE(std::string(alias->request.fileName).find("embedded_dib.qsd"), std::string::npos);

  ASSERT_EQ(spSetPos(handle, 0, picture->state.filePosition), 0);
  // The slot already holds the picture from the header pass, and the data pass fills in that same
  // object.
  ASSERT_EQ(flbReadPictureMedia(&picture, kDataPass), 0);
  ASSERT_NE(picture->dib, HGLOBAL{});
  BITMAPINFOHEADER info{};
  ASSERT_TRUE(bxDibInfo(GlobalLock(picture->dib), &info));
  GlobalUnlock(picture->dib);
  EXPECT_EQ(info.biWidth, 4);
  EXPECT_EQ(info.biHeight, 3);
  spCloseFile(handle, 0);
  std::remove(path.c_str());
}

// A memory file cannot be read again later: its data is read at once.
TEST_F(PictureRecordTest, MemoryFilePicturesLoadAtOnce) {
  MemStream s(RecordBytes(Out{}.tag("DBPX").block(DibFileBytes(2, 2))));
  qxPicture* picture = nullptr;
  ASSERT_EQ(Read(s.handle(), &picture), 0);
  Keep(picture);
  EXPECT_NE(picture->dib, HGLOBAL{});
  // kReloadable must be missing: it would allow the data to be dropped and fetched again, and a
  // memory stream cannot be opened a second time.
  EXPECT_EQ(picture->state.flags & (media_flag::kLoaded | media_flag::kLoadAtOnce | media_flag::kReloadable),
            media_flag::kLoaded | media_flag::kLoadAtOnce);
}

TEST_F(PictureRecordTest, DataPassWithoutDataRecordIsDamage) {
  // The data pass needs an existing picture to fill. Both an empty record and one that has only a
  // name leave it without data, and here that is damage, although the empty record is accepted in
  // the header pass.
  qxPicture* picture = Keep(reinterpret_cast<qxPicture*>(objNewResource(type_code::kPicture)));
  MemStream empty(Out{}.u32(0).b);
  EXPECT_EQ(Read(empty.handle(), &picture, kDataPass), 2202);
  engSetError(0, 0);
  MemStream names(RecordBytes(Out{}.tag("STNM").string("x")));
  EXPECT_EQ(Read(names.handle(), &picture, kDataPass), 2202);
}

// Drawn pictures are read by the readers the metafile code installs: each
// data tag reaches its own, on the picture being read, and a reader's
// failure fails the record: the picture cannot load. The fakes pass over
// the tag's block.
TEST_F(PictureRecordTest, DrawnPicturesGoToTheInstalledReaders) {
  struct Calls {
    std::vector<std::pair<char, qxPicture*>> seen;
    LONG importResult = 0;
  };
  // The hooks are plain function pointers, so their lambdas reach the shared record of calls
  // through a static.
  static Calls calls;
  calls = {};
  const flbPictureHooks kept = flbPictures();
  flbSetPictureHooks({
      [](qxPicture* picture) {
        calls.seen.emplace_back('i', picture);
        return calls.importResult != 0 ? calls.importResult : spTagPayloadSize(spCurrentFile().file, spTag("PICM"));
      },
      [](qxPicture* picture) {
        calls.seen.emplace_back('m', picture);
        return spTagPayloadSize(spCurrentFile().file, spTag("MFTP"));
      },
  });
  MemStream metafile(RecordBytes(Out{}.tag("MFTP").block({1, 2, 3})));
  qxPicture* first = nullptr;
  const LONG metafileResult = Read(metafile.handle(), &first);
  Keep(first);
  // From now on the PICM reader fails before it takes its block. The caller does not see this 2100
  // but the general code for a resource that cannot be loaded.
  calls.importResult = 2100;
  MemStream cgm(RecordBytes(Out{}.tag("PICM").block({1, 2, 3})));
  qxPicture* second = nullptr;
  const LONG cgmResult = Read(cgm.handle(), &second);
  Keep(second);
  // The results were stored first so that the real hooks are back before any assertion can leave
  // the test.
  flbSetPictureHooks(kept);
  engSetError(0, 0);
  EXPECT_EQ(metafileResult, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->state.kind, media_kind::kMetafile);
  EXPECT_EQ(cgmResult, engine_message::kCannotLoadResource);
  ASSERT_EQ(calls.seen.size(), 2u);
  EXPECT_EQ(calls.seen[0], std::make_pair('m', first));
  // Just the letter is compared, since the picture this reader was given has been freed by now.
  EXPECT_EQ(calls.seen[1].first, 'i');
  EXPECT_EQ(second, nullptr) << "a picture that fails to load is dropped";
}

TEST_F(PictureRecordTest, PixmapBuildsItsDibFromTheBitArray) {
  Out pixmap;
  // Two rows of two pixels at 3 bytes each need 6 bytes a row and 12 in all. Bytes 1 to 6 are the
  // top row, which is row 1 of the bottom-up DIB, so its first byte must be 1 and its sixth 6.
  pixmap.tag("HAPM").raw(PixMapHeader(2, 2, 6, 24).b).tag("HABA").block({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  MemStream s(RecordBytes(Out{}.tag("PMPX").record(pixmap)));
  qxPicture* picture = nullptr;
  ASSERT_EQ(Read(s.handle(), &picture), 0);
  Keep(picture);
  EXPECT_EQ(files.builds, 1);
  EXPECT_EQ(picture->state.kind, media_kind::kPixmap);
  EXPECT_EQ(picture->frame.right, 2);
  ASSERT_NE(picture->dib, HGLOBAL{});
  const BYTE* top = bxDibXY(GlobalLock(picture->dib), 0, 1);
  EXPECT_EQ(top[0], 1);
  EXPECT_EQ(top[5], 6);
  GlobalUnlock(picture->dib);

  // Without a bit array the data pass has nothing to build from.
  Out bare;
  bare.tag("HAPM").raw(PixMapHeader(2, 2, 6, 24).b);
  MemStream none(Out{}.record(bare).b);
  session(none.handle());
  engSetError(0, 0);
  // The reader is called directly because the failure of interest is in the pixmap record itself:
  // a header without bits gives 2200, not the 2202 of a damaged size.
  EXPECT_EQ(flbReadPixmap(none.handle(), picture, kDataPass), 2200);
}

TEST_F(PictureRecordTest, JfifPayloadDecodesLikeImageMagick) {
  QND_REQUIRE_PROGRAMS("convert");
  const std::string jpeg = ::testing::TempDir() + "payload.jpg";
  const std::string ppm = ::testing::TempDir() + "payload.ppm";
  // ImageMagick makes the JPEG and also decodes it into a PPM, which serves as the reference for
  // the engine's own decoding.
  ASSERT_EQ(std::system(("convert -size 12x8 gradient:red-blue -quality 90 " + jpeg).c_str()), 0);
  ASSERT_EQ(std::system(("convert " + jpeg + " -depth 8 " + ppm).c_str()), 0);
  std::ifstream in(jpeg, std::ios::binary);
  const Bytes jpegBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::ifstream pin(ppm, std::ios::binary);
  std::string magic;
  int width = 0, height = 0, max = 0;
  pin >> magic >> width >> height >> max;
  // A single whitespace byte separates the PPM header from the pixels; left unread it would shift
  // each sample by one.
  pin.get();
  Bytes expected(static_cast<size_t>(width) * height * 3);
  pin.read(reinterpret_cast<char*>(expected.data()), static_cast<std::streamsize>(expected.size()));
  ASSERT_EQ(width, 12);

  Out pixmap;
  pixmap.tag("DBBM").block(jpegBytes);
  MemStream s(RecordBytes(Out{}.tag("PMPX").record(pixmap)));
  qxPicture* picture = nullptr;
  ASSERT_EQ(Read(s.handle(), &picture), 0);
  Keep(picture);
  ASSERT_NE(picture->dib, HGLOBAL{});
  bxPackedDib dib = GlobalLock(picture->dib);
  BITMAPINFOHEADER info{};
  ASSERT_TRUE(bxDibInfo(dib, &info));
  ASSERT_EQ(info.biWidth, width);
  ASSERT_EQ(std::abs(info.biHeight), height);
  ASSERT_EQ(info.biBitCount, 24);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // The PPM runs from the top down in red, green, blue and the DIB from the bottom up in blue,
      // green, red, so both the row and the channels are turned round. Pixel (1, 2) starts at (2 *
      // 12 + 1) * 3 = 75 in the PPM and lies in DIB row 8 - 1 - 2 = 5.
      const BYTE* p = bxDibXY(dib, x, height - 1 - y);
      const uint8_t* e = &expected[(static_cast<size_t>(y) * width + x) * 3];
      EXPECT_EQ(p[2], e[0]) << x << "," << y;
      EXPECT_EQ(p[1], e[1]) << x << "," << y;
      EXPECT_EQ(p[0], e[2]) << x << "," << y;
    }
  GlobalUnlock(picture->dib);
  std::remove(jpeg.c_str());
  std::remove(ppm.c_str());
}

TEST_F(PictureRecordTest, TextureDescriptionNeedsItsIdentifierFirst) {
  Out desc;
  // The name comes before SHID here, and that order alone makes the record fail; the next test has
  // the same tags with SHID first and succeeds.
  desc.tag("STNM").string("Marble").tag("SHID").u16(3);
  MemStream s(RecordBytes(Out{}.tag("TTTX").record(desc)));
  qxPicture* picture = nullptr;
  EXPECT_EQ(Read(s.handle(), &picture), 2200);
  EXPECT_EQ(picture, nullptr);
}

TEST_F(PictureRecordTest, TextureDescriptionIsAGeneratedPicture) {
  Out desc;
  desc.tag("SHID").u16(12).tag("STNM").string("Marble").tag("STCN").string("Stone");
  // XPPM holds a 16-bit count and then 10 bytes a point: a code and two 16.16 coordinates. The
  // second point reads as code 2, x 0 and y 0x20000, which is 2.0.
  desc.tag("XPPM").u16(2).u16(1).u32(0x10000).u32(0x8000).u16(2).u32(0).u32(0x20000);
  // XCCA counts stops, not bytes, and each stop has its position before its colour. The HACA list
  // of a texture fill differs in both respects.
  desc.tag("XCCA").u16(1).u16(77).color(10, 20, 30).tag("SHNA").u16(1).tag("SHXY").u16(5).tag("BLTL").u8(1);
  MemStream s(RecordBytes(Out{}.tag("TTTX").record(desc)));
  qxPicture* picture = nullptr;
  ASSERT_EQ(Read(s.handle(), &picture), 0);
  Keep(picture);
  const auto* extra = reinterpret_cast<const qxPictureExtra*>(picture->texture);
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(extra->kind, kTextureDescription);
  EXPECT_EQ(extra->id, 12);
  EXPECT_STREQ(extra->name, "Marble");
  EXPECT_STREQ(extra->secondName, "Stone");
  ASSERT_EQ(extra->pointCount, 2);
  EXPECT_EQ(extra->points[1].y, 0x20000);
  ASSERT_EQ(extra->stopCounts[0], 1);
  EXPECT_EQ(extra->stops[0][0].position, 77);
  EXPECT_EQ(extra->stops[0][0].color.green, 20);
  EXPECT_EQ(extra->scaleY, 5);
  EXPECT_EQ(extra->flag, 1);
  EXPECT_EQ(picture->state.kind, media_kind::kDib);

  // A lying point count is damage.
  Out lie;
  // 5000 points of 10 bytes would need 50000 bytes, far more than the record has left.
  lie.tag("SHID").u16(1).tag("XPPM").u16(5000);
  MemStream bad(RecordBytes(Out{}.tag("TTTX").record(lie)));
  qxPicture* other = nullptr;
  engSetError(0, 0);
  EXPECT_EQ(Read(bad.handle(), &other), 2202);
}

TEST_F(PictureRecordTest, TextureFillStopsAndPoints) {
  Out fill;
  // HACA gives its length in bytes: 16 is two stops of 8, each a 6-byte colour followed by its
  // position. The position 300 is out of range and comes back as 32767, the largest signed 16-bit
  // value.
  fill.tag("HACA").u32(16).color(255, 0, 0).u16(0).color(0, 0, 255).u16(300);
  // 18 bytes for 3 points make 6 bytes each, a code and a 32-bit value. Dropping code 666 closes
  // the gap, so two points remain and the one with code 2 moves up to index 1.
  fill.tag("SHNP").u16(3).tag("HANP").u32(18).u16(1).u32(7).u16(666).u32(0).u16(2).u32(9);
  // SHXX is the only scale in this record, and its 9 has to end up in both scaleX and scaleY.
  fill.tag("SHME").u16(4).tag("SHXX").u16(9).tag("BLDT").u8(1).tag("STNM").string("Sky");
  MemStream s(RecordBytes(Out{}.tag("TXTT").record(fill)));
  qxPicture* picture = nullptr;
  ASSERT_EQ(Read(s.handle(), &picture), 0);
  Keep(picture);
  const auto* extra = reinterpret_cast<const qxPictureExtra*>(picture->texture);
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(extra->kind, kTextureFill);
  ASSERT_EQ(extra->stopCounts[0], 2);
  EXPECT_EQ(extra->stops[0][0].position, 0);
  EXPECT_EQ(extra->stops[0][1].position, 32767);
  // 6-byte points: code 666 is read but not kept; positions are 0.5.
  ASSERT_EQ(extra->pointCount, 2);
  EXPECT_EQ(extra->points[1].code, 2);
  EXPECT_EQ(extra->points[1].x, 0x8000);
  EXPECT_EQ(extra->mode, 4);
  EXPECT_EQ(extra->scaleX, 9);
  EXPECT_EQ(extra->scaleY, 9);
  EXPECT_STREQ(extra->name, "Sky");

  Out lie;
  lie.tag("HACA").u32(0x40000000);
  MemStream bad(RecordBytes(Out{}.tag("TXTT").record(lie)));
  qxPicture* other = nullptr;
  engSetError(0, 0);
  EXPECT_EQ(Read(bad.handle(), &other), 2202);
}

TEST_F(PictureRecordTest, BitmapMaskFromOneBitRows) {
  Out mask;
  // Ten 1-bit pixels take 2 bytes a row. FF C0 sets all ten pixels of the first row, and 80 00
  // sets the leftmost pixel of the second.
  mask.tag("HAPM").raw(PixMapHeader(10, 2, 2, 1).b).tag("PRBA").block({0xFF, 0xC0, 0x80, 0x00});
  MemStream s(Out{}.record(mask).b);
  session(s.handle());
  HBITMAP bitmap = 0;
  ASSERT_EQ(flbReadBitmapMask(s.handle(), &bitmap, TRUE), 0);
  ASSERT_NE(bitmap, HBITMAP{});
  BITMAP info{};
  ASSERT_EQ(GetObjectA(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
  EXPECT_EQ(info.bmWidth, 10);
  EXPECT_EQ(info.bmHeight, 2);
  BYTE bits[4] = {};
  ASSERT_EQ(GetBitmapBits(bitmap, 4, bits), 4);
  EXPECT_EQ(bits[0], 0xFF);
  // Two of the ten pixels fall into the second byte, in its top bits; the other six bits are
  // padding and are left out of the comparison.
  EXPECT_EQ(bits[1] & 0xC0, 0xC0);
  EXPECT_EQ(bits[2], 0x80);
  DeleteObject(bitmap);

  MemStream empty(Out{}.record(Out{}).b);
  session(empty.handle());
  // A mask record without a header or bits fails with 2100.
  EXPECT_EQ(flbReadBitmapMask(empty.handle(), &bitmap, TRUE), 2100);
}

TEST_F(PictureRecordTest, WriteBitmapBytes) {
  // Eight 1-bit pixels fit into one byte, but GDI bitmap rows are padded to 16 bits, so each row
  // has a zero byte behind it and SHRB is written as 2.
  const BYTE rows[4] = {0xAA, 0x00, 0x55, 0x00};
  HBITMAP bitmap = CreateBitmap(8, 2, 1, 1, rows);
  MemStream out;
  session(out.handle(), spFileSession::Kind::Save);
  ASSERT_EQ(flbWriteBitmap(out.handle(), bitmap), 0);
  const Bytes expected =
      Out{}.tag("RECT").rect(0, 0, 2, 8).tag("SHRB").u16(2).tag("PRBA").u32(4).raw({0xAA, 0x00, 0x55, 0x00}).tag("END ").b;
  EXPECT_EQ(out.bytes(), expected);
  DeleteObject(bitmap);
  // A null bitmap is refused with an error instead of being written as an empty record.
  EXPECT_EQ(flbWriteBitmap(out.handle(), 0), 2202);
}

TEST_F(PictureRecordTest, ActorFrameHeaderAndData) {
  Out frameRecord;
  // The offset is signed: 0xFFFE has to be read as -2, not as 65534.
  frameRecord.tag("CLAC").color(1, 2, 3).tag("NCKD").u16(5).tag("SHRN").u16(6).tag("SHOX").u16(0xFFFE);
  frameRecord.tag("LODY").u32(250).tag("HAPM").raw(PixMapHeader(2, 1, 6, 24).b);
  // The mask: a rectangular region, its size word and bounds alone.
  frameRecord.tag("PRBA").block({9, 8, 7, 6, 5, 4}).tag("RGMK").block(Out{}.u16(10).rect(0, 0, 1, 2).b);
  const Bytes bytes = Out{}.record(frameRecord).b;
  MemStream s(bytes);
  session(s.handle());
  qxMediaInstance frame{};
  ASSERT_EQ(flbReadActorFrame(s.handle(), &frame, kHeaderPass, 0), 0);
  EXPECT_EQ(frame.kind, 5);
  EXPECT_EQ(frame.secondValue, 6);
  EXPECT_EQ(frame.offsets[0], -2);
  EXPECT_EQ(frame.delay, 250);
  EXPECT_EQ(frame.rect.right, 2);
  EXPECT_EQ(frame.state.kind, media_kind::kActorFrame);
  // Held in a memory file: the data was read at once.
  EXPECT_NE(frame.dib, HGLOBAL{});
  EXPECT_NE(frame.mask, HBITMAP{});
  // CLAC gave a red of 1, but the frame has a mask, so the transparent colour is cleared.
  EXPECT_EQ(frame.transparent.red, 0);
  EXPECT_EQ(files.builds, 1);
  // The region gave a mask of the frame's rectangle.
  BITMAP mask{};
  ASSERT_EQ(GetObjectA(frame.mask, sizeof mask, &mask), static_cast<int>(sizeof mask));
  EXPECT_EQ(mask.bmWidth, 2);
  EXPECT_EQ(mask.bmHeight, 1);
  // The reader must end exactly behind the frame's closing tag, since in a file the next frame
  // would follow there.
  EXPECT_EQ(s.position(), static_cast<LONG>(bytes.size()));
  // The frame is a local outside any actor, so the test frees its mask and DIB itself.
  DeleteObject(frame.mask);
  GlobalFree(frame.dib);
}

// Pixels of a 16-bit DIB in global memory, bottom row first.
std::vector<WORD> Pixels16(HGLOBAL block) {
  auto* dib = static_cast<bxPackedDib>(GlobalLock(block));
  BITMAPINFOHEADER info{};
  std::vector<WORD> pixels;
  // Other depths give an empty list, which the test below uses to show that a frame was not
  // converted. Each pixel is put together from its low byte and then its high byte.
  if (bxDibInfo(dib, &info) && info.biBitCount == 16)
    for (LONG y = 0; y < info.biHeight; ++y)
      for (LONG x = 0; x < info.biWidth; ++x) pixels.push_back(bxDibXY(dib, x, y)[0] | bxDibXY(dib, x, y)[1] << 8);
  GlobalUnlock(block);
  return pixels;
}

TEST_F(PictureRecordTest, MaskedFrameTurnsSixteenBitTransparent) {
  // Black, a colour and white; the mask clears the third pixel.
  Out mask;
  mask.tag("HAPM").raw(PixMapHeader(3, 1, 2, 1).b).tag("PRBA").block({0x20, 0x00});
  Out frameRecord;
  frameRecord.tag("CLAC").color(255, 255, 255).tag("HAPM").raw(PixMapHeader(3, 1, 9, 24).b);
  // The second pixel is blue 0x10, green 0x20, red 0x40. Cut to 5 bits a channel this is 2, 4 and
  // 8, packed as 8 << 10 | 4 << 5 | 2. In the converted frame 0 stands for transparent, so opaque
  // black is moved to 0x0008, while the white pixel that the mask clears becomes 0.
  frameRecord.tag("PRBA").block({0, 0, 0, 0x10, 0x20, 0x40, 255, 255, 255}).tag("BMMK").record(mask);
  MemStream s(Out{}.record(frameRecord).b);
  session(s.handle());
  qxMediaInstance frame{};
  ASSERT_EQ(flbReadActorFrame(s.handle(), &frame, kHeaderPass, 0), 0);
  ASSERT_NE(frame.mask, HBITMAP{});
  EXPECT_EQ(Pixels16(frame.dib), (std::vector<WORD>{0x0008, 8 << 10 | 4 << 5 | 2, 0}));
  EXPECT_EQ(frame.transparent.red, 0) << "the mask says what is transparent";
  DeleteObject(frame.mask);
  GlobalFree(frame.dib);

  // Without a mask the frame keeps its depth and its transparent colour.
  MemStream plain(Out{}.record(Out{}.tag("CLAC").color(255, 255, 255).tag("HAPM").raw(PixMapHeader(3, 1, 9, 24).b)
                                  .tag("PRBA").block({0, 0, 0, 0x10, 0x20, 0x40, 255, 255, 255})).b);
  session(plain.handle());
  qxMediaInstance unmasked{};
  ASSERT_EQ(flbReadActorFrame(plain.handle(), &unmasked, kHeaderPass, 0), 0);
  EXPECT_TRUE(Pixels16(unmasked.dib).empty());
  EXPECT_EQ(unmasked.transparent.red, 255);
  GlobalFree(unmasked.dib);
}

TEST_F(PictureRecordTest, ActorFrameBitsBeyondTheFileAreDamage) {
  // The bit array claims 0x100000 bytes and has four before the closing tag, so the size must be
  // checked against the file before anything is read.
  const Bytes bytes = Out{}.record(Out{}.tag("HABA").u32(0x100000).u32(0)).b;
  MemStream s(bytes);
  session(s.handle());
  qxMediaInstance frame{};
  EXPECT_EQ(flbReadActorFrame(s.handle(), &frame, kHeaderPass, 0), 2202);
}

}  // namespace
