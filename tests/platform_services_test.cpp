// The platform's services other than drawing: the elliptic arc across the
// zero angle, text files by lines, directory listings, file replacement,
// PNG screenshots, the headless keys and virtual clock, and text lines.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "tests/test_support.h"
#include "ui/platform/headless.h"
#include "ui/platform/platform.h"

namespace {

// The top byte is a full alpha, and the arc checks compare whole pixel values, so a painted pixel
// must carry it to count as red.
constexpr Colour RED = 0xFFFF0000;

TEST(PlatformArc, AnglesRunCounterClockwiseFromStartToEnd) {
  // A circle of radius 4 around (4, 4); an arc from 3/2 pi to 1/2 pi passes
  // through the angle 0 and is the right half, not the left one.
  struct Case {
    double start, end;
    // Whether the arc paints the outermost pixel of the circle on each side.
    bool right, top, left, bottom;
  };
  // An end smaller than the start makes the arc wrap past 2 pi. From pi to 0.25 pi it runs through
  // the left, the bottom (1.5 pi) and the right (0), then stops before the top at 0.5 pi. From 0
  // to 2 pi is the whole circle, not an empty arc.
  const Case cases[] = {
      {1.5 * M_PI, 0.5 * M_PI, true, true, false, true},
      {0.5 * M_PI, 1.5 * M_PI, false, true, true, true},
      {M_PI, 0.25 * M_PI, true, false, true, true},
      {0, 2 * M_PI, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " to " + std::to_string(c.end));
    // Nine pixels a side put centre 4 plus or minus radius 4 exactly on the edge pixels 0 and 8.
    // Rows grow downwards, so the top of the circle is y = 0 although the angles run
    // counter-clockwise.
    Image image = createImage(9, 9, BLACK_COLOUR);
    drawArc(&image, 4, 4, 4, 1.0, c.start, c.end, RED);
    EXPECT_EQ(imagePixel(image, 8, 4) == RED, c.right);
    EXPECT_EQ(imagePixel(image, 4, 0) == RED, c.top);
    EXPECT_EQ(imagePixel(image, 0, 4) == RED, c.left);
    EXPECT_EQ(imagePixel(image, 4, 8) == RED, c.bottom);
  }
}

// A carriage return and a following line feed are one line end, while either alone is also one. So
// "a\r\r\n" holds two lines: the first return ends "a", and the pair after it ends a blank line. A
// line end at the close of the text starts no further line.
TEST(PlatformFiles, TextLinesEndAtCrLfAndCrLf) {
  const struct {
    const char* content;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"a\n\nb\r\n", {"a", "", "b"}},
      {"a\r\r\n", {"a", ""}},
      {"\n", {""}},
      {"", {}},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    writeFile(dir.file("lines.txt"), c.content);
    std::optional<std::vector<std::string>> lines = readTextLines(dir.file("lines.txt"));
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(*lines, c.lines);
  }
  // A file that is missing and a path that is a directory both give no value at all, which a
  // caller can tell apart from a list of lines.
  EXPECT_FALSE(readTextLines(dir.file("absent.txt")).has_value());
  EXPECT_FALSE(readTextLines(dir.path).has_value());
}

TEST(PlatformFiles, ListingsAreSortedAndSeparateDirectoriesFromFiles) {
  TempDir dir;
  // The names are created out of order, so a listing in order of creation would not pass.
  for (const char* name : {"zeta", "Alpha", "beta"}) writeFile(dir.file(name), "x");
  for (const char* name : {"sub2", "sub1"}) std::filesystem::create_directory(dir.file(name));
  // The listings read the process's current directory, which all tests in the program share, so it
  // is remembered here and put back below.
  const std::string before = currentDirectory();
  ASSERT_TRUE(changeDirectory(dir.path));
  // Both lists are taken while the directory is current and compared only after the old one is
  // restored, so a wrong list cannot leave later tests in another place.
  std::vector<std::string> directories = listDirectories();
  std::vector<std::string> files = listFiles();
  EXPECT_TRUE(changeDirectory(".."));
  // The temporary directory may be reached through a link. The canonical path resolves it, so that
  // it can be compared with the directory the process reports after going up.
  EXPECT_EQ(currentDirectory(), std::filesystem::canonical(dir.path).parent_path().string());
  ASSERT_TRUE(changeDirectory(before));
  EXPECT_EQ(directories, (std::vector<std::string>{"sub1", "sub2"}));
  EXPECT_EQ(files, (std::vector<std::string>{"Alpha", "beta", "zeta"}));
  EXPECT_FALSE(changeDirectory(dir.file("absent")));
}

