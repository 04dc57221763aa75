/*
 * Checks whole-file reads and writes in a temporary folder, including what is left behind when a
 * write fails. The atomic write goes through a neighbouring file with ".tmp" added to its name,
 * which the tests look for or block. Reads give an empty optional on failure, so a missing file
 * can be told from an empty one.
 */
#include "engine/core/Files.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Files, atomicWriteReplacesTheFileAndLeavesNoTemporary) {
    testing_support::TempDir dir;
    const std::string path = dir.Path() + "a.bin";
    ASSERT_TRUE(files::WriteAllTextAtomic(path, "old"));
    ASSERT_TRUE(files::WriteAllTextAtomic(path, "new"));
    EXPECT_EQ(files::ReadAllText(path).value(), "new");
    EXPECT_FALSE(files::Exists(path + ".tmp"));
}

TEST(Files, aFailedWriteKeepsTheOldFile) {
    testing_support::TempDir dir;
    const std::string path = dir.Path() + "settings.json";
    ASSERT_TRUE(files::WriteAllTextAtomic(path, "old"));
    // A folder where the temporary file would go makes the write fail before the old file is touched.
    ASSERT_TRUE(files::MakeDirectories(path + ".tmp"));
    testing_support::LogCapture log;
    EXPECT_FALSE(files::WriteAllTextAtomic(path, "new"));
    EXPECT_EQ(files::ReadAllText(path).value(), "old");
    // The message names the temporary path, not the target, together with the system's reason.
    EXPECT_TRUE(log.Contains("Cannot write " + path + ".tmp: Is a directory")) << log.Joined();
}

TEST(Files, readingAFolderGivesNothingAndTheSystemsReason) {
    testing_support::TempDir dir;
    std::string reason;
    EXPECT_FALSE(files::ReadAllBytes(dir.Path(), &reason).has_value());
    EXPECT_EQ(reason, "Is a directory");
    // The same string is passed again, so the second failure has to replace the first reason.
    EXPECT_FALSE(files::ReadAllBytes(dir.Path() + "nope", &reason).has_value());
    EXPECT_EQ(reason, "No such file or directory");
}

TEST(Files, missingFileReadsAsNothing) {
    testing_support::TempDir dir;
    EXPECT_FALSE(files::ReadAllBytes(dir.Path() + "nope").has_value());
    EXPECT_FALSE(files::Exists(dir.Path() + "nope"));
}

TEST(Files, aPlainWriteReplacesALongerFileWhole) {
    testing_support::TempDir dir;
    const std::string path = dir.Path() + "listing.txt";
    ASSERT_TRUE(files::WriteAllText(path, "a longer first listing\n"));
    // The first text has 23 bytes and the second 6, so a write that did not cut the file would
    // leave 17 old bytes at its end.
    ASSERT_TRUE(files::WriteAllText(path, "short\n"));
    EXPECT_EQ(files::ReadAllText(path).value(), "short\n");
    // An empty file still reads as a value, the empty string.
    ASSERT_TRUE(files::WriteAllText(path, ""));
    EXPECT_EQ(files::ReadAllText(path).value(), "");
    // A plain write does not create missing parent folders; it reports failure.
    EXPECT_FALSE(files::WriteAllText(dir.Path() + "no/such/folder/x.txt", "x"));
}
