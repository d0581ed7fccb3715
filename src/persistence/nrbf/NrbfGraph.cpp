/*
 * Parses the byte stream into a flat graph: nodes for strings, classes and arrays, one common
 * table of values, and an index from object id to node. Run reads top-level records up to the end
 * marker, while Record, Class and Array call each other for inline objects. Class members are
 * placed in schema order, not file order. References stay plain ids, as their target may come
 * later, and Graph::Find resolves them after Index has run. Malformed input throws a FormatError,
 * and lengths are checked against the bytes left before space is taken for them.
 */
#include "persistence/nrbf/NrbfGraph.h"

#include <algorithm>
#include <cstring>
#include <fmt/format.h>
#include <unordered_map>

namespace Orvane::Nrbf {

// The result points into the set, and nodes keep it as their type, so the set must outlive the
// graph.
const TypeSchema* SchemaSet::Find(std::string_view name) const {
    for (const TypeSchema& type : types)
        if (type.name == name) return &type;
    return nullptr;
}

Node* Graph::Find(int32_t id) {
    // The table exists only when the ids lie close together; otherwise index has been sorted for
    // the search below. Without any objects both are empty and the result is null.
    if (!dense.empty()) {
        // Widened first, as the difference of two ids far apart can overflow 32 bits.
        int64_t at = int64_t(id) - lowestId;
        if (at < 0 || at >= int64_t(dense.size()) || dense[size_t(at)] == Missing) return nullptr;
        return &nodes[dense[size_t(at)]];
    }
    // Node numbers start at 0, so the pair (id, 0) sorts before or level with the entry for this
    // id, and the search lands on it if it exists.
    auto it = std::lower_bound(index.begin(), index.end(), std::pair<int32_t, uint32_t>(id, 0));
    return it == index.end() || it->first != id ? nullptr : &nodes[it->second];
}

namespace {

// Inline objects may hold inline objects; the save records nest a few levels only.
constexpr int MaxDepth = 32;

// How one value is stored; primitive has a meaning only for Primitive and PrimitiveArray.
struct MemberType {
    BinaryType binary = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;
};

// The member layout a full class record declares, for the ClassWithId records that reuse it.
struct ClassLayout {
    const TypeSchema* type = nullptr;
    std::vector<int> slots; // schema member index of each member in the file, -1 for one we do not know
    // Runs parallel to slots, in file order. Members we do not know have a type here too, because
    // their values must still be read to get past them.
    std::vector<MemberType> types;
};

bool IsPrimitiveValueType(PrimitiveType t) {
    switch (t) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::Char:
    case PrimitiveType::Decimal:
    case PrimitiveType::Double:
    case PrimitiveType::Int16:
    case PrimitiveType::Int32:
    case PrimitiveType::Int64:
    case PrimitiveType::SByte:
    case PrimitiveType::Single:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
    case PrimitiveType::UInt16:
    case PrimitiveType::UInt32:
    case PrimitiveType::UInt64:
        return true;
    // None, Null and String are no value types, and codes the format leaves undefined, such as 4,
    // end here as well.
    default:
        return false;
    }
}

// The fewest bytes one value of the type takes, to bound array lengths by the data left.
size_t MinSize(PrimitiveType t) {
    switch (t) {
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
        return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
        return 4;
    case PrimitiveType::Double:
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
        return 8;
    // Boolean, Byte and SByte take exactly one byte, Char at least one, and Decimal at least its
    // length prefix. For all but Char and Decimal the size is exact, and Primitive reads that many
    // bytes.
    default:
        return 1;
    }
}

} // namespace

// Makes a single pass with one cursor, pos, which only moves forward; each reading method leaves
// it just behind what it has read.
class Parser {
public:
    Parser(std::span<const uint8_t> data, const SchemaSet& schemas, Graph& graph)
        : data(data), schemas(schemas), graph(graph) {}

