/*
 * Installs its member services into the core on construction and takes them out in reverse order
 * on destruction. The core is handed the members' own addresses, which is why the set cannot be
 * copied and must outlive the work that uses them.
 */
#include "shell/services/program_services.h"

ProgramServices::ProgramServices() {
  InstallGeometryServices(&geometry);
  InstallRenderServices(&render);
  InstallAnimationServices(&animation);
  InstallEffectDispatcher(&pageEffects);
  InstallSolidKernelServices(&solidKernel);
  InstallFilterLinks(&filterLinks);
  InstallTextFontServices(&textFonts);
  InstallBevelView(&bevelView);
  InstallMotionPathServices(&motionPaths);
  InstallTraceServices(&tracing);
}

ProgramServices::~ProgramServices() {
  InstallTraceServices(nullptr);
  InstallMotionPathServices(nullptr);
  InstallBevelView(nullptr);
  InstallTextFontServices(nullptr);
  InstallFilterLinks(nullptr);
  InstallSolidKernelServices(nullptr);
  InstallEffectDispatcher(nullptr);
  InstallAnimationServices(nullptr);
  InstallRenderServices(nullptr);
  InstallGeometryServices(nullptr);
}
