/*
 * Exercises the SQLite-backed preference store on real files: values go in through one open store
 * and are read back through it and again after the same path is reopened. Tests that touch the
 * disk create a TempFolder first, so it outlives the stores opened inside it and is removed after
 * they close. The failure tests prepare a damaged, unreachable or write-protected file, open it,
 * then check whether the store lives in memory, what was logged and what is left on disk. A
 * log::Capture has to start before the Open or write whose messages it counts. The last tests
 * steer the default folder through environment variables and reach the store through the service
 * of a TestRuntime.
 */
#include "engine/data/Preferences.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/testing/TestRuntime.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

/// A fresh folder under the system temp folder, removed with everything in it at the end of the test.
class TempFolder {
public:
    // The name joins the process id, a counter and the test name, so parallel test processes and
    // several folders in one process do not collide. The first folder of process 4321 in the test
    // MissingKeysGiveTheDefaults is "posefight-prefs-4321-1-MissingKeysGiveTheDefaults".
    TempFolder() {
        static int counter = 0;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("posefight-prefs-") + std::to_string(::getpid()) + "-" +
                           std::to_string(++counter) + "-" + (info ? info->name() : "test");
        // A slash in a test name would turn the single folder into nested ones, and removing
        // m_path would then leave the outer one behind.
        for (char& ch : name) {
            if (ch == '/') ch = '_';
        }
        m_path = fs::temp_directory_path() / name;
        // Process ids are reused, so a run that was killed may have left a folder of this very
        // name; a test must not start with its files.
        fs::remove_all(m_path);
        fs::create_directories(m_path);
    }
    // The filesystem calls here report through ec, because an exception leaving a destructor would
    // end the whole test program.
    ~TempFolder() {
        std::error_code ec;
        // A read-only folder left by a test must become writable again before it can be removed.
        fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, ec);
        // The iterator enters a folder when it is incremented, which is after the loop body has
        // widened that folder's rights, so locked subfolders can be walked too. An error ends the
        // walk, and the removal below is still tried.
        for (auto it = fs::recursive_directory_iterator(m_path, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        }
        fs::remove_all(m_path, ec);
    }
    const fs::path& Path() const { return m_path; }
    fs::path File() const { return m_path / Preferences::kFileName; }

private:
    fs::path m_path;
};

// Looks at the direct children of the folder and does not descend. The order of the result is
// unspecified, so callers should rely on the count or on a sole element. A missing folder throws.
std::vector<fs::path> FilesStartingWith(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().rfind(prefix, 0) == 0) out.push_back(entry.path());
    }
    return out;
}

