// The player package's sample page and the manifest's "URL: " lines.
#include "web/distribution_job.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace {

// The player control's class and where the player is offered.
constexpr char kPlayerClassId[] = "8F2A6C41-3B7D-4E19-A5C2-6D0E9B3F1A77";
constexpr char kPlayerDownloadPage[] = "http://pellicor.quendar.example/download.htm";
constexpr char kPlayerBanner[] = "http://pellicor.quendar.example/banner.gif";

// The options' texts stand in the page as text, never as markup.
std::string Escaped(LPCSTR text) {
  // The input is read once, character by character, so the ampersand of an entity just written is
  // not escaped again. Both kinds of quotation mark are replaced too, which lets the result stand
  // inside a quoted attribute.
  std::string out;
  for (const char* c = text; *c != '\0'; ++c) {
    switch (*c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += *c; break;
    }
  }
  return out;
}

std::string Colour(COLORREF colour) {
  // A COLORREF holds red in its low byte, so taking the bytes from the low end gives the red,
  // green, blue order of HTML: 0x00FF8000 becomes "0080ff". Six digits and the terminator fit in
  // the eight characters.
  char text[8];
  std::snprintf(text, sizeof text, "%02x%02x%02x", colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
  return text;
}

// Adds the quotation marks and escapes nothing, so text from the options must go through Escaped
// first.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Every "\n" of the page ends a line as text files here do: CR LF.
std::string WithCrLf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace

std::string qndSamplePage(const qndDistributionOptions& o, int width, int height) {
  // Escaped once here, then used for the control's path, the link and the picture.
  const std::string name = Escaped(o.fileName);
  std::string p;
  p += "<HTML>\n";
  p += "<HEAD>\n<TITLE>" + Escaped(o.webTitle) + "</TITLE>\n";
  p += "\n<!-- Here is a sample of some VBScript that may be used to control the Presentation when used as an "
       "Active-X component -->\n";
  p += "<!-- Note that this will work only in Browsers that support VBScript and Active-X Components -->\n";
  p += "<SCRIPT LANGUAGE=\"VBScript\">\n";
  // VBScript binds by name: Play_onClick answers the button named Play further down, and
  // QuendarCtrl is the ID of the OBJECT. A name changed in one place must change in the other.
  p += "Sub Play_onClick()\ncall QuendarCtrl.PlayAnim()\nEnd Sub\n\n";
  p += "Sub Stop_onClick()\ncall QuendarCtrl.StopAnim()\nEnd Sub\n\n";
  p += "Sub About_onClick()\ncall QuendarCtrl.AboutBox()\nEnd Sub\n";
  p += "</SCRIPT>\n\n";
  p += "</HEAD>\n";
  p += "<BODY BGCOLOR=\"#" + Colour(o.pageBackground) + "\" TEXT=\"#" + Colour(o.pageText) + "\">\n";
  p += "<CENTER>\n<H1>" + Escaped(o.webHeading) + "</H1>\n";
  p += "<P>\n" + Escaped(o.webDescription) + "<P>\n<P>\n";
  p += "<OBJECT ID=" + Quoted("QuendarCtrl") + " WIDTH=" + Quoted(std::to_string(width)) +
       " HEIGHT=" + Quoted(std::to_string(height)) + "\n";
  p += "CLASSID=" + Quoted(std::string("CLSID:") + kPlayerClassId) + ">\n";
  p += "<PARAM NAME=\"_Version\" VALUE=\"65536\">\n";
  p += "<PARAM NAME=\"_ExtentX\" VALUE=\"16933\">\n";
  p += "<PARAM NAME=\"_ExtentY\" VALUE=\"12700\">\n";
  p += "<PARAM NAME=\"_StockProps\" VALUE=\"0\">\n";
  p += "<PARAM NAME=" + Quoted("QSNPath") + " VALUE=" + Quoted(name + ".QSN") + ">\n";
  p += "<PARAM NAME=\"AutoPlay\" VALUE=\"1\">\n";
  p += "<PARAM NAME=\"FullScreen\" VALUE=\"0\">\n";
  // Content inside OBJECT is what a browser shows when it cannot create the control, so the linked
  // picture is the fallback.
  p += "<A HREF = " + Quoted(name + ".QSN") + "><IMG SRC=" + Quoted(name + ".jpg") + "></A><P><P>\n";
  p += "</OBJECT>\n";
  p += "<!--  If you are using this presentation as an Active-X component you may control it through INPUT buttons "
       "as follows -->\n";
  p += "<P><INPUT NAME=\"Play\" TYPE=\"Button\" VALUE=\"Play\">\n";
  p += "<INPUT NAME=\"Stop\" TYPE=\"Button\" VALUE=\"Stop\">\n";
  p += "<INPUT NAME=\"About\" TYPE=\"Button\" VALUE=\"About\"><P>\n";
  p += "<HR>\nThe Quendar Pellicor Plugin/Viewer can be downloaded Here:<P>\n";
  p += "<A HREF = " + Quoted(kPlayerDownloadPage) + "><IMG SRC=" + Quoted(kPlayerBanner) + " ALT=" +
       Quoted("Quendar Pellicor Web Page") + "></A><P>\n<HR>\n";
  p += "</BODY>\n";
  p += "</HTML>\n";
  return WithCrLf(p);
}

std::string qndRewriteManifestText(const std::string& text, const CString& webUrl) {
  std::string folder;
  const std::string url = static_cast<LPCSTR>(webUrl);
  // The length is tested before the four characters are read. The test ignores case and looks no
  // further than "http", so "https" passes too. The casts keep negative char values away from
  // tolower.
  const bool http = url.size() >= 4 && std::tolower(static_cast<unsigned char>(url[0])) == 'h' &&
                    std::tolower(static_cast<unsigned char>(url[1])) == 't' &&
                    std::tolower(static_cast<unsigned char>(url[2])) == 't' &&
                    std::tolower(static_cast<unsigned char>(url[3])) == 'p';
  // For other addresses the folder stays empty and the "URL: " lines keep their text.
  if (http) folder = url.back() == '/' ? url : url + "/";
  std::string out;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // A last line without a line feed is taken whole and ends the loop; text that ends in a line
    // feed yields no extra empty line.
    start = end == std::string::npos ? text.size() : end + 1;
    // Dropped because CR LF is added to every line below, whichever ending it came with.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // rfind at position 0 is a test for the prefix, and 5 is its length.
    if (line.rfind("URL: ", 0) == 0) line = "URL: " + folder + line.substr(5);
    out += line + "\r\n";
  }
  return out;
}
