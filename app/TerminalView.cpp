#include "app/TerminalView.h"

#include "app/ModelNames.h"
#include "app/TerminalKeys.h"
#include "catalogues/WeatherTypes.h"
#include "sim/Host.h"
#include "sim/Joaat.h"
#include "sim/KeyBindings.h"
#include "sim/PedMovement.h"
#include "sim/ScreenReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kProbeLength = 500.0f;
// The overhead map: columns, rows and metres a column.
constexpr int kMapWidth = 33;
constexpr int kMapHeight = 11;
constexpr float kMetresPerColumn = 2.0f;

const char* kReset = "\x1b[0m";

// ANSI colours for the game's colour names.
const char* AnsiOf(const std::string& name) {
    static const std::map<std::string, const char*> colours = {
        {"RED", "\x1b[31m"},       {"GREEN", "\x1b[32m"},  {"YELLOW", "\x1b[33m"},
        {"BLUE", "\x1b[34m"},      {"PURPLE", "\x1b[35m"}, {"PINK", "\x1b[95m"},
        {"ORANGE", "\x1b[33m"},    {"GOLD", "\x1b[33m"},   {"WHITE", "\x1b[37m"},
        {"GREY", "\x1b[90m"},      {"GRAY", "\x1b[90m"},   {"BLACK", "\x1b[30m"},
        {"PURE_WHITE", "\x1b[97m"}};
    auto it = colours.find(name);
    return it == colours.end() ? "\x1b[39m" : it->second;
}

// "P_CANNONBARREL01X (0xBE9AFDAE)", or the hash alone when no catalogue
// names it.
std::string ModelLabel(std::uint32_t model) {
    char hash[16];
    std::snprintf(hash, sizeof hash, "0x%08X", model);
    const std::string name = ModelName(model);
    return name.empty() ? std::string(hash) : name + " (" + hash + ")";
}

