#include "webexport/text_html.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

expTextRun TextRun(std::string text, int points, COLORREF colour = 0) {
  expTextRun run;
  run.text = std::move(text);
  run.face = "Arial";
  run.pointSize16 = points * 16;
  run.colour = colour;
  return run;
}

TEST(HtmlFontSize, NominalSizesAndLog) {
  struct Case {
    int points;
    bool fixed;
    int size;
  } cases[] = {{7, false, 1}, {8, false, 1}, {9, false, 2}, {10, false, 2}, {12, false, 3}, {13, false, 3},
               {18, false, 5}, {30, false, 6}, {36, false, 7}, {40, false, 7}, {10, true, 3}, {30, true, 7}};
  for (const Case& c : cases) EXPECT_EQ(expHtmlFontSize(c.points, c.fixed), c.size) << c.points;

  std::vector<std::tuple<int, int, int>> logged;
  expTextItem item;
  item.pictureNumber = 4;
  expHtmlWriter out;
  ASSERT_EQ(expWriteTextRuns(out, {TextRun("a", 10), TextRun("b", 12), TextRun("c", 40)}, 1, 0, 65536, item,
                             [&](int n, int p, int s) { logged.emplace_back(n, p, s); }),
            0);
  EXPECT_EQ(logged, (std::vector<std::tuple<int, int, int>>{{4, 10, 9}, {4, 40, 36}}));
  EXPECT_EQ(out.text(),
            "<FONT FACE=\"Arial\" SIZE=\"2\" COLOR=\"#000000\">a</FONT>"
            "<FONT FACE=\"Arial\" SIZE=\"3\" COLOR=\"#000000\">b</FONT>"
            "<FONT FACE=\"Arial\" SIZE=\"7\" COLOR=\"#000000\">c</FONT>");
}

TEST(TextRuns, EntitiesStylesAndLinks) {
  expTextRun bold = TextRun("<a & \"b\">\n\xe9\x01", 12, 0x000000FF);
  bold.bold = true;
  expTextRun link = TextRun("next", 12, 0x000000FF);
  link.italic = true;
  link.href = "HREF=\"Page2.html\"";
  expTextItem item;
  expHtmlWriter out;
  ASSERT_EQ(expWriteTextRuns(out, {bold, link}, 3, 0, 65536, item), 0);
  EXPECT_EQ(out.text(),
            "<CENTER><FONT FACE=\"Arial\" SIZE=\"3\" COLOR=\"#ff0000\"><B>&lt;a &amp; &quot;b&quot;&gt;<BR>&#233; </B>"
            "<I><A HREF=\"Page2.html\">next</A></I></FONT></CENTER>");
}

TEST(TextRuns, IndentSpacesAndTheirBound) {
  expTextItem item;
  struct Case {
    LONG indent, scale16;
    size_t spaces;
  } cases[] = {{36, 65536, 0}, {36 * 65536, 65536, 864}, {1, 1, 24}, {1 << 30, 1, 8190}};
  for (const Case& c : cases) {
    expHtmlWriter out;
    ASSERT_EQ(expWriteTextRuns(out, {TextRun("x", 12)}, 1, c.indent, c.scale16, item), 0);
    size_t count = 0;
    for (size_t at = out.text().find("&nbsp;"); at != std::string::npos; at = out.text().find("&nbsp;", at + 1)) ++count;
    EXPECT_EQ(count, c.spaces) << c.indent << "/" << c.scale16;
  }
}

TEST(TextItem, RawHtmlStaysAsTyped) {
  expTextItem item;
  item.text = "^rAw<marquee>Hi</marquee>";
  expHtmlWriter out;
  ASSERT_EQ(expWriteTextItem(out, 100, 50, item), 0);
  EXPECT_EQ(out.text(), "<marquee>Hi</marquee>");
}

TEST(TextItem, LinesWithGapIndentAndBullet) {
  expTextItem item;
  item.text = "One\rTwo";
  item.boundsWidth = 200;
  item.referenceWidth = 100;
  expTextLine one;
  one.top = 0;
  one.bottom = 20;
  one.leftIndent = 10;
  one.runs = {TextRun("One", 12)};
  expTextLine two;
  two.top = 30;
  two.bottom = 80;
  two.leftIndent = 15;
  two.firstIndent = 5;
  two.bullet = 8226;
  two.bulletFace = "Symbol";
  two.alignment = 2;
  two.runs = {TextRun("Two", 12)};
  item.lines = {one, two};
  expHtmlWriter out;
  ASSERT_EQ(expWriteTextItem(out, 300, 60, item), 0);
  EXPECT_EQ(out.text(),
            "\r\n<TABLE WIDTH=\"300\" HEIGHT=\"60\" BORDER=\"0\" CELLSPACING=\"0\" CELLPADDING=\"0\">\r\n"
            "<TR>\r\n<TD WIDTH=\"300\" HEIGHT=\"19\">\r\n"
            "<TABLE WIDTH=\"300\" HEIGHT=\"19\" BORDER=\"0\" CELLSPACING=\"0\" CELLPADDING=\"0\">\r\n<TR>\r\n"
            "<TD WIDTH=\"20\" HEIGHT=\"19\">&nbsp;</TD><!-- ENDINDENT -->\r\n"
            "<TD WIDTH=\"280\" HEIGHT=\"19\" ALIGN = \"LEFT\" VALIGN=\"TOP\">"
            "<FONT FACE=\"Arial\" SIZE=\"3\" COLOR=\"#000000\">One</FONT>\r\n"
            "</TR>\r\n</TABLE>\r\n</TD>\r\n</TR>\r\n"
            "<TR>\r\n<TD WIDTH=\"300\" HEIGHT=\"9\">\r\n</TD>\r\n</TR>\r\n"
            "<TR>\r\n<TD WIDTH=\"300\" HEIGHT=\"29\">\r\n"
            "<TABLE WIDTH=\"300\" HEIGHT=\"29\" BORDER=\"0\" CELLSPACING=\"0\" CELLPADDING=\"0\">\r\n<TR>\r\n"
            "<TD WIDTH=\"10\" HEIGHT=\"29\">&nbsp;</TD><!-- ENDINDENT -->\r\n"
            "<TD WIDTH=\"20\" HEIGHT=\"29\" ALIGN=\"LEFT\" VALIGN=\"TOP\">"
            "<FONT FACE=\"Symbol\" SIZE=\"3\" COLOR=\"#000000\">&#8226;</FONT></TD>\r\n"
            "<TD WIDTH=\"270\" HEIGHT=\"29\" ALIGN = \"RIGHT\" VALIGN=\"TOP\">"
            "<FONT FACE=\"Arial\" SIZE=\"3\" COLOR=\"#000000\">Two</FONT>\r\n"
            "</TR>\r\n</TABLE>\r\n</TD>\r\n</TR>\r\n"
            "</TABLE>\r\n");
}

}  // namespace
