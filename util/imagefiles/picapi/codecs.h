// The adapter's codecs: each reads a whole file held in memory into the
// request, or writes the request's picture into bytes.
#pragma once

#include <qndul50/picapi.h>

#include <span>
#include <vector>

namespace picapi {

// Results are image-file result codes (BXIR_*).
LONG ReadPng(std::span<const BYTE> data, bxImageRequest& request);
LONG WritePng(const bxImageRequest& request, std::vector<BYTE>& out);
LONG ReadJpeg(std::span<const BYTE> data, bxImageRequest& request);
LONG WriteJpeg(const bxImageRequest& request, std::vector<BYTE>& out);
LONG ReadTiff(std::span<const BYTE> data, bxImageRequest& request);
LONG WriteTiff(const bxImageRequest& request, std::vector<BYTE>& out);

}  // namespace picapi
