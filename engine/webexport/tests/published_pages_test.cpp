// Static exports of a presentation with accented slide names made with the
// installation's own player folder, as a visitor meets them: every picture
// decodes, every page declares its code page first in its head, and in
// headless Chromium, framed by a UTF-8 page and served over HTTP (with and
// without charset=utf-8), NEXT and LAST move through the pages; the same
// pages uploaded through the FTP library to a server that reads names as
// UTF-8 (and to one that does not) and served from there.
#include "model/model.h"
#include "web_test_files.h"

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <libxml/HTMLparser.h>
#include <platform/modules.h>
#include <platform/user/message_box.h>
#include <qndft50/qndftp.h>
#include <qnden50/webexport.h>
#include <qndtest/ftp_server.h>
#include <qndtest/http_server.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::user::MessageBoxRequest;
using web_test::Read;
using web_test::Win;

// The slides' names in the code page, and their page files on disk.
const char* const kSlideNames[3] = {"Caf\xe9 R\xe9sum\xe9", "Zweite Seite", "\xdaltimo paso"};
const char* const kPageFiles[3] = {"Caf\u00e9_R\u00e9sum\u00e9.html", "Zweite_Seite.html", "\u00daltimo_paso.html"};
const char* const kTitles[3] = {"Caf\u00e9 R\u00e9sum\u00e9", "Zweite Seite", "\u00daltimo paso"};

// Skips the test (or fails it under CI) without the browser.
#define REQUIRE_CHROMIUM()                                          \
  do {                                                              \
    if (!web_test::HaveTool("chromium")) {                          \
      if (qndtest::MissingProgramsFail()) FAIL() << "chromium is missing"; \
      GTEST_SKIP() << "chromium is missing";                        \
    }                                                               \
  } while (0)

