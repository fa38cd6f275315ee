#include "frame/zoom_text.h"

#include <gtest/gtest.h>

namespace {

TEST(ZoomText, PercentsAndTenths) {
  const struct {
    LONG perMille;
    const char* text;
  } cases[] = {{1000, "100%"}, {333, "33.3%"}, {0, ""}, {500, "50%"}, {1255, "125.5%"}, {4000, "400%"}};
  for (const auto& c : cases) EXPECT_EQ(FormatZoomText(c.perMille), c.text) << c.perMille;
}

}  // namespace
