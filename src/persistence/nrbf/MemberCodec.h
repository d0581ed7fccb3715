/*
 * Writes save records to the binary stream and rebuilds them from a parsed graph, both driven by
 * the member list in RecordLayout. WriteRecord puts out a type's layout the first time it appears,
 * then passes each member to its codec. Arrays and sub-records leave only a reference in their
 * owner and are queued in the Writer with the function that will write them. On reading,
 * BuildRecord walks the same list, and the codecs ask the Builder for an object or primitive of
 * the kind they expect. Member order therefore ties the two directions together.
 */
#pragma once

#include "core/Currency.h"
#include "persistence/nrbf/Builder.h"
#include "persistence/nrbf/NrbfWriter.h"
#include "persistence/nrbf/RecordLayout.h"
#include "persistence/nrbf/SaveLayouts.h"

#include <cstring>
#include <fmt/format.h>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

// How each kind of member is written and read: one codec per C++ member type, one template body
// for every record type.
namespace Orvane::Nrbf {

// Declared without a body, so a record member whose type has no codec below stops the build
// instead of being written in some default form.
template <class M> struct MemberCodec;

// Declared ahead of the codecs because the two call each other: codecs write and read nested
// records, and records go through the codecs of their members.
template <Record T> void WriteRecord(Writer& w, int32_t id, const T& object);
template <Record T> void BuildRecord(Builder& b, Node& node, T& out);
template <Record T> std::shared_ptr<T> ReadRecord(Builder& b, const Value& value, const Where& where);

// Gives WriteRecord the untyped signature that the queue takes. The cast holds only because the
// codecs queue this instance together with a pointer to the same record type.
template <Record T> void WriteQueuedRecord(Writer& w, int32_t id, const void* object) {
    WriteRecord(w, id, *static_cast<const T*>(object));
}

template <class M, PrimitiveType P> struct PrimitiveCodec {
    static constexpr BinaryType Binary = BinaryType::Primitive;
    static constexpr PrimitiveType Primitive = P;
    static void WriteInfo(Writer& w, int32_t) { w.Byte(uint8_t(P)); }
    // Puts out the bare value with no tag, which lets array elements share it with single members.
    // A type other than Boolean or Single takes the Int32 branch.
    static void WriteRaw(Writer& w, M v) {
        if constexpr (P == PrimitiveType::Boolean)
            w.Bool(v);
        else if constexpr (P == PrimitiveType::Single)
            w.Float(v);
        else
            w.Int32(v);
    }
    static void Write(Writer& w, M v) { WriteRaw(w, v); }
    // The parsed value arrives as 64 raw bits, of which a float or an int uses the low 32. For a
    // float, 0x3F800000 is copied bit for bit and gives 1.0, where a numeric conversion would give
    // 1065353216; for an int, 0xFFFFFFFF gives -1.
    static M FromBits(uint64_t bits) {
        if constexpr (P == PrimitiveType::Boolean) {
            return bits != 0;
        } else if constexpr (P == PrimitiveType::Single) {
            auto u = uint32_t(bits);
            float f;
            std::memcpy(&f, &u, sizeof f);
            return f;
        } else {
            return int32_t(uint32_t(bits));
        }
    }
    static void Read(Builder& b, const Value& v, M& out, const Where& where) {
        out = FromBits(b.Primitive(v, P, where));
    }
};

template <> struct MemberCodec<int32_t> : PrimitiveCodec<int32_t, PrimitiveType::Int32> {};
template <> struct MemberCodec<bool> : PrimitiveCodec<bool, PrimitiveType::Boolean> {};
template <> struct MemberCodec<float> : PrimitiveCodec<float, PrimitiveType::Single> {};

template <> struct MemberCodec<std::string> {
    static constexpr BinaryType Binary = BinaryType::String;
    static constexpr PrimitiveType Primitive = PrimitiveType::None;
    // The String type says all there is to say about the member, so nothing is added to the layout
    // for it.
    static void WriteInfo(Writer&, int32_t) {}
    static void Write(Writer& w, const std::string& s) { w.InlineString(s); }
    // A null text reads as an empty one: the game has no use for the difference.
    static void Read(Builder& b, const Value& v, std::string& out, const Where& where) {
        if (v.kind == Value::Kind::Null)
            out.clear();
        else
            out = b.Object(v, Node::Kind::String, where).text;
    }
};

// int[] and bool[]: ArraySinglePrimitive records, written after their owner.
template <class E> struct MemberCodec<std::vector<E>> {
    using Element = MemberCodec<E>;
    static constexpr BinaryType Binary = BinaryType::PrimitiveArray;
    static constexpr PrimitiveType Primitive = Element::Primitive;
    static void WriteInfo(Writer& w, int32_t) { w.Byte(uint8_t(Primitive)); }
    // One element type stands in the header for the whole array, so the elements follow as bare
    // values. The object must be the very vector type that Write queued, as the cast cannot check
    // it.
    static void WriteArray(Writer& w, int32_t id, const void* object) {
        const auto& values = *static_cast<const std::vector<E>*>(object);
        w.Record(RecordType::ArraySinglePrimitive);
        w.Int32(id);
        w.Int32(int32_t(values.size()));
        w.Byte(uint8_t(Primitive));
        for (E v : values)
            Element::WriteRaw(w, v);
    }
    // The vector's address is queued, not its contents, so the owning record must stay alive and
    // unchanged until the queue has been written. An empty vector is queued too and becomes an
    // array of length 0, not a null.
    static void Write(Writer& w, const std::vector<E>& values) {
        w.Reference(w.Enqueue(&values, &WriteArray));
    }
    // A null array reads as an empty one.
    static void Read(Builder& b, const Value& v, std::vector<E>& out, const Where& where) {
        out.clear();
        if (v.kind == Value::Kind::Null) return;
        Node& array = b.Object(v, Node::Kind::Array, where);
        out.reserve(array.count);
        for (const Value& e : b.graph.Values(array))
            out.push_back(Element::FromBits(b.Primitive(e, Primitive, where)));
    }
};

// A BinaryArray of class elements; the elements follow in the array record.
inline void WriteClassArrayHeader(Writer& w, int32_t id, size_t length, std::string_view elementType) {
    // Describes a one-dimensional array and stops before its elements. The caller must follow it
    // with entries for exactly that length, where a run of nulls counts for as many elements as it
    // spans.
    w.Record(RecordType::BinaryArray);
    w.Int32(id);
    w.Byte(uint8_t(BinaryArrayType::Single));
    w.Int32(1);
    w.Int32(int32_t(length));
    w.Byte(uint8_t(BinaryType::Class));
    w.String(elementType);
    w.Int32(w.Library());
}

template <Record R> struct MemberCodec<std::shared_ptr<R>> {
    static constexpr BinaryType Binary = BinaryType::Class;
    static constexpr PrimitiveType Primitive = PrimitiveType::None;
    static void WriteInfo(Writer& w, int32_t library) {
        w.String(RecordLayout<R>::TypeName);
        w.Int32(library);
    }
    // A null pointer is written as a null but read back as a default record, so the difference
    // between the two is lost in a round trip.
    static void Write(Writer& w, const std::shared_ptr<R>& record) {
        if (!record)
            w.Record(RecordType::ObjectNull);
        else
            w.Reference(w.EnqueueShared(record.get(), &WriteQueuedRecord<R>));
    }
    // A null sub-record reads as a default one, so that no consumer meets a null.
    static void Read(Builder& b, const Value& v, std::shared_ptr<R>& out, const Where& where) {
        out = ReadRecord<R>(b, v, where);
        if (!out) out = std::make_shared<R>();
    }
};

// Arrays of records: elements are references to records written later.
template <Record R> struct MemberCodec<std::vector<std::shared_ptr<R>>> {
    static constexpr BinaryType Binary = BinaryType::Class;
    static constexpr PrimitiveType Primitive = PrimitiveType::None;
    // The layout names the member's type with "[]" at the end, while the array record itself,
    // written by WriteClassArrayHeader, names the bare element type.
    static void WriteInfo(Writer& w, int32_t library) {
        w.String(RecordLayout<R>::TypeName, "[]");
        w.Int32(library);
    }
    static void WriteArray(Writer& w, int32_t id, const void* object) {
        const auto& records = *static_cast<const std::vector<std::shared_ptr<R>>*>(object);
        WriteClassArrayHeader(w, id, records.size(), RecordLayout<R>::TypeName);
        // The step depends on the element: a record advances by one, a stretch of nulls by its
        // whole length. For {A, null, null, B} it writes a reference to A, finds the run from 1 to
        // 3, writes Nulls(2), and goes on at 3 with B.
        for (size_t i = 0; i < records.size();) {
            if (records[i]) {
                w.Reference(w.EnqueueShared(records[i].get(), &WriteQueuedRecord<R>));
                ++i;
                continue;
            }
            size_t run = i;
            while (run < records.size() && !records[run])
                ++run;
            w.Nulls(int32_t(run - i));
            i = run;
        }
    }
    static void Write(Writer& w, const std::vector<std::shared_ptr<R>>& records) {
        w.Reference(w.Enqueue(&records, &WriteArray));
    }
    // Null elements are dropped: a record that is not there has nothing to restore.
    static void Read(Builder& b, const Value& v, std::vector<std::shared_ptr<R>>& out, const Where& where) {
        out.clear();
        if (v.kind == Value::Kind::Null) return;
        Node& array = b.Object(v, Node::Kind::Array, where);
        out.reserve(array.count);
        // Dropping nulls moves later records forward, so an index in the result need not be the
        // index in the file: {A, null, B} reads as two records with B at 1.
        for (const Value& e : b.graph.Values(array))
            if (auto record = ReadRecord<R>(b, e, where)) out.push_back(std::move(record));
    }
};

// Arrays of structs: elements written inline, the first with its type's layout.
template <Record V>
requires(RecordLayout<V>::IsValue) struct MemberCodec<std::vector<V>> {
    static constexpr BinaryType Binary = BinaryType::Class;
    static constexpr PrimitiveType Primitive = PrimitiveType::None;
    static void WriteInfo(Writer& w, int32_t library) {
        w.String(RecordLayout<V>::TypeName, "[]");
        w.Int32(library);
    }
    static void WriteArray(Writer& w, int32_t id, const void* object) {
        const auto& values = *static_cast<const std::vector<V>*>(object);
        WriteClassArrayHeader(w, id, values.size(), RecordLayout<V>::TypeName);
        // Each element is a full record with a fresh id, written negated. If NextId gives 12 and
        // then 13 for a type not yet seen, the first element has id -12 and carries the layout,
        // and the second has id -13 and only points to -12 for it.
        for (const V& v : values)
            WriteRecord(w, -w.NextId(), v);
    }
    static void Write(Writer& w, const std::vector<V>& values) {
        w.Reference(w.Enqueue(&values, &WriteArray));
    }
    // A struct has no null state, so a null element fails the read instead of being dropped as in
    // arrays of records. Elements are built by value, without the Building and Built states that
    // ReadRecord keeps for shared objects. The currency codec uses this reader too.
    static V ReadElement(Builder& b, const Value& e, const Where& where) {
        if (e.kind == Value::Kind::Null) b.Fail(where, "null element in an array of structs");
        Node& node = b.Object(e, Node::Kind::Class, where);
        if (node.type->name != RecordLayout<V>::TypeName)
            b.Fail(where,
                   fmt::format("element is {}, expected {}", node.type->name, RecordLayout<V>::TypeName));
        V v;
        BuildRecord(b, node, v);
        return v;
    }
    static void Read(Builder& b, const Value& v, std::vector<V>& out, const Where& where) {
        out.clear();
        if (v.kind == Value::Kind::Null) return;
        Node& array = b.Object(v, Node::Kind::Array, where);
        out.reserve(array.count);
        for (const Value& e : b.graph.Values(array))
            out.push_back(ReadElement(b, e, where));
    }
};

// Currency[]: written as .NET does, one boxed enumeration value per element. Read from that form,
// from plain Int32 elements too. A value outside the enumeration is read as it is: it stands for
// one pickup, which the level leaves out when it restores them, and must not cost the rest of
// the file.
template <> struct MemberCodec<std::vector<Currency>> {
    using Boxes = MemberCodec<std::vector<CurrencyBox>>;
    static constexpr BinaryType Binary = BinaryType::Class;
    static constexpr PrimitiveType Primitive = PrimitiveType::None;
    // Taking the type name from the box codec keeps the layout in step with the array header
    // below, which names the same box type.
    static void WriteInfo(Writer& w, int32_t library) { Boxes::WriteInfo(w, library); }
    static void WriteArray(Writer& w, int32_t id, const void* object) {
        const auto& values = *static_cast<const std::vector<Currency>*>(object);
        WriteClassArrayHeader(w, id, values.size(), RecordLayout<CurrencyBox>::TypeName);
        for (Currency c : values)
            WriteRecord(w, -w.NextId(), CurrencyBox{int32_t(c)});
    }
    static void Write(Writer& w, const std::vector<Currency>& values) {
        w.Reference(w.Enqueue(&values, &WriteArray));
    }
    static void Read(Builder& b, const Value& v, std::vector<Currency>& out, const Where& where) {
        out.clear();
        if (v.kind == Value::Kind::Null) return;
        Node& array = b.Object(v, Node::Kind::Array, where);
        out.reserve(array.count);
        for (const Value& e : b.graph.Values(array)) {
            // The form is chosen per element, so an array may mix both: a plain 2 and a box whose
            // value__ is 2 give the same Currency. A null element goes to ReadElement and fails
            // there.
            int32_t n = e.kind == Value::Kind::Primitive
                            ? MemberCodec<int32_t>::FromBits(b.Primitive(e, PrimitiveType::Int32, where))
                            : Boxes::ReadElement(b, e, where).value__;
            out.push_back(Currency(n));
        }
    }
};

// Writes one record in the short or the long form, then its values. The values come in the order
// of L::Members in both forms, which is what lets the short form leave out names and types.
template <Record T> void WriteRecord(Writer& w, int32_t id, const T& object) {
    using L = RecordLayout<T>;
    constexpr auto& members = L::Members;
    // Zero means that no record of this type has been written yet; otherwise it is the id of the
    // record that carried the layout.
    if (int32_t layout = w.Layout(L::TypeName)) {
        w.Record(RecordType::ClassWithId);
        w.Int32(id);
        w.Int32(layout);
    } else {
        int32_t library = w.Library();
        // Later records of this type name this id as their layout, so it must be the id of the
        // record that is about to spell the layout out.
        w.RememberLayout(L::TypeName, id);
        w.Record(RecordType::ClassWithMembersAndTypes);
        w.Int32(id);
        w.String(L::TypeName);
        w.Int32(int32_t(std::tuple_size_v<std::remove_cvref_t<decltype(members)>>));
        // The format groups the layout by kind of information, not by member, hence three passes
        // over the list. For an int A and a string B the order is: names A and B, types Primitive
        // and String, one extra byte for A and none for B, and last the library.
        std::apply([&](const auto&... m) { (w.String(m.name), ...); }, members);
        std::apply(
            [&](const auto&... m) {
                (w.Byte(uint8_t(MemberCodec<typename std::remove_cvref_t<decltype(m)>::Type>::Binary)), ...);
            },
            members);
        std::apply(
            [&](const auto&... m) {
                (MemberCodec<typename std::remove_cvref_t<decltype(m)>::Type>::WriteInfo(w, library), ...);
            },
            members);
        w.Int32(library);
    }
    std::apply(
        [&](const auto&... m) {
            (MemberCodec<typename std::remove_cvref_t<decltype(m)>::Type>::Write(w, m.Get(object)), ...);
        },
        members);
}

// Takes the node's values by position, so they must already stand in the order of L::Members.
template <Record T> void BuildRecord(Builder& b, Node& node, T& out) {
    using L = RecordLayout<T>;
    size_t slot = 0;
    std::apply(
        [&](const auto&... m) {
            (
                [&] {
                    using M = typename std::remove_cvref_t<decltype(m)>::Type;
                    // The slot moves on even when the member is absent, which keeps the following
                    // ones aligned: with the second of three absent, the third still reads slot 2.
                    const Value v = b.graph.Values(node)[slot++];
                    if (v.kind == Value::Kind::Absent) return; // not in the file: the default stays
                    // The value is read into a local first, so the record's member is set only
                    // after its codec has succeeded.
                    M value{};
                    MemberCodec<M>::Read(b, v, value, Where{L::TypeName, m.name});
                    m.Set(out, std::move(value));
                }(),
                ...);
        },
        L::Members);
}

// Null for a null value; the same record for every reference to one object.
template <Record T> std::shared_ptr<T> ReadRecord(Builder& b, const Value& value, const Where& where) {
    if (value.kind == Value::Kind::Null) return nullptr;
    Node& node = b.Object(value, Node::Kind::Class, where);
    // Before the type check: with no record type holding its own kind, a cycle always comes back
    // to an object of another type.
    if (node.state == Node::State::Building)
        b.Fail(where, fmt::format("reference cycle through object {}", value.id));
    if (node.type->name != RecordLayout<T>::TypeName)
        b.Fail(where, fmt::format("object {} is {}, expected {}", value.id, node.type->name,
                                  RecordLayout<T>::TypeName));
    // The cast relies on the name check above: an object built earlier under this type name was
    // built as a T.
    if (node.state == Node::State::Built) return std::static_pointer_cast<T>(node.built);
    // Set before the members are read, so that a reference leading back here from inside them
    // meets the cycle check instead of recursing without end.
    node.state = Node::State::Building;
    auto record = std::make_shared<T>();
    BuildRecord(b, node, *record);
    node.built = record;
    node.state = Node::State::Built;
    return record;
}

// Lists the members T expects, with their binary and primitive types, in the same order in which
// BuildRecord counts its slots. Names and types come from the layout and codecs that WriteRecord
// uses, so a changed member alters both together.
template <Record T> TypeSchema SchemaOf() {
    TypeSchema schema{RecordLayout<T>::TypeName, {}};
    std::apply(
        [&](const auto&... m) {
            (schema.members.push_back(
                 {m.name, MemberCodec<typename std::remove_cvref_t<decltype(m)>::Type>::Binary,
                  MemberCodec<typename std::remove_cvref_t<decltype(m)>::Type>::Primitive}),
             ...);
        },
        RecordLayout<T>::Members);
    return schema;
}

} // namespace Orvane::Nrbf