TEST(PlatformFiles, ReplaceKeepsTheFileWhole) {
  TempDir dir;
  const std::string path = dir.file("rom.smc");
  // The old content is longer than the new: 100 bytes against 5. Bytes left over from the old tail
  // would show in the text and in the length.
  writeFile(path, std::string(100, 'a'));
  ASSERT_TRUE(replaceFile(path, "short"));
  EXPECT_EQ(readFile(path), "short");
  EXPECT_EQ(readableFileLength(path), std::optional<uint64_t>(5));
  EXPECT_EQ(readWholeFile(path), std::optional<std::string>("short"));
  // Nothing is left beside it.
  size_t entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path)) {
    (void)entry;
    ++entries;
  }
  EXPECT_EQ(entries, 1u);
  // A file in a directory that does not exist cannot be written.
  EXPECT_FALSE(replaceFile(dir.file("absent/rom.smc"), "x"));
  EXPECT_FALSE(readWholeFile(dir.file("absent/rom.smc")).has_value());
  // A directory has no readable length, even though it exists.
  EXPECT_FALSE(readableFileLength(dir.path).has_value());
}

// The standard library's path operator is the reference. An absolute name such as "/abs" displaces
// the directory, and "dir/" gets no second separator.
TEST(PlatformFiles, JoinedPathsAreThoseOfAPath) {
  const std::pair<const char*, const char*> cases[] = {
      {"dir", "rom.smc"}, {"dir/", "rom.smc"}, {"", "rom.smc"},    {"/", "config"},
      {"dir", "/abs"},    {"dir", ""},         {"a/b", "c/d.dat"}, {".", "x"},
  };
  for (const auto& [directory, name] : cases) {
    EXPECT_EQ(joinPath(directory, name), (std::filesystem::path(directory) / name).string())
        << directory << " + " << name;
  }
}

TEST(PlatformFiles, AFileLongerThanItsStatedLengthIsReadToItsEnd) {
  // Such files as those of /proc state no length.
  const std::string path = "/proc/self/status";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "no " << path;
  // The system reports a size of 0 for such a file, so a reader that trusted the size would return
  // nothing. The text is complete only if reading goes on until the end is met.
  std::optional<std::string> text = readWholeFile(path);
  ASSERT_TRUE(text.has_value());
  EXPECT_NE(text->find("Name:"), std::string::npos);
  EXPECT_FALSE(readableFileLength("/dev/null").has_value()) << "not a regular file";
}

TEST(PlatformFiles, ReadOnlyFileIsNotReplaced) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  TempDir dir;
  const std::string path = dir.file("rom.smc");
  writeFile(path, "kept");
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  // A rename needs write permission on the folder, not on the file it displaces, so it would
  // succeed here. The refusal has to come from regard for the file's own mode.
  EXPECT_FALSE(replaceFile(path, "new"));
  chmod(path.c_str(), 0644);
  EXPECT_EQ(readFile(path), "kept");
  EXPECT_FALSE(std::filesystem::exists(path + ".romwright-save"));
}

