/*
 * Checks words and text against a hunspell dictionary pair and keeps a user word list beside it.
 * The user's words live in three places, the file, m_userWords and the running Hunspell object,
 * and the methods that open, close, add and delete carry changes between them. LoadSpellerLibrary
 * must come before a dictionary is opened, but the main and the user dictionary may be opened in
 * either order, because whichever comes second puts the user's words into the speller. Words pass
 * through ToDictionary on their way to hunspell, and outcomes are left as program codes in
 * m_nLastError.
 */
#include "spell_dictionary.h"

#include <hunspell/hunspell.hxx>
#include <iconv.h>
#include <platform/core.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "internal/host_path.h"
#include "speller_tables.h"

namespace {

namespace fs = std::filesystem;

// The speller's own result codes (speller_tables.h gives the program's).
constexpr LONG kSpOk = 0;
constexpr LONG kSpBadArgument = 1;
constexpr LONG kSpNoFile = 2;
constexpr LONG kSpFileError = 3;
constexpr LONG kSpNotDictionary = 4;
constexpr LONG kSpNothingOpen = 9;
constexpr LONG kSpWordRejected = 13;
constexpr LONG kSpNotLoaded = 18;
constexpr LONG kSpWordMissing = 24;
constexpr LONG kSpWordExists = 25;
constexpr LONG kSpWordUnfit = 27;

// A user word is at most this long and holds no control character or blank.
constexpr size_t kMaxUserWord = 63;

// The host path of a Windows-form path; empty when it cannot be mapped.
std::string HostPath(LPCSTR path) {
  if (path == nullptr || *path == '\0') return {};
  return platform::HostPath(path);
}

// Each extension is replaced on a copy, so "USEng.spl" is looked up as "USEng.aff" and
// "USEng.dic". With the error code argument a failed lookup counts as a missing file instead of
// throwing.
bool PairExists(const fs::path& stem) {
  std::error_code ec;
  return fs::is_regular_file(fs::path(stem).replace_extension(".aff"), ec) &&
         fs::is_regular_file(fs::path(stem).replace_extension(".dic"), ec);
}

// The hunspell pair a main dictionary path reads; empty when there is none.
fs::path PairStem(LPCSTR path) {
  fs::path stem = HostPath(path);
  // A path without a pair falls back quietly, so callers see an empty stem only when the system's
  // en_US pair is missing too.
  if (stem.empty() || !PairExists(stem)) stem = fs::path(bxCHunspellDictionary::SystemFolder()) / "en_US";
  return PairExists(stem) ? stem : fs::path();
}

// The speller language of a pair by its name; 0 when it is none of the six.
LONG PairLanguage(const fs::path& stem) {
  // Only the start of the name counts: "de_AT" is German, while "en_AU" matches nothing and gives
  // 0. The result is the speller's number, so "it_IT" gives 12, not 6.
  const std::string name = stem.stem().string();
  if (name.starts_with("en_US")) return bxSpellerLanguage(1);
  if (name.starts_with("en_GB")) return bxSpellerLanguage(2);
  constexpr std::pair<const char*, LONG> kPrefixes[] = {{"de", 3}, {"fr", 4}, {"es", 5}, {"it", 6}};
  for (const auto& [prefix, language] : kPrefixes)
    if (name.starts_with(prefix)) return bxSpellerLanguage(language);
  return 0;
}

// Text through the map's first half (the speller's codes) and back through its second.
std::string ThroughCharMap(const std::string& text) {
  const auto& map = bxSpellerCharMap();
  std::string out(text);
  // The second half is the inverse of the first, so a byte comes back as it went in: 0xE9 goes to
  // 0x82 and returns as 0xE9. The cast to BYTE keeps characters above 0x7F from becoming negative
  // indexes.
  for (char& c : out) c = static_cast<char>(map[256 + map[static_cast<BYTE>(c)]]);
  return out;
}

// Digits count as word bytes so that "4th" is taken as one run, which SpellTextBlock can then skip
// whole.
bool IsWordByte(unsigned char c) { return IsCharAlphaA(static_cast<CHAR>(c)) || (c >= '0' && c <= '9'); }
bool IsApostrophe(unsigned char c) { return c == '\'' || c == 0x92; }

// A user dictionary's bytes: text lines of words, nothing binary.
bool IsWordList(const std::string& bytes) {
  // Counts the bytes of the current line. The limit of 64 leaves room for a 63-byte word and its
  // carriage return. An empty file passes, which a newly created dictionary depends on.
  size_t line = 0;
  for (unsigned char c : bytes) {
    if (c == '\n') {
      line = 0;
      continue;
    }
    if (c < 0x20 && c != '\r' && c != '\t') return false;
    if (++line > kMaxUserWord + 1) return false;
  }
  return true;
}

bool UnfitUserWord(LPCSTR word) {
  if (word == nullptr || *word == '\0' || std::strlen(word) > kMaxUserWord) return true;
  // The cast matters where char is signed: accented letters would otherwise be negative and be
  // refused as control characters.
  return std::any_of(word, word + std::strlen(word), [](char c) { return static_cast<unsigned char>(c) <= 0x20; });
}

}  // namespace

