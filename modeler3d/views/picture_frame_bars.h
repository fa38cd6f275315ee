// What the image view needs of the frame that hosts it: the two control
// bars (the zoom buttons and the bar below them) whose heights it adds when
// it sizes the frame to a picture.
#pragma once

class CWnd;

namespace views {

class PictureFrameBars {
 public:
  virtual ~PictureFrameBars() = default;
  // Bar 0 or 1; null when the frame has none there.
  virtual CWnd* PictureBar(int index) = 0;
};

}  // namespace views