TEST(PlatformFiles, ReplaceFollowsTheRomLinkAndKeepsThePermissions) {
  // A ROM opened through a link: the file it names is replaced in its own
  // folder, the link stays, and nothing is left in either folder.
  TempDir dir;
  std::filesystem::create_directory(dir.file("real"));
  std::filesystem::create_directory(dir.file("games"));
  const std::string real = dir.file("real/rom.smc");
  writeFile(real, "old");
  // A mode unlike the usual 0644 of a new file shows that the permissions were carried over from
  // the old one.
  ASSERT_EQ(chmod(real.c_str(), 0640), 0);
  // The link's target is relative, so it has to be resolved from the folder "games" and not from
  // the current directory.
  std::filesystem::create_symlink("../real/rom.smc", dir.file("games/rom.smc"));
  ASSERT_TRUE(replaceFile(dir.file("games/rom.smc"), "new"));
  EXPECT_EQ(std::filesystem::read_symlink(dir.file("games/rom.smc")), "../real/rom.smc");
  EXPECT_EQ(readFile(real), "new");
  struct stat status;
  // lstat does not follow links, so a link standing in the place of the real file would fail the
  // check for a regular file.
  ASSERT_EQ(lstat(real.c_str(), &status), 0);
  EXPECT_TRUE(S_ISREG(status.st_mode));
  // The mask drops the file type and keeps the permission bits together with the set-id and sticky
  // bits.
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  for (const char* folder : {"real", "games"}) {
    // The braces stand for the end iterator, so the distance is the number of entries: one ROM in
    // the one folder, one link in the other.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file(folder)), {}), 1)
        << folder;
  }
}

