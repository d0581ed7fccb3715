#pragma once

#include <string_view>
#include <utility>

namespace Orvane::Nrbf {

// How a record type is stored: specialised once per record with
//   static constexpr std::string_view TypeName;  the full .NET type name
//   static constexpr bool IsValue;               written inline in its arrays (a .NET struct)
//   static constexpr auto Members;               a tuple of Field/Property in stored order
template <class T> struct RecordLayout;

template <class T>
concept Record = requires {
    RecordLayout<T>::TypeName;
};

// A stored member that is a public field.
template <class T, class M> struct Field {
    using Owner = T;
    using Type = M;
    std::string_view name;
    M T::*member;

    const M& Get(const T& object) const { return object.*member; }
    void Set(T& object, M&& value) const { object.*member = std::move(value); }
};

// A stored member behind an accessor pair (a field that the record keeps read-only).
template <class T, class M> struct Property {
    using Owner = T;
    using Type = M;
    std::string_view name;
    M (T::*get)() const;
    void (T::*set)(M);

    M Get(const T& object) const { return (object.*get)(); }
    void Set(T& object, M&& value) const { (object.*set)(std::move(value)); }
};

// Spelled out for compilers without deduction for aggregates.
template <class T, class M> Field(std::string_view, M T::*) -> Field<T, M>;
template <class T, class M> Property(std::string_view, M (T::*)() const, void (T::*)(M)) -> Property<T, M>;

} // namespace Orvane::Nrbf