// Binary mode keeps the bytes exact for the before-and-after comparisons. A file that cannot be
// opened gives an empty string.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces any earlier content. The stream closes on return, so the bytes have left its buffer
// before a store opens the file.
void WriteAll(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// ---- Values round-trip, in the session and after reopening ----

struct StringCase {
    const char* key;
    std::string value;
};

// The inner block closes the first store, so the second round of checks can be met from the file
// alone. The defaults "default" and 7 differ from every stored value, so a lost value cannot pass
// as a stored one: the stored "" must come back as "", not as "default".
TEST(Preferences, StringsAndIntsRoundTripAndSurviveReopening) {
    TempFolder folder;
    // The value with the zero byte needs its explicit length of 3, or it would end after "a". The
    // quotes case would break a statement that pastes values into its text, and 100000 characters
    // exceed SQLite's largest page of 65536 bytes.
    const std::vector<StringCase> strings = {
        {"empty", ""},
        {"plain", "Modules.Core.Modules.Scripts.Model.User.User"},
        {"json", R"({"Coins": 120, "Items": ["a", "b"]})"},
        {"quotes", "it's \"quoted\"; DROP TABLE preferences; --"},
        {"unicode", "\xC3\xA9t\xC3\xA9 \xE2\x9C\x93"},
        {"embedded zero", std::string("a\0b", 3)},
        {"long", std::string(100000, 'x')},
        {"", "value under the empty key"},
    };
    const std::vector<std::pair<const char*, int>> ints = {
        {"zero", 0}, {"negative", -1}, {"CurrentLevelIndex_L", 42}, {"min", INT_MIN}, {"max", INT_MAX}};

    {
        auto prefs = Preferences::Open(folder.File());
        // A store in memory would pass the checks of this session and fail after reopening, so the
        // test stops here with the clearer cause.
        ASSERT_FALSE(prefs->IsInMemory());
        for (const auto& c : strings) prefs->SetString(c.key, c.value);
        for (const auto& [key, value] : ints) prefs->SetInt(key, value);
        for (const auto& c : strings) EXPECT_EQ(prefs->GetString(c.key, "default"), c.value) << c.key;
        for (const auto& [key, value] : ints) EXPECT_EQ(prefs->GetInt(key, 7), value) << key;
    }
    auto reopened = Preferences::Open(folder.File());
    for (const auto& c : strings) EXPECT_EQ(reopened->GetString(c.key, "default"), c.value) << c.key;
    for (const auto& [key, value] : ints) EXPECT_EQ(reopened->GetInt(key, 7), value) << key;
}

// HasKey comes after the reads, so it also shows that asking with a default does not store that
// default.
TEST(Preferences, MissingKeysGiveTheDefaults) {
    TempFolder folder;
    auto prefs = Preferences::Open(folder.File());
    EXPECT_EQ(prefs->GetString("missing"), "");
    EXPECT_EQ(prefs->GetString("missing", "fallback"), "fallback");
    EXPECT_EQ(prefs->GetInt("missing"), 0);
    EXPECT_EQ(prefs->GetInt("missing", -5), -5);
    EXPECT_FALSE(prefs->HasKey("missing"));
}

// A key holds one value, whose type is that of the last write. Reading it as the other type gives
// the caller's default instead of a conversion: after SetInt("BGM", 1), GetString returns "none",
// not "1".
TEST(Preferences, StringsAndIntsShareOneNamespace) {
    TempFolder folder;
    auto prefs = Preferences::Open(folder.File());
    prefs->SetString("BGM", "on");
    EXPECT_EQ(prefs->GetInt("BGM", 9), 9);  // a string is not an int

    prefs->SetInt("BGM", 1);
    EXPECT_EQ(prefs->GetInt("BGM", 9), 1);
    EXPECT_EQ(prefs->GetString("BGM", "none"), "none");  // the int replaced the string

    prefs->SetString("BGM", "off");
    EXPECT_EQ(prefs->GetString("BGM"), "off");
    EXPECT_EQ(prefs->GetInt("BGM", 9), 9);
    EXPECT_TRUE(prefs->HasKey("BGM"));
}

// Removals are checked in the running session and again after reopening, since a deletion that
// missed the file would bring the key back.
TEST(Preferences, HasKeyDeleteKeyAndDeleteAll) {
    TempFolder folder;
    {
        auto prefs = Preferences::Open(folder.File());
        prefs->SetString("a", "1");
        prefs->SetInt("b", 2);
        prefs->SetInt("c", 3);
        EXPECT_TRUE(prefs->HasKey("a"));
        EXPECT_TRUE(prefs->HasKey("b"));

        prefs->DeleteKey("a");
        prefs->DeleteKey("never set");  // harmless
        EXPECT_FALSE(prefs->HasKey("a"));
        EXPECT_EQ(prefs->GetString("a", "gone"), "gone");
        EXPECT_TRUE(prefs->HasKey("b"));
    }
    {
        auto prefs = Preferences::Open(folder.File());
        EXPECT_FALSE(prefs->HasKey("a"));
        EXPECT_EQ(prefs->GetInt("c"), 3);
        prefs->DeleteAll();
        EXPECT_FALSE(prefs->HasKey("b"));
        EXPECT_FALSE(prefs->HasKey("c"));
        prefs->SetInt("after", 1);  // still usable after clearing
        EXPECT_EQ(prefs->GetInt("after"), 1);
    }
    auto prefs = Preferences::Open(folder.File());
    EXPECT_FALSE(prefs->HasKey("b"));
    EXPECT_EQ(prefs->GetInt("after"), 1);
}

// The file is looked for after a write, so the test leaves open whether Open or the first write
// creates it.
TEST(Preferences, OpenCreatesMissingFolders) {
    TempFolder folder;
    const fs::path file = folder.Path() / "deep" / "er" / Preferences::kFileName;
    auto prefs = Preferences::Open(file);
    EXPECT_FALSE(prefs->IsInMemory());
    prefs->SetInt("x", 1);
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(prefs->File(), file);
}

// ---- A write is durable once it returns ----

TEST(Preferences, WritesSurviveTheProcessBeingKilledRightAfterThem) {
    TempFolder folder;
    const fs::path file = folder.File();
    // SIGKILL runs no destructors and flushes no buffers in the child, so the parent can find just
    // what the two setters had handed over before they returned. This covers the death of the
    // process, not a loss of power.
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        auto prefs = Preferences::Open(file);
        prefs->SetString("Korvo.GameCore.Main.DataModel", R"({"Level":3})");
        prefs->SetInt("CurrentLevelIndex_L", 17);
        ::raise(SIGKILL);
        ::_exit(1);  // never reached
    }
    int status = 0;
    // Waiting first makes sure the child's file locks are gone before the parent opens the store.
    // The signal checks then tell the intended kill from a crash or a normal exit.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    log::Capture capture;
    auto prefs = Preferences::Open(file);
    EXPECT_FALSE(prefs->IsInMemory());
    EXPECT_EQ(prefs->GetString("Korvo.GameCore.Main.DataModel"), R"({"Level":3})");
    EXPECT_EQ(prefs->GetInt("CurrentLevelIndex_L"), 17);
    // A store whose owner was killed must open as healthy and not be taken for a damaged one.
    EXPECT_EQ(capture.Count(log::Level::Error), 0u);
}

