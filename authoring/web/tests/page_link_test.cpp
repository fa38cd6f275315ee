// The Slide Links tree of presentations made for each case, shown by the
// link tree over the page-link nodes: slides that lead back, an object
// reported twice, the state images after checks, Replace All, and Open In
// Browser with addresses from the presentation.
#include "web/page_link.h"
#include "web/web_ids.h"

#include <platform/afx/wnd.h>
#include <platform/display.h>
#include <platform/user.h>
#include <qnden50/links.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>
#include <qndtest/framework_windows.h>
#include <qndtest/http_server.h>
#include <qndtest/outside_tools.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "presentation_links.h"
#include "recording_browser.h"

namespace {

namespace fs = std::filesystem;
using qndtest_web::Lines;

// The tree's source over one presentation, as the view is over the active one.
class Source : public LinkSource {
 public:
  // Only borrows the presentation, which the fixture disposes of after the tree is gone.
  explicit Source(qxObject* presentation) : presentation_(presentation) {}
  HRESULT GetRoot(std::unique_ptr<LinkNode>& root) override {
    return bxCreatePageLinkNode(nullptr, presentation_, presentation_, root);
  }
  // An entry's id is the address of its engine object, so it can be turned back into a node only
  // while that object exists.
  HRESULT GetNode(DWORD_PTR id, std::unique_ptr<LinkNode>& node) override {
    return bxCreatePageLinkNode(nullptr, presentation_, reinterpret_cast<qxObject*>(id), node);
  }

 private:
  qxObject* presentation_;
};

class PageLinkTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(qxCreateObject(qxTypePresentation, &presentation_, nullptr), qxOK);
    ASSERT_TRUE(host_.CreateEx(0, qndtest::FrameworkWindowClass("QndPageLinkHost"), "Slide Links",
                               WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 320, 300, 0, 0));
  }
  // The order matters: the tree goes while its host window and the presentation its nodes point
  // into still exist, then the window, and the presentation last.
  void TearDown() override {
    tree_.reset();
    host_.DestroyWindow();
    qxDisposeObject(presentation_);
  }
  // The presentation's slides, named, the first one already there.
  std::vector<qxObject*> Slides(std::initializer_list<const char*> names) {
    std::vector<qxObject*> slides;
    qxIterator walk{};
    walk.kind = qxWalkSlides;
    qxObject* first = nullptr;
    EXPECT_EQ(qxGetFirst(presentation_, &walk, &first), qxOK);
    for (const char* name : names) {
      qxObject* slide = first;
      // Only the first name finds the list empty and goes to the slide that the new presentation
      // already has; each later one adds a slide. Three names therefore give three slides, in show
      // order.
      if (!slides.empty()) {
        EXPECT_EQ(qxAddNewObject(presentation_, nullptr, qxTypeSlide, &slide), qxOK);
      }
      qxNameAttrs a{};
      a.nameState = 1;
      a.name = name;
      EXPECT_EQ(qxSetObjectName(slide, &a), qxOK);
      slides.push_back(slide);
    }
    return slides;
  }
  // The tree made over the presentation, its entries as indented
  // "label [image]" lines.
  Lines Tree() {
    // Assigning the new tree destroys the old one before the next line replaces its source, so no
    // tree is left pointing to a source that is gone.
    tree_ = std::make_unique<qndCNetLinkView>();
    source_ = std::make_unique<Source>(presentation_);
    tree_->SetSource(source_.get());
    tree_->SetSplitter(FALSE);
    const RECT area{0, 0, 300, 260};
    EXPECT_EQ(tree_->Create(host_.m_hWnd, 100, area), S_OK);
    return Shown();
  }
  // Reads the tree as it stands, without making it anew, so a test can compare the entries before
  // and after an update.
  Lines Shown() {
    Lines lines;
    HWND window = 0;
    tree_->GetWindow(window);
    CTreeCtrl* tree = static_cast<CTreeCtrl*>(CWnd::FromHandle(::GetDlgItem(window, 100)));
    Walk(*tree, tree->GetRootItem(), "", lines);
    return lines;
  }
  // Siblings are taken by the loop and children by recursion, so a parent's line comes directly
  // before its children's, two blanks further in. A null item ends a level, and an empty tree
  // gives no lines.
  static void Walk(CTreeCtrl& tree, HTREEITEM item, const std::string& indent, Lines& lines) {
    for (; item != nullptr; item = tree.GetNextSiblingItem(item)) {
      int image = -1, selected = -1;
      tree.GetItemImage(item, image, selected);
      lines.push_back(indent + static_cast<LPCSTR>(tree.GetItemText(item)) + " [" + std::to_string(image) + "]");
      Walk(tree, tree.GetChildItem(item), indent + "  ", lines);
    }
  }
  // The node of the first link record on the slide.
  std::unique_ptr<LinkNode> FirstLink(qxObject* slide) {
    std::unique_ptr<LinkNode> node;
    EXPECT_EQ(bxCreatePageLinkNode(nullptr, presentation_, slide, node), S_OK);
    std::unique_ptr<LinkEnum> children;
    EXPECT_EQ(node->EnumChildren(children), S_OK);
    for (std::unique_ptr<LinkNode> child; children->Next(1, child, nullptr) == S_OK;) {
      // A slide's children may also be other slides, such as the one that follows it in the show;
      // those are passed over. The cast relies on every child of a page-link node being a
      // page-link node itself.
      if (static_cast<bxCPageLink*>(child.get())->Kind() == kPageLinkLink) return child;
    }
    return nullptr;
  }

  qxObject* presentation_ = nullptr;
  CWnd host_;
  std::unique_ptr<Source> source_;
  std::unique_ptr<qndCNetLinkView> tree_;
};

