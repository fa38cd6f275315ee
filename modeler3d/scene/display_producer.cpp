/*
 * Passes line colour and line drawing to one shared producer, created on first use, and mirrors y
 * on the way: with a DisplayHeight of 200, y 0 becomes 199.
 */
#include "scene/display_producer.h"

int DisplayHeight = 0;
std::uint8_t DisplayDrawingOff = 0;
std::uint16_t LineColor16[4] = {0, 0, 0, 0};

DisplayProducer& TheDisplayProducer() {
  static DisplayProducer producer;
  return producer;
}

void SetLineColor(std::uint16_t red, std::uint16_t green, std::uint16_t blue, std::uint16_t fourth) {
  LineColor16[0] = red;
  LineColor16[1] = green;
  LineColor16[2] = blue;
  LineColor16[3] = fourth;
  TheDisplayProducer().SetColor(red, green, blue, fourth);
}

void DisplayMoveTo(int x, int y) { TheDisplayProducer().MoveTo(x, DisplayHeight - y - 1); }

void DisplayLineTo(int x, int y) { TheDisplayProducer().LineTo(x, DisplayHeight - y - 1); }
