/*
 * Checks that JSON is read into described C++ objects, and written from them, by walking the field
 * tables of their TypeInfo. A typical test builds a ReadContext, which carries the problem list
 * and the hooks for object references and custom members, and passes it with an object to
 * ReadObject. A bad member makes that call return false and adds a problem, but the other members
 * are still read. The writing tests send a Fighter through WriteObject and look at keys, number
 * texts and "$type" entries. Classes must be registered before a "$type" can name them, which is
 * why the fixtures are registered at the start.
 */
#include "engine/data/JsonFields.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

namespace {

using engine::FieldKind;
using engine::FieldType;
using engine::Handle;
using engine::TrackedObject;
using engine::TypeBuilder;
using engine::TypeOf;
using engine::data::ReadContext;
using engine::data::WriteContext;
using json = nlohmann::json;
using ojson = nlohmann::ordered_json;

// The gap before 5 keeps values and table positions apart. The unsigned 8-bit base sets the limits
// for numbers in a document: 9 is accepted although it has no name, while 256 is refused.
enum class Stance : std::uint8_t { Idle = 0, Guard = 1, Attack = 5 };
enum class Side : std::int16_t { Left = -1, Right = 2 };  // no names: numbers only

}  // namespace

template <>
struct engine::EnumNames<Stance> {
    static std::span<const EnumName> Get() {
        // The order here is also the order in which a problem text lists the valid names: (Idle,
        // Guard, Attack).
        static constexpr EnumName kNames[] = {{0, "Idle"}, {1, "Guard"}, {5, "Attack"}};
        return kNames;
    }
};

namespace {

// ---- A custom member kind that only the test's own reader and writer know ----

struct Tag {
    std::string text;
};

class TagFieldType final : public FieldType {
public:
    // The kind Custom makes the reader and the writer turn to the context's hooks for this member.
    TagFieldType() : FieldType(FieldKind::Custom, sizeof(Tag)) {}
    void Copy(void* dst, const void* src) const override { *static_cast<Tag*>(dst) = *static_cast<const Tag*>(src); }
};

}  // namespace

template <>
struct engine::FieldTypeTrait<Tag> {
    static const FieldType& Get() {
        // The single instance matters: ReadTag and WriteTag recognise their type by comparing this
        // address.
        static const TagFieldType type;
        return type;
    }
};

