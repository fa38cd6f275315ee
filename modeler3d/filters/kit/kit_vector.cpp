/*
 * Packs drawing calls into parameter blocks and plays them to the host's device driver. The first
 * BeginPicture opens the device; after that each call builds its block and goes through Run, which
 * fills in the common header. Once the driver refuses or the progress callback asks to stop,
 * stopped_ stays set and Run sends nothing more. Finish ends an open picture and closes the
 * device, while the destructor sends the last request whenever the device was opened, even after a
 * stop.
 */
#include "kit_vector.h"

#include <cstdio>

#include "images/host_files.h"
#include "kit_raster.h"

namespace fa = filter_abi;

KitVectorPlayer::~KitVectorPlayer() {
  if (opened_) call_.driver->importEntry(nullptr, -1, nullptr);
}

bool KitVectorPlayer::Open() {
  if (opened_) return !stopped_;
  fa::CgiOpenBlock open{};
  open.replySize = 256;
  open.secondSize = 64;
  open.driver = call_.driver;
  int32_t description[fa::kDescriptionEntries] = {};
  open.description = description;
  // A reply of 300 leaves opened_ false, so the destructor sends nothing for a device that never
  // opened.
  if (call_.driver->importEntry(nullptr, 0, &open) == 300) return !(stopped_ = true);
  opened_ = true;
  return Run(1);
}

// The block must already hold the header; the length written counts only the parameter bytes after
// it.
bool KitVectorPlayer::Run(int32_t code, std::vector<uint8_t>& block) {
  if (stopped_) return false;
  fa::Write<int32_t>(block.data(), fa::kCgiCode, code);
  fa::Write<uint32_t>(block.data(), fa::kCgiLength, static_cast<uint32_t>(block.size() - fa::kCgiParams));
  fa::Write<uintptr_t>(block.data(), fa::kCgiUserData, call_.userData);
  // Only -1 counts as a refusal; other replies let the picture go on.
  if (call_.driver->importEntry(nullptr, 2, block.data()) == -1) stopped_ = true;
  // The progress callback hears of the work now and then, and may stop it.
  const fa::FilterDriverBlock* d = call_.driver;
  if (!stopped_ && ++played_ % 256 == 0 && d->progress && d->progress(d->status, 0, 0, played_, 0, 0, 0) != 0)
    stopped_ = true;
  return !stopped_;
}

bool KitVectorPlayer::Run(int32_t code) {
  std::vector<uint8_t> block(fa::kCgiParams);
  return Run(code, block);
}

bool KitVectorPlayer::BeginPicture(double x1, double y1, double x2, double y2) {
  if (!Open()) return false;
  // A picture still open is ended first, so pictures never nest.
  if (inPicture_ && !EndPicture()) return false;
  std::vector<uint8_t> extent(fa::kCgiParams + 48);
  fa::Write<double>(extent.data(), 16, x1);
  fa::Write<double>(extent.data(), 24, y1);
  fa::Write<double>(extent.data(), 40, x2);
  fa::Write<double>(extent.data(), 48, y2);
  inPicture_ = Run(3) && Run(518, extent) && Run(4);
  haveLine_ = haveFill_ = haveText_ = false;
  return inPicture_;
}

bool KitVectorPlayer::EndPicture() {
  if (!inPicture_) return !stopped_;
  // Cleared before the call, so a second EndPicture sends nothing.
  inPicture_ = false;
  return Run(5);
}

// Each record holds x, y and an edge flag. Flags are 1 except the last, which takes lastEdge:
// three points with 3 give 1, 1, 3.
std::vector<uint8_t> KitVectorPlayer::Points(std::span<const KitPoint> points, int16_t lastEdge) {
  std::vector<uint8_t> block(fa::kCgiParams + points.size() * fa::kPointRecordSize);
  size_t at = fa::kCgiParams;
  for (size_t i = 0; i < points.size(); ++i, at += fa::kPointRecordSize) {
    fa::Write<double>(block.data(), at, points[i].x);
    fa::Write<double>(block.data(), at + 8, points[i].y);
    fa::Write<int16_t>(block.data(), at + 16, i + 1 == points.size() ? lastEdge : 1);
  }
  return block;
}

