// A filter that plays the CGI stream its "file" describes in text, one
// function a line: the function code, then offset:type=value fields (types
// u8, i16, i32, f64, text) and size=n for the block's length. The lines
// "progress kind" ask the host's progress callback. Each answer is
// recorded; a function answered -1 ends the stream with result 9.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "filters/filter_records.h"
#include "stub_record.h"

namespace fa = filter_abi;

namespace {

// Fields are applied from left to right to a zeroed block that starts at kCgiParams bytes and
// grows as needed. Offsets count from the start of the block, not from its parameters.
std::vector<uint8_t> Block(std::istringstream& fields, uintptr_t userData, int32_t code) {
  std::vector<uint8_t> block(fa::kCgiParams);
  for (std::string field; fields >> field;) {
    // Fields are split at white space, so a text value cannot contain a space. It may contain an
    // equals sign, as only the first one separates.
    const size_t colon = field.find(':'), equals = field.find('=');
    if (field.rfind("size=", 0) == 0) {
      // n is the length of the whole block, header included, and it can shorten the block as well
      // as lengthen it. A later field that reaches past the end makes it grow again.
      block.resize(std::stoul(field.substr(5)));
      continue;
    }
    if (colon == std::string::npos || equals == std::string::npos) continue;
    const size_t offset = std::stoul(field.substr(0, colon));
    const std::string type = field.substr(colon + 1, equals - colon - 1), value = field.substr(equals + 1);
    // Text takes as many bytes as it has characters, with no terminator. For example, 40:i32=7
    // covers bytes 40 to 43, so a shorter block is resized to 44 before the write.
    const size_t size = type == "u8" ? 1 : type == "i16" ? 2 : type == "i32" ? 4 : type == "f64" ? 8 : value.size();
    if (block.size() < offset + size) block.resize(offset + size);
    if (type == "u8") fa::Write<uint8_t>(block.data(), offset, static_cast<uint8_t>(std::stoi(value)));
    if (type == "i16") fa::Write<int16_t>(block.data(), offset, static_cast<int16_t>(std::stoi(value)));
    if (type == "i32") fa::Write<int32_t>(block.data(), offset, std::stoi(value));
    if (type == "f64") fa::Write<double>(block.data(), offset, std::stod(value));
    if (type == "text") std::copy(value.begin(), value.end(), block.begin() + static_cast<long>(offset));
  }
  // The header goes in last, when the final size is known, and replaces anything a field put at
  // those offsets. The length counts only the bytes after kCgiParams.
  fa::Write<int32_t>(block.data(), fa::kCgiCode, code);
  fa::Write<uint32_t>(block.data(), fa::kCgiLength, static_cast<uint32_t>(block.size() - fa::kCgiParams));
  fa::Write<uintptr_t>(block.data(), fa::kCgiUserData, userData);
  return block;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) uint32_t CreateSetup(int32_t, int32_t, int32_t, int32_t) { return 1; }

// Results are 0 at the end of the script, 2 when it cannot be opened, 8 when the progress callback
// cancels and 9 when a function is answered -1.
__attribute__((visibility("default"))) int32_t ImportFile(int32_t, const char*, const char*, const char* path,
                                                          fa::FilterCallBlock* call) {
  std::string host(path);
  // Turns the Windows path into a host path: Z:\tmp\a.txt becomes /tmp/a.txt.
  if (host.size() > 2 && host[1] == ':') host = host.substr(2);
  for (char& c : host)
    if (c == '\\') c = '/';
  std::ifstream script(host);
  if (!script) return 2;
  const fa::FilterDriverBlock* driver = call->driver;
  fa::CgiOpenBlock open{};
  open.replySize = 128;
  open.driver = call->driver;
  int32_t description[fa::kDescriptionEntries] = {};
  open.description = description;
  // The entry is called with 0 to open, then with 2 for each function, and with -1 to close. The
  // open block and its description live on this stack frame, so their addresses hold until after
  // the close.
  driver->importEntry(nullptr, 0, &open);
  int32_t result = 0;
  for (std::string line; result == 0 && std::getline(script, line);) {
    std::istringstream fields(line);
    std::string word;
    // Comments, and lines that are not functions, such as a file's magic.
    if (!(fields >> word) || word[0] == '#') continue;
    if (word == "progress") {
      int kind = 0;
      fields >> kind;
      const int32_t answer = driver->progress(driver->status, kind, 0, 0, 0, 0, 0);
      StubRecord("progress " + std::to_string(kind) + " -> " + std::to_string(answer));
      // Only a nonzero answer to kind 0 stops the stream; answers to other kinds are just
      // recorded.
      if (kind == 0 && answer) result = 8;
      continue;
    }
    if (word.find_first_not_of("0123456789") != std::string::npos) continue;
    const int32_t code = std::stoi(word);
    std::vector<uint8_t> block = Block(fields, call->userData, code);
    const int32_t answer = driver->importEntry(nullptr, 2, block.data());
    StubRecord(std::to_string(code) + " -> " + std::to_string(answer));
    if (answer == -1) result = 9;
  }
  // The close is sent after results 8 and 9 too, so a host that was opened is closed however the
  // script ended.
  driver->importEntry(nullptr, -1, nullptr);
  return result;
}
}
