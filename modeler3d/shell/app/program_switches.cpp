// The program's integer switches of "Settings": the running application's
// registry, else the profile file the render devices' tests name.
#include "shell/app/modeler_app.h"

#include <platform/afx/profile.h>
#include <platform/profile.h>

std::string ModelerApp::profileFile = "3DTORVEX.INI";

namespace {

int Setting(const char* key, int defaultValue) {
  CWinApp* app = AfxGetApp();
  if (app && app->m_pszRegistryKey) return static_cast<int>(AfxGetProfileInt("Settings", key, defaultValue));
  return static_cast<int>(GetPrivateProfileIntA("Settings", key, defaultValue, ModelerApp::profileFile.c_str()));
}

}  // namespace

bool ModelerApp::IsOpenGLDisabled() { return Setting("NoOpenGL", 0) > 0; }
bool ModelerApp::IsBoundsTestDisabled() { return Setting("NoBoundsTest", 0) > 0; }
bool ModelerApp::AreFontsSuppressed() { return Setting("SuppressFonts", 0) > 0; }
bool ModelerApp::IsFirstTimeInvoke() { return Setting("FirstTimeInvoke", 1) != 0; }