std::string PercentDecoded(const std::string& address) {
  std::string out;
  for (size_t i = 0; i < address.size(); ++i) {
    if (address[i] == '%' && i + 2 < address.size()) {
      out += static_cast<char>(std::stoi(address.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += address[i];
    }
  }
  return out;
}

// The values of one attribute of every tag of the page.
std::vector<std::string> Attributes(const std::string& page, const char* name) {
  std::vector<std::string> values;
  const std::regex pattern(std::string(name) + "=\"([^\"]*)\"");
  for (auto it = std::sregex_iterator(page.begin(), page.end(), pattern); it != std::sregex_iterator(); ++it)
    values.push_back((*it)[1]);
  return values;
}

bool GifDecodes(const fs::path& file) {
  int error = 0;
  GifFileType* gif = DGifOpenFileName(file.c_str(), &error);
  if (!gif) return false;
  const bool whole = DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0 && gif->SWidth > 0 && gif->SHeight > 0;
  DGifCloseFile(gif, &error);
  return whole;
}

// The first element inside the page's HEAD, as libxml2's HTML parser reads it.
std::string FirstHeadElement(const std::string& page) {
  htmlDocPtr doc = htmlReadMemory(page.data(), static_cast<int>(page.size()), nullptr, "windows-1252",
                                  HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
  std::string found;
  xmlNodePtr html = doc ? xmlDocGetRootElement(doc) : nullptr;
  for (xmlNodePtr head = html ? html->children : nullptr; head && found.empty(); head = head->next) {
    if (head->type != XML_ELEMENT_NODE || xmlStrcasecmp(head->name, BAD_CAST "head") != 0) continue;
    for (xmlNodePtr child = head->children; child; child = child->next) {
      if (child->type != XML_ELEMENT_NODE) continue;
      xmlChar* equiv = xmlGetProp(child, BAD_CAST "http-equiv");
      xmlChar* content = xmlGetProp(child, BAD_CAST "content");
      found = std::string(reinterpret_cast<const char*>(child->name)) + " " +
              (equiv ? reinterpret_cast<const char*>(equiv) : "") + " " +
              (content ? reinterpret_cast<const char*>(content) : "");
      xmlFree(equiv);
      xmlFree(content);
      break;
    }
  }
  if (doc) xmlFreeDoc(doc);
  return found;
}

// A UTF-8 page that frames the first page, clicks NEXT on it and LAST on the
// next, and writes for each page it met: its path, title, character set and
// how many of its pictures loaded.
std::string FramePage() {
  return std::string(
             "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>"
             "<iframe id=\"f\" width=\"900\" height=\"800\" src=\"") +
         kPageFiles[0] +
         "\"></iframe><pre id=\"r\"></pre><script>\n"
         "var f = document.getElementById('f'), seen = [], step = 0;\n"
         "function pictures(d) { var n = 0; for (var i = 0; i < d.images.length; i++)"
         " if (d.images[i].complete && d.images[i].naturalWidth > 0) n++; return n + '/' + d.images.length; }\n"
         "function press(d, name) { for (var i = 0; i < d.images.length; i++)"
         " if (d.images[i].getAttribute('src') == name) { d.images[i].click(); return; } seen.push('no ' + name); }\n"
         "f.onload = function() {\n"
         "  var d = f.contentDocument;\n"
         "  seen.push(decodeURIComponent(f.contentWindow.location.pathname.split('/').pop()) + '|' + d.title + '|' +"
         " d.characterSet + '|' + pictures(d));\n"
         "  document.getElementById('r').textContent = 'PAGES\\n' + seen.join('\\n') + '\\nEND';\n"
         "  if (++step == 1) press(d, 'NEXT.GIF'); else if (step == 2) press(d, 'LAST.GIF');\n"
         "};\n"
         "</script></body></html>\n";
}

// The lines the frame page wrote, as Chromium leaves its DOM.
std::vector<std::string> PagesMet(const std::string& dom) {
  std::vector<std::string> lines;
  const size_t start = dom.find("PAGES\n"), end = dom.find("\nEND");
  if (start == std::string::npos || end == std::string::npos || end < start) return lines;
  std::string text = dom.substr(start + 6, end - start - 6);
  for (size_t at = 0; at <= text.size();) {
    size_t next = text.find('\n', at);
    if (next == std::string::npos) next = text.size();
    lines.push_back(text.substr(at, next - at));
    at = next + 1;
  }
  return lines;
}

class PublishedPages : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::path(std::getenv("QND_TEST_TMP")) / ("published_" + std::string(info->name()));
    fs::remove_all(root_);
    fs::create_directories(out_ = root_ / "out dir");
    previous_ = platform::user::SetMessageBoxHandler([this](const MessageBoxRequest& box) {
      boxes_.push_back(box.text);
      return IDOK;
    });
    presentation_ = objNewPresentation();
    presentation_->pageSetup.unscaled = {0, 0, 640, 480};
    presentation_->pageSetup.cached = {-32000, 0, 0, 0};
    for (const char* name : kSlideNames) {
      qxPage* slide = objNewSlide();
      std::strncpy(slide->name, name, sizeof slide->name - 1);
      objLinkPage(presentation_, slide, kInsertLast, nullptr);
      qxItem* item = objNewItem(slide);
      item->type = type_code::kItemClass | item_kind::kRectangle;
      item->frame.unscaled = item->bounds.unscaled = {40, 40, 200, 120};
      item->frame.cached = item->bounds.cached = {-32000, 0, 0, 0};
      item->style->flags = 0x0001;
      item->style->colors[0] = {0, 90, 200, 0};
      objInsertItem(slide, item);
    }
    // A shaded background gives the first page a picture named after its slide.
    web_test::AddShadedBackground(presentation_->firstSlide);
    settings_ = std::make_unique<expExportSettings>();
    std::memset(settings_.get(), 0, sizeof *settings_);
    settings_->recordSize = sizeof(expExportSettings);
    settings_->presentation = reinterpret_cast<qxObject*>(presentation_);
    std::strcpy(settings_->outputDirectory, Win(out_).c_str());
    std::strcpy(settings_->playerFilesDirectory, Win(QND_PLAYER_DIR).c_str());
    std::strcpy(settings_->fileListName, Win(root_ / "files.txt").c_str());
    settings_->writeFileList = 1;
    settings_->exportFlags = expStaticPages;
    settings_->navigationTop = 1;
    settings_->navigationBottom = 1;
    settings_->navigationPictures = 1;
    settings_->jpegQuality = 2;
  }
  void TearDown() override {
    platform::user::SetMessageBoxHandler(previous_);
    objFreePresentation(presentation_);
    fs::remove_all(root_);
  }

  std::vector<fs::path> Pages(const fs::path& folder) const {
    std::vector<fs::path> pages;
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().extension() == ".html" || entry.path().extension() == ".htm") pages.push_back(entry.path());
    std::sort(pages.begin(), pages.end());
    return pages;
  }

  // Frames the first page of `folder` in Chromium over a python HTTP server
  // and expects NEXT and LAST to reach the second and third pages, every
  // picture loaded and no request refused.
  void ExpectBrowsable(const fs::path& folder, const std::string& charset) {
    SCOPED_TRACE(charset.empty() ? "served as text/html" : "served with charset=" + charset);
    std::ofstream(folder / "frame.html", std::ios::binary) << FramePage();
    qndtest::HttpServer http(folder, charset);
    QND_REQUIRE_HTTP_SERVER(http);
    const std::string dom = web_test::Chromium(root_ / ("profile" + std::to_string(++runs_)),
                                               "--virtual-time-budget=5000 --dump-dom '" + http.url() + "frame.html'");
    const std::vector<std::string> met = PagesMet(dom);
    ASSERT_EQ(met.size(), 3u) << dom;
    for (size_t i = 0; i < met.size(); ++i) {
      std::vector<std::string> fields;
      for (size_t at = 0, bar; at <= met[i].size(); at = bar + 1) {
        bar = met[i].find('|', at);
        if (bar == std::string::npos) bar = met[i].size();
        fields.push_back(met[i].substr(at, bar - at));
      }
      ASSERT_EQ(fields.size(), 4u) << met[i];
      EXPECT_EQ(fields[0], kPageFiles[i]);
      // A page served as plain HTML is read in the code page it declares.
      if (charset.empty()) {
        EXPECT_EQ(fields[2], "windows-1252");
        EXPECT_EQ(fields[1], kTitles[i]);
      }
      const size_t slash = fields[3].find('/');
      ASSERT_NE(slash, std::string::npos);
      EXPECT_EQ(fields[3].substr(0, slash), fields[3].substr(slash + 1)) << met[i];
      EXPECT_GT(std::stoi(fields[3].substr(slash + 1)), 4) << met[i];
    }
    bool background = false;
    for (const std::string& request : http.requests()) {
      if (request.ends_with(" /favicon.ico")) continue;
      EXPECT_LT(std::atoi(request.c_str()), 400) << request;
      background |= request.find("BGst.jpg") != std::string::npos;
    }
    EXPECT_TRUE(background);
  }

  fs::path root_, out_;
  qxPresentation* presentation_ = nullptr;
  std::unique_ptr<expExportSettings> settings_;
  platform::user::MessageBoxHandler previous_;
  std::vector<std::string> boxes_;
  int runs_ = 0;
};

