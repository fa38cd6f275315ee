// A 3D program for the hand-off tests: it records how it was started (its
// arguments and working folder) and does what its script says: a line
// "Key=Value" writes that key into the shared INI file's section, a line
// "+PATH" saves a file there, as the 3D program does when the user saves.
#include <platform/files.h>
#include <platform/paths.h>
#include <platform/profile.h>

#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  if (const char* record = std::getenv("FAKE3D_RECORD")) {
    std::ofstream out(record);
    char folder[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof folder, folder);
    out << "argc=" << argc << "\n";
    for (int i = 1; i < argc; ++i) out << "argv" << i << "=" << argv[i] << "\n";
    out << "cwd=" << folder << "\n";
  }
  const char* script = std::getenv("FAKE3D_SCRIPT");
  if (script == nullptr || argc < 2) return 0;
  std::ifstream in(script);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] == '+') {
      HANDLE file = CreateFileA(line.c_str() + 1, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, 0);
      DWORD written = 0;
      WriteFile(file, "rendered", 8, &written, nullptr);
      CloseHandle(file);
      continue;
    }
    const size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    WritePrivateProfileStringA("QUENDAR", line.substr(0, equals).c_str(), line.substr(equals + 1).c_str(), argv[1]);
  }
  return 0;
}
