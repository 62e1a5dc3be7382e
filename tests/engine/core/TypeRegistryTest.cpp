/*
 * Checks that C++ classes which describe themselves in a static Describe function can be named,
 * cast, created, copied, walked field by field and injected through their TypeInfo alone. The
 * fixture classes come first; the tests reach them through TypeOf, which builds the description
 * and offers it to one registry shared by the whole process. A class looked up by name therefore
 * needs a TypeOf call beforehand, and one that must stay unknown must not be passed to TypeOf in
 * any test. From a TypeInfo the tests take field entries, turn an object pointer into a member
 * address, and read or write that address through the member's FieldType. Results are then
 * compared with the real C++ members.
 */
#include "engine/core/TypeRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

using engine::FieldKind;
using engine::FieldType;
using engine::TypeBuilder;
using engine::TypeInfo;
using engine::TypeOf;
using engine::TypeRegistry;

// ---- A small hierarchy: a stateful base, two interfaces, multiple inheritance and a chain ----

class ICommand {
public:
    // CreateAs<ICommand> hands back a unique_ptr<ICommand>, so the derived object is deleted
    // through this interface and needs a virtual destructor.
    virtual ~ICommand() = default;
    virtual int Run() = 0;
    // Without an Assembly call AssemblyName() is empty, and QualifiedName() is then the full name
    // with nothing added.
    static void Describe(TypeBuilder<ICommand>& t) { t.Name("Engine.Tests.Registry.ICommand"); }
};

class IUndoable {
public:
    // Loadout::m_undo owns objects through this type. The class must be polymorphic both for that
    // deletion and for finding the run-time class of the pointee.
    virtual ~IUndoable() = default;
    virtual int Undo() = 0;
    static void Describe(TypeBuilder<IUndoable>& t) { t.Name("Engine.Tests.Registry.IUndoable"); }
};

class CommandBase {
public:
    virtual ~CommandBase() = default;
    int m_priority = 1;
    static void Describe(TypeBuilder<CommandBase>& t) {
        t.Name("Engine.Tests.Registry.CommandBase").Assembly("Engine.Tests");
        t.Field("m_priority", &CommandBase::m_priority);
    }
};

// CommandBase holds state and comes first, so the two interface parts lie at other addresses than
// the object itself. A cast that only relabelled the pointer would give a wrong address, and this
// is what the Upcast test looks for.
class MoveCommand : public CommandBase, public ICommand, public IUndoable {
public:
    int Run() override { return 10; }
    int Undo() override { return 20; }
    float m_distance = 2.5f;
    static void Describe(TypeBuilder<MoveCommand>& t) {
        t.Name("Engine.Tests.Registry.MoveCommand").Assembly("Engine.Tests");
        // Bases and interfaces go into separate lists, each in the order of these calls. The
        // hierarchy test compares the interface list in exactly this order.
        t.Base<CommandBase>().Interface<ICommand>().Interface<IUndoable>();
        t.Field("m_distance", &MoveCommand::m_distance);
    }
};

// Names only MoveCommand as its base and still counts as a CommandBase, ICommand and IUndoable
// through that chain. It overrides Run but not Undo, so calls through the interfaces give 30 and
// 20.
class DashCommand final : public MoveCommand {
public:
    int Run() override { return 30; }
    double m_boost = 1.5;
    static void Describe(TypeBuilder<DashCommand>& t) {
        t.Name("Engine.Tests.Registry.DashCommand").Assembly("Engine.Tests").Base<MoveCommand>();
        t.Field("m_boost", &DashCommand::m_boost);
    }
};

class Unrelated {
public:
    // Has no link to the command classes, which gives the tests a class that IsA, Upcast, Cast and
    // CreateAs have to refuse.
    static void Describe(TypeBuilder<Unrelated>& t) { t.Name("Engine.Tests.Registry.Unrelated"); }
};

// Described but never passed to TypeOf: the registry must not know it.
class Unlisted final : public CommandBase {
public:
    // A shared_ptr<CommandBase> can still hold an Unlisted. The pointer and copy tests use this to
    // present a run-time class that the registry cannot identify.
    static void Describe(TypeBuilder<Unlisted>& t) { t.Name("Engine.Tests.Registry.Unlisted").Base<CommandBase>(); }
};

// Two different classes claiming one name.
class FirstClaim {
public:
    static void Describe(TypeBuilder<FirstClaim>& t) { t.Name("Engine.Tests.Registry.Claimed"); }
};
// Passed to TypeOf after FirstClaim, so its name is already taken and the entry stays with
// FirstClaim. The order of those two calls decides which class wins.
class SecondClaim {
public:
    static void Describe(TypeBuilder<SecondClaim>& t) { t.Name("Engine.Tests.Registry.Claimed"); }
};

}  // namespace

// ---- Field kinds: an enum with names, one without, a nested record and a custom wrapper ----

namespace {
// The gap makes the value of the second name (3) differ from its position in the table (1), so
// mixing up the two would show. The unsigned 8-bit base gives a descriptor of size 1 that is not
// signed.
enum class Mood : std::uint8_t { Calm = 0, Angry = 3 };
// The signed 16-bit base gives size 2 and IsSigned() true, and with no names table the
// descriptor's EnumNames() is empty.
enum class Lane : std::int16_t { Left = -1, Right = 7 };
}  // namespace

// Stands outside the anonymous namespace because a specialisation must be declared in a scope that
// encloses engine. It also has to come before Loadout::Describe, where the descriptor for Mood is
// first needed.
template <>
struct engine::EnumNames<Mood> {
    static std::span<const EnumName> Get() {
        // The returned span only points at this array, so the array needs static storage to
        // outlive the call.
        static constexpr EnumName kNames[] = {{0, "Calm"}, {3, "Angry"}};
        return kNames;
    }
};

