#pragma once
// An analytics event: a snake_case name and its named parameters.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Korvo::Core::Platform::Analytics {

/// A parameter value: a string or a number (or a bool).
class AnalyticsValue {
public:
    using Value = std::variant<std::string, std::int64_t, std::uint64_t, float, double, bool>;

    AnalyticsValue(const char* v) : m_value(std::string(v ? v : "")) {}
    AnalyticsValue(std::string v) : m_value(std::move(v)) {}
    AnalyticsValue(std::string_view v) : m_value(std::string(v)) {}
    AnalyticsValue(int v) : m_value(std::int64_t{v}) {}
    AnalyticsValue(long v) : m_value(std::int64_t{v}) {}
    AnalyticsValue(long long v) : m_value(std::int64_t{v}) {}
    AnalyticsValue(unsigned v) : m_value(std::uint64_t{v}) {}
    AnalyticsValue(unsigned long v) : m_value(std::uint64_t{v}) {}
    AnalyticsValue(unsigned long long v) : m_value(std::uint64_t{v}) {}
    AnalyticsValue(float v) : m_value(v) {}
    AnalyticsValue(double v) : m_value(v) {}
    AnalyticsValue(bool v) : m_value(v) {}

    const Value& Get() const { return m_value; }
    /// The value's text: strings as they are, numbers in the invariant culture at their own precision
    /// ("12", "0.5"), bools as "True" / "False".
    std::string ToString() const;

    friend bool operator==(const AnalyticsValue& a, const AnalyticsValue& b) = default;

private:
    Value m_value;
};

/// Parameter names with their values, in the order they were added; names are unique.
class AnalyticsParameters {
public:
    using Entry = std::pair<std::string, AnalyticsValue>;

    /// Adding a name that is already present is a programming error: throws std::invalid_argument.
    void Add(std::string name, AnalyticsValue value);
    /// Adds, or replaces the value of an existing name in place (what parameter fillers use).
    void Set(std::string name, AnalyticsValue value);
    /// nullptr when the name is absent.
    const AnalyticsValue* Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }

    std::size_t Size() const { return m_entries.size(); }
    bool Empty() const { return m_entries.empty(); }
    std::vector<Entry>::const_iterator begin() const { return m_entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return m_entries.end(); }

private:
    std::vector<Entry> m_entries;
};

/// A value type; copies share the one parameter dictionary, so a parameter added through any copy is seen by
/// all of them.
class AnalyticsEvent {
public:
    /// An event with an empty parameter dictionary.
    explicit AnalyticsEvent(std::string name);

    const std::string& Name() const { return m_name; }
    const AnalyticsParameters& Parameters() const { return *m_parameters; }

    /// Adds the pair and returns the event, so calls chain. A name already present throws std::invalid_argument.
    AnalyticsEvent AddParameter(std::string parameterName, AnalyticsValue value);
    /// `name ("p1": "v1", "p2": "v2")`; without parameters `name ()`.
    std::string ToString() const;

private:
    std::string m_name;
    std::shared_ptr<AnalyticsParameters> m_parameters;
};

}  // namespace Korvo::Core::Platform::Analytics
