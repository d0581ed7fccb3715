#pragma once

#include <cstdint>

namespace Orvane {

// The root record of a whole file.
class ISaveFile {
public:
    virtual ~ISaveFile() = default;
    // The format version this build writes for the record type.
    virtual int32_t GlobalVersion() const = 0;
    // The version this instance carries and that is stored in its file.
    virtual int32_t Version() const = 0;
    // Takes the source's Version; every other field only if the source is of the same type
    // (sub-records shared, not copied).
    virtual void Clone(const ISaveFile& clone) = 0;
    // Offered a record of another version: returns whether this record took it over.
    virtual bool Resolve(const ISaveFile& old) = 0;
};

} // namespace Orvane
