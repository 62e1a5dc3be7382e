/*
 * Builds sample object graphs for save and load tests and gives the exact text two of them should
 * produce. Each type registers through a static Describe, whose strings become the stored names
 * and keys. RegisterClasses triggers those registrations, then FillGolden turns a new
 * ProfileRecord into the one kGoldenText spells out, while kDefaultsText matches a record nobody
 * touched. ProfileModel owns a ProfileRecord: it lends out a pointer for saving and takes over a
 * new record on loading. A change to a member, default or key here has to be repeated in the
 * texts.
 */
#pragma once
// Small saved records shared by the storage tests, the saved-record fuzz target and the storage benchmark: an
// item interface with three concrete entries (in other assemblies), a nested record held by value, reactive,
// nullable, date and span members, a list of rows, a data model that hands its record to the storage, and a
// record with one member of every kind the saved format holds.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "engine/reactive/ReactiveProperty.h"
#include "framework/storage/DateTime.h"
#include "framework/storage/IPersistence.h"
#include "framework/storage/StorageFieldTypes.h"
#include "framework/storage/TimeSpan.h"

namespace storage_test {
// The name table below repeats these numbers as literals, so adding or renumbering a value means
// changing both.
enum class Rarity : std::int32_t { Common = 0, Special = 1, Legend = 2, Epic = 3 };
}  // namespace storage_test

template <>
struct engine::EnumNames<storage_test::Rarity> {
    static std::span<const engine::EnumName> Get() {
        static constexpr engine::EnumName kNames[] = {{0, "Common"}, {1, "Special"}, {2, "Legend"}, {3, "Epic"}};
        // The span only views the array; kNames is static, so the view stays valid after the
        // return.
        return kNames;
    }
};

namespace storage_test {

/// The declared element class of item lists; abstract, so stored text must name each entry's class.
class IEntry {
public:
    // Lists own their entries through IEntry pointers, so deleting one through the base needs this
    // to be virtual.
    virtual ~IEntry() = default;
    virtual bool IsEquipable() const = 0;
    static void Describe(engine::TypeBuilder<IEntry>& t) { t.Name("Tests.Storage.IEntry"); }
};

// Concrete but not final, since the coin and skin entries derive from it. Where a member is
// declared as Entry and holds exactly that class, the text has no "$type" (see Favourite in the
// golden text); the same class inside Items gets one, because the declared type there is IEntry.
class Entry : public IEntry {
public:
    bool IsEquipable() const override { return m_isEquipable; }

    std::optional<std::string> m_id;
    bool m_isEquipable = false;
    // Independent of m_value: nothing here keeps the two in step, so FillGolden sets both. It is
    // stored as a nested object with Value and HasValue, not as a bare number.
    engine::DoubleReactiveProperty m_reactiveValue{0.0};
    double m_value = 0.0;

    static void Describe(engine::TypeBuilder<Entry>& t) {
        // Name and assembly together form the stored class name, here "Tests.Storage.Entry,
        // Tests.Storage". Changing either one breaks the match with the golden text.
        t.Name("Tests.Storage.Entry").Assembly("Tests.Storage").Interface<IEntry>();
        t.Property("Id", &Entry::m_id);
        t.Property("IsEquipable", &Entry::m_isEquipable);
        t.Property("ReactiveValue", &Entry::m_reactiveValue);
        t.Property("Value", &Entry::m_value);
    }
};

class CoinsEntry final : public Entry {
public:
    // A new coin entry already has its id, which is why FillGolden never sets it and the text
    // still shows "Coins".
    CoinsEntry() { m_id = "Coins"; }
    static void Describe(engine::TypeBuilder<CoinsEntry>& t) {
        // No members are registered here. Id, IsEquipable, ReactiveValue and Value come from Entry
        // through Base, as the first list item of the golden text shows.
        t.Name("Tests.Storage.Currency.CoinsEntry").Assembly("Tests.Core").Base<Entry>();
    }
};

class SkinEntry final : public Entry {
public:
    Rarity m_rarity = Rarity::Common;
    std::vector<std::string> m_weaponSets;
    static void Describe(engine::TypeBuilder<SkinEntry>& t) {
        t.Name("Tests.Storage.SkinEntry").Assembly("Tests.Game").Base<Entry>();
        // Registered with the m_ prefix, so that prefix is part of the stored key, unlike the keys
        // of Entry. FillGolden adds no skin entry, so the golden text does not pin this layout.
        t.Field("m_rarity", &SkinEntry::m_rarity);
        t.Field("m_weaponSets", &SkinEntry::m_weaponSets);
    }
};

struct BonusWindow {
    float AddPercentes = 0.0f;
    std::int64_t EndTime = 0;

