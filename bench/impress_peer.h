// The OpenDocument side of the presentation benchmarks: the slides'
// pictures as PNG files, a presentation of the slides (200 unless asked)
// and a one-slide one made from them with python3-odf, and Impress's CPU
// seconds for converting each to itself or to PDF (a first run builds its
// profile). Needs QND_ODP_SCRIPT.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <qndul50/imagefiles.h>
#include <qndul50/picapi.h>
#include <qndul50/streams.h>

#include "presentation_fixture.h"
#include "program_time.h"

namespace impress_peer {

struct Impress {
  std::string dir;
  double whole = -1;
  double startup = -1;

  std::string format;

  // `slides` of the presentation fixture's kind, converted to `format` (a
  // presentation of its own, or "pdf" for a printout).
  explicit Impress(const std::string& name, int slides = presentation_fixture::kSlides,
                   const std::string& to = "odp")
      : dir("/tmp/" + name + ".impress." + std::to_string(getpid())), format(to) {
    std::filesystem::create_directories(dir + "/pictures");
    for (int s = 0; s < slides; ++s) {
      CHAR picture[32];
      std::snprintf(picture, sizeof picture, "/pictures/%03d.png", s);
      const std::string path = dir + picture;
      const LONG file = bxOpenEx(const_cast<char*>(path.c_str()), BXF_CREATE | BXF_READWRITE);
      bxImageRequest request{};
      request.format = BXIMG_PNG;
      request.dib = presentation_fixture::PictureBlock(s);
      bxSaveFileImage(file, &request);
      bxFreeDibBlock(request.dib);
      bxClose(file, nullptr);
    }
    const double made = ProgramCpuSeconds({"/usr/bin/python3", QND_ODP_SCRIPT, dir + "/talk.odp",
                                           std::to_string(slides), dir + "/pictures"}) +
                        ProgramCpuSeconds({"/usr/bin/python3", QND_ODP_SCRIPT, dir + "/one.odp", "1", dir + "/pictures"});
    if (made < 0) return;
    Convert("one.odp");
    startup = Convert("one.odp");
    whole = Convert("talk.odp");
  }
  ~Impress() { std::filesystem::remove_all(dir); }
  Impress(const Impress&) = delete;
  Impress& operator=(const Impress&) = delete;

  double Convert(const std::string& name) const {
    return ProgramCpuSeconds({"soffice", "-env:UserInstallation=file://" + dir + "/profile", "--headless", "--norestore",
                              "--convert-to", format, "--outdir", dir + "/out", dir + "/" + name});
  }
};

}  // namespace impress_peer
