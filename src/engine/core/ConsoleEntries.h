#pragma once
// The debug console's entries of a described class: simple-typed properties (a getter, and a setter unless the
// entry is read only) and argument-less actions, each under an optional category label. They are declared once,
// in the class's Describe (TypeBuilder::Option / Action), and the console lists them from there.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// A property's value as the console edits it. Enumerations travel as their underlying number.
using ConsoleValue = std::variant<bool, long long, double, std::string>;

enum class ConsoleEntryKind : std::uint8_t { Bool, Int, Double, Text, Enum, Action };

class ConsoleEntryInfo {
public:
    const std::string& Name() const { return m_name; }
    /// Empty: no category.
    const std::string& Category() const { return m_category; }
    ConsoleEntryKind Kind() const { return m_kind; }
    bool IsAction() const { return m_kind == ConsoleEntryKind::Action; }
    bool IsReadOnly() const { return !m_set; }
    /// The names of an enumeration's values, in value order from 0.
    const std::vector<std::string>& EnumNames() const { return m_enumNames; }

    /// `obj` points at the class that declared the entry. Get of an action is false.
    ConsoleValue Get(void* obj) const { return m_get ? m_get(obj) : ConsoleValue(false); }
    /// A value of another alternative is converted (text is parsed; a text that is no number is refused). False
    /// when the entry is read only or the value was refused.
    bool Set(void* obj, const ConsoleValue& value) const;
    void Invoke(void* obj) const {
        if (m_invoke) m_invoke(obj);
    }

private:
    template <class T>
    friend class TypeBuilder;
    friend class ConsoleEntryOptions;

    std::string m_name;
    std::string m_category;
    ConsoleEntryKind m_kind = ConsoleEntryKind::Action;
    std::vector<std::string> m_enumNames;
    std::function<ConsoleValue(void*)> m_get;
    std::function<void(void*, const ConsoleValue&)> m_set;
    std::function<void(void*)> m_invoke;
};

/// Returned by TypeBuilder::Option and Action to label the entry just added.
class ConsoleEntryOptions {
public:
    ConsoleEntryOptions& Category(std::string_view category) {
        (*m_entries)[m_index].m_category = category;
        return *this;
    }
    ConsoleEntryOptions& EnumNames(std::vector<std::string> names) {
        (*m_entries)[m_index].m_enumNames = std::move(names);
        return *this;
    }

private:
    template <class T>
    friend class TypeBuilder;
    ConsoleEntryOptions(std::vector<ConsoleEntryInfo>& entries, std::size_t index) : m_entries(&entries), m_index(index) {}

    std::vector<ConsoleEntryInfo>* m_entries;
    std::size_t m_index;
};

namespace detail {

/// The number a console value stands for; false for a text that is no number.
bool ConsoleNumber(const ConsoleValue& value, double& out);
std::string ConsoleText(const ConsoleValue& value);

}  // namespace detail

}  // namespace engine
