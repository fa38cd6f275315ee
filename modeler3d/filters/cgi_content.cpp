/*
 * Builds a picture tree and a raster image from a stream of function blocks. Each callback finds
 * the builder through its block, reads parameters at fixed offsets, and attaches an element to the
 * container on top of the builder's stack. Begin callbacks push a container and End callbacks pop
 * it, so they must come in matching pairs. Cell arrays and raster headers instead fill one image
 * held by the builder, and only in raster mode. The device state is shared by the callbacks, and
 * DrawingPrimitive checks it to ignore headers inside a figure.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "filters/cell_array_image.h"
#include "filters/cgi_callbacks.h"
#include "filters/cgi_driver.h"
#include "filters/meta_picture_builder.h"

namespace fa = filter_abi;

namespace {

using namespace device_state;

// Truncation toward zero held to the 32-bit range (NaN gives 0).
int64_t Trunc(double value) {
  // NaN is the one value not equal to itself.
  if (!(value == value)) return 0;
  // Clamped before the cast, since casting a double that the integer cannot hold is undefined;
  // 1e300 gives 2147483647.
  return static_cast<int64_t>(std::clamp(value, -2147483648.0, 2147483647.0));
}

// Reads six doubles in 48 bytes; one that lies outside the block reads as 0.
MetaCorners CornersAt(const CgiBlock& block, size_t offset) {
  MetaCorners c;
  c.x1 = block.Get<double>(offset);
  c.y1 = block.Get<double>(offset + 8);
  c.z1 = block.Get<double>(offset + 16);
  c.x2 = block.Get<double>(offset + 24);
  c.y2 = block.Get<double>(offset + 32);
  c.z2 = block.Get<double>(offset + 40);
  return c;
}

// Null while a segment, figure or text group is on top, so extent and viewport settings met there
// do not reach the picture.
MetaPicture* OpenPicture(MetaPictureBuilder* builder) {
  return builder ? dynamic_cast<MetaPicture*>(builder->TopContainer()) : nullptr;
}

// A record holds two doubles and a 16-bit edge flag at byte 16, and records are 24 bytes apart.
MetaPointRecord PointAt(const CgiBlock& block, size_t offset) {
  MetaPointRecord point;
  point.x = block.Get<double>(offset);
  point.y = block.Get<double>(offset + 8);
  point.edge = block.Get<int16_t>(offset + 16);
  return point;
}

// Points of a point list: the parameter length divided by 24, within the block.
int PointCount(const CgiBlock& block) {
  // The size test keeps the unsigned subtraction from wrapping. A declared length of 72 means 3
  // points, but with 60 bytes present only 2 are taken.
  const size_t fit = block.Size() > fa::kCgiParams ? (block.Size() - fa::kCgiParams) / fa::kPointRecordSize : 0;
  return static_cast<int>(std::min<size_t>(block.Length() / fa::kPointRecordSize, fit));
}

void Fail() { SetCgiFailureCode(18176); }

// A new image for the bits per pixel with a raster of the corners; none
// (with the failure code set) when the bits have no image class, the
// corners are flat or the raster cannot be had.
std::unique_ptr<CellArrayImage> NewRasterImage(MetaPictureBuilder* builder, int64_t bits, int64_t columns,
                                               int64_t rows, double px, double py, double qx, double qy) {
  // Tested while still 64 bits wide, so a huge value cannot be narrowed into a valid one.
  std::unique_ptr<CellArrayImage> image =
      bits <= 32 ? CreateCellArrayImage(static_cast<int>(bits), builder->SourceName().c_str()) : nullptr;
  const int64_t stride = RasterBuffer::Stride(bits, columns);
  // Corners are compared after truncation, so y values of 10.2 and 10.9 count as flat and fail.
  if (!image || stride == 0 || rows <= 0 || rows > 0xFFFFFF || Trunc(py) == Trunc(qy) || py == qy) {
    Fail();
    return nullptr;
  }
  auto raster = std::make_unique<RasterBuffer>(stride, rows);
  if (!raster->IsValid()) {
    Fail();
    return nullptr;
  }
  raster->SetBitsPerPixel(static_cast<int32_t>(bits));
  raster->SetWidth(static_cast<int32_t>(columns));
  raster->SetHeight(static_cast<int32_t>(rows));
  raster->SetFirstCorner(px, py);
  raster->SetSecondCorner(qx, qy);
  // The image takes ownership of the raster.
  image->SetRaster(std::move(raster));
  return image;
}

void CopyRow(RasterBuffer& raster, int64_t row, const uint8_t* cells, int64_t cellStride) {
  // Rows that fall outside the raster are dropped, which lets CellArray pass computed positions
  // without checking them.
  if (row < 0 || row >= std::min(raster.Height(), raster.Rows())) return;
  std::memcpy(raster.RowAddress(static_cast<int32_t>(row), 0), cells,
              static_cast<size_t>(std::min<int64_t>(cellStride, raster.RowStride())));
}

}  // namespace

void BeginPicture(const CgiBlock& block) {
  // Set even when there is no builder, so the state follows the stream regardless.
  SetDeviceStateValue(kInPicture);
  MetaPictureBuilder* builder = block.Builder();
  if (!builder) return;
  auto picture = std::make_unique<MetaPicture>();
  // Taken before the move below empties the pointer; the builder owns the picture and the stack
  // refers to it.
  MetaPicture* kept = picture.get();
  builder->AddTopLevel(std::move(picture));
  builder->PushContainer(kept);
}

void EndPicture(const CgiBlock& block) {
  if (MetaPictureBuilder* builder = block.Builder()) builder->PopContainer();
  SetDeviceStateValue(kPictureEnded);
}

void BeginSegment(const CgiBlock& block) {
  MetaPictureBuilder* builder = block.Builder();
  if (!builder) return;
  // Attached to the current container first and then pushed, so later content goes inside the
  // segment until EndSegment.
  builder->PushContainer(builder->Attach(std::make_unique<MetaSegment>(block.Get<int32_t>(16))));
}

void EndSegment(const CgiBlock& block) {
  if (MetaPictureBuilder* builder = block.Builder()) builder->PopContainer();
}

void BeginFigure(const CgiBlock& block) {
  if (MetaPictureBuilder* builder = block.Builder())
    builder->PushContainer(builder->Attach(std::make_unique<MetaFigure>()));
  // While this state holds, DrawingPrimitive ignores raster headers.
  SetDeviceStateValue(kInFigure);
}

void EndFigure(const CgiBlock& block) {
  if (MetaPictureBuilder* builder = block.Builder()) builder->PopContainer();
  SetDeviceStateValue(kInBody);
}

void SetVdcExtent(const CgiBlock& block) {
  const MetaCorners corners = CornersAt(block, 16);
  const double values[6] = {corners.x1, corners.y1, corners.z1, corners.x2, corners.y2, corners.z2};
  // The device keeps the extent even when no picture is on top to record it.
  StoreVdcExtent(values);
  if (MetaPicture* picture = OpenPicture(block.Builder())) picture->extent = std::make_unique<MetaVdcExtent>(corners);
}

void SetDeviceViewport(const CgiBlock& block) {
  if (MetaPicture* picture = OpenPicture(block.Builder()))
    picture->viewport = std::make_unique<MetaDeviceViewport>(CornersAt(block, 16));
}

void SetViewportSpecMode(const CgiBlock& block) {
  if (MetaPicture* picture = OpenPicture(block.Builder()))
    picture->specMode = std::make_unique<MetaViewportSpecMode>(block.Get<int16_t>(16), block.Get<double>(24));
}

void Polyline(const CgiBlock& block) {
  MetaPictureBuilder* builder = block.Builder();
  if (!builder) return;
  const int count = PointCount(block);
  // The line is attached before its points are read, so a block without points still leaves an
  // empty line in the tree.
  MetaPolyline* line = builder->Attach(std::make_unique<MetaPolyline>(builder->LineColour(), count, builder));
  for (int i = 0; i < count; ++i) line->points.push_back(PointAt(block, fa::kCgiParams + fa::kPointRecordSize * i));
}

void Polygon(const CgiBlock& block) {
  MetaPictureBuilder* builder = block.Builder();
  if (!builder) return;
  MetaPolygon* polygon = builder->Attach(std::make_unique<MetaPolygon>(builder));
  const int count = PointCount(block);
  for (int i = 0; i < count; ++i) polygon->AddPoint(PointAt(block, fa::kCgiParams + fa::kPointRecordSize * i));
  polygon->fill = builder->FillColour();
}

// Splits one point list into several polygons at the edge flags. Flags 1, 1, 2, 1, 1, 3 give two
// polygons of three points each.
void PolygonSet(const CgiBlock& block) {
  MetaPictureBuilder* builder = block.Builder();
  if (!builder) return;
  MetaPolygonSet* set = builder->Attach(std::make_unique<MetaPolygonSet>());
  auto current = std::make_unique<MetaPolygon>(builder);
  current->fill = builder->FillColour();
  const int count = PointCount(block);
  for (int i = 0; i < count; ++i) {
    const MetaPointRecord point = PointAt(block, fa::kCgiParams + fa::kPointRecordSize * i);
    current->AddPoint(point);
    // Flag 2 or 3 marks the last point of a polygon, and a polygon enters the set at that point.
    if (point.edge == 2 || point.edge == 3) {
      set->AddChild(std::move(current));
      // The move left current empty, so a new polygon is needed before the next point.
      current = std::make_unique<MetaPolygon>(builder);
      current->fill = builder->FillColour();
    }
  }
}

void Text(const CgiBlock& block) {
  MetaPictureBuilder* builder = block.Builder();
  // A text needs a picture, segment or figure to go into.
  if (!builder || !builder->TopContainer() || dynamic_cast<MetaTextGroup*>(builder->TopContainer())) return;
  const uint32_t count = block.Get<uint32_t>(44);
  // Checked before anything is attached or taken from the builder, so a block too short for its
  // characters leaves both unchanged.
  if (!block.Has(48, count)) return;
  MetaTextGroup* group = builder->Attach(std::make_unique<MetaTextGroup>(builder));
  auto text = std::make_unique<MetaTextBlock>(group);
  // The font is copied, so a later font change does not alter text already built.
  if (builder->Font()) text->font = std::make_unique<MetaFontRecord>(*builder->Font());
  text->colour = builder->TextColour();
  group->path = builder->TakeTextPath();
  // Two calls in a row: the group gets the first result and the text block the second, so their
  // order matters.
  group->orientation = builder->TakePendingOrientation();
  text->ownOrientation = builder->TakePendingOrientation();
  group->alignment = builder->TakePendingAlignment();
  text->charHeight = builder->CharHeight();
  group->origin.x = block.Get<double>(16);
  group->origin.y = block.Get<double>(24);
  text->characters.assign(reinterpret_cast<const char*>(block.Data() + 48), count);
  group->AddChild(std::move(text));
  // A flag of 0 means more text follows. The group stays on the stack for AppendText, and another
  // Text is ignored until it is popped.
  if (block.Get<int16_t>(40) == 0) builder->PushContainer(group);
}

void AppendText(const CgiBlock& block) {
  MetaPictureBuilder* builder = block.Builder();
  // Text is appended only while a group left open by Text is on top.
  auto* group = builder ? dynamic_cast<MetaTextGroup*>(builder->TopContainer()) : nullptr;
  if (!group) return;
  const uint32_t count = block.Get<uint32_t>(20);
  if (!block.Has(24, count)) return;
  auto text = std::make_unique<MetaTextBlock>(group);
  if (builder->Font()) text->font = std::make_unique<MetaFontRecord>(*builder->Font());
  text->colour = builder->TextColour();
  text->ownOrientation = builder->TakePendingOrientation();
  text->charHeight = builder->CharHeight();
  text->characters.assign(reinterpret_cast<const char*>(block.Data() + 24), count);
  group->AddChild(std::move(text));
  // A flag of 1 marks the last part and closes the group.
  if (block.Get<int16_t>(16) == 1) builder->PopContainer();
}

// Copies a strip of cells into the builder's image, creating the image from this strip if there is
// none. Several strips can fill one image, each placed by its corners' y values.
void CellArray(const CgiBlock& block) {
  MetaPictureBuilder* builder = block.Builder();
  if (!builder) return;
  // Other modes just note that a raster exists and copy no cells.
  if (builder->Mode() != import_mode::kRaster) {
    builder->SetHasRaster();
    return;
  }
  const double px = block.Get<double>(fa::kCellP), py = block.Get<double>(fa::kCellP + 8);
  const double qx = block.Get<double>(fa::kCellQ), qy = block.Get<double>(fa::kCellQ + 8);
  const int64_t columns = block.Get<int32_t>(fa::kCellColumns);
  const int64_t rows = block.Get<int32_t>(fa::kCellRows);
  const int64_t precision = block.Get<int32_t>(fa::kCellPrecision);
  // The sign tells where the cells are and the magnitude is the depth: -8 means 8 bits a pixel
  // reached through a pointer, 8 means the cells lie in the block.
  const int64_t bits = std::llabs(precision);
  const int64_t stride = RasterBuffer::Stride(bits, columns);
  if (rows <= 0 || stride == 0) return;

  const uint8_t* cells = nullptr;
  int64_t cellRows = 0;
  if (precision < 0) {
    // The filter's own memory, as many rows as it names.
    if (!block.Has(fa::kCellData, sizeof(uintptr_t))) return;
    cells = reinterpret_cast<const uint8_t*>(block.Get<uintptr_t>(fa::kCellData));
    cellRows = cells ? rows : 0;
  } else if (block.Size() > fa::kCellData) {
    cells = block.Data() + fa::kCellData;
    // Only whole rows present in the block count: 1000 bytes at a stride of 100 give 10 rows even
    // if 20 are declared.
    cellRows = std::min<int64_t>(rows, static_cast<int64_t>(block.Size() - fa::kCellData) / stride);
  }

  // An image made earlier, by a raster header or a previous strip, is kept and filled further.
  if (!builder->GetCellArrayImage()) {
    std::unique_ptr<CellArrayImage> image = NewRasterImage(builder, bits, columns, rows, px, py, qx, qy);
    if (!image) return;
    builder->SetCellArrayImage(std::move(image));
  }
  RasterBuffer* raster = builder->GetCellArrayImage()->GetRaster();
  if (!raster || !cells) return;

  const double p0 = raster->FirstY(), q0 = raster->SecondY();
  const double low = std::min(p0, q0);
  const double span = std::fabs(q0 - p0);
  if (span == 0.0) return;
  // Raster rows per unit of y: 200 rows over a span of 100 give 2.
  const double scale = raster->Height() / span;
  int64_t used = 0;
  if (Trunc(qy) > Trunc(py)) {
    // With that scale and low at 0, a strip from y 25 to 50 fills 50 rows starting at row 50.
    const int64_t n = Trunc(static_cast<double>(std::llabs(Trunc(qy - py))) * scale);
    const int64_t start = Trunc(static_cast<double>(Trunc(py - low)) * scale);
    for (int64_t i = 0; i < n && used < cellRows; ++i, ++used) CopyRow(*raster, start + i, cells + used * stride, stride);
  } else {
    const int64_t a = Trunc(py - low), b = Trunc(qy - low);
    // A descending strip is filled downwards, one row per unit: from y 100 to 75 with low at 0,
    // the first cell row goes to row 99 and the last to row 75.
    for (int64_t r = a - 1; r >= b && used < cellRows; --r, ++used) CopyRow(*raster, r, cells + used * stride, stride);
  }
}

// Creates an empty raster image from a header, for later cell arrays to fill. The header's data
// follows a point list of variable length, so its offsets are computed from the point count.
void DrawingPrimitive(const CgiBlock& block) {
  if (block.Get<int32_t>(16) != fa::kRasterHeaderGdp) return;
  MetaPictureBuilder* builder = block.Builder();
  if (!builder || builder->Mode() != import_mode::kRaster || DeviceStateValue() == kInFigure) return;
  const int32_t points = block.Get<int32_t>(20);
  if (points < 2 || points > 0xFFFF) return;
  // Two points end at byte 72, where the 16-bit length stands; the data begins at 76.
  const size_t lengthAt = 24 + fa::kPointRecordSize * static_cast<size_t>(points);
  const uint16_t length = block.Get<uint16_t>(lengthAt);
  const size_t data = lengthAt + 4;
  // A length outside the block reads as 0 and is refused here too.
  if (length < 12 || !block.Has(data, 12)) return;
  const int64_t columns = block.Get<uint16_t>(data);
  const int64_t rows = block.Get<uint16_t>(data + 4);
  const int64_t bits = std::llabs(int64_t{block.Get<int32_t>(data + 8)});
  const MetaPointRecord first = PointAt(block, 24), second = PointAt(block, 24 + fa::kPointRecordSize);
  std::unique_ptr<CellArrayImage> image = NewRasterImage(builder, bits, columns, rows, first.x, first.y, second.x, second.y);
  if (!image) return;
  // The flag takes bytes 24 to 27 of the data, hence the length of 28. In a 24-bit image it makes
  // the fourth byte 255.
  if (length >= 28 && block.Get<int32_t>(data + 24) == 1) image->SetOrientation(1);
  builder->SetCellArrayImage(std::move(image));
}

void ColourTable(const CgiBlock& block) {
  MetaPictureBuilder* builder = block.Builder();
  const uint32_t length = block.Length();
  // The length counts four bytes ahead of the colours, and a smaller one would wrap in the
  // subtraction below.
  if (!builder || length < 4) return;
  const size_t fit = block.Size() > 20 ? (block.Size() - 20) / 3 : 0;
  // The smallest of the declared, present and possible colours: a length of 772 declares exactly
  // 256.
  const size_t count = std::min<size_t>({(length - 4) / 3, fit, 256});
  PaletteRef palette = PaletteRef::Make(0);
  // Entries past the count stay zero.
  std::memset(palette->entries, 0, sizeof palette->entries);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* rgb = block.Data() + 20 + i * 3;
    // The block has red first, while an entry takes blue first.
    palette->entries[i] = {rgb[2], rgb[1], rgb[0], 0};
  }
  palette->colourCount = static_cast<int>(count);
  // A table that comes before the image is left with the builder; one that comes after goes
  // straight to the image.
  if (FilterCodec* image = builder->GetCellArrayImage())
    image->SetColourTable(std::move(palette));
  else
    builder->SetColourTable(std::move(palette));
}