// With and without navigation pictures: no message, every picture a page
// names is there and decodes, and no source is empty.
TEST_F(PublishedPages, InstalledPicturesBackEveryPicture) {
  for (int pictures : {1, 0}) {
    SCOPED_TRACE(pictures ? "navigation pictures" : "navigation words");
    fs::remove_all(out_);
    fs::create_directories(out_);
    settings_->navigationPictures = pictures;
    ASSERT_EQ(qxExportHTML(settings_.get()), 0) << settings_->errorDetailText;
    EXPECT_TRUE(boxes_.empty()) << boxes_.front();
    const std::vector<fs::path> pages = Pages(out_);
    ASSERT_EQ(pages.size(), 3u);
    std::set<std::string> shown;
    for (const fs::path& page : pages) {
      const std::string text = Read(page);
      for (const std::string& source : Attributes(text, "SRC")) {
        ASSERT_FALSE(source.empty()) << page;
        const fs::path file = out_ / PercentDecoded(source);
        ASSERT_TRUE(fs::exists(file)) << source;
        if (file.extension() == ".GIF") {
          EXPECT_TRUE(GifDecodes(file)) << source;
        }
        shown.insert(source);
      }
      for (const std::string& link : Attributes(text, "HREF")) {
        EXPECT_TRUE(fs::exists(out_ / PercentDecoded(link))) << link;
      }
    }
    std::set<std::string> expected{"TABLETOP.GIF"};
    if (pictures) expected.insert({"FIRST.GIF", "PREV.GIF", "NEXT.GIF", "LAST.GIF"});
    EXPECT_EQ(shown, expected);
  }
}

