// File services on std::filesystem.
#include "core/files.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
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
  return (fs::path(directory) / name).string();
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

std::optional<std::string> readWholeFile(const std::string& path) {
  std::error_code error;
  if (fs::is_directory(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // Read straight into the string when the length is known; a file that
  // is not regular (a pipe) is read to its end.
  std::string bytes;
  uint64_t length = fs::is_regular_file(path, error) ? fs::file_size(path, error) : 0;
  if (!error && length > 0) {
    bytes.resize(static_cast<size_t>(length));
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    if (in.bad()) return std::nullopt;
    if (in.peek() == std::ifstream::traits_type::eof()) return bytes;
  }
  std::ostringstream rest;
  rest << in.rdbuf();
  if (in.bad()) return std::nullopt;
  bytes += rest.str();
  return bytes;
}

std::optional<uint64_t> readableFileLength(const std::string& path) {
  std::error_code error;
  if (fs::is_directory(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  uint64_t length = fs::file_size(path, error);
  if (error) return std::nullopt;
  return length;
}

bool replaceFile(const std::string& path, std::string_view bytes) {
  fs::path target(path);
  std::error_code error;
  // Keep a link's target in place of the link itself.
  if (fs::is_symlink(target, error)) {
    fs::path resolved = fs::canonical(target, error);
    if (error) return false;
    target = resolved;
  }
  // A file that may not be written is not replaced either, though its
  // directory would allow the rename.
  if (fs::exists(target, error)) {
    std::fstream probe(target, std::ios::binary | std::ios::in | std::ios::out);
    if (!probe) return false;
  }
  fs::path temporary = target;
  temporary += ".romwright-save";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      out.close();
      fs::remove(temporary, error);
      return false;
    }
  }
  // The new file takes the original's permissions.
  fs::file_status status = fs::status(target, error);
  if (!error) fs::permissions(temporary, status.permissions(), error);
  fs::rename(temporary, target, error);
  if (error) {
    fs::remove(temporary, error);
    return false;
  }
  return true;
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
