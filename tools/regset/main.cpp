// regset: sets one text value in the current user's settings, the ones the
// suite's programs read through the platform's registry, so that a script
// can put a setting in place before it starts a program.
//   regset KEY NAME VALUE
#include <platform/registry.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: regset KEY NAME VALUE\n");
    return 2;
  }
  HKEY key = 0;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, argv[1], 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
    std::fprintf(stderr, "regset: cannot open %s\n", argv[1]);
    return 1;
  }
  const LONG status = RegSetValueExA(key, argv[2], 0, REG_SZ, reinterpret_cast<const BYTE*>(argv[3]),
                                     static_cast<DWORD>(std::strlen(argv[3]) + 1));
  RegCloseKey(key);
  if (status != ERROR_SUCCESS) {
    std::fprintf(stderr, "regset: cannot set %s\n", argv[2]);
    return 1;
  }
  return 0;
}