    void Run() {
        // Rough counts for a file of the save records, so that the tables seldom grow.
        graph.nodes.reserve(data.size() / 16);
        graph.values.reserve(data.size() / 5);
        graph.index.reserve(data.size() / 16);
        // Looked at directly, not through Byte, so that an empty file gets this message too and
        // not one about truncated data.
        if (data.empty() || data[0] != uint8_t(RecordType::SerializationHeader))
            throw FormatError("not a serialized object graph (no serialization header)");
        pos = 1;
        // Only noted here: the root object may stand anywhere in the data.
        graph.rootId = Int32();
        Int32(); // header id
        int32_t major = Int32();
        int32_t minor = Int32();
        if (major != 1 || minor != 0)
            throw FormatError(fmt::format("unsupported format version {}.{}", major, minor));
        // Whatever follows the end of the graph is not ours to judge.
        for (;;) {
            size_t at = pos;
            auto kind = RecordType(Byte());
            switch (kind) {
            case RecordType::MessageEnd:
                // Duplicate ids can be told once every object is in. Data without an end marker
                // does not get this far, as Byte throws at its end.
                Index();
                return;
            case RecordType::BinaryLibrary:
                Library();
                break;
            case RecordType::ClassWithId:
            case RecordType::ClassWithMembers:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::SystemClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
                Class(kind, 0);
                break;
            case RecordType::BinaryObjectString:
                String();
                break;
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
                Array(kind, 0);
                break;
            default:
                // References, nulls and boxed primitives have a meaning only inside an object or
                // array, and a second header has none.
                throw Unexpected(kind, at);
            }
        }
    }

private:
    std::span<const uint8_t> data;
    const SchemaSet& schemas;
    Graph& graph;
    size_t pos = 0;
    // Keyed by the id of the object that declared the layout. Entries stay until the parse ends,
    // as any later record may reuse one.
    std::unordered_map<int32_t, ClassLayout> layouts;

    // Cannot wrap around, since pos moves only after a check that the bytes are there.
    size_t Remaining() const { return data.size() - pos; }

    FormatError Truncated() const {
        return FormatError(fmt::format("unexpected end of data at offset {}", pos));
    }

    FormatError Unexpected(RecordType kind, size_t at) const {
        if (uint8_t(kind) > uint8_t(RecordType::ArraySingleString))
            return FormatError(fmt::format("unknown record kind {} at offset {}", int(kind), at));
        return FormatError(fmt::format("unexpected record kind {} at offset {}", int(kind), at));
    }

    void Need(size_t n) const {
        if (Remaining() < n) throw Truncated();
    }

    uint8_t Byte() {
        Need(1);
        return data[pos++];
    }

    uint64_t Raw(size_t n) {
        Need(n);
        uint64_t v = 0;
        // Lowest byte first, whatever the host's byte order: 2C 01 00 00 gives 0x2C + (0x01 << 8)
        // = 300. Callers ask for at most 8 bytes, so the shift stays below 64.
        for (size_t i = 0; i < n; ++i)
            v |= uint64_t(data[pos + i]) << (8 * i);
        pos += n;
        return v;
    }

    int32_t Int32() { return int32_t(uint32_t(Raw(4))); }

    // A count read from the data: never negative and never more items than bytes remain for them.
    int32_t Count(std::string_view what, size_t bytesEach) {
        size_t at = pos;
        int32_t n = Int32();
        // Dividing the bytes left avoids the overflow that multiplying n by bytesEach could bring.
        if (n < 0 || size_t(n) > Remaining() / bytesEach)
            throw FormatError(fmt::format("{} {} at offset {} runs beyond the end of the data", what, n, at));
        return n;
    }

    std::string_view LengthPrefixed() {
        size_t at = pos;
        uint32_t length = 0;
        // The length comes in groups of seven bits, lowest first, and a set high bit announces
        // another byte. AC 02 gives 0x2C + (0x02 << 7) = 44 + 256 = 300.
        for (int shift = 0;; shift += 7) {
            // Shifts run from 0 to 28, so a length takes five bytes at most and a sixth is
            // refused.
            if (shift > 28) throw FormatError(fmt::format("bad string length at offset {}", at));
            uint8_t b = Byte();
            length |= uint32_t(b & 0x7f) << shift;
            if (!(b & 0x80)) break;
        }
        if (length > Remaining())
            throw FormatError(
                fmt::format("string of {} bytes at offset {} runs beyond the end of the data", length, at));
        // A view into the input, not a copy: it holds only as long as the caller's bytes do.
        std::string_view s(reinterpret_cast<const char*>(data.data() + pos), length);
        pos += length;
        return s;
    }

    void Library() {
        Int32();
        LengthPrefixed(); // types are matched by name alone
    }

    // Returns an index and not a pointer, because a later resize may move the table. New entries
    // hold Value's default, which a member missing from the file keeps.
    uint32_t Reserve(uint32_t count) {
        size_t first = graph.values.size();
        graph.values.resize(first + count);
        return uint32_t(first);
    }

