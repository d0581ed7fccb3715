#include "persistence/nrbf/NrbfWriter.h"

#include <cstring>

namespace Orvane::Nrbf {

Writer::Writer(std::string_view library) : library(library) {
    // A level's progress runs to some hundred kilobytes; growing from nothing would copy it often.
    buffer.resize(1 << 16);
    queue.reserve(256);
    sharedIds.resize(1024);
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
    uint8_t* out = Grow(text.size() + suffix.size());
    std::copy(text.begin(), text.end(), out);
    std::copy(suffix.begin(), suffix.end(), out + text.size());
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
    // Type names come from the record layouts, so the same type is mostly the same text object.
    for (const auto& [name, id] : layouts)
        if (name.data() == type.data() || name == type) return id;
    return 0;
}

int32_t Writer::Enqueue(const void* object, WriteFn write) {
    int32_t id = NextId();
    queue.push_back({id, object, write});
    return id;
}

int32_t Writer::EnqueueShared(const void* record, WriteFn write) {
    // Kept at most half full, so probes stay short and always end at a free slot.
    if (2 * (sharedCount + 1) > sharedIds.size()) {
        std::vector<std::pair<const void*, int32_t>> old(sharedIds.size() * 2);
        old.swap(sharedIds);
        sharedCount = 0;
        for (const auto& [object, id] : old)
            if (object) Slot(object) = {object, id}, ++sharedCount;
    }
    auto& slot = Slot(record);
    if (!slot.first) {
        slot = {record, Enqueue(record, write)};
        ++sharedCount;
    }
    return slot.second;
}

std::pair<const void*, int32_t>& Writer::Slot(const void* record) {
    size_t mask = sharedIds.size() - 1;
    size_t at = (reinterpret_cast<uintptr_t>(record) >> 4) * 0x9E3779B97F4A7C15ull >> 20 & mask;
    while (sharedIds[at].first && sharedIds[at].first != record)
        at = (at + 1) & mask;
    return sharedIds[at];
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
