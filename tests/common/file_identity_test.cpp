/*
 * Identities are taken from paths or an open descriptor and compared in pairs, so that links to
 * one file match while separate files with equal contents do not.
 */
#include "file_identity.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "scratch_dir.h"

namespace {

namespace fs = std::filesystem;

using FileIdentityTest = ScratchDir;

TEST_F(FileIdentityTest, NamesOfOneFileThroughLinksAreTheSameFile) {
  WriteFile("page.tex", "text");
  WriteFile("other.tex", "text");
  fs::create_hard_link(PathOf("page.tex"), PathOf("hard.tex"));
  // A relative target resolves against the directory that holds the link, not the working
  // directory.
  fs::create_symlink("page.tex", PathOf("soft.rtf"));
  fs::create_symlink("soft.rtf", PathOf("soft-of-soft.rtf"));
  // The path sub/../page.tex resolves only if sub exists.
  fs::create_directory(PathOf("sub"));
  const auto page = IdentityOfPath(PathOf("page.tex"));
  EXPECT_TRUE(IsSameRegularFile(page, IdentityOfPath(PathOf("page.tex"))));
  EXPECT_TRUE(IsSameRegularFile(page, IdentityOfPath(PathOf("hard.tex"))));
  EXPECT_TRUE(IsSameRegularFile(page, IdentityOfPath(PathOf("soft-of-soft.rtf"))));
  EXPECT_TRUE(IsSameRegularFile(page, IdentityOfPath(PathOf("sub/../page.tex"))));
  EXPECT_FALSE(IsSameRegularFile(page, IdentityOfPath(PathOf("other.tex"))));
  EXPECT_FALSE(IsSameRegularFile(page, IdentityOfPath(PathOf("missing.rtf"))));
  // Two empty optionals compare equal, yet two absent files must not count as one file.
  EXPECT_FALSE(IsSameRegularFile(std::nullopt, std::nullopt));
}

TEST_F(FileIdentityTest, AnOpenFileIsComparedWithAName) {
  WriteFile("page.tex", "text");
  fs::create_symlink("page.tex", PathOf("page.rtf"));
  const int fd = open(PathOf("page.tex").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  EXPECT_TRUE(IsSameRegularFile(IdentityOfDescriptor(fd), IdentityOfPath(PathOf("page.rtf"))));
  close(fd);
}

// Writing a device or a pipe that is also read destroys nothing.
TEST_F(FileIdentityTest, OnlyRegularFilesCount) {
  // Both sides name the same device, so only its file type can make the answer false.
  EXPECT_FALSE(IsSameRegularFile(IdentityOfPath("/dev/null"), IdentityOfPath("/dev/null")));
  fs::create_directory(PathOf("sub"));
  EXPECT_FALSE(IsSameRegularFile(IdentityOfPath(PathOf("sub")), IdentityOfPath(PathOf("sub"))));
}

}  // namespace
