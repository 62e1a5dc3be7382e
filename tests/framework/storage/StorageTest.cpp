#include "framework/storage/Storage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/data/Preferences.h"
#include "engine/di/Container.h"
#include "engine/testing/TestRuntime.h"
#include "framework/storage/IPersistence.h"
#include "framework/storage/IStorage.h"
#include "framework/storage/StorageTestModels.h"

namespace {

namespace fs = std::filesystem;
using Korvo::Storage::IPersistenceExtensions;
using Korvo::Storage::IStorage;
using Korvo::Storage::Storage;
using storage_test::CoinsEntry;
using storage_test::Entry;
using storage_test::kDefaultsText;
using storage_test::kGoldenText;
using storage_test::ProfileModel;
using storage_test::ProfileRecord;

/// A fresh folder under the system temp folder, removed at the end of the test.
class TempFolder {
public:
    TempFolder() {
        static int counter = 0;
        m_path = fs::temp_directory_path() /
                 ("posefight-storage-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(m_path);
        fs::create_directories(m_path);
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

/// The one value an observable result delivers; fails the test unless it arrives and completes on subscribe.
bool ResultOf(const engine::Observable<bool>& result) {
    int values = 0;
    bool value = false;
    bool completed = false;
    result.Subscribe(
        [&](const bool& v) {
            ++values;
            value = v;
        },
        [&] { completed = true; });
    EXPECT_EQ(values, 1);
    EXPECT_TRUE(completed);
    return value;
}

class StorageTest : public ::testing::Test {
protected:
    StorageTest() {
        storage_test::RegisterClasses();
        m_rt.Rt().Get<engine::PreferencesService>().Open(m_folder.Path());
        m_storage = std::make_unique<Storage>(Prefs());
    }

    engine::Preferences& Prefs() { return m_rt.Rt().Get<engine::PreferencesService>().Store(); }
    std::string Key(const ProfileModel& model) { return IPersistenceExtensions::GetDefaultSaveKey(model); }

    TempFolder m_folder;
    engine::TestRuntime m_rt;
    std::unique_ptr<Storage> m_storage;
};

TEST_F(StorageTest, TheKeyIsTheModelsFullClassName) {
    ProfileModel model;
    EXPECT_EQ(Key(model), "Tests.Storage.ProfileModel");
}

TEST_F(StorageTest, SavesTheGoldenTextByteForByte) {
    ProfileModel model;
    storage_test::FillGolden(model.Data());
    m_storage->Save(model, Key(model));
    EXPECT_EQ(Prefs().GetString(Key(model)), kGoldenText);
}

TEST_F(StorageTest, SavesTheDefaultsWithNullMembersLeftOut) {
    ProfileModel model;
    m_storage->Save(model, Key(model));
    EXPECT_EQ(Prefs().GetString(Key(model)), kDefaultsText);
}

TEST_F(StorageTest, LoadsTheGoldenTextIntoANewRecordAndSavesItBackUnchanged) {
    ProfileModel model;
    Prefs().SetString(Key(model), kGoldenText);
    const ProfileRecord* before = &model.Data();

    ASSERT_TRUE(ResultOf(m_storage->Load(model, Key(model))));
    ProfileRecord& r = model.Data();
    EXPECT_NE(&r, before);
    EXPECT_EQ(model.PostLoads(), 1);
    EXPECT_FLOAT_EQ(r.CurrentTimeBonus.AddPercentes, 50.5f);
    EXPECT_EQ(r.CurrentTimeBonus.EndTime, 638'000'000'000'000'000);
    EXPECT_EQ(r.CurrentLevelNumber, 7);
    EXPECT_FALSE(r.Id.has_value());
    EXPECT_FALSE(r.SoundEnabled);
    EXPECT_EQ(r.LastGameTime.ToString(), "2024-03-05T14:30:00.1234567+03:00");
    EXPECT_EQ(r.LastGameTime.Kind(), framework::DateTimeKind::Local);
    EXPECT_EQ(r.LastGameTime.OffsetMinutes(), 180);
    EXPECT_EQ(r.LastCurrentTime.ToString(), "1.01:02:03.5000000");
    ASSERT_EQ(r.EquippedSetClothes.size(), 2u);
    EXPECT_EQ(r.EquippedSetClothes[1], (std::vector<std::string>{"cap", "vest", "shoes"}));
    EXPECT_EQ(r.CurrentLevelIndex.Value(), 4);
    ASSERT_TRUE(r.Favourite);
    EXPECT_EQ(typeid(*r.Favourite), typeid(Entry));
    ASSERT_EQ(r.Items.size(), 2u);
    const auto* coins = dynamic_cast<const CoinsEntry*>(r.Items[0].get());
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->m_id, "Coins");
    EXPECT_DOUBLE_EQ(coins->m_reactiveValue.Value(), 250.0);
    ASSERT_EQ(typeid(*r.Items[1]), typeid(Entry));
    const auto& sword = static_cast<const Entry&>(*r.Items[1]);
    EXPECT_EQ(sword.m_id, "sword");
    EXPECT_TRUE(sword.IsEquipable());
    EXPECT_DOUBLE_EQ(sword.m_value, 0.1);

    m_storage->Save(model, Key(model));
    EXPECT_EQ(Prefs().GetString(Key(model)), kGoldenText);
}

TEST_F(StorageTest, HasPropertyIsTrueOnlyForANonEmptyString) {
    struct Case {
        const char* name;
        void (*store)(engine::Preferences&, const std::string& key);
        bool expected;
    };
    const Case cases[] = {
        {"missing", [](engine::Preferences&, const std::string&) {}, false},
        {"empty string", [](engine::Preferences& p, const std::string& k) { p.SetString(k, ""); }, false},
        {"an int", [](engine::Preferences& p, const std::string& k) { p.SetInt(k, 5); }, false},
        {"unreadable text", [](engine::Preferences& p, const std::string& k) { p.SetString(k, "not json"); }, true},
        {"a record", [](engine::Preferences& p, const std::string& k) { p.SetString(k, "{}"); }, true},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string key = "HasProperty.Case" + std::to_string(index++);
        c.store(Prefs(), key);
        EXPECT_EQ(ResultOf(m_storage->HasProperty(key)), c.expected);
    }
}

TEST_F(StorageTest, ANullStringIsLeftOutAndReadsBackAsNull) {
    ProfileModel model;
    model.Data().Id = "player-1";
    m_storage->Save(model, Key(model));
    EXPECT_NE(Prefs().GetString(Key(model)).find("\"Id\": \"player-1\""), std::string::npos);

    model.Data().Id.reset();
    m_storage->Save(model, Key(model));
    EXPECT_EQ(Prefs().GetString(Key(model)).find("\"Id\""), std::string::npos);
    model.Data().Id = "in memory only";
    ASSERT_TRUE(ResultOf(m_storage->Load(model, Key(model))));
    EXPECT_FALSE(model.Data().Id.has_value());
}

TEST_F(StorageTest, MissingMembersKeepDefaultsAndUnknownMembersAreIgnored) {
    ProfileModel model;
    model.Data().SoundEnabled = false;  // the old record's value must not leak into the new one
    Prefs().SetString(Key(model), R"({"CurrentLevelNumber": 3, "NoLongerAMember": [1, 2], "Items": []})");
    ASSERT_TRUE(ResultOf(m_storage->Load(model, Key(model))));
    EXPECT_EQ(model.Data().CurrentLevelNumber, 3);
    EXPECT_TRUE(model.Data().SoundEnabled);
    EXPECT_EQ(model.Data().LastGameTime.Ticks(), 0);
    EXPECT_EQ(model.Data().CurrentLevelIndex.Value(), 0);
    EXPECT_EQ(m_rt.Log().Count(engine::log::Level::Error), 0u);
}

// ---- Unreadable stored text ----

struct UnreadableCase {
    const char* name;
    const char* text;
    const char* message;  // a part of the logged message
    const char* trace;    // the frame where the read stopped
};
std::ostream& operator<<(std::ostream& os, const UnreadableCase& c) { return os << c.name; }

class StorageUnreadable : public StorageTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(StorageUnreadable, KeepsTheTextAsideStartsFromDefaultsAndReportsFalse) {
    const UnreadableCase& c = GetParam();
    m_rt.ExpectError(c.message);
    ProfileModel model;
    model.Data().CurrentLevelNumber = 42;  // in memory, never saved
    const std::string key = Key(model);
    Prefs().SetString(key, c.text);

    EXPECT_FALSE(ResultOf(m_storage->Load(model, key)));

    const std::string head = "Error on load Tests.Storage.ProfileModel by key 'Tests.Storage.ProfileModel': ";
    ASSERT_TRUE(m_rt.Log().Contains(engine::log::Level::Error, head)) << "no load error in the log";
    EXPECT_TRUE(m_rt.Log().Contains(engine::log::Level::Error, c.message));
    EXPECT_TRUE(m_rt.Log().Contains(engine::log::Level::Error,
                                    std::string("\r\n   ") + c.trace + "\n   at Korvo.Storage.Storage.Load"));

    // The text is kept under the backup key, and the defaults the model goes on from replace it under its own key
    // at once, so the next start reads them without an error.
    EXPECT_EQ(Prefs().GetString(key + ".unreadable"), c.text);
    EXPECT_EQ(Prefs().GetString(key), kDefaultsText);
    EXPECT_TRUE(m_rt.Log().Contains(engine::log::Level::Warning, "kept under 'Tests.Storage.ProfileModel.unreadable'"));
    EXPECT_EQ(model.Data().CurrentLevelNumber, 1);
    EXPECT_EQ(model.PostLoads(), 1);

    const std::size_t errors = m_rt.Log().Count(engine::log::Level::Error);
    ProfileModel nextStart;
    EXPECT_TRUE(ResultOf(m_storage->Load(nextStart, key)));
    EXPECT_EQ(m_rt.Log().Count(engine::log::Level::Error), errors);
    EXPECT_EQ(Prefs().GetString(key + ".unreadable"), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StorageUnreadable,
    ::testing::Values(
        UnreadableCase{"NotJson", "not json", "parse error", "at Tests.Storage.ProfileRecord"},
        UnreadableCase{"CutShort", R"({"CurrentLevelNumber": 3, "Items": [)", "parse error",
                       "at Tests.Storage.ProfileRecord"},
        UnreadableCase{"RootIsNotAnObject", "[1, 2]", "(root): expected an object, found an array",
                       "at Tests.Storage.ProfileRecord"},
        UnreadableCase{"WrongType", R"({"CurrentLevelNumber": "seven"})",
                       "CurrentLevelNumber: expected an integer, found a string",
                       "at Tests.Storage.ProfileRecord.CurrentLevelNumber"},
        UnreadableCase{"OutOfRange", R"({"CurrentLevelNumber": 3000000000})", "out of the member's range",
                       "at Tests.Storage.ProfileRecord.CurrentLevelNumber"},
        UnreadableCase{"UnknownClass", R"({"Items": [{"$type": "Tests.Storage.Trojan, Evil", "Id": "x"}]})",
                       "Items[0]: \"$type\" names the unknown class 'Tests.Storage.Trojan, Evil'",
                       "at Tests.Storage.ProfileRecord.Items[0]"},
        UnreadableCase{"OtherAssembly", R"({"Items": [{"$type": "Tests.Storage.Entry, Elsewhere"}]})",
                       "names the unknown class 'Tests.Storage.Entry, Elsewhere'", "at Tests.Storage.ProfileRecord.Items[0]"},
        UnreadableCase{"NotDerived", R"({"Items": [{"$type": "Tests.Storage.BonusWindow"}]})",
                       "names 'Tests.Storage.BonusWindow', which is not a Tests.Storage.IEntry",
                       "at Tests.Storage.ProfileRecord.Items[0]"},
        UnreadableCase{"AbstractWithoutType", R"({"Items": [{"Id": "x"}]})",
                       "cannot create an object of class Tests.Storage.IEntry", "at Tests.Storage.ProfileRecord.Items[0]"},
        UnreadableCase{"BadDate", R"({"LastGameTime": "2024-13-01T00:00:00"})", "is not a date-time",
                       "at Tests.Storage.ProfileRecord.LastGameTime"},
        UnreadableCase{"ReactiveNotAnObject", R"({"CurrentLevelIndex": 4})", "expected an object with \"Value\"",
                       "at Tests.Storage.ProfileRecord.CurrentLevelIndex"},
        UnreadableCase{"ByValueWithOtherType", R"({"CurrentTimeBonus": {"$type": "Tests.Storage.Entry"}})",
                       "which is not a Tests.Storage.BonusWindow", "at Tests.Storage.ProfileRecord.CurrentTimeBonus"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StorageTest, AnEmptyStoredTextIsUnreadableWithoutABackup) {
    m_rt.ExpectError("Error on load Tests.Storage.ProfileModel by key 'Tests.Storage.ProfileModel': the stored");
    ProfileModel model;
    const std::string key = Key(model);
    Prefs().SetString(key, "");
    EXPECT_FALSE(ResultOf(m_storage->Load(model, key)));
    EXPECT_TRUE(m_rt.Log().Contains(engine::log::Level::Error, "the stored text is empty"));
    EXPECT_FALSE(Prefs().HasKey(key + ".unreadable"));
}

TEST_F(StorageTest, AnUnreadableModelDoesNotStopTheNextOne) {
    m_rt.ExpectError("Error on load Tests.Storage.ProfileModel by key 'Models.Broken': parse error at line");
    ProfileModel broken;
    ProfileModel fine;
    Prefs().SetString("Models.Broken", "{oops");
    Prefs().SetString("Models.Fine", kGoldenText);
    EXPECT_FALSE(ResultOf(m_storage->Load(broken, "Models.Broken")));
    EXPECT_TRUE(ResultOf(m_storage->Load(fine, "Models.Fine")));
    EXPECT_EQ(fine.Data().CurrentLevelNumber, 7);
    EXPECT_EQ(Prefs().GetString("Models.Broken.unreadable"), "{oops");
}

TEST_F(StorageTest, AFailedPostLoadStepIsLoggedAfterTheRecordWasAssigned) {
    m_rt.ExpectError("Error on load Tests.Storage.ProfileModel by key 'Tests.Storage.ProfileModel': post-load");
    ProfileModel model;
    Prefs().SetString(Key(model), kGoldenText);
    model.FailPostLoad(true);
    EXPECT_FALSE(ResultOf(m_storage->Load(model, Key(model))));
    EXPECT_TRUE(m_rt.Log().Contains(engine::log::Level::Error,
                                    "Error on load Tests.Storage.ProfileModel by key 'Tests.Storage.ProfileModel': "
                                    "post-load step failed\r\n   at Tests.Storage.ProfileModel.SetPersistence"));
    EXPECT_EQ(model.PostLoads(), 1);
    EXPECT_EQ(model.Data().CurrentLevelNumber, 7);
    EXPECT_FALSE(Prefs().HasKey(Key(model) + ".unreadable"));
}

/// A model whose class was never registered.
class UnregisteredModel : public ProfileModel {};

TEST_F(StorageTest, AnUnregisteredModelClassFallsBackToItsCppName) {
    m_rt.ExpectError("IPersistenceExtensions: GetDefaultSaveKey: the class (anonymous");
    UnregisteredModel model;
    const std::string key = IPersistenceExtensions::GetDefaultSaveKey(model);
    EXPECT_NE(key.find("UnregisteredModel"), std::string::npos);
    EXPECT_TRUE(m_rt.Log().Contains(engine::log::Level::Error, "is not registered"));
}

TEST_F(StorageTest, TheContainerMakesAStorageOnTheProjectsPreferences) {
    engine::Container container;
    container.BindInstance(&m_rt.Rt().Get<engine::PreferencesService>());
    container.Bind<IStorage>().To<Storage>().AsSingle();
    IStorage* storage = container.Resolve<IStorage>();
    ASSERT_NE(storage, nullptr);
    EXPECT_EQ(container.Resolve<IStorage>(), storage);

    ProfileModel model;
    EXPECT_FALSE(ResultOf(storage->HasProperty(Key(model))));
    storage->Save(model, Key(model));
    EXPECT_TRUE(ResultOf(storage->HasProperty(Key(model))));
    EXPECT_EQ(Prefs().GetString(Key(model)), kDefaultsText);
}

TEST(PersistenceRecord, ReleasesOnlyAsItsOwnClassOrABase) {
    auto record = Korvo::Storage::PersistenceRecord::From(std::make_unique<CoinsEntry>());
    ASSERT_EQ(record.Type(), &engine::TypeOf<CoinsEntry>());
    EXPECT_EQ(record.Release<ProfileRecord>(), nullptr);
    EXPECT_TRUE(record);
    std::unique_ptr<storage_test::IEntry> entry = record.Release<storage_test::IEntry>();
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(record);
    EXPECT_NE(dynamic_cast<CoinsEntry*>(entry.get()), nullptr);
}

}  // namespace