// ---- Damaged files are moved aside and a fresh store starts ----

struct DamageCase {
    const char* name;
    // Puts the damaged file at the given path. It returns void, which GoogleTest requires of
    // functions that use ASSERT macros.
    void (*make)(const fs::path& file);
    // GoogleTest finds this function by argument lookup and prints the case name instead of the
    // raw bytes of the struct.
    friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
};

// The formula gives the same bytes on each run: 7, then 138, then 269 % 256 = 13. The first byte
// is not the 'S' of a SQLite header, so the file is not recognised as a database.
void GarbageBytes(const fs::path& file) {
    std::string bytes;
    for (int i = 0; i < 4096; ++i) bytes.push_back(static_cast<char>((i * 131 + 7) % 256));
    WriteAll(file, bytes);
}

void DatabaseHeaderThenGarbage(const fs::path& file) {
    // The explicit length of 16 keeps the zero byte that ends SQLite's file signature. With 4080
    // filler bytes the file is 4096 long; the signature matches and the header fields behind it do
    // not make sense.
    std::string bytes("SQLite format 3\0", 16);
    bytes += std::string(4080, '\x5a');
    WriteAll(file, bytes);
}

// The result is a sound SQLite database, so SQLite itself has no complaint; the columns of the
// preferences table are what differ. The handle is closed so that nothing holds the file when the
// store opens it.
void OtherTableLayout(const fs::path& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE preferences(name TEXT, amount REAL)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

// A real store whose middle pages are overwritten: it opens, but its integrity check fails.
void CorruptedPages(const fs::path& file) {
    {
        auto prefs = Preferences::Open(file);
        // 400 values of 100 bytes give at least 40000 bytes, well past the 16384 that the size
        // check below asks for. The block closes the store before its file is read as plain bytes.
        for (int i = 0; i < 400; ++i) prefs->SetString("key" + std::to_string(i), std::string(100, 'v'));
    }
    std::string bytes = ReadAll(file);
    ASSERT_GT(bytes.size(), 4u * 4096u);
    // Overwrites offsets 8192 to 16383, the third and fourth pages when pages have 4096 bytes. The
    // file header and the first page stay as they were, so the file still opens.
    for (std::size_t i = 2 * 4096; i < 4 * 4096; ++i) bytes[i] = static_cast<char>(i * 37);
    WriteAll(file, bytes);
}

class DamagedPreferences : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedPreferences, AreMovedAsideWithAnErrorAndAFreshStoreWorks) {
    TempFolder folder;
    const fs::path file = folder.File();
    GetParam().make(file);
    // Taken before Open, to prove later that the file was moved unchanged.
    const std::string original = ReadAll(file);

