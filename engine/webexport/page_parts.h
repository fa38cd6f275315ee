// The fixed parts of a static page around its table: the head with its
// refresh and page sound, the navigation bar, the foot with its address
// block, and the HTML files a slide inserts above and below its table.
#pragma once

#include "webexport/html_tags.h"

#include <qnden50/webexport.h>

#include <array>
#include <functional>
#include <optional>
#include <string>

// What the head of one page shows.
struct expPageHead {
  std::string title;                  // the slide's name
  std::optional<int> refreshSeconds;  // with refreshPage: the META refresh
  std::string refreshPage;
  std::string playerPage;             // not empty: send capable browsers to the player page
  bool javascriptPlayer = false;
  std::string backgroundPicture;      // empty: the background colour
  COLORREF backgroundColour = 0x00FFFFFF;
  std::optional<COLORREF> linkColour;
  std::string soundName;              // empty: no page sound
  LONG soundRepeat = 0;
};

// The navigation bar of page `page` (from 1) of `pageCount`.
struct expNavigation {
  int page = 1;
  int pageCount = 1;
  int pageWidth = 0;
  bool pictures = false;
  std::array<std::string, 4> pictureNames;  // First, Prev, Next, Last as copied
  std::function<std::string(int page)> pageFile;
};

// The maker's home page and logo that the foot's home link line shows.
inline constexpr const char* kExpMakerHome = "http://www.quendar.com/";
inline constexpr const char* kExpMakerLogo = "http://www.quendar.com/images/quendar.gif";

// Seconds of a META refresh for a slide shown `milliseconds` long.
inline int expRefreshSeconds(LONG milliseconds) { return (milliseconds + 500) / 1000; }

// The head up to the BODY tag, the page sound and, when wanted, the top bar.
LONG expWritePageHead(expHtmlWriter& out, const expPageHead& head, const expNavigation* topBar);
LONG expWriteNavigationBar(expHtmlWriter& out, const expNavigation& nav);
// The foot: rule, bottom bar when given, the address block of `settings`
// when any of its lines is on, then the end of the page.
LONG expWritePageFoot(expHtmlWriter& out, const expExportSettings& settings, const expNavigation* bottomBar);
// Copies an inserted HTML file into the page with the end tags that close
// whatever it left open. `logMissing` hears of a file that cannot be opened
// (which is then skipped). 2000 when the copy fails.
LONG expInsertHtmlFile(expHtmlWriter& out, const std::string& path, bool bottom,
                       const std::function<void(const std::string&)>& logMissing);
