/*
 * Checks that a parsed value has the form a save member needs, and turns a mismatch into a
 * FormatError that names the type and member.
 */
#include "persistence/nrbf/Builder.h"

#include <fmt/format.h>

namespace Orvane::Nrbf {

namespace {

std::string_view KindName(Node::Kind kind) {
    switch (kind) {
    case Node::Kind::Class:
        return "a record";
    case Node::Kind::String:
        return "a string";
    case Node::Kind::Array:
        return "an array";
    }
    return "?";
}

} // namespace

void Builder::Fail(const Where& where, std::string_view what) {
    throw FormatError(fmt::format("{}.{}: {}", where.type, where.member, what));
}

Node& Builder::Object(const Value& value, Node::Kind kind, const Where& where) {
    // Null and absent values fail here too, so a caller that accepts them must test for them
    // first.
    if (value.kind != Value::Kind::Reference) Fail(where, fmt::format("expected {}", KindName(kind)));
    Node* node = graph.Find(value.id);
    if (!node) Fail(where, fmt::format("refers to object {}, which the data does not hold", value.id));
    if (node->kind != kind)
        Fail(where,
             fmt::format("object {} is {}, expected {}", value.id, KindName(node->kind), KindName(kind)));
    return *node;
}

uint64_t Builder::Primitive(const Value& value, PrimitiveType type, const Where& where) {
    // The stored type must match exactly: an Int16 is refused where an Int32 is wanted, with no
    // widening.
    if (value.kind != Value::Kind::Primitive || value.primitive != type)
        Fail(where, fmt::format("expected a primitive of type {}", int(type)));
    return value.bits;
}

} // namespace Orvane::Nrbf