TEST(PlatformFiles, ReplaceNeverWritesThroughWhatStandsAtTheTemporaryName) {
  // Whatever stands at the name of the save's temporary file is left as it
  // is, and the ROM becomes a regular file with the new bytes.
  const struct {
    const char* what;
    // Puts something at the given path before the save. The link targets are relative to the
    // folder "rom", so "../victim.txt" is the file beside that folder. The link to nothing matters
    // because a test for existence follows links and would call the name free, while opening it
    // for creation could make the absent target.
    void (*plant)(const std::string& at);
  } cases[] = {
      {"a link to a file",
       [](const std::string& at) { std::filesystem::create_symlink("../victim.txt", at); }},
      {"a link to nothing",
       [](const std::string& at) { std::filesystem::create_symlink("../absent.txt", at); }},
      {"a file", [](const std::string& at) { writeFile(at, "someone's"); }},
      {"a directory", [](const std::string& at) { std::filesystem::create_directory(at); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    std::filesystem::create_directory(dir.file("rom"));
    writeFile(dir.file("victim.txt"), "victim");
    const std::string rom = dir.file("rom/rom.smc");
    // The suffix has to be the one that replaceFile tries first; with another one the planted
    // entry would not be in its way and the cases would prove nothing.
    const std::string taken = rom + ".romwright-save";
    writeFile(rom, "old");
    c.plant(taken);
    // symlink_status looks at the entry itself, so a link is recorded as a link and not as what it
    // points to.
    const auto plantedType = std::filesystem::symlink_status(taken).type();

    ASSERT_TRUE(replaceFile(rom, "new"));
    EXPECT_EQ(std::filesystem::symlink_status(rom).type(), std::filesystem::file_type::regular);
    EXPECT_EQ(readFile(rom), "new");
    EXPECT_EQ(readFile(dir.file("victim.txt")), "victim");
    EXPECT_FALSE(std::filesystem::exists(dir.file("absent.txt")));
    EXPECT_EQ(std::filesystem::symlink_status(taken).type(), plantedType);
    if (plantedType == std::filesystem::file_type::regular) {
      EXPECT_EQ(readFile(taken), "someone's");
    }
    // The ROM and the planted entry. A temporary file under some other name would be a third.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("rom")), {}), 2);
  }
}

// Stand-ins for the system calls of a replacement. Each flush and rename that
// is tried is logged: "F" a file's flush, "D" a folder's, "R" the rename.
std::string replaceCallLog;
// Shared by shortWrite and writeThenFail, whose behaviour depends on the number of calls so far.
// It has to be zero before each replacement.
int writeCalls = 0;

// Tells the two kinds of flush apart by the descriptor alone. A descriptor that cannot be examined
// counts as no folder.
bool isFolder(int fd) {
  struct stat status;
  return fstat(fd, &status) == 0 && S_ISDIR(status.st_mode);
}
// Fails the way a system call does, with the reason in errno and -1 as the result.
int failWith(int error) {
  errno = error;
  return -1;
}
ssize_t failedWrite(int, const void*, size_t) {
  return failWith(EIO);
}
// Every other call is interrupted; the others take at most three bytes.
ssize_t shortWrite(int fd, const void* data, size_t size) {
  // Calls 0, 2, 4 and so on are interrupted, and those between write. The 42 bytes of the test's
  // content therefore take 14 writes of three bytes and 28 calls, and the writer has to retry
  // after each interruption and continue where the last write stopped.
  if (writeCalls++ % 2 == 0) return failWith(EINTR);
  return write(fd, data, std::min<size_t>(size, 3));
}
// Takes three bytes, then fails.
ssize_t writeThenFail(int fd, const void* data, size_t size) {
  // The failure comes when the temporary file already holds bytes, so the cleanup of a partly
  // written file is exercised too.
  if (writeCalls++ > 0) return failWith(EIO);
  return write(fd, data, std::min<size_t>(size, 3));
}
// A flush of the given kind fails with the error; the others are done.
int flushFailing(int fd, char kind, int error) {
  const char flushed = isFolder(fd) ? 'D' : 'F';
  // Logged before the outcome is decided, so a flush that fails appears in the log as well.
  replaceCallLog += flushed;
  return flushed == kind ? failWith(error) : fsync(fd);
}
int loggedFsync(int fd) {
  // Zero equals neither letter, so no flush fails and the error is not used.
  return flushFailing(fd, 0, 0);
}
int failedFileFsync(int fd) {
  return flushFailing(fd, 'F', EIO);
}
int failedFolderFsync(int fd) {
  return flushFailing(fd, 'D', EIO);
}
int unsupportedFolderFsync(int fd) {
  // EINVAL is what fsync reports for something that does not support flushing. The table expects
  // the save to succeed then, whereas EIO from the same call makes it fail.
  return flushFailing(fd, 'D', EINVAL);
}
int loggedRename(int fromFolder, const char* from, int toFolder, const char* to) {
  replaceCallLog += "R";
  return renameat(fromFolder, from, toFolder, to);
}
int failedRename(int, const char*, int, const char*) {
  // The attempt is logged but nothing is moved, so the original has to be intact afterwards.
  replaceCallLog += "R";
  return failWith(EIO);
}

// The order "FRD" matters. The file is flushed first, so that the name cannot come to stand for
// bytes that never reached the disk, and the folder is flushed last, because the rename is itself
// a change to the folder.
TEST(PlatformFiles, ReplaceFlushesBeforeTheRenameAndAFailureKeepsTheOriginal) {
  // The calls are held in a global table, so the real ones are kept here and put back after each
  // case.
  const ReplaceFileCalls real = replaceFileCalls;
  const struct {
    const char* what;
    ReplaceFileCalls calls;
    // The result of replaceFile. It is separate from the next field because a failed folder flush
    // reports failure although the new bytes are already in place.
    bool saved;
    bool replaced;  // the file holds the new bytes
    const char* log;
  } cases[] = {
      {"every call succeeds", {write, loggedFsync, loggedRename}, true, true, "FRD"},
      {"short and interrupted writes", {shortWrite, loggedFsync, loggedRename}, true, true, "FRD"},
      {"a folder that cannot be flushed",
       {write, unsupportedFolderFsync, loggedRename},
       true,
       true,
       "FRD"},
      {"a write fails", {failedWrite, loggedFsync, loggedRename}, false, false, ""},
      {"a write fails after some bytes",
       {writeThenFail, loggedFsync, loggedRename},
       false,
       false,
       ""},
      {"the file's flush fails", {write, failedFileFsync, loggedRename}, false, false, "F"},
      {"the rename fails", {write, loggedFsync, failedRename}, false, false, "FR"},
      // After the rename the new image stands whole, but it may not have
      // reached the disk: the save fails.
      {"the folder's flush fails", {write, failedFolderFsync, loggedRename}, false, true, "FRD"},
  };
  const std::string content = "the new image, longer than one short write";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string rom = dir.file("rom.smc");
    writeFile(rom, "old");
    replaceCallLog.clear();
    writeCalls = 0;
    replaceFileCalls = c.calls;
    const bool saved = replaceFile(rom, content);
    // Restored straight after the call, before any check and before the next case uses the file
    // system.
    replaceFileCalls = real;
    EXPECT_EQ(saved, c.saved);
    EXPECT_EQ(replaceCallLog, c.log);
    EXPECT_EQ(readFile(rom), c.replaced ? content : "old");
    // Successful or not, the ROM is the only entry, so the temporary file has been renamed or
    // removed.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 1);
  }
}

TEST(PlatformPng, ScreenshotDecodesToTheImage) {
  Image image = createImage(3, 2, BLACK_COLOUR);
  // Three pixels to a row. Pure red, green and blue and the uneven 0xFF123456 would reveal
  // exchanged channels, and the different rows a flipped image.
  image.pixels = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF123456, 0xFFFFFFFF, MASK_COLOUR};
  TempDir dir;
  const std::string path = dir.file("shot.png");
  ASSERT_TRUE(writePng(image, path));

  std::optional<Image> decoded = readPng(path);
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->width, 3);
  EXPECT_EQ(decoded->height, 2);
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    // The screenshot has no transparency: a pixel of the mask colour comes back with its colour
    // bits and a full alpha.
    EXPECT_EQ(decoded->pixels[i], image.pixels[i] | 0xFF000000u) << i;
  }
  EXPECT_FALSE(writePng(image, dir.file("absent/shot.png")));
}

