// Where a picture map lies on the screen and how screen points turn into
// map coordinates: the map area of a picture fitted to the viewport, the
// view window and crop kept in the map's link record, the map frame set up
// from them, and the summary bits a map adds to its objects.
#pragma once

#include <cstdint>
#include <span>

#include "geometry/link_records.h"
#include "images/image_types.h"

class ImageSource;

struct MapFrame {
  Rect frame;    // screen pixels of the picture's first and last column and row
  Rect crop;     // how far the cropped picture's edges lie inside the frame
  float origin[2];
  double size[2];
  Rect area;     // the map's area on the screen as last computed
};
extern MapFrame CurrentMapFrame;

// Map coordinates strictly inside +-0.00001525 become exactly 0.
double SnapMapCoordinate(double c);

// The map area of the picture fitted to the viewport (fit mode 0 trims the
// viewport to the picture's shape, 1 lets the picture overhang it), and the
// window: the area in fit mode 0, else the viewport's extent.
void ComputeMapArea(Rect* area, Rect* window, ImageSource* picture);
// The viewport's extent relative to the area (16.16, bit 31 clear) and the
// crop window (area plus offsets) in units of 1/65535 of the area.
void StoreMapWindow(LinkRecord& record, const Rect& area, const Rect& cropOffsets);
// The four view corners normalised to the area.
void QuadCornersToRecord(const Rect& area, const float corners[8], float out[8]);

// The quad of a map being applied (view pixels) and its bounds: the
// smallest x and y, the width and height, the viewport's right and bottom
// and the four extremes divided by them.
struct MapQuad {
  float corners[8];
  float minX, minY, width, height;
  double right, bottom;
  double extremes[4];  // smallest x, smallest y, largest x, largest y over right or bottom
};
extern MapQuad CurrentMapQuad;
void ComputeQuadBounds();
// The frame of a W x H picture from the record's window (and crop).
void SetMapFrameFromRecord(const LinkRecord& record, int width, int height, bool crop);
// The same with the display's size and the crop.
void SetMapFrameForDisplay(const LinkRecord& record);
// Frame size and origin from the map area last computed.
void SetMapFrameFromArea();
void ScreenToMap(double* x, double* y);
void MapToScreen(double* u, double* v);
// The position of key among count entries of the link-index table from
// first; 0xFFFF when absent or count is 0.
std::uint16_t FindLinkPosition(std::uint16_t key, std::int32_t first, std::int32_t count);
// The summary bits that a map record adds to its objects.
std::uint16_t MapSummaryBits(const LinkRecord& record);
// 1 + the object-level picture maps (bit 18, group bit 15 equal to the
// flag) among the model-wide entries of the model's link list.
int CountModelMaps(std::int16_t model, bool group);
