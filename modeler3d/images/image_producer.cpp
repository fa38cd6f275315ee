/*
 * Links images that supply pixels to images that receive them. Data is pulled from a source by
 * index, then pushed to one consumer by index or to all in the order they were added. Rows,
 * palettes and frame calls reach every consumer, while the drawing calls pass over those marked
 * rows-only. Production flags must be set before sources and consumers are attached, because they
 * are handed over at that moment and not sent again.
 */
#include "images/image_producer.h"

// The consumer and its cookie are appended together so that one index finds both. StartRows
// follows at once, with the bounds from the virtual GetBounds, so a subclass must know its bounds
// before consumers are attached. A consumer added twice is stored twice and gets every call twice.
void ImageProducer::AddConsumer(ImageBase* consumer, FlagWord cookie) {
  if (!consumer) return;
  consumers_.push_back(consumer);
  cookies_.push_back(cookie);
  Rect bounds;
  GetBounds(&bounds);
  consumer->StartRows(productionFlags_, &bounds);
}

// Both lists shrink together; popping only one would pair the remaining consumers with the wrong
// cookies. On an empty list nothing happens and the answer is 0.
int ImageProducer::RemoveLastConsumer() {
  if (!consumers_.empty()) {
    consumers_.pop_back();
    cookies_.pop_back();
  }
  return GetConsumerCount();
}

int ImageProducer::RemoveLastSource() {
  if (!sources_.empty()) sources_.pop_back();
  return GetSourceCount();
}

// The index is unsigned, so a negative number passed in becomes a huge one and fails the same
// range test.
ImageBase* ImageProducer::GetConsumer(unsigned i) { return i < consumers_.size() ? consumers_[i] : nullptr; }

void ImageProducer::AddSource(ImageBase* source) {
  if (!source) return;
  sources_.push_back(source);
  // The source gets the flags as they are now; a later SetProductionFlags does not reach it.
  source->SetSourceFlags(productionFlags_);
}

ImageBase* ImageProducer::GetSource(unsigned i) { return i < sources_.size() ? sources_[i] : nullptr; }

// Ends the update on every consumer, rows-only ones included, so it belongs after the last row.
void ImageProducer::NotifyConsumers() {
  ForAllConsumers([](ImageBase& c) { c.EndUpdate(); });
}

// The default is a 32767 by 32767 area from the origin; a subclass that knows its picture size
// overrides this.
void ImageProducer::GetBounds(Rect* out) { *out = Rect{0, 0, 0x7FFF, 0x7FFF}; }

// Forgets the links without calling the images; the production flags keep their value.
void ImageProducer::Reset() {
  sources_.clear();
  consumers_.clear();
  cookies_.clear();
}

// With no such source the format is still filled in, as 32-bit RGBA, so a caller can use it
// without a check.
void ImageProducer::GetSourceFormat(PixelFormat* out, unsigned i) {
  if (i < sources_.size()) {
    sources_[i]->GetPixelFormat(out);
  } else {
    *out = PixelFormat(pixel_code::kRgba32);
  }
}

// Null means there is no source i. Callers should read through the returned pointer and not assume
// that it equals buffer.
const uint8_t* ImageProducer::GetSourceRow(unsigned i, uint8_t* buffer, const Rect* rect, const PixelFormat* format) {
  return i < sources_.size() ? sources_[i]->GetRowSpan(buffer, rect, format) : nullptr;
}

const uint8_t* ImageProducer::GetSourceRowAt(unsigned i, uint8_t* buffer, int y, const PixelFormat* format) {
  return i < sources_.size() ? sources_[i]->GetRow(buffer, y, format) : nullptr;
}

// The indexed sends ignore the cookie, and an index out of range is silently dropped.
void ImageProducer::SendBeginUpdate(unsigned i, const Rect* rect) {
  if (i < consumers_.size()) consumers_[i]->BeginUpdate(rect);
}

void ImageProducer::PutRowTo(unsigned i, int y, const uint8_t* data, const PixelFormat* format) {
  if (i < consumers_.size()) consumers_[i]->PutRow(y, data, format);
}

void ImageProducer::PutRowSpanTo(unsigned i, const Rect* rect, const uint8_t* data, const PixelFormat* format) {
  if (i < consumers_.size()) consumers_[i]->PutRowSpan(rect, data, format);
}

void ImageProducer::BroadcastBeginUpdate(const Rect* rect) {
  ForAllConsumers([&](ImageBase& c) { c.BeginUpdate(rect); });
}

void ImageProducer::BroadcastSetPalette(Palette* palette) {
  ForAllConsumers([&](ImageBase& c) { c.SetPalette(palette); });
}

void ImageProducer::BroadcastBeginFrame(int mode) {
  ForAllConsumers([&](ImageBase& c) { c.BeginFrame(mode); });
}

// Every consumer is called, but only the answer of the last one added is returned; with no
// consumers it is 0.
int ImageProducer::BroadcastEndFrame() {
  int last = 0;
  ForAllConsumers([&](ImageBase& c) { last = c.EndFrame(); });
  return last;
}

void ImageProducer::BroadcastPutRow(int y, const uint8_t* data, const PixelFormat* format) {
  ForAllConsumers([&](ImageBase& c) { c.PutRow(y, data, format); });
}

void ImageProducer::BroadcastPutRowSpan(const Rect* rect, const uint8_t* data, const PixelFormat* format) {
  ForAllConsumers([&](ImageBase& c) { c.PutRowSpan(rect, data, format); });
}

void ImageProducer::AbortUpdate() {
  ForDrawingConsumers([](ImageBase& c) { c.AbortUpdate(); });
}
void ImageProducer::BeginDrawing() {
  ForDrawingConsumers([](ImageBase& c) { c.BeginDrawing(); });
}
void ImageProducer::EndDrawing() {
  ForDrawingConsumers([](ImageBase& c) { c.EndDrawing(); });
}
void ImageProducer::SetColor(int red, int green, int blue, int alpha) {
  ForDrawingConsumers([&](ImageBase& c) { c.SetColor(red, green, blue, alpha); });
}
void ImageProducer::MoveTo(int x, int y) {
  ForDrawingConsumers([&](ImageBase& c) { c.MoveTo(x, y); });
}
void ImageProducer::LineTo(int x, int y) {
  ForDrawingConsumers([&](ImageBase& c) { c.LineTo(x, y); });
}
void ImageProducer::DrawLine(int x1, int y1, int x2, int y2, IntPair colour) {
  ForDrawingConsumers([&](ImageBase& c) { c.DrawLine(x1, y1, x2, y2, colour); });
}
void ImageProducer::FillRect(int x1, int y1, int x2, int y2, IntPair colour) {
  ForDrawingConsumers([&](ImageBase& c) { c.FillRect(x1, y1, x2, y2, colour); });
}
void ImageProducer::Clear(IntPair colour) {
  ForDrawingConsumers([&](ImageBase& c) { c.Clear(colour); });
}
void ImageProducer::SetPixel(int x, int y, int red, int green, int blue) {
  ForDrawingConsumers([&](ImageBase& c) { c.SetPixel(x, y, red, green, blue); });
}