bool KitVectorPlayer::Polyline(std::span<const KitPoint> points) {
  // Too few points draw nothing, which is no failure.
  if (points.size() < 2) return !stopped_;
  std::vector<uint8_t> block = Points(points, 1);
  return Run(1025, block);
}

bool KitVectorPlayer::Polygon(std::span<const KitPoint> points) {
  if (points.size() < 3) return !stopped_;
  std::vector<uint8_t> block = Points(points, 1);
  return Run(1031, block);
}

// All outlines share one block, and the flag 3 on a last point shows where each ends: outlines of
// 4 and 3 points give 1, 1, 1, 3, 1, 1, 3.
bool KitVectorPlayer::PolygonSet(const std::vector<std::vector<KitPoint>>& outlines) {
  std::vector<uint8_t> block(fa::kCgiParams);
  for (const auto& outline : outlines) {
    if (outline.size() < 3) continue;
    std::vector<uint8_t> points = Points(outline, 3);
    block.insert(block.end(), points.begin() + fa::kCgiParams, points.end());
  }
  if (block.size() == fa::kCgiParams) return !stopped_;
  return Run(1032, block);
}

bool KitVectorPlayer::Text(KitPoint origin, const std::string& characters) {
  if (characters.empty()) return !stopped_;
  // The characters start at byte 48, with their count at 44 and no terminator.
  std::vector<uint8_t> block(48 + characters.size());
  fa::Write<double>(block.data(), 16, origin.x);
  fa::Write<double>(block.data(), 24, origin.y);
  fa::Write<int16_t>(block.data(), 40, 1);
  fa::Write<uint32_t>(block.data(), 44, static_cast<uint32_t>(characters.size()));
  std::copy(characters.begin(), characters.end(), block.begin() + 48);
  return Run(1028, block);
}

bool KitVectorPlayer::Colour(int32_t code, KitColour colour, KitColour* held) {
  std::vector<uint8_t> block(fa::kCgiParams + 4);
  block[16] = colour.red;
  block[17] = colour.green;
  block[18] = colour.blue;
  *held = colour;
  return Run(code, block);
}

// Colours go to the driver only when they change.
bool KitVectorPlayer::LineColour(KitColour colour) {
  // The flag matters for the first colour: line_ starts as black, so a first black would otherwise
  // be taken as already sent. BeginPicture clears it, so each picture sends its colours anew.
  if (haveLine_ && colour == line_) return !stopped_;
  haveLine_ = true;
  return Colour(1309, colour, &line_);
}

bool KitVectorPlayer::FillColour(KitColour colour) {
  if (haveFill_ && colour == fill_) return !stopped_;
  haveFill_ = true;
  return Colour(1303, colour, &fill_);
}

bool KitVectorPlayer::TextColour(KitColour colour) {
  if (haveText_ && colour == text_) return !stopped_;
  haveText_ = true;
  return Colour(1294, colour, &text_);
}

bool KitVectorPlayer::CharacterHeight(double height) {
  std::vector<uint8_t> block(fa::kCgiParams + 8);
  fa::Write<double>(block.data(), 16, height);
  return Run(1295, block);
}

bool KitVectorPlayer::TextFont(const std::string& name) {
  std::vector<uint8_t> block(20 + name.size());
  fa::Write<int32_t>(block.data(), 16, static_cast<int32_t>(name.size()));
  std::copy(name.begin(), name.end(), block.begin() + 20);
  return Run(1533, block);
}

int KitVectorPlayer::Finish() {
  // Results are not checked here because Run records any refusal in stopped_. If nothing was ever
  // opened, nothing is sent and the answer is kOk.
  if (!stopped_ && opened_) {
    EndPicture();
    Run(2);
  }
  return stopped_ ? kit_result::kStopped : kit_result::kOk;
}

bool KitReadFile(const char* path, std::vector<uint8_t>* bytes) {
  FILE* file = std::fopen(HostFileName(path).c_str(), "rb");
  if (!file) return false;
  // Old contents go only once the file is open; an empty file gives true and no bytes.
  bytes->clear();
  uint8_t chunk[65536];
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) bytes->insert(bytes->end(), chunk, chunk + n);
  std::fclose(file);
  return true;
}
