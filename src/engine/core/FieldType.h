#pragma once
// Type-erased descriptors of serialized member types, used by the generic walkers (JSON readers and writers,
// component cloning, remote config). Built once per C++ type through FieldTypeTrait and never freed.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

class TypeInfo;
template <class T>
class TypeBuilder;
template <class T>
const TypeInfo& TypeOf();

/// A class that opts into the type registry with `static void Describe(engine::TypeBuilder<T>& t)`.
template <class T>
concept Described = std::is_class_v<T> && requires(TypeBuilder<T>& t) { T::Describe(t); };

enum class FieldKind { Bool, Int, Float, String, Enum, Vec2, Vec3, Vec4, Quat, List, Object, Pointer, Custom };

/// One named value of an enum.
struct EnumName {
    std::int64_t value;
    std::string_view name;
};

/// Names of E's values for readers and writers that use them. Specialise with
/// `static std::span<const EnumName> Get()`; the default has none.
template <class E>
struct EnumNames {
    static std::span<const EnumName> Get() { return {}; }
};

/// Describes one C++ value type. Every `void*` argument points at a value of that type (the member itself).
/// Vec2, Vec3, Vec4 and Quat values are glm::vec2, glm::vec3, glm::vec4 and glm::quat: cast and use them.
/// Calling an operation meant for another kind reads zero, false, empty or null and writes nothing.
class FieldType {
public:
    virtual ~FieldType() = default;
    FieldType(const FieldType&) = delete;
    FieldType& operator=(const FieldType&) = delete;

    FieldKind Kind() const { return m_kind; }
    /// sizeof the value in bytes: the integer width for Int and Enum, 4 or 8 for Float.
    std::size_t ByteSize() const { return m_byteSize; }
    /// True for signed Int and for Enum over a signed integer; false for every other kind.
    bool IsSigned() const { return m_isSigned; }

    /// Int, Enum: the value widened to 64 bits; an unsigned 64-bit value comes back as its bit pattern.
    virtual std::int64_t GetInt64(const void* value) const;
    /// Int, Enum: stores `v` converted to the member's width; range checks are the caller's.
    virtual void SetInt64(void* value, std::int64_t v) const;
    /// Float.
    virtual double GetDouble(const void* value) const;
    virtual void SetDouble(void* value, double v) const;
    /// Bool.
    virtual bool GetBool(const void* value) const;
    virtual void SetBool(void* value, bool v) const;
    /// String (std::string); the view is valid while the value lives unchanged.
    virtual std::string_view GetString(const void* value) const;
    virtual void SetString(void* value, std::string_view v) const;

    /// Enum: the names table from EnumNames<E>; empty when the enum has none.
    virtual std::span<const EnumName> EnumNames() const;

    /// List (std::vector<E>): the element type; nullptr for other kinds.
    virtual const FieldType* Element() const;
    virtual std::size_t Size(const void* list) const;
    /// Grows with default-constructed elements or shrinks from the back.
    virtual void Resize(void* list, std::size_t count) const;
    /// The element at `index` (which must be below Size).
    void* At(void* list, std::size_t index) const { return const_cast<void*>(ElementAt(list, index)); }
    const void* At(const void* list, std::size_t index) const { return ElementAt(list, index); }

    /// Object: the class held by value. Pointer: the declared pointee class B. nullptr for other kinds.
    virtual const TypeInfo* ObjectType() const;

    /// Pointer (std::unique_ptr<B>, std::shared_ptr<B>): the pointee as a B*, nullptr when empty.
    void* GetPointee(void* ptr) const { return const_cast<void*>(Pointee(ptr)); }
    const void* GetPointee(const void* ptr) const { return Pointee(ptr); }
    /// Pointer: the pointee as a pointer to its run-time class (the class PointeeType describes).
    void* GetDynamicPointee(void* ptr) const { return const_cast<void*>(DynamicPointee(ptr)); }
    const void* GetDynamicPointee(const void* ptr) const { return DynamicPointee(ptr); }
    /// Pointer: the registered run-time class of the pointee; nullptr when empty or when that class was never
    /// registered (TypeOf was not called for it).
    virtual const TypeInfo* PointeeType(const void* ptr) const;
    /// Pointer: takes ownership of `newObjAsB` (a B*, or nullptr to clear) and releases the old pointee.
    virtual void Reset(void* ptr, void* newObjAsB) const;

