// Any bytes as MCI command strings (as MCI script items carry them): the
// parser, open, sysinfo and close stay inside their buffers, and every
// device a script opened closes again.
#include <platform/mm.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

class EchoDevice : public platform::mm::Device {
 public:
  MCIERROR open(const std::string&, const std::vector<std::string>&) override { return 0; }
  MCIERROR command(const std::string& verb, const std::vector<std::string>& words, std::string& reply) override {
    reply = verb;
    for (const std::string& w : words) reply += " " + w;
    return 0;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    platform::mm::RegisterDeviceType("echo", [] { return std::unique_ptr<platform::mm::Device>(new EchoDevice); },
                                     {"ech"});
    return true;
  }();
  (void)registered;
  // One command per line; the reply buffer is small on purpose.
  std::string text(reinterpret_cast<const char*>(data), size);
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = std::string(text.substr(start, end - start)).c_str();
    char reply[12];
    mciSendStringA(line.c_str(), reply, sizeof reply, 0);
    if (std::memchr(reply, '\0', sizeof reply) == nullptr) __builtin_trap();
    char error[64];
    mciGetErrorStringA(mciSendStringA(line.c_str(), nullptr, 0, 0), error, sizeof error);
    start = end + 1;
  }
  mciSendStringA("close all", nullptr, 0, 0);
  char count[8];
  mciSendStringA("sysinfo all quantity open", count, sizeof count, 0);
  if (std::strcmp(count, "0") != 0) __builtin_trap();
  return 0;
}
