#include "persistence/nrbf/NrbfWriter.h"

#include <cstring>

namespace Orvane::Nrbf {

void Writer::Int32(int32_t v) {
    auto u = uint32_t(v);
    for (int i = 0; i < 4; ++i)
        bytes.push_back(uint8_t(u >> (8 * i)));
}

void Writer::Float(float v) {
    uint32_t u;
    std::memcpy(&u, &v, sizeof u);
    Int32(int32_t(u));
}

void Writer::String(std::string_view text, std::string_view suffix) {
    size_t length = text.size() + suffix.size();
    do {
        uint8_t b = length & 0x7f;
        length >>= 7;
        Byte(length ? b | 0x80 : b);
    } while (length);
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.insert(bytes.end(), suffix.begin(), suffix.end());
}

int32_t Writer::Library() {
    if (!libraryId) {
        libraryId = NextId();
        Record(RecordType::BinaryLibrary);
        Int32(libraryId);
        String(library);
    }
    return libraryId;
}

int32_t Writer::Layout(std::string_view type) const {
    for (const auto& [name, id] : layouts)
        if (name == type) return id;
    return 0;
}

int32_t Writer::Enqueue(const void* object, WriteFn write) {
    int32_t id = NextId();
    queue.push_back({id, object, write});
    return id;
}

int32_t Writer::EnqueueShared(const void* record, WriteFn write) {
    auto [it, added] = sharedIds.emplace(record, 0);
    if (added) it->second = Enqueue(record, write);
    return it->second;
}

void Writer::Reference(int32_t id) {
    Record(RecordType::MemberReference);
    Int32(id);
}

void Writer::Nulls(int32_t count) {
    if (count == 1) {
        Record(RecordType::ObjectNull);
    } else if (count < 256) {
        Record(RecordType::ObjectNullMultiple256);
        Byte(uint8_t(count));
    } else {
        Record(RecordType::ObjectNullMultiple);
        Int32(count);
    }
}

void Writer::InlineString(std::string_view text) {
    Record(RecordType::BinaryObjectString);
    Int32(NextId());
    String(text);
}

void Writer::Header(int32_t rootId) {
    Record(RecordType::SerializationHeader);
    Int32(rootId);
    Int32(-1);
    Int32(1);
    Int32(0);
}

void Writer::Finish() {
    // Written objects append to the queue, so walk it by index.
    for (size_t i = 0; i < queue.size(); ++i) {
        Pending p = queue[i];
        p.write(*this, p.id, p.object);
    }
    Record(RecordType::MessageEnd);
}

} // namespace Orvane::Nrbf