BOOL bxCSpellDictionary::SetSpellerResult(LONG spellerCode) {
  // For example kSpWordRejected, 13, is stored as program code 12.
  m_nLastError = bxSpellerErrorCode(spellerCode);
  return m_nLastError == 0 ? TRUE : FALSE;
}

BOOL bxCSpellDictionary::GetSpellerVersion(CString& text) {
  text.Empty();
  return FALSE;
}

BOOL bxCSpellDictionary::SpellTextBlock(LPCSTR, LONG* offset, LONG* length, LONG* words) {
  for (LONG* out : {offset, length, words})
    if (out != nullptr) *out = 0;
  return FALSE;
}

BOOL bxCSpellDictionary::GetAlternates(LPCSTR, std::unique_ptr<std::vector<CString>>& list) {
  list.reset();
  return FALSE;
}

// The two iconv conversions between the code page and the dictionary's encoding.
class bxCHunspellDictionary::Encoding {
 public:
  // iconv_open takes the target first, so to_ leads from code page 1252 to the dictionary and
  // from_ leads back. An encoding name iconv does not know leaves kNone, which Usable reports.
  explicit Encoding(const std::string& name)
      : to_(iconv_open(name.c_str(), "CP1252")), from_(iconv_open("CP1252", name.c_str())) {}
  ~Encoding() {
    if (Usable()) {
      iconv_close(to_);
      iconv_close(from_);
    } else {
      // One of the two may have opened although the other failed; kNone itself must not be passed
      // to iconv_close.
      if (to_ != kNone) iconv_close(to_);
      if (from_ != kNone) iconv_close(from_);
    }
  }
  // A copy would close the same descriptors a second time.
  Encoding(const Encoding&) = delete;
  Encoding& operator=(const Encoding&) = delete;
  bool Usable() const { return to_ != kNone && from_ != kNone; }
  // Empty when a character has no place in the other encoding.
  std::string To(const std::string& text) const { return Convert(to_, text); }
  std::string From(const std::string& text) const { return Convert(from_, text); }