// An installation without NEXT.GIF: the export names the missing file in
// its message, and the pages show the word where the picture would be.
TEST_F(PublishedPages, MissingPictureIsNamedAndLeavesItsWord) {
  const fs::path players = root_ / "players";
  fs::create_directories(players);
  for (const auto& entry : fs::directory_iterator(QND_PLAYER_DIR))
    if (entry.path().filename() != "NEXT.GIF") fs::copy_file(entry.path(), players / entry.path().filename());
  std::strcpy(settings_->playerFilesDirectory, Win(players).c_str());
  ASSERT_EQ(qxExportHTML(settings_.get()), 0);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], "An error occurred opening file " + Win(players) + "\\NEXT.GIF.");
  for (const fs::path& page : Pages(out_)) {
    const std::string text = Read(page);
    EXPECT_EQ(text.find("SRC=\"\""), std::string::npos) << page;
    EXPECT_NE(text.find("SRC=\"LAST.GIF\""), std::string::npos) << page;
  }
  EXPECT_NE(Read(out_ / kPageFiles[0]).find("<A HREF=\"Zweite_Seite.html\">Next</A>"), std::string::npos);
}

// Static and player pages alike, and the player's page for old browsers,
// begin their head with the code page.
TEST_F(PublishedPages, EveryPageDeclaresItsCodePageFirst) {
  struct Case {
    DWORD flags;
    size_t pages;
  };
  for (const Case& c : {Case{expStaticPages | expPlayerPages, 6}, Case{expPlayerPages, 4}}) {
    fs::remove_all(out_);
    fs::create_directories(out_);
    settings_->exportFlags = c.flags;
    settings_->playerFlavour = 1;
    std::ofstream(root_ / "files.txt").flush();
    ASSERT_EQ(qxExportHTML(settings_.get()), 0) << settings_->errorDetailText;
    const std::vector<fs::path> pages = Pages(out_);
    ASSERT_EQ(pages.size(), c.pages);
    for (const fs::path& page : pages)
      EXPECT_EQ(FirstHeadElement(Read(page)), "meta Content-Type text/html; charset=windows-1252") << page;
  }
}

TEST_F(PublishedPages, BrowserMovesThroughFramedPagesOverHttp) {
  REQUIRE_CHROMIUM();
  ASSERT_EQ(qxExportHTML(settings_.get()), 0);
  ExpectBrowsable(out_, "");
  ExpectBrowsable(out_, "utf-8");
}

// The export's written-files list handed to the FTP library's upload: a
// server that lists UTF8 stores the accented names as they are and, served
// over HTTP, every page and picture loads; a server without UTF8 gets the
// code page's bytes (here read as Latin-1, the same characters) and is
// never told OPTS UTF8 ON.
TEST_F(PublishedPages, UploadedExportStaysBrowsable) {
  REQUIRE_CHROMIUM();
  ASSERT_EQ(qxExportHTML(settings_.get()), 0);
  HMODULE library = LoadLibraryA("QNDFT50.DLL");
  ASSERT_NE(library, 0u);
  auto put = platform::ProcAs<int (*)(qndFtpRequest*)>(GetProcAddress(library, "qndPutFilesToFTPDirectory"));
  ASSERT_NE(put, nullptr);
  const std::string list = Win(root_ / "files.txt");
  for (bool utf8 : {true, false}) {
    SCOPED_TRACE(utf8 ? "UTF8 in FEAT" : "no UTF8 in FEAT");
    qndtest::FtpServer server(utf8);
    QND_REQUIRE_FTP_SERVER(server);
    fs::create_directory(server.root() / "site");
    const std::string address = server.address();
    char target[QND_FTP_DIRECTORY_SIZE] = "/site";
    qndFtpRequest request{};
    request.version = 1;
    request.size = QND_FTP_REQUEST_SIZE;
    request.reservedFlag = 1;
    request.directory = target;
    request.listFile = list.c_str();
    request.server = address.c_str();
    request.userName = "good";
    request.password = "secret";
    boxes_.clear();
    put(&request);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].rfind("FTP upload successfull.", 0), 0u) << boxes_[0];
    for (const char* page : kPageFiles) EXPECT_TRUE(fs::exists(server.root() / "site" / page)) << page;
    const std::vector<std::string> commands = server.commands();
    EXPECT_EQ(std::count(commands.begin(), commands.end(), "OPTS UTF8 ON"), utf8 ? 1 : 0);
    if (utf8) ExpectBrowsable(server.root() / "site", "");
  }
  FreeLibrary(library);
}

}  // namespace
