// A presentation's page setups: the table read from the user's registry
// values, and the get and set entry points over it.
#include <gtest/gtest.h>

#include <qndul50/settings.h>
#include <qnden50/properties.h>

#include <array>
#include <string>
#include <vector>

#include "model/page_setups.h"
#include "tests/fakes.h"

namespace {

constexpr const char* kSection = "PageSetup";

// A read that fails, as for a value never written, comes back as an empty vector, so callers can
// tell a missing value from one of zeros by its size.
std::vector<BYTE> StoredValue(const char* name) {
  bxCUserRegSettings store;
  std::vector<BYTE> bytes(kPageSetupBytes);
  if (!store.GetBinary(kSection, name, bytes.data(), kPageSetupBytes)) bytes.clear();
  return bytes;
}

// A setup with every field set and its texts zero-padded, as the host writes them.
std::array<BYTE, kPageSetupBytes> SampleValue() {
  PageSetupEntry e;
  e.header = "Quarterly review";
  e.footer = "Page &p";
  e.headerOn = 1;
  // Lengths are in 65536ths of an inch: the half inch set below as 720 twips reads back as 0x8000.
  // The four margins differ, so that swapped fields would show in a byte comparison.
  e.left = 0x8000;
  e.top = 0x4000;
  e.right = 0x18000;
  e.bottom = 0x20000;
  e.sizeCode = 4;
  e.width = 0x84489;
  e.height = 0xBB163;
  // The record stores portrait while the attributes report landscape, so this 0 must read back as
  // landscape 1.
  e.portrait = 0;
  return objWritePageSetupValue(e);
}

}  // namespace

class PageSetupTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Stored page setups outlive a test. Dropping the section lets each test start without values,
    // whatever the one before it wrote.
    bxCUserRegSettings().DeleteSection(kSection);
  }
  void TearDown() override {
    // The presentation goes before the base fixture is torn down, and tests that never asked for
    // one skip the step.
    if (presentation != nullptr) {
      EXPECT_EQ(qxDisposeObject(presentation), qxOK);
    }
    EngineTest::TearDown();
  }
  // Creates the presentation on first use, so a test can put its registry values in place
  // beforehand. The field itself may be used directly only after this has been called.
  qxObject* Presentation() {
    if (presentation == nullptr) {
      EXPECT_EQ(qxCreateObject(0x0200, &presentation, nullptr), qxOK);
    }
    return presentation;
  }
  qxObject* presentation = nullptr;
};

TEST_F(PageSetupTest, SetupThreeIsABarePortraitLetterPage) {
  qxPageSetupAttrs a{};
  a.setup = 3;
  a.all = 1;
  ASSERT_EQ(qxGetPageSetup(Presentation(), &a), qxOK);
  // The unary plus passes a promoted copy, so the macro binds no reference to the field inside the
  // record.
  EXPECT_EQ(+a.sizeCode, 2);
  EXPECT_EQ(+a.landscape, 0);
  for (const qxMeasure& m : {a.left, a.right, a.top, a.bottom, a.width, a.height}) {
    EXPECT_EQ(m.unit, 1);
    EXPECT_EQ(m.value, 0);
  }
  EXPECT_TRUE(a.header.IsEmpty());
  EXPECT_TRUE(a.footer.IsEmpty());
  EXPECT_EQ(+a.sizeCodeState, 1);
}

TEST_F(PageSetupTest, DefaultsAreWrittenToTheRegistryWhenMissing) {
  qxPageSetupAttrs a{};
  a.all = 1;
  ASSERT_EQ(qxGetPageSetup(Presentation(), &a), qxOK);
  EXPECT_EQ(+a.sizeCode, 9);
  EXPECT_EQ(+a.landscape, 1);
  // 640 / 96 * 65536 is 436906.67, rounded to 436907, or 0x6AAAB. The height is 480 / 96 = 5
  // inches, exactly 0x50000.
  EXPECT_EQ(+a.width.value, 0x6AAAB);  // 640 pixels at 96 dpi
  EXPECT_EQ(+a.height.value, 0x50000);
  // One read of setup 0 is enough to store the defaults of these three setups, not just of the one
  // asked for.
  for (const char* name : {"Slides", "Handouts", "Outlines"}) {
    const auto stored = StoredValue(name);
    ASSERT_EQ(stored.size(), kPageSetupBytes) << name;
    PageSetupEntry e;
    ASSERT_TRUE(objReadPageSetupValue(stored, &e));
    EXPECT_EQ(e.sizeCode, name == std::string("Slides") ? 9 : 2) << name;
  }
  const auto handouts = objWritePageSetupValue(objDefaultPageSetup(1));
  EXPECT_EQ(StoredValue("Handouts"), std::vector<BYTE>(handouts.begin(), handouts.end()));
}

