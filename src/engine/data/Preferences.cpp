#include "engine/data/Preferences.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <system_error>
#include <utility>

#include <sqlite3.h>
#include <unistd.h>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr int kKindString = 0;
constexpr int kKindInt = 1;
// Another process holding a write lock (a second copy of the game) gets this long before we give up.
constexpr int kBusyTimeoutMs = 1000;

enum class OpenFailure { None, Busy, Unusable };

// Text of `view` for binding; never a null pointer, which SQLite would bind as NULL.
const char* BindData(std::string_view view) { return view.data() ? view.data() : ""; }

}  // namespace

struct detail::PreferencesDb {
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* has = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;

    ~PreferencesDb() {
        for (sqlite3_stmt* s : {get, set, has, remove, removeAll}) sqlite3_finalize(s);
        if (db) sqlite3_close_v2(db);
    }

    std::string LastError() const { return db ? sqlite3_errmsg(db) : "no database"; }
};

namespace {

// Resets a statement and drops its bindings when the call that used it returns.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* s) : m_s(s) {}
    ~StatementUse() {
        if (m_s) {
            sqlite3_reset(m_s);
            sqlite3_clear_bindings(m_s);
        }
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* m_s;
};

bool BindText(sqlite3_stmt* s, int index, std::string_view text) {
    return sqlite3_bind_text64(s, index, BindData(text), static_cast<sqlite3_uint64>(text.size()), SQLITE_TRANSIENT,
                               SQLITE_UTF8) == SQLITE_OK;
}

OpenFailure Classify(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? OpenFailure::Busy : OpenFailure::Unusable;
}

// Runs a pragma or statement and returns the first column of its first row (empty when it has none).
bool QueryText(sqlite3* db, const char* sql, std::string& out, int& rc) {
    sqlite3_stmt* s = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    if (rc != SQLITE_OK) return false;
    rc = sqlite3_step(s);
    out.clear();
    if (rc == SQLITE_ROW) {
        if (const unsigned char* text = sqlite3_column_text(s, 0)) out = reinterpret_cast<const char*>(text);
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    sqlite3_finalize(s);
    return rc == SQLITE_OK;
}

// Opens and checks the database at `target` (a file path or ":memory:"). On failure returns null, with the
// reason in `error`.
std::unique_ptr<detail::PreferencesDb> OpenDatabase(const std::string& target, bool isFile, std::string& error,
                                                OpenFailure& failure) {
    auto impl = std::make_unique<detail::PreferencesDb>();
    failure = OpenFailure::Unusable;
    int rc = sqlite3_open_v2(target.c_str(), &impl->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        error = impl->db ? sqlite3_errmsg(impl->db) : sqlite3_errstr(rc);
        failure = Classify(rc);
        return nullptr;
    }
    sqlite3_extended_result_codes(impl->db, 1);
    sqlite3_busy_timeout(impl->db, kBusyTimeoutMs);

    auto fail = [&](const std::string& what) -> std::unique_ptr<detail::PreferencesDb> {
        error = what + ": " + impl->LastError();
        failure = Classify(rc);
        return nullptr;
    };

    // The first read of the file: a file that is not a database fails here.
    std::string check;
    if (!QueryText(impl->db, "PRAGMA integrity_check", check, rc)) return fail("integrity check could not run");
    if (check != "ok") {
        error = "integrity check failed: " + check;
        return nullptr;
    }
    // Table and statements come before any pragma that writes, so a file with a foreign layout is moved aside
    // exactly as it was found.
    std::string ignored;
    if (!QueryText(impl->db,
                   "CREATE TABLE IF NOT EXISTS preferences("
                   "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL)",
                   ignored, rc)) {
        return fail("cannot create the preferences table");
    }

    struct Statement {
        sqlite3_stmt** slot;
        const char* sql;
    };
    const Statement statements[] = {
        {&impl->get, "SELECT kind, value FROM preferences WHERE key = ?1"},
        {&impl->set,
         "INSERT INTO preferences(key, kind, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&impl->has, "SELECT 1 FROM preferences WHERE key = ?1"},
        {&impl->remove, "DELETE FROM preferences WHERE key = ?1"},
        {&impl->removeAll, "DELETE FROM preferences"},
    };
    for (const Statement& s : statements) {
        rc = sqlite3_prepare_v3(impl->db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.slot, nullptr);
        if (rc != SQLITE_OK) return fail("unreadable table layout");
    }
    std::string mode;
    if (!QueryText(impl->db, "PRAGMA journal_mode=WAL", mode, rc)) return fail("cannot switch to a WAL journal");
    if (isFile && mode != "wal") {
        // Still durable with synchronous=FULL, only slower; worth knowing about.
        log::Warning("Preferences: '" + target + "' runs with journal mode '" + mode + "' instead of WAL.");
    }
    if (!QueryText(impl->db, "PRAGMA synchronous=FULL", ignored, rc)) return fail("cannot set synchronous=FULL");
    failure = OpenFailure::None;
    return impl;
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &utc);
    return buffer;
}

fs::path WithSuffix(const fs::path& p, const std::string& suffix) {
    fs::path out = p;
    out += suffix;
    return out;
}

// Renames `file` (and SQLite's side files, which belong to it) to a free "<name>.damaged-<stamp>" name.
bool MoveAside(const fs::path& file, fs::path& aside, std::string& error) {
    const fs::path base = WithSuffix(file, ".damaged-" + UtcStamp());
    aside = base;
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec) || fs::exists(WithSuffix(aside, "-wal"), ec); ++n) {
        aside = WithSuffix(base, Format("-{0}", n));
    }
    fs::rename(file, aside, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    for (const char* side : {"-wal", "-shm", "-journal"}) {
        const fs::path from = WithSuffix(file, side);
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, WithSuffix(aside, side), ec);
        // A stale side file next to the new database would be replayed into it; drop it if it cannot move.
        if (ec) fs::remove(from, ec);
    }
    return true;
}