    static void Describe(engine::TypeBuilder<BonusWindow>& t) {
        t.Name("Tests.Storage.BonusWindow");
        t.Field("AddPercentes", &BonusWindow::AddPercentes);
        t.Field("EndTime", &BonusWindow::EndTime);
    }
};

/// A profile-like record; the constructor defaults are the in-class initialisers.
struct ProfileRecord {
    // Held by value, so it can't be null and is written even at its defaults, as kDefaultsText
    // shows.
    BonusWindow CurrentTimeBonus;
    int CurrentLevelNumber = 1;
    // FillGolden leaves this empty, so the golden text has no top-level "Id"; the ones in it
    // belong to entries.
    std::optional<std::string> Id;
    float PlayTime = 0.0f;
    bool SoundEnabled = true;
    framework::DateTime LastGameTime;
    framework::TimeSpan LastCurrentTime;
    std::vector<std::string> PassedIds;
    std::vector<std::vector<std::string>> EquippedSetClothes;
    std::unique_ptr<Entry> Favourite;
    engine::IntReactiveProperty CurrentLevelIndex{0};
    // Owning pointers make the whole record move-only, so it is handed around by pointer and not
    // copied.
    std::vector<std::unique_ptr<IEntry>> Items;

    static void Describe(engine::TypeBuilder<ProfileRecord>& t) {
        t.Name("Tests.Storage.ProfileRecord");
        // Properties are declared first here to show that fields are still written first.
        t.Property("CurrentLevelIndex", &ProfileRecord::CurrentLevelIndex);
        t.Property("Items", &ProfileRecord::Items);
        t.Field("CurrentTimeBonus", &ProfileRecord::CurrentTimeBonus);
        t.Field("CurrentLevelNumber", &ProfileRecord::CurrentLevelNumber);
        t.Field("Id", &ProfileRecord::Id);
        t.Field("PlayTime", &ProfileRecord::PlayTime);
        t.Field("SoundEnabled", &ProfileRecord::SoundEnabled);
        t.Field("LastGameTime", &ProfileRecord::LastGameTime);
        t.Field("LastCurrentTime", &ProfileRecord::LastCurrentTime);
        t.Field("PassedIds", &ProfileRecord::PassedIds);
        t.Field("EquippedSetClothes", &ProfileRecord::EquippedSetClothes);
        t.Field("Favourite", &ProfileRecord::Favourite);
    }
};

/// A data model over ProfileRecord. Its post-load step counts loads and can be told to fail.
class ProfileModel : public Korvo::Storage::IPersistence {
public:
    bool JustCreate() const override { return m_justCreate; }
    void SetJustCreate(bool value) override { m_justCreate = value; }
    std::pair<const engine::TypeInfo*, void*> Persistence() const override {
        // Lends the live record without giving up ownership. The pointer goes stale once
        // SetPersistence replaces the record.
        return {&engine::TypeOf<ProfileRecord>(), m_data.get()};
    }
    void SetPersistence(Korvo::Storage::PersistenceRecord record) override {
        std::unique_ptr<ProfileRecord> data = record.Release<ProfileRecord>();
        // Checked before any member changes, so a rejected record leaves the old data and the load
        // count as they were.
        if (!data) throw std::invalid_argument("not a ProfileRecord");
        m_data = std::move(data);
        // Counted before the possible throw, so a load that fails here still adds one and its new
        // data stays in place. One good load followed by one failing load gives PostLoads() == 2.
        ++m_postLoads;
        if (m_failPostLoad) throw std::runtime_error("post-load step failed");
    }

    // The reference dies with the record, so fetch it again after each SetPersistence.
    ProfileRecord& Data() { return *m_data; }
    int PostLoads() const { return m_postLoads; }
    void FailPostLoad(bool fail) { m_failPostLoad = fail; }