namespace {

// ---- Referenced objects ----

class Target : public TrackedObject {
public:
    explicit Target(int id) : m_id(id) {}
    // Written out as the "ref" number, so it has to match the case in Scene::Resolve that returns
    // this object; otherwise a written reference would lead back to another object.
    int m_id;
};

// Tracked but not a Target, so a reference to it can be resolved and must still be refused by a
// Handle<Target>.
class Decoy : public TrackedObject {};

// ---- Described fixture classes ----

struct Move {
    std::string m_name;
    // Remains whenever a document leaves the member out or gives it a bad value.
    int m_damage = 10;
    static void Describe(TypeBuilder<Move>& t) {
        t.Name("Engine.Tests.Json.Move");
        t.Field("m_name", &Move::m_name);
        t.Field("m_damage", &Move::m_damage);
    }
};

// Polymorphic, so "$type" can put a derived class behind an Effect pointer, and not abstract, so
// an object without "$type" can be created as a plain Effect.
class Effect {
public:
    virtual ~Effect() = default;
    float m_duration = 1.0f;
    static void Describe(TypeBuilder<Effect>& t) {
        t.Name("Engine.Tests.Json.Effect");
        t.Field("m_duration", &Effect::m_duration);
    }
};

class Burn final : public Effect {
public:
    int m_perSecond = 3;
    static void Describe(TypeBuilder<Burn>& t) {
        // Naming the base places m_duration before m_perSecond in the table, and therefore in
        // written JSON as well.
        t.Name("Engine.Tests.Json.Burn").Base<Effect>();
        t.Field("m_perSecond", &Burn::m_perSecond);
    }
};

class Freeze final : public Effect {
public:
    bool m_shatter = false;
    static void Describe(TypeBuilder<Freeze>& t) {
        t.Name("Engine.Tests.Json.Freeze").Base<Effect>();
        t.Field("m_shatter", &Freeze::m_shatter);
    }
};

// Described but never registered (TypeOf is never called), so "$type" must not reach it.
class Unregistered final : public Effect {
public:
    static void Describe(TypeBuilder<Unregistered>& t) { t.Name("Engine.Tests.Json.Unregistered").Base<Effect>(); }
};

class IBuff {
public:
    virtual ~IBuff() = default;
    // Pure virtual, so an IBuff cannot be created, and a document has to name a class in "$type"
    // for any m_buff that is not null.
    virtual float Power() const = 0;
    static void Describe(TypeBuilder<IBuff>& t) { t.Name("Engine.Tests.Json.IBuff"); }
};

class Haste final : public IBuff {
public:
    float Power() const override { return m_speed; }
    float m_speed = 1.5f;
    static void Describe(TypeBuilder<Haste>& t) {
        // The assembly becomes part of the "$type" that the writer puts out:
        // "Engine.Tests.Json.Haste, Engine.Tests". The reader accepts that longer form too.
        t.Name("Engine.Tests.Json.Haste").Assembly("Engine.Tests").Interface<IBuff>();
        t.Field("m_speed", &Haste::m_speed);
    }
};

// Registered but outside both hierarchies, so a "$type" with this name is found and then refused
// because the class does not derive from the member's class.
class Stranger {
public:
    virtual ~Stranger() = default;
    int m_x = 0;
    static void Describe(TypeBuilder<Stranger>& t) {
        t.Name("Engine.Tests.Json.Stranger");
        t.Field("m_x", &Stranger::m_x);
    }
};

struct Actor {
    int m_id = 0;
    std::string m_title;
    static void Describe(TypeBuilder<Actor>& t) {
        t.Name("Engine.Tests.Json.Actor");
        t.Field("m_id", &Actor::m_id);
        t.Property("Title", &Actor::m_title);
    }
};

// The in-class defaults take part in the tests: a refused value must leave them in place, and a
// partly given vector such as m_size keeps the default of each axis that is missing.
struct Fighter : Actor {
    bool m_enabled = true;
    int m_rank = 0;
    int m_health = 100;
    std::uint8_t m_level = 1;
    std::int64_t m_score = 0;
    std::uint64_t m_seed = 0;
    float m_speed = 2.5f;
    double m_ratio = 0.25;
    std::string m_name = "Kai";
    Stance m_stance = Stance::Idle;
    Side m_side = Side::Right;
    glm::vec2 m_size{1.0f, 2.0f};
    glm::vec3 m_offset{0.0f, 5.0f, 0.0f};
    engine::Color m_tint{1.0f, 1.0f, 1.0f, 1.0f};
    glm::quat m_turn{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<int> m_combo;
    std::vector<std::vector<std::string>> m_rows;
    Move m_special;
    std::vector<Move> m_moves;
    std::unique_ptr<Effect> m_effect;
    std::unique_ptr<IBuff> m_buff;
    std::shared_ptr<Effect> m_shared;
    std::vector<std::unique_ptr<Effect>> m_effects;
    Handle<Target> m_target;
    Tag m_tag;

    // The writer follows this order, with the entries of Actor ahead of these. Adding or moving a
    // line changes the key list that the writer test expects.
    static void Describe(TypeBuilder<Fighter>& t) {
        t.Name("Engine.Tests.Json.Fighter").Base<Actor>();
        t.Field("m_enabled", &Fighter::m_enabled);
        t.Property("Rank", &Fighter::m_rank);  // declared among the fields, written after them
        t.Field("m_health", &Fighter::m_health);
        t.Field("m_level", &Fighter::m_level);
        t.Field("m_score", &Fighter::m_score);
        t.Field("m_seed", &Fighter::m_seed);
        t.Field("m_speed", &Fighter::m_speed);
        t.Field("m_ratio", &Fighter::m_ratio);
        t.Field("m_name", &Fighter::m_name);
        t.Field("m_stance", &Fighter::m_stance);
        // Documents and problem texts use the name given here, "m_slot", and not the name of the
        // C++ member.
        t.Field("m_slot", &Fighter::m_side);
        t.Field("m_size", &Fighter::m_size);
        t.Field("m_offset", &Fighter::m_offset);
        t.Field("m_tint", &Fighter::m_tint);
        t.Field("m_turn", &Fighter::m_turn);
        t.Field("m_combo", &Fighter::m_combo);
        t.Field("m_rows", &Fighter::m_rows);
        t.Field("m_special", &Fighter::m_special);
        t.Field("m_moves", &Fighter::m_moves);
        t.Field("m_effect", &Fighter::m_effect);
        t.Field("m_buff", &Fighter::m_buff);
        t.Field("m_shared", &Fighter::m_shared);
        t.Field("m_effects", &Fighter::m_effects);
        t.Field("m_target", &Fighter::m_target);
        t.Field("m_tag", &Fighter::m_tag);
    }
};

// Registering a class also registers the bases and interfaces it names, so Effect, IBuff and Actor
// come in through Burn, Haste and Fighter. Calling this again in each test changes nothing, since
// adding the same class twice is not a clash.
void RegisterFixtures() {
    TypeOf<Burn>();
    TypeOf<Freeze>();
    TypeOf<Haste>();
    TypeOf<Stranger>();
    TypeOf<Fighter>();
}

/// Objects a document can reference by {"ref": n}: 1 and 2 are Targets, 100 is a Decoy.
struct Scene {
    Target first{1};
    Target second{2};
    Decoy decoy;

