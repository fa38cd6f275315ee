/*
 * Drives movie devices through MCI command strings and checks their replies, sound and pictures
 * against what the ffmpeg tools and ImageMagick report for the same clips. A test makes its clip
 * with Make, opens it under the alias "m" through Send, then moves time with Pass or seeks.
 * Pictures travel from Grab to a PPM file, which Psnr compares with a frame ffmpeg extracts. The
 * fixture holds the virtual clock and the window that receives notifications, so time moves by the
 * amounts a test passes. An alias must be closed before it is opened again, which loops over
 * several clips do themselves and TearDown does for the rest.
 */
#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>

#include <platform/clock.h>
#include <platform/gdi.h>
#include <platform/mm.h>
#include <platform/user.h>
#include <platform/wave.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace movie_test {

std::string Tmp() { return std::getenv("QND_TEST_TMP"); }

// Collects what a shell command prints, in pieces of up to 255 characters, so long lines survive
// whole. The command's exit status is dropped, and a command that cannot be started yields an
// empty string; callers notice a failure through the text or the missing file.
std::string Output(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof buffer, p) != nullptr) out += buffer;
    pclose(p);
  }
  return out;
}

// Writes the bottom-up 24-bit pixels of a DIB section as a PPM file.
void WritePpm(const std::string& path, const BYTE* bits, int width, int height) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << width << " " << height << "\n255\n";
  // DIB rows are padded to a multiple of four bytes: at width 330 the 990 bytes of pixels take
  // (990 + 3) & ~3 = 992. Without the padding each row would be read a little further askew.
  const int stride = (width * 3 + 3) & ~3;
  // The last row in memory is the top of the picture, and PPM wants the top first.
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      const BYTE* p = bits + y * stride + x * 3;
      // A DIB stores blue, green, red; PPM stores red, green, blue.
      out.put(static_cast<char>(p[2])).put(static_cast<char>(p[1])).put(static_cast<char>(p[0]));
    }
  }
}

class MovieDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("ffmpeg", "ffprobe", "compare");
    // The virtual clock goes in before any device is opened, so playing is timed by Pass and not
    // by how fast the test runs.
    platform::SetClockSource(clock);
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "MovieTestWindow";
    RegisterClassA(&wc);
    window = CreateWindowExA(0, "MovieTestWindow", "", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, 0, 0, 0, nullptr);
    // The record of played sound is shared by the whole process; clearing it keeps an earlier
    // test's bytes out of this one's count.
    platform::mm::ResetNullWavePlayed();
  }
  void TearDown() override {
    // Devices close first, while the window they may have as parent or notify and the clock they
    // were timed by still exist. The window is still 0 if SetUp ended before creating it.
    mciSendStringA("close all", nullptr, 0, 0);
    if (window != 0) DestroyWindow(window);
    platform::SetClockSource(nullptr);
  }
  // A two-second 160 x 120 test picture at 25 frames a second, with a tone unless silent.
  std::string Make(const std::string& name, const std::string& codecs, bool sound = true, const char* size = "160x120") {
    const std::string path = Tmp() + "/" + name;
    std::string command = std::string("ffmpeg -v error -y -f lavfi -i testsrc=size=") + size + ":rate=25:duration=2 ";
    if (sound) command += "-f lavfi -i sine=frequency=440:sample_rate=22050:duration=2 ";
    // A non-fatal check, since gtest's ASSERT macros cannot be used in a function that returns a
    // value. A failed encode is reported here, and the test goes on with the path.
    EXPECT_EQ(std::system((command + codecs + " " + path).c_str()), 0);
    return path;
  }
  // Without an error pointer any MCI error fails the test and names the command; with one, the
  // caller judges the code itself. The fixture's window goes along as the callback, so a "notify"
  // command posts to the queue that Notifications reads.
  std::string Send(const std::string& command, MCIERROR* error = nullptr) {
    char reply[256] = "";
    const MCIERROR e = mciSendStringA(command.c_str(), reply, sizeof reply, window);
    if (error != nullptr) *error = e;
    else EXPECT_EQ(e, 0u) << command;
    return reply;
  }
  void Pass(DWORD ms) {
    // The clock moves first, so that both kinds of device then advance to the new time.
    clock->advance(ms);
    platform::mm::AdvanceMovieDevices();
    platform::mm::AdvanceWaveDevices();
  }
  // Removes the notifications from the queue as it reads them, in order, so a second call returns
  // just those posted since. Each code is the message's wParam, such as MCI_NOTIFY_SUCCESSFUL.
  std::vector<WPARAM> Notifications() {
    std::vector<WPARAM> codes;
    MSG msg;
    while (PeekMessageA(&msg, window, MM_MCINOTIFY, MM_MCINOTIFY, PM_REMOVE)) codes.push_back(msg.wParam);
    return codes;
  }
  // The device's current frame drawn by "update" into a bitmap, as a PPM file.
  std::string Grab(const std::string& alias, const std::string& path, int width = 160, int height = 120) {
    BITMAPINFO info{};
    // A positive height asks for bottom-up rows and 24 bits for three bytes a pixel, the layout
    // WritePpm expects.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(0);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, 0, 0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // Handles are plain integers here, so the device context can travel inside the command as a
    // decimal number.
    Send("update " + alias + " hdc " + std::to_string(dc) + " at 0 0 " + std::to_string(width) + " " + std::to_string(height));
    WritePpm(path, static_cast<const BYTE*>(bits), width, height);
    // The bitmap has to leave the device context before it is deleted, since GDI does not delete a
    // selected one. Its pixels go with it, so the file is written earlier.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return path;
  }
  // PSNR in dB of a picture against the frame ffmpeg extracts at a time
  // (-ss), or by its number where the stream times only some packets.
  double Psnr(const std::string& movie, const std::string& picture, int ms, bool byNumber) {
    const std::string reference = picture + ".ref.ppm";
    // At 25 frames a second a frame lasts 40 ms, so 1520 ms selects frame 1520 / 40 = 38. The
    // backslash keeps ffmpeg's filter parser from taking the comma as the end of the filter.
    const std::string pick = byNumber ? "-i " + movie + " -vf 'select=eq(n\\," + std::to_string(ms / 40) + ")'"
                                      : "-ss " + std::to_string(ms / 1000.0) + " -i " + movie;
    Output("ffmpeg -v error -y " + pick + " -frames:v 1 " + reference);
    // The metric is printed on standard error, hence the redirection; "null:" discards the
    // difference picture.
    const std::string out = Output("compare -metric PSNR " + picture + " " + reference + " null: 2>&1");
    // Identical pictures have an infinite PSNR, returned as 1000 to pass any threshold used here.
    // Text that starts with no number becomes 0 below and fails those thresholds.
    if (out.find("inf") != std::string::npos) return 1000;
    return std::atof(out.c_str());
  }

  // Starts away from zero, so a position that counted from the clock's origin instead of from the
  // start of playing would show up as wrong.
  std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>(1000);
  HWND window = 0;
};

TEST_F(MovieDeviceTest, OpensEachKindByItsExtensionWithFfprobesLengthAndSize) {
  struct Case {
    const char* file;
    const char* codecs;
    const char* type;
  };
  const Case cases[] = {{"clip.avi", "-c:v mpeg4 -q:v 2 -c:a pcm_s16le", "AviVideo"},
                        {"clip.mpg", "-c:v mpeg1video -q:v 2 -c:a mp2 -f mpeg", "MPEGVideo"},
                        {"clip.mov", "-c:v mpeg4 -q:v 2 -c:a aac", "QTWVideo"}};
  for (const Case& c : cases) {
    const std::string path = Make(c.file, c.codecs);
    // No type is given, so the file's extension has to choose the device; the product name checked
    // below tells which one it chose.
    Send("open " + path + " alias m");
    const double probed = std::atof(Output("ffprobe -v error -select_streams v:0 -show_entries stream=duration "
                                        "-of csv=p=0 " + path).c_str());
    const long length = std::atol(Send("status m length").c_str());
    // The probe reports seconds and the device milliseconds. The tolerance of 40 ms is one frame.
    EXPECT_NEAR(length, probed * 1000, 40) << c.file;
    EXPECT_EQ(Send("where m source"), "0 0 160 120") << c.file;
    EXPECT_EQ(Send("capability m device type"), "digitalvideo") << c.file;
    EXPECT_EQ(Send("info m product"), c.type) << c.file;
    EXPECT_EQ(Send("capability m has audio"), "true") << c.file;
    EXPECT_NE(std::atol(Send("status m window handle").c_str()), 0) << c.file;
    Send("close m");
  }
}

