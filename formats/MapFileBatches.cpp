#include "formats/MapFileBatches.h"

#include "formats/MapElementTables.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

using tinyxml2::XMLUtil;

namespace {

// The kinds of element in the order ReadMapDocument reads them.
enum Kind : std::size_t {
    MetaKind,
    DeletedKind,
    ObjectKind,
    LightKind,
    EffectKind,
    PickupKind,
    VehicleKind,
    PedKind,
    WorldKind,
    SpawnKind,
    kKinds
};

const std::array<const char*, kKinds>& KindNames() {
    static const std::array<const char*, kKinds> names = {
        MapMetaTable().element,   DeletedObjectTable().element, ObjectTable().element,
        LightTable().element,     EffectTable().element,        PickupTable().element,
        VehicleTable().element,   PedTable().element,           WorldSettingsTable().element,
        SpawnpointTable().element};
    return names;
}

struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t Size() const { return end - begin; }
};

// Reads the text as tinyxml2 does, but only as far as a plain map goes; any
// step it cannot take makes the text not plain.
class PlainScanner {
public:
    explicit PlainScanner(std::string_view text) : text_(text) {}

    bool AtEnd() const { return at_ >= text_.size(); }
    std::size_t At() const { return at_; }

    void SkipWhiteSpace() {
        while (!AtEnd() && XMLUtil::IsWhiteSpace(text_[at_]))
            ++at_;
    }

    bool Take(std::string_view token) {
        if (text_.substr(at_, token.size()) != token)
            return false;
        at_ += token.size();
        return true;
    }

    // A name as tinyxml2 reads one; empty when none starts here.
    std::string_view Name() {
        const std::size_t start = at_;
        if (AtEnd() || !XMLUtil::IsNameStartChar(static_cast<unsigned char>(text_[at_])))
            return {};
        ++at_;
        while (!AtEnd() && XMLUtil::IsNameChar(static_cast<unsigned char>(text_[at_])))
            ++at_;
        return text_.substr(start, at_ - start);
    }

    enum class TagEnd { Open, Closed, Broken };

