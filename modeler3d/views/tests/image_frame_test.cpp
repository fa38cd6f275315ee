// The image frame on the headless screen: the picture view between its zoom
// buttons and its status bar, the panes' texts, Help, a dropped picture and
// the Close button.
#include <gtest/gtest.h>
#include <platform/shell.h>
#include <platform/user/help.h>

#include <fstream>
#include <vector>

#include "views/image_frame.h"
#include "views/tests/picture_frame_fixture.h"

namespace viewstest {
namespace {

class ImageFrameTest : public PictureFrameTest {
 protected:
  void OpenImageFrame() {
    ASSERT_TRUE(platform::display::SetHeadlessScreenFormat(1024, 768, 32));
    InstallGeometryServices(&services);
    context = std::make_unique<SceneContext>();
    context->Init();
    image = new CImageFrame;
    CCreateContext create;
    ASSERT_TRUE(image->Create(nullptr, "a.tga", WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX,
                              CRect(100, 100, 300, 300), nullptr, nullptr, 0, &create));
    image->closed = [this] { closedTold = true; };
  }
  void TearDown() override {
    if (image && ::IsWindow(image->m_hWnd)) image->DestroyWindow();
    PictureFrameTest::TearDown();
  }
  std::string Pane(int index) {
    image->StatusBar().OnUpdateCmdUI(image, FALSE);
    return std::string(image->StatusBar().GetPaneText(index));
  }
  // An uncompressed 24-bit TGA of 2,047 bytes: the header, a one-byte
  // identification field and 26 x 26 pixels.
  void WriteTga(const std::string& name) {
    std::vector<unsigned char> bytes(18, 0);
    bytes[0] = 1;
    bytes[2] = 2;
    bytes[12] = 26;
    bytes[14] = 26;
    bytes[16] = 24;
    bytes.push_back('x');
    for (int i = 0; i < 26 * 26; ++i) bytes.insert(bytes.end(), {0x20, 0x80, static_cast<unsigned char>(i)});
    ASSERT_EQ(bytes.size(), 2047u);
    std::ofstream(Host(name), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }

  CImageFrame* image = nullptr;
  bool closedTold = false;
};

TEST_F(ImageFrameTest, ThePanesShowSizeZoomFormatAndFileSize) {
  OpenImageFrame();
  EXPECT_NE(image->ZoomBar().GetDlgItem(kZoomInCommand), nullptr);
  WriteTga("a.tga");
  ASSERT_EQ(image->LoadImage(Windows("a.tga").c_str()), 0);
  ASSERT_NE(image->ImageView()->Picture(), nullptr);
  EXPECT_EQ(Pane(0), "26x26        ");
  EXPECT_EQ(Pane(1), "1:1 Zoom Factor");
  EXPECT_EQ(Pane(2), "RGB (24-Bit)");
  EXPECT_EQ(Pane(3), "1K bytes    ");
  image->ImageView()->ZoomOut();
  EXPECT_EQ(Pane(1), "1:2 Zoom Factor");
  image->ImageView()->ZoomIn();
  image->ImageView()->ZoomIn();
  EXPECT_EQ(Pane(1), "2:1 Zoom Factor");
  // Help asks for Show Image's topic.
  platform::user::ClearHelpRecord();
  image->ZoomBar().SendMessage(WM_COMMAND, MAKELONG(9, BN_CLICKED), 0);
  const std::vector<platform::user::HelpRequest> asked = platform::user::RecordedHelpRequests();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].command, static_cast<UINT>(HELP_CONTEXT));
  EXPECT_EQ(asked[0].data, 105540u);
}

TEST_F(ImageFrameTest, ADroppedPictureReplacesTheShownOneAndCloseTellsTheDocument) {
  OpenImageFrame();
  WriteTga("a.tga");
  Convert("-size 12x10 xc:red -type TrueColor", "b.bmp");
  ASSERT_EQ(image->LoadImage(Windows("a.tga").c_str()), 0);
  image->SendMessage(WM_DROPFILES, platform::MakeDropFiles({Windows("b.bmp")}, POINT{5, 5}), 0);
  CString title;
  image->GetWindowText(title);
  EXPECT_EQ(std::string(title), "b.bmp");
  int size[2] = {0, 0};
  image->ImageView()->Picture()->GetSize(size);
  EXPECT_EQ(std::vector<int>(size, size + 2), (std::vector<int>{12, 10}));
  image->ZoomBar().SendMessage(WM_COMMAND, MAKELONG(kImageFrameClose, BN_CLICKED), 0);
  qndtest::PumpMessages();
  EXPECT_TRUE(closedTold);
  image = nullptr;
}

}  // namespace
}  // namespace viewstest
