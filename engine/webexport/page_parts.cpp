#include "webexport/page_parts.h"

#include "webexport/page_encoding.h"
#include "webexport/page_names.h"

#include <platform/date_format.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace {

#define EXP_TRY(call)                          \
  do {                                         \
    if (LONG status_ = (call)) return status_; \
  } while (0)

constexpr LONG kReadFailed = 2000;

std::string Colour(COLORREF c) {
  return expFormatTag("#%02x%02x%02x", static_cast<unsigned>(c & 0xFF), static_cast<unsigned>((c >> 8) & 0xFF),
                      static_cast<unsigned>((c >> 16) & 0xFF));
}

// A zero-terminated text of a fixed settings buffer.
template <size_t N>
std::string Field(const char (&text)[N]) {
  size_t length = 0;
  while (length < N && text[length]) ++length;
  return std::string(text, length);
}

std::string Now() {
  char date[128] = "", time[64] = "";
  GetDateFormatA(LOCALE_USER_DEFAULT, DATE_LONGDATE, nullptr, nullptr, date, sizeof date);
  GetTimeFormatA(LOCALE_USER_DEFAULT, TIME_NOSECONDS, nullptr, nullptr, time, sizeof time);
  return std::string(date) + " " + time;
}

}  // namespace

LONG expWritePageHead(expHtmlWriter& out, const expPageHead& head, const expNavigation* topBar) {
  EXP_TRY(out.expWriteStartTag(expHTML));
  EXP_TRY(out.expWriteComment("Static pages written by the Quendar web export: one table per slide", true));
  EXP_TRY(out.expWriteStartTag(expHEAD));
  EXP_TRY(out.expWriteStartTag(expMETA, expCharsetMetaAttributes()));
  EXP_TRY(out.expWriteStartTag(expTITLE, {}, true));
  EXP_TRY(out.expWriteRaw(expHtmlEscape(head.title)));
  EXP_TRY(out.expWriteEndTag(expTITLE));
  if (head.refreshSeconds)
    EXP_TRY(out.expWriteStartTag(expMETA,
                                 expFormatTag("HTTP-EQUIV=\"Refresh\" CONTENT=\"%d; URL=%s\"", *head.refreshSeconds,
                                              expHtmlEscape(expFileAddress(head.refreshPage)).c_str())));
  if (!head.playerPage.empty()) {
    EXP_TRY(out.expWriteRaw("<SCRIPT LANGUAGE=Javascript>", false));
    EXP_TRY(out.expWriteRaw("<!-- ", false));
    EXP_TRY(out.expWriteRaw(
        "var isNS4=(navigator.appName=='Netscape')&&(parseInt(navigator.appVersion.substring(0,1))>=4);", false));
    EXP_TRY(out.expWriteRaw("var MS=navigator.appVersion.indexOf('MSIE');", false));
    EXP_TRY(out.expWriteRaw("var isIE4=(MS>0)&&(parseInt(navigator.appVersion.substring(MS+5,MS+6))>=4);", false));
    const char* jump = head.javascriptPlayer
                           ? "if(isIE4||isNS4){location.href='%s';document.write('<!--');}"
                           : "if((isIE4||isNS4)&&navigator.javaEnabled()){location.href='%s';document.write('<!--');}";
    EXP_TRY(out.expWriteRaw(expFormatTag(jump, expFileAddress(head.playerPage).c_str()), false));
    EXP_TRY(out.expWriteRaw("// --> ", false));
    EXP_TRY(out.expWriteRaw("</SCRIPT>", false));
  }
  EXP_TRY(out.expWriteEndTag(expHEAD));

  std::string body =
      head.backgroundPicture.empty()
          ? expFormatTag(" BGCOLOR=\"%s\"", Colour(head.backgroundColour).c_str())
          : expFormatTag(" BACKGROUND=\"%s\"", expHtmlEscape(expFileAddress(head.backgroundPicture)).c_str());
  body += " TEXT=\"#000000\"";
  if (head.linkColour) {
    std::string link = Colour(*head.linkColour);
    body += expFormatTag(" LINK=\"%s\" ALINK=\"%s\" VLINK=\"%s\"", link.c_str(), link.c_str(), link.c_str());
  }
  body += expFormatTag(" LEFTMARGIN=\"%d\" TOPMARGIN=\"%d\"", 10, 14);
  EXP_TRY(out.expWriteStartTag(expBODY, body));

  if (!head.soundName.empty()) {
    // A sound kept by address goes out as it is; a copied one by its file's address.
    std::string sound =
        expHtmlEscape(expUrlScheme(head.soundName) != 0 ? head.soundName : expFileAddress(head.soundName));
    std::string embed = expFormatTag("SRC=\"%s\" ", sound.c_str());
    if (head.soundRepeat > 1) embed += "LOOP=TRUE ";
    embed += "AUTOSTART=TRUE HIDDEN=TRUE MASTERSOUND";
    EXP_TRY(out.expWriteStartTag(expEMBED, embed));
    std::string background = expFormatTag("SRC=\"%s\"", sound.c_str());
    if (head.soundRepeat != 0) background += " LOOP=\"INFINITE\"";
    EXP_TRY(out.expWriteStartTag(expBGSOUND, background));
  }
  if (topBar && topBar->pageCount >= 2) {
    EXP_TRY(expWriteNavigationBar(out, *topBar));
    EXP_TRY(out.expWriteStartTag(expHR, {}, true));
  }
  return 0;
}

