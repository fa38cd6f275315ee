// The program-wide producer through which the editing overlay draws into the
// views, with the line colour it remembers.
#pragma once

#include <cstdint>

#include "images/image_producer.h"

class DisplayProducer final : public ImageProducer {
 public:
  // Overlay drawing only; there are no rows to produce.
  int Produce() override { return 0; }
};

DisplayProducer& TheDisplayProducer();

// The display's height, against which y is flipped (height - y - 1).
extern int DisplayHeight;
// While set, nothing is drawn on the display.
extern std::uint8_t DisplayDrawingOff;
// The last line colour: four 16-bit values.
extern std::uint16_t LineColor16[4];

// Sets the colour of every consumer of the display producer and remembers it.
void SetLineColor(std::uint16_t red, std::uint16_t green, std::uint16_t blue, std::uint16_t fourth);
void DisplayMoveTo(int x, int y);
void DisplayLineTo(int x, int y);
