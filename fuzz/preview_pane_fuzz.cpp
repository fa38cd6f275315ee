// The open dialog's panes over arbitrary bytes in a file: the engine's
// preview load of a presentation or a picture, each slide drawn as the
// preview pane draws it, and the properties pane's summary and status. The
// first byte chooses the file's extension.
#include <platform/gdi.h>
#include <platform/user.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "dialog_owner.h"
#include "errors/message_box.h"
#include "font_library_leaks.h"
#include "media/file_preview.h"
#include "scratch_file.h"

namespace {

constexpr const char* kExtensions[] = {".qsd", ".qst", ".bmp", ".jpg", ".gif", ".png", ".txt", ""};
constexpr LONG kMostSlides = 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static const std::filesystem::path folder = [] {
    setenv("QND_DISPLAY", "headless", 1);
    platform::user::SetMessageBoxHandler([](const platform::user::MessageBoxRequest&) { return IDOK; });
    auto made = std::filesystem::path(fuzz_scratch::Path("preview_pane"));
    std::filesystem::create_directories(made);
    return made;
  }();
  engSetCurrentWindow(fuzz_dialogs::Owner());
  const std::string name = std::string("input") + kExtensions[data[0] % std::size(kExtensions)];
  const std::string path = (folder / name).string();
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data + 1),
                                                                  static_cast<std::streamsize>(size - 1));
  {
    qndFilePreview preview;
    const LONG slides = preview.Load(path.c_str());
    if (slides > 0) {
      // The screen's DC only gives the drawing its format; getting one
      // composes the whole screen, so it is got once.
      static const HDC screen = GetDC(0);
      HDC dc = CreateCompatibleDC(screen);
      HBITMAP bitmap = CreateCompatibleBitmap(screen, 96, 72);
      HGDIOBJ old = SelectObject(dc, bitmap);
      for (LONG i = 0; i < slides && i < kMostSlides; ++i) preview.Draw(i, dc, RECT{4, 4, 92, 68});
      SelectObject(dc, old);
      DeleteObject(bitmap);
      DeleteDC(dc);
    }
  }
  qndFileProperties(path.c_str(), name.c_str());
  return 0;
}