// Two seconds of film are played in two parts around a pause: 1000 ms, then 500 ms that must not
// count, then up to 1200 ms, which is more than the 1000 ms left. The position therefore stops at
// the length, and the single notification comes from the end of the film, not from the pause.
TEST_F(MovieDeviceTest, PlaysToTheEndOnTheClockWithItsSoundAndNotifies) {
  const std::string path = Make("play.avi", "-c:v mpeg4 -q:v 2 -c:a pcm_s16le");
  Send("open " + path + " type AviVideo alias m");
  Send("play m notify");
  EXPECT_EQ(Send("status m mode"), "playing");
  Pass(1000);
  EXPECT_NEAR(std::atol(Send("status m position").c_str()), 1000, 1);
  Send("pause m");
  Pass(500);
  EXPECT_EQ(Send("status m mode"), "paused");
  EXPECT_NEAR(std::atol(Send("status m position").c_str()), 1000, 1);
  Send("resume m");
  for (int i = 0; i < 12; ++i) Pass(100);
  EXPECT_EQ(Send("status m mode"), "stopped");
  EXPECT_EQ(Send("status m position"), Send("status m length"));
  EXPECT_EQ(Notifications(), std::vector<WPARAM>{MCI_NOTIFY_SUCCESSFUL});
  // Two seconds of 22050 Hz mono 16-bit sound went to the waveform output.
  EXPECT_NEAR(static_cast<double>(platform::mm::NullWavePlayed().size()), 2 * 22050 * 2, 22050 * 2 / 10);
}

TEST_F(MovieDeviceTest, FramesAtChosenTimesEqualFfmpegsOwn) {
  struct Case {
    const char* file;
    const char* codecs;
  };
  const Case cases[] = {{"frames.avi", "-c:v mpeg4 -q:v 2"},
                        {"frames.mpg", "-c:v mpeg1video -q:v 2 -f mpeg"},
                        {"frames.mov", "-c:v mpeg4 -q:v 2"}};
  for (const Case& c : cases) {
    const std::string path = Make(c.file, c.codecs, false);
    Send("open " + path + " alias m");
    for (const char* at : {"0", "1000", "1520", "480"}) {  // backwards last: a seek to an earlier key frame
      Send(std::string("seek m to ") + at);
      const std::string picture = Grab("m", Tmp() + "/" + c.file + "." + at + ".ppm");
      const bool programStream = std::string(c.file).ends_with(".mpg");
      // 40 dB means a mean squared error of at most 255² / 10⁴, about 6.5, so channel values may
      // differ by roughly 2.5 on average, which leaves room for rounding in decoding and colour
      // conversion.
      EXPECT_GE(Psnr(path, picture, std::atoi(at), programStream), 40.0) << c.file << " at " << at;
    }
    Send("close m");
  }
}

