#pragma once
// Building the element tables of formats/MapElementTables.h: one call a row,
// in the order files have the attributes.
#include "formats/MapAttribute.h"
#include "formats/MapAttributeReader.h"
#include "formats/ScriptName.h"

#include <algorithm>
#include <limits>

namespace map_table {

using K = MapValueKind;
using W = MapWritten;
using Rd = MapRead;

inline MapRange IntRange(std::int32_t low, std::int32_t high) {
    MapRange range;
    range.kind = MapRange::Kind::Int;
    range.intLow = low;
    range.intHigh = high;
    return range;
}

inline MapRange FloatRange(float low, float high) {
    MapRange range;
    range.kind = MapRange::Kind::Float;
    range.floatLow = low;
    range.floatHigh = high;
    return range;
}

inline MapRange KnownRange(bool (*known)(std::int32_t), std::int32_t replacement,
                           const char* replacementText) {
    MapRange range;
    range.kind = MapRange::Kind::Known;
    range.known = known;
    range.replacement = replacement;
    range.replacementText = replacementText;
    return range;
}

template <typename R> class Builder {
public:
    explicit Builder(const char* element) { table_.element = element; }

    // Rows just added (one, or the three of a vector): the optional
    // columns are chained on them.
    class Rows {
    public:
        Rows(MapElementTable<R>& table, std::size_t first)
            : table_(table), first_(first), end_(table.rows.size()) {}
        Rows& Range(const MapRange& range) {
            return Each([&](auto& row) { row.range = range; });
        }
        Rows& After(void (*after)(R&, MapAttributeReader&, bool)) {
            return Each([&](auto& row) { row.after = after; });
        }
        // The row's place in the reading order, where it is not the file's.
        Rows& ReadStep(int step) {
            return Each([&](auto& row) { row.readStep = step; });
        }

    private:
        template <typename F> Rows& Each(F f) {
            for (std::size_t i = first_; i < end_; ++i)
                f(table_.rows[i]);
            return *this;
        }
        MapElementTable<R>& table_;
        std::size_t first_, end_;
    };

    Rows Row(std::string name, MapField<R> field, MapValueKind kind, MapWritten written,
             MapRead read, MapValue fallback) {
        MapAttribute<R> row;
        row.name = std::move(name);
        row.field = field;
        row.kind = kind;
        row.written = written;
        row.read = read;
        row.fallback = std::move(fallback);
        table_.rows.push_back(std::move(row));
        return Rows(table_, table_.rows.size() - 1);
    }

    // The three rows <prefix>_x, _y and _z of a Vector3 member, rounded,
    // always written, default 0.
    template <auto M> Rows Vector(const std::string& prefix, MapRead read) {
        const std::size_t first = table_.rows.size();
        const char* const axes[] = {"_x", "_y", "_z"};
        for (std::size_t axis = 0; axis < 3; ++axis)
            Row(prefix + axes[axis], MapFieldOf<M>(axis), K::Rounded, W::Always, read, 0.0f);
        return Rows(table_, first);
    }

    // The finished table: its reading order holds the rows read on their
    // own, by step, rows of a step in table order.
    MapElementTable<R> Done() {
        for (std::size_t i = 0; i < table_.rows.size(); ++i)
            if (table_.rows[i].read != Rd::NotRead && table_.rows[i].read != Rd::WithOther)
                table_.readOrder.push_back(i);
        std::stable_sort(table_.readOrder.begin(), table_.readOrder.end(),
                         [&](std::size_t a, std::size_t b) {
                             return table_.rows[a].readStep < table_.rows[b].readStep;
                         });
        return std::move(table_);
    }

private:
    MapElementTable<R> table_;
};

// A Script attribute names a file inside the scripts folder; any other name
// is refused and the record keeps an empty one.
template <typename R> void CheckScript(R& record, MapAttributeReader& in, bool) {
    if (record.Script && !record.Script->empty() && !IsRunnableScriptName(*record.Script)) {
        in.Report("Script \"" + ShownText(record.Script->c_str()) +
                  "\" refused (it must name a file inside Kestrin/scripts/), no script");
        record.Script->clear();
    }
}

} // namespace map_table
