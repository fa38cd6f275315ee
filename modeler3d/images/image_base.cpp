/*
 * Gives an image the do-nothing behaviour it falls back on for methods it does not override. The
 * bounds are the one piece of state: SetBounds stores them, and the default width and height are
 * computed from them. Clear works through the virtual GetSize and FillRect, so it follows whatever
 * the derived image does there.
 */
#include "images/image_base.h"

void ImageBase::StartRows(int, const Rect*) {}
void ImageBase::SetSourceFlags(int) {}
int ImageBase::BeginUpdate(const Rect*) { return 0; }
int ImageBase::SetPalette(Palette*) { return 0; }
// Non-zero, so a caller can tell a row that was not taken from a stored one, for which ImageBuffer
// answers 0.
int ImageBase::PutNextRow(const uint8_t*, const PixelFormat*) { return 3; }
int ImageBase::EndUpdate() { return 0; }
int ImageBase::BeginFrame(int) { return 0; }
int ImageBase::EndFrame() { return 0; }
void ImageBase::GetPixelFormat(PixelFormat* out) { *out = PixelFormat(pixel_code::kRgba32); }
const uint8_t* ImageBase::GetRow(uint8_t*, int, const PixelFormat*) { return nullptr; }
const uint8_t* ImageBase::GetRowSpan(uint8_t*, const Rect*, const PixelFormat*) { return nullptr; }
void ImageBase::PutRow(int, const uint8_t*, const PixelFormat*) {}
void ImageBase::PutRowSpan(const Rect*, const uint8_t*, const PixelFormat*) {}
// rect is read unconditionally and must not be null.
void ImageBase::SetBounds(const Rect* rect) { bounds_ = *rect; }
int ImageBase::GetWidth() { return bounds_.right - bounds_.left; }
int ImageBase::GetHeight() { return bounds_.bottom - bounds_.top; }
void ImageBase::AbortUpdate() {}
void ImageBase::BeginDrawing() {}
void ImageBase::EndDrawing() {}
void ImageBase::DrawLine(int, int, int, int, IntPair) {}
void ImageBase::FillRect(int, int, int, int, IntPair) {}

void ImageBase::Clear(IntPair colour) {
  int size[2] = {0, 0};
  GetSize(size);
  FillRect(0, 0, size[0], size[1], colour);
}

void ImageBase::SetColor(int, int, int, int) {}
void ImageBase::MoveTo(int, int) {}
void ImageBase::LineTo(int, int) {}
void ImageBase::SetPixel(int, int, int, int, int) {}
void ImageBase::BeginXorDrawing() {}
void ImageBase::EndXorDrawing() {}
void ImageBase::XorMoveTo(int, int) {}
void ImageBase::XorLineTo(int, int) {}
void ImageBase::AddFlarePoint(int, int, int, int) {}
void ImageBase::HandleMessage(PointerArray*) {}
int ImageBase::AskUser(PointerArray2*) { return 0; }
void ImageBase::ShowProgress(PointerArray3*) {}
double ImageBase::GetZoom() { return 0.0; }