TEST_F(MovieDeviceTest, CapturesTheCurrentFrameIntoABitmapFile) {
  const std::string path = Make("capture.mpg", "-c:v mpeg1video -q:v 2 -f mpeg", false);
  Send("open " + path + " alias m");
  // With "test" the command succeeds without a file name; the same command without either is
  // refused further down.
  Send("capture m test");
  Send("seek m to 1000");
  const std::string bitmap = Tmp() + "/capture.bmp";
  Send("capture m as " + bitmap);
  EXPECT_EQ(Output("identify -format '%m %w %h' " + bitmap), "BMP3 160 120");
  const std::string picture = Tmp() + "/capture.ppm";
  // The picture is turned into the PPM form that Psnr's reference has, with no alpha channel to
  // disturb the comparison.
  Output("convert " + bitmap + " -alpha off " + picture);
  EXPECT_GE(Psnr(path, picture, 1000, true), 40.0);
  MCIERROR e = 0;
  Send("capture m", &e);
  EXPECT_EQ(e, static_cast<MCIERROR>(MCIERR_MISSING_PARAMETER));
  // The name is well formed but its folder does not exist, so the failure comes from writing and
  // has another code than the missing name above.
  Send("capture m as " + Tmp() + "/no/such/folder/x.bmp", &e);
  EXPECT_EQ(e, static_cast<MCIERROR>(MCIERR_HARDWARE));
}

// Large pictures are converted in bands on several threads; the bands join exactly.
TEST_F(MovieDeviceTest, LargeFramesEqualFfmpegsOwn) {
  const std::string path = Make("large.avi", "-c:v mpeg4 -q:v 2", false, "640x480");
  Send("open " + path + " alias m");
  Send("seek m to 1000");
  // Grabbed at the clip's own size, so that no scaling enters the comparison.
  const std::string picture = Grab("m", Tmp() + "/large.ppm", 640, 480);
  EXPECT_GE(Psnr(path, picture, 1000, false), 40.0);
}

// Rows of a width that is no whole number of swscale's blocks keep their
// first pixels (its vector code stores past a row's end).
TEST_F(MovieDeviceTest, FramesOfAnyWidthEqualFfmpegsOwn) {
  // 330 is 20 × 16 + 10, which leaves a partial block at the end of each row. Both sides stay even
  // because yuv420p halves its colour planes in each direction.
  const std::string path = Make("odd.mp4", "-c:v libx264 -pix_fmt yuv420p", false, "330x250");
  Send("open " + path + " alias m");
  Send("seek m to 1000");
  EXPECT_GE(Psnr(path, Grab("m", Tmp() + "/odd.ppm", 330, 250), 1000, false), 40.0);
}

