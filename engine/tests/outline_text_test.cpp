/*
 * Checks text as a presentation's outline sees it: importing indented lines as slides, stepping
 * through the paragraphs of a page or item, and editing through numbered commands. Stepping keeps
 * its place in a record that the caller passes back unchanged, and a null item marks the end.
 * Commands share one record too: command 0 opens an edit list in it, later commands take their
 * objects in a and b and may return one in c, and command 1 closes the list. Most commands are
 * refused without that list.
 */
#include <qnden50/editing.h>
#include <qnden50/text.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/item_text.h"
#include "tests/text_items_fixture.h"

class OutlineTextTest : public TextItemsTest {
 protected:
  // The paragraphs of the page as "<title flag>/<style>/<level>:<text>".
  std::vector<std::string> Outline(qxPage* of) {
    std::vector<std::string> out;
    // The zeroed record starts the walk at the first paragraph, and each call moves it on by one.
    qxOutlineParagraph paragraph{};
    // Limits the walk to 50 steps, so one that never reaches a null item fails on the comparison
    // instead of hanging.
    for (int guard = 0; guard < 50; ++guard) {
      EXPECT_EQ(qxGetOutlineParagraph(O(of), &paragraph), qxOK);
      if (paragraph.item == nullptr) break;
      out.push_back(std::to_string(paragraph.title) + "/" + std::to_string(paragraph.style) + "/" +
                    std::to_string(paragraph.level) + ":" + static_cast<const char*>(paragraph.text));
    }
    return out;
  }
  LONG SlideCount() { return engCountChain(p->firstSlide); }
  qxPage* LastSlide() {
    qxPage* last = p->firstSlide;
    while (last->next != nullptr) last = last->next;
    return last;
  }
  // Command 0 of a zeroed record opens the edit list. The returned record carries it, so later
  // commands have to use this same record, and End has to be called on it.
  qxOutlineCommandRec Begin() {
    qxOutlineCommandRec r{};
    EXPECT_EQ(qxOutlineCommand(presentation, &r), qxOK);
    EXPECT_NE(r.editList, nullptr);
    return r;
  }
  void End(qxOutlineCommandRec& r) {
    r.command = 1;
    EXPECT_EQ(qxOutlineCommand(presentation, &r), qxOK);
  }
};

TEST_F(OutlineTextTest, ImportedLinesBecomeATitleAndBodyParagraphsWhateverTheLineEnds) {
  // The same outline with CR LF, LF and CR line ends; the last one also lacks the final line end.
  for (const char* text : {"Title\r\n\tA\r\n\t\tB\r\n", "Title\n\tA\n\t\tB\n", "Title\r\tA\r\t\tB"}) {
    const LONG before = SlideCount();
    ASSERT_EQ(qxImportOutlineText(presentation, text, 0, nullptr), qxOK);
    ASSERT_EQ(SlideCount(), before + 1) << "one slide";
    qxPage* slide = LastSlide();
    ASSERT_NE(slide->master, nullptr);
    EXPECT_STREQ(slide->master->name, "1 Column");
    // The number of leading tabs picks the body style: one tab gives style 5 at level 2, two give
    // style 7 at level 4.
    const std::vector<std::string> expected{"1/4/4:Title", "0/5/2:A", "0/7/4:B"};
    EXPECT_EQ(Outline(slide), expected) << text;
  }
  EXPECT_EQ(engCountChain(p->firstMaster), 1) << "the master is made once";
}

TEST_F(OutlineTextTest, BodyLinesWithoutATitleNeedTheSeparateBodySwitch) {
  const LONG before = SlideCount();
  // Without the switch, body lines that come before any title are dropped, yet the call still
  // succeeds.
  EXPECT_EQ(qxImportOutlineText(presentation, "\tA\n\tB\n", 0, nullptr), qxOK);
  EXPECT_EQ(SlideCount(), before);
  // The hex escape stops at the s because that is no hex digit; a word starting with a to f would
  // be read as part of the escape. With the switch on, the marked line becomes a body paragraph
  // under an empty title.
  EXPECT_EQ(qxImportOutlineText(presentation, "\tA\n\x01skipped\n", 1, nullptr), qxOK);
  EXPECT_EQ(SlideCount(), before + 1);
  const std::vector<std::string> expected{"1/4/4:", "0/5/2:A", "0/5/2:skipped"};
  EXPECT_EQ(Outline(LastSlide()), expected);
  EXPECT_EQ(qxImportOutlineText(presentation, "Only\n\x01gone\n", 0, nullptr), qxOK);
  const std::vector<std::string> titleOnly{"1/4/4:Only"};
  EXPECT_EQ(Outline(LastSlide()), titleOnly) << "a line marked 1 is skipped without the switch";
  EXPECT_EQ(qxImportOutlineText(presentation, "", 0, nullptr), qxBadArgument);
  EXPECT_EQ(qxImportOutlineText(nullptr, "x", 0, nullptr), qxBadArgument);
}

