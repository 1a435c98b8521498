#pragma once
// One row of a map element's table: an XML attribute of the element and the
// field of the record (formats/MapData.h) it stands for, how it is written,
// how it is read, its default and its range. The tables themselves are in
// formats/MapElementTables.h; formats/MapElementIO.h writes and reads elements
// by them.
#include "formats/MapData.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

class MapAttributeReader;

// A value of one attribute: int for integers and hashes, float, bool, text.
using MapValue = std::variant<std::int32_t, float, bool, std::string>;

// How the value looks in the file.
enum class MapValueKind {
    Int,     // "%d"
    Hash,    // "%d"; read as signed or unsigned 32 bits
    Float,   // "%.8g"
    Rounded, // "%.8g" of the value rounded to four decimals
    Bool,    // "true" / "false"
    Text,
};

enum class MapWritten {
    Always,         // an empty optional field writes the default
    WhenPresent,    // only when the optional field holds a value
    WhenNotDefault, // only when the value differs from the default
};

enum class MapRead {
    Required,  // a missing attribute gets the default and a Warning
    Optional,  // a missing attribute gets the default silently
    IfPresent, // a missing attribute leaves the optional field empty
    WithOther, // read by the check of another row (see that row)
    NotRead,   // written for other readers of the file, never read back
};

// Where the value lives in the record. `index` picks the axis of a
// vector, the slot of an array or the unit of the clock.
template <typename R> struct MapField {
    std::optional<MapValue> (*get)(const R&, std::size_t index) = nullptr;
    void (*set)(R&, std::size_t index, const MapValue&) = nullptr;
    std::size_t index = 0;
};

// What the reader accepts; a value outside it is replaced with a Warning
// "[Map] <element> <name> <value> is out of range, using <replacement>".
struct MapRange {
    enum class Kind { None, Int, Float, Known };
    Kind kind = Kind::None;
    std::int32_t intLow = 0, intHigh = 0;  // Int: clamped into [low, high]
    float floatLow = 0, floatHigh = 0;     // Float: clamped into [low, high]
    bool (*known)(std::int32_t) = nullptr; // Known: a catalogue's test
    std::int32_t replacement = 0;          // Known: used instead, shown as
    const char* replacementText = "";      // this text
};

template <typename R> struct MapAttribute {
    std::string name; // exactly as files have it
    MapField<R> field;
    MapValueKind kind = MapValueKind::Int;
    MapWritten written = MapWritten::Always;
    MapRead read = MapRead::Optional;
    MapValue fallback = std::int32_t{0};
    MapRange range;
    // Rows are read in the order of their steps (the file's order for most
    // elements); rows of one step in table order.
    int readStep = 0;
    // Run once the row is read and brought into range (`replaced` when it
    // was not): checks that span fields, or reading a dependent row.
    void (*after)(R&, MapAttributeReader&, bool replaced) = nullptr;
};

template <typename R> struct MapElementTable {
    const char* element = "";
    std::vector<MapAttribute<R>> rows; // in the order files have them
    std::vector<std::size_t> readOrder;

    const MapAttribute<R>* Find(const std::string& name) const {
        for (const MapAttribute<R>& row : rows)
            if (row.name == name)
                return &row;
        return nullptr;
    }
};

// Field access for the member M, one of: an int, float, bool or text; a
// Vector3 (index: axis); a std::array (index: slot); a MapClock (index:
// hour, minutes, seconds); or a std::optional of one of those.
namespace map_field {

template <typename T> struct MemberOf;
template <typename R, typename T> struct MemberOf<T R::*> {
    using Record = R;
    using Type = T;
};

template <typename T> std::optional<MapValue> Get(const T& value, std::size_t) {
    return MapValue(value);
}
inline std::optional<MapValue> Get(const Vector3& v, std::size_t axis) {
    return MapValue(axis == 0 ? v.x : axis == 1 ? v.y : v.z);
}
inline std::optional<MapValue> Get(const MapClock& c, std::size_t unit) {
    return MapValue(unit == 0 ? c.hour : unit == 1 ? c.minutes : c.seconds);
}
template <typename T, std::size_t N>
std::optional<MapValue> Get(const std::array<T, N>& a, std::size_t slot) {
    return MapValue(a[slot]);
}
template <typename T> std::optional<MapValue> Get(const std::optional<T>& o, std::size_t index) {
    return o ? Get(*o, index) : std::nullopt;
}

template <typename T> void Set(T& value, std::size_t, const MapValue& v) {
    value = std::get<T>(v);
}
inline void Set(Vector3& vec, std::size_t axis, const MapValue& v) {
    (axis == 0 ? vec.x : axis == 1 ? vec.y : vec.z) = std::get<float>(v);
}
inline void Set(MapClock& c, std::size_t unit, const MapValue& v) {
    (unit == 0 ? c.hour : unit == 1 ? c.minutes : c.seconds) = std::get<std::int32_t>(v);
}
template <typename T, std::size_t N>
void Set(std::array<T, N>& a, std::size_t slot, const MapValue& v) {
    a[slot] = std::get<T>(v);
}
template <typename T> void Set(std::optional<T>& o, std::size_t index, const MapValue& v) {
    if (!o)
        o.emplace();
    Set(*o, index, v);
}

} // namespace map_field

template <auto M> auto MapFieldOf(std::size_t index = 0) {
    using Record = typename map_field::MemberOf<decltype(M)>::Record;
    MapField<Record> field;
    field.get = [](const Record& r, std::size_t i) { return map_field::Get(r.*M, i); };
    field.set = [](Record& r, std::size_t i, const MapValue& v) { map_field::Set(r.*M, i, v); };
    field.index = index;
    return field;
}

// An attribute written as "true" that no field keeps.
template <typename R> MapField<R> MapFieldAlwaysTrue() {
    MapField<R> field;
    field.get = [](const R&, std::size_t) { return std::optional<MapValue>(true); };
    field.set = [](R&, std::size_t, const MapValue&) {};
    return field;
}