    // Called once an object's contents are read, so inline objects get lower node numbers than
    // their owner. Duplicate ids are left for Index to find.
    void Define(int32_t id, Node&& node) {
        graph.index.emplace_back(id, uint32_t(graph.nodes.size()));
        graph.nodes.push_back(std::move(node));
    }

    // Built once all objects are known. Writers number objects densely, so a table by id is the
    // rule; ids spread wider than a few per object are sorted instead, keeping the table small.
    void Index() {
        auto& index = graph.index;
        if (index.empty()) return;
        auto [low, high] = std::minmax_element(index.begin(), index.end());
        int64_t span = int64_t(high->first) - low->first + 1;
        // With 100 objects the table may have 464 slots: ids from -50 to 120 span 171 and get one,
        // ids spread over 1000 are sorted.
        if (span <= 4 * int64_t(index.size()) + 64) {
            graph.lowestId = low->first;
            graph.dense.assign(size_t(span), Graph::Missing);
            for (const auto& [id, node] : index) {
                uint32_t& slot = graph.dense[size_t(int64_t(id) - graph.lowestId)];
                // A slot already taken means that two objects carry the same id.
                if (slot != Graph::Missing) throw Twice(id);
                slot = node;
            }
            return;
        }
        // Sorting puts equal ids side by side for the check below and gives Find the order its
        // binary search needs.
        std::sort(index.begin(), index.end());
        auto twice = std::adjacent_find(index.begin(), index.end(),
                                        [](const auto& a, const auto& b) { return a.first == b.first; });
        if (twice != index.end()) throw Twice(twice->first);
    }

    static FormatError Twice(int32_t id) {
        return FormatError(fmt::format("object id {} defined twice", id));
    }

    Value Primitive(PrimitiveType type) {
        Value v;
        v.kind = Value::Kind::Primitive;
        v.primitive = type;
        switch (type) {
        case PrimitiveType::Char: {
            // One UTF-8 encoded character.
            uint8_t lead = data.size() > pos ? data[pos] : 0;
            // The lead byte tells the length: 0xC3 gives 2, 0xE2 gives 3. At the end of the data
            // lead is 0, so n is 1 and Raw reports the truncation.
            size_t n = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
            v.bits = Raw(n);
            break;
        }
        case PrimitiveType::Decimal:
            LengthPrefixed();
            break; // stored as text; none of our members is one
        default:
            if (!IsPrimitiveValueType(type))
                throw FormatError(fmt::format("invalid primitive type {} at offset {}", int(type), pos));
            v.bits = Raw(MinSize(type));
        }
        return v;
    }

    PrimitiveType PrimitiveCode() {
        size_t at = pos;
        auto t = PrimitiveType(Byte());
        // Refused here, so that array lengths are not measured with a size for a type that does
        // not exist.
        if (!IsPrimitiveValueType(t))
            throw FormatError(fmt::format("invalid primitive type {} at offset {}", int(t), at));
        return t;
    }

