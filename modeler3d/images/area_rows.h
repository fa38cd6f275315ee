// One area of a frame as a consumer of the frame's rows: a renderer sends
// rows placed in the whole frame, the picture behind holds only the area's
// part of them, from its own top left corner.
#pragma once

#include "images/image_base.h"

class AreaRows final : public ImageBase {
 public:
  // (left, top): the area's corner in the frame's rows; the area is as
  // large as the picture.
  AreaRows(ImageBase* picture, int left, int top) : picture_(picture), left_(left), top_(top) {}

  void GetSize(int size[2]) override { picture_->GetSize(size); }
  void StartRows(int flags, const Rect* bounds) override;
  int BeginUpdate(const Rect* rect) override;
  int SetPalette(Palette* palette) override { return picture_->SetPalette(palette); }
  int EndUpdate() override { return picture_->EndUpdate(); }
  int BeginFrame(int mode) override { return picture_->BeginFrame(mode); }
  int EndFrame() override { return picture_->EndFrame(); }
  void PutRow(int y, const uint8_t* row, const PixelFormat* format) override;
  void PutRowSpan(const Rect* rect, const uint8_t* row, const PixelFormat* format) override;
  void AbortUpdate() override { picture_->AbortUpdate(); }
  void Clear(IntPair colour) override { picture_->Clear(colour); }
  void HandleMessage(PointerArray* message) override { picture_->HandleMessage(message); }
  int AskUser(PointerArray2* question) override { return picture_->AskUser(question); }
  void ShowProgress(PointerArray3* progress) override { picture_->ShowProgress(progress); }

 private:
  // A frame rectangle in the picture's pixels, cut to the picture.
  Rect Placed(const Rect& frame);

  ImageBase* picture_;
  int left_;
  int top_;
};