// A frame shown at its own size goes straight into the window's pixels,
// whole or the part inside the window only: every pixel shown is the pixel
// "update" blits from the frame, wherever the frame is put.
TEST_F(MovieDeviceTest, FramesPaintedInTheirWindowEqualTheFrameBlitted) {
  constexpr int kWidth = 330, kHeight = 250;
  const std::string path = Make("straight.mp4", "-c:v libx264 -pix_fmt yuv420p", false, "330x250");
  Send("open " + path + " type MPEGVideo alias m");
  const HWND video = static_cast<HWND>(std::strtoul(Send("status m window handle").c_str(), nullptr, 10));
  Send("window m state show");
  Send("seek m to 1000");
  BITMAPINFO info{};
  // The negative height makes the rows run top-down, and 32-bit pixels need no padding, so pixel
  // (x, y) is simply element y * kWidth + x.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC memory = CreateCompatibleDC(0);
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, 0, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  Send("update m hdc " + std::to_string(memory) + " at 0 0 " + std::to_string(kWidth) + " " + std::to_string(kHeight));
  const auto* blitted = static_cast<const uint32_t*>(bits);
  RECT client{};
  GetClientRect(video, &client);
  // The frame is put whole at the origin, then cut at the left and top, then moved right and down.
  // In a client area of 330 by 250, the second place would show 293 × 199 pixels and the third 180
  // × 149.
  for (POINT place : {POINT{0, 0}, POINT{-37, -51}, POINT{150, 101}}) {
    Send("put m destination at " + std::to_string(place.x) + " " + std::to_string(place.y) + " " + std::to_string(kWidth) +
         " " + std::to_string(kHeight));
    // UpdateWindow paints the invalid area at once, so the pixels read next belong to the new
    // place and not to the one before.
    InvalidateRect(video, nullptr, FALSE);
    UpdateWindow(video);
    HDC dc = GetDC(video);
    size_t shown = 0, different = 0;
    // The loops cover the overlap of the frame and the client area, since GetPixel has no colour
    // to give outside it.
    for (int y = std::max<int>(place.y, 0); y < std::min<int>(place.y + kHeight, client.bottom); ++y)
      for (int x = std::max<int>(place.x, 0); x < std::min<int>(place.x + kWidth, client.right); ++x) {
        ++shown;
        // Window coordinates are turned back into frame coordinates: with the frame at x = -37,
        // window column 0 shows frame column 37. The DIB holds red in its third byte and a
        // COLORREF in its lowest, so the value is repacked before comparing.
        const uint32_t own = blitted[static_cast<size_t>(y - place.y) * kWidth + (x - place.x)];
        different += GetPixel(dc, x, y) != RGB((own >> 16) & 0xFF, (own >> 8) & 0xFF, own & 0xFF);
      }
    ReleaseDC(video, dc);
    // Guards the next check, which would also pass if no pixel had been compared.
    EXPECT_GT(shown, 10000u) << place.x;
    EXPECT_EQ(different, 0u) << place.x << " " << place.y;
  }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

TEST_F(MovieDeviceTest, StepsSeeksLoopsAndPlaysBackwards) {
  const std::string path = Make("step.avi", "-c:v mpeg4 -q:v 2", false);
  Send("open " + path + " alias m");
  Send("set m time format frames");
  // Two seconds at 25 frames a second. The frames are numbered 0 to 49, so seeking to the end
  // gives 50, one past the last.
  EXPECT_EQ(Send("status m length"), "50");
  Send("step m by 3");
  EXPECT_EQ(Send("status m position"), "3");
  Send("step m reverse");
  EXPECT_EQ(Send("status m position"), "2");
  Send("seek m to end");
  EXPECT_EQ(Send("status m position"), "50");
  Send("set m time format milliseconds");
  // Times are milliseconds again. Backwards from 1000, 400 ms of clock lead to 600.
  Send("play m from 1000 to 0 reverse");
  Pass(400);
  EXPECT_EQ(Send("status m position"), "600");
  EXPECT_EQ(Send("status m forward"), "false");
  // The clip lasts 2000 ms, so after 2500 ms the repeat has wrapped once and stands at 2500 - 2000
  // = 500, still playing.
  Send("play m from 0 repeat");
  Pass(2500);
  EXPECT_EQ(Send("status m mode"), "playing");
  EXPECT_EQ(Send("status m position"), "500");
  // Normal speed is 1000, so 2000 doubles it: 100 ms of clock move the position by 200, from 500
  // to 700.
  Send("set m speed 2000");
  Pass(100);
  EXPECT_EQ(Send("status m position"), "700");
  Send("stop m");
  EXPECT_EQ(Send("status m mode"), "stopped");
}

TEST_F(MovieDeviceTest, ShowsInAChildWindowOfItsParent) {
  const std::string path = Make("child.avi", "-c:v mpeg4 -q:v 2", false);
  Send("open " + path + " type AviVideo parent " + std::to_string(window) + " style child alias m");
  const HWND video = static_cast<HWND>(std::strtoul(Send("status m window handle").c_str(), nullptr, 10));
  EXPECT_EQ(GetParent(video), window);
  // The four numbers are left, top, width and height, not a right and bottom corner.
  Send("put m destination at 10 20 80 60");
  EXPECT_EQ(Send("where m destination"), "10 20 80 60");
  // A child counts as visible only while its parent is too. Nothing here shows the movie's own
  // window explicitly, so "play" has to.
  ShowWindow(window, SW_SHOW);
  Send("play m");
  EXPECT_TRUE(IsWindowVisible(video));
}

// The colours of a PPM file's pixels.
std::set<uint32_t> PpmColours(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int width = 0, height = 0, maximum = 0;
  in >> magic >> width >> height >> maximum;
  // Exactly one whitespace byte separates the header from the pixels; left unread, it would shift
  // every colour by a byte.
  in.get();
  std::set<uint32_t> colours;
  for (int i = 0; i < width * height && in; ++i) {
    unsigned char rgb[3];
    in.read(reinterpret_cast<char*>(rgb), 3);
    colours.insert((uint32_t{rgb[0]} << 16) | (uint32_t{rgb[1]} << 8) | rgb[2]);
  }
  return colours;
}

// Shrunk frames keep whole rows and columns of the source: every pixel drawn
// by "update" and by the movie's own window into a half- and a third-size
// rectangle is a pixel of ffmpeg's own frame of the lossless clip.
TEST_F(MovieDeviceTest, FramesDrawnSmallerHoldOnlyTheFramesOwnColours) {
  // The codec is lossless and stores RGB, so decoded colours can be compared exactly instead of by
  // PSNR.
  const std::string path = Make("bars.avi", "-c:v ffv1 -pix_fmt bgr0", false);
  Send("open " + path + " type AviVideo parent " + std::to_string(window) + " style child alias m");
  const HWND video = static_cast<HWND>(std::strtoul(Send("status m window handle").c_str(), nullptr, 10));
  ShowWindow(window, SW_SHOW);
  Send("window m state show");
  for (int at : {0, 760, 1480}) {
    Send("seek m to " + std::to_string(at));
    const std::string reference = Tmp() + "/bars." + std::to_string(at) + ".ref.ppm";
    Output("ffmpeg -v error -y -i " + path + " -vf 'select=eq(n\\," + std::to_string(at / 40) + ")' -frames:v 1 " +
           reference);
    const std::set<uint32_t> own = PpmColours(reference);
    // An empty or nearly uniform reference would mean that the extraction failed, and would make
    // the colour checks below meaningless.
    ASSERT_GT(own.size(), 8u) << at;
    // Half of 160 × 120 is exact, while a third rounds 53.3 down to 53. A scaler that averaged
    // neighbours would mix new colours along the edges of the picture's areas.
    for (auto [width, height] : {std::pair{80, 60}, {53, 40}}) {
      const std::string tag = std::to_string(at) + "." + std::to_string(width);
      const std::set<uint32_t> drawn = PpmColours(Grab("m", Tmp() + "/bars." + tag + ".ppm", width, height));
      size_t foreign = 0;
      for (uint32_t c : drawn) foreign += own.count(c) == 0 ? 1 : 0;
      EXPECT_EQ(foreign, 0u) << "update at " << tag;
      Send("put m destination at 0 0 " + std::to_string(width) + " " + std::to_string(height));
      InvalidateRect(video, nullptr, FALSE);
      UpdateWindow(video);
      HDC dc = GetDC(video);
      size_t strange = 0;
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
          const COLORREF c = GetPixel(dc, x, y);
          // A COLORREF has red in its lowest byte, so it is rebuilt as 0xRRGGBB to match the set's
          // keys.
          strange += own.count((uint32_t{GetRValue(c)} << 16) | (uint32_t{GetGValue(c)} << 8) | GetBValue(c)) == 0;
        }
      ReleaseDC(video, dc);
      EXPECT_EQ(strange, 0u) << "window at " << tag;
    }
  }
}

TEST_F(MovieDeviceTest, RefusesFilesThatHoldNoMovie) {
  const std::string path = Tmp() + "/not_a_movie.avi";
  // The stream is a temporary, closed at the end of the statement, so the text is on disk before
  // the open. It begins with the four letters an AVI file starts with, so neither they nor the
  // extension may be enough to accept it.
  std::ofstream(path) << "RIFF nonsense that is no movie at all";
  MCIERROR error = 0;
  Send("open " + path + " alias m", &error);
  EXPECT_EQ(error, static_cast<MCIERROR>(MCIERR_INVALID_FILE));
  Send("open " + Tmp() + "/missing.avi alias m", &error);
  EXPECT_EQ(error, static_cast<MCIERROR>(MCIERR_INVALID_FILE));
}

}  // namespace movie_test