    // Starts after the damage is made, because CorruptedPages opens a store of its own whose
    // messages must not count.
    log::Capture capture;
    {
        auto prefs = Preferences::Open(file);
        EXPECT_FALSE(prefs->IsInMemory());
        EXPECT_FALSE(prefs->HasKey("preferences"));
        prefs->SetInt("Guide_Click", 1);
        EXPECT_EQ(prefs->GetInt("Guide_Click"), 1);
    }

    const auto aside = FilesStartingWith(folder.Path(), std::string(Preferences::kFileName) + ".damaged-");
    // A fatal check, since the lines below index the first element.
    ASSERT_EQ(aside.size(), 1u);
    // "<name>.damaged-yyyymmdd-hhmmss"
    const std::string stamp = aside[0].filename().string().substr(Preferences::kFileName.size() + 9);
    // The prefix ".damaged-" has 9 characters. Behind it come 8 digits, a hyphen and 6 digits, so
    // the length is 15 and the hyphen stands at index 8.
    ASSERT_EQ(stamp.size(), 15u) << stamp;
    EXPECT_EQ(stamp[8], '-');
    // Compared inside EXPECT_TRUE so that a failure does not print kilobytes of binary data.
    EXPECT_TRUE(ReadAll(aside[0]) == original) << "the moved file is not the damaged file as it was";

    ASSERT_EQ(capture.Count(log::Level::Error), 1u);
    const std::string& message = capture.Entries().back().text;
    EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    EXPECT_NE(message.find(aside[0].string()), std::string::npos) << message;

    auto reopened = Preferences::Open(file);
    EXPECT_EQ(reopened->GetInt("Guide_Click"), 1);
    // The count is still 1, so the second Open accepted the fresh file and moved nothing aside.
    EXPECT_EQ(capture.Count(log::Level::Error), 1u);
}