// Installs a headless backend for one test and the default one after it.
struct ScriptedBackend {
  // Not owned. The installed backend belongs to the platform, and this pointer is good only until
  // the destructor installs another.
  HeadlessBackend* backend;
  explicit ScriptedBackend(const std::string& keys) {
    std::vector<ScriptToken> tokens;
    std::string error;
    // The fatal ASSERT form returns from the function and cannot be used in a constructor, so a
    // bad script is reported and the test goes on.
    EXPECT_TRUE(parseKeyScript(keys, tokens, error)) << error;
    auto owned = std::make_unique<HeadlessBackend>(std::move(tokens));
    // Taken before the move, which leaves the owning pointer empty.
    backend = owned.get();
    installBackend(std::move(owned));
  }
  ~ScriptedBackend() { installBackend(nullptr); }
};

// The script is used up in order. Enter is read with shift, two polls take the two ticks, then
// come Down without shift and "A" with it, and the last read passes one tick to reach Esc.
TEST(HeadlessKeys, ShiftBelongsToEachKeyAndTicksMoveTheClock) {
  ScriptedBackend run("Shift+Enter Tick Tick Down \"A\" Tick Esc");
  EXPECT_EQ(timerSeconds(), 0.0);
  EXPECT_EQ(readKey(), KEY_ENTER);
  // One "Shift+" in the script holds down both shift keys. The state is that of the key read last
  // and stays until the next key.
  EXPECT_TRUE(isKeyDown(SCAN_LEFT_SHIFT));
  EXPECT_TRUE(isKeyDown(SCAN_RIGHT_SHIFT));
  EXPECT_FALSE(isKeyDown(30));
  // A poll sees each tick as no key, and the clock moves by a quarter second.
  EXPECT_EQ(pollKey(1.0), std::nullopt);
  // One poll takes one tick, whatever wait it was given. The clock is virtual, and quarters are
  // exact in binary, so equality can be tested without a tolerance.
  EXPECT_EQ(timerSeconds(), TICK_SECONDS);
  EXPECT_EQ(pollKey(), std::nullopt);
  EXPECT_EQ(pollKey(), std::optional<KeyCode>(KEY_DOWN));
  EXPECT_FALSE(isKeyDown(SCAN_LEFT_SHIFT));
  EXPECT_EQ(readKey(), static_cast<KeyCode>('A'));
  // A quoted capital letter implies shift without its being written.
  EXPECT_TRUE(isKeyDown(SCAN_LEFT_SHIFT));
  // A blocking read lets the ticks before its key pass.
  EXPECT_EQ(readKey(), KEY_ESC);
  EXPECT_FALSE(isKeyDown(SCAN_RIGHT_SHIFT));
  // Two ticks went to the polls and one to the last read, which makes 0.75 seconds.
  EXPECT_EQ(timerSeconds(), 3 * TICK_SECONDS);
  EXPECT_EQ(run.backend->keysLeft(), 0u);
}

