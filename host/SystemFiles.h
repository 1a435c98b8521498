#pragma once
// The editor's own file calls, by a name as the editor holds it (UTF-8):
// its maps, settings and catalogues, the log and the maps folder are
// opened, moved, removed and made through these (and the safe saving of
// formats/SafeSave.h through the same names), so that on Windows every
// name reaches the system as its wide path (platform/WidePath.h), accented,
// CJK and long names included, never through the ANSI code page. Elsewhere
// the name is the system's bytes, as the C library takes them.
//
// On Windows a name that is not UTF-8 names no file: every call fails on
// it with errno EILSEQ, which NameProblem tells in words.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#ifdef _WIN32
// The name as the system's wide path; false (errno EILSEQ) when it is not
// UTF-8. What every call below opens its name through.
bool SystemWidePath(const std::string& name, std::wstring& out);
#endif

// std::fopen's modes ("rb", "w", "a", ...); errno set when nothing opens.
std::FILE* OpenFile(const std::string& name, const char* mode);

// std::remove: false (errno set) when nothing was removed.
bool RemoveFile(const std::string& name);

// std::rename, an existing file of the new name replaced: false (errno
// set) when it was not moved.
bool RenameFile(const std::string& from, const std::string& to);

// The folder and every folder above it that is missing; false when it is
// not there after.
bool MakeFolders(const std::string& name);

// The size of the open file; nothing when the system does not tell.
std::optional<std::uintmax_t> OpenFileSize(std::FILE* file);

// Why a name that a call failed on with `error` names no file, in words
// ("the name is not UTF-8 text, ..."); nullptr for any other error.
const char* NameProblem(int error);

// The name for a message: each byte that is not part of UTF-8 text (and
// each control byte) written as \xNN, the rest as it is.
std::string ShownName(std::string_view name);
