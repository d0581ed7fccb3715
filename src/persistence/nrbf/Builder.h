#pragma once

#include "persistence/nrbf/NrbfGraph.h"

#include <string_view>

namespace Orvane::Nrbf {

// Where in the save model a value belongs, for error messages: "Orvane.PlayerData.Inventory".
struct Where {
    std::string_view type;
    std::string_view member;
};

// Turns the objects of a parsed graph into save records; the checks every member kind shares.
class Builder {
public:
    explicit Builder(Graph& graph) : graph(graph) {}

    Graph& graph;

    // The object a value refers to, which must be of the given kind.
    Node& Object(const Value& value, Node::Kind kind, const Where& where);
    // The raw bits of a primitive of the given type.
    uint64_t Primitive(const Value& value, PrimitiveType type, const Where& where);
    [[noreturn]] void Fail(const Where& where, std::string_view what);
};

} // namespace Orvane::Nrbf