TEST_F(PageSetupTest, AStoredValueRoundTripsByteForByte) {
  const auto sample = SampleValue();
  ASSERT_TRUE(bxCUserRegSettings().WriteBinary(kSection, "Handouts", sample.data(), kPageSetupBytes));
  qxPageSetupAttrs a{};
  a.setup = 1;
  a.all = 1;
  ASSERT_EQ(qxGetPageSetup(Presentation(), &a), qxOK);
  EXPECT_EQ(std::string(a.header), "Quarterly review");
  EXPECT_EQ(+a.sizeCode, 4);
  EXPECT_EQ(+a.landscape, 1);
  EXPECT_EQ(+a.top.value, 0x4000);
  // Reads the entry from the presentation's own table and writes it out again, so the comparison
  // also covers the zero padding behind the texts, which the attributes don't show.
  const BYTE* table = objPageSetupTable(reinterpret_cast<qxPresentation*>(presentation));
  const auto back = objWritePageSetupValue(objGetPageSetupEntry(table, 1));
  EXPECT_EQ(back, sample);
  EXPECT_EQ(StoredValue("Handouts"), std::vector<BYTE>(sample.begin(), sample.end()));
}

TEST_F(PageSetupTest, AValueOfAnotherSizeIsReplacedByTheDefaults) {
  const auto sample = SampleValue();
  ASSERT_TRUE(bxCUserRegSettings().WriteBinary(kSection, "Outlines", sample.data(), kPageSetupBytes - 1));
  qxPageSetupAttrs a{};
  a.setup = 2;
  a.all = 1;
  ASSERT_EQ(qxGetPageSetup(Presentation(), &a), qxOK);
  EXPECT_EQ(+a.sizeCode, 2);
  // One inch is the default; the short sample held 0x8000. Nothing of a value with the wrong size
  // is kept.
  EXPECT_EQ(+a.left.value, 0x10000);
  const auto defaults = objWritePageSetupValue(objDefaultPageSetup(2));
  EXPECT_EQ(StoredValue("Outlines"), std::vector<BYTE>(defaults.begin(), defaults.end()));
}

TEST_F(PageSetupTest, TextsWithoutTheirZeroStopAtTheirField) {
  std::array<BYTE, kPageSetupBytes> value{};
  std::fill(value.begin(), value.begin() + 2 * kPageSetupTextBytes, 'H');
  // Overwrites the second half of the H run, which leaves both text fields full to their last byte
  // with no zero between them.
  std::fill(value.begin() + kPageSetupTextBytes, value.begin() + 2 * kPageSetupTextBytes, 'F');
  value[532] = 3;
  PageSetupEntry e;
  ASSERT_TRUE(objReadPageSetupValue(value, &e));
  EXPECT_EQ(e.header, std::string(253, 'H'));
  EXPECT_EQ(e.footer, std::string(253, 'F'));
  EXPECT_EQ(e.sizeCode, 3);
  EXPECT_FALSE(objReadPageSetupValue(std::span<const BYTE>(value.data(), kPageSetupBytes - 1), &e));
}

TEST_F(PageSetupTest, SetConvertsMeasuresAndCutsLongTexts) {
  qxPageSetupAttrs set{};
  set.setup = 1;
  set.headerState = 1;
  set.header = std::string(300, 'x').c_str();
  set.rightState = 1;
  set.right = {2, 720};  // twips: half an inch
  set.landscapeState = 1;
  set.landscape = 5;
  set.footerOnState = 1;
  set.footerOn = 7;
  ASSERT_EQ(qxSetPageSetup(Presentation(), &set), qxOK);
  // Four fields change in one call, yet the host is told of a single modification.
  EXPECT_EQ(host.modified, 1);
  qxPageSetupAttrs a{};
  a.setup = 1;
  a.all = 1;
  ASSERT_EQ(qxGetPageSetup(presentation, &a), qxOK);
  EXPECT_EQ(std::string(a.header), std::string(253, 'x'));
  EXPECT_EQ(+a.right.value, 0x8000);
  EXPECT_EQ(+a.left.value, 0x10000);  // left needs its state or the switch
  // Flags are stored as 0 or 1: the 5 given for landscape and the 7 for footerOn both read back as
  // 1.
  EXPECT_EQ(+a.landscape, 1);
  EXPECT_EQ(+a.footerOn, 1);
  EXPECT_EQ(+a.width.value, 0x88000);
  // The switch writes the left margin, and only it.
  qxPageSetupAttrs all{};
  all.setup = 1;
  all.all = 1;
  all.left = {1, 0x4000};
  ASSERT_EQ(qxSetPageSetup(presentation, &all), qxOK);
  ASSERT_EQ(qxGetPageSetup(presentation, &a), qxOK);
  EXPECT_EQ(+a.left.value, 0x4000);
  EXPECT_EQ(+a.right.value, 0x8000);
}

TEST_F(PageSetupTest, RefusesBadArguments) {
  qxPageSetupAttrs a{};
  EXPECT_EQ(qxGetPageSetup(nullptr, &a), qxBadArgument);
  EXPECT_EQ(qxSetPageSetup(Presentation(), nullptr), qxBadArgument);
  // Needs the presentation made two lines above, whose first slide serves as a valid object of the
  // wrong type.
  qxObject* slide = reinterpret_cast<qxObject*>(reinterpret_cast<qxPresentation*>(presentation)->firstSlide);
  EXPECT_EQ(qxGetPageSetup(slide, &a), qxWrongType);
  // The values just outside the range 0 to 3.
  for (LONG setup : {-1, 4}) {
    a.setup = setup;
    EXPECT_EQ(qxGetPageSetup(presentation, &a), qxNotFound);
    EXPECT_EQ(qxSetPageSetup(presentation, &a), qxNotFound);
  }
}
