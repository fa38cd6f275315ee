// Geometric checks of outline regions and side faces for the bevel layers:
// edges of a region that cross each other, and a new face that crosses
// faces made before it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "animation/solid_faces.h"

// Non-zero when two edges of the region's loops cross or overlap (edges
// that only share an end point do not count).
int RegionSelfIntersects(const SolidFace* region);
// -5 when the face cuts through a face of the list (both straddle each
// other's plane and overlap along the planes' common line), else 0.
int CheckFaceCrossing(const SolidFace* face, const SolidFace* list);

// Non-zero when the face cuts through the other as CheckFaceCrossing
// judges it against a face of its list.
int FacesCutThrough(const SolidFace* face, const SolidFace* other);

// The faces made so far in one layer with their boxes, so that a new face
// is tested only against the faces near it. Given the space the faces will
// take and about how many there will be, the boxes are filed in a grid of
// cells over that space; without, every filed face is tried. A flat axis
// (0 to 2), one along which the faces all reach across the space, as a
// layer's side faces do along the outline's normal, is not split.
class FaceCrossingIndex {
 public:
  FaceCrossingIndex() = default;
  FaceCrossingIndex(const double lo[3], const double hi[3], std::size_t expected, int flat = -1);
  // CheckFaceCrossing against the filed faces. When it finds no crossing,
  // the numbers of the filed faces whose boxes meet the face's go to
  // overlapping when given.
  int Check(const SolidFace* face, std::vector<std::uint32_t>* overlapping = nullptr) const;
  // The face's number: the count of faces filed before it.
  std::uint32_t Add(const SolidFace* face);
  // Check, then files the face when it crosses none, its box worked out once.
  int CheckAndAdd(const SolidFace* face, std::vector<std::uint32_t>* overlapping = nullptr);
  std::uint32_t Count() const { return static_cast<std::uint32_t>(filed_.size()); }

 private:
  struct Filed {
    double lo[3], hi[3];
    const SolidFace* face;
  };
  struct CellRange {
    std::int32_t lo[3], hi[3];
  };
  static Filed Box(const SolidFace* face);
  // Against the faces in the cells, or every face without them.
  int CheckBox(const Filed& box, const CellRange* cells, std::vector<std::uint32_t>* overlapping) const;
  std::uint32_t File(const Filed& box);
  std::uint32_t File(const Filed& box, const CellRange* cells);
  // The cells the box covers; false without a grid, and for a box that
  // covers too many cells or is not finite, which is tried against every face.
  bool Cells(const Filed& box, CellRange* range) const;
  std::size_t CellAt(std::int32_t x, std::int32_t y, std::int32_t z) const {
    return (static_cast<std::size_t>(z) * static_cast<std::size_t>(count_[1]) + static_cast<std::size_t>(y)) *
               static_cast<std::size_t>(count_[0]) +
           static_cast<std::size_t>(x);
  }

  std::vector<Filed> filed_;
  double origin_[3] = {0, 0, 0};
  double perCell_[3] = {0, 0, 0};  // cells per unit along each axis
  std::int32_t count_[3] = {0, 0, 0};
  std::vector<std::uint32_t> heads_;  // one list of entries per cell
  struct Entry {
    std::uint32_t item, next;
  };
  std::vector<Entry> entries_;
  std::vector<std::uint32_t> wide_;  // faces filed in no cell, tried against every new face
  mutable std::vector<std::uint32_t> seen_;
  mutable std::uint32_t stamp_ = 0;
};
