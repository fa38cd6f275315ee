// The kinds of the render output window: stills that re-encode their
// picture (colour count, JPEG quality) and movies that play their frames.
#include <platform/afx/frame_wnd.h>
#include <platform/user.h>

#include <cmath>
#include <cstdlib>

#include "filters/filter_codec.h"
#include "images/image_buffer.h"
#include "images/jpeg_codec.h"
#include "images/palette.h"
#include "images/pixel_format.h"
#include "render/background.h"
#include "render/devices/render_device.h"
#include "views/model_view.h"
#include "views/render_frame.h"
#include "views/render_output_ids.h"
#include "views/render_output_math.h"
#include "views/render_view.h"
#include "views/view_message_ids.h"
#include "views/view_requests.h"

namespace {

// Milliseconds between the last change of a control and the re-encode. ScheduleRecode restarts the
// timer each time, so typing 1, 2, 8 quickly into the colour count costs one re-encode, not three.
constexpr UINT kChangeDelay = 1000;
// Serves both as the period at which the quality slider is read and as the delay before a settled
// position is applied.
constexpr UINT kQualityPoll = 500;

// Gives the fallback when the setting can't be read. The value is read back as the same four bytes
// StoreInt writes, and its range is not checked here.
int StoredInt(int id, int fallback) {
  std::int32_t value = fallback;
  return views::CurrentViewRequests().GetBinarySetting(id, &value, sizeof value) ? value : fallback;
}

void StoreInt(int id, int value) {
  const std::int32_t stored = value;
  views::CurrentViewRequests().SetBinarySetting(id, &stored, sizeof stored);
}

// Gives 0 both when the bar has no window yet and when its template lacks the control, so callers
// test the handle before they send messages.
HWND Control(CDialogBar& bar, int id) { return bar.m_hWnd ? ::GetDlgItem(bar.m_hWnd, id) : 0; }

void EnableControl(CDialogBar& bar, int id, bool enable) {
  if (HWND control = Control(bar, id)) ::EnableWindow(control, enable);
}

}  // namespace

// The colour count.

void ColourCountBar::Setup(CDialogBar& bar) {
  // A stored count outside 1..256 starts at the nearer bound, so 0 becomes 1 and 300 becomes 256.
  // With nothing stored the count starts at 256.
  HWND spin = Control(bar, IDC_RENDER_COLORS_SPIN);
  if (!spin) return;
  if (HWND edit = Control(bar, IDC_RENDER_COLORS_EDIT)) ::SendMessageA(spin, UDM_SETBUDDY, static_cast<WPARAM>(edit), 0);
  ::SendMessageA(spin, UDM_SETRANGE32, 1, 256);
  ::SendMessageA(spin, UDM_SETPOS32, 0, views::ClampToNearer(StoredInt(kSettingId, 256), 1, 256));
}

// Corrects the spin control only when the typed number is out of range, since Read takes the count
// from the spin control and not from this text. Typing 300 sets 256. Empty text or letters make
// atoi return 0, which sets 1.
void ColourCountBar::TakeEditText(CDialogBar& bar) {
  HWND spin = Control(bar, IDC_RENDER_COLORS_SPIN);
  HWND edit = Control(bar, IDC_RENDER_COLORS_EDIT);
  if (!spin || !edit) return;
  char text[32] = {};
  ::GetWindowTextA(edit, text, sizeof text);
  const int typed = std::atoi(text);
  const int clamped = views::ClampToNearer(typed, 1, 256);
  if (clamped != typed) ::SendMessageA(spin, UDM_SETPOS32, 0, clamped);
}

// Returns -1 when the bar has no spin control, so a caller must be ready for a count that is not
// positive.
int ColourCountBar::Read(CDialogBar& bar) {
  HWND spin = Control(bar, IDC_RENDER_COLORS_SPIN);
  return spin ? static_cast<int>(::SendMessageA(spin, UDM_GETPOS32, 0, 0)) : -1;
}

// The check keeps Read's -1 from replacing the stored count.
void ColourCountBar::Store(CDialogBar& bar) {
  if (Control(bar, IDC_RENDER_COLORS_SPIN)) StoreInt(kSettingId, Read(bar));
}