// "file:" URI of a path, for opening it with URI parameters.
std::string FileUri(const fs::path& file) {
    static const char* kHex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : fs::absolute(file).string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri;
}

// Copies every row of the store in `source` into `target`'s table; false with the reason in `error`.
bool CopyRows(sqlite3* source, detail::PreferencesDb& target, std::string& error) {
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(source, "SELECT key, kind, value FROM preferences", -1, &rows, nullptr) != SQLITE_OK) {
        error = std::string("unreadable table layout: ") + sqlite3_errmsg(source);
        return false;
    }
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
        StatementUse use(target.set);
        if (sqlite3_bind_value(target.set, 1, sqlite3_column_value(rows, 0)) != SQLITE_OK ||
            sqlite3_bind_value(target.set, 2, sqlite3_column_value(rows, 1)) != SQLITE_OK ||
            sqlite3_bind_value(target.set, 3, sqlite3_column_value(rows, 2)) != SQLITE_OK ||
            sqlite3_step(target.set) != SQLITE_DONE) {
            rc = SQLITE_ERROR;
            error = "cannot copy a row: " + target.LastError();
            break;
        }
    }
    if (rc != SQLITE_DONE && error.empty()) error = std::string("cannot read the rows: ") + sqlite3_errmsg(source);
    sqlite3_finalize(rows);
    return rc == SQLITE_DONE;
}