    static void Describe(engine::TypeBuilder<ProfileModel>& t) {
        t.Name("Tests.Storage.ProfileModel").Interface<Korvo::Storage::IPersistence>();
    }

private:
    // Starts non-null and SetPersistence refuses null, which is what lets Data() dereference
    // without a check.
    std::unique_ptr<ProfileRecord> m_data = std::make_unique<ProfileRecord>();
    bool m_justCreate = false;
    bool m_failPostLoad = false;
    int m_postLoads = 0;
};

/// One member of every kind the saved format holds (what the fuzz target round-trips).
struct FullRecord {
    BonusWindow CurrentTimeBonus;
    int CurrentLevelNumber = 1;
    std::uint8_t Small = 0;
    // Holds values above 9223372036854775807, which would not survive a trip through a signed
    // 64-bit number.
    std::uint64_t Big = 0;
    std::optional<std::string> Id;
    float PlayTime = 0.0f;
    bool SoundEnabled = true;
    Rarity Tier = Rarity::Common;
    engine::Vec3 Offset{0.0f};
    engine::Quat Turn{1.0f, 0.0f, 0.0f, 0.0f};
    framework::DateTime LastGameTime;
    framework::TimeSpan LastCurrentTime;
    std::vector<std::vector<std::string>> EquippedSetClothes;
    // Map and set iterate in key order, whatever order the items were inserted in.
    std::map<std::string, int> Counters;
    std::set<std::string> Names;
    // Elements can be null. Unlike a null member, a null element can't simply be left out, as that
    // would shift the ones after it.
    std::vector<std::optional<int>> Gaps;
    std::unique_ptr<Entry> Favourite;
    // Declared as the interface, so as with Items the concrete class has to be named in the text.
    std::shared_ptr<IEntry> Shared;
    engine::IntReactiveProperty CurrentLevelIndex{0};
    engine::BoolReactiveProperty IsBonusTimeActive{false};
    std::vector<std::unique_ptr<IEntry>> Items;
    std::map<std::string, std::unique_ptr<IEntry>> ItemsById;