    // Returns null unless j is an object with an integer "ref" that is known here, and the reader
    // then reports an unresolved reference. The order of the checks matters: operator[] on a const
    // json requires the key to exist, and get<int> throws if the value is not a number.
    TrackedObject* Resolve(const json& j) {
        if (!j.is_object() || !j.contains("ref") || !j["ref"].is_number_integer()) return nullptr;
        switch (j["ref"].get<int>()) {
            case 1: return &first;
            case 2: return &second;
            // Resolving succeeds here. That the object is of the wrong class for the member is
            // left for the reader to find out.
            case 100: return &decoy;
            default: return nullptr;
        }
    }
};

// The return value says whether the hook knows this type, not whether the value was good. A wrong
// value for a Tag is reported and still returns true, as the member has been dealt with.
bool ReadTag(const FieldType& type, void* value, const json& j, const std::string& path, ReadContext& ctx) {
    if (&type != &engine::FieldTypeOf<Tag>()) return false;
    if (!j.is_string()) {
        // Only the path and the reason are given; the problem list adds the file, which makes
        // "fighter.json: m_tag: expected a tag string".
        ctx.Problem(path, "expected a tag string");
        return true;
    }
    static_cast<Tag*>(value)->text = j.get<std::string>();
    return true;
}

// Follows the same rule as ReadTag: false means another type, and out is then left untouched.
bool WriteTag(const FieldType& type, const void* value, ojson& out) {
    if (&type != &engine::FieldTypeOf<Tag>()) return false;
    out = static_cast<const Tag*>(value)->text;
    return true;
}

// The resolver keeps a reference to scene, so the Scene must outlive the returned context.
// Registration is done here so that "$type" names can be found as soon as the context is used.
ReadContext MakeReadContext(Scene& scene) {
    RegisterFixtures();
    ReadContext ctx;
    ctx.problems = engine::data::ContentProblems("fighter.json");
    ctx.resolveObject = [&scene](const json& j) { return scene.Resolve(j); };
    ctx.readCustom = &ReadTag;
    return ctx;
}

WriteContext MakeWriteContext() {
    WriteContext ctx;
    ctx.writeCustom = &WriteTag;
    ctx.writeObjectRef = [](const TrackedObject* object) -> ojson {
        // The counterpart of Scene::Resolve: the second target is written as {"ref": 2} and read
        // back as the same object. The nested braces make the JSON library build an object with
        // one key. An object of another class gives null.
        if (const auto* t = dynamic_cast<const Target*>(object)) return {{"ref", t->m_id}};
        return nullptr;
    };
    return ctx;
}

// Fighter has no comparison operator, so tests compare two of them by their written form, which
// includes what their pointers own.
ojson Written(const Fighter& f) { return engine::data::WriteObject(TypeOf<Fighter>(), &f, MakeWriteContext()); }

// Used for failure messages, where it puts each problem on its own line.
std::string Joined(const engine::data::ContentProblems& log) {
    const std::vector<std::string> problems = log.Texts();
    std::string out;
    for (const auto& p : problems) out += "\n  " + p;
    return out;
}

std::string DataFile(const char* name) { return std::string(POSEFIGHT_TEST_DATA) + "/data/" + name; }

// ---- Reading every kind from a content file ----

TEST(JsonFields, ReadsEveryKindFromAFile) {
    Scene scene;
    std::string error;
    const json doc = engine::data::ParseJsonFile(DataFile("Fighter.json"), &error);
    // A file that cannot be parsed stops the test here, before every check below fails for the
    // same reason.
    ASSERT_TRUE(error.empty()) << error;

    ReadContext ctx = MakeReadContext(scene);
    Fighter f;
    EXPECT_TRUE(engine::data::ReadObject(TypeOf<Fighter>(), &f, doc, ctx));
    EXPECT_TRUE(ctx.problems.Empty()) << Joined(ctx.problems);

    EXPECT_EQ(f.m_id, 7);
    EXPECT_EQ(f.m_title, "Champion");
    EXPECT_EQ(f.m_rank, 3);
    EXPECT_FALSE(f.m_enabled);
    EXPECT_EQ(f.m_health, -20);
    EXPECT_EQ(f.m_level, 255);
    // One beyond 2^53 in size, where a double can no longer hold each integer. The value survives
    // only if it is never converted to floating point.
    EXPECT_EQ(f.m_score, -9007199254740993LL);
    // Does not fit a signed 64-bit integer, so unsigned numbers have to be kept apart from signed
    // ones on the way in.
    EXPECT_EQ(f.m_seed, std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(f.m_speed, 0.1f);
    EXPECT_EQ(f.m_ratio, 0.3333333333333333);
    EXPECT_EQ(f.m_name, "Rin");
    EXPECT_EQ(f.m_stance, Stance::Attack);
    EXPECT_EQ(f.m_side, Side::Left);
    EXPECT_EQ(f.m_size, glm::vec2(3.0f, 4.5f));
    EXPECT_EQ(f.m_offset, glm::vec3(1.0f, 5.0f, -2.0f));  // y was not given: kept
    // Colour bytes are divided by 255, which turns 128 into about 0.502 and not 0.5.
    EXPECT_EQ(f.m_tint, engine::Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
    // Equal y and w of about 0.7071 describe a quarter turn around the y axis.
    EXPECT_FLOAT_EQ(f.m_turn.y, 0.7071068f);
    EXPECT_FLOAT_EQ(f.m_turn.w, 0.7071068f);
    EXPECT_EQ(f.m_turn.x, 0.0f);
    EXPECT_EQ(f.m_combo, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(f.m_rows, (std::vector<std::vector<std::string>>{{"a", "b"}, {}, {"c"}}));
    EXPECT_EQ(f.m_special.m_name, "Uppercut");
    EXPECT_EQ(f.m_special.m_damage, 25);
    ASSERT_EQ(f.m_moves.size(), 2u);
    EXPECT_EQ(f.m_moves[0].m_name, "Jab");
    EXPECT_EQ(f.m_moves[0].m_damage, 10);  // missing member: in-class default
    EXPECT_EQ(f.m_moves[1].m_damage, 12);

    auto* burn = dynamic_cast<Burn*>(f.m_effect.get());
    ASSERT_NE(burn, nullptr);
    EXPECT_EQ(burn->m_duration, 2.5f);
    EXPECT_EQ(burn->m_perSecond, 4);
    auto* haste = dynamic_cast<Haste*>(f.m_buff.get());
    ASSERT_NE(haste, nullptr);  // "Full.Name, Assembly" works too
    EXPECT_EQ(haste->Power(), 2.0f);
    ASSERT_NE(f.m_shared, nullptr);  // no "$type": the declared class
    // typeid on the object gives its run-time class, so this also rules out a class derived from
    // Effect.
    EXPECT_EQ(typeid(*f.m_shared), typeid(Effect));
    EXPECT_EQ(f.m_shared->m_duration, 0.5f);

    ASSERT_EQ(f.m_effects.size(), 3u);
    ASSERT_NE(dynamic_cast<Freeze*>(f.m_effects[0].get()), nullptr);
    EXPECT_TRUE(static_cast<Freeze*>(f.m_effects[0].get())->m_shatter);
    // A null in the list keeps its place as an empty pointer, and the element after it stays at
    // index 2.
    EXPECT_EQ(f.m_effects[1], nullptr);
    ASSERT_NE(f.m_effects[2], nullptr);
    EXPECT_EQ(typeid(*f.m_effects[2]), typeid(Effect));

    // The handle refers to the object inside scene itself, not to a copy.
    EXPECT_EQ(f.m_target.Get(), &scene.second);
    EXPECT_EQ(f.m_tag.text, "boss");
}

// ---- Alternative forms of one member ----

struct FormCase {
    const char* name;
    const char* json;
    std::function<void(const Fighter&)> check;
    // GoogleTest finds this friend by argument-dependent lookup and prints the row's name where it
    // would otherwise dump the bytes of the struct.
    friend void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }
};

class JsonForms : public ::testing::TestWithParam<FormCase> {};

TEST_P(JsonForms, AreAccepted) {
    Scene scene;
    ReadContext ctx = MakeReadContext(scene);
    Fighter f;
    // Each row starts from a default Fighter, so its check can also cover parts that the JSON
    // leaves out: {"y": 7} for m_size keeps x at 1 and gives (1, 7).
    EXPECT_TRUE(engine::data::ReadObject(TypeOf<Fighter>(), &f, json::parse(GetParam().json), ctx));
    EXPECT_TRUE(ctx.problems.Empty()) << Joined(ctx.problems);
    GetParam().check(f);
}

// The row names become test names, so they must be unique and consist of letters, digits and
// underscores. In the colour rows each pair of hex digits is one channel: 80 is 128 and gives
// 128/255, and 40 is 64 and gives 64/255. Six digits leave alpha at 1. Hex letters may be lower or
// upper case.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonForms,
    ::testing::Values(
        FormCase{"EnumByName", R"({"m_stance": "Guard"})", [](const Fighter& f) { EXPECT_EQ(f.m_stance, Stance::Guard); }},
        FormCase{"EnumByNumber", R"({"m_stance": 5})", [](const Fighter& f) { EXPECT_EQ(f.m_stance, Stance::Attack); }},
        FormCase{"EnumNumberWithoutAName", R"({"m_stance": 9})",
                 [](const Fighter& f) { EXPECT_EQ(static_cast<int>(f.m_stance), 9); }},
        FormCase{"UnnamedEnumByNumber", R"({"m_slot": -1})", [](const Fighter& f) { EXPECT_EQ(f.m_side, Side::Left); }},
        FormCase{"FloatFromAnInteger", R"({"m_speed": 3})", [](const Fighter& f) { EXPECT_EQ(f.m_speed, 3.0f); }},
        FormCase{"VectorAsArray", R"({"m_offset": [1, 2, 3]})",
                 [](const Fighter& f) { EXPECT_EQ(f.m_offset, glm::vec3(1, 2, 3)); }},
        FormCase{"VectorAsObject", R"({"m_size": {"y": 7}})",
                 [](const Fighter& f) { EXPECT_EQ(f.m_size, glm::vec2(1, 7)); }},
        FormCase{"QuaternionAsXYZWArray", R"({"m_turn": [0.1, 0.2, 0.3, 0.9]})",
                 [](const Fighter& f) {
                     // The array order is x, y, z, w, unlike the glm constructor, which starts
                     // with w. Reading it in that other order would give w 0.1 and x 0.2.
                     EXPECT_EQ(f.m_turn.x, 0.1f);
                     EXPECT_EQ(f.m_turn.w, 0.9f);
                 }},
        FormCase{"QuaternionAsObject", R"({"m_turn": {"w": 0.5, "z": 0.5}})",
                 [](const Fighter& f) {
                     // Components given as an object are matched by name, so w may come before z.
                     EXPECT_EQ(f.m_turn.w, 0.5f);
                     EXPECT_EQ(f.m_turn.z, 0.5f);
                 }},
        FormCase{"ColourRGB", R"({"m_tint": "#00ff80"})",
                 [](const Fighter& f) { EXPECT_EQ(f.m_tint, engine::Color(0, 1, 128.0f / 255.0f, 1)); }},
        FormCase{"ColourRGBA", R"({"m_tint": "#FF000040"})",
                 [](const Fighter& f) { EXPECT_EQ(f.m_tint, engine::Color(1, 0, 0, 64.0f / 255.0f)); }},
        FormCase{"ColourAsArray", R"({"m_tint": [0.5, 0.25, 0, 1]})",
                 [](const Fighter& f) { EXPECT_EQ(f.m_tint, engine::Color(0.5f, 0.25f, 0, 1)); }},
        FormCase{"IntegerLimits", R"({"m_score": -9223372036854775808, "m_seed": 18446744073709551615, "m_level": 0})",
                 [](const Fighter& f) {
                     // The lowest signed value has no positive counterpart in 64 bits and the
                     // highest unsigned one exceeds the signed range, so each passes only if it is
                     // kept as an integer of its own kind.
                     EXPECT_EQ(f.m_score, std::numeric_limits<std::int64_t>::min());
                     EXPECT_EQ(f.m_seed, std::numeric_limits<std::uint64_t>::max());
                     EXPECT_EQ(f.m_level, 0);
                 }},
        FormCase{"NullPointerAndHandle", R"({"m_effect": null, "m_target": null})",
                 [](const Fighter& f) {
                     // Null is a valid value for a pointer or a handle and means empty; it is not
                     // reported.
                     EXPECT_EQ(f.m_effect, nullptr);
                     EXPECT_TRUE(f.m_target.IsEmpty());
                 }},
        FormCase{"EmptyListShrinks", R"({"m_combo": []})", [](const Fighter& f) { EXPECT_TRUE(f.m_combo.empty()); }},
        FormCase{"OwnTypeNameIsAllowed", R"({"$type": "Engine.Tests.Json.Fighter", "m_health": 1})",
                 [](const Fighter& f) { EXPECT_EQ(f.m_health, 1); }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Problems: named by file and path, defaults kept ----

struct ProblemCase {
    const char* name;
    const char* json;
    const char* problem;  // the start of the one problem text expected
    /// Extra checks; without one the whole object must still equal a default one.
    std::function<void(const Fighter&)> check = nullptr;
    friend void PrintTo(const ProblemCase& c, std::ostream* os) { *os << c.name; }
};

class JsonProblems : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(JsonProblems, AreReportedWithFileAndPathAndKeepDefaults) {
    const ProblemCase& c = GetParam();
    TypeOf<Move>();  // registered, so "$type" finds it and refuses it for not deriving, not for being unknown
    Scene scene;
    ReadContext ctx = MakeReadContext(scene);
    // Must exist before the read, because a problem is logged at the moment it is added.
    engine::log::Capture capture;
    Fighter f;
    EXPECT_FALSE(engine::data::ReadObject(TypeOf<Fighter>(), &f, json::parse(c.json), ctx));
    // Exactly one, so a refused value must not cause further problems. The lines below also rely
    // on element 0 being there.
    ASSERT_EQ(ctx.problems.Count(), 1u) << Joined(ctx.problems);
    const std::string expected = std::string("fighter.json: ") + c.problem;
    // Compares only as many characters as the row gives, so a row may leave off an ending such as
    // "; kept the default".
    EXPECT_EQ(ctx.problems.All()[0].message.substr(0, expected.size()), expected) << ctx.problems.All()[0].message;
    EXPECT_TRUE(capture.Contains(engine::log::Level::Warning, ctx.problems.All()[0].message));
    if (c.check) {
        c.check(f);
    } else {
        const Fighter defaults;
        // Comparing all members also catches a value that was half taken over: the array [1, 2]
        // for m_offset must leave (0, 5, 0) and not (1, 2, 0).
        EXPECT_EQ(Written(f), Written(defaults));
    }
}

// The number rows sit just past a limit or clearly beyond it: 2147483648 is 2^31, one more than an
// int holds, 256 is one more than a byte holds, and 1e39 exceeds the largest float of about
// 3.4e38. The texts also show what is left behind: a plain value keeps its default, an owning
// pointer is left empty, and a handle stays as it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonProblems,
    ::testing::Values(
        ProblemCase{"BoolFromString", R"({"m_enabled": "yes"})",
                    "m_enabled: expected a boolean, found a string; kept the default"},
        ProblemCase{"IntFromFraction", R"({"m_health": 2.5})",
                    "m_health: expected an integer, found a floating-point number"},
        ProblemCase{"IntFromBool", R"({"m_health": true})", "m_health: expected an integer, found a boolean"},
        ProblemCase{"ByteTooLarge", R"({"m_level": 300})",
                    "m_level: value 300 is out of range for an unsigned 8-bit integer (0..255)"},
        ProblemCase{"ByteNegative", R"({"m_level": -1})",
                    "m_level: value -1 is out of range for an unsigned 8-bit integer"},
        ProblemCase{"IntTooLarge", R"({"m_health": 2147483648})",
                    "m_health: value 2147483648 is out of range for a signed 32-bit integer "
                    "(-2147483648..2147483647)"},
        ProblemCase{"Int64TooLarge", R"({"m_score": 9223372036854775808})",
                    "m_score: value 9223372036854775808 is out of range for a signed 64-bit integer"},
        ProblemCase{"UnsignedFromNegative", R"({"m_seed": -5})",
                    "m_seed: value -5 is out of range for an unsigned 64-bit integer"},
        ProblemCase{"FloatFromString", R"({"m_speed": "fast"})", "m_speed: expected a number, found a string"},
        ProblemCase{"FloatTooLarge", R"({"m_speed": 1e39})", "m_speed: value 1e+39 does not fit a 32-bit float"},
        ProblemCase{"StringFromNumber", R"({"m_name": 5})", "m_name: expected a string, found an integer"},
        ProblemCase{"EnumUnknownName", R"({"m_stance": "Dance"})",
                    "m_stance: \"Dance\" is not a name of this enum (Idle, Guard, Attack)"},
        ProblemCase{"EnumOutOfRange", R"({"m_stance": 256})",
                    "m_stance: value 256 is out of range for an unsigned 8-bit enum"},
        ProblemCase{"UnnamedEnumFromString", R"({"m_slot": "Left"})", "m_slot: expected an integer, found a string"},
        ProblemCase{"VectorWrongLength", R"({"m_offset": [1, 2]})", "m_offset: expected 3 numbers, found 2"},
        ProblemCase{"VectorNonNumber", R"({"m_size": [1, "x"]})", "m_size[1]: expected a number that fits a float"},
        ProblemCase{"VectorFromBool", R"({"m_size": true})",
                    "m_size: expected an array of 2 numbers or an object of x, y, found a boolean"},
        ProblemCase{"VectorUnknownAxis", R"({"m_size": {"x": 9, "z": 2}})", "m_size.z: unknown member; ignored",
                    [](const Fighter& f) { EXPECT_EQ(f.m_size, glm::vec2(9, 2)); }},
        ProblemCase{"ColourBadDigits", R"({"m_tint": "#GG0000"})",
                    "m_tint: \"#GG0000\" is not a colour of the form #RRGGBB or #RRGGBBAA"},
        ProblemCase{"ColourShort", R"({"m_tint": "#FFF"})", "m_tint: \"#FFF\" is not a colour"},
        ProblemCase{"ColourOnlyForFourComponents", R"({"m_offset": "#FF0000"})",
                    "m_offset: expected an array of 3 numbers or an object of x, y, z, found a string"},
        ProblemCase{"ListFromObject", R"({"m_combo": {}})", "m_combo: expected an array, found an object"},
        ProblemCase{"ListElement", R"({"m_combo": [1, 2, "three"]})",
                    "m_combo[2]: expected an integer, found a string",
                    [](const Fighter& f) { EXPECT_EQ(f.m_combo, (std::vector<int>{1, 2, 0})); }},
        ProblemCase{"ListInListElement", R"({"m_rows": [["a"], ["b", 3]]})",
                    "m_rows[1][1]: expected a string, found an integer",
                    [](const Fighter& f) { EXPECT_EQ(f.m_rows[1], (std::vector<std::string>{"b", ""})); }},
        ProblemCase{"MemberOfListElement", R"({"m_moves": [{}, {"m_name": "Kick", "m_damage": "lots"}]})",
                    "m_moves[1].m_damage: expected an integer, found a string",
                    [](const Fighter& f) {
                        // Both elements are created although one has a bad member. That member
                        // keeps the default of Move while its good neighbour m_name is still read.
                        ASSERT_EQ(f.m_moves.size(), 2u);
                        EXPECT_EQ(f.m_moves[1].m_name, "Kick");
                        EXPECT_EQ(f.m_moves[1].m_damage, 10);
                    }},
        ProblemCase{"ObjectFromArray", R"({"m_special": []})", "m_special: expected an object, found an array"},
        ProblemCase{"UnknownMember", R"({"m_mana": 5})", "m_mana: unknown member; ignored"},
        ProblemCase{"UnknownNestedMember", R"({"m_special": {"m_cost": 1}})", "m_special.m_cost: unknown member"},
        ProblemCase{"UnknownMemberOfPointee", R"({"m_effect": {"$type": "Engine.Tests.Json.Burn", "m_cold": 1}})",
                    "m_effect.m_cold: unknown member",
                    [](const Fighter& f) { EXPECT_NE(dynamic_cast<Burn*>(f.m_effect.get()), nullptr); }},
        ProblemCase{"TypeUnregistered", R"({"m_effect": {"$type": "Engine.Tests.Json.Unregistered"}})",
                    "m_effect.$type: \"Engine.Tests.Json.Unregistered\" is not a registered class; left empty"},
        ProblemCase{"TypeUnknownName", R"({"m_effect": {"$type": "System.Diagnostics.Process, System"}})",
                    "m_effect.$type: \"System.Diagnostics.Process, System\" is not a registered class"},
        ProblemCase{"TypeNotDerived", R"({"m_effect": {"$type": "Engine.Tests.Json.Stranger", "m_x": 1}})",
                    "m_effect.$type: Engine.Tests.Json.Stranger does not derive from Engine.Tests.Json.Effect; "
                    "left empty"},
        ProblemCase{"TypeOfAnotherHierarchy", R"({"m_buff": {"$type": "Engine.Tests.Json.Burn"}})",
                    "m_buff.$type: Engine.Tests.Json.Burn does not derive from Engine.Tests.Json.IBuff"},
        ProblemCase{"TypeInAListElement", R"({"m_effects": [{}, {"$type": "Engine.Tests.Json.Move"}]})",
                    "m_effects[1].$type: Engine.Tests.Json.Move does not derive from Engine.Tests.Json.Effect",
                    [](const Fighter& f) {
                        // The refused element stays in the list as an empty pointer, so the
                        // indexes of its neighbours do not shift.
                        ASSERT_EQ(f.m_effects.size(), 2u);
                        EXPECT_NE(f.m_effects[0], nullptr);
                        EXPECT_EQ(f.m_effects[1], nullptr);
                    }},
        ProblemCase{"AbstractWithoutType", R"({"m_buff": {"m_speed": 2}})",
                    "m_buff: Engine.Tests.Json.IBuff cannot be created (abstract or without a default constructor) "
                    "and no \"$type\" names a class; left empty"},
        ProblemCase{"AbstractNamed", R"({"m_buff": {"$type": "Engine.Tests.Json.IBuff"}})",
                    "m_buff.$type: Engine.Tests.Json.IBuff cannot be created"},
        ProblemCase{"TypeNotAString", R"({"m_effect": {"$type": 5}})",
                    "m_effect.$type: expected a class name, found an integer; left empty"},
        ProblemCase{"PointerFromString", R"({"m_effect": "Burn"})",
                    "m_effect: expected an object or null, found a string"},
        ProblemCase{"OwnTypeMismatch", R"({"$type": "Engine.Tests.Json.Move"})",
                    "$type: names \"Engine.Tests.Json.Move\" but the object being read is of class "
                    "Engine.Tests.Json.Fighter; ignored"},
        ProblemCase{"UnresolvedReference", R"({"m_target": {"ref": 99}})",
                    "m_target: unresolved object reference {\"ref\":99}; left as it was"},
        ProblemCase{"ReferenceOfTheWrongClass", R"({"m_target": {"ref": 100}})",
                    "m_target: the object referenced by {\"ref\":100} is not of the member's class"},
        ProblemCase{"CustomReaderProblem", R"({"m_tag": 5})", "m_tag: expected a tag string"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonFields, ProblemsKeepGoingAndAllAreListedInReadingOrder) {
    Scene scene;
    ReadContext ctx = MakeReadContext(scene);
    Fighter f;
    // Combines three sorts of problem in one document: a wrong type at the top, a wrong type
    // inside a list element and an unknown member.
    const json doc = json::parse(R"({"m_health": "x", "m_name": "Rin", "m_moves": [{"m_damage": []}], "zz": 1})");
    EXPECT_FALSE(engine::data::ReadObject(TypeOf<Fighter>(), &f, doc, ctx));
    ASSERT_EQ(ctx.problems.Count(), 3u);
    // Searching backwards from position 0 can only match at the very start, so a result of 0 means
    // that the text begins with this.
    EXPECT_EQ(ctx.problems.All()[0].message.rfind("fighter.json: m_health: ", 0), 0u);
    EXPECT_EQ(ctx.problems.All()[1].message.rfind("fighter.json: m_moves[0].m_damage: ", 0), 0u);
    EXPECT_EQ(ctx.problems.All()[2].message.rfind("fighter.json: zz: unknown member", 0), 0u);
    EXPECT_EQ(f.m_name, "Rin");  // good members around bad ones still read
    EXPECT_EQ(f.m_health, 100);
}

TEST(JsonFields, RefusedTypeEmptiesAPointerThatWasSet) {
    Scene scene;
    ReadContext ctx = MakeReadContext(scene);
    Fighter f;
    // Gives the pointer an object beforehand. Unlike a plain value, which is kept, the old Burn
    // must go, or the member would hold something the document did not ask for.
    f.m_effect = std::make_unique<Burn>();
    EXPECT_FALSE(engine::data::ReadObject(TypeOf<Fighter>(), &f,
                                          json::parse(R"({"m_effect": {"$type": "Engine.Tests.Json.Stranger"}})"), ctx));
    EXPECT_EQ(f.m_effect, nullptr);
}

TEST(JsonFields, WithoutStrictUnknownMembersAreIgnoredQuietly) {
    Scene scene;
    ReadContext ctx = MakeReadContext(scene);
    // The flag also holds for nested objects, as the unknown m_cost inside m_special shows.
    ctx.strict = false;
    Fighter f;
    EXPECT_TRUE(engine::data::ReadObject(TypeOf<Fighter>(), &f,
                                         json::parse(R"({"m_mana": 1, "m_special": {"m_cost": 2}, "m_health": 5})"),
                                         ctx));
    EXPECT_TRUE(ctx.problems.Empty());
    EXPECT_EQ(f.m_health, 5);
}

TEST(JsonFields, WithoutAResolverOrCustomReaderThoseMembersAreProblems) {
    // Registers by hand, because MakeReadContext would also install the two hooks that this test
    // needs to be absent.
    RegisterFixtures();
    ReadContext ctx;
    ctx.problems = engine::data::ContentProblems("template.json");
    Fighter f;
    EXPECT_FALSE(engine::data::ReadObject(TypeOf<Fighter>(), &f,
                                          json::parse(R"({"m_target": {"ref": 1}, "m_tag": "boss"})"), ctx));
    // Both members are known to the description, so without a hook they are reported, not passed
    // over.
    ASSERT_EQ(ctx.problems.Count(), 2u);
    EXPECT_EQ(ctx.problems.All()[0].message, "template.json: m_target: unresolved object reference {\"ref\":1}; left as it was");
    EXPECT_EQ(ctx.problems.All()[1].message, "template.json: m_tag: no reader for this member's type; kept the default");
}

TEST(JsonFields, ANonObjectDocumentIsAProblem) {
    Scene scene;
    ReadContext ctx = MakeReadContext(scene);
    Fighter f;
    EXPECT_FALSE(engine::data::ReadObject(TypeOf<Fighter>(), &f, json::parse("[1, 2]"), ctx));
    ASSERT_EQ(ctx.problems.Count(), 1u);
    // At the root of the document there is no path, so the text goes straight from the file to the
    // reason.
    EXPECT_EQ(ctx.problems.All()[0].message, "fighter.json: expected an object, found an array; kept the default");
}

TEST(JsonFields, ReadValueReadsOneMemberUnderAGivenPath) {
    Scene scene;
    ReadContext ctx = MakeReadContext(scene);
    std::vector<Move> moves;
    // The path passed in is the starting point, to which index and member name are added: "moves"
    // becomes "moves[1].m_damage".
    EXPECT_FALSE(engine::data::ReadValue(engine::FieldTypeOf<std::vector<Move>>(), &moves,
                                         json::parse(R"([{"m_name": "Jab"}, {"m_damage": false}])"), ctx, "moves"));
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].m_name, "Jab");
    ASSERT_EQ(ctx.problems.Count(), 1u);
    EXPECT_EQ(ctx.problems.All()[0].message.rfind("fighter.json: moves[1].m_damage: expected an integer", 0), 0u);
}

// ---- Writing ----

TEST(JsonFields, WriterPutsFieldsThenPropertiesInTableOrderAndLeavesOutNulls) {
    RegisterFixtures();
    Fighter f;
    const ojson out = Written(f);
    std::vector<std::string> keys;
    // Works because ordered_json keeps the order of insertion; the default json type sorts its
    // keys and would hide the order the writer chose.
    for (const auto& member : out.items()) keys.push_back(member.key());
    // The base's m_id leads, then come Fighter's fields, and the properties close the list with
    // the base's Title ahead of Rank, although Rank is described second in Fighter. Empty lists
    // such as m_effects are written, unlike empty pointers.
    const std::vector<std::string> expected = {
        "m_id",    "m_enabled", "m_health", "m_level", "m_score", "m_seed",  "m_speed",   "m_ratio",
        "m_name",  "m_stance",  "m_slot",   "m_size",  "m_offset", "m_tint", "m_turn",    "m_combo",
        "m_rows",  "m_special", "m_moves",  "m_effects", "m_tag", "Title",   "Rank"};
    EXPECT_EQ(keys, expected);  // m_effect, m_buff, m_shared and m_target are empty: left out
}

TEST(JsonFields, WriterKeepsIntsAndFloatsApartAndFloatsShort) {
    RegisterFixtures();
    Fighter f;
    f.m_health = 3;
    // Widened to double this is 0.10000000149011612, yet the expected text is 0.1, the short form
    // that still reads back as the same float.
    f.m_speed = 0.1f;
    f.m_ratio = 0.1;
    f.m_stance = Stance::Attack;
    // A whole number in a float member is expected as 3.0, which keeps it apart from an integer.
    f.m_size = {3.0f, 0.3f};
    f.m_seed = std::numeric_limits<std::uint64_t>::max();
    f.m_score = -4;
    f.m_level = 200;
    const std::string text = Written(f).dump();
    // The comma at the end of each piece fixes where the number stops, so 3 cannot match the start
    // of 30. Enums appear as numbers even when they have names: Attack is 5 and Side::Right is 2.
    // The default rotation comes out as x, y, z, w with the 1 in last place.
    for (const char* piece : {"\"m_health\":3,", "\"m_level\":200,", "\"m_score\":-4,",
                              "\"m_seed\":18446744073709551615,", "\"m_speed\":0.1,", "\"m_ratio\":0.1,",
                              "\"m_stance\":5,", "\"m_slot\":2,", "\"m_size\":[3.0,0.3],",
                              "\"m_tint\":[1.0,1.0,1.0,1.0],", "\"m_turn\":[0.0,0.0,0.0,1.0],"}) {
        EXPECT_NE(text.find(piece), std::string::npos) << piece << " in " << text;
    }
}

TEST(JsonFields, WriterNamesTheRunTimeClassOfAPointeeFirstOnlyWhenItDiffers) {
    RegisterFixtures();
    Fighter f;
    // Declared as Effect but holding a Burn, so the class must be named. m_shared below holds
    // exactly its declared class and needs no "$type".
    auto burn = std::make_unique<Burn>();
    burn->m_perSecond = 8;
    f.m_effect = std::move(burn);
    f.m_buff = std::make_unique<Haste>();
    f.m_shared = std::make_shared<Effect>();
    f.m_effects.push_back(nullptr);
    const ojson out = Written(f);
    EXPECT_EQ(out["m_effect"].dump(), R"({"$type":"Engine.Tests.Json.Burn","m_duration":1.0,"m_perSecond":8})");
    EXPECT_EQ(out["m_buff"].dump(), R"({"$type":"Engine.Tests.Json.Haste, Engine.Tests","m_speed":1.5})");
    EXPECT_EQ(out["m_shared"].dump(), R"({"m_duration":1.0})");
    EXPECT_EQ(out["m_effects"].dump(), "[null]");  // list slots keep their place
}

TEST(JsonFields, MembersWithoutAWriterAreLeftOutWithAWarning) {
    RegisterFixtures();
    Target target(1);
    Fighter f;
    // An empty handle is left out in any case, so it is set here to make the missing hook the
    // reason.
    f.m_target = &target;
    engine::log::Capture capture;
    // Called without a context, so there is no hook for references or for custom members.
    const ojson out = engine::data::WriteObject(TypeOf<Fighter>(), &f);
    EXPECT_FALSE(out.contains("m_target"));
    EXPECT_FALSE(out.contains("m_tag"));
    EXPECT_TRUE(capture.Contains(engine::log::Level::Warning, "'m_target'"));
    EXPECT_TRUE(capture.Contains(engine::log::Level::Warning, "'m_tag'"));
}

TEST(JsonFields, WriteThenReadGivesTheSameObject) {
    Scene scene;
    ReadContext first = MakeReadContext(scene);
    Fighter original;
    std::string error;
    ASSERT_TRUE(engine::data::ReadObject(TypeOf<Fighter>(), &original,
                                         engine::data::ParseJsonFile(DataFile("Fighter.json"), &error), first));
    original.m_speed = 1.0f / 3.0f;  // a float with no short decimal form
    // Four different components, so a swap between the w-first constructor and the x, y, z, w
    // array would show.
    original.m_turn = glm::quat(0.9f, 0.1f, 0.2f, 0.3f);

    const ojson written = Written(original);
    ReadContext second = MakeReadContext(scene);
    Fighter copy;
    // ReadObject is given the default json type, so the ordered document is converted. That loses
    // the key order, which does no harm because members are found by name.
    EXPECT_TRUE(engine::data::ReadObject(TypeOf<Fighter>(), &copy, json(written), second));
    EXPECT_TRUE(second.problems.Empty()) << Joined(second.problems);

    // Equal documents alone could hide a loss that happens in the same way on every write, so the
    // members below are also compared with the original values.
    EXPECT_EQ(Written(copy), written);
    EXPECT_EQ(copy.m_speed, original.m_speed);
    EXPECT_EQ(copy.m_turn, original.m_turn);
    EXPECT_EQ(copy.m_tint, original.m_tint);
    EXPECT_EQ(copy.m_seed, original.m_seed);
    // The reference was written as the number 2 and resolved again to the same object in scene.
    EXPECT_EQ(copy.m_target.Get(), &scene.second);
    EXPECT_NE(dynamic_cast<Burn*>(copy.m_effect.get()), nullptr);
    EXPECT_NE(dynamic_cast<Haste*>(copy.m_buff.get()), nullptr);
    EXPECT_EQ(copy.m_tag.text, "boss");
}

// ---- Parsing files ----

TEST(JsonFields, ParseJsonFileReportsWhereTheTextIsBroken) {
    std::string error;
    const json doc = engine::data::ParseJsonFile(DataFile("Broken.json"), &error);
    // A null document marks the failure; the reason is in the error string, with the file name,
    // line and column.
    EXPECT_TRUE(doc.is_null());
    EXPECT_NE(error.find("Broken.json: "), std::string::npos) << error;
    EXPECT_NE(error.find("line 3, column"), std::string::npos) << error;
}

TEST(JsonFields, ParseJsonFileReportsAMissingFile) {
    std::string error;
    EXPECT_TRUE(engine::data::ParseJsonFile(DataFile("Missing.json"), &error).is_null());
    EXPECT_NE(error.find("Missing.json: cannot open the file"), std::string::npos) << error;

    engine::log::Capture capture;
    // Without a string to fill, the same message goes to the log as an error.
    EXPECT_TRUE(engine::data::ParseJsonFile(DataFile("Missing.json"), nullptr).is_null());
    EXPECT_TRUE(capture.Contains(engine::log::Level::Error, "Missing.json: cannot open the file"));
}

TEST(JsonFields, ParseJsonFileClearsTheErrorOnSuccess) {
    // Filled beforehand, so a success that left the string untouched would be noticed.
    std::string error = "left over";
    const json doc = engine::data::ParseJsonFile(DataFile("Fighter.json"), &error);
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(doc["m_name"], "Rin");
}

}  // namespace
