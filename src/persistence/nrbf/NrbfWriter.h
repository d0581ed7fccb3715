#pragma once

#include "persistence/nrbf/NrbfFormat.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Orvane::Nrbf {

// The byte level of writing one object graph, in the order .NET's serializer uses: one id counter
// for every object (inline structs take the negated next value), objects met by reference queued
// and written breadth-first after the one that refers to them, and each type's member layout
// written once, later objects of the type pointing back at it.
class Writer {
public:
    using WriteFn = void (*)(Writer&, int32_t id, const void* object);

    explicit Writer(std::string_view library);

    void Byte(uint8_t b) { *Grow(1) = b; }
    void Record(RecordType kind) { Byte(uint8_t(kind)); }
    void Int32(int32_t v) {
        auto u = uint32_t(v);
        uint8_t* out = Grow(4);
        out[0] = uint8_t(u);
        out[1] = uint8_t(u >> 8);
        out[2] = uint8_t(u >> 16);
        out[3] = uint8_t(u >> 24);
    }
    void Float(float v);
    void Bool(bool v) { Byte(v ? 1 : 0); }
    // A length-prefixed UTF-8 text; the suffix saves building "Type[]" names.
    void String(std::string_view text, std::string_view suffix = {});

    int32_t NextId() { return ++lastId; }
    // Our library's id; its record goes out the first time a class record needs it.
    int32_t Library();
    // The id of the object that carries the full layout of a type, 0 before the first one.
    int32_t Layout(std::string_view type) const;
    void RememberLayout(std::string_view type, int32_t id) { layouts.emplace_back(type, id); }

    // Queues an object to be written later under a new id; returns the id.
    int32_t Enqueue(const void* object, WriteFn write);
    // The same for a record, which may be shared: one queued before keeps its id, so it is written once.
    int32_t EnqueueShared(const void* record, WriteFn write);
    void Reference(int32_t id);
    // count nulls in a row, in the shortest form.
    void Nulls(int32_t count);
    void InlineString(std::string_view text);

    void Header(int32_t rootId);
    // Writes every queued object, and those they queue in turn, then the end of the graph.
    void Finish();

    std::span<const uint8_t> Bytes() const { return {buffer.data(), used}; }
    // Takes the written bytes; the writer is done.
    std::vector<uint8_t> Take() {
        buffer.resize(used);
        return std::move(buffer);
    }

private:
    // Room for n more bytes. The buffer grows by doubling and is trimmed when taken.
    uint8_t* Grow(size_t n) {
        if (buffer.size() - used < n) buffer.resize(std::max(buffer.size() * 2, used + n));
        uint8_t* at = buffer.data() + used;
        used += n;
        return at;
    }

    std::pair<const void*, int32_t>& Slot(const void* record);

    std::vector<uint8_t> buffer;
    size_t used = 0;
    struct Pending {
        int32_t id;
        const void* object;
        WriteFn write;
    };
    std::string_view library;
    int32_t libraryId = 0;
    int32_t lastId = 0;
    std::vector<std::pair<std::string_view, int32_t>> layouts;
    std::vector<Pending> queue;
    // Ids of queued records by address: open addressing, as a node per record would cost more
    // than writing the record.
    std::vector<std::pair<const void*, int32_t>> sharedIds;
    size_t sharedCount = 0;
};

} // namespace Orvane::Nrbf
