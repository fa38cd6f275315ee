// Frames a second of one of Mesa's software drivers drawing into an
// off-screen buffer. Each measure runs in a child process of its own, since
// OSMesa picks its driver once per process.
#pragma once

#include <GL/gl.h>
#include <GL/osmesa.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

// `setup` runs once the context is current; each frame then clears the
// buffer, runs `draw` with the frame's number and waits for Mesa; 0 when
// Mesa could not draw.
inline double OsMesaFramesPerSecond(const char* driver, int width, int height, const std::function<void()>& setup,
                                    const std::function<void(int)>& draw) {
  using Clock = std::chrono::steady_clock;
  int channel[2];
  if (pipe(channel) != 0) return 0;
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    setenv("GALLIUM_DRIVER", driver, 1);
    setenv("LP_NUM_THREADS", "0", 1);
    double rate = 0;
    OSMesaContext context = OSMesaCreateContextExt(OSMESA_RGBA, 16, 0, 0, nullptr);
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(width) * height * 4);
    if (context && OSMesaMakeCurrent(context, buffer.data(), GL_UNSIGNED_BYTE, width, height)) {
      glViewport(0, 0, width, height);
      glMatrixMode(GL_PROJECTION);
      glLoadIdentity();
      glOrtho(0, width, 0, height, 0, 1);
      glEnable(GL_DEPTH_TEST);
      setup();
      auto frame = [&](int number) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        draw(number);
        glFinish();
      };
      frame(0);
      int frames = 0;
      const auto start = Clock::now();
      do {
        frame(frames);
        ++frames;
      } while (Clock::now() - start < std::chrono::milliseconds(1500));
      rate = frames / std::chrono::duration<double>(Clock::now() - start).count();
      OSMesaDestroyContext(context);
    }
    const ssize_t written = write(channel[1], &rate, sizeof rate);
    _exit(written == sizeof rate ? 0 : 1);
  }
  close(channel[1]);
  double rate = 0;
  if (child < 0 || read(channel[0], &rate, sizeof rate) != sizeof rate) rate = 0;
  close(channel[0]);
  if (child > 0) waitpid(child, nullptr, 0);
  return rate;
}

// `setup` sets the state and arrays that each frame draws as `vertices`
// triangle corners.
inline double OsMesaFramesPerSecond(const char* driver, int width, int height, int vertices,
                                    const std::function<void()>& setup) {
  return OsMesaFramesPerSecond(driver, width, height, setup,
                               [vertices](int) { glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices)); });
}
