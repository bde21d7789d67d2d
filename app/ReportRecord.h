#pragma once
// One row of the alarm list and the key that finds it again after the rows
// were built anew: (kind, alarm id, sub-key).

#include "framework/GridRecord.h"

#include <cstdint>
#include <tuple>

// The kind of a row that shows one alarm, the only kind the list makes.
inline constexpr int ROW_KIND_ALARM = 1;

struct RowKey {
    int kind = -1;
    int alarmId = -1;
    int64_t subKey = -1;

    // A focused key counts only when every field is 0 or more.
    bool IsSet() const { return kind >= 0 && alarmId >= 0 && subKey >= 0; }
    bool operator==(const RowKey& other) const = default;
    // By kind (as unsigned), then alarm id, then sub-key.
    bool operator<(const RowKey& other) const
    {
        return std::make_tuple(static_cast<unsigned>(kind), alarmId, subKey) <
               std::make_tuple(static_cast<unsigned>(other.kind), other.alarmId, other.subKey);
    }
};

class CRecord : public CGridRecord {
public:
    RowKey Key() const { return RowKey{m_nKind, m_nAlarmId, m_nSubKey}; }

    int m_nKind = ROW_KIND_ALARM;
    int m_nAlarmId = 0;
    int64_t m_nSubKey = 0;
};