    // The attributes of a tag whose name has been read, up to its end:
    // white space, then name="value" or name='value' pairs (white space
    // allowed around the '='), then ">" or "/>".
    TagEnd Attributes() {
        for (;;) {
            SkipWhiteSpace();
            if (AtEnd())
                return TagEnd::Broken;
            if (Take("/>"))
                return TagEnd::Closed;
            if (Take(">"))
                return TagEnd::Open;
            if (Name().empty())
                return TagEnd::Broken;
            SkipWhiteSpace();
            if (!Take("="))
                return TagEnd::Broken;
            SkipWhiteSpace();
            const char quote = AtEnd() ? '\0' : text_[at_];
            if (quote != '"' && quote != '\'')
                return TagEnd::Broken;
            const std::size_t close = text_.find(quote, at_ + 1);
            if (close == std::string_view::npos)
                return TagEnd::Broken;
            at_ = close + 1;
        }
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

// The map's elements by kind, in document order; nothing for a text that
// is not a plain map.
std::optional<std::array<std::vector<Span>, kKinds>> SplitPlainMap(std::string_view text) {
    // tinyxml2 reads up to the first zero byte only.
    if (text.find('\0') != std::string_view::npos)
        return std::nullopt;
    PlainScanner in(text);
    in.SkipWhiteSpace();
    in.Take("\xEF\xBB\xBF"); // a UTF-8 byte order mark
    in.SkipWhiteSpace();
    if (!in.Take("<") || in.Name() != "Map" || in.Attributes() != PlainScanner::TagEnd::Open)
        return std::nullopt;
    std::array<std::vector<Span>, kKinds> elements;
    for (;;) {
        in.SkipWhiteSpace();
        const std::size_t begin = in.At();
        if (in.Take("</")) {
            if (in.Name() != "Map")
                return std::nullopt;
            in.SkipWhiteSpace();
            if (!in.Take(">"))
                return std::nullopt;
            in.SkipWhiteSpace();
            if (!in.AtEnd())
                return std::nullopt;
            break;
        }
        if (!in.Take("<"))
            return std::nullopt;
        const std::string_view name = in.Name();
        std::size_t kind = 0;
        while (kind < kKinds && name != KindNames()[kind])
            ++kind;
        if (kind == kKinds || in.Attributes() != PlainScanner::TagEnd::Closed)
            return std::nullopt;
        elements[kind].push_back({begin, in.At()});
    }
    if (elements[WorldKind].size() > 1 || elements[SpawnKind].size() > 1)
        return std::nullopt;
    // Only the first MapMeta is read.
    if (elements[MetaKind].size() > 1)
        elements[MetaKind].resize(1);
    return elements;
}

// A batch: elements in reading order.
using Batch = std::vector<Span>;

// Small elements make large records (a 20-byte Ped is a 400-byte record):
// a batch ends after this many elements too.
constexpr std::size_t kBatchElements = 4096;

// The elements in reading order, cut into batches of about `batchBytes`;
// the deleted objects are never cut apart, and the world settings and the
// spawn point are read in the last batch.
std::vector<Batch> CutIntoBatches(const std::array<std::vector<Span>, kKinds>& elements,
                                  std::size_t batchBytes) {
    std::vector<Batch> batches(1);
    std::size_t bytes = 0;
    // Elements that go into one batch together.
    auto add = [&](const Span* first, std::size_t n) {
        std::size_t size = 0;
        for (std::size_t i = 0; i < n; ++i)
            size += first[i].Size() + 1;
        const std::size_t count = batches.back().size();
        if (count > 0 && (bytes + size > batchBytes || count + n > kBatchElements)) {
            batches.emplace_back();
            bytes = 0;
        }
        batches.back().insert(batches.back().end(), first, first + n);
        bytes += size;
    };
    for (std::size_t kind = 0; kind < WorldKind; ++kind) {
        const std::vector<Span>& spans = elements[kind];
        if (kind == DeletedKind) {
            add(spans.data(), spans.size());
            continue;
        }
        for (const Span& span : spans)
            add(&span, 1);
    }
    // The world settings and the spawn point end the last batch together.
    std::vector<Span> last = elements[WorldKind];
    last.insert(last.end(), elements[SpawnKind].begin(), elements[SpawnKind].end());
    add(last.data(), last.size());
    return batches;
}

// The batch parsed as a map of its own and read; nothing when it does not
// parse into exactly its elements.
std::optional<MapReading> ReadBatch(std::string_view text, const Batch& batch) {
    std::string part = "<Map>\n";
    for (const Span& span : batch) {
        part.append(text.substr(span.begin, span.Size()));
        part += '\n';
    }
    part += "</Map>\n";
    tinyxml2::XMLDocument document;
    if (document.Parse(part.data(), part.size()) != tinyxml2::XML_SUCCESS)
        return std::nullopt;
    std::string().swap(part);
    const tinyxml2::XMLElement* root = document.RootElement();
    std::size_t children = 0;
    for (const tinyxml2::XMLNode* node = root == nullptr ? nullptr : root->FirstChild();
         node != nullptr; node = node->NextSibling())
        ++children;
    if (children != batch.size())
        return std::nullopt;
    return ReadMapDocument(tinyxml2::XML_SUCCESS, document);
}

template <typename R> void Append(std::vector<R>& to, std::vector<R>& from) {
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
    std::vector<R>().swap(from);
}

} // namespace

std::optional<MapReading> ReadPlainMapInBatches(std::string_view text, std::size_t batchBytes) {
    std::optional<std::array<std::vector<Span>, kKinds>> elements = SplitPlainMap(text);
    if (!elements)
        return std::nullopt;
    const std::vector<Batch> batches = CutIntoBatches(*elements, batchBytes);
    MapReading whole;
    MapData& map = whole.map.emplace();
    map.deletedObjects.reserve((*elements)[DeletedKind].size());
    map.objects.reserve((*elements)[ObjectKind].size());
    map.lights.reserve((*elements)[LightKind].size());
    map.effects.reserve((*elements)[EffectKind].size());
    map.pickups.reserve((*elements)[PickupKind].size());
    map.vehicles.reserve((*elements)[VehicleKind].size());
    map.peds.reserve((*elements)[PedKind].size());
    elements.reset();
    for (std::size_t i = 0; i < batches.size(); ++i) {
        std::optional<MapReading> reading = ReadBatch(text, batches[i]);
        if (!reading || !reading->map || !reading->report.windows.empty())
            return std::nullopt;
        // Each batch's report starts with the line the whole document gives
        // once.
        std::vector<ReportLine>& lines = reading->report.lines;
        if (lines.empty() || lines.front().text != "| File Loaded")
            return std::nullopt;
        for (std::size_t l = i == 0 ? 0 : 1; l < lines.size(); ++l)
            whole.report.Add(lines[l].level, std::move(lines[l].text));
        whole.report.warnings += reading->report.WarningsLeftOut();
        MapData& part = *reading->map;
        if (i == 0)
            map.Creator = std::move(part.Creator);
        if (i + 1 == batches.size()) {
            map.worldSettings = part.worldSettings;
            map.spawnpoint = part.spawnpoint;
        }
        Append(map.deletedObjects, part.deletedObjects);
        Append(map.objects, part.objects);
        Append(map.lights, part.lights);
        Append(map.effects, part.effects);
        Append(map.pickups, part.pickups);
        Append(map.vehicles, part.vehicles);
        Append(map.peds, part.peds);
    }
    return whole;
}
