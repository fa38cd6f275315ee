/*
 * Checks the pieces of HTML around a slide's table: the head with its navigation bar, the foot
 * with its address block, an author's own inserted file, and the image map of a picture. Each
 * writer appends to an expHtmlWriter, whose text is compared with the expected markup byte for
 * byte or searched for a fragment. The tests fill the input structures directly, so no
 * presentation is needed. The foot test also sets the clock and the long date format and resets
 * them afterwards.
 */
#include "webexport/image_map.h"
#include "webexport/page_parts.h"

#include <platform/clock.h>
#include <platform/profile.h>
#include <platform/wall_clock.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Copies text into a fixed field and cuts it to fit. strncpy adds no terminator when the text
// fills the space, so the last byte is set by hand. The size is deduced from the array, so a
// pointer will not compile here.
template <size_t N>
void Set(char (&field)[N], const char* text) {
  std::strncpy(field, text, N - 1);
  field[N - 1] = 0;
}

// Navigation for one page of a set. Page 1 is called Intro.html and page n is called Pagen.html,
// so an expected link shows which page number was asked for. The bar uses words unless a test
// turns pictures on.
expNavigation Words(int page, int count) {
  expNavigation nav;
  nav.page = page;
  nav.pageCount = count;
  nav.pageWidth = 640;
  nav.pageFile = [](int n) { return n == 1 ? std::string("Intro.html") : "Page" + std::to_string(n) + ".html"; };
  return nav;
}

// A delay of 2600 becomes 3 seconds, not 2. The repeat value 2 is written as an endless loop, in
// one tag for each of two browser conventions. On the last of two pages First and Prev are links
// while Next and Last are plain words. The bar's width of 328 is four cells of 80 plus a border of
// 4 on both sides.
TEST(PageHead, RefreshTitleBodyAndSound) {
  expPageHead head;
  head.title = "Sales <1998> & \"more\"";
  head.refreshSeconds = expRefreshSeconds(2600);
  head.refreshPage = "Intro.html";
  head.soundName = "Snd1.WAV";
  head.soundRepeat = 2;
  expNavigation nav = Words(2, 2);
  expHtmlWriter out;
  ASSERT_EQ(expWritePageHead(out, head, &nav), 0);
  EXPECT_EQ(out.text(),
            "<HTML>\r\n"
            "<!-- Static pages written by the Quendar web export: one table per slide -->\r\n"
            "<HEAD>\r\n"
            "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1252\">\r\n"
            "<TITLE>Sales &lt;1998&gt; &amp; &quot;more&quot;</TITLE>\r\n"
            "<META HTTP-EQUIV=\"Refresh\" CONTENT=\"3; URL=Intro.html\">\r\n"
            "</HEAD>\r\n"
            "<BODY  BGCOLOR=\"#ffffff\" TEXT=\"#000000\" LEFTMARGIN=\"10\" TOPMARGIN=\"14\">\r\n"
            "<EMBED SRC=\"Snd1.WAV\" LOOP=TRUE AUTOSTART=TRUE HIDDEN=TRUE MASTERSOUND>\r\n"
            "<BGSOUND SRC=\"Snd1.WAV\" LOOP=\"INFINITE\">\r\n"
            "<B>\r\n"
            "<TABLE WIDTH=\"328\" HEIGHT=\"38\" BORDER=\"4\" CELLSPACING=\"0\" CELLPADDING=\"0\">\r\n"
            "<TR ALIGN=\"CENTER\" VALIGN=\"MIDDLE\">\r\n"
            "<TD WIDTH=\"80\" HEIGHT=\"30\"><A HREF=\"Intro.html\">First</A></TD>\r\n"
            "<TD WIDTH=\"80\" HEIGHT=\"30\"><A HREF=\"Intro.html\">Prev</A></TD>\r\n"
            "<TD WIDTH=\"80\" HEIGHT=\"30\">Next</TD>\r\n"
            "<TD WIDTH=\"80\" HEIGHT=\"30\">Last</TD>\r\n"
            "</TR>\r\n"
            "</TABLE>\r\n"
            "</B>\r\n"
            "<HR>");
}

