#pragma once

#include "persistence/nrbf/NrbfFormat.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Orvane::Nrbf {

// What the reader knows of a record type: its members with the type each is stored as. Class
// records that come without member types are read with these.
struct MemberSchema {
    std::string_view name;
    BinaryType binary;
    PrimitiveType primitive; // for Primitive and PrimitiveArray members
};

struct TypeSchema {
    std::string_view name;
    std::vector<MemberSchema> members;
};

struct SchemaSet {
    std::vector<TypeSchema> types;

    const TypeSchema* Find(std::string_view name) const;
};

// One member value or array element as the file holds it.
struct Value {
    enum class Kind : uint8_t { Absent, Null, Primitive, Reference };
    Kind kind = Kind::Absent;
    PrimitiveType primitive = PrimitiveType::None;
    int32_t id = 0;    // of the referenced object
    uint64_t bits = 0; // a primitive's raw little-endian bits
};

// An object of the file: a class instance (values in schema member order), a string or an array
// (its elements). Values live in the graph, one run per node.
struct Node {
    enum class Kind : uint8_t { Class, String, Array };
    enum class State : uint8_t { Fresh, Building, Built };
    Kind kind = Kind::Class;
    State state = State::Fresh;
    const TypeSchema* type = nullptr;
    std::string_view text; // into the parsed data
    uint32_t first = 0;
    uint32_t count = 0;
    std::shared_ptr<void> built; // the record made from it, shared by every reference
};

// Every object of one file, parsed with the schemas of the types it may hold. Anything the format
// does not allow, any type outside the schemas and any count beyond the end of the data throws a
// FormatError; the parse never allocates much more than the data's size. The data must outlive
// the graph.
class Graph {
public:
    Graph(std::span<const uint8_t> data, const SchemaSet& schemas);

    int32_t RootId() const { return rootId; }
    // Null when the file holds no object with that id.
    Node* Find(int32_t id);
    std::span<const Value> Values(const Node& node) const { return {values.data() + node.first, node.count}; }

private:
    friend class Parser;
    std::vector<Node> nodes;
    std::vector<Value> values;
    static constexpr uint32_t Missing = UINT32_MAX;
    std::vector<std::pair<int32_t, uint32_t>> index; // id, node; sorted when the ids are not dense
    std::vector<uint32_t> dense;                     // node by id - lowestId, or Missing
    int32_t lowestId = 0;
    int32_t rootId = 0;
};

} // namespace Orvane::Nrbf