LONG expWriteNavigationBar(expHtmlWriter& out, const expNavigation& nav) {
  static constexpr const char* kWords[4] = {"First", "Prev", "Next", "Last"};
  EXP_TRY(out.expWriteStartTag(expB));
  EXP_TRY(out.expWriteStartTag(expTABLE,
                               nav.pictures ? expFormatTag("WIDTH=\"%d\" BORDER=\"0\" CELLSPACING=\"0\" "
                                                           "CELLPADDING=\"0\"",
                                                           nav.pageWidth)
                                            : expFormatTag("WIDTH=\"%d\" HEIGHT=\"%d\" BORDER=\"%d\" CELLSPACING=\"0\" "
                                                           "CELLPADDING=\"0\"",
                                                           328, 38, 4)));
  EXP_TRY(out.expWriteStartTag(expTR, "ALIGN=\"CENTER\" VALIGN=\"MIDDLE\""));
  const int targets[4] = {nav.page > 1 ? 1 : 0, nav.page - 1, nav.page + 1, nav.page < nav.pageCount ? nav.pageCount : 0};
  for (int i = 0; i < 4; ++i) {
    EXP_TRY(out.expWriteStartTag(expTD,
                                 nav.pictures ? expFormatTag("WIDTH=\"%d\"", nav.pageWidth / 4)
                                              : expFormatTag("WIDTH=\"%d\" HEIGHT=\"%d\"", 80, 30),
                                 true));
    bool link = targets[i] > 0 && targets[i] <= nav.pageCount && nav.pageFile;
    if (link)
      EXP_TRY(out.expWriteStartTag(
          expA, expFormatTag("HREF=\"%s\"", expHtmlEscape(expFileAddress(nav.pageFile(targets[i]))).c_str()), true));
    // A picture that could not be copied leaves its word, never a source naming nothing.
    if (nav.pictures && !nav.pictureNames[i].empty())
      EXP_TRY(out.expWriteStartTag(expIMG, expFormatTag("SRC=\"%s\" BORDER=\"0\"", nav.pictureNames[i].c_str()), true));
    else
      EXP_TRY(out.expWriteRaw(kWords[i]));
    if (link) EXP_TRY(out.expWriteEndTag(expA, true));
    EXP_TRY(out.expWriteEndTag(expTD, true));
    EXP_TRY(out.expWriteLineEnd());
  }
  EXP_TRY(out.expWriteEndTag(expTR));
  EXP_TRY(out.expWriteEndTag(expTABLE));
  return out.expWriteEndTag(expB);
}

LONG expWritePageFoot(expHtmlWriter& out, const expExportSettings& settings, const expNavigation* bottomBar) {
  bool bar = bottomBar && bottomBar->pageCount >= 2;
  bool address = settings.dateLine || settings.authorLine || settings.textLine || settings.mailLine || settings.homeLine;
  if (bar || address) EXP_TRY(out.expWriteStartTag(expHR, {}, true));
  if (bar) EXP_TRY(expWriteNavigationBar(out, *bottomBar));
  if (address) {
    EXP_TRY(out.expWriteStartTag(expADDRESS));
    EXP_TRY(out.expWriteStartTag(expFONT, expFormatTag("COLOR=\"%s\"", Colour(settings.footColour).c_str())));
    auto line = [&](const std::string& text) -> LONG {
      EXP_TRY(out.expWriteRaw(text));
      EXP_TRY(out.expWriteStartTag(expBR, {}, true));
      return out.expWriteLineEnd();
    };
    if (settings.dateLine)
      EXP_TRY(line(expHtmlEscape(Field(settings.dateLabel)) + " " + Now()));
    if (settings.authorLine)
      EXP_TRY(line(expHtmlEscape(Field(settings.authorFirst) + " " + Field(settings.authorSecond))));
    if (settings.textLine) EXP_TRY(line(expHtmlEscape(Field(settings.text))));
    if (settings.mailLine) {
      std::string mail = expHtmlEscape(Field(settings.mailAddress));
      std::string text = expHtmlEscape(Field(settings.mailLabel)) + " " +
                         expFormatTag("<A HREF=\"mailto:%s\">", mail.c_str()) + mail + "</A>";
      EXP_TRY(line(text));
    }
    if (settings.homeLine) {
      std::string text = expHtmlEscape(Field(settings.homeLabel)) + " " +
                         expFormatTag("<A HREF=\"%s\">", kExpMakerHome) + expHtmlEscape(Field(settings.homeText)) +
                         "<P>" +
                         expFormatTag("<IMG SRC=\"%s\" BORDER=\"0\" ALT=\"Quendar Incorporated Logo\">", kExpMakerLogo) +
                         "</A>";
      EXP_TRY(line(text));
    }
    EXP_TRY(out.expWriteEndTag(expFONT));
    EXP_TRY(out.expWriteEndTag(expADDRESS));
  }
  EXP_TRY(out.expWriteEndTag(expBODY));
  return out.expWriteEndTag(expHTML);
}

LONG expInsertHtmlFile(expHtmlWriter& out, const std::string& path, bool bottom,
                       const std::function<void(const std::string&)>& logMissing) {
  std::string name = path;
  while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.erase(name.begin());
  while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.pop_back();
  if (name.empty()) return 0;
  std::ifstream in(name, std::ios::binary);
  if (!in) {
    if (logMissing) logMissing(name);
    return 0;
  }
  if (bottom) EXP_TRY(out.expWriteStartTag(expHR, {}, true));
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return kReadFailed;
  // The author's own HTML goes in as it is.
  EXP_TRY(out.expWriteRaw(bytes.str()));
  for (int tag : {expTABLE, expBODY, expHTML, expA, expPRE, expCENTER, expTT, expB, expI, expFONT, expH1, expH2, expH3,
                  expH4, expH5, expH6, expADDRESS})
    EXP_TRY(out.expWriteEndTag(tag, true));
  EXP_TRY(out.expWriteLineEnd());
  if (!bottom) EXP_TRY(out.expWriteStartTag(expHR, {}, true));
  return 0;
}