// Kind 0.

IMPLEMENT_DYNAMIC(ZTRenderStillFrame, ZTRenderFrame)

ZTRenderStillFrame::ZTRenderStillFrame() : ZTRenderStillFrame(0, IDD_RENDER_BAR_PLAIN, 0) {}

ZTRenderStillFrame::ZTRenderStillFrame(int kind, UINT barTemplateId, UINT firstBarControlId)
    : ZTRenderFrame(kind, IDS_SAVE_IMAGE_TITLE, barTemplateId, firstBarControlId) {}

ZTRenderStillFrame::~ZTRenderStillFrame() = default;

// Only records the values. They are read when Recode runs, so a change here shows up with the next
// re-encode and does not start one.
void ZTRenderStillFrame::SetOutputFormat(int formatIndex, int pixelFormatCode, int paletteKind) {
  formatIndex_ = formatIndex;
  pixelFormatCode_ = pixelFormatCode;
  paletteKind_ = paletteKind;
}

// Takes ownership of the picture and drops the one kept before. The encoding runs from the timer,
// after this call has returned to the message loop. Without a window no timer starts.
void ZTRenderStillFrame::SetOutputImage(ImageBuffer* picture) {
  picture_.reset(picture);
  ScheduleRecode(100);
}

void ZTRenderStillFrame::ShowResult() {
  ZTRenderFrame::ShowResult();
  // A kept picture's re-encode enables the buttons once it has written the file.
  if (!picture_) EnableBarControls(true);
}

// Restarts the wait on every call, so a burst of changes ends in a single Recode, counted from the
// last of them.
void ZTRenderStillFrame::ScheduleRecode(UINT milliseconds) {
  if (!m_hWnd) return;
  KillTimer(kRecodeTimer);
  SetTimer(kRecodeTimer, milliseconds, nullptr);
}

// A window timer repeats until it is killed. Killing it before Recode makes it fire once per
// ScheduleRecode and leaves any timer set during Recode alone.
void ZTRenderStillFrame::OnFrameTimer(UINT_PTR id) {
  if (id != kRecodeTimer) return;
  KillTimer(kRecodeTimer);
  Recode();
}

// Saves the picture in the given format, then reads the file back into the view, so losses from
// fewer colours or stronger compression are visible. Returns Save's result, where 0 means success.
// On failure it returns early, and the view keeps what it showed before.
int ZTRenderStillFrame::WriteAndShow(const PixelFormat& format) {
  const int result = picture_->Save(&format);
  // Set on both outcomes, so a later successful write clears an earlier failure.
  writeFailed_ = result != 0;
  if (result != 0) return result;
  // The file as written is what the view shows; its buffer serves every re-encode.
  if (!readBack_ || readBackPath_ != temporary_) {
    // A new buffer is needed only when the temporary path has changed. Otherwise the same object
    // loads the rewritten file again.
    readBack_ = std::make_unique<ImageBuffer>(temporary_.c_str());
    readBackPath_ = temporary_;
  }
  if (view_) {
    // The bounds run from 0 to the picture's width and height. StartRows gives them to the view
    // before Load gets the view as its target.
    Rect bounds{0, 0, picture_->GetWidth(), picture_->GetHeight()};
    view_->StartRows(0, &bounds);
    readBack_->Load(view_, FlagWord(0));
  }
  // Since picture_ is set here, ShowResult leaves the bar controls as they are, and Recode enables
  // them as its last step.
  ShowResult();
  return 0;
}

// Kind 1.

IMPLEMENT_DYNAMIC(ZTRenderRecodeFrame, ZTRenderStillFrame)

ZTRenderRecodeFrame::ZTRenderRecodeFrame() : ZTRenderRecodeFrame(1, IDD_RENDER_BAR_PLAIN, 0) {}

ZTRenderRecodeFrame::ZTRenderRecodeFrame(int kind, UINT barTemplateId, UINT firstBarControlId)
    : ZTRenderStillFrame(kind, barTemplateId, firstBarControlId) {}

