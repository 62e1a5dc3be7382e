/*
 * Indexes JSON content files by their headers and turns keys into loaded assets. Index walks a
 * folder and hands each file to IndexFile, which reads it through HeaderScanner, checks the header
 * and enters it in the GUID, address and label maps. Request answers a load from an existing
 * operation or a loaded asset, or else queues it in m_pending. ProcessPending, run as a Streams
 * hook, takes queued requests from earlier frames and calls LoadNow, which parses the whole file
 * and keeps the asset in m_loaded. The maps hold plain pointers to entries owned by m_locations,
 * which are not removed while the catalogue lives.
 */
#include "engine/assets/AssetCatalogue.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/ContentReading.h"
#include "engine/assets/SceneAsset.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/Log.h"
#include "engine/data/JsonFields.h"
#include "engine/time/Runtime.h"

namespace engine {

namespace {

using json = nlohmann::json;

// Accepts both letter cases, so a GUID must still go through Lower before it is used as a map key.
bool IsGuid(std::string_view text) {
    if (text.size() != 32) return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast matters: tolower is undefined for a negative char, which a non-ASCII byte can be.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool IsHidden(const std::filesystem::path& p) {
    const std::string name = p.filename().string();
    return !name.empty() && name[0] == '.';
}

// Only these members reach HeaderScanner::header. A new field read by IndexFile must be added here
// too, or its find will miss it.
bool IsHeaderKey(std::string_view key) {
    return key == "guid" || key == "name" || key == "address" || key == "labels" || key == "type" || key == "build";
}

// Reads the top level of a content file: each header member's value in full (they are small), every other
// member's value skipped by its strings and brackets alone. So indexing costs little more than reading the
// bytes, however large the bodies are, and still finds what would break a load outright: a file cut short,
// brackets that do not pair, a string left open, anything after the closing brace. What is wrong inside a
// body's values (a bad number, a missing comma) is the load's to report, with the whole file parsed.
class HeaderScanner {
public:
    // Keeps a view, not a copy, so the text must outlive the scanner.
    explicit HeaderScanner(std::string_view text) : m_text(text) {}

    // Holds the header members found so far. When a name occurs twice, the later value replaces
    // the earlier one.
    json header = json::object();
    bool topIsObject = false;
    std::string error;

    // False means `error` is set. True with topIsObject still false means valid JSON that is not
    // an object, which the caller has to refuse itself.
    bool Scan() {
        SkipSpace();
        if (m_at >= m_text.size()) return Fail("the file is empty");
        if (m_text[m_at] != '{') {
            // Anything but an object is checked whole: the caller then reports what it is.
            const json whole = json::parse(m_text, nullptr, false);
            if (whole.is_discarded()) return Fail("it is not JSON at all");
            return true;
        }
        topIsObject = true;
        ++m_at;
        SkipSpace();
        // The empty object is settled before the loop, because inside it a member name is
        // required. That also makes a trailing comma an error: after the comma in {"a":1,} the
        // loop meets '}' instead of a quote.
        if (Peek() == '}') return End();
        for (;;) {
            SkipSpace();
            if (m_at >= m_text.size()) return Fail("the text ends before the object does");
            if (Peek() != '"') return Fail("a member name (a string) was expected");
            const std::size_t keyStart = m_at;
            if (!SkipString()) return false;
            // Cuts off both quotes. For "guid" with its opening quote at 10, SkipString leaves
            // m_at at 16, so this takes 16 - 10 - 2 = 4 characters from 11.
            const std::string_view rawKey = m_text.substr(keyStart + 1, m_at - keyStart - 2);
            SkipSpace();
            if (Peek() != ':') return Fail("':' was expected after the member name");
            ++m_at;
            SkipSpace();
            const std::size_t valueStart = m_at;
            if (!SkipValue()) return false;
            // Header names have no escapes; a name that has some is never one of them.
            if (IsHeaderKey(rawKey)) {
                json value = json::parse(m_text.substr(valueStart, m_at - valueStart), nullptr, false);
                if (value.is_discarded()) {
                    // Goes back to the start of the value, since Fail reports the position in m_at
                    // and SkipValue has moved it past the end.
                    m_at = valueStart;
                    return Fail("the value of '" + std::string(rawKey) + "' is not valid");
                }
                header[std::string(rawKey)] = std::move(value);
            }
            SkipSpace();
            const char c = Peek();
            // Steps over the separator before looking at it, so both good cases go on from the
            // next byte. The error case below steps back, so that the message points at the
            // unexpected character.
            ++m_at;
            if (c == ',') continue;
            if (c == '}') return End();
            --m_at;
            return Fail(m_at >= m_text.size() ? "the text ends before the object does" : "',' or '}' was expected");
        }
    }

private:
    // Gives '\0' at the end of the text, so callers can compare with an expected character without
    // a bounds check of their own.
    char Peek() const { return m_at < m_text.size() ? m_text[m_at] : '\0'; }
    void SkipSpace() {
        while (m_at < m_text.size() &&
               (m_text[m_at] == ' ' || m_text[m_at] == '\n' || m_text[m_at] == '\r' || m_text[m_at] == '\t'))
            ++m_at;
    }
    bool End() {
        SkipSpace();
        if (m_at < m_text.size()) return Fail("there is more text after the closing '}'");
        return true;
    }
    // From an opening quote to just past its closing one.
    bool SkipString() {
        // `open` keeps the position of the opening quote, for the message about a string that
        // never closes.
        const std::size_t open = m_at++;
        for (;;) {
            // Jumps straight to the next quote or backslash; no other character can change where
            // the string ends.
            const std::size_t stop = m_text.find_first_of("\"\\", m_at);
            if (stop == std::string_view::npos) {
                m_at = m_text.size();
                return Fail("the text ends inside the string that starts at " + Where(open));
            }
            m_at = stop + 1;
            if (m_text[stop] == '"') return true;
            // Stepping over it keeps \" from ending the string. If the backslash is the last byte,
            // m_at goes one past the end; the next search then finds nothing and reports the open
            // string.
            ++m_at;  // the escaped character
        }
    }
    // One value: a string, an object or array with everything in it, or a bare word or number.
    bool SkipValue() {
        const char first = Peek();
        if (first == '"') return SkipString();
        if (first != '{' && first != '[') {
            const std::size_t start = m_at;
            // A bare value runs up to a comma, a closing bracket or white space, and its spelling
            // is not checked here. For a header member the parse in Scan does that.
            while (m_at < m_text.size() && std::string_view(",}] \n\r\t").find(m_text[m_at]) == std::string_view::npos)
                ++m_at;
            // Nothing was consumed, as in {"a":,} where a comma stands in the value's place.
            if (m_at == start) return Fail(m_at >= m_text.size() ? "the text ends where a value belongs" : "a value was expected");
            return true;
        }
        // A stack of the closing brackets still owed, innermost last. For {"a":[1]} it grows to
        // "}" and then "}]"; the ']' and '}' pop it empty, which ends the value.
        std::string closers;
        while (m_at < m_text.size()) {
            const char c = m_text[m_at];
            if (c == '"') {
                if (!SkipString()) return false;
                // SkipString has already moved past the closing quote, so the ++m_at below must
                // not run. Brackets inside strings are never counted this way.
                continue;
            }
            if (c == '{' || c == '[') {
                closers.push_back(c == '{' ? '}' : ']');
            } else if (c == '}' || c == ']') {
                if (closers.empty() || closers.back() != c)
                    return Fail(std::string("a '") + c + "' that closes nothing open");
                closers.pop_back();
                if (closers.empty()) {
                    ++m_at;
                    return true;
                }
            }
            ++m_at;
        }
        // The stack is not empty here: the first character was an opening bracket, and the loop
        // returns as soon as the last one is closed.
        return Fail("the text ends inside an " + std::string(closers.back() == '}' ? "object" : "array"));
    }
    // "line L, column C" of the byte at `at` (the end of the text when past it), both from 1.
    std::string Where(std::size_t at) const {
        at = std::min(at, m_text.size());
        const std::string_view before = m_text.substr(0, at);
        const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
        const std::size_t lastBreak = before.rfind('\n');
        const std::size_t column = 1 + (lastBreak == std::string_view::npos ? at : at - lastBreak - 1);
        return "line " + std::to_string(line) + ", column " + std::to_string(column);
    }
    // Returns false in every case, so that a caller can write `return Fail(...)`. The position
    // comes from m_at, which must be set before the call.
    bool Fail(const std::string& what) {
        error = "parse error at " + Where(m_at) + ": " + what;
        return false;
    }

    std::string_view m_text;
    std::size_t m_at = 0;
};

bool ReadText(const std::filesystem::path& file, std::string& out) {
    // Opening at the end makes tellg give the size, and binary mode keeps that size equal to the
    // bytes read.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const auto size = in.tellg();
    if (size < 0) return false;
    out.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    in.read(out.data(), size);
    return static_cast<bool>(in) || in.eof();
}

// Templates, scenes and configs have fixed classes, and AssetKinds::RegisterAssetClass refuses
// those types. The others use the registered maker, or a DocumentAsset when there is none.
std::unique_ptr<Asset> NewAsset(AssetType type, const AssetKinds& kinds) {
    switch (type) {
        case AssetType::Template: return std::make_unique<TemplateAsset>();
        case AssetType::Scene: return std::make_unique<SceneAsset>();
        case AssetType::Config: return std::make_unique<ConfigAsset>();
        default: break;
    }
    if (auto asset = kinds.NewAsset(type)) return asset;
    return std::make_unique<DocumentAsset>();
}

}  // namespace

// ---- operations -------------------------------------------------------------------------------------

void AssetLoadBase::Complete(Asset* asset, const std::string& reason) {
    std::string why = reason;
    // A refused type replaces the given reason, and a non-empty reason leads to the failure branch
    // even though there is an asset.
    if (asset && !Accepts(*asset)) why = "the asset '" + asset->Name() + "' is a " + DescribeAsset(*asset);
    if (asset && why.empty()) {
        m_asset = asset;
        Finish(true);
        return;
    }
    std::string error = "Error on load " + m_typeName + " by key '" + m_key + "': " + why;
    log::Error(error);
    Finish(false, std::move(error));
}

// ---- catalogue --------------------------------------------------------------------------------------

AssetCatalogue::AssetCatalogue(Runtime& runtime) : m_runtime(runtime), m_kinds(runtime.Get<AssetKinds>()) {
    // The hook captures `this`, so the catalogue must stay alive for as long as the runtime can
    // run the hook.
    runtime.AddHook(FrameStage::Streams, [this] { ProcessPending(); });
}

AssetCatalogue::~AssetCatalogue() = default;

void AssetCatalogue::IndexProblem(const std::string& text) {
    std::string line = "AssetCatalogue: " + text;
    log::Error(line);
    m_indexProblems.push_back(std::move(line));
}

// True says only that the folder was there. Files that were skipped, or a walk that stopped early,
// show up in the index problems instead.
bool AssetCatalogue::Index(const std::filesystem::path& root) {
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) {
        IndexProblem("the content folder '" + root.generic_string() + "' does not exist; nothing indexed.");
        return false;
    }
    std::vector<std::filesystem::path> files;
    // Folders linked in are walked too: a test content set links the shipped folders it shares.
    auto options = std::filesystem::directory_options::skip_permission_denied |
                   std::filesystem::directory_options::follow_directory_symlink;
    for (auto it = std::filesystem::recursive_directory_iterator(root, options, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (IsHidden(it->path())) {
            // Stops the walk from going down into a hidden folder; `continue` alone would skip the
            // folder's entry but still visit its contents.
            if (it->is_directory(ec)) it.disable_recursion_pending();
            continue;
        }
        // Content files are JSON; other files (the audio a sound names, a model's glTF) are read by their asset.
        if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path().lexically_normal());
    }
    if (ec) IndexProblem("walking '" + root.generic_string() + "' stopped: " + ec.message() + ".");
    // Directory iteration has no fixed order. Sorting decides which of two files with the same
    // GUID is kept (the first) and the order of the label lists.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) IndexFile(f);
    // Rises for each call that finds its folder, even when no file in it was added.
    ++m_generation;
    return true;
}

// Every check comes before the first change to the maps, so a refused file leaves no partial entry
// behind.
void AssetCatalogue::IndexFile(const std::filesystem::path& file) {
    const std::string name = file.generic_string();
    std::string text;
    if (!ReadText(file, text)) {
        IndexProblem(name + ": cannot read the file; skipped.");
        return;
    }
    HeaderScanner reader(text);
    if (!reader.Scan()) {
        IndexProblem(name + ": not valid JSON (" + reader.error + "); skipped.");
        return;
    }
    if (!reader.topIsObject) {
        IndexProblem(name + ": a content file is a JSON object; skipped.");
        return;
    }
    const json& header = reader.header;
    auto bad = [&](const std::string& what) { IndexProblem(name + ": " + what + "; skipped."); };

    auto loc = std::make_unique<AssetLocation>();
    loc->file = file;
    auto guid = header.find("guid");
    if (guid == header.end() || !guid->is_string() || !IsGuid(guid->get_ref<const std::string&>()))
        return bad("'guid' must be a string of 32 hex digits");
    // Stored in lower case, since m_byGuid, m_loaded, m_loading and m_ops are all keyed by this
    // spelling.
    loc->guid = Lower(guid->get_ref<const std::string&>());
    auto nm = header.find("name");
    if (nm == header.end() || !nm->is_string() || nm->get_ref<const std::string&>().empty())
        return bad("'name' must be a non-empty string");
    loc->name = nm->get<std::string>();
    // Must come before 'build', which is looked at only once loc->type is known to be a scene.
    auto type = header.find("type");
    if (type == header.end() || !type->is_string() || !ParseAssetType(type->get_ref<const std::string&>(), loc->type))
        return bad("'type' must be one of template, scene, config, animator, clip, sprite, sound, localisation, "
                   "resources, model");
    // An empty string passes and counts as no address: it is neither compared with other files nor
    // entered in m_byAddress.
    if (auto addr = header.find("address"); addr != header.end()) {
        if (!addr->is_string()) return bad("'address' must be a string");
        loc->address = addr->get<std::string>();
    }
    if (auto labels = header.find("labels"); labels != header.end()) {
        if (!labels->is_array()) return bad("'labels' must be an array of strings");
        for (const auto& l : *labels) {
            if (!l.is_string() || l.get_ref<const std::string&>().empty())
                return bad("'labels' must be an array of non-empty strings");
            // Drops repeats, so ["ui", "ui"] lists the file once under "ui" and a label load does
            // not get it twice.
            if (std::find(loc->labels.begin(), loc->labels.end(), l.get_ref<const std::string&>()) == loc->labels.end())
                loc->labels.push_back(l.get<std::string>());
        }
    }
    // On other types 'build' is ignored, whatever it holds. For a scene the limit of 100000 keeps
    // the value well within an int.
    if (auto build = header.find("build"); build != header.end() && loc->type == AssetType::Scene) {
        if (!build->is_number_integer() || build->get<std::int64_t>() < 0 || build->get<std::int64_t>() > 100000)
            return bad("'build' must be a build-list index (an integer from 0)");
        loc->buildIndex = build->get<int>();
    }
    if (auto it = m_byGuid.find(loc->guid); it != m_byGuid.end())
        return bad("the GUID " + loc->guid + " is already used by " + it->second->file.generic_string());
    if (!loc->address.empty())
        if (auto it = m_byAddress.find(loc->address); it != m_byAddress.end())
            return bad("the address '" + loc->address + "' is already used by " + it->second->file.generic_string());

    // Taken before the move empties `loc`. The entry is on the heap, so the pointer stays good
    // when m_locations grows.
    const AssetLocation* added = loc.get();
    m_locations.push_back(std::move(loc));
    m_byGuid.emplace(added->guid, added);
    if (!added->address.empty()) m_byAddress.emplace(added->address, added);
    for (const auto& l : added->labels) m_byLabel[l].push_back(added);
}

std::vector<const AssetLocation*> AssetCatalogue::Locations() const {
    std::vector<const AssetLocation*> out;
    out.reserve(m_locations.size());
    for (const auto& l : m_locations) out.push_back(l.get());
    return out;
}

const AssetLocation* AssetCatalogue::FindByGuid(std::string_view guid) const {
    if (!IsGuid(guid)) return nullptr;
    auto it = m_byGuid.find(Lower(guid));
    return it == m_byGuid.end() ? nullptr : it->second;
}

// Addresses match exactly, letter case included, unlike GUIDs.
const AssetLocation* AssetCatalogue::FindByAddress(std::string_view address) const {
    if (address.empty()) return nullptr;
    auto it = m_byAddress.find(std::string(address));
    return it == m_byAddress.end() ? nullptr : it->second;
}

// A key of 32 hex digits that is no known GUID is still tried as an address.
const AssetLocation* AssetCatalogue::Find(std::string_view key) const {
    if (const AssetLocation* l = FindByGuid(key)) return l;
    return FindByAddress(key);
}

std::vector<const AssetLocation*> AssetCatalogue::LocationsOfLabel(std::string_view label) const {
    auto it = m_byLabel.find(label);
    return it == m_byLabel.end() ? std::vector<const AssetLocation*>{} : it->second;
}

// An asset still being read is not found here, as it enters m_loaded only after its Read succeeds.
Asset* AssetCatalogue::FindLoaded(std::string_view key) const {
    const AssetLocation* l = Find(key);
    if (!l) return nullptr;
    auto it = m_loaded.find(l->guid);
    return it == m_loaded.end() ? nullptr : it->second.get();
}

// Nested calls are expected: reading one asset may load those it refers to. So the loaded and
// in-progress maps are consulted before the file is touched.
Asset* AssetCatalogue::LoadNow(const AssetLocation& location, std::string* error) {
    auto fail = [&](std::string why) -> Asset* {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (auto it = m_loaded.find(location.guid); it != m_loaded.end()) return it->second.get();
    // A reference back to an asset that is being read (a cycle) gets it as it is: objects exist before their
    // fields are read.
    if (auto it = m_loading.find(location.guid); it != m_loading.end()) return it->second;
    // Compares the pointer, not the contents: the asset keeps &location, so it has to be the
    // catalogue's own entry and not a copy.
    if (FindByGuid(location.guid) != &location)
        return fail(location.file.generic_string() + ": the location is not in this catalogue");

    std::string parseError;
    json document = data::ParseJsonFile(location.file, &parseError);
    if (!parseError.empty()) return fail(parseError);
    if (!document.is_object()) return fail(location.file.generic_string() + ": a content file is a JSON object");
    auto guid = document.find("guid");
    // The index may be older than the file. Loading on a changed GUID would store the asset under
    // a key that it no longer has.
    if (guid == document.end() || !guid->is_string() || Lower(guid->get_ref<const std::string&>()) != location.guid)
        return fail(location.file.generic_string() + ": the file changed since it was indexed (its GUID differs)");

    std::unique_ptr<Asset> asset = NewAsset(location.type, m_kinds);
    asset->m_location = &location;
    asset->m_catalogue = this;
    // Entered before Read, so that a reference back to this GUID ends at the check above instead
    // of reading the file again without end.
    m_loading.emplace(location.guid, asset.get());
    std::string readError;
    data::JsonDocument file(std::move(document));
    const bool ok = asset->Read(file, readError);
    // Removed on success and failure alike, because m_loading does not own the asset and a failed
    // one is destroyed on return.
    m_loading.erase(location.guid);
    if (!ok) return fail(location.file.generic_string() + ": " + readError);
    Asset* raw = asset.get();
    m_loaded.emplace(location.guid, std::move(asset));
    return raw;
}

// `type` has to be the T that `make` builds for: LoadAsync casts the result statically, and the
// type in the slot keeps loads of different T apart.
std::shared_ptr<AssetLoadBase> AssetCatalogue::Request(const AssetLocation* location, std::string_view key,
                                                       std::type_index type, LoadFactory make) {
    // An unknown key fails on a later frame like other queued loads. It has no GUID for a slot, so
    // each such request gets its own operation.
    if (!location) {
        auto op = make(std::string(key));
        m_pending.push_back(Pending{op, nullptr, type, m_runtime.Time().FrameCount()});
        return op;
    }
    auto slot = std::make_pair(location->guid, type);
    // Finds successful operations as well as those in flight, since only failed ones are taken out
    // of m_ops.
    if (auto it = m_ops.find(slot); it != m_ops.end()) return it->second;
    auto op = make(std::string(key));
    if (auto it = m_loaded.find(location->guid); it != m_loaded.end()) {
        m_ops.emplace(slot, op);
        op->Complete(it->second.get(), {});
        // The asset is loaded but not acceptable as this type. Forgetting the operation lets the
        // next request make a new one.
        if (op->Failed()) m_ops.erase(slot);
        return op;
    }
    m_ops.emplace(slot, op);
    m_pending.push_back(Pending{op, location, type, m_runtime.Time().FrameCount()});
    return op;
}

void AssetCatalogue::ProcessPending() {
    const std::int64_t frame = m_runtime.Time().FrameCount();
    // Requests made by callbacks during this pass land in m_pending for a later frame.
    std::vector<Pending> due;
    // Requests to keep go to the front and due ones behind `split`, both in request order. One
    // made in frame 10 is kept during frame 10 and due in frame 11.
    auto split = std::stable_partition(m_pending.begin(), m_pending.end(),
                                       [frame](const Pending& p) { return p.frame >= frame; });
    // Due requests move to a list of their own, because callbacks may append to m_pending while
    // the loop below runs.
    due.assign(std::make_move_iterator(split), std::make_move_iterator(m_pending.end()));
    m_pending.erase(split, m_pending.end());
    for (auto& p : due) {
        if (!p.location) {
            p.op->Complete(nullptr, "no asset has this GUID or address");
            continue;
        }
        std::string error;
        Asset* asset = LoadNow(*p.location, &error);
        if (!asset || !p.op->Accepts(*asset)) {
            // A failed load is forgotten first, so a request from its callbacks (or later) tries again.
            auto it = m_ops.find(std::make_pair(p.location->guid, p.type));
            // The entry is removed only if it still holds this very operation, so one made since
            // for the same slot is left alone.
            if (it != m_ops.end() && it->second == p.op) m_ops.erase(it);
        }
        // For an asset of the wrong type `error` is empty here; Complete works out that reason
        // itself.
        p.op->Complete(asset, error);
    }
}

}  // namespace engine
