// Conversion of pictures between depths and compressions.
#include "dib/dib_block.h"

#include <qndul50/colorreduce.h>
#include <qndul50/dcutil.h>
#include <qndul50/halftone.h>

#include <platform/gdi/drawing_objects.h>

using namespace qnd::dib;

namespace {

// An ordinary uncompressed 24-bit picture comes back as it is. Anything else, including 24-bit
// pictures with a core or reference header, is drawn at natural size into a DIB section whose
// picture is then handed over.
bxPackedDib To24(bxPackedDib dib, const Layout& l) {
  if (l.bpp == 24 && l.compression == BI_RGB && !l.core() && !l.ref()) return dib;
  uiBitmapDCRecord record{};
  record.width = l.width;
  record.height = l.height;
  if (!uiBitmapDC(0, UIBDC_SETUP | UIBDC_DIBSECTION, &record)) return nullptr;
  bxBltParams params{};
  params.flags = BXBLT_NATURAL;
  params.dc = record.dc;
  params.dib = dib;
  bxBltDIB(&params);
  uiBitmapDC(0, UIBDC_RELEASE | UIBDC_MAKEDIB, &record);
  return record.dib;
}

// Returning the source itself means that it has more than 256 colours and stays unconverted, while
// null means a failure. Both paths after the start end the reduction context.
bxPackedDib ExactPalette(bxPackedDib dib) {
  bxColorReduce* context = bxStartColorReduce();
  if (!context) return dib;
  bxAddColorReduceDib(context, dib);
  const LONG colors = bxEstimateColorReduce(context, 1);
  if (colors > 256) {
    bxEndColorReduce(context, 0);
    return dib;
  }
  const HPALETTE palette = bxEndColorReduce(context, colors);
  bxPackedDib result = palette ? bxDib24toDib8(dib, nullptr, palette, FALSE) : nullptr;
  if (palette) DeleteObject(palette);
  return result;
}

// The order decides when several flags are set: 24 bits wins over everything, and 8 bits wins over
// the exact palette. Compressed or core-header pictures that pass the first two tests are returned
// unchanged.
bxPackedDib Converted(bxPackedDib dib, HPALETTE palette, DWORD flags) {
  const Layout l = *LayoutOf(dib);
  if (flags & BXCONV_TO24) return To24(dib, l);
  if (l.rle() && (flags & BXCONV_EXPAND)) {
    bxPackedDib expanded = bxCreateCompatibleDIB(dib, l.width, l.height);
    if (expanded && !dibPlayRLEDib(expanded, dib, TRUE)) {
      bxFreeDibBlock(expanded);
      expanded = nullptr;
    }
    return expanded;
  }
  if (l.compression != BI_RGB || l.core()) return dib;
  if (l.bpp == 8 && (flags & BXCONV_HALFTONE)) {
    UINT usage = DIB_RGB_COLORS;
    // Without a palette the dither writes real colours into the table, so the usage it reports can
    // be dropped.
    return dib8DitherToHalftone(dib, 0, l.width, l.height, &usage);
  }
  if (l.bpp > 8 && (flags & BXCONV_TO8)) return bxDib24toDib8(dib, nullptr, palette, (flags & BXCONV_DITHER) != 0);
  if (l.bpp > 8 && (flags & BXCONV_EXACT)) return ExactPalette(dib);
  return dib;
}

}  // namespace

// Unless told to keep it, the source is freed whenever a different result comes back, and also
// when the conversion fails without BXCONV_SOURCEONFAIL. Callers must therefore compare the result
// with the source before touching the source again.
extern "C" bxPackedDib bxConvertDib(bxPackedDib dib, HPALETTE palette, DWORD flags) {
  if (!bxDIBAccessPTR(dib, FALSE)) return nullptr;
  bxPackedDib result = Converted(dib, palette, flags);
  if (result == dib) return dib;
  if (!result && (flags & BXCONV_SOURCEONFAIL)) return dib;
  if (!(flags & BXCONV_KEEPSOURCE)) bxFreeDibBlock(dib);
  return result;
}