TEST_F(OutlineTextTest, SteppingAPageWithoutTextEndsAtOnce) {
  qxOutlineParagraph paragraph{};
  paragraph.item = O(&paragraph);
  // An index without an item carries no position, so the walk starts afresh and finds nothing.
  paragraph.index = 3;
  paragraph.item = nullptr;
  ASSERT_EQ(qxGetOutlineParagraph(O(page), &paragraph), qxOK);
  EXPECT_EQ(paragraph.item, nullptr);
  EXPECT_EQ(qxGetOutlineParagraph(O(page), nullptr), qxBadArgument);
  EXPECT_EQ(qxGetOutlineParagraph(presentation, &paragraph), qxWrongType);
}

TEST_F(OutlineTextTest, SteppingATextItemWalksItsOwnParagraphs) {
  qxItem* item = AddText("one\n\nthree");
  SetParagraphStyle(item, 2, 6);
  std::vector<std::string> seen;
  qxOutlineParagraph paragraph{};
  for (;;) {
    ASSERT_EQ(qxGetOutlineParagraph(O(item), &paragraph), qxOK);
    if (paragraph.item == nullptr) break;
    seen.push_back(std::to_string(paragraph.index) + ":" + static_cast<const char*>(paragraph.text) + "/" +
                   std::to_string(paragraph.level));
  }
  // The empty middle paragraph is reported like the others, so empty text does not mean the end;
  // only a null item does. Style 6 reads as level 3.
  const std::vector<std::string> expected{"0:one/1", "1:/1", "2:three/3"};
  EXPECT_EQ(seen, expected);
}

TEST_F(OutlineTextTest, CommandsCheckTheirObjectsAndEditList) {
  qxItem* item = AddText("abc");
  qxOutlineCommandRec r{};
  r.command = 20;
  // An unknown command number gives the same result as a known one that lacks its edit list.
  EXPECT_EQ(qxOutlineCommand(presentation, &r), qxNotFound);
  r.command = 1;
  EXPECT_EQ(qxOutlineCommand(presentation, &r), qxNotFound) << "end without a list";
  r.command = 3;
  r.a = O(item);
  EXPECT_EQ(qxOutlineCommand(presentation, &r), qxNotFound) << "no edit list";
  r.command = 17;
  EXPECT_EQ(qxOutlineCommand(presentation, &r), qxBadArgument);
  EXPECT_EQ(qxOutlineCommand(nullptr, &r), qxBadArgument);
  EXPECT_EQ(qxOutlineCommand(O(page), &r), qxWrongType);

  qxOutlineCommandRec list = Begin();
  list.command = 15;
  list.a = O(page);
  // Command 15 joins a slide to the one before it, so the first slide has no partner.
  EXPECT_EQ(qxOutlineCommand(presentation, &list), qxNotFound) << "the first slide has none before it";
  End(list);
}

TEST_F(OutlineTextTest, TextCommandsEditTheSelectionOfItemA) {
  qxItem* item = AddText("alpha\nbeta");
  qxOutlineCommandRec r = Begin();
  r.a = O(item);
  r.command = 2;
  r.selection[0] = 1;
  r.selection[1] = 0;
  r.selection[2] = 1;
  // The selection runs from character 0 of paragraph 1 to its end, for which -1000 serves. Command
  // 10 then replaces the whole of "beta" and leaves "alpha" alone.
  r.selection[3] = -1000;
  ASSERT_EQ(qxOutlineCommand(presentation, &r), qxOK);
  r.command = 10;
  r.text = "gamma";
  ASSERT_EQ(qxOutlineCommand(presentation, &r), qxOK);
  EXPECT_EQ(Chars(item), "alpha\ngamma");
  r.command = 3;
  r.style = 8;
  ASSERT_EQ(qxOutlineCommand(presentation, &r), qxOK);
  EXPECT_EQ(ParagraphStyle(item, 1), 8);
  r.command = 4;
  r.style = -1;
  ASSERT_EQ(qxOutlineCommand(presentation, &r), qxOK);
  // One level less takes the paragraph from style 8 to 7.
  EXPECT_EQ(ParagraphStyle(item, 1), 7) << "a negative level applies style 21";
  r.command = 3;
  r.style = 42;
  EXPECT_EQ(qxOutlineCommand(presentation, &r), qxNothingDone) << "refused by the text engine";
  End(r);
}