// Reads a healthy store that this process may not write (a read-only file, or a file in a read-only folder)
// into a store in memory. Null, with the reason in `error`, when the file does not read as a healthy store.
std::unique_ptr<detail::PreferencesDb> ReadIntoMemory(const fs::path& file, std::string& error) {
    OpenFailure failure;
    auto memory = OpenDatabase(":memory:", false, error, failure);
    if (!memory) return nullptr;
    // Read-only access to a WAL store needs its shared-memory file; where that cannot be made (a read-only
    // folder) the file is read as it stands, without the journal (which a clean close leaves empty).
    for (const char* mode : {"?mode=ro", "?immutable=1"}) {
        sqlite3* db = nullptr;
        const std::string uri = FileUri(file) + mode;
        int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
        std::string check;
        const bool healthy = rc == SQLITE_OK && QueryText(db, "PRAGMA integrity_check", check, rc) && check == "ok";
        if (!healthy) {
            error = check.empty() || check == "ok" ? std::string(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc))
                                                   : "integrity check failed: " + check;
            sqlite3_close_v2(db);
            continue;
        }
        const bool copied = CopyRows(db, *memory, error);
        sqlite3_close_v2(db);
        if (copied) return memory;
        return nullptr;  // a healthy database, but not our store
    }
    return nullptr;
}

}  // namespace

Preferences::Preferences(fs::path file, std::unique_ptr<detail::PreferencesDb> db, bool inMemory)
    : m_file(std::move(file)), m_impl(std::move(db)), m_inMemory(inMemory) {}

Preferences::~Preferences() = default;

std::unique_ptr<Preferences> Preferences::Open(const fs::path& file) {
    auto inMemory = [&](const std::string& reason) {
        log::Error("Preferences: cannot use '" + file.string() + "' (" + reason +
                   "); preferences are kept in memory for this run only.");
        std::string error;
        OpenFailure failure;
        auto impl = OpenDatabase(":memory:", false, error, failure);
        if (!impl) {
            log::Error("Preferences: the in-memory store failed too (" + error + "); values are not kept.");
            impl = std::make_unique<detail::PreferencesDb>();
        }
        return std::unique_ptr<Preferences>(new Preferences(file, std::move(impl), true));
    };

    std::error_code ec;
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec) return inMemory("cannot create the folder '" + file.parent_path().string() + "': " + ec.message());
    }

    // A healthy store this process may only read is loaded and kept in memory for the run, never moved aside.
    auto readOnly = [&](const std::string& reason) -> std::unique_ptr<Preferences> {
        std::string readError;
        auto copy = ReadIntoMemory(file, readError);
        if (!copy) return nullptr;
        log::Warning("Preferences: '" + file.string() + "' cannot be written (" + reason +
                     "); its saved data is read into memory, and this run's changes are not kept.");
        return std::unique_ptr<Preferences>(new Preferences(file, std::move(copy), true));
    };

    std::string error;
    OpenFailure failure;
    if (auto impl = OpenDatabase(file.string(), true, error, failure)) {
        // SQLite opens a file it may not write read-only without a word; every save would then fail.
        if (sqlite3_db_readonly(impl->db, "main") != 1)
            return std::unique_ptr<Preferences>(new Preferences(file, std::move(impl), false));
        impl.reset();
        if (auto store = readOnly("the file is read-only")) return store;
        return inMemory("the file is read-only and cannot be read either");
    }
    // A healthy file locked by another process must not be moved aside.
    if (failure == OpenFailure::Busy) return inMemory(error);
    if (!fs::exists(file, ec)) return inMemory(error);
    // A file that fails to open where this process may not write is not damaged for that: it is read, if it
    // reads. Where it may write, the failure is the file's own.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (::access(file.c_str(), W_OK) != 0 || ::access(folder.c_str(), W_OK) != 0) {
        if (auto store = readOnly(error)) return store;
        return inMemory(error + "; it cannot be written, so it is not moved aside");
    }

    fs::path aside;
    std::string moveError;
    if (!MoveAside(file, aside, moveError)) {
        return inMemory(error + "; moving it aside failed: " + moveError);
    }
    log::Error("Preferences: '" + file.string() + "' could not be used (" + error + "); moved it to '" +
               aside.string() + "' and started a new file.");
    if (auto impl = OpenDatabase(file.string(), true, error, failure)) {
        return std::unique_ptr<Preferences>(new Preferences(file, std::move(impl), false));
    }
    return inMemory("a new file failed too: " + error);
}