TEST_F(PageLinkTest, SlidesThatLeadBackAndObjectsReportedTwiceShowOnce) {
  const std::vector<qxObject*> slides = Slides({"One", "Two"});
  // One goes to Two twice (and Two follows it in the show); Two goes back to One.
  qndtest_web::AddSlideLink(slides[0], slides[1]);
  qndtest_web::AddSlideLink(slides[0], slides[1]);
  qndtest_web::AddWebLink(slides[0], "http://example.test/a");
  qndtest_web::AddSlideLink(slides[1], slides[0]);
  qndtest_web::AddWebLink(slides[1], "http://example.test/b");
  // Two stands once under One although two links and the show's order lead there. What ends the
  // descent is the path from the root, not the whole tree: One below Two below One has no
  // children, but One below the second Two, not yet on that path, is opened out again.
  EXPECT_EQ(Tree(), (Lines{"File:  [0]",
                           "  One [1]",
                           "    Two [1]",
                           "      One [1]",
                           "      http://example.test/b [2]",
                           "    http://example.test/a [2]",
                           "  Two [1]",
                           "    One [1]",
                           "      Two [1]",
                           "      http://example.test/a [2]",
                           "    http://example.test/b [2]"}));
}

TEST_F(PageLinkTest, LinksShowWhatTheirLastCheckFound) {
  const fs::path root = fs::path(std::getenv("QND_TEST_TMP")) / "page_link_pages";
  fs::create_directories(root);
  // The temporary stream closes at the end of this statement, so the page is complete before the
  // server is asked for it.
  std::ofstream(root / "good.html") << "<html></html>";
  qndtest::HttpServer server(root, "");
  QND_REQUIRE_HTTP_SERVER(server);
  const std::vector<qxObject*> slides = Slides({"Links"});
  const std::string good = server.url() + "good.html", missing = server.url() + "missing.html";
  qndtest_web::AddWebLink(slides[0], good);
  qndtest_web::AddWebLink(slides[0], missing);
  // The null address asks for every link to be checked. This comes before the tree is made, so the
  // images are right from the start: 2 for the page that was found, 3 for the missing one.
  ASSERT_EQ(qxCheckPageLinks(presentation_, nullptr, 1, nullptr, 0), qxOK);
  EXPECT_EQ(Tree(), (Lines{"File:  [0]", "  Links [1]", "    " + good + " [2]", "    " + missing + " [3]"}));
  // A cancelled check of all forgets every state: no link shows as bad.
  ASSERT_EQ(qxCheckPageLinks(
                presentation_, nullptr, 1, [](LONG_PTR, LPCSTR, LONG, LONG) -> LONG { return 0; }, 0),
            qxNo);
  // The existing tree is updated and read again, which tests that its images are refreshed and not
  // just set when entries are made.
  EXPECT_EQ(tree_->Update(0, 0x1004), S_OK);
  // Image 2 therefore does not prove that a page was found: a link with no known result shows it
  // as well.
  EXPECT_EQ(Shown(), (Lines{"File:  [0]", "  Links [1]", "    " + good + " [2]", "    " + missing + " [2]"}));
}

