#pragma once
// The debug console's panel: one row per option or action of the console's containers, grouped under their
// category labels (toggles for switches, steppers for numbers, pickers for enumerations, read-only texts,
// buttons for actions). F1 opens and closes it; on a touch screen, three taps in the top-right corner within
// a second and a half. Nothing opens while the console is stopped (its configuration switch is off).
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {
class DebugConsole;
class SceneObject;
class Text;
}  // namespace engine

namespace Screens::Debug {

class DebugConsoleView final : public engine::Component {
public:
    /// Rows per page; the header's arrows turn the pages.
    static constexpr int kRowsPerPage = 24;
    /// Size of the corner that takes the opening taps, as a fraction of the screen's shorter side.
    static constexpr float kCornerFraction = 0.12f;

    DebugConsoleView() { SetTicks(engine::kTickUpdate); }

    static void Describe(engine::TypeBuilder<DebugConsoleView>& t);

    bool IsShown() const;
    /// The value text shown in an option's row (empty when the row is not on the shown page).
    std::string ShownValue(const std::string& name) const;

    void Update() override;
    void OnDestroy() override;

private:
    struct Row {
        std::string name;
        const void* owner = nullptr;
        engine::Handle<engine::Text> value;
    };

    engine::DebugConsole* Console() const;
    void CheckOpenGesture();
    void Build();
    void Clear();
    void BuildRow(engine::SceneObject& page, int slot, int entryIndex);
    void Refresh(const void* owner, const std::string& name);
    void RefreshAll();

    engine::Handle<engine::SceneObject> m_root;
    std::vector<Row> m_rows;
    int m_page = 0;
    int m_builtVersion = -1;
    int m_listener = 0;
    bool m_dirty = false;
    std::vector<double> m_cornerTaps;  // unscaled times of the recent taps in the corner
};

/// Creates the console's panel object (kept across scenes) once the console has started; does nothing otherwise.
void CreateDebugConsoleView(engine::Runtime& runtime);

}  // namespace Screens::Debug