// The controls stay disabled from the start of the write to its end, so the user can't act on a
// half-written file. With no picture kept it returns early and they stay disabled.
void ZTRenderRecodeFrame::Recode() {
  EnableBarControls(false);
  if (!picture_) return;
  WriteAndShow(PackedPixelFormat(static_cast<uint16_t>(pixelFormatCode_)));
  EnableBarControls(true);
}

// Kind 2.

IMPLEMENT_DYNAMIC(ZTRenderColorsFrame, ZTRenderRecodeFrame)

ZTRenderColorsFrame::ZTRenderColorsFrame()
    : ZTRenderRecodeFrame(2, IDD_RENDER_BAR_COLORS, IDC_RENDER_FIRST) {}

// Gives back the reference that Recode took for the frame itself. It is null if no re-encode ever
// ran.
ZTRenderColorsFrame::~ZTRenderColorsFrame() {
  if (palette_) palette_->Release();
}

void ZTRenderColorsFrame::OnBarCreated() { ColourCountBar::Setup(dialogBar_); }

// Adds the two colour controls to what the base class switches, so the count can't change while
// Recode is working with it.
void ZTRenderColorsFrame::EnableBarControls(bool enable) {
  ZTRenderFrame::EnableBarControls(enable);
  EnableControl(dialogBar_, IDC_RENDER_COLORS_EDIT, enable);
  EnableControl(dialogBar_, IDC_RENDER_COLORS_SPIN, enable);
}

// Handles edits of the count itself and passes everything else to the base class. The text is
// checked at once, but the picture waits for the typing to pause.
BOOL ZTRenderColorsFrame::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_RENDER_COLORS_EDIT && HIWORD(wParam) == EN_CHANGE) {
    ColourCountBar::TakeEditText(dialogBar_);
    ScheduleRecode(kChangeDelay);
    return TRUE;
  }
  return ZTRenderRecodeFrame::OnCommand(wParam, lParam);
}

BOOL ZTRenderColorsFrame::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  // UDN_DELTAPOS arrives before the spin control takes its new position. Reading the count here
  // would give the old one, while the delayed Recode reads the new one.
  if (header && header->idFrom == IDC_RENDER_COLORS_SPIN && header->code == UDN_DELTAPOS) ScheduleRecode(kChangeDelay);
  return ZTRenderRecodeFrame::OnNotify(wParam, lParam, result);
}

// Builds a fresh palette from the picture for each run, so the colours are always chosen from the
// full original and not from an already reduced result.
void ZTRenderColorsFrame::Recode() {
  EnableBarControls(false);
  if (!picture_) return;
  const int colours = ColourCountBar::Read(dialogBar_);
  // The frame holds one palette at a time, so the previous reference is given back before the
  // pointer is overwritten.
  if (palette_) palette_->Release();
  palette_ = new Palette(paletteKind_);
  // The frame's own reference: releasing the pixel format never frees it.
  palette_->AddRef();
  // A count of -1, from a bar without the spin control, falls back to 256 colours.
  palette_->BuildFromImage(picture_.get(), colours > 0 ? colours : 256);
  PackedPixelFormat format(static_cast<uint16_t>(pixelFormatCode_));
  format.SetPalette(palette_);
  WriteAndShow(format);
  EnableBarControls(true);
}

void ZTRenderColorsFrame::OnFrameDestroy() { ColourCountBar::Store(dialogBar_); }

// Kind 3.

IMPLEMENT_DYNAMIC(ZTRenderQualityFrame, ZTRenderRecodeFrame)

BEGIN_MESSAGE_MAP(ZTRenderQualityFrame, ZTRenderRecodeFrame)
  ON_WM_HSCROLL()
END_MESSAGE_MAP()

ZTRenderQualityFrame::ZTRenderQualityFrame()
    : ZTRenderRecodeFrame(3, IDD_RENDER_BAR_QUALITY, IDC_RENDER_FIRST) {}

