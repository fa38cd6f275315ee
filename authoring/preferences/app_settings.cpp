#include "preferences/app_settings.h"

#include <platform/files.h>
#include <platform/modules.h>
#include <platform/paths.h>
#include <qndul50/libresources.h>

#include <array>
#include <new>

LONG g_nOutlinerAppearance = 0;

namespace {

constexpr LPCSTR kPreferences = "Preferences";
constexpr LPCSTR kDirectories = "Directories";
// The blank template as the program folder holds it.
constexpr LPCSTR kShippedBlankTemplate = "template\\Blank.qst";
// Its folder, and the name the template chooser lists it under.
constexpr LPCSTR kShippedTemplateFolder = "template";
constexpr LPCSTR kShippedTemplateLocation = "Templates";

// One numbered preference: where it is kept (no name: only for the run) and its default.
struct Preference {
  LPCSTR name;
  LPCSTR section;
  LONG defaultValue;
};

constexpr int kNoSplash = 1;

constexpr std::array<Preference, bxCQndAppSettings::kPreferenceCount> kTable = {{
    {"Units", kPreferences, 1},
    {"NoSplash", kPreferences, 0},  // held inverted: 1 while the splash is shown
    {"TipOnStartUp", "TipOfTheDay", 1},
    {"UpdateLinks", kPreferences, 0},
    {"Toolbars", kPreferences, 0x1000007F},
    {"ShowRulers", kPreferences, 1},
    {"OLEAsNative", kPreferences, 1},
    {"DefaultOLMaster", kPreferences, 0},  // the text preference
    {"OutlineImport", kPreferences, 1},
    {"OutlinerIcons", kPreferences, 1},
    {"PrtExpOut", kPreferences, 1},
    {"NarrationFormat", kPreferences, 1},
    {"PrtRev", kPreferences, 0},
    {"PrtNoBk", kPreferences, 0},
    {"PrtNoButton", kPreferences, 0},
    {"PrtNoGrad", kPreferences, 0},
    {"PrtNoObj", kPreferences, 0},
    {"PrtNoTexture", kPreferences, 0},
    {"PrtTextAs", kPreferences, 0},
    {nullptr, nullptr, 5},  // corners of a regular polygon
    {nullptr, nullptr, 5},  // points of a star
    {"TimelinePreview", kPreferences, 1},
    {"TimelineSnap", kPreferences, 0},
}};

bool validNumber(int number) { return number >= 0 && number < bxCQndAppSettings::kPreferenceCount; }

CString withSlash(CString path) {
  if (path.IsEmpty() || path[path.GetLength() - 1] != '\\') path += '\\';
  return path;
}

bool isFolder(LPCSTR path) {
  const DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The folder of the running program, without a trailing backslash.
CString programFolder() {
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(0, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return CString();
  CString folder(path);
  const int slash = folder.ReverseFind('\\');
  return slash > 0 ? folder.Left(slash) : CString();
}

CString currentFolder() {
  char path[MAX_PATH] = {};
  const DWORD length = GetCurrentDirectoryA(MAX_PATH, path);
  return length > 0 && length < MAX_PATH ? CString(path) : CString();
}

// The section of the recent-file list: the utility library's "File Dialog (%s)" with "OPENDOC".
CString recentFileSection() {
  CString format;
  {
    bxCLibraryResources library;
    format.LoadString(BX_IDS_FILEDLG_SECTION);
  }
  CString name;
  name.LoadString(QND_IDS_OPENDOC);
  CString section;
  section.Format(format, static_cast<LPCSTR>(name));
  return section;
}

}  // namespace

bxCQndAppSettings::bxCQndAppSettings(LPCSTR appName) : CWinApp(appName) {
  for (int i = 0; i < kPreferenceCount; ++i) m_preferences[i] = kTable[i].defaultValue;
  m_preferences[kNoSplash] = 1;
}

bxCQndAppSettings::~bxCQndAppSettings() = default;

BOOL bxCQndAppSettings::CreateSettings() {
  try {
    m_pUserSettings = std::make_unique<bxCUserRegSettings>();
    m_pMachineSettings = std::make_unique<bxCMachineRegSettings>();
  } catch (const std::bad_alloc&) {
    m_pUserSettings.reset();
    m_pMachineSettings.reset();
    return FALSE;
  }
  CString installPath;
  if (!m_pMachineSettings->GetString("General", "InstallPath", nullptr, installPath)) {
    // The first start installs: the program's folder, and the blank
    // template shipped in it when it is there.
    const CString folder = programFolder();
    if (!folder.IsEmpty()) m_pMachineSettings->WriteString("General", "InstallPath", folder);
    CString blank;
    if (!folder.IsEmpty() && !m_pMachineSettings->GetString(kDirectories, "Blank Presentation", nullptr, blank) &&
        GetFileAttributesA(withSlash(folder) + kShippedBlankTemplate) != INVALID_FILE_ATTRIBUTES)
      m_pMachineSettings->WriteString(kDirectories, "Blank Presentation", kShippedBlankTemplate);
    // The shipped template folder is the template chooser's first location.
    CString location;
    if (!folder.IsEmpty() && !m_pMachineSettings->GetString("TemplateLocations", "DefLoc 0", nullptr, location) &&
        GetFileAttributesA(withSlash(folder) + kShippedTemplateFolder) != INVALID_FILE_ATTRIBUTES) {
      m_pMachineSettings->WriteString("TemplateLocations", "DefLoc 0", kShippedTemplateLocation);
      m_pMachineSettings->WriteString(kDirectories, kShippedTemplateLocation, kShippedTemplateFolder);
    }
  }
  return TRUE;
}

void bxCQndAppSettings::DeleteSettings() {
  m_pRecentFileList.reset();
  m_pUserSettings.reset();
  m_pMachineSettings.reset();
}

bxCSettings* bxCQndAppSettings::StoreOf(int store) const {
  return store == kUserStore ? static_cast<bxCSettings*>(m_pUserSettings.get())
                             : static_cast<bxCSettings*>(m_pMachineSettings.get());
}

void bxCQndAppSettings::ReadPreferences(int recentFileCount) {
  if (recentFileCount != 0) {
    auto list = std::make_unique<bxCRecentFileList>(0, recentFileSection(), "%d", recentFileCount,
                                                     AFX_ABBREV_FILENAME_LEN, m_pUserSettings.get());
    list->ReadList();
    m_pRecentFileList = std::move(list);
  }
  for (int i = 0; i < kPreferenceCount; ++i) {
    const Preference& preference = kTable[i];
    if (i == kDefaultOLMaster) {
      CString defaultMaster;
      defaultMaster.LoadString(QND_IDS_DEFAULT_OL_MASTER);
      GetProfileText(kUserStore, preference.section, preference.name, defaultMaster, m_strDefaultOLMaster);
    } else if (preference.name) {
      m_preferences[i] = GetProfileInt(kUserStore, preference.section, preference.name, preference.defaultValue);
    } else {
      m_preferences[i] = preference.defaultValue;
    }
  }
  m_preferences[kNoSplash] = !m_preferences[kNoSplash];
  m_nNumPreviewPages = static_cast<UINT>(GetProfileInt(kUserStore, kPreferences, "PreviewPages", 0));
  g_nOutlinerAppearance = GetProfileInt(kUserStore, kPreferences, "OutlinerAppearance", 0);
  m_nUseAddIns = GetProfileInt(kMachineStore, kPreferences, "UseAddIns", 0);
}

BOOL bxCQndAppSettings::SavePreferences() {
  if (m_pRecentFileList) m_pRecentFileList->WriteList();
  BOOL result = FALSE;
  for (int i = 0; i < kPreferenceCount; ++i) {
    const Preference& preference = kTable[i];
    if (!preference.name) continue;
    if (i == kDefaultOLMaster)
      result = WriteProfileText(kUserStore, preference.section, preference.name, m_strDefaultOLMaster);
    else
      result = WriteProfileInt(kUserStore, preference.section, preference.name,
                               i == kNoSplash ? !m_preferences[i] : m_preferences[i]);
  }
  if (m_nNumPreviewPages != 0)
    result = WriteProfileInt(kUserStore, kPreferences, "PreviewPages", static_cast<LONG>(m_nNumPreviewPages));
  result = WriteProfileInt(kUserStore, kPreferences, "OutlinerAppearance", g_nOutlinerAppearance);
  return result;
}

DWORD_PTR bxCQndAppSettings::GetPreference(int number) const {
  if (!validNumber(number)) return kNoPreference;
  if (number == kDefaultOLMaster) return reinterpret_cast<DWORD_PTR>(static_cast<LPCSTR>(m_strDefaultOLMaster));
  return static_cast<DWORD>(m_preferences[number]);
}

void bxCQndAppSettings::SetPreference(int number, DWORD_PTR value) {
  if (!validNumber(number)) return;
  if (number == kDefaultOLMaster)
    m_strDefaultOLMaster = value ? reinterpret_cast<LPCSTR>(value) : "";
  else
    m_preferences[number] = static_cast<LONG>(value);
}

LONG bxCQndAppSettings::GetProfileInt(int store, LPCSTR section, LPCSTR name, LONG defaultValue) {
  bxCSettings* settings = StoreOf(store);
  LONG value = defaultValue;
  if (!settings || !settings->GetInt(section, name, defaultValue, &value)) return defaultValue;
  return value;
}

BOOL bxCQndAppSettings::WriteProfileInt(int store, LPCSTR section, LPCSTR name, LONG value) {
  bxCSettings* settings = StoreOf(store);
  return settings ? settings->WriteInt(section, name, value) : FALSE;
}

BOOL bxCQndAppSettings::GetProfileText(int store, LPCSTR section, LPCSTR name, LPCSTR defaultText, CString& out) {
  bxCSettings* settings = StoreOf(store);
  if (!settings) {
    out = defaultText ? defaultText : "";
    return FALSE;
  }
  return settings->GetString(section, name, defaultText, out);
}

BOOL bxCQndAppSettings::WriteProfileText(int store, LPCSTR section, LPCSTR name, LPCSTR text) {
  bxCSettings* settings = StoreOf(store);
  return settings ? settings->WriteString(section, name, text) : FALSE;
}

BOOL bxCQndAppSettings::GetProfileBinary(int store, LPCSTR section, LPCSTR name, void* buffer, UINT size) {
  bxCSettings* settings = StoreOf(store);
  return settings ? settings->GetBinary(section, name, buffer, size) : FALSE;
}

CString bxCQndAppSettings::GetInstallPath() {
  CString installPath;
  GetProfileText(kMachineStore, "General", "InstallPath", "c:\\", installPath);
  return installPath;
}

CString bxCQndAppSettings::ResolveDirectory(LPCSTR name, LPCSTR defaultPath) {
  CString value;
  GetProfileText(kMachineStore, kDirectories, name, defaultPath ? defaultPath : "", value);
  if (value.IsEmpty() || value[0] == '\\' || (value.GetLength() > 1 && value[1] == ':')) return value;
  return withSlash(GetInstallPath()) + value;
}

int bxCQndAppSettings::LookupDirectory(LPCSTR name, LPCSTR defaultPath, CString& path) {
  path = ResolveDirectory(name, defaultPath);
  return path.GetLength();
}

int bxCQndAppSettings::GetDirectory(LPCSTR name, LPCSTR defaultSubfolder, CString& path) {
  CString folder = ResolveDirectory(name, "");
  if (!folder.IsEmpty() && folder[folder.GetLength() - 1] == '\\') folder = folder.Left(folder.GetLength() - 1);
  if (folder.IsEmpty() || !isFolder(folder)) {
    folder = withSlash(GetInstallPath()) + (defaultSubfolder ? defaultSubfolder : "");
    if (!folder.IsEmpty() && folder[folder.GetLength() - 1] == '\\') folder = folder.Left(folder.GetLength() - 1);
    if (!isFolder(folder) && !CreateDirectoryA(folder, nullptr)) folder = currentFolder();
    WriteProfileText(kMachineStore, kDirectories, name, folder);
  }
  path = withSlash(folder);
  return path.GetLength();
}

BOOL bxCQndAppSettings::GetBlankTemplatePath(CString& path) {
  return LookupDirectory("Blank Presentation", "", path) > 0;
}