// A navigation with one page writes no bar even though it is passed in. A background picture takes
// the place of the background colour, and the one link colour is used for all three link states.
// Blue sits in the third byte of the value, so 0x00FF0000 becomes #0000ff.
TEST(PageHead, OneSlideHasNoBarAndPicturesBackground) {
  expPageHead head;
  head.title = "Only";
  head.backgroundPicture = "Back.jpg";
  head.linkColour = 0x00FF0000;
  expNavigation nav = Words(1, 1);
  expHtmlWriter out;
  ASSERT_EQ(expWritePageHead(out, head, &nav), 0);
  EXPECT_NE(out.text().find("<BODY  BACKGROUND=\"Back.jpg\" TEXT=\"#000000\" LINK=\"#0000ff\" ALINK=\"#0000ff\" "
                            "VLINK=\"#0000ff\" LEFTMARGIN=\"10\" TOPMARGIN=\"14\">\r\n"),
            std::string::npos);
  EXPECT_EQ(out.text().find("<B>"), std::string::npos);
  EXPECT_EQ(out.text().find("Refresh"), std::string::npos);
}

// The page width of 640 is shared by four cells of 160. From page 1 of 3, Next leads to page 2 and
// Last to page 3, while the First and Prev pictures have no link.
TEST(NavigationBar, PicturesShareThePageWidth) {
  expNavigation nav = Words(1, 3);
  nav.pictures = true;
  nav.pictureNames = {"FIRST.GIF", "PREV.GIF", "NEXT.GIF", "LAST.GIF"};
  expHtmlWriter out;
  ASSERT_EQ(expWriteNavigationBar(out, nav), 0);
  EXPECT_EQ(out.text(),
            "<B>\r\n"
            "<TABLE WIDTH=\"640\" BORDER=\"0\" CELLSPACING=\"0\" CELLPADDING=\"0\">\r\n"
            "<TR ALIGN=\"CENTER\" VALIGN=\"MIDDLE\">\r\n"
            "<TD WIDTH=\"160\"><IMG SRC=\"FIRST.GIF\" BORDER=\"0\"></TD>\r\n"
            "<TD WIDTH=\"160\"><IMG SRC=\"PREV.GIF\" BORDER=\"0\"></TD>\r\n"
            "<TD WIDTH=\"160\"><A HREF=\"Page2.html\"><IMG SRC=\"NEXT.GIF\" BORDER=\"0\"></A></TD>\r\n"
            "<TD WIDTH=\"160\"><A HREF=\"Page3.html\"><IMG SRC=\"LAST.GIF\" BORDER=\"0\"></A></TD>\r\n"
            "</TR>\r\n"
            "</TABLE>\r\n"
            "</B>\r\n");
}

// The expected text is in local time, so the date is built as local time and converted to UTC for
// the clock. That keeps the result the same in whichever time zone the test runs.
TEST(PageFoot, AddressBlockDatedByTheClockAndEscaped) {
  SYSTEMTIME t{};
  t.wYear = 2026;
  t.wMonth = 12;
  t.wDay = 18;
  t.wHour = 15;
  t.wMinute = 4;
  FILETIME local{}, utc{};
  ASSERT_TRUE(SystemTimeToFileTime(&t, &local));
  ASSERT_TRUE(LocalFileTimeToFileTime(&local, &utc));
  // A file time is split into two 32-bit halves; the high one must be widened to 64 bits before
  // the shift or its bits would be lost.
  platform::SetWallClock(uint64_t{utc.dwHighDateTime} << 32 | utc.dwLowDateTime);
  ASSERT_TRUE(WriteProfileStringA("intl", "sLongDate", "d MMMM yyyy"));

  expExportSettings settings{};
  settings.dateLine = settings.authorLine = settings.textLine = settings.mailLine = settings.homeLine = 1;
  Set(settings.dateLabel, "Updated");
  Set(settings.authorFirst, "Ann");
  Set(settings.authorSecond, "<Lee>");
  Set(settings.text, "Q&A");
  Set(settings.mailLabel, "Mail:");
  // The quote has to be escaped in the link as well as in the visible text, since it would
  // otherwise end the HREF attribute.
  Set(settings.mailAddress, "a\"b@example.com");
  Set(settings.homeLabel, "Made with");
  Set(settings.homeText, "Quendar");
  // Red is the lowest byte, so 0x00123456 is written as #563412.
  settings.footColour = 0x00123456;
  expHtmlWriter out;
  LONG status = expWritePageFoot(out, settings, nullptr);
  // The clock and the date format are reset before the first check of the result, because a failed
  // ASSERT would leave the test with both still changed for those that follow.
  platform::SetWallClock(0);
  WriteProfileStringA("intl", "sLongDate", "dddd, MMMM d, yyyy");
  ASSERT_EQ(status, 0);
  EXPECT_EQ(out.text(),
            "<HR><ADDRESS>\r\n"
            "<FONT COLOR=\"#563412\">\r\n"
            "Updated 18 December 2026 3:04 PM<BR>\r\n"
            "Ann &lt;Lee&gt;<BR>\r\n"
            "Q&amp;A<BR>\r\n"
            "Mail: <A HREF=\"mailto:a&quot;b@example.com\">a&quot;b@example.com</A><BR>\r\n"
            "Made with <A HREF=\"http://www.quendar.com/\">Quendar<P><IMG SRC=\"http://www.quendar.com/images/"
            "quendar.gif\" BORDER=\"0\" ALT=\"Quendar Incorporated Logo\"></A><BR>\r\n"
            "</FONT>\r\n"
            "</ADDRESS>\r\n"
            "</BODY>\r\n"
            "</HTML>\r\n");
}