namespace {

/// Stands in for a later library's wrapper (a reactive value, an asset reference): a value plus bookkeeping.
template <class T>
struct Observed {
    T value{};
    // Counts how often ObservedFieldType::Copy wrote to this object. A plain assignment would
    // bring over the source's count instead, so a fresh copy showing 1 proves which of the two
    // ran.
    int writes = 0;
};

/// What a walker looks for when it meets a Custom field of this family.
class ObservedFieldTypeBase : public FieldType {
public:
    // Describes the wrapped value. Use it with the address from InnerValue, not with the address
    // of the wrapper.
    virtual const FieldType& Inner() const = 0;
    // Takes the address of the whole wrapper, as a field entry's Address returns it, and gives the
    // address of the value inside.
    virtual void* InnerValue(void* observed) const = 0;

protected:
    // The size passed on is that of the whole wrapper, value and counter together, because that is
    // what the member occupies in its class.
    explicit ObservedFieldTypeBase(std::size_t size) : FieldType(FieldKind::Custom, size) {}
};

// T is known only at this level. A walker casts to the non-template base and works with Inner and
// InnerValue without naming T.
template <class T>
class ObservedFieldType final : public ObservedFieldTypeBase {
public:
    ObservedFieldType() : ObservedFieldTypeBase(sizeof(Observed<T>)) {}
    const FieldType& Inner() const override { return engine::FieldTypeOf<T>(); }
    // The static_cast checks nothing, so the pointer must really refer to an Observed of this same
    // T.
    void* InnerValue(void* observed) const override { return &static_cast<Observed<T>*>(observed)->value; }
    // Carries over the value only and counts the write on the destination; the source's own
    // counter is ignored.
    void Copy(void* dst, const void* src) const override {
        auto& to = *static_cast<Observed<T>*>(dst);
        to.value = static_cast<const Observed<T>*>(src)->value;
        ++to.writes;
    }
};

}  // namespace

template <class T>
struct engine::FieldTypeTrait<Observed<T>> {
    static const FieldType& Get() {
        // A function-local static gives one descriptor per T with a fixed address, which code may
        // compare to recognise a type.
        static const ObservedFieldType<T> type;
        return type;
    }
};

