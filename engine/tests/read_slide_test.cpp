// Reading one slide from a stream for a presentation that is already loaded:
// bound and fixed up like a slide of a whole load, refused when the record
// is not a slide or is cut short.
#include <platform/rect.h>

#include <cstring>
#include <memory>
#include <string>

#include "load_fixture.h"
#include "objects/load_fixup.h"

namespace read_slide_test {

struct PresentationDeleter {
  void operator()(qxPresentation* p) const { objDisposePresentation(p); }
};
using PresentationPtr = std::unique_ptr<qxPresentation, PresentationDeleter>;

constexpr const char* kSlide = "SLSL{STNM \"Plan\" ITIT{SHTY 1 reDR 0x10000 0x20000 0x30000 0x48000}}";

class ReadSlide : public LoadTest {
 protected:
  PresentationPtr load(const std::string& slides) {
    qxPresentation* p = nullptr;
    EXPECT_EQ(loadPresentation("KTND{LO 0x40000} DCDC{STNM \"Talk\" reDR 0 0 0x78000 0xA0000 " + slides + "} END", &p),
              0);
    return PresentationPtr(p);
  }
  // Reads the assembled text without its last `cut` bytes.
  static LONG read(const std::string& text, qxPresentation* p, qxPage** slide, size_t cut = 0) {
    Bytes bytes = qsd::Assemble(text);
    bytes.resize(bytes.size() > cut ? bytes.size() - cut : 0);
    MemStream in(bytes);
    return spReadSlide(in.handle(), p, slide);
  }
};

// The slide read alone matches the same slide read with its presentation.
TEST_F(ReadSlide, ASlideIsBoundAndItsItemsPlacedAsInAWholeLoad) {
  PresentationPtr whole = load(std::string("SLSL{SHID 1} ") + kSlide);
  PresentationPtr p = load("SLSL{SHID 1}");
  ASSERT_NE(whole, nullptr);
  ASSERT_NE(p, nullptr);
  qxPage* slide = nullptr;
  ASSERT_EQ(read(kSlide, p.get(), &slide), 0);
  ASSERT_NE(slide, nullptr);
  EXPECT_EQ(slide->presentation, p.get());
  EXPECT_STREQ(slide->name, "Plan");
  EXPECT_EQ(p->firstSlide->next, nullptr) << "the caller places the slide";
  ASSERT_NE(slide->firstItem, nullptr);
  EXPECT_EQ(slide->firstItem->page, slide);
  const qxItem* expected = whole->firstSlide->next->firstItem;
  ASSERT_NE(expected, nullptr);
  EXPECT_TRUE(EqualRect(&slide->firstItem->frame.unscaled, &expected->frame.unscaled));
  EXPECT_EQ(std::memcmp(&slide->firstItem->frame.reference, &expected->frame.reference, sizeof(RECT)), 0);
  objFreeSlide(slide);
}

TEST_F(ReadSlide, RecordsThatAreNotAWholeSlideAreRefused) {
  PresentationPtr p = load("SLSL{SHID 1}");
  ASSERT_NE(p, nullptr);
  struct Case {
    const char* text;
    size_t cut;
    LONG expected;  // 0: any failure
  };
  const Case cases[] = {
      {"ITIT{SHTY 1}", 0, engine_message::kBadTag},
      {kSlide, 6, 0},
      {kSlide, 30, 0},
      {"", 0, 0},
  };
  for (const Case& c : cases) {
    engSetError(0, 0);
    qxPage* slide = reinterpret_cast<qxPage*>(p.get());
    const LONG r = read(c.text, p.get(), &slide, c.cut);
    if (c.expected != 0) {
      EXPECT_EQ(r, c.expected) << c.text;
    }
    EXPECT_NE(r, 0) << c.text;
    EXPECT_EQ(slide, nullptr) << c.text;
  }
  qxPage* slide = nullptr;
  EXPECT_EQ(read(kSlide, nullptr, &slide), engine_message::kDataMissing);
  EXPECT_EQ(p->firstSlide->next, nullptr);
}

}  // namespace read_slide_test
