// The formats the presentation's text styles answer with (#106) on the real
// text engine: the same however often they are asked, and the new one as
// soon as the shared text state they come from changes, by whatever path.
#include <qnden50/text.h>

#include <gtest/gtest.h>

#include "model/model.h"
#include "tests/fakes.h"
#include "text/txengine.h"
#include "text/txrecords.h"

namespace {

// Each test gets a fresh presentation with its own text context. Format() reads a style through
// the public call, while Shared() reaches the engine's style record behind it, so a test can alter
// that record without the setter and see whether the next read follows. Sizes differ by a factor
// of 16 between the two: a shared 44 * 16 is answered as 44.
class StyleFormatsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    p = objNewPresentation();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->textContext, nullptr);
  }
  void TearDown() override {
    objDisposePresentation(p);
    EngineTest::TearDown();
  }
  // Checks with EXPECT, since the fatal ASSERT forms only compile in functions returning void.
  qxTextFormat Format(LONG number) {
    qxTextStyleAttrs style{};
    style.number = number;
    style.formatState = qxStateValid;
    EXPECT_EQ(qxGetTextStyle(reinterpret_cast<qxObject*>(p), &style), qxOK);
    EXPECT_EQ(style.formatState, qxStateValid);
    return style.format;
  }
  // A reference into the live state, not a copy; number must name an existing style, as the result
  // is dereferenced at once.
  tx::Style& Shared(LONG number) { return *txGetStyleByNumber(p->textContext, number); }
  qxPresentation* p = nullptr;
};

// The entries these tests change, with their states.
void ExpectSame(const qxTextFormat& a, const qxTextFormat& b) {
  // Compares the state of every entry, but the values of only the six entries below.
  for (int field = 0; field < qxTfFieldCount; ++field) EXPECT_EQ(a.states[field], b.states[field]) << field;
  EXPECT_EQ(LONG{a.size}, LONG{b.size});
  EXPECT_EQ(LONG{a.font}, LONG{b.font});
  EXPECT_EQ(LONG{a.style}, LONG{b.style});
  EXPECT_EQ(LONG{a.alignment}, LONG{b.alignment});
  EXPECT_EQ(LONG{a.spacing}, LONG{b.spacing});
  EXPECT_EQ(a.color, b.color);
}

TEST_F(StyleFormatsTest, AskedAgainAStyleAnswersAsAtFirst) {
  const qxTextFormat first = Format(5);
  EXPECT_EQ(LONG{first.style}, 5);
  EXPECT_EQ(LONG{first.size}, Shared(5).format.size / 16);
  for (int again = 0; again < 3; ++again) ExpectSame(Format(5), first);
  qxTextStyleAttrs nameOnly{};
  // The mirror image of Format(): only the name is requested, so the zeroed formatState has to
  // stay 0.
  nameOnly.number = 5;
  nameOnly.nameState = qxStateValid;
  ASSERT_EQ(qxGetTextStyle(reinterpret_cast<qxObject*>(p), &nameOnly), qxOK);
  EXPECT_STREQ(static_cast<const char*>(nameOnly.name), "Body Text");
  EXPECT_EQ(nameOnly.formatState, 0) << "no format asked, none given";
}

TEST_F(StyleFormatsTest, AChangeToTheSharedStateIsAnsweredAtOnce) {
  const LONG courier = txFindFont(p->textContext, "Courier New");
  ASSERT_GT(courier, 0);
  // The lambdas capture nothing, so that they convert to plain function pointers; the font number
  // is therefore passed to each as an argument.
  struct Change {
    const char* what;
    void (*apply)(tx::Style&, LONG font);
    void (*expect)(const qxTextFormat&, LONG font);
  };
  // The size changes twice with the font in between, so 30 must displace an answer already given
  // as 44.
  const Change changes[] = {
      {"the size", [](tx::Style& s, LONG) { s.format.size = 44 * 16; },
       [](const qxTextFormat& f, LONG) { EXPECT_EQ(LONG{f.size}, 44); }},
      {"the font", [](tx::Style& s, LONG font) { s.format.font = font; },
       [](const qxTextFormat& f, LONG font) { EXPECT_EQ(LONG{f.font}, font); }},
      {"the size again", [](tx::Style& s, LONG) { s.format.size = 30 * 16; },
       [](const qxTextFormat& f, LONG) { EXPECT_EQ(LONG{f.size}, 30); }},
  };
  const qxTextFormat bullet = Format(6);
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    // This read matters although its result is dropped: it lets the engine form an answer from the
    // old state, which the read after the change must not repeat.
    Format(5);
    change.apply(Shared(5), courier);
    change.expect(Format(5), courier);
    ExpectSame(Format(6), bullet);
  }
}

TEST_F(StyleFormatsTest, AStyleWrittenWithOneEntryChangesOnlyThatEntry) {
  const qxTextFormat before = Format(2);
  // The bit has to start clear, or finding it set afterwards would prove nothing.
  ASSERT_EQ(LONG{before.runBit0}, 0);
  qxTextStyleAttrs bold{};
  bold.number = 2;
  bold.formatState = qxStateValid;
  // Only this entry is marked valid. Size, font and colour go in as zeros with state 0 and must
  // not overwrite the style's own.
  bold.format.states[qxTfRunBit0] = qxStateValid;
  bold.format.runBit0 = 1;
  ASSERT_EQ(qxSetTextStyle(reinterpret_cast<qxObject*>(p), &bold), qxOK);
  const qxTextFormat after = Format(2);
  EXPECT_EQ(LONG{after.runBit0}, 1);
  EXPECT_EQ(LONG{after.size}, LONG{before.size});
  EXPECT_EQ(LONG{after.font}, LONG{before.font});
  EXPECT_EQ(after.color, before.color);
}

TEST_F(StyleFormatsTest, AnotherPresentationAnswersForItsOwnStyles) {
  Shared(5).format.size = 50 * 16;
  EXPECT_EQ(LONG{Format(5).size}, 50);
  qxPresentation* other = objNewPresentation();
  ASSERT_NE(other, nullptr);
  qxTextStyleAttrs style{};
  style.number = 5;
  style.formatState = qxStateValid;
  ASSERT_EQ(qxGetTextStyle(reinterpret_cast<qxObject*>(other), &style), qxOK);
  EXPECT_EQ(LONG{style.format.size}, txGetStyleByNumber(other->textContext, 5)->format.size / 16);
  // Guards the comparison above: were the other presentation's size also 50, the two contexts
  // could not be told apart.
  EXPECT_NE(LONG{style.format.size}, 50);
  objDisposePresentation(other);
  // Asked again once the other presentation is gone, because disposing it must not disturb this
  // one's answers.
  EXPECT_EQ(LONG{Format(5).size}, 50);
}

}  // namespace