std::string Format(const char* format, double a, double b, double c) {
    char text[96];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

std::string Bold(const std::string& text, bool colour) {
    return colour ? "\x1b[1m" + text + kReset : text;
}

// The key a control is on: the first keyboard key bound to it, else the
// terminal's stand-in for its mouse input.
std::string KeyOf(std::uint32_t control) {
    std::string mouse;
    for (const sim::InputBinding& b : sim::DefaultBindings()) {
        if (b.control != control)
            continue;
        if (b.input < 256)
            return InputLabel(b.input);
        if (mouse.empty())
            mouse = InputLabel(b.input);
    }
    if (!mouse.empty())
        return mouse;
    std::string_view name = sim::ControlName(control);
    return name.empty() ? "control " + std::to_string(control) : std::string(name);
}

std::vector<std::string> PromptLines(sim::Host& host, bool colour) {
    std::vector<std::string> lines;
    for (const auto& [handle, p] : host.prompts().All()) {
        if (!p.registered || !p.visible)
            continue;
        std::string line = "  [" + KeyOf(p.control) + "] " + p.label;
        if (!p.enabled)
            line += " (off)";
        if (p.mode == sim::PromptMode::Hold) {
            const float done =
                p.holdMs == 0
                    ? 1.0f
                    : std::min(1.0f, static_cast<float>(p.heldMs) / static_cast<float>(p.holdMs));
            const int filled = static_cast<int>(done * 10.0f + 0.5f);
            line += "  hold " + std::to_string(p.holdMs) + " ms [" +
                    std::string(static_cast<std::size_t>(filled), '#') +
                    std::string(static_cast<std::size_t>(10 - filled), '.') + "]";
            if (p.holdCompleted)
                line += colour ? std::string(" \x1b[32mdone\x1b[0m") : " done";
        } else if (p.pressCompleted) {
            line += " pressed";
        }
        lines.push_back(line);
    }
    return lines;
}

struct View {
    sim::Vec3 position;
    sim::Vec3 rotation;
    bool script = false;
};

View CameraView(sim::Host& host) {
    View v;
    std::int32_t handle = host.cameras().RenderingCamera();
    if (const sim::Camera* c = handle >= 0 ? host.cameras().Find(handle) : nullptr) {
        v.position = c->position;
        v.rotation = c->rotation;
        v.script = true;
    } else {
        v.position = host.cameras().gameplayPosition;
        v.rotation = host.cameras().gameplayRotation;
    }
    return v;
}

sim::Vec3 Forward(sim::Vec3 rotation) {
    const float pitch = rotation.x * kPi / 180.0f;
    const float yaw = rotation.z * kPi / 180.0f;
    const float flat = std::fabs(std::cos(pitch));
    return {-std::sin(yaw) * flat, std::cos(yaw) * flat, std::sin(pitch)};
}

const char* KindName(const sim::Entity& e) {
    switch (e.kind) {
    case sim::EntityKind::Object:
        return e.worldObject ? "world object" : "object";
    case sim::EntityKind::Ped:
        return "ped";
    case sim::EntityKind::Vehicle:
        return "vehicle";
    case sim::EntityKind::Pickup:
        return "pickup";
    }
    return "entity";
}

std::string At(sim::Vec3 p) {
    return Format(" at %.1f, %.1f, %.1f", p.x, p.y, p.z);
}

// Whether a point may fall on the overhead map around `centre` (a cell's
// width of room: OverheadMap decides).
bool NearCentre(sim::Vec3 p, sim::Vec3 centre) {
    return std::fabs(p.x - centre.x) <= (kMapWidth / 2 + 1) * kMetresPerColumn &&
           std::fabs(p.y - centre.y) <= (kMapHeight / 2 + 1) * kMetresPerColumn * 2.0f;
}

struct HandlePosition {
    std::int32_t handle;
    sim::Vec3 position;
};

// The game's entities' positions in handle order, taken in one walk over
// the world. The marks of a list mostly come in the order their entities
// were made, so each is looked for first just after the one found last.
class EntityPositions {
public:
    explicit EntityPositions(const std::vector<HandlePosition>& rows) : rows_(rows) {}
    const sim::Vec3* Find(std::int32_t handle) {
        if (next_ < rows_.size() && rows_[next_].handle == handle)
            return &rows_[next_++].position;
        auto it = std::lower_bound(
            rows_.begin(), rows_.end(), handle,
            [](const HandlePosition& row, std::int32_t h) { return row.handle < h; });
        if (it == rows_.end() || it->handle != handle)
            return nullptr;
        next_ = static_cast<std::size_t>(it - rows_.begin()) + 1;
        return &it->position;
    }

private:
    const std::vector<HandlePosition>& rows_;
    std::size_t next_ = 0;
};

// The game's clock and the weather set last ("the game's own" before any).
std::string TimeAndWeather(sim::Host& host) {
    const sim::ClockState& clock = host.world().game.clock;
    char time[64];
    std::snprintf(time, sizeof time, "game time %02d:%02d, day %d/%d/%d", clock.hour, clock.minute,
                  clock.day, clock.month, clock.year);
    std::string weather = "the game's own";
    if (const std::uint32_t type = host.world().game.weather.type; type != 0) {
        char hash[16];
        std::snprintf(hash, sizeof hash, "0x%08X", type);
        weather = hash;
        for (std::string_view name : WeatherTypeNames)
            if (sim::Joaat(name) == type)
                weather = std::string(name);
    }
    return std::string(time) + (clock.paused ? " (paused)" : "") + "   weather: " + weather;
}

} // namespace

std::vector<std::string> RenderMarkup(const std::string& text, bool colour) {
    std::vector<std::string> lines(1);
    bool coloured = false;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t close = text[i] == '~' ? text.find('~', i + 1) : std::string::npos;
        if (close == std::string::npos) {
            lines.back() += text[i++];
            continue;
        }
        const std::string token = text.substr(i + 1, close - i - 1);
        if (token == "n") {
            if (coloured && colour)
                lines.back() += kReset;
            lines.emplace_back();
            if (coloured && colour)
                coloured = false;
        } else if (token == "s") {
            if (colour && coloured)
                lines.back() += kReset;
            coloured = false;
        } else if (token.rfind("COLOR_", 0) == 0) {
            if (colour)
                lines.back() += AnsiOf(token.substr(6));
            coloured = true;
        } else {
            lines.back() += text.substr(i, close - i + 1); // not markup
        }
        i = close + 1;
    }
    if (coloured && colour)
        lines.back() += kReset;
    return lines;
}

sim::Vec3 LivePosition(const sim::World& world, const PlacedMark& mark) {
    if (mark.handle == 0)
        return mark.position;
    if (mark.symbol == 'e') {
        const auto& effects = world.game.particles.effects;
        auto it = effects.find(mark.handle);
        return it == effects.end() ? mark.position : it->second.position;
    }
    const sim::Entity* e = world.Find(mark.handle);
    return e != nullptr ? e->position : mark.position;
}

