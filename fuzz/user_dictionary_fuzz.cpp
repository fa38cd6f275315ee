// The speller's user dictionary over arbitrary bytes: the word list is
// read, its words checked and one more added, and the file closed again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "scratch_file.h"
#include "spell_dictionary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = fuzz_scratch::Path("user_dictionary_fuzz", ".dic");
  fuzz_scratch::Write(path, data, size);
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