TEST_F(PageLinkTest, ReplaceAllChangesEveryLinkOfThatExactAddressOnce) {
  const std::vector<qxObject*> slides = Slides({"One", "Two", "Three"});
  qndtest_web::AddWebLink(slides[0], "http://old.test/");
  qndtest_web::AddWebLink(slides[0], "http://OLD.test/");
  // Two is reached from One and from the presentation: its link changes once.
  qndtest_web::AddSlideLink(slides[0], slides[1]);
  qndtest_web::AddWebLink(slides[1], "http://old.test/");
  qndtest_web::AddWebLink(slides[2], "http://old.test/x");
  // The two changed are One's first link and Two's. The address in capitals differs in case and
  // Three's is longer, so neither matches.
  EXPECT_EQ(bxReplaceLinkEverywhere(presentation_, "http://old.test/", "http://new.test/"), 2);
  // Two is shown both under One and under the presentation, and both places show the new address
  // because they read the same link. Three appears below Two without any link to it, as the slide
  // that follows in the show.
  EXPECT_EQ(Tree(), (Lines{"File:  [0]",
                           "  One [1]",
                           "    Two [1]",
                           "      Three [1]",
                           "        http://old.test/x [2]",
                           "      http://new.test/ [2]",
                           "    http://new.test/ [2]",
                           "    http://OLD.test/ [2]",
                           "  Two [1]",
                           "    Three [1]",
                           "      http://old.test/x [2]",
                           "    http://new.test/ [2]",
                           "  Three [1]",
                           "    http://old.test/x [2]"}));
}

TEST_F(PageLinkTest, OpenInBrowserStartsOnlyWebAddresses) {
  const fs::path folder = fs::path(std::getenv("QND_TEST_TMP")) / "page_link_open";
  fs::create_directories(folder);
  qndtest_web::RecordingBrowser browser(folder);
  setenv("QND_OPENER", browser.Program().c_str(), 1);
  const std::vector<qxObject*> slides = Slides({"One", "Two", "Three"});
  qndtest_web::AddWebLink(slides[0], "file:///etc/passwd");
  qndtest_web::AddWebLink(slides[1], "javascript:alert(1)");
  qndtest_web::AddWebLink(slides[2], "http://example.test/page");
  for (int i : {0, 1}) {
    std::unique_ptr<LinkNode> link = FirstLink(slides[static_cast<size_t>(i)]);
    ASSERT_NE(link, nullptr);
    // Activating answers S_OK even when nothing is started, so only the recording can tell whether
    // the browser was called.
    EXPECT_EQ(link->Activate(), S_OK);
  }
  EXPECT_TRUE(browser.Recorded(std::chrono::milliseconds(300)).empty());
  std::unique_ptr<LinkNode> web = FirstLink(slides[2]);
  ASSERT_NE(web, nullptr);
  // The accepted address goes through the menu's command and the refused ones through activation,
  // so both ways of opening a link are used.
  EXPECT_EQ(web->DoCommand(ID_LINK_OPEN), S_OK);
  EXPECT_EQ(browser.Recorded(), Lines{"http://example.test/page"});
  unsetenv("QND_OPENER");
}

TEST_F(PageLinkTest, TheTreeMatchesItsGolden) {
  const std::vector<qxObject*> slides = Slides({"Welcome", "Products", "Contact"});
  qndtest_web::AddSlideLink(slides[0], slides[2]);
  qndtest_web::AddWebLink(slides[1], "http://www.example.test/products.html");
  qndtest_web::AddWebLink(slides[2], "mailto:sales@example.test");
  // Tree is called here for making the tree; its lines are not compared, as the picture is what
  // counts.
  Tree();
  ASSERT_EQ(tree_->Expand(0), S_OK);
  HWND window = 0;
  tree_->GetWindow(window);
  // Messages still waiting, such as those for painting, are handled before the picture is taken.
  qndtest::PumpMessages();
  const std::string shot = (fs::path(std::getenv("QND_TEST_TMP")) / "page_link_tree.png").string();
  ASSERT_TRUE(platform::display::SaveWindowPng(window, shot));
  EXPECT_EQ(qndtest::GoldenDifference(shot, std::string(GOLDEN_DIR) + "/page_link_tree.png"), "0");
}

}  // namespace