TEST_F(OutlineTextTest, TitleAndBodyItemsAreFoundOrMade) {
  qxOutlineCommandRec r = Begin();
  r.command = 11;
  r.b = O(page);
  ASSERT_EQ(qxOutlineCommand(presentation, &r), qxOK);
  auto* title = reinterpret_cast<qxItem*>(r.c);
  ASSERT_NE(title, nullptr);
  // The title is put at the head of the page's items.
  EXPECT_EQ(page->firstItem, title);
  EXPECT_EQ(r.style, 4);
  EXPECT_EQ(txTextRole(title), kRoleTitle);
  ASSERT_NE(page->master, nullptr) << "the page takes the master of the current name";
  EXPECT_NE(title->style->flags & 0x20, 0) << "outline-made";
  // Command and page are unchanged in the record, so this repeats the request and has to return
  // the existing title.
  ASSERT_EQ(qxOutlineCommand(presentation, &r), qxOK);
  EXPECT_EQ(reinterpret_cast<qxItem*>(r.c), title) << "found the second time";

  r.command = 12;
  r.b = O(title);
  ASSERT_EQ(qxOutlineCommand(presentation, &r), qxOK);
  auto* body = reinterpret_cast<qxItem*>(r.c);
  // A new body goes directly after the item given in b.
  EXPECT_EQ(title->next, body);
  EXPECT_EQ(r.style, 5);
  r.b = O(body);
  ASSERT_EQ(qxOutlineCommand(presentation, &r), qxOK);
  auto* second = reinterpret_cast<qxItem*>(r.c);
  EXPECT_NE(second, body) << "a body item is made beside the one there";
  EXPECT_EQ(body->next, second);

  // A copy of a body item is still body text that the outline walk reads.
  r.command = 14;
  r.b = O(body);
  ASSERT_EQ(qxOutlineCommand(presentation, &r), qxOK);
  auto* copy = reinterpret_cast<qxItem*>(r.c);
  ASSERT_NE(copy, nullptr);
  // The copy goes straight after its source, ahead of the second body made above.
  EXPECT_EQ(body->next, copy);
  EXPECT_EQ(txTextRole(copy), kRoleBody);
  End(r);
  EXPECT_GT(body->frame.reference.top, title->frame.reference.top);
}

TEST_F(OutlineTextTest, SlidesAreInsertedMovedMergedAndDeleted) {
  qxOutlineCommandRec r = Begin();
  r.command = 13;
  r.b = O(page);
  ASSERT_EQ(qxOutlineCommand(presentation, &r), qxOK);
  auto* second = reinterpret_cast<qxPage*>(r.c);
  ASSERT_EQ(page->next, second);
  EXPECT_EQ(r.style, 4);
  r.command = 11;
  r.b = O(second);
  ASSERT_EQ(qxOutlineCommand(presentation, &r), qxOK);
  qxItem* title = second->firstItem;

  r.command = 9;
  // a and b name the same slide, so one slide moves; it lands in front of the slide in c.
  r.a = r.b = O(second);
  r.c = O(page);
  ASSERT_EQ(qxOutlineCommand(presentation, &r), qxOK);
  EXPECT_EQ(p->firstSlide, second);

  r.command = 15;
  // The move above made this the second slide. As the first it would be refused; now it is merged
  // into the one before it.
  r.a = O(page);
  ASSERT_EQ(qxOutlineCommand(presentation, &r), qxOK);
  EXPECT_EQ(SlideCount(), 1);
  EXPECT_EQ(p->firstSlide, second);

  r.command = 17;
  r.a = O(title);
  ASSERT_EQ(qxOutlineCommand(presentation, &r), qxOK);
  // Compares addresses only, as the deleted title must not be read any more.
  for (qxItem* item = second->firstItem; item != nullptr; item = item->next) EXPECT_NE(item, title);
  End(r);
}

TEST_F(OutlineTextTest, TextObjectsAndTheirSelections) {
  qxItem* item = AddText("hello");
  qxObject* out = nullptr;
  ASSERT_EQ(qxGetTextObject(O(item), &out), qxOK);
  EXPECT_EQ(out, item->text->instance);
  // A presentation answers with its default text and an item with its own, while a page has none
  // to give.
  ASSERT_EQ(qxGetTextObject(presentation, &out), qxOK);
  EXPECT_EQ(out, p->defaultText);
  EXPECT_EQ(qxGetTextObject(O(page), &out), qxNotFound);
  EXPECT_EQ(qxGetTextObject(nullptr, &out), qxBadArgument);

  qxTextSelection selection{1, 1, 1, 3};
  ASSERT_EQ(qxSetTextSelection(O(item), &selection), qxOK);
  EXPECT_EQ(item->text->keptSelection, 3);
  qxTextSelection read{};
  ASSERT_EQ(qxGetTextSelection(O(item), &read), qxOK);
  EXPECT_EQ(read.hasRange, 1);
  EXPECT_EQ(read.keep, 1);
  EXPECT_EQ(read.start, 1);
  EXPECT_EQ(read.end, 3);
  EXPECT_EQ(qxGetTextSelection(O(page), &read), qxWrongType);
  EXPECT_EQ(qxGetTextSelection(O(item), nullptr), qxBadArgument);
}
