// Every service object of the program, installed into the core together
// while this set lives.
#pragma once

#include "animation/page_effect.h"
#include "shell/services/animation_services.h"
#include "shell/services/bevel_view.h"
#include "shell/services/filter_links.h"
#include "shell/services/geometry_services.h"
#include "shell/services/motion_path_services.h"
#include "shell/services/movie_services.h"
#include "shell/services/render_services.h"
#include "shell/services/solid_kernel_services.h"
#include "shell/services/text_font_services.h"
#include "shell/services/trace_services.h"

class ProgramServices {
 public:
  ProgramServices();
  // Restores the core's own services.
  ~ProgramServices();
  ProgramServices(const ProgramServices&) = delete;
  ProgramServices& operator=(const ProgramServices&) = delete;

  ProgramGeometryServices geometry;
  ProgramRenderServices render;
  ProgramAnimationServices animation;
  PageEffectHandler pageEffects;
  ProgramSolidKernelServices solidKernel;
  ProgramFilterLinks filterLinks;
  ProgramTextFontServices textFonts;
  ProgramBevelView bevelView;
  ProgramMotionPathServices motionPaths;
  ProgramTraceServices tracing;
  // Handed to the movie writers by the movie pass, not installed.
  ProgramMovieServices movies;
};
