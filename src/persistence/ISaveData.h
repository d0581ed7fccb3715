#pragma once

namespace Orvane {

// A state record that a saveable object produces and takes back (PlayerData, GunSaveData,
// BlockData, ExchangeData). Only a marker: owners check the concrete type they expect.
class ISaveData {
public:
    virtual ~ISaveData() = default;
};

} // namespace Orvane