// Starts the slider at the stored quality, or at 100 when none is stored, and starts the poll
// timer that follows it.
void ZTRenderQualityFrame::OnBarCreated() {
  const int quality = StoredInt(kSettingId, 100);
  if (HWND slider = Control(dialogBar_, IDC_RENDER_QUALITY_SLIDER)) {
    ::SendMessageA(slider, TBM_SETRANGE, FALSE, MAKELONG(1, 100));
    ::SendMessageA(slider, TBM_SETPOS, TRUE, quality);
    ::SendMessageA(slider, TBM_SETTICFREQ, 10, 0);
  }
  // The slider's range begins at 1, so 0 matches no position and the first poll fills the label.
  // Setting lastApplied_ to the starting quality keeps that start from counting as a change.
  lastShown_ = 0;
  lastApplied_ = quality;
  SetTimer(kQualityTimer, kQualityPoll, nullptr);
}

void ZTRenderQualityFrame::EnableBarControls(bool enable) {
  ZTRenderFrame::EnableBarControls(enable);
  EnableControl(dialogBar_, IDC_RENDER_QUALITY_SLIDER, enable);
}

// Each scroll message restarts the one-second wait, so dragging doesn't re-encode at every
// position.
void ZTRenderQualityFrame::OnHScroll(UINT, UINT, CScrollBar*) { ScheduleRecode(kChangeDelay); }

// Polls the slider in two stages. When it moves from 100 to 80, the first poll updates the label,
// and the next one, finding it still at 80, schedules the re-encode. While it keeps moving, only
// the label follows. Other timers, including the re-encode's own, go to the base class.
void ZTRenderQualityFrame::OnFrameTimer(UINT_PTR id) {
  if (id != kQualityTimer) {
    ZTRenderRecodeFrame::OnFrameTimer(id);
    return;
  }
  HWND slider = Control(dialogBar_, IDC_RENDER_QUALITY_SLIDER);
  const int position = slider ? static_cast<int>(::SendMessageA(slider, TBM_GETPOS, 0, 0)) : -1;
  if (position != lastShown_) {
    CString text;
    text.Format("%d", position);
    if (HWND label = Control(dialogBar_, IDC_RENDER_QUALITY_LABEL)) ::SetWindowTextA(label, text);
    lastShown_ = position;
  } else if (position != lastApplied_) {
    // Recorded when the re-encode is scheduled, not when it runs. Otherwise every poll until then
    // would restart the wait.
    lastApplied_ = position;
    ScheduleRecode(kQualityPoll);
  }
}

void ZTRenderQualityFrame::Recode() {
  EnableBarControls(false);
  if (!picture_) return;
  HWND slider = Control(dialogBar_, IDC_RENDER_QUALITY_SLIDER);
  const int quality = slider ? static_cast<int>(::SendMessageA(slider, TBM_GETPOS, 0, 0)) : 100;
  // The quality belongs to the codec and not to the pixel format, so it must be set before
  // WriteAndShow saves. A codec of neither type is left alone, and the file is still written.
  if (PictureCodec* codec = picture_->GetCodec()) {
    if (auto* filter = dynamic_cast<FilterCodec*>(codec)) filter->SetJpegQuality(quality);
    else if (auto* jpeg = dynamic_cast<JpegCodec*>(codec)) jpeg->SetQuality(quality);
  }
  WriteAndShow(PackedPixelFormat(static_cast<uint16_t>(pixelFormatCode_)));
  EnableBarControls(true);
}

// Without the slider nothing is stored, so the earlier setting survives.
void ZTRenderQualityFrame::OnFrameDestroy() {
  if (HWND slider = Control(dialogBar_, IDC_RENDER_QUALITY_SLIDER))
    StoreInt(kSettingId, static_cast<int>(::SendMessageA(slider, TBM_GETPOS, 0, 0)));
}

// Kind 4.

IMPLEMENT_DYNAMIC(ZTRenderMovieFrame, ZTRenderFrame)

ZTRenderMovieFrame::ZTRenderMovieFrame() : ZTRenderMovieFrame(4, IDS_MAKE_MOVIE_TITLE, IDD_RENDER_BAR_PLAIN, 0) {}

ZTRenderMovieFrame::ZTRenderMovieFrame(int kind, UINT titleId, UINT barTemplateId, UINT firstBarControlId)
    : ZTRenderFrame(kind, titleId, barTemplateId, firstBarControlId) {}

