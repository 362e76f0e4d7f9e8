// File services: the current directory and its listings on std::filesystem;
// whole files read, and replaced, on the POSIX calls (a replacement is
// created, flushed and renamed).
#include "core/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

namespace fs = std::filesystem;

std::string currentDirectory() {
  std::error_code error;
  fs::path path = fs::current_path(error);
  return error ? std::string() : path.string();
}

bool changeDirectory(const std::string& path) {
  std::error_code error;
  fs::current_path(path, error);
  return !error;
}

std::string joinPath(const std::string& directory, const std::string& name) {
  // As a path's "/" puts them together, without parsing either: an
  // absolute name stands alone, and one separator goes between.
  if (directory.empty() || (!name.empty() && name.front() == '/')) return name;
  if (directory.back() == '/') return directory + name;
  return directory + '/' + name;
}

namespace {

std::vector<std::string> listEntries(bool directories) {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(".", error), end; !error && it != end; it.increment(error)) {
    std::error_code typeError;
    bool isDirectory = it->is_directory(typeError);
    if (typeError) continue;
    bool isFile = !isDirectory && it->is_regular_file(typeError);
    if (directories ? isDirectory : isFile) names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

std::vector<std::string> listDirectories() {
  return listEntries(true);
}
std::vector<std::string> listFiles() {
  return listEntries(false);
}

namespace {

// A file descriptor, closed when it goes out of scope.
struct Descriptor {
  explicit Descriptor(int fd) : fd(fd) {}
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  // Closes it now; false when the close reports an error.
  bool close() {
    const int closing = fd;
    fd = -1;
    return ::close(closing) == 0;
  }
  int fd;
};

// Opens a file for reading that is not a folder; -1 otherwise. A missing
// file costs one call.
int openForReading(const std::string& path, struct stat& status) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  if (::fstat(fd, &status) != 0 || S_ISDIR(status.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Reads up to `count` bytes at `to`; the count read, or -1 on an error.
ssize_t readSome(int fd, char* to, size_t count) {
  while (true) {
    const ssize_t got = ::read(fd, to, count);
    if (got >= 0 || errno != EINTR) return got;
  }
}

}  // namespace

std::optional<std::vector<std::string>> listFolderNames(const std::string& path) {
  DIR* folder = ::opendir(path.c_str());
  if (folder == nullptr) return std::nullopt;
  std::vector<std::string> names;
  while (true) {
    errno = 0;
    const dirent* entry = ::readdir(folder);
    if (entry == nullptr) break;
    names.emplace_back(entry->d_name);
  }
  const bool complete = errno == 0;
  ::closedir(folder);
  if (!complete) return std::nullopt;
  return names;
}

std::optional<std::string> readWholeFile(const std::string& path) {
  struct stat status;
  Descriptor file(openForReading(path, status));
  if (file.fd < 0) return std::nullopt;
  // Read straight into the string when the length is known; what follows
  // (a file that grew, or all of a file that is not regular, such as a
  // pipe) is read to its end.
  std::string bytes(S_ISREG(status.st_mode) ? static_cast<size_t>(status.st_size) : 0, '\0');
  size_t have = 0;
  while (have < bytes.size()) {
    const ssize_t got = readSome(file.fd, bytes.data() + have, bytes.size() - have);
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    have += static_cast<size_t>(got);
  }
  bytes.resize(have);
  char rest[16384];
  while (true) {
    const ssize_t got = readSome(file.fd, rest, sizeof rest);
    if (got < 0) return std::nullopt;
    if (got == 0) return bytes;
    bytes.append(rest, static_cast<size_t>(got));
  }
}

std::optional<uint64_t> readableFileLength(const std::string& path) {
  struct stat status;
  Descriptor file(openForReading(path, status));
  if (file.fd < 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return static_cast<uint64_t>(status.st_size);
}

ReplaceFileCalls replaceFileCalls = {::write, ::fsync, ::renameat};

namespace {

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = replaceFileCalls.write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// Creates the temporary file for `name` in the folder, exclusively and never
// through a link: whatever already stands at a name, the next name is tried.
// The first name is the plain one, the others carry a random suffix.
int createTemporary(int folder, const std::string& name, mode_t mode, std::string& temporary) {
  std::minstd_rand random(
      static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
      static_cast<unsigned>(getpid()));
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = name + ".romwright-save";
    if (attempt > 0) {
      char suffix[16];
      std::snprintf(suffix, sizeof suffix, ".%08x", static_cast<unsigned>(random()));
      temporary += suffix;
    }
    const int fd = ::openat(folder, temporary.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

bool replaceFile(const std::string& path, std::string_view bytes) {
  fs::path target(path);
  std::error_code error;
  // A link stands for its target: the target is replaced in its own folder,
  // and the link stays a link to it.
  if (fs::is_symlink(target, error)) {
    fs::path resolved = fs::canonical(target, error);
    if (error) return false;
    target = resolved;
  }
  const std::string name = target.filename().string();
  if (name.empty() || name == "." || name == "..") return false;
  const fs::path folderPath = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  Descriptor folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.fd < 0) return false;

  struct stat original;
  const bool exists = ::fstatat(folder.fd, name.c_str(), &original, AT_SYMLINK_NOFOLLOW) == 0;
  if (!exists && errno != ENOENT) return false;
  if (exists) {
    // Only a regular file is replaced, and only one that may be written,
    // though its folder would allow the rename.
    if (!S_ISREG(original.st_mode)) return false;
    Descriptor probe(::openat(folder.fd, name.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
    if (probe.fd < 0) return false;
  }

  std::string temporary;
  Descriptor file(createTemporary(folder.fd, name, exists ? 0600 : 0666, temporary));
  if (file.fd < 0) return false;
  bool written = true;
  if (exists) {
    // The new file keeps the original's permission bits, and its owner where
    // the user may give the file away.
    [[maybe_unused]] const int owned = ::fchown(file.fd, original.st_uid, original.st_gid);
    written = ::fchmod(file.fd, original.st_mode & 0777) == 0;
  }
  // Every byte reaches the disk before the new file takes the old one's name.
  written = written && writeAll(file.fd, bytes) && replaceFileCalls.fsync(file.fd) == 0;
  written = file.close() && written;
  if (!written ||
      replaceFileCalls.renameat(folder.fd, temporary.c_str(), folder.fd, name.c_str()) != 0) {
    ::unlinkat(folder.fd, temporary.c_str(), 0);
    return false;
  }
  // Then the rename itself; a file system that cannot flush a folder
  // (EINVAL) has nothing more to flush.
  return replaceFileCalls.fsync(folder.fd) == 0 || errno == EINVAL;
}

std::optional<std::vector<std::string>> readTextLines(const std::string& path) {
  std::optional<std::string> text = readWholeFile(path);
  if (!text) return std::nullopt;
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < text->size(); ++i) {
    char c = (*text)[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      if (c == '\r' && i + 1 < text->size() && (*text)[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::optional<std::vector<std::string>> readCsvFields(const std::string& path) {
  std::optional<std::string> text = readWholeFile(path);
  if (!text) return std::nullopt;
  std::vector<std::string> fields;
  const std::string& s = *text;
  size_t i = 0;
  bool fieldPending = false;
  while (i < s.size()) {
    std::string field;
    // Leading blanks belong to no field, quoted or not.
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    if (i < s.size() && s[i] == '"') {
      ++i;
      while (i < s.size()) {
        if (s[i] == '"') {
          if (i + 1 < s.size() && s[i + 1] == '"') {
            field += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        if (s[i] == '\r') {
          // A line end inside the quotes is kept as one LF whatever its form,
          // so no CR ever reaches a field.
          field += '\n';
          i += (i + 1 < s.size() && s[i + 1] == '\n') ? 2 : 1;
          continue;
        }
        field += s[i++];
      }
      // Anything between the closing quote and the separator is dropped.
      while (i < s.size() && s[i] != ',' && s[i] != '\r' && s[i] != '\n') ++i;
    } else {
      while (i < s.size() && s[i] != ',' && s[i] != '\r' && s[i] != '\n') field += s[i++];
    }
    fields.push_back(field);
    fieldPending = false;
    if (i < s.size() && s[i] == ',') {
      ++i;
      fieldPending = true;
    } else {
      // A line end: CR, LF or CRLF, and blank lines, separate fields too.
      while (i < s.size() && (s[i] == '\r' || s[i] == '\n')) ++i;
    }
  }
  if (fieldPending) fields.push_back("");
  return fields;
}