    /// Value copy from `src` to `dst`. Lists copy element by element, Objects field by field (the registered
    /// fields only), Pointers deeply: a new object of the pointee's run-time class is created through the
    /// registry and its fields copied, so a copy never shares a pointee (an unregistered or non-creatable
    /// pointee class logs an error and leaves `dst` empty).
    virtual void Copy(void* dst, const void* src) const = 0;

protected:
    FieldType(FieldKind kind, std::size_t byteSize, bool isSigned = false)
        : m_kind(kind), m_byteSize(byteSize), m_isSigned(isSigned) {}

    virtual const void* ElementAt(const void* list, std::size_t index) const;
    virtual const void* Pointee(const void* ptr) const;
    virtual const void* DynamicPointee(const void* ptr) const;

private:
    FieldKind m_kind;
    std::size_t m_byteSize;
    bool m_isSigned;
};

/// Maps a member type to its FieldType. Specialise (partially where useful) in the header of a wrapper type to
/// give it a descriptor, usually of kind Custom:
/// `template <class T> struct FieldTypeTrait<ReactiveProperty<T>> { static const FieldType& Get(); };`
template <class V>
struct FieldTypeTrait;

/// The descriptor of member type V (built on first use, lives for the process).
template <class V>
const FieldType& FieldTypeOf() {
    return FieldTypeTrait<V>::Get();
}