 private:
  static inline const iconv_t kNone = reinterpret_cast<iconv_t>(-1);
  static std::string Convert(iconv_t cd, const std::string& text) {
    // Plain ASCII is handed back as it is, without a conversion.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
      return text;
    // Puts the descriptor back in its initial state, since an earlier conversion may have stopped
    // halfway.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // Four bytes for each input byte is ample: the euro sign, one byte in code page 1252, takes
    // three in UTF-8.
    std::string out(text.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(text.data());
    char* at = out.data();
    size_t inLeft = text.size(), outLeft = out.size();
    if (iconv(cd, &in, &inLeft, &at, &outLeft) == static_cast<size_t>(-1)) return {};
    out.resize(out.size() - outLeft);
    return out;
  }
  iconv_t to_;
  iconv_t from_;
};

// Defined here because the header only declares Hunspell and Encoding, and unique_ptr needs the
// full types to delete them.
bxCHunspellDictionary::bxCHunspellDictionary() = default;
bxCHunspellDictionary::~bxCHunspellDictionary() = default;

// Returns a reference, so assigning to it redirects later lookups.
std::string& bxCHunspellDictionary::SystemFolder() {
  static std::string folder = "/usr/share/hunspell";
  return folder;
}

// The library is linked into the program: there is nothing to load.
BOOL bxCHunspellDictionary::LoadSpellerLibrary() {
  m_bLoaded = TRUE;
  m_nLastError = 0;
  return TRUE;
}

// Both dictionaries have to go, because SpellWord and AddUserWord test for an open dictionary and
// not for m_bLoaded.
void bxCHunspellDictionary::FreeSpellerLibrary() {
  CloseUserDictionary();
  CloseMainDictionary();
  m_bLoaded = FALSE;
  m_nLastError = 0;
}

BOOL bxCHunspellDictionary::GetSpellerVersion(CString& text) {
  text.Empty();
  if (!m_bLoaded) return SetSpellerResult(kSpNotLoaded);
  text = "hunspell " QND_HUNSPELL_VERSION;
  return SetSpellerResult(kSpOk);
}

// The path is judged after the fallback of PairStem: one without a pair passes as language 1 when
// the system has en_US, and fails for the other languages with kSpNotDictionary.
BOOL bxCHunspellDictionary::VerifyMainDictionary(LPCSTR path, LONG language) {
  const LONG wanted = bxSpellerLanguage(language);
  if (wanted == 0) {
    m_nLastError = 1;
    return FALSE;
  }
  if (!m_bLoaded) return SetSpellerResult(kSpNotLoaded);
  const fs::path stem = PairStem(path);
  if (stem.empty()) return SetSpellerResult(kSpNoFile);
  return SetSpellerResult(PairLanguage(stem) == wanted ? kSpOk : kSpNotDictionary);
}

BOOL bxCHunspellDictionary::OpenMainDictionary(LPCSTR path) {
  if (!m_bLoaded) return SetSpellerResult(kSpNotLoaded);
  // The old dictionary is closed before the new one is looked for, so a failed open leaves none
  // open.
  CloseMainDictionary();
  const fs::path stem = PairStem(path);
  if (stem.empty()) return SetSpellerResult(kSpNoFile);
  const std::string aff = fs::path(stem).replace_extension(".aff").string();
  const std::string dic = fs::path(stem).replace_extension(".dic").string();
  auto speller = std::make_unique<Hunspell>(aff.c_str(), dic.c_str());
  // Speller and encoding are kept in locals until both are usable; the members are set and cleared
  // together, and other methods test only m_speller.
  auto encoding = std::make_unique<Encoding>(speller->get_dic_encoding());
  if (!encoding->Usable()) return SetSpellerResult(kSpNotDictionary);
  m_speller = std::move(speller);
  m_encoding = std::move(encoding);
  m_nLanguage = PairLanguage(stem);
  // Brings in the words of a user dictionary opened earlier. m_encoding must be set by now, as
  // ToDictionary uses it.
  for (const std::string& word : m_userWords) m_speller->add(ToDictionary(word));
  return SetSpellerResult(kSpOk);
}

void bxCHunspellDictionary::CloseMainDictionary() {
  m_speller.reset();
  m_encoding.reset();
  m_nLanguage = 0;
  m_nLastError = 0;
}

// Turns the stored speller number back, 12 into 6 for Italian. An open pair whose name told no
// language gives 0 and error 1.
LONG bxCHunspellDictionary::GetDictLanguage() {
  const LONG language = m_speller ? bxProgramLanguage(m_nLanguage) : 0;
  m_nLastError = language != 0 ? 0 : 1;
  return language;
}

BOOL bxCHunspellDictionary::VerifyUserDictionary(LPCSTR path) {
  if (!m_bLoaded) return SetSpellerResult(kSpNotLoaded);
  const std::string host = HostPath(path);
  std::error_code ec;
  if (host.empty()) return SetSpellerResult(kSpBadArgument);
  if (!fs::is_regular_file(host, ec)) return SetSpellerResult(kSpNoFile);
  std::ifstream in(host, std::ios::binary);
  if (!in) return SetSpellerResult(kSpFileError);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return SetSpellerResult(IsWordList(bytes) ? kSpOk : kSpNotDictionary);
}

// As with the main dictionary, the old one is closed first and stays closed on failure. Creating
// makes only the file; its folder must exist.
BOOL bxCHunspellDictionary::OpenUserDictionary(LPCSTR path, BOOL create) {
  if (!m_bLoaded) return SetSpellerResult(kSpNotLoaded);
  CloseUserDictionary();
  const std::string host = HostPath(path);
  if (host.empty()) return SetSpellerResult(kSpBadArgument);
  std::error_code ec;
  if (!fs::is_regular_file(host, ec)) {
    if (!create) return SetSpellerResult(kSpNoFile);
    if (!fs::is_directory(fs::path(host).parent_path(), ec)) return SetSpellerResult(kSpFileError);
    std::ofstream made(host, std::ios::binary);
    if (!made) return SetSpellerResult(kSpFileError);
  }
  std::ifstream in(host, std::ios::binary);
  if (!in) return SetSpellerResult(kSpFileError);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!IsWordList(bytes)) return SetSpellerResult(kSpNotDictionary);
  std::vector<std::string> words;
  size_t start = 0;
  // A last line without a newline ends at the end of the file: "alpha\r\nbeta" gives "alpha" and
  // "beta". Trailing blanks are cut and blank lines dropped.
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
    if (!line.empty()) words.push_back(line);
    start = end + 1;
  }
  // A path that is not empty is what marks the dictionary as open for AddUserWord and
  // DeleteUserWord, so it is set only once the list has been read and accepted.
  m_userPath = host;
  m_userWords = std::move(words);
  if (m_speller)
    for (const std::string& word : m_userWords) m_speller->add(ToDictionary(word));
  return SetSpellerResult(kSpOk);
}