std::vector<std::string> OverheadMap(const std::vector<MapCell>& marks, sim::Vec3 centre,
                                     bool hasTarget, sim::Vec3 target, int width, int height,
                                     float metresPerColumn) {
    std::vector<std::string> rows(static_cast<std::size_t>(height),
                                  std::string(static_cast<std::size_t>(width), '.'));
    const float metresPerRow = metresPerColumn * 2.0f;
    auto put = [&](sim::Vec3 p, char symbol) {
        const int col =
            static_cast<int>(std::lround((p.x - centre.x) / metresPerColumn)) + width / 2;
        const int row = height / 2 - static_cast<int>(std::lround((p.y - centre.y) / metresPerRow));
        if (col >= 0 && col < width && row >= 0 && row < height)
            rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = symbol;
    };
    for (const MapCell& m : marks)
        put(m.position, m.symbol);
    put(centre, '@');
    if (hasTarget)
        put(target, 'X');
    return rows;
}

std::vector<std::string> BuildTerminalView(sim::Host& host, const EditorStatus& status, bool colour,
                                           int width) {
    std::vector<std::string> out;
    const sim::World& world = host.world();
    const View camera = CameraView(host);
    out.push_back(Bold("Kestrin in the simulated game", colour) + "  frame " +
                  std::to_string(host.Frame()));
    // What is placed or selected, where the game has it now.
    std::string subject = status.subject;
    if (const sim::Entity* e =
            status.subjectEntity != 0 ? world.Find(status.subjectEntity) : nullptr) {
        subject += " " + ModelLabel(e->model) + At(e->position);
        if (e->kind == sim::EntityKind::Ped)
            subject += "  task: " + sim::DescribePedTask(*e);
    } else if (status.subjectMark.symbol != '?') {
        subject += At(LivePosition(world, status.subjectMark));
    }
    out.push_back("editor: " + Bold(status.mode, colour) +
                  (subject.empty() ? "" : "  - " + subject) +
                  (status.focus.empty() ? "" : "  [" + status.focus + "]"));
    out.push_back("map: " + status.mapName + "   placed: " + std::to_string(status.objects) +
                  " objects, " + std::to_string(status.peds) + " peds, " +
                  std::to_string(status.vehicles) + " vehicles, " + std::to_string(status.pickups) +
                  " pickups, " + std::to_string(status.lights) + " lights, " +
                  std::to_string(status.effects) + " effects   spawn: " +
                  (status.spawnSet
                       ? Format("%.1f, %.1f, %.1f", status.spawn.x, status.spawn.y, status.spawn.z)
                       : std::string("(not set)")));
    out.push_back(TimeAndWeather(host));
    float heading = std::fmod(camera.rotation.z, 360.0f);
    if (heading < 0.0f)
        heading += 360.0f;
    out.push_back(
        std::string(camera.script ? "camera" : "gameplay camera") +
        Format(" at %.1f, %.1f, %.1f", camera.position.x, camera.position.y, camera.position.z) +
        Format("  heading %.0f  pitch %.0f  roll %.0f", heading, camera.rotation.x,
               camera.rotation.y));
    // The crosshair: what a probe along the camera's view meets first.
    const sim::Vec3 forward = Forward(camera.rotation);
    const sim::RayProbeHit hit =
        world.Probe(camera.position, camera.position + forward * kProbeLength,
                    status.preview != 0 ? status.preview : world.PlayerPed());
    std::string aim = "crosshair: ";
    const float below = world.groundZ - camera.position.z;
    const sim::Entity* aimed =
        below <= 0.0f && hit.hit && hit.entity != 0 ? world.Find(hit.entity) : nullptr;
    if (below > 0.0f) {
        aim += Format("under the ground (the camera is %.1f m below it)", below, 0, 0);
    } else if (!hit.hit) {
        aim += "sky";
    } else if (aimed != nullptr) {
        aim += std::string(KindName(*aimed)) + " " + std::to_string(hit.entity) + " model " +
               ModelLabel(aimed->model);
        if (aimed->kind == sim::EntityKind::Ped)
            aim += " task: " + sim::DescribePedTask(*aimed);
        aim += At(aimed->position) + ", hit" + At(hit.end);
    } else {
        aim += "ground" + At(hit.end);
    }
    out.push_back(aim);

    // One walk over the game's entities: the world's own objects for the
    // map, and every entity's position for the placed marks. The marks are
    // many on a large map; only those near the camera become cells.
    thread_local std::vector<HandlePosition> entities;
    entities.clear();
    std::vector<MapCell> cells;
    std::vector<MapCell> worldObjects;
    for (const auto& [handle, e] : world.Entities()) {
        entities.push_back({handle, e.position});
        if (e.worldObject && NearCentre(e.position, camera.position))
            worldObjects.push_back({'#', e.position});
    }
    EntityPositions positions(entities);
    // With the editor closed, the ped under the crosshair, else the placed
    // ped nearest the camera: whose task the view follows.
    const sim::Entity* watched =
        aimed != nullptr && aimed->kind == sim::EntityKind::Ped && hit.entity != world.PlayerPed()
            ? aimed
            : nullptr;
    std::int32_t nearest = 0;
    float nearestSquared = 0.0f;
    for (const PlacedMark& m : status.marks) {
        sim::Vec3 at = m.position;
        const sim::Vec3* live = nullptr;
        if (m.symbol == 'e')
            at = LivePosition(world, m);
        else if (m.handle != 0 && (live = positions.Find(m.handle)) != nullptr)
            at = *live;
        if (m.symbol == 'p' && live != nullptr && !status.open && watched == nullptr) {
            const sim::Vec3 d = at - camera.position;
            const float squared = d.x * d.x + d.y * d.y + d.z * d.z;
            if (nearest == 0 || squared < nearestSquared) {
                nearest = m.handle;
                nearestSquared = squared;
            }
        }
        if (NearCentre(at, camera.position))
            cells.push_back({m.symbol, at});
    }
    if (!status.open) {
        std::string line = "ped: ";
        const sim::Entity* ped = watched != nullptr ? watched : world.Find(nearest);
        if (ped == nullptr) {
            line += "none placed";
        } else {
            line += std::to_string(watched != nullptr ? hit.entity : nearest) + " model " +
                    ModelLabel(ped->model) + At(ped->position) +
                    (watched != nullptr ? std::string(" (under the crosshair)")
                                        : Format(" (nearest the camera, %.1f m)",
                                                 std::sqrt(nearestSquared), 0, 0)) +
                    "  task: " + sim::DescribePedTask(*ped);
        }
        out.push_back(line);
    }
    cells.insert(cells.end(), worldObjects.begin(), worldObjects.end());
    if (const sim::Entity* player = world.Find(world.PlayerPed()))
        cells.push_back({'P', player->position});
    std::vector<std::string> map = OverheadMap(cells, camera.position, hit.hit && below <= 0.0f,
                                               hit.end, kMapWidth, kMapHeight, kMetresPerColumn);
    const char* legend[] = {"overhead, north up, 2 m a column:",
                            "@ camera   X crosshair",
                            "P player   o placed object",
                            "p ped      v vehicle",
                            "k pickup   l light",
                            "e effect   S spawn point",
                            "# the world's own objects"};
    for (std::size_t i = 0; i < map.size(); ++i)
        out.push_back("  " + map[i] +
                      (i < std::size(legend) ? "   " + std::string(legend[i]) : ""));

    std::vector<std::string> prompts = PromptLines(host, colour);
    out.push_back(prompts.empty() ? "prompts: none" : "prompts:");
    for (const std::string& p : prompts)
        out.push_back(p);

    out.push_back("screen:");
    std::vector<std::string> screen = sim::DescribeScreen(sim::ReadScreen(host.LastFrame()));
    if (screen.empty())
        out.push_back("  (nothing drawn)");
    for (const std::string& line : screen)
        for (const std::string& part : RenderMarkup(line, colour))
            out.push_back("  " + part);

    out.push_back("log:");
    std::vector<std::string> log = host.LogLines();
    const std::size_t first = log.size() > 6 ? log.size() - 6 : 0;
    for (std::size_t i = first; i < log.size(); ++i)
        out.push_back("  " + log[i]);
    for (const std::string& row : KeyHelpRows(width))
        out.push_back(colour ? std::string("\x1b[7m") + row + kReset : row);
    return TerminalRows(out);
}
