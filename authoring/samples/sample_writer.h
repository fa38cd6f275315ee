// Writes the bundled sample presentation through the engine's own object
// model and writer, on a clock that the caller pins, so that every build
// writes the same bytes for the same writer.
#pragma once

#include <string>

namespace quendar_sample {

// Builds the sample (a master, a title slide, a slide of bullets and a
// picture, a slide of shapes that comes in by a transition) and saves it as
// `folder`/Sample.qsd. An empty string when done, else what failed.
std::string WriteSample(const std::string& folder);

// The sample with a fourth slide crowded with `items` small rectangles in
// rows, each filled with a colour of its own, saved as `path`. An empty
// string when done, else what failed.
std::string WriteCrowdedSample(const std::string& path, int items);

// The sample with copies of its slides after them, in turn, until it has
// `slides` slides, saved as `path`. An empty string when done, else what
// failed.
std::string WriteLongSample(const std::string& path, int slides);

// The blank presentation template (one master and one empty slide) saved as
// `folder`/Blank.qst. An empty string when done, else what failed.
std::string WriteBlankTemplate(const std::string& folder);

}  // namespace quendar_sample
