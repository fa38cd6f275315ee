/*
 * Shows a picture while its rows arrive, reports elapsed and remaining time in the parent frame's
 * status bar, and plays a finished movie. BuildFrameCache has to run before the first frame.
 * During rendering, BeginFrame, PutRowSpan and EndFrame then move the frame, row and step counters
 * that pick the cached picture for each row. StartFramePlayback reuses the same frame counter,
 * which OnTimer advances and OnDraw turns into a cached picture. A movie file plays through MCI
 * instead, and StopPlayback ends both kinds.
 */
#include "views/render_view.h"

#include <platform/afx/frame_wnd.h>
#include <platform/clock.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include <cstdio>
#include <string>

#include "images/message_records.h"
#include "images/scene_context.h"
#include "images/view_messages.h"
#include "render/background.h"
#include "render/devices/dib_image.h"
#include "views/render_output_math.h"
#include "views/view_message_ids.h"
#include "views/view_requests.h"
#include "views/view_string_ids.h"

namespace {

CString LoadText(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

bool Rendering() { return g_sceneContext && g_sceneContext->rendererFlag != 0; }

// A clock text of a string with %1:%2:%3.
CString ClockText(UINT id, std::uint64_t seconds) {
  const views::ClockParts parts = views::ClockPartsOf(seconds);
  const LPCSTR texts[] = {parts.hours.c_str(), parts.minutes.c_str(), parts.seconds.c_str()};
  CString text;
  AfxFormatStrings(text, LoadText(id), texts, 3);
  return text;
}

// Reduces 16-bit channels to bytes: red 0xFFFF, green 0x8000 and blue 0 give 0xFF8000.
IntPair BackgroundColour() {
  std::uint16_t red = 0, green = 0, blue = 0;
  GetBackgroundColor(&red, &green, &blue);
  return IntPair{static_cast<int32_t>((red >> 8) << 16 | (green >> 8) << 8 | (blue >> 8)), 0};
}

}  // namespace

IMPLEMENT_DYNCREATE(ZTRenderView, ZTDDBView)

BEGIN_MESSAGE_MAP(ZTRenderView, ZTDDBView)
  ON_WM_CREATE()
  ON_WM_SETFOCUS()
  ON_WM_SETCURSOR()
END_MESSAGE_MAP()

ZTRenderView::ZTRenderView() { m_bAutoDelete = TRUE; }

// Takes the picture size from the creation parameters. OnInitialUpdate relies on it for the scroll
// range and the offscreen bitmap.
int ZTRenderView::OnCreate(LPCREATESTRUCT cs) {
  if (ZTDDBView::OnCreate(cs) == -1) return -1;
  viewWidth_ = cs->cx;
  viewHeight_ = cs->cy;
  FillRect(0, 0, viewWidth_, viewHeight_, BackgroundColour());
  return 0;
}

void ZTRenderView::OnInitialUpdate() {
  ZTDDBView::OnInitialUpdate();
  const SIZE size{viewWidth_, viewHeight_};
  SetScrollSizes(MM_TEXT, size);
  CreateOffscreenBitmap(size);
  FillRect(0, 0, viewWidth_, viewHeight_, IntPair{0, 0});
}

// Hands the focus to the parent, so keystrokes reach the frame and not the picture.
void ZTRenderView::OnSetFocus(CWnd*) {
  if (CWnd* frame = GetParent()) frame->SetFocus();
}

void ZTRenderView::ShowCursorOnce(HCURSOR cursor) {
  if (::GetCursor() != cursor) ::SetCursor(cursor);
}

BOOL ZTRenderView::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
  ShowCursorOnce(::LoadCursorA(0, Rendering() ? IDC_WAIT : IDC_ARROW));
  return ZTDDBView::OnSetCursor(window, hitTest, message);
}

void ZTRenderView::SetStatusText(LPCSTR text) {
  if (auto* frame = dynamic_cast<CFrameWnd*>(GetParent())) frame->SetMessageText(text);
}

// A start time of 0 means no timing is running. Otherwise the milliseconds become a clock text, so
// 3725000 ms reads as 1, 02 and 05.
void ZTRenderView::EndTiming() {
  if (StartTime() == 0) return;
  timingText_ = ClockText(IDS_ELAPSED_TIME, (timeGetTime() - StartTime()) / 1000);
  ResetStatus();
}

