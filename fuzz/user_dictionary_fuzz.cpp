// The speller's user dictionary over arbitrary bytes: the file is verified,
// the word list read, its words checked, one more added and one removed,
// and the file closed again.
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
  const BOOL verified = speller.VerifyUserDictionary(path.c_str());
  if (speller.OpenUserDictionary(path.c_str(), FALSE)) {
    const std::string first(reinterpret_cast<const char*>(data), size < 16 ? size : 16);
    speller.SpellWord(first.c_str());
    speller.AddUserWord("fuzz");
    speller.DeleteUserWord(first.c_str());
    speller.CloseUserDictionary();
  } else if (verified) {
    __builtin_trap();  // a file that verifies opens
  }
  speller.FreeSpellerLibrary();
  return 0;
}
