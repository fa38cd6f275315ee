// The speller's user dictionary over arbitrary bytes: the word list is
// read, its words checked and one more added, and the file closed again.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "spell_dictionary.h"

namespace {

std::string WorkingFile() {
  const char* folder = std::getenv("TMPDIR");
  return std::string(folder != nullptr ? folder : "/tmp") + "/user_dictionary_fuzz." + std::to_string(getpid()) +
         ".dic";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = WorkingFile();
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  bxCHunspellDictionary speller;
  speller.LoadSpellerLibrary();
  if (speller.OpenUserDictionary(path.c_str(), FALSE)) {
    const std::string first(reinterpret_cast<const char*>(data), size < 16 ? size : 16);
    speller.CheckWord(first.c_str());
    speller.AddWord("fuzz");
    speller.CloseUserDictionary();
  }
  speller.FreeSpellerLibrary();
  return 0;
}