fs::path Preferences::DefaultFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Relative values are invalid for XDG and are ignored.
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "posefight";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / "posefight";
    std::error_code ec;
    fs::path current = fs::current_path(ec);
    return ec ? fs::path(".") : current;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    sqlite3_stmt* s = m_impl->get;
    if (!s) return std::string(defaultValue);
    StatementUse use(s);
    if (!BindText(s, 1, key)) {
        log::Error("Preferences: could not read '" + std::string(key) + "': " + m_impl->LastError());
        return std::string(defaultValue);
    }
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
        if (sqlite3_column_int(s, 0) != kKindString) return std::string(defaultValue);
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, 1))) : std::string();
    }
    if (rc != SQLITE_DONE) log::Error("Preferences: could not read '" + std::string(key) + "': " + m_impl->LastError());
    return std::string(defaultValue);
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    sqlite3_stmt* s = m_impl->get;
    if (!s) return defaultValue;
    StatementUse use(s);
    if (!BindText(s, 1, key)) {
        log::Error("Preferences: could not read '" + std::string(key) + "': " + m_impl->LastError());
        return defaultValue;
    }
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
        if (sqlite3_column_int(s, 0) != kKindInt) return defaultValue;
        const std::int64_t v = sqlite3_column_int64(s, 1);
        if (v < INT_MIN || v > INT_MAX) {
            log::Warning("Preferences: '" + std::string(key) + "' holds " + std::to_string(v) +
                         ", outside the int range; returned the default.");
            return defaultValue;
        }
        return static_cast<int>(v);
    }
    if (rc != SQLITE_DONE) log::Error("Preferences: could not read '" + std::string(key) + "': " + m_impl->LastError());
    return defaultValue;
}

bool Preferences::HasKey(std::string_view key) const {
    sqlite3_stmt* s = m_impl->has;
    if (!s) return false;
    StatementUse use(s);
    if (!BindText(s, 1, key)) return false;
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        log::Error("Preferences: could not read '" + std::string(key) + "': " + m_impl->LastError());
    }
    return rc == SQLITE_ROW;
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    sqlite3_stmt* s = m_impl->set;
    if (!s) return;
    StatementUse use(s);
    bool ok = BindText(s, 1, key) && sqlite3_bind_int(s, 2, kKindString) == SQLITE_OK && BindText(s, 3, value);
    if (!ok || sqlite3_step(s) != SQLITE_DONE) {
        log::Error("Preferences: could not save '" + std::string(key) + "': " + m_impl->LastError());
    }
}

void Preferences::SetInt(std::string_view key, int value) {
    sqlite3_stmt* s = m_impl->set;
    if (!s) return;
    StatementUse use(s);
    bool ok = BindText(s, 1, key) && sqlite3_bind_int(s, 2, kKindInt) == SQLITE_OK &&
              sqlite3_bind_int64(s, 3, value) == SQLITE_OK;
    if (!ok || sqlite3_step(s) != SQLITE_DONE) {
        log::Error("Preferences: could not save '" + std::string(key) + "': " + m_impl->LastError());
    }
}

void Preferences::DeleteKey(std::string_view key) {
    sqlite3_stmt* s = m_impl->remove;
    if (!s) return;
    StatementUse use(s);
    if (!BindText(s, 1, key) || sqlite3_step(s) != SQLITE_DONE) {
        log::Error("Preferences: could not delete '" + std::string(key) + "': " + m_impl->LastError());
    }
}

void Preferences::DeleteAll() {
    sqlite3_stmt* s = m_impl->removeAll;
    if (!s) return;
    StatementUse use(s);
    if (sqlite3_step(s) != SQLITE_DONE) log::Error("Preferences: could not delete all keys: " + m_impl->LastError());
}

PreferencesService::PreferencesService(Runtime&) {}

PreferencesService::~PreferencesService() = default;

void PreferencesService::Open(const fs::path& folder) { m_store = Preferences::Open(folder / Preferences::kFileName); }

Preferences& PreferencesService::Store() {
    if (!m_store) Open(Preferences::DefaultFolder());
    return *m_store;
}

}  // namespace engine