namespace {

// Must stay an aggregate, since the copy test assigns it from brace lists such as {2, "Cape"}.
struct Slot {
    int m_index = 0;
    std::string m_label;
    static void Describe(TypeBuilder<Slot>& t) {
        t.Name("Engine.Tests.Registry.Slot");
        t.Field("m_index", &Slot::m_index);
        t.Field("m_label", &Slot::m_label);
    }
};

// Covers every FieldKind that the tests name. The unique_ptr member rules out ordinary C++
// copying, so CopyFields is the way to duplicate a Loadout.
struct Loadout {
    int m_count = 3;
    std::uint16_t m_small = 0;
    std::int64_t m_big = 0;
    float m_speed = 1.0f;
    double m_ratio = 0.5;
    bool m_enabled = false;
    std::string m_title;
    Mood m_mood = Mood::Calm;
    Lane m_lane = Lane::Left;
    glm::vec3 m_offset{0.0f};
    // The glm constructor takes w first, so this is the identity rotation.
    glm::quat m_turn{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<int> m_levels;
    std::vector<std::vector<int>> m_grid;
    Slot m_slot;
    std::vector<Slot> m_slots;
    // Declared as an interface that sits at an offset inside DashCommand, so the stored pointer
    // differs from the one Create returns.
    std::unique_ptr<IUndoable> m_undo;
    std::shared_ptr<CommandBase> m_shared;
    Observed<int> m_watched;
    int m_timeout = 30;

    // The call order is the table order. FieldKindsCoverEveryMemberType compares entry by entry by
    // index, so a member added here needs a row at the same position there.
    static void Describe(TypeBuilder<Loadout>& t) {
        t.Name("Engine.Tests.Registry.Loadout");
        t.Field("m_count", &Loadout::m_count);
        t.Field("m_small", &Loadout::m_small);
        t.Field("m_big", &Loadout::m_big);
        t.Field("m_speed", &Loadout::m_speed);
        t.Field("m_ratio", &Loadout::m_ratio);
        t.Field("m_enabled", &Loadout::m_enabled);
        t.Field("m_title", &Loadout::m_title);
        t.Field("m_mood", &Loadout::m_mood);
        t.Field("m_lane", &Loadout::m_lane);
        t.Field("m_offset", &Loadout::m_offset);
        t.Field("m_turn", &Loadout::m_turn);
        t.Field("m_levels", &Loadout::m_levels);
        t.Field("m_grid", &Loadout::m_grid);
        t.Field("m_slot", &Loadout::m_slot);
        t.Field("m_slots", &Loadout::m_slots);
        t.Field("m_undo", &Loadout::m_undo);
        t.Field("m_shared", &Loadout::m_shared);
        t.Field("m_watched", &Loadout::m_watched);
        // The property shares the table with the fields but is found as "Timeout", not m_timeout.
        // RemoteKey applies to this entry alone; m_count, for example, returns an empty key.
        t.Property("Timeout", &Loadout::m_timeout).RemoteKey("interstitial_timeout");
    }
};

// Returns the address of the named member inside obj. The object must be of the class that type
// describes, as the void pointer carries no type to check. An unknown name marks the test as
// failed and yields null, without ending the test.
void* FieldOf(const TypeInfo& type, void* obj, std::string_view name) {
    const engine::FieldInfo* field = type.FindField(name);
    EXPECT_NE(field, nullptr) << name;
    return field ? field->Address(obj) : nullptr;
}

// The name must be in the table, because the lookup result is dereferenced directly.
const FieldType& TypeOfField(const TypeInfo& type, std::string_view name) {
    return type.FindField(name)->Type();
}

// ---- Injection: a base panel at a non-zero offset inside the derived one ----

struct SignalBus {};
struct Ads {};
struct Camera {};

struct Tracker {  // not described; only here so that the panel base sits at an offset
    virtual ~Tracker() = default;
    // Stays 0 as long as injected pointers land in the Panel part. A setter that ignored Panel's
    // offset would write into the Tracker part instead.
    std::int64_t m_frames = 0;
};

class Panel {
public:
    virtual ~Panel() = default;
    SignalBus* m_signalBus = nullptr;
    // Base and derived init methods append to the same list, so its order is the order in which
    // they ran.
    std::vector<std::string> m_calls;
    // The text depends on whether the bus is already set, so the list also shows that injection
    // came before initialisation.
    void Setup() { m_calls.push_back(m_signalBus ? "Panel.Setup(bus)" : "Panel.Setup"); }
    static void Describe(TypeBuilder<Panel>& t) {
        t.Name("Engine.Tests.Registry.Panel");
        t.Inject(&Panel::m_signalBus);
        t.Init(&Panel::Setup);
    }
};

// With Tracker first, Panel starts at a non-zero offset. The setter and init method inherited from
// Panel receive a LoadingPanel pointer and must shift it before use.
class LoadingPanel final : public Tracker, public Panel {
public:
    Ads* m_ads = nullptr;
    Camera* m_camera = nullptr;
    void Construct() { m_calls.push_back(m_camera ? "LoadingPanel.Construct(camera)" : "LoadingPanel.Construct"); }
    static void Describe(TypeBuilder<LoadingPanel>& t) {
        // Only Panel is named as a base, so Tracker does not reach the registry through this
        // class.
        t.Name("Engine.Tests.Registry.LoadingPanel").Base<Panel>();
        t.InjectOptional(&LoadingPanel::m_ads);
        // The id is stored next to the type in the injection table, while the two other members of
        // this hierarchy have an empty id.
        t.InjectId(&LoadingPanel::m_camera, "UiCamera");
        t.Init(&LoadingPanel::Construct);
    }
};

// ---- Names, hierarchy, casts ----

struct NameCase {
    const TypeInfo* type;
    const char* fullName;
    const char* assembly;
    const char* qualified;
};

TEST(TypeRegistry, NamesAndQualifiedNames) {
    // QualifiedName() joins the name and the assembly with a comma and a space, and drops the
    // separator when there is no assembly, as the last two rows show.
    const NameCase cases[] = {
        {&TypeOf<DashCommand>(), "Engine.Tests.Registry.DashCommand", "Engine.Tests",
         "Engine.Tests.Registry.DashCommand, Engine.Tests"},
        {&TypeOf<ICommand>(), "Engine.Tests.Registry.ICommand", "", "Engine.Tests.Registry.ICommand"},
        {&TypeOf<Slot>(), "Engine.Tests.Registry.Slot", "", "Engine.Tests.Registry.Slot"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.fullName);
        EXPECT_EQ(c.type->FullName(), c.fullName);
        EXPECT_EQ(c.type->AssemblyName(), c.assembly);
        EXPECT_EQ(c.type->QualifiedName(), c.qualified);
    }
    // This index links the description to the C++ class and is the second key, besides the name,
    // by which the registry finds it.
    EXPECT_EQ(TypeOf<DashCommand>().TypeIndex(), std::type_index(typeid(DashCommand)));
}

TEST(TypeRegistry, BasesAndInterfacesAreListedAsDeclared) {
    const TypeInfo& move = TypeOf<MoveCommand>();
    // Comparing pointers is enough, because TypeOf returns the same TypeInfo object for a class
    // each time.
    EXPECT_EQ(move.Bases(), (std::vector<const TypeInfo*>{&TypeOf<CommandBase>()}));
    EXPECT_EQ(move.Interfaces(), (std::vector<const TypeInfo*>{&TypeOf<ICommand>(), &TypeOf<IUndoable>()}));
    EXPECT_EQ(TypeOf<DashCommand>().Bases(), (std::vector<const TypeInfo*>{&move}));
    // An inherited interface is not repeated in the derived class's own list; IsA finds it by
    // following Bases().
    EXPECT_TRUE(TypeOf<DashCommand>().Interfaces().empty());
}

struct IsACase {
    const TypeInfo* type;
    const TypeInfo* other;
    bool expected;
};

TEST(TypeRegistry, IsAFollowsChainsAndInterfaces) {
    const TypeInfo& dash = TypeOf<DashCommand>();
    const TypeInfo& move = TypeOf<MoveCommand>();
    const TypeInfo& base = TypeOf<CommandBase>();
    const TypeInfo& command = TypeOf<ICommand>();
    const TypeInfo& undoable = TypeOf<IUndoable>();
    const TypeInfo& unrelated = TypeOf<Unrelated>();
    // The true rows cover the class itself, one and two steps up, and interfaces reached through a
    // base: DashCommand leads to MoveCommand, whose interface list holds IUndoable. The false rows
    // cover the reverse direction, two unrelated interfaces and an unconnected class.
    const IsACase cases[] = {
        {&dash, &dash, true},      {&dash, &move, true},      {&dash, &base, true},
        {&dash, &command, true},   {&dash, &undoable, true},  {&move, &undoable, true},
        {&move, &dash, false},     {&base, &command, false},  {&command, &undoable, false},
        {&dash, &unrelated, false}, {&unrelated, &base, false},
    };
    for (const IsACase& c : cases) {
        EXPECT_EQ(c.type->IsA(*c.other), c.expected) << c.type->FullName() << " is a " << c.other->FullName();
    }
}

TEST(TypeRegistry, UpcastAdjustsPointersThroughMultipleInheritance) {
    DashCommand dash;
    const TypeInfo& info = TypeOf<DashCommand>();
    // The compiler's own conversions supply the addresses that Upcast has to reproduce from the
    // description alone.
    ICommand* asCommand = &dash;
    IUndoable* asUndoable = &dash;
    CommandBase* asBase = &dash;
    ASSERT_NE(static_cast<void*>(asUndoable), static_cast<void*>(&dash));  // the case worth testing

    EXPECT_EQ(info.Upcast(&dash, TypeOf<ICommand>()), asCommand);
    EXPECT_EQ(info.Upcast(&dash, TypeOf<IUndoable>()), asUndoable);
    EXPECT_EQ(info.Upcast(&dash, TypeOf<CommandBase>()), asBase);
    EXPECT_EQ(info.Upcast(&dash, TypeOf<MoveCommand>()), static_cast<MoveCommand*>(&dash));
    EXPECT_EQ(info.Upcast(&dash, info), &dash);
    EXPECT_EQ(info.Upcast(&dash, TypeOf<Unrelated>()), nullptr);
    // Null has to stay null. Adding the offset of the ICommand part to it would give a non-null
    // pointer to nothing.
    EXPECT_EQ(info.Upcast(static_cast<void*>(nullptr), TypeOf<ICommand>()), nullptr);

    // Cast is the typed form of Upcast: the second argument names the class the pointer really
    // refers to. The call to Undo confirms that the result is usable as an IUndoable, not merely
    // equal to it.
    IUndoable* viaCast = engine::Cast<IUndoable>(&dash, info);
    ASSERT_EQ(viaCast, asUndoable);
    EXPECT_EQ(viaCast->Undo(), 20);
    EXPECT_EQ(engine::Cast<Unrelated>(&dash, info), nullptr);
}

TEST(TypeRegistry, FindsRegisteredClassesOnly) {
    const TypeInfo& dash = TypeOf<DashCommand>();
    TypeRegistry& registry = TypeRegistry::Instance();
    EXPECT_EQ(registry.Find("Engine.Tests.Registry.DashCommand"), &dash);
    EXPECT_EQ(registry.Find(std::type_index(typeid(DashCommand))), &dash);
    // Bases register with the class that names them.
    EXPECT_EQ(registry.Find("Engine.Tests.Registry.IUndoable"), &TypeOf<IUndoable>());

    // The key is the full name alone, so the form with the assembly is not found here.
    EXPECT_EQ(registry.Find("Engine.Tests.Registry.DashCommand, Engine.Tests"), nullptr);
    EXPECT_EQ(registry.Find("Engine.Tests.Registry.Unlisted"), nullptr);
    EXPECT_EQ(registry.Find(std::type_index(typeid(Unlisted))), nullptr);
    EXPECT_EQ(registry.Find(std::type_index(typeid(Tracker))), nullptr);

    std::vector<const TypeInfo*> all = registry.All();
    // For a class that is absent this returns all.size(), which makes the ASSERT_LT below a test
    // of presence.
    auto position = [&](const TypeInfo& t) { return std::find(all.begin(), all.end(), &t) - all.begin(); };
    ASSERT_LT(position(dash), static_cast<std::ptrdiff_t>(all.size()));
    // All() lists a base ahead of the class that names it.
    EXPECT_LT(position(TypeOf<MoveCommand>()), position(dash));
}

TEST(TypeRegistry, DuplicateNameLogsAnErrorAndKeepsTheFirst) {
    const TypeInfo& first = TypeOf<FirstClaim>();
    const TypeInfo& second = TypeOf<SecondClaim>();
    // Starts after both TypeOf calls, so it holds only what the explicit Add calls log.
    engine::log::Capture cap;
    // TypeOf still returns a usable description for the second class; only its entry in the
    // registry is refused.
    EXPECT_FALSE(TypeRegistry::Instance().Add(second));
    EXPECT_TRUE(cap.Contains(engine::log::Level::Error, "duplicate type name 'Engine.Tests.Registry.Claimed'"));
    EXPECT_EQ(TypeRegistry::Instance().Find("Engine.Tests.Registry.Claimed"), &first);
    // The refused class cannot be found by its C++ type either, so both keys agree on what is
    // registered.
    EXPECT_EQ(TypeRegistry::Instance().Find(std::type_index(typeid(SecondClaim))), nullptr);

    cap.Clear();
    EXPECT_TRUE(TypeRegistry::Instance().Add(first));  // the same class again is not a clash
    EXPECT_EQ(cap.Count(engine::log::Level::Error), 0u);
}

// ---- Creation ----

TEST(TypeRegistry, CreateAsBuildsDerivedClassesAndRefusesOthers) {
    std::unique_ptr<ICommand> command = engine::CreateAs<ICommand>(TypeOf<DashCommand>());
    ASSERT_NE(command, nullptr);
    // The value 30, not 10, shows that the call through the interface reaches the override of the
    // class that was created.
    EXPECT_EQ(command->Run(), 30);

    std::unique_ptr<IUndoable> undoable = engine::CreateAs<IUndoable>(TypeOf<MoveCommand>());
    ASSERT_NE(undoable, nullptr);
    EXPECT_EQ(undoable->Undo(), 20);

    EXPECT_EQ(engine::CreateAs<ICommand>(TypeOf<Unrelated>()), nullptr);      // not a command
    EXPECT_EQ(engine::CreateAs<ICommand>(TypeOf<CommandBase>()), nullptr);    // a base, not derived
    EXPECT_EQ(engine::CreateAs<ICommand>(TypeOf<ICommand>()), nullptr);       // abstract
    // CanCreate() tells beforehand what Create() will do; for an abstract class that is false and
    // null.
    EXPECT_FALSE(TypeOf<ICommand>().CanCreate());
    EXPECT_EQ(TypeOf<ICommand>().Create(), nullptr);

    const TypeInfo& dash = TypeOf<DashCommand>();
    ASSERT_TRUE(dash.CanCreate());
    // The caller owns the untyped pointer and must give it back to Destroy of the same TypeInfo.
    // Using delete on a void pointer is undefined, so the description has to supply the right
    // destructor.
    void* obj = dash.Create();
    EXPECT_EQ(static_cast<DashCommand*>(obj)->m_boost, 1.5);  // in-class defaults
    dash.Destroy(obj);
}

// ---- Fields ----

struct FieldCase {
    const char* name;
    FieldKind kind;
    std::size_t size;
    // True for signed integers and for enums with a signed base; floating-point members report
    // false.
    bool isSigned;
};

TEST(TypeRegistry, FieldsListBasesFirstWithTheirKinds) {
    const std::vector<engine::FieldInfo>& dash = TypeOf<DashCommand>().Fields();
    // Each of the three classes in the chain adds one field, and the table lists them from the
    // root down to DashCommand.
    const FieldCase expected[] = {
        {"m_priority", FieldKind::Int, sizeof(int), true},
        {"m_distance", FieldKind::Float, sizeof(float), false},
        {"m_boost", FieldKind::Float, sizeof(double), false},
    };
    // The loop uses one index for both arrays, so a different length has to stop the test here.
    ASSERT_EQ(dash.size(), std::size(expected));
    for (std::size_t i = 0; i < dash.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(dash[i].Name(), expected[i].name);
        EXPECT_EQ(dash[i].Type().Kind(), expected[i].kind);
        EXPECT_EQ(dash[i].Type().ByteSize(), expected[i].size);
        EXPECT_EQ(dash[i].Type().IsSigned(), expected[i].isSigned);
        EXPECT_FALSE(dash[i].IsProperty());
    }
    // Inherited entries address the derived object directly.
    DashCommand obj;
    obj.m_priority = 7;
    EXPECT_EQ(dash[0].Type().GetInt64(dash[0].Address(static_cast<const void*>(&obj))), 7);
}

TEST(TypeRegistry, FieldKindsCoverEveryMemberType) {
    const TypeInfo& loadout = TypeOf<Loadout>();
    const FieldCase cases[] = {
        {"m_count", FieldKind::Int, 4, true},          {"m_small", FieldKind::Int, 2, false},
        {"m_big", FieldKind::Int, 8, true},            {"m_speed", FieldKind::Float, 4, false},
        {"m_ratio", FieldKind::Float, 8, false},       {"m_enabled", FieldKind::Bool, 1, false},
        {"m_title", FieldKind::String, sizeof(std::string), false},
        {"m_mood", FieldKind::Enum, 1, false},         {"m_lane", FieldKind::Enum, 2, true},
        {"m_offset", FieldKind::Vec3, sizeof(glm::vec3), false},
        {"m_turn", FieldKind::Quat, sizeof(glm::quat), false},
        {"m_levels", FieldKind::List, sizeof(std::vector<int>), false},
        {"m_grid", FieldKind::List, sizeof(std::vector<std::vector<int>>), false},
        {"m_slot", FieldKind::Object, sizeof(Slot), false},
        {"m_slots", FieldKind::List, sizeof(std::vector<Slot>), false},
        {"m_undo", FieldKind::Pointer, sizeof(std::unique_ptr<IUndoable>), false},
        {"m_shared", FieldKind::Pointer, sizeof(std::shared_ptr<CommandBase>), false},
        {"m_watched", FieldKind::Custom, sizeof(Observed<int>), false},
        {"Timeout", FieldKind::Int, 4, true},
    };
    ASSERT_EQ(loadout.Fields().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        const engine::FieldInfo& field = loadout.Fields()[i];
        EXPECT_EQ(field.Name(), cases[i].name);
        EXPECT_EQ(field.Type().Kind(), cases[i].kind);
        EXPECT_EQ(field.Type().ByteSize(), cases[i].size);
        EXPECT_EQ(field.Type().IsSigned(), cases[i].isSigned);
    }
    EXPECT_EQ(loadout.FindField("m_missing"), nullptr);
    const engine::FieldInfo* timeout = loadout.FindField("Timeout");
    ASSERT_NE(timeout, nullptr);
    EXPECT_TRUE(timeout->IsProperty());
    EXPECT_EQ(timeout->RemoteKey(), "interstitial_timeout");
    EXPECT_EQ(loadout.FindField("m_count")->RemoteKey(), "");
    EXPECT_FALSE(loadout.FindField("m_count")->IsProperty());
    // One descriptor per C++ type, shared by every member of that type.
    EXPECT_EQ(&TypeOfField(loadout, "m_count"), &TypeOfField(loadout, "Timeout"));
    EXPECT_EQ(&TypeOfField(loadout, "m_count"), &engine::FieldTypeOf<int>());
}

TEST(TypeRegistry, ScalarFieldsReadAndWriteThroughDescriptors) {
    const TypeInfo& type = TypeOf<Loadout>();
    Loadout obj;
    // These two lambdas must be given the same name in one call, since a descriptor cannot tell
    // whether the address it receives belongs to its type.
    auto at = [&](std::string_view name) { return FieldOf(type, &obj, name); };
    auto of = [&](std::string_view name) -> const FieldType& { return TypeOfField(type, name); };

    EXPECT_EQ(of("m_count").GetInt64(at("m_count")), 3);
    of("m_count").SetInt64(at("m_count"), -42);
    // The largest uint16_t value. Reading it back as -1 would mean that the member was treated as
    // signed.
    of("m_small").SetInt64(at("m_small"), 65535);
    // Far outside the 32-bit range, so a detour through int would change it.
    of("m_big").SetInt64(at("m_big"), -9'000'000'000'000'000'000);
    // Exact in binary, which lets the float be compared without a tolerance. The 1.0 / 3.0 in the
    // next line would lose digits if it passed through a float.
    of("m_speed").SetDouble(at("m_speed"), 0.25);
    of("m_ratio").SetDouble(at("m_ratio"), 1.0 / 3.0);
    of("m_enabled").SetBool(at("m_enabled"), true);
    of("m_title").SetString(at("m_title"), "Round one");
    // Enum members are written through the integer accessor; 7 is the number of Lane::Right.
    of("m_lane").SetInt64(at("m_lane"), 7);

    EXPECT_EQ(obj.m_count, -42);
    EXPECT_EQ(obj.m_small, 65535);
    EXPECT_EQ(of("m_small").GetInt64(at("m_small")), 65535);
    EXPECT_EQ(obj.m_big, -9'000'000'000'000'000'000);
    EXPECT_EQ(obj.m_speed, 0.25f);
    EXPECT_EQ(obj.m_ratio, 1.0 / 3.0);
    EXPECT_DOUBLE_EQ(of("m_ratio").GetDouble(at("m_ratio")), 1.0 / 3.0);
    EXPECT_TRUE(obj.m_enabled);
    EXPECT_TRUE(of("m_enabled").GetBool(at("m_enabled")));
    EXPECT_EQ(obj.m_title, "Round one");
    EXPECT_EQ(of("m_title").GetString(at("m_title")), "Round one");
    EXPECT_EQ(obj.m_lane, Lane::Right);
    EXPECT_TRUE(of("m_lane").EnumNames().empty());

    // Operations for another kind do nothing.
    of("m_title").SetInt64(at("m_title"), 5);
    EXPECT_EQ(obj.m_title, "Round one");
    EXPECT_EQ(of("m_count").GetString(at("m_count")), "");

    // glm values are cast to by kind.
    ASSERT_EQ(of("m_offset").Kind(), FieldKind::Vec3);
    *static_cast<glm::vec3*>(at("m_offset")) = {1.0f, 2.0f, 3.0f};
    EXPECT_EQ(obj.m_offset, glm::vec3(1.0f, 2.0f, 3.0f));
}

TEST(TypeRegistry, EnumFieldsUseTheirNamesTable) {
    const FieldType& mood = TypeOfField(TypeOf<Loadout>(), "m_mood");
    std::span<const engine::EnumName> names = mood.EnumNames();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[1].value, 3);
    EXPECT_EQ(names[1].name, "Angry");