int ZTRenderView::BeginFrame(int) {
  ShowCursorOnce(::LoadCursorA(0, IDC_WAIT));
  return 0;
}

void ZTRenderView::AbortUpdate() {
  ZTDDBView::AbortUpdate();
  // Posted and not sent, so the window closes from the message loop and not in the middle of the
  // rendering call that aborted.
  if (CWnd* frame = GetParent(); frame && frame->m_hWnd) frame->PostMessage(WM_CLOSE);
}

// The question goes to the model view. The test against this view prevents endless recursion, and
// 0 is the answer when there is no other view.
int ZTRenderView::AskUser(PointerArray2* question) {
  ZTDDBView* view = views::CurrentViewRequests().ActiveModelView();
  return view && view != this ? view->AskUser(question) : 0;
}

// The movie view.

IMPLEMENT_DYNCREATE(ZTMovieRenderView, ZTRenderView)

BEGIN_MESSAGE_MAP(ZTMovieRenderView, ZTRenderView)
  ON_WM_TIMER()
  ON_WM_DESTROY()
  ON_MESSAGE(MM_MCINOTIFY, OnMciNotify)
END_MESSAGE_MAP()

ZTMovieRenderView::ZTMovieRenderView() = default;

ZTMovieRenderView::~ZTMovieRenderView() = default;

int ZTMovieRenderView::BuildFrameCache(int frameCount, int framesPerSecond, int firstHold, int lastHold) {
  cache_.clear();
  int bits = 32;
  if (m_hWnd) {
    HDC dc = ::GetDC(m_hWnd);
    bits = ::GetDeviceCaps(dc, BITSPIXEL);
    ::ReleaseDC(m_hWnd, dc);
  }
  cacheStep_ = views::FrameCacheStep(bits, viewWidth_, viewHeight_, frameCount);
  frameCount_ = frameCount;
  framesPerSecond_ = framesPerSecond;
  firstHold_ = firstHold;
  lastHold_ = lastHold;
  currentFrame_ = stepCounter_ = holdCounter_ = 0;
  // Rounds down, so the last frames may have no picture. With 100 frames and a step of 15 there
  // are 6 pictures, for frames 0 to 89.
  const int pictures = frameCount > 0 ? frameCount / cacheStep_ : 0;
  if (pictures <= 0 || !m_hWnd) return 0;
  CClientDC dc(this);
  const SIZE size{viewWidth_, viewHeight_};
  for (int i = 0; i < pictures; ++i) {
    auto picture = std::make_unique<DibImage>();
    if (!picture->Create(&dc, &size, 0)) {
      // The cache is complete or empty: one failed picture drops those already made, and the movie
      // then has no frame playback.
      cache_.clear();
      return 0;
    }
    Rect bounds{0, 0, viewWidth_, viewHeight_};
    picture->StartRows(0, &bounds);
    cache_.push_back(std::move(picture));
  }
  return 1;
}

// Sets the count for the time estimate without building a cache.
int ZTMovieRenderView::SetFrameCount(int count) {
  frameCount_ = count;
  return count > 0 ? 1 : 0;
}

int ZTMovieRenderView::CachedIndexFor(int frame) const {
  if (cache_.empty() || frame < 0 || cacheStep_ <= 0) return -1;
  const int index = frame / cacheStep_;
  return index < static_cast<int>(cache_.size()) ? index : -1;
}

// Cycles through 0 to cacheStep_ - 1. BeginFrame advances it before the rows arrive, so with a
// step of 3 the first frame runs at 1, the second at 2 and the third at 0. Frames 2, 5 and 8 are
// thus stored, as pictures 0, 1 and 2. A step of 1 stays at 0 and stores each frame.
void ZTMovieRenderView::AdvanceStep() { stepCounter_ = stepCounter_ == cacheStep_ - 1 ? 0 : stepCounter_ + 1; }

void ZTMovieRenderView::ShowRemainingTime() {
  if (currentFrame_ < 0 || currentFrame_ >= frameCount_ || StartTime() == 0) return;
  const std::uint64_t height = static_cast<std::uint64_t>(viewHeight_);
  const std::uint64_t done = height * static_cast<std::uint64_t>(currentFrame_) + static_cast<std::uint64_t>(rowsThisFrame_);
  const std::uint64_t total = height * static_cast<std::uint64_t>(frameCount_);
  remainingText_ = ClockText(IDS_REMAINING_TIME, views::RemainingSeconds(done, total, timeGetTime() - StartTime()));
  // Must be set before the call below, because SetStatusText drops text for a movie of several
  // frames while this is false.
  remainingShown_ = true;
  SetStatusText(StatusText() + remainingText_);
}

