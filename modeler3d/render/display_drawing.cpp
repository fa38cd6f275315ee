/*
 * Passes single pixels to the active display producer and hands out the current line colour.
 */
#include "render/display_drawing.h"

#include "images/image_producer.h"
#include "render/pass_state.h"
#include "scene/display_producer.h"

void DisplaySetPixel(int x, int y, std::uint16_t red, std::uint16_t green, std::uint16_t blue) {
  if (!ActiveDisplayProducer) return;
  // At a height of 100, y 0 lands on row 99; 0xFFFF becomes 0xFF.
  ActiveDisplayProducer->SetPixel(x, DisplayProducerHeight() - y - 1, red >> 8, green >> 8, blue >> 8);
}

void GetLineColor(std::uint16_t* red, std::uint16_t* green, std::uint16_t* blue, std::uint16_t* fourth) {
  *red = LineColor16[0];
  *green = LineColor16[1];
  *blue = LineColor16[2];
  *fourth = LineColor16[3];
}
