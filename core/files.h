// The file system: the current directory, directory listings, whole files
// read and replaced, text files by lines or by comma-separated fields.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

std::string currentDirectory();  // absolute
bool changeDirectory(const std::string& path);
std::string joinPath(const std::string& directory, const std::string& name);
// Entries of the current directory, sorted by name, without "." and "..".
std::vector<std::string> listDirectories();
std::vector<std::string> listFiles();
// The names of every entry of a folder, "." and ".." too, in the order the
// folder gives them; none when it cannot be read.
std::optional<std::vector<std::string>> listFolderNames(const std::string& path);
std::optional<std::string> readWholeFile(const std::string& path);
// The length of a file that can be opened for reading; none otherwise.
std::optional<uint64_t> readableFileLength(const std::string& path);
// Replaces the file's contents: writes a new file exclusively beside it
// (never through a link), flushes it to the disk, renames it over the
// original and flushes the folder. Any failure fails it and leaves nothing
// beside the file; a failure before the rename also leaves the original as
// it was (a failed flush of the folder comes after it). A link is followed to
// its target, which is replaced in its own folder; the new file keeps the
// original's permission bits.
bool replaceFile(const std::string& path, std::string_view bytes);

// The system calls through which replaceFile writes, flushes and renames;
// tests put failing or partial ones in their place.
struct ReplaceFileCalls {
  ssize_t (*write)(int fd, const void* data, size_t size);
  int (*fsync)(int fd);
  int (*renameat)(int fromFolder, const char* from, int toFolder, const char* to);
};
extern ReplaceFileCalls replaceFileCalls;

// A text file by lines: CR, LF and CRLF each end a line. None when the
// file cannot be opened.
std::optional<std::vector<std::string>> readTextLines(const std::string& path);
// A text file as comma-separated fields, in order, across all lines: a comma
// or a line end ends a field and leading blanks are skipped. A quoted field
// may hold commas and line ends (each kept as one LF, never a CR); a quote
// without its closing quote runs to the end of the file.
std::optional<std::vector<std::string>> readCsvFields(const std::string& path);
