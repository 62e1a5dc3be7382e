/*
 * Exercises the asset catalogue from index to loaded asset: files are indexed by their JSON
 * headers, found by GUID, address or label, and then loaded at once or over frames. Tests on the
 * Catalogue fixture get a fresh TestRuntime and index the same "catalogue" tree; the others make
 * their own runtime and index a tree that is faulty, absent or written on the spot. A load of
 * something not yet loaded finishes in a stepped frame, so the load tests request, check that
 * nothing is done yet, step, and then check the outcome. Errors a test provokes are announced with
 * ExpectError before the call or step that raises them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "AssetTestTypes.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/SceneAsset.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/testing/TestRuntime.h"

namespace engine::assets_test {
namespace {

// GUIDs of two assets in the "catalogue" tree, in lower case as the files' own GUIDs are in the
// scan cases below. They must match the fixture files, or the lookups and loads by GUID here fail.
constexpr const char* kSpeedGuid = "5eed0000000000000000000000000001";
constexpr const char* kBoxGuid = "b0c50000000000000000000000000006";

// Declares the runtime before the reference taken from it, because members are initialised in
// declaration order; swapping the two would call Rt() on a runtime that is not built yet.
class Catalogue : public ::testing::Test {
protected:
    // The fixture classes are registered before any test body can load content that names them.
    // ASSERT_TRUE in SetUp makes a failed index fatal, so the test body does not run against an
    // empty catalogue.
    void SetUp() override {
        RegisterTypes();
        ASSERT_TRUE(catalogue.Index(Fixtures("catalogue")));
    }

    TestRuntime rt;
    AssetCatalogue& catalogue = rt.Rt().Get<AssetCatalogue>();
};

// Keeps the order of the input, so comparing the result with a list checks the catalogue's
// ordering as well as its membership.
std::vector<std::string> Names(const std::vector<const AssetLocation*>& locations) {
    std::vector<std::string> out;
    for (const auto* l : locations) out.push_back(l->name);
    return out;
}

// The exact count ties this test to the fixture tree: adding or removing an indexed file there
// means changing the 18.
TEST_F(Catalogue, IndexesHeadersOfEveryFileAndSkipsHiddenOnes) {
    EXPECT_TRUE(catalogue.IndexProblems().empty());
    EXPECT_EQ(catalogue.Count(), 18u);
    const AssetLocation* speed = catalogue.FindByGuid(kSpeedGuid);
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->name, "Speed");
    EXPECT_EQ(speed->address, "Configs/Speed");
    EXPECT_EQ(speed->type, AssetType::Config);
    EXPECT_EQ(speed->labels, (std::vector<std::string>{"Preload"}));
    EXPECT_EQ(speed->file.filename(), "Speed.config.json");
    // The same pointer comes back for the upper-case spelling, so GUID lookup ignores the case of
    // the hex digits and yields one entry, not a copy per spelling.
    EXPECT_EQ(catalogue.FindByGuid("5EED0000000000000000000000000001"), speed);
    EXPECT_FALSE(catalogue.IsLoaded(kSpeedGuid));  // indexing reads headers only
}

struct LookupCase {
    const char* key;
    const char* expectedName;  // nullptr: no match
};
// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter of a
// failing case, so it has to stay in the namespace of the struct.
void PrintTo(const LookupCase& c, std::ostream* os) { *os << "key '" << c.key << "'"; }

// Takes the parameter through WithParamInterface because Catalogue already derives from Test;
// TestWithParam would bring in a second Test base.
class CatalogueLookup : public Catalogue, public ::testing::WithParamInterface<LookupCase> {};

// Checks Find and IsValidKey together, so the two cannot disagree about a key: a match must be
// valid and a miss must be invalid.
TEST_P(CatalogueLookup, FindsByGuidOrAddress) {
    const auto& c = GetParam();
    const AssetLocation* found = catalogue.Find(c.key);
    if (!c.expectedName) {
        EXPECT_EQ(found, nullptr);
        EXPECT_FALSE(catalogue.IsValidKey(c.key));
        return;
    }
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name, c.expectedName);
    EXPECT_TRUE(catalogue.IsValidKey(c.key));
}

// The upper-case Box GUID is found while "configs/speed" is not: case is ignored for GUIDs but
// counts in addresses. The last key is a well-formed GUID that no asset has, so form alone does
// not make a key valid.
INSTANTIATE_TEST_SUITE_P(Keys, CatalogueLookup,
                         ::testing::Values(LookupCase{kSpeedGuid, "Speed"}, LookupCase{"Configs/Speed", "Speed"},
                                           LookupCase{"B0C50000000000000000000000000006", "Box"},
                                           LookupCase{"Resources/UI/YQUIManager", "YQUIManager"},
                                           LookupCase{"configs/speed", nullptr}, LookupCase{"", nullptr},
                                           LookupCase{"ffff0000000000000000000000000000", nullptr}));

// A label may span asset types: "Preload" yields a config, a sound and a template, in the same
// order as the names. LabelLoadsCompleteWhenEveryAssetOfTheLabelHas relies on that order when it
// indexes its results. An unknown label gives an empty list, not an error.
TEST_F(Catalogue, LocationsOfALabelCarryTheirTypes) {
    auto preload = catalogue.LocationsOfLabel("Preload");
    EXPECT_EQ(Names(preload), (std::vector<std::string>{"Speed", "Click", "Box"}));
    std::vector<AssetType> types;
    for (const auto* l : preload) types.push_back(l->type);
    EXPECT_EQ(types, (std::vector<AssetType>{AssetType::Config, AssetType::Sound, AssetType::Template}));
    EXPECT_EQ(Names(catalogue.LocationsOfLabel("Audio")), (std::vector<std::string>{"Click"}));
    EXPECT_TRUE(catalogue.LocationsOfLabel("Nothing").empty());
}

// Index still returns true here, since a bad file costs only itself: six files are left out and
// "A" and "Ok" remain. When two files claim one GUID or address, the entry already indexed keeps
// it.
TEST(CatalogueIndex, BadHeadersAndDuplicatesAreErrorsNamingTheFileAndAreSkipped) {
    TestRuntime rt;
    rt.ExpectError("b.config.json: the GUID d0000000000000000000000000000001 is already used");
    rt.ExpectError("c.config.json: the address 'Same' is already used by");
    rt.ExpectError("d.config.json: 'guid' must be a string of 32 hex digits; skipped.");
    rt.ExpectError("e.config.json: not valid JSON (parse error at line 2, column 1");
    rt.ExpectError("f.texture.json: 'type' must be one");
    rt.ExpectError("g.sound.json: 'labels' must be an array of strings; skipped.");
    auto& catalogue = rt.Rt().Get<AssetCatalogue>();
    ASSERT_TRUE(catalogue.Index(Fixtures("duplicates")));
    EXPECT_EQ(Names(catalogue.Locations()), (std::vector<std::string>{"A", "Ok"}));
    const auto& problems = catalogue.IndexProblems();
    // Has to be fatal: the loop below indexes problems by position and would read past the end of
    // a shorter list. The expected table follows the file order b to g, so the order of the
    // problems is checked too.
    ASSERT_EQ(problems.size(), 6u);
    struct Expect {
        const char* file;
        const char* text;
    };
    const Expect expected[] = {
        {"b.config.json", "the GUID d0000000000000000000000000000001 is already used by"},
        {"c.config.json", "the address 'Same' is already used by"},
        {"d.config.json", "'guid' must be a string of 32 hex digits"},
        {"e.config.json", "not valid JSON"},
        {"f.texture.json", "'type' must be one of"},
        {"g.sound.json", "'labels' must be an array"},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_NE(problems[i].find(expected[i].file), std::string::npos) << problems[i];
        EXPECT_NE(problems[i].find(expected[i].text), std::string::npos) << problems[i];
        // Looks for the whole problem text in the log, so what IndexProblems returns and what was
        // logged must carry the same wording.
        EXPECT_TRUE(rt.Log().Contains(log::Level::Error, problems[i]));
    }
    // Both contested keys still resolve to A, which shows that the rejected files b and c did not
    // overwrite its entries.
    EXPECT_EQ(catalogue.FindByGuid("d0000000000000000000000000000001")->name, "A");
    EXPECT_EQ(catalogue.FindByAddress("Same")->name, "A");
}

// The index reads a file's top level only: what would break the file outright (cut short, brackets that do not
// pair, text after the end, a header value that is not JSON) leaves it out with its place; a fault inside a
// body's values is the load's to find.
struct ScanCase {
    const char* name;
    const char* text;
    // The text is used twice: announced to the runtime as an expected error, and searched for in
    // the single index problem. A fragment of the message is therefore enough.
    const char* indexError;  // null: indexed
};

void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

class CatalogueScan : public ::testing::TestWithParam<ScanCase> {};

// Runs in two directions. With an error text, the file must be missing from the index and be its
// only problem. Without one, the file must be indexed and findable, and LoadNow must then fail
// with an error naming the file, which proves that the fault was postponed and not lost.
TEST_P(CatalogueScan, LeavesOutWhatCannotBeReadAndKeepsTheRestForTheLoad) {
    const ScanCase& c = GetParam();
    // The case name keeps the cases apart and the process id keeps apart test processes running at
    // the same time, so none of them indexes or deletes another's file.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("posefight-scan-" + std::string(c.name) + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The stream is a temporary, so it is flushed and closed at the end of this statement; the
    // file is complete before Index reads it.
    std::ofstream(dir / "x.config.json") << c.text;
    TestRuntime rt;
    RegisterTypes();
    if (c.indexError) rt.ExpectError(c.indexError);
    auto& catalogue = rt.Rt().Get<AssetCatalogue>();
    ASSERT_TRUE(catalogue.Index(dir));
    if (c.indexError) {
        EXPECT_EQ(catalogue.Count(), 0u);
        ASSERT_EQ(catalogue.IndexProblems().size(), 1u);
        EXPECT_NE(catalogue.IndexProblems()[0].find(c.indexError), std::string::npos) << catalogue.IndexProblems()[0];
    } else {
        EXPECT_TRUE(catalogue.IndexProblems().empty());
        const AssetLocation* found = catalogue.FindByAddress("Configs/Speed");
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->name, "Speed");
        std::string error;
        // The load error is received through the out parameter, and the null result is what marks
        // the failure.
        EXPECT_EQ(catalogue.LoadNow(*found, &error), nullptr);
        EXPECT_NE(error.find("x.config.json"), std::string::npos) << error;
    }
    std::filesystem::remove_all(dir);
}

// Header members only, without the opening brace and with a trailing comma, so each case can put
// "{" in front and its own members behind by joining adjacent literals. It is undefined again
// after the cases.
#define POSEFIGHT_SCAN_HEADER R"("guid": "5eed0000000000000000000000000001", "name": "Speed", "address": "Configs/Speed", "type": "config", )"

INSTANTIATE_TEST_SUITE_P(
    Cases, CatalogueScan,
    ::testing::Values(
        ScanCase{"CutShortInABody", "{" POSEFIGHT_SCAN_HEADER R"("class": "X", "fields": {"m_speed": [1, 2,)",
                 "not valid JSON (parse error at line 1, column 151: the text ends inside an array"},
        ScanCase{"CutShortInAString", "{" POSEFIGHT_SCAN_HEADER R"("class": "X", "fields": {"m_label": "abc)",
                 "the text ends inside the string that starts at line 1, column"},
        ScanCase{"CutShortAfterAMember", "{" POSEFIGHT_SCAN_HEADER "\n", "line 2, column 1: the text ends before the object does"},
        ScanCase{"BracketsThatDoNotPair", "{" POSEFIGHT_SCAN_HEADER R"("fields": {"m_speed": [1, 2}})",
                 "a '}' that closes nothing open"},
        ScanCase{"TextAfterTheEnd", "{" POSEFIGHT_SCAN_HEADER R"("fields": {}} {})", "more text after the closing '}'"},
        ScanCase{"AHeaderValueThatIsNotJson", R"({"guid": "5eed0000000000000000000000000001", "name": Speed})",
                 "the value of 'name' is not valid"},
        ScanCase{"NotAnObject", "[1, 2]", "a content file is a JSON object"},
        ScanCase{"ABadNumberInABodyIsTheLoadsToFind",
                 "{" POSEFIGHT_SCAN_HEADER R"("class": "Tests.Assets.SimpleConfig", "fields": {"m_speed": 1.2.3}})", nullptr},
        ScanCase{"AMissingCommaInABodyIsTheLoadsToFind",
                 "{" POSEFIGHT_SCAN_HEADER R"("class": "Tests.Assets.SimpleConfig", "fields": {"m_speed": 1 "m_x": 2}})", nullptr}),
    [](const ::testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

#undef POSEFIGHT_SCAN_HEADER

// Unlike a bad file, a missing root folder makes Index itself return false, with the count left at
// zero.
TEST(CatalogueIndex, AMissingFolderIsAnError) {
    TestRuntime rt;
    rt.ExpectError("no-such-folder' does not exist; nothing indexed.");
    auto& catalogue = rt.Rt().Get<AssetCatalogue>();
    EXPECT_FALSE(catalogue.Index(Fixtures("no-such-folder")));
    EXPECT_TRUE(rt.Log().Contains(log::Level::Error, "no-such-folder' does not exist"));
    EXPECT_EQ(catalogue.Count(), 0u);
}

// ---- load timing --------------------------------------------------------------------------------------

TEST_F(Catalogue, ALoadCompletesOnALaterFrameThenLoadsOfTheLoadedAssetCompleteInsideTheCall) {
    // Before the step the operation is in progress and has a null result. One step completes it
    // and runs the callback once. The second request uses the GUID instead of the address, yet is
    // done on return and hands out the same object.
    auto first = catalogue.LoadAsync<SimpleConfig>("Configs/Speed");
    int calls = 0;
    first->OnCompleted([&](AssetLoad<SimpleConfig>& op) {
        ++calls;
        EXPECT_TRUE(op.Succeeded());
    });
    EXPECT_FALSE(first->IsDone());
    EXPECT_EQ(first->Status(), AsyncStatus::InProgress);
    EXPECT_EQ(first->Result(), nullptr);
    rt.Step();
    ASSERT_TRUE(first->IsDone());
    EXPECT_EQ(calls, 1);
    ASSERT_NE(first->Result(), nullptr);
    EXPECT_FLOAT_EQ(first->Result()->m_speed, 2.5f);

    auto again = catalogue.LoadAsync<SimpleConfig>(kSpeedGuid);
    EXPECT_TRUE(again->IsDone());
    EXPECT_EQ(again->Result(), first->Result());
    int late = 0;
    again->OnCompleted([&](AssetLoad<SimpleConfig>&) { ++late; });
    EXPECT_EQ(late, 1);  // added after completion: runs at once
}

TEST_F(Catalogue, ALoadRequestedDuringAFrameStillWaitsForTheNextOne) {
    std::shared_ptr<AssetLoad<TemplateAsset>> op;
    // The hook runs in every Update, so the null check limits it to one request. The first step
    // makes the request and must leave it unfinished; the second completes it, after the hook has
    // been removed.
    auto id = rt.Rt().AddHook(FrameStage::Update, [&] {
        if (!op) op = catalogue.LoadAsync<TemplateAsset>(kBoxGuid);
    });
    rt.Step();
    ASSERT_NE(op, nullptr);
    EXPECT_FALSE(op->IsDone());
    rt.Rt().RemoveHook(id);
    rt.Step();
    EXPECT_TRUE(op->Succeeded());
}

TEST_F(Catalogue, ALoadInFlightIsSharedWhateverKeyNamesTheAsset) {
    auto byAddress = catalogue.LoadAsync<SimpleConfig>("Configs/Speed");
    auto byGuid = catalogue.LoadAsync<SimpleConfig>(kSpeedGuid);
    EXPECT_EQ(byAddress, byGuid);
    auto untyped = catalogue.LoadAsync(kSpeedGuid);  // another result type: its own operation, one file read
    // The two operations have different types, so they are compared through their common base.
    // Their assets are still one object, as the last check shows.
    EXPECT_NE(static_cast<AssetLoadBase*>(untyped.get()), static_cast<AssetLoadBase*>(byGuid.get()));
    rt.Step();
    EXPECT_TRUE(byGuid->Succeeded());
    ASSERT_TRUE(untyped->Succeeded());
    EXPECT_EQ(untyped->Result(), byGuid->GetAsset());
}

// Three callbacks are added to one pending load: one removed by id, one bound to an object that is
// destroyed before the step, and one left alone. Only the last may run. All changes come before
// the step, while the load is still in flight.
TEST_F(Catalogue, CallbacksCanBeRemovedAndOwnerBoundOnesDieWithTheirOwner) {
    auto op = catalogue.LoadAsync<TemplateAsset>("Templates/Box");
    int removed = 0, owned = 0, kept = 0;
    auto id = op->OnCompleted([&](AssetLoad<TemplateAsset>&) { ++removed; });
    SceneObject* owner = rt.Create("Owner");
    op->OnCompleted([&](AssetLoad<TemplateAsset>&) { ++owned; }, owner);
    op->OnCompleted([&](AssetLoad<TemplateAsset>&) { ++kept; });
    op->RemoveOnCompleted(id);
    Destroy(owner);
    rt.Step();
    EXPECT_EQ(removed, 0);
    EXPECT_EQ(owned, 0);
    EXPECT_EQ(kept, 1);
}

TEST_F(Catalogue, ARoutineWaitsForALoad) {
    SceneObject* o = rt.Create("Loader");
    struct Host : Component {};
    auto* host = o->AddComponent<Host>();
    TemplateAsset* got = nullptr;
    // The lambda captures nothing and takes its inputs as parameters. The closure is a temporary
    // that is gone once this statement ends, while the coroutine resumes later; parameters are
    // kept in the coroutine frame, captures would dangle.
    host->StartRoutine([](AssetCatalogue& c, TemplateAsset** out) -> Routine {
        auto op = c.LoadAsync<TemplateAsset>("Templates/Box");
        co_await WaitFor{op};
        *out = op->Result();
    }(catalogue, &got));
    EXPECT_EQ(got, nullptr);
    ASSERT_TRUE(rt.StepUntil([&] { return got != nullptr; }, 5));
    EXPECT_EQ(got->Name(), "Box");
}

// Results stand in label order: config, sound, template. A label without assets succeeds at once
// with no results, whereas an unknown key in a single load is a failure.
TEST_F(Catalogue, LabelLoadsCompleteWhenEveryAssetOfTheLabelHas) {
    auto all = catalogue.LoadLabelAsync("Preload");
    EXPECT_FALSE(all->IsDone());
    rt.Step();
    ASSERT_TRUE(all->Succeeded());
    ASSERT_EQ(all->Results().size(), 3u);
    EXPECT_NE(dynamic_cast<ConfigAsset*>(all->Results()[0]), nullptr);
    EXPECT_EQ(all->Results()[1]->Type(), AssetType::Sound);  // loaded as whatever class the runtime gives sounds
    EXPECT_NE(dynamic_cast<TemplateAsset*>(all->Results()[2]), nullptr);
    auto again = catalogue.LoadLabelAsync("Preload");
    EXPECT_TRUE(again->Succeeded());  // everything is loaded: inside the call
    auto none = catalogue.LoadLabelAsync("Nothing");
    EXPECT_TRUE(none->Succeeded());
    EXPECT_TRUE(none->Results().empty());
}

// ---- failures -----------------------------------------------------------------------------------------

struct FailureCase {
    const char* name;
    // Returns the common base of single and label loads, so one test body can drive both kinds.
    std::function<std::shared_ptr<AsyncOperation>(AssetCatalogue&)> load;
    const char* error;
    std::vector<const char*> alsoLogged = {};  // the errors of the single loads behind a label's
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class CatalogueFailure : public Catalogue, public ::testing::WithParamInterface<FailureCase> {};

// Even an unknown key leaves the operation unfinished on return and fails in the next step, so
// callers see failures at the same time as successes of a first load. The operation's full error
// text must also be in the log.
TEST_P(CatalogueFailure, CompletesOnALaterFrameWithTheErrorTextLogged) {
    rt.ExpectError(GetParam().error);
    for (const char* line : GetParam().alsoLogged) rt.ExpectError(line);
    auto op = GetParam().load(catalogue);
    EXPECT_FALSE(op->IsDone());
    rt.Step();
    ASSERT_TRUE(op->Failed());
    EXPECT_NE(op->Error().find(GetParam().error), std::string::npos) << op->Error();
    EXPECT_TRUE(rt.Log().Contains(log::Level::Error, op->Error()));
}

// LabelWithAFailure asks for scenes under a label holding a config, a template and a sound, so all
// three single loads fail and the label reports "3 of 3". Each single failure is logged as well,
// hence the three extra lines.
INSTANTIATE_TEST_SUITE_P(
    Loads, CatalogueFailure,
    ::testing::Values(
        FailureCase{"UnknownKey", [](AssetCatalogue& c) { return c.LoadAsync<TemplateAsset>("Templates/Nope"); },
                    "Error on load template by key 'Templates/Nope': no asset has this GUID or address"},
        FailureCase{"WrongType", [](AssetCatalogue& c) { return c.LoadAsync<TemplateAsset>("Configs/Speed"); },
                    "Error on load template by key 'Configs/Speed': the asset 'Speed' is a config of class "
                    "Tests.Assets.SimpleConfig"},
        FailureCase{"WrongConfigClass", [](AssetCatalogue& c) { return c.LoadAsync<LinkConfig>("Configs/Speed"); },
                    "Error on load Tests.Assets.LinkConfig by key 'Configs/Speed': the asset 'Speed' is a config"},
        FailureCase{"UnregisteredClass", [](AssetCatalogue& c) { return c.LoadAsync("Configs/Missing"); },
                    "Error on load asset by key 'Configs/Missing': "},
        FailureCase{"LabelWithAFailure", [](AssetCatalogue& c) { return c.LoadLabelAsync<SceneAsset>("Preload"); },
                    "Error on load scene by key 'Preload': 3 of 3 assets failed",
                    {"the asset 'Speed' is a config", "the asset 'Box' is a template",
                     "the asset 'Click' is a sound"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Catalogue, AnUnregisteredConfigClassNamesTheClassAndTheFile) {
    rt.ExpectError("Missing.config.json: class 'Tests.Assets.NoSuchClass' is not registered");
    auto op = catalogue.LoadAsync("Configs/Missing");
    rt.Step();
    ASSERT_TRUE(op->Failed());
    EXPECT_NE(op->Error().find("Missing.config.json: class 'Tests.Assets.NoSuchClass' is not registered"),
              std::string::npos)
        << op->Error();
    // The first operation is still held here, so a different pointer really means a new operation.
    // No step follows, so the retry stays pending and one announced error is enough.
    auto retry = catalogue.LoadAsync("Configs/Missing");  // a failed load is not kept: it runs again
    EXPECT_NE(retry, op);
    EXPECT_FALSE(retry->IsDone());
}

}  // namespace
}  // namespace engine::assets_test
