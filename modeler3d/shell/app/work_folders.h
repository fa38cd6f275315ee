// The folders of the context by their place: the install folder, the five
// work folders stored in the profile, the templates and the temporary folder.
#pragma once

inline constexpr int kInstallFolder = 0;
inline constexpr int kMapsFolder = 1;
inline constexpr int kProjectsFolder = 2;
inline constexpr int kObjectsFolder = 3;
inline constexpr int kImagesFolder = 4;
inline constexpr int kMoviesFolder = 5;
inline constexpr int kTemplatesFolder = 6;
inline constexpr int kTemporaryFolder = 7;

// The display record (profile id 6052): twenty-three 32-bit words.
inline constexpr int kDisplayRecordId = 6052;
inline constexpr int kDisplayRecordWords = 23;
// The work folders (profile id 6029): five 256-byte paths.
inline constexpr int kWorkFoldersId = 6029;
inline constexpr int kWorkFolderField = 256;
inline constexpr int kStoredWorkFolders = 5;
inline constexpr int kWorkFoldersSize = kWorkFolderField * kStoredWorkFolders;
