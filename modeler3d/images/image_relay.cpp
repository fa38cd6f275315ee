/*
 * Forwards what an image receives to a list of consumers. Incoming rows go to the subclass's
 * ProcessRow, which sends its results on through RelayPutNextRow. The end of an update is not
 * forwarded by itself: the subclass calls RelayEndUpdate once its last row is out. Drawing calls
 * skip consumers with cookie bit 0x20, while rows and frame calls reach all.
 */
#include "images/image_relay.h"

#include "images/render_switches.h"

// A fixed size, whatever the consumers or the incoming rows measure.
void ImageRelay::GetSize(int size[2]) {
  size[0] = 640;
  size[1] = 480;
}

int ImageRelay::BeginUpdate(const Rect* rect) {
  for (ImageBase* c : consumers_) c->BeginUpdate(rect);
  return 0;
}

// Consumers are not told here, since a subclass may still hold rows to send.
int ImageRelay::EndUpdate() { return 0; }

int ImageRelay::BeginFrame(int mode) {
  for (ImageBase* c : consumers_) c->BeginFrame(mode);
  return 0;
}

int ImageRelay::EndFrame() {
  for (ImageBase* c : consumers_) c->EndFrame();
  return 0;
}

// The row number is dropped, so rows must arrive in production order.
void ImageRelay::PutRow(int, const uint8_t* row, const PixelFormat* format) { ProcessRow(row, format); }

// Spans are ignored while banded rendering is on; otherwise each is processed as a row and its
// rectangle is dropped.
void ImageRelay::PutRowSpan(const Rect*, const uint8_t* row, const PixelFormat* format) {
  if (!BandedRenderingOn()) ProcessRow(row, format);
}

void ImageRelay::AbortUpdate() { RelayAbortUpdate(); }
void ImageRelay::BeginDrawing() { RelayBeginDrawing(); }
void ImageRelay::EndDrawing() { RelayEndDrawing(); }

void ImageRelay::GetOutputBounds(Rect*) {}

void ImageRelay::RelayBeginDrawing() {
  ForDrawingConsumers([](ImageBase& c) { c.BeginDrawing(); });
}
void ImageRelay::RelayEndDrawing() {
  ForDrawingConsumers([](ImageBase& c) { c.EndDrawing(); });
}
void ImageRelay::RelayAbortUpdate() {
  ForDrawingConsumers([](ImageBase& c) { c.AbortUpdate(); });
}
// Coordinates go out unchanged, so a subclass that changes the picture size maps them before
// calling this, as ImageResampler does.
void ImageRelay::RelayFillRect(int x1, int y1, int x2, int y2, IntPair colour) {
  ForDrawingConsumers([&](ImageBase& c) { c.FillRect(x1, y1, x2, y2, colour); });
}
void ImageRelay::RelayClear(IntPair colour) {
  ForDrawingConsumers([&](ImageBase& c) { c.Clear(colour); });
}
void ImageRelay::RelaySetColor(int red, int green, int blue, int alpha) {
  ForDrawingConsumers([&](ImageBase& c) { c.SetColor(red, green, blue, alpha); });
}
void ImageRelay::RelayMoveTo(int x, int y) {
  ForDrawingConsumers([&](ImageBase& c) { c.MoveTo(x, y); });
}
void ImageRelay::RelayLineTo(int x, int y) {
  ForDrawingConsumers([&](ImageBase& c) { c.LineTo(x, y); });
}
void ImageRelay::RelaySetPixel(int x, int y, int red, int green, int blue) {
  ForDrawingConsumers([&](ImageBase& c) { c.SetPixel(x, y, red, green, blue); });
}

// Flags and output bounds are handed over here, so a subclass must have both set before a consumer
// is attached.
void ImageRelay::AddConsumer(ImageBase* consumer, FlagWord cookie) {
  if (!consumer) return;
  consumers_.push_back(consumer);
  cookies_.push_back(cookie);
  Rect bounds;
  GetOutputBounds(&bounds);
  consumer->StartRows(productionFlags_, &bounds);
}

void ImageRelay::RelayPutNextRow(const uint8_t* row, const PixelFormat* format) {
  for (ImageBase* c : consumers_) c->PutNextRow(row, format);
}

void ImageRelay::RelayEndUpdate() {
  for (ImageBase* c : consumers_) c->EndUpdate();
}