    Loadout obj;
    void* value = FieldOf(TypeOf<Loadout>(), &obj, "m_mood");
    mood.SetInt64(value, names[1].value);
    EXPECT_EQ(obj.m_mood, Mood::Angry);
    EXPECT_EQ(mood.GetInt64(value), 3);
}

TEST(TypeRegistry, ListFieldsResizeAndAddressElements) {
    const TypeInfo& type = TypeOf<Loadout>();
    Loadout obj;

    const FieldType& levels = TypeOfField(type, "m_levels");
    void* levelsValue = FieldOf(type, &obj, "m_levels");
    ASSERT_EQ(levels.Element(), &engine::FieldTypeOf<int>());
    // Elements must exist before At can address them, and a later Resize may move them, so their
    // addresses should not be kept.
    levels.Resize(levelsValue, 3);
    // The indexes 0, 1 and 2 give the values 10, 20 and 30.
    for (std::size_t i = 0; i < 3; ++i) levels.Element()->SetInt64(levels.At(levelsValue, i), 10 * (i + 1));
    EXPECT_EQ(obj.m_levels, (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(levels.Size(static_cast<const void*>(levelsValue)), 3u);

    const FieldType& grid = TypeOfField(type, "m_grid");
    void* gridValue = FieldOf(type, &obj, "m_grid");
    // The element type of a list of lists is itself a List descriptor, so Resize, At and Element
    // can be applied again one level down.
    const FieldType* row = grid.Element();
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->Kind(), FieldKind::List);
    const int cells[2][2] = {{1, 2}, {3, 0}};
    // The rows get different lengths. The second one takes a single cell, so the 0 in cells is not
    // read and the result is {{1, 2}, {3}}.
    const std::size_t widths[2] = {2, 1};
    grid.Resize(gridValue, 2);
    for (std::size_t r = 0; r < 2; ++r) {
        void* rowValue = grid.At(gridValue, r);
        row->Resize(rowValue, widths[r]);
        for (std::size_t c = 0; c < widths[r]; ++c) row->Element()->SetInt64(row->At(rowValue, c), cells[r][c]);
    }
    EXPECT_EQ(obj.m_grid, (std::vector<std::vector<int>>{{1, 2}, {3}}));
    // Shrinking keeps the leading elements: of 10, 20 and 30 only 10 remains.
    levels.Resize(levelsValue, 1);
    EXPECT_EQ(obj.m_levels, (std::vector<int>{10}));
}

TEST(TypeRegistry, NestedObjectsAreWalkedThroughTheirTypeInfo) {
    const TypeInfo& type = TypeOf<Loadout>();
    Loadout obj;
    const FieldType& slot = TypeOfField(type, "m_slot");
    ASSERT_EQ(slot.ObjectType(), &TypeOf<Slot>());
    void* slotValue = FieldOf(type, &obj, "m_slot");
    // The address of the member serves as the object pointer for Slot's own table, which is how a
    // walker descends into nested objects.
    const TypeInfo& slotType = *slot.ObjectType();
    slotType.FindField("m_index")->Type().SetInt64(FieldOf(slotType, slotValue, "m_index"), 4);
    slotType.FindField("m_label")->Type().SetString(FieldOf(slotType, slotValue, "m_label"), "Hat");
    EXPECT_EQ(obj.m_slot.m_index, 4);
    EXPECT_EQ(obj.m_slot.m_label, "Hat");

    const FieldType& slots = TypeOfField(type, "m_slots");
    EXPECT_EQ(slots.Element()->ObjectType(), &slotType);
}

TEST(TypeRegistry, PointerFieldsExposePointeeAndRunTimeClass) {
    const TypeInfo& type = TypeOf<Loadout>();
    Loadout obj;
    const FieldType& undo = TypeOfField(type, "m_undo");
    void* undoValue = FieldOf(type, &obj, "m_undo");
    // The declared class is known even for an empty pointer, while the run-time class on the lines
    // below needs an object and is null without one.
    EXPECT_EQ(undo.ObjectType(), &TypeOf<IUndoable>());
    EXPECT_EQ(undo.GetPointee(undoValue), nullptr);
    EXPECT_EQ(undo.PointeeType(undoValue), nullptr);

    // What a "$type" reader does: create the named class, hand it over as the declared base, fill its fields.
    TypeOf<DashCommand>();  // registration is explicit: a class is found by name only once registered
    const TypeInfo* dashType = TypeRegistry::Instance().Find("Engine.Tests.Registry.DashCommand");
    ASSERT_NE(dashType, nullptr);
    void* created = dashType->Create();
    // Create returns the start of the DashCommand, but m_undo must hold the address of its
    // IUndoable part, so the pointer has to pass through Upcast first. From here on the unique_ptr
    // owns the object and Destroy must not be called for it.
    undo.Reset(undoValue, dashType->Upcast(created, *undo.ObjectType()));
    ASSERT_NE(obj.m_undo, nullptr);
    EXPECT_EQ(undo.GetPointee(undoValue), obj.m_undo.get());
    EXPECT_EQ(undo.PointeeType(undoValue), dashType);
    // Goes back from the interface part to the start of the whole object. DashCommand's field
    // entries count from there, so Address must be given this pointer and not the one from
    // GetPointee.
    void* dynamic = undo.GetDynamicPointee(undoValue);
    EXPECT_EQ(dynamic, created);
    EXPECT_NE(dynamic, static_cast<void*>(obj.m_undo.get()));
    const engine::FieldInfo* boost = dashType->FindField("m_boost");
    boost->Type().SetDouble(boost->Address(dynamic), 9.0);
    EXPECT_EQ(dynamic_cast<DashCommand&>(*obj.m_undo).m_boost, 9.0);

    // A run-time class that was never registered is unknown, even though it is described.
    const FieldType& shared = TypeOfField(type, "m_shared");
    obj.m_shared = std::make_shared<Unlisted>();
    EXPECT_EQ(shared.PointeeType(FieldOf(type, &obj, "m_shared")), nullptr);
    obj.m_shared = std::make_shared<CommandBase>();
    EXPECT_EQ(shared.PointeeType(FieldOf(type, &obj, "m_shared")), &TypeOf<CommandBase>());

    undo.Reset(undoValue, nullptr);
    EXPECT_EQ(obj.m_undo, nullptr);
}

TEST(TypeRegistry, CopyFieldsDeepCopiesPointersAndLists) {
    TypeOf<DashCommand>();  // the copy finds the pointee's run-time class through the registry
    Loadout src;
    src.m_count = 11;
    src.m_title = "Copy me";
    src.m_levels = {1, 2, 3};
    src.m_grid = {{4}, {5, 6}};
    src.m_slot = {2, "Cape"};
    src.m_slots = {{1, "A"}, {2, "B"}};
    auto dash = std::make_unique<DashCommand>();
    dash->m_boost = 4.0;
    dash->m_priority = 9;
    src.m_undo = std::move(dash);
    src.m_shared = std::make_shared<MoveCommand>();
    src.m_shared->m_priority = 5;
    src.m_watched.value = 8;

    Loadout dst;
    // Longer than the source list, so the copy has to shrink it from four elements to three and
    // not just overwrite the first ones.
    dst.m_levels = {9, 9, 9, 9};
    TypeOf<Loadout>().CopyFields(&dst, &src);

    EXPECT_EQ(dst.m_count, 11);
    EXPECT_EQ(dst.m_title, "Copy me");
    EXPECT_EQ(dst.m_levels, src.m_levels);
    EXPECT_EQ(dst.m_grid, src.m_grid);
    EXPECT_EQ(dst.m_slot.m_label, "Cape");
    ASSERT_EQ(dst.m_slots.size(), 2u);
    EXPECT_EQ(dst.m_slots[1].m_label, "B");

    ASSERT_NE(dst.m_undo, nullptr);
    // A different address shows that a new object was made, and the cast below shows that it has
    // the run-time class of the source, not just the declared interface.
    EXPECT_NE(dst.m_undo.get(), src.m_undo.get());
    auto* copied = dynamic_cast<DashCommand*>(dst.m_undo.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->m_boost, 4.0);
    EXPECT_EQ(copied->m_priority, 9);
    ASSERT_NE(dst.m_shared, nullptr);
    EXPECT_NE(dst.m_shared.get(), src.m_shared.get());
    EXPECT_NE(dynamic_cast<MoveCommand*>(dst.m_shared.get()), nullptr);
    EXPECT_EQ(dst.m_shared->m_priority, 5);
    // The change to the source must not reach the copy, which keeps 4.0.
    dynamic_cast<DashCommand&>(*src.m_undo).m_boost = 1.0;
    EXPECT_EQ(copied->m_boost, 4.0);

    // Empty pointers copy as empty; an unregistered run-time class is refused with an error.
    Loadout empty;
    // dst still holds the objects from the first copy, so this shows that an empty source pointer
    // clears the destination.
    TypeOf<Loadout>().CopyFields(&dst, &empty);
    EXPECT_EQ(dst.m_undo, nullptr);
    EXPECT_EQ(dst.m_shared, nullptr);
    src.m_shared = std::make_shared<Unlisted>();
    engine::log::Capture cap;
    TypeOf<Loadout>().CopyFields(&dst, &src);
    EXPECT_EQ(dst.m_shared, nullptr);
    EXPECT_TRUE(cap.Contains(engine::log::Level::Error, "is not registered"));
}

TEST(TypeRegistry, CustomTraitHookDescribesWrapperTypes) {
    const TypeInfo& type = TypeOf<Loadout>();
    const FieldType& watched = TypeOfField(type, "m_watched");
    ASSERT_EQ(watched.Kind(), FieldKind::Custom);
    // A walker recognises the wrapper family by this cast, as the kind Custom alone does not say
    // which wrapper it is.
    auto* custom = dynamic_cast<const ObservedFieldTypeBase*>(&watched);
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(&custom->Inner(), &engine::FieldTypeOf<int>());

    Loadout obj;
    void* value = FieldOf(type, &obj, "m_watched");
    // Writes through the int descriptor at the inner address. This bypasses Copy, so the counter
    // of obj stays at 0.
    custom->Inner().SetInt64(custom->InnerValue(value), 12);
    EXPECT_EQ(obj.m_watched.value, 12);

    Loadout copy;
    watched.Copy(FieldOf(type, &copy, "m_watched"), value);
    EXPECT_EQ(copy.m_watched.value, 12);
    EXPECT_EQ(copy.m_watched.writes, 1);  // the wrapper's own Copy ran
    // No fixture has a member of this type, so the trait is shown to work for another T and to
    // return one descriptor for it.
    EXPECT_EQ(&engine::FieldTypeOf<Observed<std::string>>(), &engine::FieldTypeOf<Observed<std::string>>());
    EXPECT_EQ(engine::FieldTypeOf<Observed<std::string>>().Kind(), FieldKind::Custom);
}

// ---- Injection ----

TEST(TypeRegistry, InjectionTableListsBaseMembersFirst) {
    const std::vector<engine::InjectionInfo>& injections = TypeOf<LoadingPanel>().Injections();
    struct Expected {
        // The entry holds the class pointed to: for a member of type SignalBus* it is SignalBus.
        std::type_index type;
        const char* id;
        bool optional;
    };
    const Expected expected[] = {
        {typeid(SignalBus), "", false},
        {typeid(Ads), "", true},
        {typeid(Camera), "UiCamera", false},
    };
    ASSERT_EQ(injections.size(), std::size(expected));
    for (std::size_t i = 0; i < injections.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(injections[i].Type(), expected[i].type);
        EXPECT_EQ(injections[i].Id(), expected[i].id);
        EXPECT_EQ(injections[i].IsOptional(), expected[i].optional);
    }
}

TEST(TypeRegistry, InjectionSetsMembersAndInitRunsBaseFirst) {
    const TypeInfo& type = TypeOf<LoadingPanel>();
    LoadingPanel panel;
    ASSERT_NE(static_cast<void*>(static_cast<Panel*>(&panel)), static_cast<void*>(&panel));

    SignalBus bus;
    Ads ads;
    Camera camera;
    // Must follow the order of the injection table. Set takes an untyped pointer, so a value at
    // the wrong index would end up in a member of another type.
    void* values[] = {&bus, &ads, &camera};
    for (std::size_t i = 0; i < type.Injections().size(); ++i) type.Injections()[i].Set(&panel, values[i]);
    EXPECT_EQ(panel.m_signalBus, &bus);
    EXPECT_EQ(panel.m_ads, &ads);
    EXPECT_EQ(panel.m_camera, &camera);
    EXPECT_EQ(panel.m_frames, 0);  // the member before the base was not touched

    ASSERT_EQ(type.InitMethods().size(), 2u);
    // The injected members are already set at this point, which is why both texts mention them.
    // Panel::Setup runs first, so the derived method can build on the base part.
    for (const engine::InitMethod& init : type.InitMethods()) init(&panel);
    EXPECT_EQ(panel.m_calls, (std::vector<std::string>{"Panel.Setup(bus)", "LoadingPanel.Construct(camera)"}));

    // The base's own table takes a Panel pointer.
    Panel plain;
    // This entry and the first one of LoadingPanel's table set the same member, but each expects a
    // pointer to its own class.
    TypeOf<Panel>().Injections()[0].Set(&plain, &bus);
    TypeOf<Panel>().InitMethods()[0](&plain);
    EXPECT_EQ(plain.m_calls, (std::vector<std::string>{"Panel.Setup(bus)"}));
}

}  // namespace