// With every setting zero the foot has no address block, just the closing tags. Calling rfind with
// position 0 tests whether the text starts with the bar.
TEST(PageFoot, BottomBarOnlyWithTwoSlides) {
  expExportSettings settings{};
  expNavigation one = Words(1, 1), two = Words(1, 2);
  expHtmlWriter single, pair;
  ASSERT_EQ(expWritePageFoot(single, settings, &one), 0);
  EXPECT_EQ(single.text(), "</BODY>\r\n</HTML>\r\n");
  ASSERT_EQ(expWritePageFoot(pair, settings, &two), 0);
  EXPECT_EQ(pair.text().rfind("<HR><B>\r\n", 0), 0u);
}

TEST(InsertedHtml, RawBytesThenClosingTags) {
  std::filesystem::path file = std::filesystem::path(std::getenv("QND_TEST_TMP")) / "top.html";
  // The stream is a temporary, so it is closed at the end of this statement and the file is
  // complete before it is read.
  std::ofstream(file, std::ios::binary) << "<I>author's <script>x()</script>";
  expHtmlWriter out;
  std::string missing;
  // Blanks and tabs around the name are trimmed. The content goes out unescaped, followed by
  // closing tags for elements the author may have left open.
  ASSERT_EQ(expInsertHtmlFile(out, "  " + file.string() + "\t", false, [&](const std::string& n) { missing = n; }), 0);
  EXPECT_EQ(out.text(),
            "<I>author's <script>x()</script></TABLE></BODY></HTML></A></PRE></CENTER></TT></B></I></FONT>"
            "</H1></H2></H3></H4></H5></H6></ADDRESS>\r\n<HR>");
  EXPECT_TRUE(missing.empty());
  expHtmlWriter none;
  // A missing file is not an error: the status is still 0, nothing is written, and the callback
  // receives the name.
  ASSERT_EQ(expInsertHtmlFile(none, file.string() + ".absent", true, [&](const std::string& n) { missing = n; }), 0);
  EXPECT_EQ(none.text(), "");
  EXPECT_EQ(missing, file.string() + ".absent");
}

// Regions are given for a 100 by 100 picture shown at 50 by 25, so x is halved and y quartered:
// 10,20,50,60 becomes 5,5,25,15. The circle's centre 20,20 becomes 10,5 and its radius 20 becomes
// 10, following the width. Double quotes in an address turn into single ones, as the address
// itself stands inside double quotes.
TEST(ImageMap, AllShapesFollowThePictureSize) {
  std::vector<expClickRegion> regions(4);
  regions[0].rect = {10, 20, 50, 60};
  regions[0].href = expAddressHref("  http://x/?a=\"b\"&c\t");
  regions[1].kind = 2;
  regions[1].rect = {0, 0, 40, 40};
  regions[1].href = "HREF=\"Page2.html\"";
  regions[2].kind = 1;
  regions[2].points = {{0, 0}, {100, 0}, {50, 80}};
  regions[2].href = "HREF=\"Intro.html\"";
  regions[3].rect = {0, 0, 5, 5};  // no link: left out
  expHtmlWriter out;
  ASSERT_EQ(expWriteImageMap(out, expMapName("C:\\out\\Logo.gif"), regions, 50, 25, 100, 100), 0);
  EXPECT_EQ(out.text(),
            "\r\n<MAP NAME=\"Logo.gifMAP\">\r\n"
            "<AREA SHAPE=\"RECT\" COORDS=\"5,5,25,15\" HREF=\"http://x/?a='b'&amp;c\">\r\n"
            "<AREA SHAPE=\"CIRCLE\" COORDS=\"10,5,10\" HREF=\"Page2.html\">\r\n"
            "<AREA SHAPE=\"POLYGON\" COORDS=\"0, 0, 50, 0, 25, 20\" HREF=\"Intro.html\">\r\n"
            "</MAP>\r\n");
}

}  // namespace
