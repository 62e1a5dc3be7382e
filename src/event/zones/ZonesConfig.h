#pragma once
// The zones of the main game's levels: consecutive runs of levels that share a look (a cell gradient, icons, an
// environment scene), the levels that carry a label, and the label sprites in each look of a level cell. The
// last zone may be endless: it then reaches ten levels past any level index asked for, so every index past the
// finite zones falls into it.
#include <span>
#include <string>
#include <vector>

#include "engine/core/FieldType.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Gradient.h"
#include "framework/remote/RemoteConfig.h"

namespace Modules::Core::Modules::Scripts::Model::User {
class User;
}

namespace Korvo::Modules::LevelsZone::UI {

/// The look of a level cell (ZonesWidgetLevelCell::Flag): a passed level, the current one or a coming one.
enum class ZonesWidgetLevelCellFlag : int { Prev = 0, Current = 1, Next = 2 };

}  // namespace Korvo::Modules::LevelsZone::UI

namespace Korvo::Modules::LevelsZone::Configs {

class ZonesConfig : public Korvo::Core::RemoteConfigs::RemoteConfig {
public:
    /// Levels an endless zone reaches past the level index asked for.
    static constexpr int ENDLESS_LEVELS_COUNT_OFFSET = 10;

    class ZoneItem {
    public:
        bool IsEndless = false;     ///< spans the asked level index + ENDLESS_LEVELS_COUNT_OFFSET levels
        int LevelsCount = 0;        ///< a finite zone's levels; every zone's for GetZoneByIndex and SumLevels
        std::string PrevIconSprite;  ///< sprite of the zone cell while this is the current zone
        std::string NextIconSprite;  ///< sprite of the zone cell while this is the next zone
        engine::Gradient CellBgGradient;  ///< background of the zone's cells
        std::string EnvironmentSceneName;

        /// First and last level index of the zone, as the last look-up that answered it found them.
        int MinLevelIndex() const { return m_minLevelIndex; }
        int MaxLevelIndex() const { return m_maxLevelIndex; }
        void SetLevelRange(int minLevelIndex, int maxLevelIndex) {
            m_minLevelIndex = minLevelIndex;
            m_maxLevelIndex = maxLevelIndex;
        }

        /// "[ZoneItem LevelsCount=5 MinLevelIndex=0 MaxLevelIndex=4 CellBgGradient=...]", the gradient as ten
        /// letters i, letter k coloured "<color=#RRGGBBAA>i</color>" with the gradient at k x 0.1.
        std::string ToString() const;

        static void Describe(engine::TypeBuilder<ZoneItem>& t);

    private:
        int m_minLevelIndex = 0;
        int m_maxLevelIndex = 0;
    };

    class ZoneFlag {
    public:
        /// The label kinds: the index into each flag sprite list.
        enum class SpritesFlag : int { Bonus = 0, Task_Party = 1, Task_Date = 2, Task_Office = 3 };

        std::string LevelId;  ///< a level id of the game's level list
        SpritesFlag SpriteFlag = SpritesFlag::Bonus;

        static void Describe(engine::TypeBuilder<ZoneFlag>& t);
    };

    using Flag = UI::ZonesWidgetLevelCellFlag;

    virtual ~ZonesConfig() = default;

    /// The zone that holds `levelIndex` (a negative index falls into the first zone), its MinLevelIndex and
    /// MaxLevelIndex set from this look-up. Null, with an error in the log, without zones or past the finite
    /// zones when there is no endless one.
    ZoneItem* GetZoneItem(int levelIndex);
    /// The zone after the one of `levelIndex`; m_lastZoneItem without zones.
    ZoneItem* GetNextZoneItem(int levelIndex);
    /// The zone after `currentZoneItem` (after the last comes the first; an unknown or null one gives the
    /// first); m_lastZoneItem without zones.
    ZoneItem* GetNextZoneItem(const ZoneItem* currentZoneItem);
    /// Zone number `zoneIndex` with its level range counted by every zone's LevelsCount (endless ones too).
    /// Null for a negative index, and with an error in the log past the last zone.
    ZoneItem* GetZoneByIndex(int zoneIndex);
    /// The label sprite of level `levelNumber` (compared with ZoneFlag.LevelId: callers pass a level id) in the
    /// look `flag`, from the first ZoneFlag that names it. Null for an unlabelled level, and with an error when
    /// the look's sprite list is too short. A value outside Flag throws std::out_of_range (a programming error).
    const std::string* GetFlag(const std::string& levelNumber, Flag flag) const;

    const std::vector<ZoneFlag>& ZoneFlags() const { return m_zoneFlag; }
    const std::vector<ZoneFlag>& GetZoneFlags() const { return m_zoneFlag; }
    /// The total of the zones' LevelsCount, kept once computed (a total of 0 is computed again on every read).
    int SumLevels() const;
    /// EnvironmentSceneName of the player's current level's zone; empty when there is no zone (or no profile).
    std::string GetEnvironmentSceneName();
    /// Writes the JSON text of m_zoneFlag to the info log (an authoring aid; the game never calls it).
    void ToJson() const;

    const std::vector<ZoneItem>& ZoneItems() const { return m_zoneItems; }

    static void Describe(engine::TypeBuilder<ZonesConfig>& t);

    ZoneItem m_lastZoneItem;
    std::vector<ZoneItem> m_zoneItems;
    std::vector<ZoneFlag> m_zoneFlag;
    std::vector<std::string> m_prevFlags;     ///< sprite names by SpritesFlag, the passed-level look
    std::vector<std::string> m_currentFlags;  ///< the current-level look
    std::vector<std::string> m_nextFlags;     ///< the coming-level look

private:
    ::Modules::Core::Modules::Scripts::Model::User::User* m_user = nullptr;  // injected when bound
    mutable int m_sumLevels = 0;
};

}  // namespace Korvo::Modules::LevelsZone::Configs

template <>
struct engine::EnumNames<Korvo::Modules::LevelsZone::Configs::ZonesConfig::ZoneFlag::SpritesFlag> {
    static std::span<const EnumName> Get();
};