TEST(HeadlessKeys, SpentScriptEndsWithTwoUnlessAKeyAnswers) {
  // The statement runs in a child process, so the exit ends only the child and the test can
  // examine its code.
  EXPECT_EXIT(
      {
        ScriptedBackend run("");
        readKey();
      },
      ::testing::ExitedWithCode(2), "");
  EXPECT_EXIT(
      {
        ScriptedBackend run("");
        pollKey();
      },
      ::testing::ExitedWithCode(2), "");
  // An orderly end gives 0, so a script that ran out, with its code 2, can be told from a program
  // that finished.
  EXPECT_EXIT(
      {
        ScriptedBackend run("");
        endProgram();
      },
      ::testing::ExitedWithCode(0), "");
  ScriptedBackend run("");
  // The substitute key carries its own shift state and is not used up: the two reads below both
  // receive it.
  run.backend->keyWhenSpent = KeyEvent{KEY_TAB, true};
  EXPECT_EQ(readKey(), KEY_TAB);
  EXPECT_TRUE(isKeyDown(SCAN_LEFT_SHIFT));
  EXPECT_EQ(consoleReadKey(), KEY_TAB);
}

TEST(HeadlessConsole, PrintsAtTheCursor) {
  ScriptedBackend run("");
  consoleClear();
  consolePrint("top", true);
  consolePrint("next", false);
  consolePrint("!", true);
  // The row comes first and both numbers count from 1. Row 4 is lines[3], and column 3 leaves two
  // spaces before the text; the row skipped over stays blank.
  consoleLocate(4, 3);
  consoleColours(0, 7);
  consolePrint("at 4,3", false);
  std::vector<std::string> lines = splitLines(run.backend->consoleText());
  // Fatal, because the checks below index the first four lines.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "top");
  EXPECT_EQ(lines[1], "next!");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], "  at 4,3");
}

TEST(WindowText, LinesStartAtTheTopLeftAndFollowEachOther) {
  ScriptedBackend run("");
  openWindow();
  printText("Reading... ");
  // Text without a line end is held as unfinished. The next printLine completes it, and the log
  // receives the two pieces as one line.
  EXPECT_EQ(unfinishedTextLine(), "Reading... ");
  printLine("DONE");
  printLine("second");
  EXPECT_EQ(unfinishedTextLine(), "");
  EXPECT_EQ(run.backend->textLog(), (std::vector<std::string>{"Reading... DONE", "second"}));
  // "R" at the top left cell, "s" at the start of the second text row.
  auto cellHasInk = [](int column, int row) {
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        // A single pixel that differs from the background is enough. The cells are 8 by 8 pixels.
        if (imagePixel(windowImage(), column * 8 + x, row * 8 + y) != BLACK_COLOUR) return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(cellHasInk(0, 0));
  EXPECT_TRUE(cellHasInk(0, 1));
  EXPECT_FALSE(cellHasInk(0, 2));
  // The first line has 15 characters and fills columns 0 to 14, so column 20 has to be blank.
  EXPECT_FALSE(cellHasInk(20, 0));
  clearWindow();
}

}  // namespace