    static void Describe(engine::TypeBuilder<FullRecord>& t) {
        t.Name("Tests.Storage.FullRecord");
        t.Field("CurrentTimeBonus", &FullRecord::CurrentTimeBonus);
        t.Field("CurrentLevelNumber", &FullRecord::CurrentLevelNumber);
        t.Field("Small", &FullRecord::Small);
        t.Field("Big", &FullRecord::Big);
        t.Field("Id", &FullRecord::Id);
        t.Field("PlayTime", &FullRecord::PlayTime);
        t.Field("SoundEnabled", &FullRecord::SoundEnabled);
        t.Field("Tier", &FullRecord::Tier);
        t.Field("Offset", &FullRecord::Offset);
        t.Field("Turn", &FullRecord::Turn);
        t.Field("LastGameTime", &FullRecord::LastGameTime);
        t.Field("LastCurrentTime", &FullRecord::LastCurrentTime);
        t.Field("EquippedSetClothes", &FullRecord::EquippedSetClothes);
        t.Field("Counters", &FullRecord::Counters);
        t.Field("Names", &FullRecord::Names);
        t.Field("Gaps", &FullRecord::Gaps);
        t.Field("Favourite", &FullRecord::Favourite);
        t.Field("Shared", &FullRecord::Shared);
        t.Property("CurrentLevelIndex", &FullRecord::CurrentLevelIndex);
        t.Property("IsBonusTimeActive", &FullRecord::IsBonusTimeActive);
        t.Property("Items", &FullRecord::Items);
        t.Property("ItemsById", &FullRecord::ItemsById);
    }
};

/// Classes register on first use; a stored "$type" can only name one that already has, so a loader touches
/// every class its records may hold before reading.
inline void RegisterClasses() {
    // The results are dropped; the calls matter only for registering. IEntry is not listed because
    // it is abstract and no stored object can be of exactly that class. A new concrete entry class
    // needs a line here.
    engine::TypeOf<ProfileRecord>();
    engine::TypeOf<FullRecord>();
    engine::TypeOf<BonusWindow>();
    engine::TypeOf<Entry>();
    engine::TypeOf<CoinsEntry>();
    engine::TypeOf<SkinEntry>();
    engine::TypeOf<ProfileModel>();
}

/// The record of ProfileModel with every kind of member set, as the golden text below holds it.
inline void FillGolden(ProfileRecord& r) {
    // Expects a newly made record: Items is appended to, so a second call would leave four
    // entries, and members not set here, such as PassedIds, must still hold their defaults.
    r.CurrentTimeBonus.AddPercentes = 50.5f;
    r.CurrentTimeBonus.EndTime = 638'000'000'000'000'000;
    r.CurrentLevelNumber = 7;
    r.PlayTime = 12.25f;
    r.SoundEnabled = false;
    // The last number is the offset in minutes: 180 / 60 gives the "+03:00" in the text. The
    // fraction 1234567 appears as ".1234567".
    r.LastGameTime =
        framework::DateTime::FromParts(2024, 3, 5, 14, 30, 0, 1234567, framework::DateTimeKind::Local, 180).value();
    // One day plus 3723 s, which is 3600 + 120 + 3 or 01:02:03, plus half a second, giving
    // "1.01:02:03.5000000".
    r.LastCurrentTime = framework::TimeSpan(framework::TimeSpan::kTicksPerDay + 3723 * framework::TimeSpan::kTicksPerSecond +
                                            framework::TimeSpan::kTicksPerSecond / 2);
    r.EquippedSetClothes = {{"hat", "coat", "boots"}, {"cap", "vest", "shoes"}};
    r.Favourite = std::make_unique<Entry>();
    r.Favourite->m_id = "shield";
    r.Favourite->m_isEquipable = true;
    r.Favourite->m_value = 1.0;
    r.Favourite->m_reactiveValue.SetValue(1.0);
    r.CurrentLevelIndex.SetValue(4);
    auto coins = std::make_unique<CoinsEntry>();
    coins->m_value = 250.0;
    coins->m_reactiveValue.SetValue(250.0);
    r.Items.push_back(std::move(coins));
    auto sword = std::make_unique<Entry>();
    sword->m_id = "sword";
    sword->m_isEquipable = true;
    // 0.1 has no exact binary form, so this checks that the writer gives the short "0.1" and not a
    // long run of digits.
    sword->m_value = 0.1;
    sword->m_reactiveValue.SetValue(0.1);
    r.Items.push_back(std::move(sword));
}

/// FillGolden's record as saved: fields before properties, nulls left out, "$type" only on the list entries.
inline constexpr const char* kGoldenText = R"({
  "CurrentTimeBonus": {
    "AddPercentes": 50.5,
    "EndTime": 638000000000000000
  },
  "CurrentLevelNumber": 7,
  "PlayTime": 12.25,
  "SoundEnabled": false,
  "LastGameTime": "2024-03-05T14:30:00.1234567+03:00",
  "LastCurrentTime": "1.01:02:03.5000000",
  "PassedIds": [],
  "EquippedSetClothes": [
    [
      "hat",
      "coat",
      "boots"
    ],
    [
      "cap",
      "vest",
      "shoes"
    ]
  ],
  "Favourite": {
    "Id": "shield",
    "IsEquipable": true,
    "ReactiveValue": {
      "Value": 1.0,
      "HasValue": true
    },
    "Value": 1.0
  },
  "CurrentLevelIndex": {
    "Value": 4,
    "HasValue": true
  },
  "Items": [
    {
      "$type": "Tests.Storage.Currency.CoinsEntry, Tests.Core",
      "Id": "Coins",
      "IsEquipable": false,
      "ReactiveValue": {
        "Value": 250.0,
        "HasValue": true
      },
      "Value": 250.0
    },
    {
      "$type": "Tests.Storage.Entry, Tests.Storage",
      "Id": "sword",
      "IsEquipable": true,
      "ReactiveValue": {
        "Value": 0.1,
        "HasValue": true
      },
      "Value": 0.1
    }
  ]
})";

/// The defaults of ProfileRecord as saved.
inline constexpr const char* kDefaultsText = R"({
  "CurrentTimeBonus": {
    "AddPercentes": 0.0,
    "EndTime": 0
  },
  "CurrentLevelNumber": 1,
  "PlayTime": 0.0,
  "SoundEnabled": true,
  "LastGameTime": "0001-01-01T00:00:00",
  "LastCurrentTime": "00:00:00",
  "PassedIds": [],
  "EquippedSetClothes": [],
  "CurrentLevelIndex": {
    "Value": 0,
    "HasValue": true
  },
  "Items": []
})";

}  // namespace storage_test
