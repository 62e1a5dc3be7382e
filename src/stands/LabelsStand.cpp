/*
 * Start notes where each fighter stands and hands the fighters and the UI camera to the
 * StatsManager; each update then moves the fighters around those places and, when one is due, has
 * the first one's label show the message. m_starts runs parallel to m_fighters, so after Start the
 * list must keep its length and order.
 */
#include "stands/LabelsStand.h"

#include <cmath>

#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/time/Runtime.h"
#include "fighters/stats/StatsManager.h"

namespace Fighters::Testing {

void LabelsFighter::Describe(engine::TypeBuilder<LabelsFighter>& t) {
    t.Name("Fighters.Testing.LabelsFighter").Base<Mono::Person::PersonBase>();
    t.Field("m_nickname", &LabelsFighter::m_nickname);
}

LabelsStand::LabelsStand() { SetTicks(engine::kTickUpdate); }

void LabelsStand::Describe(engine::TypeBuilder<LabelsStand>& t) {
    t.Name("Fighters.Testing.LabelsStand").Base<engine::Component>();
    t.Field("m_statsManager", &LabelsStand::m_statsManager);
    t.Field("m_uiCamera", &LabelsStand::m_uiCamera);
    t.Field("m_fighters", &LabelsStand::m_fighters);
    t.Field("m_amplitude", &LabelsStand::m_amplitude);
    t.Field("m_period", &LabelsStand::m_period);
    t.Field("m_messageInterval", &LabelsStand::m_messageInterval);
    t.Field("m_message", &LabelsStand::m_message);
}

void LabelsStand::Start() {
    std::vector<Mono::Person::IStats*> persons;
    for (const auto& handle : m_fighters)
        if (Mono::Person::PersonBase* fighter = handle.Get()) {
            persons.push_back(fighter);
            m_starts.push_back(fighter->GetTransform().Position());
        } else {
            // An empty handle still takes a slot, so that m_starts[i] belongs to fighter i;
            // leaving it out would give later fighters their neighbours' places.
            m_starts.push_back(engine::Vec3(0.0f));
        }
    Mono::Stats::StatsManager* manager = m_statsManager.Get();
    if (!manager) {
        engine::log::Error("LabelsStand on '" + Object().Name() + "': no StatsManager; no labels.");
        return;
    }
    manager->Setup(persons, m_uiCamera.Get());
    m_nextMessage = m_messageInterval;
}

void LabelsStand::Update() {
    m_time += Rt().Time().DeltaTime();
    for (std::size_t i = 0; i < m_fighters.size(); ++i) {
        Mono::Person::PersonBase* fighter = m_fighters[i].Get();
        if (!fighter || m_period <= 0.0f) continue;
        // The phase is shifted by 0.3 of a turn per index. With a period of 4 s, at 1 s fighter 0
        // is a quarter turn in, at full amplitude, while fighter 1 is at 0.55 of a turn, just past
        // the middle on the other side.
        const float phase = (m_time / m_period + 0.3f * static_cast<float>(i)) * 2.0f * 3.14159265f;
        fighter->GetTransform().SetPosition(m_starts[i] + engine::Vec3(m_amplitude * std::sin(phase), 0.0f, 0.0f));
    }
    if (m_messageInterval <= 0.0f || m_time < m_nextMessage) return;
    // Stepping from the due time and not from m_time keeps lateness from adding up: a message due
    // at 3 s and shown at 3.02 s is followed by one due at 6 s. The step comes before the lookups,
    // so a message without a label is dropped and not retried.
    m_nextMessage += m_messageInterval;
    Mono::Stats::StatsManager* manager = m_statsManager.Get();
    Mono::Person::PersonBase* first = m_fighters.empty() ? nullptr : m_fighters.front().Get();
    if (!manager || !first) return;
    if (Mono::Stats::UIStatsController* label = manager->LabelOf(first)) {
        label->ShowMessage(m_message);
        engine::log::Info("LabelsStand: '" + first->Nickname() + "' says '" + m_message + "'");
    }
}

}  // namespace Fighters::Testing
