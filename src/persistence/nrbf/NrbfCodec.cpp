/*
 * Turns a whole progress or settings record into bytes and back. Deserialize parses all the data
 * into a graph before it builds the first record.
 */
#include "persistence/nrbf/NrbfCodec.h"

#include "persistence/nrbf/MemberCodec.h"

#include <fmt/format.h>

namespace Orvane::Nrbf {

namespace {

// Lists the class types the parser accepts, so a new record type must be added here or files
// holding it are refused.
const SchemaSet& SaveSchemas() {
    static const SchemaSet schemas{
        {SchemaOf<ProgressFile>(), SchemaOf<SettingsFile>(), SchemaOf<PlayerData>(), SchemaOf<GunSaveData>(),
         SchemaOf<BlockData>(), SchemaOf<ExchangeData>(), SchemaOf<CurrencyData>(), SchemaOf<Vector2IntSrl>(),
         SchemaOf<Vector3Srl>(), SchemaOf<CurrencyBox>()}};
    return schemas;
}

} // namespace

template <class T> std::vector<uint8_t> Serialize(const T& root, std::string_view library) {
    Writer w(library);
    // The header names the root by id, so the id is drawn first and then given to WriteRecord as
    // well.
    int32_t id = w.NextId();
    w.Header(id);
    WriteRecord(w, id, root);
    w.Finish();
    return w.Take();
}

template <class T> std::shared_ptr<T> Deserialize(std::span<const uint8_t> data) {
    Graph graph(data, SaveSchemas());
    Node* root = graph.Find(graph.RootId());
    if (!root) throw FormatError(fmt::format("the root object {} is missing", graph.RootId()));
    if (root->kind != Node::Kind::Class || root->type->name != RecordLayout<T>::TypeName)
        throw FormatError(fmt::format("the root is {}, expected {}",
                                      root->kind == Node::Kind::Class ? root->type->name : "not a record",
                                      RecordLayout<T>::TypeName));
    Builder b(graph);
    // Wrapping the root as a reference sends it through ReadRecord, so a member that points back
    // to the root is caught as a cycle.
    Value value;
    value.kind = Value::Kind::Reference;
    value.id = graph.RootId();
    return ReadRecord<T>(b, value, Where{"root", RecordLayout<T>::TypeName});
}

template std::vector<uint8_t> Serialize<ProgressFile>(const ProgressFile&, std::string_view);
template std::vector<uint8_t> Serialize<SettingsFile>(const SettingsFile&, std::string_view);
template std::shared_ptr<ProgressFile> Deserialize<ProgressFile>(std::span<const uint8_t>);
template std::shared_ptr<SettingsFile> Deserialize<SettingsFile>(std::span<const uint8_t>);

} // namespace Orvane::Nrbf
