/*
 * Draws one page of the engine's debug console over the game and turns clicks into writes to the
 * console's entries. Update drives it: it follows the console's open flag and page version, has
 * Build remake the panel when either asks for it, and clears the panel on closing. Build arranges
 * categories and entries into slots; BuildRow gives an entry its controls, which find that entry
 * again, write it and refresh its text. Changes reported by the console reach the same Refresh
 * through a listener, so m_rows is the link between entries and labels.
 */
#include "screens/debug/DebugConsoleView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/DebugConsole.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

namespace Screens::Debug {

using engine::ConsoleEntryKind;
using engine::ConsoleValue;
using engine::DebugConsole;
using engine::Vec2;

namespace {

constexpr float kWidth = 1040.0f;
constexpr float kRowHeight = 68.0f;
// The header and kRowsPerPage rows have to fit the reference height: 24 rows of 68 put the last
// centre at 860 - 1632 = -772, with the screen's bottom at -960.
constexpr float kTop = 860.0f;  // centre of the header row, from the screen's centre (reference 1080 x 1920)
constexpr double kTapWindow = 1.5;
// Steps of the number fields' buttons.
constexpr long long kIntStep = 1;
constexpr double kDoubleStep = 100.0;

// Splits 0xRRGGBB into channels from 0 to 1: 0xF2C94C gives 242, 201 and 76 over 255, about 0.95,
// 0.79 and 0.30.
engine::Color Hex(std::uint32_t rgb, float alpha = 1.0f) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

// Both anchors sit at the parent's centre, so a position is an offset from that centre and the
// size does not stretch with the parent.
engine::SceneObject* Place(engine::SceneObject& parent, const std::string& name, Vec2 position, Vec2 size) {
    engine::SceneObject* o = parent.World().Create(name, &parent.GetTransform());
    engine::RectTransform& rect = engine::EnsureRectTransform(*o);
    rect.SetAnchors(Vec2(0.5f), Vec2(0.5f));
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return o;
}

engine::Text* AddText(engine::SceneObject& parent, const std::string& name, Vec2 position, Vec2 size,
                      const std::string& text, engine::UiAnchor alignment, std::uint32_t color, bool bold = false) {
    engine::SceneObject* o = Place(parent, name, position, size);
    engine::Text* label = o->AddComponent<engine::Text>();
    // Values come from the containers as they are: no tags are read from them.
    label->SetRichText(false);
    label->SetText(text);
    label->SetFontSize(34.0f);
    if (bold) label->SetStyle(engine::FontStyle::Bold);
    label->SetColor(Hex(color));
    label->SetAlignment(alignment);
    // Labels lie on top of button faces; as raycast targets they could take the click meant for
    // the button.
    label->SetRaycastTarget(false);
    return label;
}

engine::Button* AddButton(engine::SceneObject& parent, const std::string& name, Vec2 position, Vec2 size,
                          const std::string& caption, std::uint32_t color) {
    engine::SceneObject* o = Place(parent, name, position, size);
    engine::Image* face = o->AddComponent<engine::Image>();
    face->SetSprite("rounded-rect");
    face->SetColor(Hex(color));
    engine::Button* button = o->AddComponent<engine::Button>();
    AddText(*o, name + "_Label", Vec2(0.0f), size, caption, engine::UiAnchor::MiddleCenter, 0xFFFFFF, true);
    return button;
}

// An enumeration shows the name at its index, or the bare number when the index is outside the
// name list.
std::string ShowValue(const engine::DebugConsole::Entry& entry) {
    const ConsoleValue value = entry.Get();
    if (entry.info && entry.info->Kind() == ConsoleEntryKind::Enum) {
        const long long index = std::get<long long>(value);
        const auto& names = entry.info->EnumNames();
        if (index >= 0 && index < static_cast<long long>(names.size())) return names[static_cast<std::size_t>(index)];
        return std::to_string(index);
    }
    std::string text = engine::detail::ConsoleText(value);
    // Multi-line texts (sub-level lists) stay on their row.
    std::string out;
    // A run of line breaks becomes one separator: "a\r\n\r\nb" gives "a, b". A break at the very
    // start adds nothing, and one after a space adds no comma, so "a \nb" gives "a b".
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || text[i] == '\r') {
            if (!out.empty() && out.back() != ' ') out += ", ";
            while (i + 1 < text.size() && (text[i + 1] == '\n' || text[i + 1] == '\r')) ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

void DebugConsoleView::Describe(engine::TypeBuilder<DebugConsoleView>& t) {
    t.Name("Screens.Debug.DebugConsoleView");
    t.Base<engine::Component>();
}

DebugConsole* DebugConsoleView::Console() const { return &World().Rt().Get<DebugConsole>(); }

bool DebugConsoleView::IsShown() const { return m_root.Get() != nullptr; }

// Reads the label, not the entry, and ignores the owner: of two rows with the same name the first
// one holding a label answers. Action rows are not in m_rows, so their names give an empty text.
std::string DebugConsoleView::ShownValue(const std::string& name) const {
    for (const Row& row : m_rows)
        if (row.name == name && row.value.Get()) return row.value.Get()->GetText();
    return {};
}

void DebugConsoleView::Update() {
    DebugConsole* console = Console();
    if (!console->IsStarted()) return;
    // Zero stands for "not subscribed". The subscription waits for a started console and is made
    // once, since Update comes through here every tick.
    if (m_listener == 0) {
        m_listener = console->AddChangedListener([this](const void* owner, const std::string& name) {
            Refresh(owner, name);
        });
    }
    const engine::Input& input = World().Rt().Get<engine::Input>();
    if (input.DebugKeyPressedThisFrame()) {
        console->SetOpen(!console->IsOpen());
        engine::log::Info(console->IsOpen() ? "Debug console: open." : "Debug console: closed.");
    }
    CheckOpenGesture();

    if (!console->IsOpen()) {
        if (IsShown()) Clear();
        return;
    }
    // The build comes before the refresh so that the refresh works on the new rows, not on labels
    // of a panel just destroyed.
    if (!IsShown() || m_builtVersion != console->PagesVersion()) Build();
    if (m_dirty) {
        m_dirty = false;
        RefreshAll();
    }
}

void DebugConsoleView::CheckOpenGesture() {
    engine::Runtime& rt = World().Rt();
    const engine::Input& input = rt.Get<engine::Input>();
    if (!input.GetPointerDown()) return;
    const Vec2 screen = rt.Get<engine::UiSystem>().ScreenSize();
    // On a 1080 x 1920 screen the corner is 1080 * 0.12 = 129.6 wide and high, so a tap counts
    // from x = 950.4 and y = 1790.4.
    const float corner = std::min(screen.x, screen.y) * kCornerFraction;
    const Vec2 at = input.PointerPosition(engine::Input::kMousePointerId);
    const Vec2 touch = input.PointerPosition(0);
    auto inCorner = [&](Vec2 p) { return p.x >= screen.x - corner && p.y >= screen.y - corner; };
    // Either the mouse or the first finger may be in the corner; a press with neither there starts
    // the count again.
    if (!inCorner(at) && !inCorner(touch)) {
        m_cornerTaps.clear();
        return;
    }
    const double now = rt.Time().UnscaledTime();
    // Times are compared with the newest tap. Taps at 0.0, 0.9 and 1.6 do not toggle, because the
    // first is 1.6 old and dropped; another at 2.3 does, as 0.9 is then 1.4 old. Unscaled time
    // keeps this independent of the game's time scale.
    std::erase_if(m_cornerTaps, [now](double t) { return now - t > kTapWindow; });
    m_cornerTaps.push_back(now);
    if (m_cornerTaps.size() < 3) return;
    // Without this a fourth quick tap would toggle the console straight back.
    m_cornerTaps.clear();
    Console()->SetOpen(!Console()->IsOpen());
}

void DebugConsoleView::Clear() {
    if (engine::SceneObject* root = m_root.Get()) World().Destroy(root);
    // Reset here so that IsShown answers false at once and Build can follow directly; the rows go
    // too, as their labels belonged to the destroyed panel.
    m_root = nullptr;
    m_rows.clear();
}

void DebugConsoleView::Build() {
    Clear();
    DebugConsole* console = Console();
    m_builtVersion = console->PagesVersion();
    const std::vector<DebugConsole::Entry> entries = console->Entries();

    engine::SceneObject* root = World().Create("DebugConsolePanel", &Object().GetTransform());
    engine::Canvas* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(30000);  // over every panel of the game
    root->AddComponent<engine::CanvasScaler>();
    m_root = root;

    engine::SceneObject* back = Place(*root, "DebugConsole_Background", Vec2(0.0f), Vec2(1080.0f, 1920.0f));
    engine::Image* shade = back->AddComponent<engine::Image>();
    shade->SetSprite("white");
    shade->SetColor(Hex(0x101820, 0.88f));

    // Rows are grouped by category, the categories in the order they first come (pinned ones first); each
    // label takes a row of its own.
    std::vector<std::string> categories;
    for (const DebugConsole::Entry& entry : entries)
        if (std::find(categories.begin(), categories.end(), entry.Category()) == categories.end())
            categories.push_back(entry.Category());
    // Entries of categories A, B, A give -1, 0, 2, -2, 1: label A, its two entries, label B, its
    // entry. The extra -1 keeps the label of entry 0 apart from entry 0 itself.
    std::vector<int> layout;  // entry index, or -1 - entry index for the label before it
    for (const std::string& category : categories) {
        bool labelled = false;
        for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
            if (entries[static_cast<std::size_t>(i)].Category() != category) continue;
            if (!labelled) layout.push_back(-1 - i);
            labelled = true;
            layout.push_back(i);
        }
    }
    // Rounds up: 50 items give (50 + 23) / 24 = 3 pages. An empty list still has one page, which
    // keeps the clamp's upper bound at 0 or more.
    const int pages = std::max(1, (static_cast<int>(layout.size()) + kRowsPerPage - 1) / kRowsPerPage);
    // The arrows change m_page without checking it, and the list may have shrunk since the last
    // build; both are brought back into range here.
    m_page = std::clamp(m_page, 0, pages - 1);

    AddText(*root, "DebugConsole_Title", Vec2(-200.0f, kTop), Vec2(600.0f, kRowHeight),
            engine::Format("Debug  {0}/{1}", m_page + 1, pages), engine::UiAnchor::MiddleLeft, 0xF2C94C, true);
    AddButton(*root, "DebugConsole_PrevPage", Vec2(180.0f, kTop), Vec2(120.0f, kRowHeight - 8.0f), "<", 0x4F5D75)
        ->OnClick()
        .AddListener([this] {
            --m_page;
            // Asks for a rebuild on the next Update instead of calling Build here, which would
            // destroy this button while its own click is being handled.
            m_builtVersion = -1;
        });
    AddButton(*root, "DebugConsole_NextPage", Vec2(320.0f, kTop), Vec2(120.0f, kRowHeight - 8.0f), ">", 0x4F5D75)
        ->OnClick()
        .AddListener([this] {
            ++m_page;
            m_builtVersion = -1;
        });
    // Closing changes the console's flag alone; the next Update sees it and clears the panel.
    AddButton(*root, "DebugConsole_Close", Vec2(460.0f, kTop), Vec2(120.0f, kRowHeight - 8.0f), "X", 0xEB5757)
        ->OnClick()
        .AddListener([this] { Console()->SetOpen(false); });

    const int first = m_page * kRowsPerPage;
    const int last = std::min(static_cast<int>(layout.size()), first + kRowsPerPage);
    for (int slot = 0; slot < last - first; ++slot) {
        const int item = layout[static_cast<std::size_t>(first + slot)];
        const float y = kTop - kRowHeight * static_cast<float>(slot + 1);
        if (item < 0) {
            const std::string& label = entries[static_cast<std::size_t>(-1 - item)].Category();
            AddText(*root, "DebugConsole_Category_" + std::to_string(slot), Vec2(0.0f, y), Vec2(kWidth, kRowHeight),
                    label.empty() ? "Other" : label, engine::UiAnchor::MiddleLeft, 0x56CCF2, true);
            continue;
        }
        BuildRow(*root, slot, item);
    }
}

// The index counts into a list fetched anew, so the entries must not change between Build's own
// fetch and this one. The controls capture copies of owner and name, because the local list ends
// with this method.
void DebugConsoleView::BuildRow(engine::SceneObject& page, int slot, int entryIndex) {
    const std::vector<DebugConsole::Entry> entries = Console()->Entries();
    const DebugConsole::Entry& entry = entries[static_cast<std::size_t>(entryIndex)];
    const std::string name = entry.Name();
    const std::string id = "DebugConsole_" + name;
    const float y = kTop - kRowHeight * static_cast<float>(slot + 1);
    engine::SceneObject* row = Place(page, id, Vec2(0.0f, y), Vec2(kWidth, kRowHeight));
    // The control's centre is 520 - 250 = 270 right of the row's centre. The stepper buttons at 80
    // and 460, each 100 wide, leave 130 to 410 for the 260 wide value and stay inside the row's
    // edge at 520.
    const Vec2 control(kWidth * 0.5f - 250.0f, 0.0f);

    // Each control looks its entry up again by name when used: the pages may have changed meanwhile.
    DebugConsole* console = Console();
    const void* owner = entry.owner;
    // The owner is compared as well as the name, so equal names in different containers stay
    // apart. False means the entry is gone, and the callers then do nothing.
    auto find = [console, owner, name](DebugConsole::Entry& out) {
        for (const DebugConsole::Entry& e : console->Entries()) {
            if (e.owner != owner || e.Name() != name) continue;
            out = e;
            return true;
        }
        return false;
    };
    // The refresh follows a refusal too, so the value text is read back from the entry instead of
    // showing what was asked for.
    auto write = [this, find, owner, name](const ConsoleValue& value) {
        DebugConsole::Entry e;
        if (!find(e)) return;
        if (!e.Set(value)) engine::log::Warning("Debug console: " + name + " refused the value.");
        Refresh(owner, name);
    };

    // An action has no value to show: it leaves before a Row is recorded and before entry.info is
    // used, which the code below does without a null check.
    if (entry.IsAction()) {
        AddButton(*row, id + "_Button", Vec2(0.0f), Vec2(kWidth - 40.0f, kRowHeight - 8.0f), name, 0x2F80ED)
            ->OnClick()
            .AddListener([find] {
                DebugConsole::Entry e;
                if (find(e)) e.Invoke();
            });
        return;
    }

    AddText(*row, id + "_Name", Vec2(-kWidth * 0.25f, 0.0f), Vec2(kWidth * 0.5f - 20.0f, kRowHeight), name,
            engine::UiAnchor::MiddleLeft, 0xFFFFFF);
    Row shown{name, owner, {}};
    const ConsoleEntryKind kind = entry.info->Kind();
    const bool readOnly = entry.info->IsReadOnly();
    if (kind == ConsoleEntryKind::Bool) {
        engine::SceneObject* box = Place(*row, id + "_Toggle", control, Vec2(84.0f, 56.0f));
        engine::Image* frame = box->AddComponent<engine::Image>();
        frame->SetSprite("rounded-rect");
        frame->SetColor(Hex(0x4F5D75));
        engine::SceneObject* mark = Place(*box, id + "_Check", Vec2(0.0f), Vec2(56.0f, 36.0f));
        engine::Image* check = mark->AddComponent<engine::Image>();
        check->SetSprite("rounded-rect");
        check->SetColor(Hex(0x27AE60));
        check->SetRaycastTarget(false);
        engine::Toggle* toggle = box->AddComponent<engine::Toggle>();
        toggle->SetCheckGraphic(check);
        // Sets the starting state without raising the change event, so building a row does not
        // write the value back to the entry.
        toggle->SetIsOnWithoutNotify(std::get<bool>(entry.Get()));
        toggle->SetInteractable(!readOnly);
        toggle->OnValueChanged().AddListener([write](bool on) { write(ConsoleValue(on)); });
        shown.value = AddText(*row, id + "_Value", control + Vec2(120.0f, 0.0f), Vec2(140.0f, kRowHeight),
                              ShowValue(entry), engine::UiAnchor::MiddleLeft, 0xBDBDBD);
    } else {
        const bool stepper = !readOnly && kind != ConsoleEntryKind::Text;
        shown.value = AddText(*row, id + "_Value", control, Vec2(stepper ? 260.0f : 500.0f, kRowHeight),
                              ShowValue(entry), engine::UiAnchor::MiddleCenter, readOnly ? 0xBDBDBD : 0xF2F2F2);
        if (stepper) {
            const int count = kind == ConsoleEntryKind::Enum ? static_cast<int>(entry.info->EnumNames().size()) : 0;
            auto step = [find, write, kind, count](int direction) {
                DebugConsole::Entry e;
                if (!find(e)) return;
                const ConsoleValue now = e.Get();
                if (kind == ConsoleEntryKind::Double) {
                    write(ConsoleValue(std::get<double>(now) + kDoubleStep * direction));
                } else if (kind == ConsoleEntryKind::Enum && count > 0) {
                    // Wraps both ways. With 4 names, going down from 0 gives -1 % 4 = -1, then -1
                    // + 4 = 3; going up from 3 gives 0. The count check above keeps an empty name
                    // list away from the modulo.
                    write(ConsoleValue(((std::get<long long>(now) + direction) % count + count) % count));
                } else {
                    write(ConsoleValue(std::get<long long>(now) + kIntStep * direction));
                }
            };
            AddButton(*row, id + "_Minus", control - Vec2(190.0f, 0.0f), Vec2(100.0f, kRowHeight - 10.0f),
                      kind == ConsoleEntryKind::Enum ? "<" : "-", 0x4F5D75)
                ->OnClick()
                .AddListener([step] { step(-1); });
            AddButton(*row, id + "_Plus", control + Vec2(190.0f, 0.0f), Vec2(100.0f, kRowHeight - 10.0f),
                      kind == ConsoleEntryKind::Enum ? ">" : "+", 0x4F5D75)
                ->OnClick()
                .AddListener([step] { step(1); });
        }
    }
    m_rows.push_back(std::move(shown));
}

// Reads the value from the console again instead of taking it from the caller. An entry off the
// shown page has no row, and a row whose entry is gone keeps its old text.
void DebugConsoleView::Refresh(const void* owner, const std::string& name) {
    for (const Row& row : m_rows) {
        if (row.owner != owner || row.name != name || !row.value.Get()) continue;
        for (const DebugConsole::Entry& e : Console()->Entries())
            if (e.owner == owner && e.Name() == name && !e.IsAction()) row.value.Get()->SetText(ShowValue(e));
    }
}

void DebugConsoleView::RefreshAll() {
    for (const Row& row : m_rows) Refresh(row.owner, row.name);
}

void DebugConsoleView::OnDestroy() {
    // The listener captured this view, so it has to leave the console's list before the view is
    // gone.
    if (m_listener != 0) Console()->RemoveChangedListener(m_listener);
    m_listener = 0;
}

void CreateDebugConsoleView(engine::Runtime& runtime) {
    if (!runtime.Get<DebugConsole>().IsStarted()) return;
    engine::SceneWorld& world = runtime.Get<engine::SceneWorld>();
    // The host survives scene changes, so a later call finds the first view and must not add a
    // second, which would react to the same key and taps.
    if (!world.FindObjectsOfType<DebugConsoleView>().empty()) return;
    engine::SceneObject* host = world.Create("DebugConsole");
    host->AddComponent<DebugConsoleView>();
    world.DontDestroyOnLoad(host);
}

}  // namespace Screens::Debug