ZTRenderMovieFrame::~ZTRenderMovieFrame() = default;

// Creates the view first, so the frame has one even when there is no model view to freeze.
void ZTRenderMovieFrame::CreateOutputView() {
  view_ = new ZTMovieRenderView;
  ZTModelView* model = dynamic_cast<ZTModelView*>(views::CurrentViewRequests().ActiveModelView());
  if (!model) return;
  if (RenderDeviceIsReady()) {
    model->FreezeDisplay(1);
    // Records that the freeze really took place, since it is skipped when the render device isn't
    // ready.
    modelViewFrozen_ = true;
  }
  // On a palette screen the model view shows the plain background while the movie renders.
  HDC screen = ::GetDC(0);
  const bool paletted = (::GetDeviceCaps(screen, RASTERCAPS) & RC_PALETTE) != 0;
  ::ReleaseDC(0, screen);
  if (paletted && model->m_hWnd) {
    CRect client;
    model->GetClientRect(&client);
    std::uint16_t red = 0, green = 0, blue = 0;
    GetBackgroundColor(&red, &green, &blue);
    // Keeps the high byte of each 16-bit channel and packs them as red, green, blue from the top
    // down.
    model->FillRect(0, 0, client.Width(), client.Height(),
                    IntPair{static_cast<int32_t>((red >> 8) << 16 | (green >> 8) << 8 | (blue >> 8)), 0});
  }
}

// The cast is unchecked. It relies on CreateOutputView, which gives this frame and its derived
// kinds a ZTMovieRenderView. A null view stays null.
ZTMovieRenderView* ZTRenderMovieFrame::MovieView() const { return static_cast<ZTMovieRenderView*>(view_); }

void ZTRenderMovieFrame::ShowResult() {
  ThawModelView();
  if (view_) view_->EndTiming();
  ZTRenderFrame::ShowResult();
}

void ZTRenderMovieFrame::ScheduleRecode(UINT milliseconds) {
  if (!m_hWnd) return;
  KillTimer(kRecodeTimer);
  SetTimer(kRecodeTimer, milliseconds, nullptr);
}

void ZTRenderMovieFrame::OnFrameTimer(UINT_PTR id) {
  if (id != kRecodeTimer) return;
  KillTimer(kRecodeTimer);
  Recode();
}

// Stopping playback also closes the MCI device, which could otherwise still hold the movie file
// open while it is kept or discarded.
void ZTRenderMovieFrame::BeforeKeepOrDiscard() {
  ThawModelView();
  if (ZTMovieRenderView* view = MovieView()) view->StopPlayback();
}

int ZTRenderMovieFrame::PrepareFrameCache(int frameCount, int framesPerSecond, int firstHold, int lastHold) {
  ZTMovieRenderView* view = MovieView();
  return view ? view->BuildFrameCache(frameCount, framesPerSecond, firstHold, lastHold) : 0;
}

// Turns seconds into frames, dropping fractions before doubling. A range of 2.5 s at 15 frames per
// second gives 37 frames, and 74 when played both ways, not 75. A hold of 0.5 s becomes 7 timer
// ticks.
int ZTRenderMovieFrame::PrepareFrameCacheFromTiming(float rangeStart, float rangeEnd, unsigned framesPerSecond,
                                                    float firstHold, float lastHold, int bothWays) {
  int frames = static_cast<int>(std::trunc((rangeEnd - rangeStart) * static_cast<float>(framesPerSecond)));
  if (bothWays) frames *= 2;
  const int first = static_cast<int>(std::trunc(static_cast<float>(framesPerSecond) * firstHold));
  const int last = static_cast<int>(std::trunc(static_cast<float>(framesPerSecond) * lastHold));
  return PrepareFrameCache(frames, static_cast<int>(framesPerSecond), first, last);
}

int ZTRenderMovieFrame::SetFrameCount(int count) {
  ZTMovieRenderView* view = MovieView();
  return view ? view->SetFrameCount(count) : 0;
}