    // Reads what follows a type code: a primitive code, a class name, or a class name and library
    // id. Names are dropped, as an object's type is taken from its own record.
    MemberType AdditionalInfo(BinaryType binary) {
        MemberType t{binary, PrimitiveType::None};
        switch (binary) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            t.primitive = PrimitiveCode();
            break;
        case BinaryType::SystemClass:
            LengthPrefixed();
            break;
        case BinaryType::Class:
            LengthPrefixed();
            Int32();
            break;
        default:
            break;
        }
        return t;
    }

    BinaryType BinaryCode() {
        size_t at = pos;
        uint8_t b = Byte();
        if (b > uint8_t(BinaryType::PrimitiveArray))
            throw FormatError(fmt::format("invalid member type {} at offset {}", b, at));
        return BinaryType(b);
    }

    // A value that the format writes as a record: a reference, a null, a boxed primitive or an
    // inline object. Runs of nulls are allowed only inside arrays; *nulls receives their count.
    Value Record(int depth, int32_t* nulls = nullptr) {
        // Loops only because library records may stand in front of the value; every other kind
        // ends the loop.
        for (;;) {
            size_t at = pos;
            auto kind = RecordType(Byte());
            Value v;
            switch (kind) {
            case RecordType::BinaryLibrary:
                Library();
                continue;
            case RecordType::MemberReference:
                v.kind = Value::Kind::Reference;
                v.id = Int32();
                return v;
            case RecordType::ObjectNull:
                v.kind = Value::Kind::Null;
                return v;
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple: {
                // A class member is a single value, so Class passes no pointer and a run is
                // refused there.
                if (!nulls) throw Unexpected(kind, at);
                *nulls = kind == RecordType::ObjectNullMultiple256 ? Byte() : Int32();
                // A run of 0 would fill no element, and a negative one would move the array's
                // position backwards.
                if (*nulls < 1) throw FormatError(fmt::format("null run of {} at offset {}", *nulls, at));
                v.kind = Value::Kind::Null;
                return v;
            }
            case RecordType::MemberPrimitiveTyped:
                // A boxed primitive gives the same value as a bare one, so codecs need not tell
                // them apart.
                return Primitive(PrimitiveCode());
            case RecordType::BinaryObjectString:
                v.id = String();
                break;
            case RecordType::ClassWithId:
            case RecordType::ClassWithMembers:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::SystemClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
                // Depth grows only here and for arrays, once per level of inline nesting.
                v.id = Class(kind, depth + 1);
                break;
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
                v.id = Array(kind, depth + 1);
                break;
            default:
                throw Unexpected(kind, at);
            }
            // An inline object is defined under its own id like any other, so readers meet a
            // reference either way.
            v.kind = Value::Kind::Reference;
            return v;
        }
    }

    int32_t String() {
        int32_t id = Int32();
        Node node;
        node.kind = Node::Kind::String;
        node.text = LengthPrefixed();
        Define(id, std::move(node));
        return id;
    }

    int32_t Class(RecordType kind, int depth) {
        // The kind byte has been read already, so the record begins one byte back.
        size_t at = pos - 1;
        // Bounds the recursion through Record, so that deeply nested data cannot use up the stack.
        if (depth > MaxDepth) throw FormatError(fmt::format("objects nested too deeply at offset {}", at));
        int32_t id = Int32();
        const ClassLayout* layout = nullptr;
        ClassLayout declared;
        // This kind has no layout of its own and names an earlier object that declared one. Naming
        // another ClassWithId object fails, since only full records enter layouts.
        if (kind == RecordType::ClassWithId) {
            int32_t metadataId = Int32();
            auto it = layouts.find(metadataId);
            if (it == layouts.end())
                throw FormatError(fmt::format(
                    "class record at offset {} reuses the layout of unknown object {}", at, metadataId));
            layout = &it->second;
        } else {
            std::string_view name = LengthPrefixed();
            declared.type = schemas.Find(name);
            bool system = kind == RecordType::SystemClassWithMembers ||
                          kind == RecordType::SystemClassWithMembersAndTypes;
            // Applies to every class record, even one held by a member that we do not know and
            // would drop.
            if (!declared.type || system)
                throw FormatError(fmt::format("unexpected type '{}' at offset {}", Printable(name), at));
            int32_t count = Count("member count", 1);
            std::vector<std::string_view> names(count);
            for (auto& n : names)
                n = LengthPrefixed();
            const auto& members = declared.type->members;
            for (std::string_view n : names) {
                auto it = std::find_if(members.begin(), members.end(),
                                       [&](const MemberSchema& m) { return m.name == n; });
                // Maps file order to schema order: with schema members A, B, C and file members C,
                // X, A, the slots become 2, -1, 0.
                int slot = it == members.end() ? -1 : int(it - members.begin());
                // A known member stored twice would have two values for one slot. Unknown names
                // may repeat, as their values are dropped.
                if (slot >= 0 &&
                    std::find(declared.slots.begin(), declared.slots.end(), slot) != declared.slots.end())
                    throw FormatError(fmt::format("member '{}' of {} stored twice (offset {})", Printable(n),
                                                  declared.type->name, at));
                declared.slots.push_back(slot);
            }
            if (kind == RecordType::ClassWithMembersAndTypes) {
                // The type codes of all members come before any additional information, so one
                // loop cannot read both.
                std::vector<BinaryType> binaries(count);
                for (auto& b : binaries)
                    b = BinaryCode();
                for (BinaryType b : binaries)
                    declared.types.push_back(AdditionalInfo(b));
            } else {
                // Without member types the reader has to know them: only members of our schema can be read.
                for (int i = 0; i < count; ++i) {
                    // Without a type the length of the value is unknown, and nothing behind it
                    // could be found.
                    if (declared.slots[i] < 0)
                        throw FormatError(fmt::format("member '{}' of {} has no type information (offset {})",
                                                      Printable(names[i]), declared.type->name, at));
                    const MemberSchema& m = members[declared.slots[i]];
                    declared.types.push_back({m.binary, m.primitive});
                }
            }
            Int32(); // library id
            // Map entries stay where they are while others are added, so the layout can be used below.
            auto [it, added] = layouts.emplace(id, std::move(declared));
            // Caught at once, not left to Index, because later records could not tell which of two
            // layouts the id means.
            if (!added) throw FormatError(fmt::format("object id {} defined twice (offset {})", id, at));
            layout = &it->second;
        }
        Node node;
        node.kind = Node::Kind::Class;
        node.type = layout->type;
        // Counted by the schema and not by the file, so that BuildRecord finds a slot for each of
        // its members.
        node.count = uint32_t(layout->type->members.size());
        node.first = Reserve(node.count);
        // Inline objects among the values add theirs behind this run: address values by index.
        for (size_t i = 0; i < layout->slots.size(); ++i) {
            const MemberType& type = layout->types[i];
            // Only primitives stand bare; strings, arrays and objects come as records. The value
            // is read even for an unknown member, to move pos past it.
            Value v = type.binary == BinaryType::Primitive ? Primitive(type.primitive) : Record(depth);
            if (layout->slots[i] >= 0) graph.values[node.first + layout->slots[i]] = v;
        }
        Define(id, std::move(node));
        return id;
    }

    int32_t Array(RecordType kind, int depth) {
        size_t at = pos - 1;
        if (depth > MaxDepth) throw FormatError(fmt::format("objects nested too deeply at offset {}", at));
        int32_t id = Int32();
        Node node;
        node.kind = Node::Kind::Array;
        MemberType element{BinaryType::Object, PrimitiveType::None};
        int32_t length = 0;
        if (kind == RecordType::ArraySinglePrimitive) {
            length = Count("array length", 1);
            element = {BinaryType::Primitive, PrimitiveCode()};
            // Count allowed for one byte per element; with the type known the bound gets tighter.
            // 12 bytes left hold 3 Int32 values, so a length of 4 fails here.
            if (size_t(length) > Remaining() / MinSize(element.primitive)) throw LengthError(length, at);
        } else if (kind == RecordType::BinaryArray) {
            auto shape = BinaryArrayType(Byte());
            int32_t rank = Int32();
            if (shape != BinaryArrayType::Single && shape != BinaryArrayType::SingleOffset)
                throw FormatError(fmt::format("unsupported array shape {} at offset {}", int(shape), at));
            if (rank != 1) throw FormatError(fmt::format("unsupported array rank {} at offset {}", rank, at));
            length = Count("array length", 1);
            // With a lower bound of 0 this shape is the same as Single; any other bound is
            // refused, as elements are counted from 0.
            if (shape == BinaryArrayType::SingleOffset && Int32() != 0)
                throw FormatError(fmt::format("array with a lower bound at offset {}", at));
            element = AdditionalInfo(BinaryCode());
            if (element.binary == BinaryType::Primitive &&
                size_t(length) > Remaining() / MinSize(element.primitive))
                throw LengthError(length, at);
        } else {
            // These two kinds state no element type, so element stays Object and each element is
            // read as a record.
            length = Count("array length", 1);
        }
        node.count = uint32_t(length);
        node.first = Reserve(node.count);
        if (element.binary == BinaryType::Primitive) {
            for (int32_t i = 0; i < length; ++i)
                graph.values[node.first + i] = Primitive(element.primitive);
        } else {
            // nulls stays 1 for an ordinary value, and Record sets it for a run. With length 5 and
            // i at 2, a run of 3 fills slots 2 to 4 and ends the loop, while a run of 4 throws.
            for (int32_t i = 0; i < length;) {
                int32_t nulls = 1;
                Value v = Record(depth, &nulls);
                // Written as a subtraction because i + nulls could overflow for a huge run.
                if (nulls > length - i)
                    throw FormatError(
                        fmt::format("null run of {} overflows the array at offset {}", nulls, at));
                // The iterator is taken after Record returns, as inline objects may have grown the
                // table and moved it.
                std::fill_n(graph.values.begin() + node.first + i, nulls, v);
                i += nulls;
            }
        }
        Define(id, std::move(node));
        return id;
    }

    FormatError LengthError(int32_t length, size_t at) const {
        return FormatError(
            fmt::format("array length {} at offset {} runs beyond the end of the data", length, at));
    }
};

// Parsing happens inside the constructor, so bad data throws and leaves no half-filled graph
// behind.
Graph::Graph(std::span<const uint8_t> data, const SchemaSet& schemas) {
    Parser(data, schemas, *this).Run();
}

} // namespace Orvane::Nrbf
