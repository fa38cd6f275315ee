#include "spell_dictionary.h"

#include <hunspell/hunspell.hxx>
#include "internal/host_path.h"

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// The host path of a Windows-form path; empty when it cannot be mapped.
std::string HostPath(LPCSTR path) {
  if (path == nullptr || *path == '\0') return {};
  return platform::HostPath(path);
}

bool PairExists(const fs::path& stem) {
  std::error_code ec;
  return fs::is_regular_file(fs::path(stem).replace_extension(".aff"), ec) &&
         fs::is_regular_file(fs::path(stem).replace_extension(".dic"), ec);
}

}  // namespace

bxCHunspellDictionary::bxCHunspellDictionary() = default;
bxCHunspellDictionary::~bxCHunspellDictionary() = default;

std::string& bxCHunspellDictionary::SystemFolder() {
  static std::string folder = "/usr/share/hunspell";
  return folder;
}

// The library is linked into the program: there is nothing to load.
BOOL bxCHunspellDictionary::LoadSpellerLibrary() {
  m_bLoaded = TRUE;
  return TRUE;
}

void bxCHunspellDictionary::FreeSpellerLibrary() {
  CloseUserDictionary();
  CloseMainDictionary();
  m_bLoaded = FALSE;
}

BOOL bxCHunspellDictionary::OpenMainDictionary(LPCSTR path) {
  if (!m_bLoaded) return FALSE;
  CloseMainDictionary();
  fs::path stem = HostPath(path);
  if (stem.empty() || !PairExists(stem)) stem = fs::path(SystemFolder()) / "en_US";
  if (!PairExists(stem)) return FALSE;
  const std::string aff = fs::path(stem).replace_extension(".aff").string();
  const std::string dic = fs::path(stem).replace_extension(".dic").string();
  m_speller = std::make_unique<Hunspell>(aff.c_str(), dic.c_str());
  for (const std::string& word : m_userWords) m_speller->add(word);
  return TRUE;
}

void bxCHunspellDictionary::CloseMainDictionary() { m_speller.reset(); }

BOOL bxCHunspellDictionary::OpenUserDictionary(LPCSTR path, BOOL create) {
  if (!m_bLoaded) return FALSE;
  CloseUserDictionary();
  const std::string host = HostPath(path);
  if (host.empty()) return FALSE;
  std::error_code ec;
  if (!fs::is_regular_file(host, ec)) {
    if (!create || !fs::is_directory(fs::path(host).parent_path(), ec)) return FALSE;
    std::ofstream made(host, std::ios::binary);
    if (!made) return FALSE;
  }
  std::ifstream in(host, std::ios::binary);
  if (!in) return FALSE;
  std::vector<std::string> words;
  for (std::string line; std::getline(in, line);) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (!line.empty()) words.push_back(line);
  }
  m_userPath = host;
  m_userWords = std::move(words);
  if (m_speller)
    for (const std::string& word : m_userWords) m_speller->add(word);
  return TRUE;
}

void bxCHunspellDictionary::CloseUserDictionary() {
  if (m_speller)
    for (const std::string& word : m_userWords) m_speller->remove(word);
  m_userWords.clear();
  m_userPath.clear();
}

BOOL bxCHunspellDictionary::CheckWord(LPCSTR word) {
  return m_speller && word != nullptr && m_speller->spell(std::string(word)) ? TRUE : FALSE;
}

BOOL bxCHunspellDictionary::AddWord(LPCSTR word) {
  if (m_userPath.empty() || word == nullptr || *word == '\0') return FALSE;
  std::ofstream out(m_userPath, std::ios::binary | std::ios::app);
  if (!(out << word << "\r\n")) return FALSE;
  m_userWords.emplace_back(word);
  if (m_speller) m_speller->add(word);
  return TRUE;
}