// Rounds as the cache version does: 1.3 s at 25 frames per second is 32 frames, or 64 both ways.
int ZTRenderMovieFrame::SetFrameCountFromTiming(float sceneLength, unsigned framesPerSecond, int bothWays) {
  int frames = static_cast<int>(std::trunc(static_cast<float>(framesPerSecond) * sceneLength));
  if (bothWays) frames *= 2;
  return SetFrameCount(frames);
}

// ShowResult comes first to thaw the model view and close the timing. The controls are enabled
// even if playback could not start.
void ZTRenderMovieFrame::PlayCachedFrames() {
  ShowResult();
  if (ZTMovieRenderView* view = MovieView()) view->StartFramePlayback();
  EnableBarControls(true);
}

void ZTRenderMovieFrame::PlayMovieFile(const char* path) {
  ShowResult();
  if (ZTMovieRenderView* view = MovieView()) view->OpenAndPlayMovie(path);
  EnableBarControls(true);
}

// Calling the timer handler directly drops any pending re-encode and runs Recode at once, without
// waiting for the timer.
void ZTRenderMovieFrame::SetMovieRewriter(std::unique_ptr<MovieRewriter> rewriter) {
  rewriter_ = std::move(rewriter);
  OnFrameTimer(kRecodeTimer);
}

// Kind 5.

IMPLEMENT_DYNAMIC(ZTRenderSequenceFrame, ZTRenderMovieFrame)

ZTRenderSequenceFrame::ZTRenderSequenceFrame()
    : ZTRenderMovieFrame(5, IDS_RENDER_SEQUENCE_TITLE, IDD_RENDER_BAR_SEQUENCE, 0) {}

// ShowResult thaws the model view after a finished render. This covers a window that closes before
// that point.
void ZTRenderSequenceFrame::OnFrameDestroy() { ThawModelView(); }

// Kind 6.

IMPLEMENT_DYNAMIC(ZTRenderMovieColorsFrame, ZTRenderMovieFrame)

ZTRenderMovieColorsFrame::ZTRenderMovieColorsFrame()
    : ZTRenderMovieFrame(6, IDS_MAKE_MOVIE_TITLE, IDD_RENDER_BAR_COLORS, IDC_RENDER_FIRST) {}

void ZTRenderMovieColorsFrame::OnBarCreated() { ColourCountBar::Setup(dialogBar_); }

void ZTRenderMovieColorsFrame::EnableBarControls(bool enable) {
  ZTRenderFrame::EnableBarControls(enable);
  EnableControl(dialogBar_, IDC_RENDER_COLORS_EDIT, enable);
  EnableControl(dialogBar_, IDC_RENDER_COLORS_SPIN, enable);
}

BOOL ZTRenderMovieColorsFrame::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_RENDER_COLORS_EDIT && HIWORD(wParam) == EN_CHANGE) {
    ColourCountBar::TakeEditText(dialogBar_);
    ScheduleRecode(kChangeDelay);
    return TRUE;
  }
  return ZTRenderMovieFrame::OnCommand(wParam, lParam);
}

BOOL ZTRenderMovieColorsFrame::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header && header->idFrom == IDC_RENDER_COLORS_SPIN && header->code == UDN_DELTAPOS) ScheduleRecode(kChangeDelay);
  return ZTRenderMovieFrame::OnNotify(wParam, lParam, result);
}

// Without a rewriter it stops after disabling the controls, which stay so until SetMovieRewriter
// supplies one and runs this again.
void ZTRenderMovieColorsFrame::Recode() {
  EnableBarControls(false);
  if (!rewriter_) return;
  if (ZTMovieRenderView* view = MovieView()) {
    // Playback must end before the rewrite, so that neither the timer nor the MCI device is using
    // the movie meanwhile. PlayCachedFrames then starts again from frame 0.
    view->StopPlayback();
    rewriter_->Rewrite(view, ColourCountBar::Read(dialogBar_));
  }
  PlayCachedFrames();
  EnableBarControls(true);
}

void ZTRenderMovieColorsFrame::OnFrameDestroy() { ColourCountBar::Store(dialogBar_); }
