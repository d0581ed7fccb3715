#pragma once

#include "persistence/ISaveData.h"

#include <memory>

namespace Orvane {

// An object whose state goes into the progress file.
class ISaveable {
public:
    virtual ~ISaveable() = default;
    // Applies a record; a null record or one of another type is ignored by the implementers.
    // The record is shared, so an owner may keep it (or its sub-records) as its own state.
    virtual void Load(const std::shared_ptr<ISaveData>& data) = 0;
    // A new record of the current state; null when the object has nothing to save.
    virtual std::shared_ptr<ISaveData> GetData() = 0;
    // The game is leaving the level for the next one and its record is written: nothing may
    // change what it holds any more.
    virtual void LeavingLevel() {}
};

} // namespace Orvane