void bxCHunspellDictionary::CloseUserDictionary() {
  // The speller may outlive the user dictionary, so the words are taken out of it while the list
  // still names them.
  if (m_speller)
    for (const std::string& word : m_userWords) m_speller->remove(ToDictionary(word));
  m_userWords.clear();
  m_userPath.clear();
  m_nLastError = 0;
}

LONG bxCHunspellDictionary::WriteUserWords() {
  std::ofstream out(m_userPath, std::ios::binary | std::ios::trunc);
  for (const std::string& word : m_userWords) out << word << "\r\n";
  return out ? kSpOk : kSpFileError;
}

BOOL bxCHunspellDictionary::AddUserWord(LPCSTR word) {
  if (m_userPath.empty()) return SetSpellerResult(kSpNothingOpen);
  if (UnfitUserWord(word)) return SetSpellerResult(kSpWordUnfit);
  // The comparison is exact, so "Word" and "word" are separate entries.
  if (std::find(m_userWords.begin(), m_userWords.end(), word) != m_userWords.end())
    return SetSpellerResult(kSpWordExists);
  // The file comes first: if the write fails, the list and the speller stay unchanged.
  std::ofstream out(m_userPath, std::ios::binary | std::ios::app);
  if (!(out << word << "\r\n")) return SetSpellerResult(kSpFileError);
  m_userWords.emplace_back(word);
  if (m_speller) m_speller->add(ToDictionary(word));
  return SetSpellerResult(kSpOk);
}

