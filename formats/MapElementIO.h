#pragma once
// Writing and reading one element of a map by its table
// (formats/MapAttribute.h): the writer goes through the rows in table order,
// the reader in reading order.
#include "formats/MapAttribute.h"
#include "formats/MapAttributeReader.h"
#include "formats/NumberText.h"
#include "formats/XmlNumbers.h"

#include <tinyxml2.h>

// The attribute of one row, as the writer puts it.
void WriteMapValue(tinyxml2::XMLElement& element, const char* name, MapValueKind kind,
                   const MapValue& value);

// The attribute of one row as the reader takes it (nothing for a row not
// read, or an IfPresent row whose attribute is absent), brought into range.
struct MapReadValue {
    MapValue value;
    bool replaced = false; // out of range, replaced
};
std::optional<MapReadValue> ReadMapValue(MapAttributeReader& in, const char* name,
                                         MapValueKind kind, MapRead read, const MapValue& fallback,
                                         const MapRange& range);

// The value the record gives the row's attribute, or nothing when it is not
// written.
template <typename R>
std::optional<MapValue> WrittenValue(const MapAttribute<R>& row, const R& record) {
    std::optional<MapValue> value = row.field.get(record, row.field.index);
    if (!value && row.written == MapWritten::Always)
        value = row.fallback;
    if (value && row.written == MapWritten::WhenNotDefault && *value == row.fallback)
        value.reset();
    return value;
}

template <typename R>
tinyxml2::XMLElement* WriteMapElement(tinyxml2::XMLDocument& document,
                                      const MapElementTable<R>& table, const R& record) {
    tinyxml2::XMLElement* element = document.NewElement(table.element);
    for (const MapAttribute<R>& row : table.rows)
        if (std::optional<MapValue> value = WrittenValue(row, record))
            WriteMapValue(*element, row.name.c_str(), row.kind, *value);
    return element;
}

// Reads one row into the record and runs its check.
template <typename R>
void ReadMapRow(const MapAttribute<R>& row, R& record, MapAttributeReader& in) {
    std::optional<MapReadValue> read =
        ReadMapValue(in, row.name.c_str(), row.kind, row.read, row.fallback, row.range);
    if (!read)
        return;
    row.field.set(record, row.field.index, read->value);
    if (row.after != nullptr)
        row.after(record, in, read->replaced);
}

// Fills the record from the element; rows whose attribute is absent keep the
// record's value unless the row has a default to give.
template <typename R>
void ReadMapElement(const tinyxml2::XMLElement& element, const MapElementTable<R>& table, R& record,
                    ReadReport& report) {
    MapAttributeReader in(element, report);
    for (std::size_t index : table.readOrder)
        ReadMapRow(table.rows[index], record, in);
}
