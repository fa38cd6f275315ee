/*
 * Asks MCI for the open devices, picks those whose window is the show's or lies inside it, and
 * closes them by name. A failing MCI command ends the work at once.
 */
#include "show/show_devices.h"

#include <platform/mm.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "show/show_record.h"

void shwCloseShowDevices(shwShowRecord* show) {
  if (show->window == 0) return;
  char reply[128] = {};
  if (mciSendStringA("sysinfo all quantity open", reply, sizeof reply, 0) != 0) return;
  const long count = std::strtol(reply, nullptr, 10);
  // Names are gathered before anything closes, because closing a device would renumber the ones
  // still to be queried.
  std::vector<std::string> ours;
  for (long i = 1; i <= count; ++i) {
    const std::string query = "sysinfo all name " + std::to_string(i) + " open";
    if (mciSendStringA(query.c_str(), reply, sizeof reply, 0) != 0) return;
    const HWND owner = platform::mm::DeviceWindow(mciGetDeviceIDA(reply));
    if (owner != 0 && (owner == show->window || IsChild(show->window, owner))) ours.emplace_back(reply);
  }
  for (const std::string& name : ours) {
    if (mciSendStringA(("close \"" + name + "\"").c_str(), nullptr, 0, 0) != 0) return;
  }
}