int ZTMovieRenderView::BeginFrame(int mode) {
  rowsThisFrame_ = 0;
  if (frameCount_ > 1 && currentFrame_ > 0) ShowRemainingTime();
  if (HasCache()) AdvanceStep();
  return ZTRenderView::BeginFrame(mode);
}

int ZTMovieRenderView::EndFrame() {
  ++currentFrame_;
  remainingShown_ = false;
  return 0;
}

// Copies the row into the cache only when the step counter is 0, but always counts it and passes
// it on for display.
void ZTMovieRenderView::PutRowSpan(const Rect* rect, const uint8_t* row, const PixelFormat* format) {
  if (rect && HasCache() && currentFrame_ >= 0 && stepCounter_ == 0) {
    const int index = currentFrame_ / cacheStep_;
    if (index < static_cast<int>(cache_.size())) cache_[static_cast<size_t>(index)]->PutRowSpan(rect, row, format);
  }
  ++rowsThisFrame_;
  ZTRenderView::PutRowSpan(rect, row, format);
}

// Bypasses ZTRenderView's version on purpose of effect: aborting a movie does not post WM_CLOSE to
// the frame.
void ZTMovieRenderView::AbortUpdate() { ZTDDBView::AbortUpdate(); }

void ZTMovieRenderView::HandleMessage(PointerArray* message) {
  if (!message) return;
  if (message->code == kViewStatusOptimizingFrame) {
    if (frameCount_ > 1 && HasCache()) {
      if (currentFrame_ < frameCount_) {
        ++currentFrame_;
        AdvanceStep();
      } else {
        // After a full render EndFrame has left currentFrame_ at frameCount_, so the first of
        // these messages starts again at frame 0 and the following ones advance.
        currentFrame_ = stepCounter_ = 0;
      }
      remainingShown_ = true;
      frameAdvanced_ = true;
    }
    ZTRenderView::HandleMessage(message);
    return;
  }
  // The frame loop's "Rendering frame n of N" reaches the bar as the frame
  // begins, with the time left as last estimated.
  if (message->code == kViewStatusClear || message->code == kViewStatusRenderingFrame ||
      message->code == kViewStatusStep1 || message->code == kViewStatusStep2) {
    // Opens the gate in SetStatusText for this one message, then restores it.
    const bool before = remainingShown_;
    remainingShown_ = true;
    ZTRenderView::HandleMessage(message);
    remainingShown_ = before;
    return;
  }
  ZTRenderView::HandleMessage(message);
}

void ZTMovieRenderView::SetStatusText(LPCSTR text) {
  if (remainingShown_ || frameCount_ == 1) ZTRenderView::SetStatusText(text);
}

void ZTMovieRenderView::ShowElapsedTime() {
  // While frames are still being rendered the bar shows the last estimate. The elapsed time takes
  // over once the count is reached or an optimizing message has moved the frame.
  const bool estimating = frameCount_ > 1 && currentFrame_ >= 0 && currentFrame_ < frameCount_ && !frameAdvanced_;
  if (StartTime() == 0 || estimating) {
    if (!remainingText_.IsEmpty() || !StatusText().IsEmpty()) SetStatusText(StatusText() + remainingText_);
    return;
  }
  ZTRenderView::ShowElapsedTime();
}

// Needs a cache, a positive frame count and rate, and a window; otherwise it returns 0 and no
// timer runs.
int ZTMovieRenderView::StartFramePlayback() {
  if (!HasCache() || frameCount_ <= 0 || framesPerSecond_ <= 0 || !m_hWnd) return 0;
  currentFrame_ = 0;
  playbackTimer_ = SetTimer(kPlaybackTimer, views::PlaybackPeriod(framesPerSecond_), nullptr);
  return playbackTimer_ != 0 ? 1 : 0;
}

void ZTMovieRenderView::Advance() {
  holdCounter_ = 0;
  currentFrame_ = frameCount_ > 0 ? (currentFrame_ + 1) % frameCount_ : 0;
  // FALSE skips erasing the background, which would flicker between frames.
  Invalidate(FALSE);
}