// The lambda makes the case name part of the test name, where GoogleTest accepts letters, digits
// and underscores; a new case needs a name of that kind.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedPreferences,
                         ::testing::Values(DamageCase{"GarbageBytes", &GarbageBytes},
                                           DamageCase{"DatabaseHeaderThenGarbage", &DatabaseHeaderThenGarbage},
                                           DamageCase{"OtherTableLayout", &OtherTableLayout},
                                           DamageCase{"CorruptedPages", &CorruptedPages}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each returned store is dropped at once, so the file is closed before it is overwritten again.
// Two files must remain: equal time stamps must not let the second move replace the first.
TEST(Preferences, ASecondDamagedFileInTheSameSecondGetsItsOwnName) {
    TempFolder folder;
    GarbageBytes(folder.File());
    Preferences::Open(folder.File());
    GarbageBytes(folder.File());
    Preferences::Open(folder.File());
    EXPECT_EQ(FilesStartingWith(folder.Path(), std::string(Preferences::kFileName) + ".damaged-").size(), 2u);
}

// ---- No usable file at all: the store lives in memory ----

struct UnusableCase {
    const char* name;
    /// Returns the file to open, or nothing when the case cannot be set up here.
    std::optional<fs::path> (*make)(const fs::path& folder);
    friend void PrintTo(const UnusableCase& c, std::ostream* os) { *os << c.name; }
};

// The path leads through a regular file, so no folder can be created below it, whatever the user's
// rights are.
std::optional<fs::path> FolderUnderARegularFile(const fs::path& folder) {
    WriteAll(folder / "not-a-folder", "plain file");
    return folder / "not-a-folder" / "posefight" / Preferences::kFileName;
}

std::optional<fs::path> ReadOnlyFolder(const fs::path& folder) {
    if (::geteuid() == 0) return std::nullopt;  // permissions do not stop root
    const fs::path locked = folder / "locked";
    fs::create_directories(locked);
    // Read and execute let the folder be listed and entered, while the missing write right stops a
    // new file from being created in it.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    return locked / Preferences::kFileName;
}

class UnusableLocation : public ::testing::TestWithParam<UnusableCase> {};

TEST_P(UnusableLocation, FallsBackToMemoryWithAnError) {
    TempFolder folder;
    const auto file = GetParam().make(folder.Path());
    if (!file) GTEST_SKIP() << "cannot make this location unusable for the current user";

    log::Capture capture;
    auto prefs = Preferences::Open(*file);
    EXPECT_TRUE(prefs->IsInMemory());
    ASSERT_EQ(capture.Count(log::Level::Error), 1u);
    EXPECT_NE(capture.Entries().back().text.find(file->string()), std::string::npos);
    EXPECT_TRUE(capture.Contains(log::Level::Error, "in memory"));

    prefs->SetString("name", "value");
    prefs->SetInt("count", 3);
    EXPECT_EQ(prefs->GetString("name"), "value");
    EXPECT_EQ(prefs->GetInt("count"), 3);
    // A path that runs through a regular file counts as not found, so this call returns false for
    // that case and does not throw.
    EXPECT_FALSE(fs::exists(*file));
}

INSTANTIATE_TEST_SUITE_P(Cases, UnusableLocation,
                         ::testing::Values(UnusableCase{"FolderUnderARegularFile", &FolderUnderARegularFile},
                                           UnusableCase{"ReadOnlyFolder", &ReadOnlyFolder}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- A healthy file this process may not write: read into memory, never moved aside ----

/// Runs `body` in a child process as a user whom file permissions stop: this one, or "nobody" when the tests run
/// as root. Returns what `body` returned (empty: all went as expected), or nothing when no such user is there.
std::optional<std::string> AsUnprivilegedUser(const std::function<std::string()>& body) {
    constexpr uid_t kNobody = 65534;
    // The child works on a copy of this process's memory, so a failed EXPECT inside it would be
    // lost to the parent. The pipe carries the findings back as text.
    int fds[2];
    if (::pipe(fds) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        std::string result;
        // The group has to change first, because a process that has given up root may no longer
        // change it. The one-byte marker means that no switch was possible and differs from both
        // an empty result and readable text.
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) result = "\x01";
        else result = body();
        // _exit skips destructors, so the child does not remove the temporary folder that the
        // parent still uses. An incomplete write shows as exit code 1.
        const ssize_t written = ::write(fds[1], result.data(), result.size());
        ::_exit(written == static_cast<ssize_t>(result.size()) ? 0 : 1);
    }
    ::close(fds[1]);
    std::string result;
    char buffer[256];
    // Reads until end of file, which arrives once both processes have closed their writing ends;
    // hence the close above. Reading before waiting also avoids a deadlock when the text is larger
    // than the pipe can hold.
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) result.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (result == "\x01") return std::nullopt;
    // A child that crashed may have sent nothing, which would look like success, so its exit
    // status is turned into a non-empty result.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child process did not finish: " + result;
    return result;
}

struct ReadOnlyCase {
    const char* name;
    // SQLite keeps its journal files beside the database, so a folder without write access blocks
    // saving even when the file itself is writable.
    bool folderWritable;  ///< for the unprivileged user
    bool fileWritable;
    friend void PrintTo(const ReadOnlyCase& c, std::ostream* os) { *os << c.name; }
};

class ReadOnlyPreferences : public ::testing::TestWithParam<ReadOnlyCase> {};

TEST_P(ReadOnlyPreferences, AreReadIntoMemoryWithAWarningAndLeftAsTheyWere) {
    const ReadOnlyCase& c = GetParam();
    TempFolder folder;
    const fs::path file = folder.File();
    {
        auto prefs = Preferences::Open(file);
        ASSERT_FALSE(prefs->IsInMemory());
        prefs->SetInt("CurrentLevelIndex_L", 5);
        prefs->SetString("User", R"({"CoinsCount":120})");
    }
    const std::string original = ReadAll(file);
    // The unprivileged user reaches the folder; it may write there, and the file, only as the case says.
    fs::permissions(folder.Path(), c.folderWritable ? fs::perms::all : fs::perms::owner_all | fs::perms::group_read |
                                                                           fs::perms::group_exec | fs::perms::others_read |
                                                                           fs::perms::others_exec);
    fs::permissions(file, c.fileWritable ? fs::perms::all : fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // For a user other than root the child is still the owner of the folder, and the owner bits
    // alone decide for an owner. Under root the child becomes another user, for whom the bits for
    // others set above apply.
    if (::geteuid() != 0) fs::permissions(folder.Path(), fs::perms::owner_write, c.folderWritable ? fs::perm_options::add : fs::perm_options::remove);

    const auto problems = AsUnprivilegedUser([&]() -> std::string {
        std::string out;
        // Collects a line for each failed check, so one run reports them together; an empty string
        // means success.
        auto expect = [&out](bool ok, const std::string& what) {
            if (!ok) out += what + "\n";
        };
        // Has to be created in the child, since the messages are logged in that process.
        log::Capture capture;
        auto prefs = Preferences::Open(file);
        expect(prefs->IsInMemory(), "the store is not marked as kept in memory");
        expect(prefs->GetInt("CurrentLevelIndex_L") == 5, "the saved level index was not read");
        expect(prefs->GetString("User") == R"({"CoinsCount":120})", "the saved user was not read");
        // The change must hold in memory, while the byte comparison at the end shows that it did
        // not reach the file.
        prefs->SetInt("CurrentLevelIndex_L", 6);
        expect(prefs->GetInt("CurrentLevelIndex_L") == 6, "a change does not hold for the run");
        // The message is built even when the check passes, so an empty capture must be handled
        // before its last entry is read.
        expect(capture.Count(log::Level::Error) == 0, "an error was logged: " +
                                                          (capture.Entries().empty() ? std::string() : capture.Entries().back().text));
        expect(capture.Contains(log::Level::Warning, "cannot be written"), "no warning says the file cannot be written");
        expect(capture.Contains(log::Level::Warning, file.string()), "the warning does not name the file");
        return out;
    });
    if (!problems) GTEST_SKIP() << "no user here whom file permissions stop";
    EXPECT_EQ(*problems, "");

    fs::permissions(folder.Path(), fs::perms::owner_all, fs::perm_options::add);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
    EXPECT_TRUE(FilesStartingWith(folder.Path(), std::string(Preferences::kFileName) + ".damaged-").empty())
        << "a healthy file was moved aside";
    EXPECT_TRUE(ReadAll(file) == original) << "the file was changed";
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadOnlyPreferences,
                         ::testing::Values(ReadOnlyCase{"ReadOnlyFolderAndFile", false, false},
                                           ReadOnlyCase{"ReadOnlyFolder", false, true},
                                           ReadOnlyCase{"ReadOnlyFile", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- A write that fails while running is logged and the store goes on ----

TEST(Preferences, AWriteBlockedByAnotherWriterIsLoggedAndTheStoreGoesOn) {
    TempFolder folder;
    auto prefs = Preferences::Open(folder.File());
    // Saved before the lock is taken, so there is a known value for the failed write to leave in
    // place.
    prefs->SetInt("kept", 1);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(folder.File().string().c_str(), &other), SQLITE_OK);
    // Takes SQLite's write lock without changing anything; other connections can still read but
    // cannot write until it is released.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    log::Capture capture;
    prefs->SetInt("kept", 2);  // gives up after the store's busy timeout
    EXPECT_TRUE(capture.Contains(log::Level::Error, "could not save 'kept'"));
    // The result is 1, not 2: a value that could not be saved is not served from memory either.
    EXPECT_EQ(prefs->GetInt("kept"), 1);  // reads still work while the other writer holds the lock

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // The same store writes again once the lock is gone, without being reopened.
    prefs->SetInt("kept", 3);
    EXPECT_EQ(prefs->GetInt("kept"), 3);
}

// ---- Where the file lives ----

/// Sets or clears an environment variable for the test's duration.
class EnvOverride {
public:
    // The old value is copied into a string, because the pointer from getenv may become invalid
    // when the variable changes. A null value unsets the variable, which differs from setting it
    // to an empty text.
    EnvOverride(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~EnvOverride() {
        if (m_old) {
            ::setenv(m_name, m_old->c_str(), 1);
        } else {
            ::unsetenv(m_name);
        }
    }
    // A copy would restore the variable a second time, possibly while another override is in
    // force.
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

private:
    // The pointer is kept as it is, so the name must outlive the object; the tests pass string
    // literals.
    const char* m_name;
    std::optional<std::string> m_old;
};

struct FolderCase {
    const char* name;
    const char* xdg;   // nullptr: unset
    const char* home;  // nullptr: unset
    const char* expected;  // nullptr: the current folder
    friend void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }
};

class DefaultFolder : public ::testing::TestWithParam<FolderCase> {};

TEST_P(DefaultFolder, FollowsTheDataHomeThenHomeThenTheCurrentFolder) {
    const FolderCase& c = GetParam();
    // Both overrides stay in force until the check is done, so the real environment of the user
    // has no influence on the result.
    EnvOverride xdg("XDG_DATA_HOME", c.xdg);
    EnvOverride home("HOME", c.home);
    const fs::path expected = c.expected ? fs::path(c.expected) : fs::current_path();
    EXPECT_EQ(Preferences::DefaultFolder(), expected);
}

// With "relative/dir" as the data home the result comes from HOME: "/home/kai" plus
// ".local/share/posefight". An absolute data home wins over HOME and gets just "posefight"
// appended.
INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultFolder,
    ::testing::Values(FolderCase{"DataHome", "/data/home", "/home/kai", "/data/home/posefight"},
                      FolderCase{"RelativeDataHomeIsIgnored", "relative/dir", "/home/kai", "/home/kai/.local/share/posefight"},
                      FolderCase{"EmptyDataHomeIsIgnored", "", "/home/kai", "/home/kai/.local/share/posefight"},
                      FolderCase{"HomeOnly", nullptr, "/home/kai", "/home/kai/.local/share/posefight"},
                      FolderCase{"Neither", nullptr, nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PreferencesService, UsesTheFolderItWasGiven) {
    TempFolder folder;
    TestRuntime rt;
    auto& service = rt.Rt().Get<PreferencesService>();
    // Comes before the first call of Store, which would otherwise open the default folder.
    service.Open(folder.Path() / "profile");
    service.Store().SetInt("CurrentRoomIndex", 4);
    EXPECT_EQ(service.Store().File(), folder.Path() / "profile" / Preferences::kFileName);
    EXPECT_TRUE(fs::exists(folder.Path() / "profile" / Preferences::kFileName));
    // Fetching the service again must reach the same open store, so the value set above is
    // visible.
    EXPECT_EQ(rt.Rt().Get<PreferencesService>().Store().GetInt("CurrentRoomIndex"), 4);
}

TEST(PreferencesService, OpensTheDefaultFolderOnFirstUse) {
    TempFolder folder;
    // Set before the store is first used, so the test writes into its own folder and not into the
    // user's real preferences.
    EnvOverride xdg("XDG_DATA_HOME", folder.Path().c_str());
    TestRuntime rt;
    rt.Rt().Get<PreferencesService>().Store().SetString("skin_mfzs", "blue");
    const fs::path file = folder.Path() / "posefight" / Preferences::kFileName;
    EXPECT_TRUE(fs::exists(file));
    // Opens the file a second time while the service still holds it, which shows that the write is
    // visible to a separate connection.
    EXPECT_EQ(Preferences::Open(file)->GetString("skin_mfzs"), "blue");
}

}  // namespace
}  // namespace engine