BOOL bxCHunspellDictionary::DeleteUserWord(LPCSTR word) {
  if (m_userPath.empty()) return SetSpellerResult(kSpNothingOpen);
  // A null word must not reach std::find, which would compare strings with it.
  const auto at = word != nullptr ? std::find(m_userWords.begin(), m_userWords.end(), word) : m_userWords.end();
  if (at == m_userWords.end()) return SetSpellerResult(kSpWordMissing);
  // Has to precede the erase, which makes the iterator invalid.
  if (m_speller) m_speller->remove(ToDictionary(*at));
  m_userWords.erase(at);
  return SetSpellerResult(WriteUserWords());
}

// Empty as well when no main dictionary is open.
std::string bxCHunspellDictionary::ToDictionary(const std::string& word) const {
  return m_encoding ? m_encoding->To(ThroughCharMap(word)) : std::string();
}

// The caller must have checked m_speller. A word that cannot be written in the dictionary's
// encoding counts as unknown.
bool bxCHunspellDictionary::Known(const std::string& word) const {
  const std::string spelt = ToDictionary(word);
  return !spelt.empty() && m_speller->spell(spelt);
}

BOOL bxCHunspellDictionary::SpellWord(LPCSTR word) {
  if (!m_speller) return SetSpellerResult(kSpNothingOpen);
  if (word == nullptr || *word == '\0') return SetSpellerResult(kSpBadArgument);
  return SetSpellerResult(Known(word) ? kSpOk : kSpWordRejected);
}

// Stops at the first unknown word. In "it's 4th teh", with "it's" known and "teh" not, the answer
// is offset 9, length 3 and one word accepted, as "4th" is passed over uncounted.
BOOL bxCHunspellDictionary::SpellTextBlock(LPCSTR text, LONG* offset, LONG* length, LONG* words) {
  LONG dummy[3] = {};
  offset = offset != nullptr ? offset : &dummy[0];
  length = length != nullptr ? length : &dummy[1];
  words = words != nullptr ? words : &dummy[2];
  *offset = *length = *words = 0;
  if (!m_speller) return SetSpellerResult(kSpNothingOpen);
  if (text == nullptr) return SetSpellerResult(kSpBadArgument);
  const std::string_view all(text);
  size_t at = 0;
  while (at < all.size()) {
    if (!IsWordByte(static_cast<unsigned char>(all[at]))) {
      ++at;
      continue;
    }
    size_t end = at;
    bool digit = false;
    // An apostrophe belongs to the word only with a word byte after it: "don't" is one word, but
    // "dogs'" ends at the s.
    while (end < all.size()) {
      const auto c = static_cast<unsigned char>(all[end]);
      if (IsWordByte(c)) {
        digit = digit || (c >= '0' && c <= '9');
        ++end;
      } else if (IsApostrophe(c) && end + 1 < all.size() && IsWordByte(static_cast<unsigned char>(all[end + 1]))) {
        ++end;
      } else {
        break;
      }
    }
    // Numbers and words with digits in them are nobody's spelling.
    if (!digit) {
      if (!Known(std::string(all.substr(at, end - at)))) {
        *offset = static_cast<LONG>(at);
        *length = static_cast<LONG>(end - at);
        return SetSpellerResult(kSpWordRejected);
      }
      ++*words;
    }
    at = end;
  }
  return SetSpellerResult(kSpOk);
}

// Finding nothing is no failure: the answer is TRUE with a null list, also when no dictionary is
// open.
BOOL bxCHunspellDictionary::GetAlternates(LPCSTR word, std::unique_ptr<std::vector<CString>>& list) {
  list.reset();
  m_nLastError = 0;
  if (!m_speller || word == nullptr || *word == '\0') return TRUE;
  const std::string spelt = ToDictionary(word);
  if (spelt.empty()) return TRUE;
  std::vector<CString> alternatives;
  for (const std::string& suggestion : m_speller->suggest(spelt)) {
    // A suggestion with a character outside code page 1252 comes back empty and is left out.
    const std::string back = m_encoding->From(suggestion);
    if (!back.empty()) alternatives.emplace_back(ThroughCharMap(back).c_str());
  }
  if (!alternatives.empty()) list = std::make_unique<std::vector<CString>>(std::move(alternatives));
  return TRUE;
}