void ZTMovieRenderView::OnTimer(UINT_PTR id) {
  if (playbackTimer_ != 0 && id == playbackTimer_) {
    const int last = frameCount_ - 1;
    if (currentFrame_ != 0 && currentFrame_ != last) {
      Advance();
    } else if (currentFrame_ == last && currentFrame_ != 0) {
      // The comparison uses the value before the increment, so a hold of 7 keeps the frame for 8
      // ticks and a hold of 0 for one. Advance resets the counter for the next hold.
      if (holdCounter_++ == lastHold_) Advance();
    } else if (currentFrame_ == 0) {
      if (holdCounter_++ == firstHold_) Advance();
    }
  }
  ZTRenderView::OnTimer(id);
}

void ZTMovieRenderView::OnDraw(CDC* dc) {
  if (playbackTimer_ != 0 && frameCount_ > 0) {
    // Neighbouring frames share a picture: with a step of 15, frames 0 to 14 all draw picture 0,
    // so the movie keeps its length. Frames past the cache fall through to the base class.
    const int index = CachedIndexFor(currentFrame_);
    if (index >= 0) {
      cache_[static_cast<size_t>(index)]->Blt(dc, 0, 0);
      return;
    }
  }
  ZTRenderView::OnDraw(dc);
}

int ZTMovieRenderView::OpenAndPlayMovie(const char* path) {
  if (!path || !m_hWnd) return 0;
  char element[256] = {};
  std::snprintf(element, sizeof element, "%s", path);
  char alias[32];
  // The window handle in the alias keeps the movies of two open views apart.
  std::snprintf(alias, sizeof alias, "rendered%u", static_cast<unsigned>(m_hWnd));
  char command[400];
  std::snprintf(command, sizeof command, "open \"%s\" alias %s style child parent %u", element, alias,
                static_cast<unsigned>(m_hWnd));
  if (::mciSendStringA(command, nullptr, 0, m_hWnd) != 0) {
    movieDevice_ = 0;
    return 0;
  }
  movieDevice_ = ::mciGetDeviceIDA(alias);
  if (movieDevice_ == 0) return 0;
  MCI_PLAY_PARMS play{};
  // MCI_NOTIFY makes the device post MM_MCINOTIFY to this window when playing ends, which is what
  // drives the loop in OnMciNotify.
  play.dwCallback = static_cast<DWORD_PTR>(m_hWnd);
  ::mciSendCommandA(movieDevice_, MCI_PLAY, MCI_NOTIFY, reinterpret_cast<DWORD_PTR>(&play));
  return 1;
}

// Rewinds and plays again only after a normal end, so the notification of an aborted play doesn't
// restart the movie.
LRESULT ZTMovieRenderView::OnMciNotify(WPARAM code, LPARAM) {
  if (movieDevice_ != 0 && code == MCI_NOTIFY_SUCCESSFUL) {
    MCI_SEEK_PARMS seek{};
    ::mciSendCommandA(movieDevice_, MCI_SEEK, MCI_SEEK_TO_START, reinterpret_cast<DWORD_PTR>(&seek));
    MCI_PLAY_PARMS play{};
    play.dwCallback = static_cast<DWORD_PTR>(m_hWnd);
    ::mciSendCommandA(movieDevice_, MCI_PLAY, MCI_NOTIFY, reinterpret_cast<DWORD_PTR>(&play));
  }
  return 0;
}

void ZTMovieRenderView::StopPlayback() {
  // Moves the frame past the end, so ShowElapsedTime no longer treats the movie as being rendered.
  currentFrame_ = frameCount_;
  if (playbackTimer_ != 0) {
    if (m_hWnd) KillTimer(playbackTimer_);
    // Clearing the timer and device ids makes a second call harmless, as when OnDestroy follows an
    // earlier stop.
    playbackTimer_ = 0;
  }
  if (movieDevice_ != 0) {
    ::mciSendCommandA(movieDevice_, MCI_CLOSE, 0, 0);
    movieDevice_ = 0;
  }
}

void ZTMovieRenderView::OnDestroy() {
  // Runs before the base class handles the message, while the window can still take KillTimer.
  StopPlayback();
  ZTRenderView::OnDestroy();
}