namespace detail {

// Out-of-line helpers, so this header needs TypeInfo only as a name.
void CopyObjectFields(const TypeInfo& type, void* dst, const void* src);
/// A deep copy of `src` (pointing at an object of run-time class `dynamicType`) returned as a `declared`*, or
/// nullptr after logging when the run-time class is unregistered or cannot be created.
void* ClonePointee(const TypeInfo& declared, std::type_index dynamicType, const void* src);
const TypeInfo* FindRegisteredType(std::type_index type);

template <class>
inline constexpr bool kAlwaysFalse = false;

class BoolFieldType final : public FieldType {
public:
    BoolFieldType() : FieldType(FieldKind::Bool, sizeof(bool)) {}
    bool GetBool(const void* value) const override { return *static_cast<const bool*>(value); }
    void SetBool(void* value, bool v) const override { *static_cast<bool*>(value) = v; }
    void Copy(void* dst, const void* src) const override { *static_cast<bool*>(dst) = *static_cast<const bool*>(src); }
};

template <class I>
class IntFieldType final : public FieldType {
public:
    IntFieldType() : FieldType(FieldKind::Int, sizeof(I), std::is_signed_v<I>) {}
    std::int64_t GetInt64(const void* value) const override {
        return static_cast<std::int64_t>(*static_cast<const I*>(value));
    }
    void SetInt64(void* value, std::int64_t v) const override { *static_cast<I*>(value) = static_cast<I>(v); }
    void Copy(void* dst, const void* src) const override { *static_cast<I*>(dst) = *static_cast<const I*>(src); }
};

template <class F>
class FloatFieldType final : public FieldType {
public:
    FloatFieldType() : FieldType(FieldKind::Float, sizeof(F)) {}
    double GetDouble(const void* value) const override { return static_cast<double>(*static_cast<const F*>(value)); }
    void SetDouble(void* value, double v) const override { *static_cast<F*>(value) = static_cast<F>(v); }
    void Copy(void* dst, const void* src) const override { *static_cast<F*>(dst) = *static_cast<const F*>(src); }
};

class StringFieldType final : public FieldType {
public:
    StringFieldType() : FieldType(FieldKind::String, sizeof(std::string)) {}
    std::string_view GetString(const void* value) const override { return *static_cast<const std::string*>(value); }
    void SetString(void* value, std::string_view v) const override { static_cast<std::string*>(value)->assign(v); }
    void Copy(void* dst, const void* src) const override {
        *static_cast<std::string*>(dst) = *static_cast<const std::string*>(src);
    }
};

template <class E>
class EnumFieldType final : public FieldType {
    using U = std::underlying_type_t<E>;

public:
    EnumFieldType() : FieldType(FieldKind::Enum, sizeof(E), std::is_signed_v<U>) {}
    std::int64_t GetInt64(const void* value) const override {
        return static_cast<std::int64_t>(static_cast<U>(*static_cast<const E*>(value)));
    }
    void SetInt64(void* value, std::int64_t v) const override { *static_cast<E*>(value) = static_cast<E>(static_cast<U>(v)); }
    std::span<const EnumName> EnumNames() const override { return ::engine::EnumNames<E>::Get(); }
    void Copy(void* dst, const void* src) const override { *static_cast<E*>(dst) = *static_cast<const E*>(src); }
};

/// glm vectors and quaternions: plain values the walkers cast to.
template <class V, FieldKind K>
class PlainFieldType final : public FieldType {
public:
    PlainFieldType() : FieldType(K, sizeof(V)) {}
    void Copy(void* dst, const void* src) const override { *static_cast<V*>(dst) = *static_cast<const V*>(src); }
};

template <class E>
class ListFieldType final : public FieldType {
    static_assert(!std::is_same_v<E, bool>,
                  "std::vector<bool> has no addressable elements; store a std::vector<std::uint8_t> instead");
    using List = std::vector<E>;

public:
    ListFieldType() : FieldType(FieldKind::List, sizeof(List)) {}
    const FieldType* Element() const override { return &FieldTypeOf<E>(); }
    std::size_t Size(const void* list) const override { return static_cast<const List*>(list)->size(); }
    void Resize(void* list, std::size_t count) const override { static_cast<List*>(list)->resize(count); }
    void Copy(void* dst, const void* src) const override {
        if (dst == src) return;
        auto& to = *static_cast<List*>(dst);
        const auto& from = *static_cast<const List*>(src);
        to.resize(from.size());
        const FieldType& element = FieldTypeOf<E>();
        for (std::size_t i = 0; i < from.size(); ++i) element.Copy(&to[i], &from[i]);
    }

protected:
    const void* ElementAt(const void* list, std::size_t index) const override {
        return &(*static_cast<const List*>(list))[index];
    }
};

template <class V>
class ObjectFieldType final : public FieldType {
public:
    ObjectFieldType() : FieldType(FieldKind::Object, sizeof(V)) {}
    // Resolved on use: a class may hold a list of itself, and its TypeInfo is still being built then.
    const TypeInfo* ObjectType() const override { return &TypeOf<V>(); }
    void Copy(void* dst, const void* src) const override {
        if (dst != src) CopyObjectFields(TypeOf<V>(), dst, src);
    }
};

/// P is std::unique_ptr<B> or std::shared_ptr<B>.
template <class P, class B>
class PointerFieldType final : public FieldType {
    static_assert(!std::is_polymorphic_v<B> || std::has_virtual_destructor_v<B>,
                  "a polymorphic pointee class needs a virtual destructor: the pointer deletes derived objects as B");

public:
    PointerFieldType() : FieldType(FieldKind::Pointer, sizeof(P)) {}
    const TypeInfo* ObjectType() const override { return &TypeOf<B>(); }
    const TypeInfo* PointeeType(const void* ptr) const override {
        const B* p = static_cast<const P*>(ptr)->get();
        if (!p) return nullptr;
        if constexpr (std::is_polymorphic_v<B>) {
            if (typeid(*p) != typeid(B)) return FindRegisteredType(typeid(*p));
        }
        return &TypeOf<B>();
    }
    void Reset(void* ptr, void* newObjAsB) const override { static_cast<P*>(ptr)->reset(static_cast<B*>(newObjAsB)); }
    void Copy(void* dst, const void* src) const override {
        if (dst == src) return;
        const B* p = static_cast<const P*>(src)->get();
        if (!p) {
            static_cast<P*>(dst)->reset();
            return;
        }
        std::type_index dynamicType = typeid(B);
        if constexpr (std::is_polymorphic_v<B>) dynamicType = typeid(*p);
        Reset(dst, ClonePointee(TypeOf<B>(), dynamicType, DynamicPointee(src)));
    }

protected:
    const void* Pointee(const void* ptr) const override { return static_cast<const P*>(ptr)->get(); }
    const void* DynamicPointee(const void* ptr) const override {
        const B* p = static_cast<const P*>(ptr)->get();
        if constexpr (std::is_polymorphic_v<B>) {
            return p ? dynamic_cast<const void*>(p) : nullptr;
        } else {
            return p;
        }
    }
};

template <class V>
const FieldType& BuiltinFieldType() {
    static_assert(!std::is_const_v<V> && !std::is_volatile_v<V>, "serialized members must be plain, writable values");
    if constexpr (std::is_same_v<V, bool>) {
        static const BoolFieldType type;
        return type;
    } else if constexpr (std::is_integral_v<V>) {
        static const IntFieldType<V> type;
        return type;
    } else if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double>) {
        static const FloatFieldType<V> type;
        return type;
    } else if constexpr (std::is_enum_v<V>) {
        static const EnumFieldType<V> type;
        return type;
    } else if constexpr (std::is_same_v<V, std::string>) {
        static const StringFieldType type;
        return type;
    } else if constexpr (std::is_same_v<V, glm::vec2>) {
        static const PlainFieldType<V, FieldKind::Vec2> type;
        return type;
    } else if constexpr (std::is_same_v<V, glm::vec3>) {
        static const PlainFieldType<V, FieldKind::Vec3> type;
        return type;
    } else if constexpr (std::is_same_v<V, glm::vec4>) {
        static const PlainFieldType<V, FieldKind::Vec4> type;
        return type;
    } else if constexpr (std::is_same_v<V, glm::quat>) {
        static const PlainFieldType<V, FieldKind::Quat> type;
        return type;
    } else if constexpr (Described<V>) {
        static const ObjectFieldType<V> type;
        return type;
    } else {
        static_assert(kAlwaysFalse<V>,
                      "no FieldType for this member type: describe the class or specialise engine::FieldTypeTrait");
    }
}

}  // namespace detail

/// bool, integers, float, double, enums, std::string, glm::vec2/3/4, glm::quat and described classes by value.
template <class V>
struct FieldTypeTrait {
    static const FieldType& Get() { return detail::BuiltinFieldType<V>(); }
};

/// std::vector<E> of any supported E (nested vectors included).
template <class E>
struct FieldTypeTrait<std::vector<E>> {
    static const FieldType& Get() {
        static const detail::ListFieldType<E> type;
        return type;
    }
};

/// Owning pointers to a described class (or anything derived from it).
template <class B>
struct FieldTypeTrait<std::unique_ptr<B>> {
    static_assert(Described<B>, "std::unique_ptr fields need a described pointee class");
    static const FieldType& Get() {
        static const detail::PointerFieldType<std::unique_ptr<B>, B> type;
        return type;
    }
};

template <class B>
struct FieldTypeTrait<std::shared_ptr<B>> {
    static_assert(Described<B>, "std::shared_ptr fields need a described pointee class");
    static const FieldType& Get() {
        static const detail::PointerFieldType<std::shared_ptr<B>, B> type;
        return type;
    }
};

}  // namespace engine
