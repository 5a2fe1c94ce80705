/*
 * Turns a replay from a file or a text into checked values, and compares a run's report with what
 * the replay expects. LoadReplay gathers the bytes, ParseReplayText makes JSON of them within
 * limits on size and depth, and ParseReplay checks the fields as it copies them. The first breach
 * throws, so a caller gets a whole replay or none. CompareExpect stands apart from that path and
 * gathers differences in a list instead of stopping at the first.
 */
#include "app/Replay.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include "engine/JsonText.h"

// The replay file and the comparison of a report with its expectations: plain data, no engine.
namespace app {

namespace {

engine::Vec2 ReadPoint(const nlohmann::json& j, const char* what) {
    // The tests run from the outside in: indexing a const JSON object by a key it lacks is
    // undefined, so contains has to come before j["x"].
    if (!j.is_object() || !j.contains("x") || !j.contains("y") || !j["x"].is_number() || !j["y"].is_number())
        throw std::runtime_error(std::string("drag ") + what + " needs numbers x and y");
    return {j["x"].get<float>(), j["y"].get<float>()};
}

}  // namespace

Replay ParseReplay(const nlohmann::json& j) {
    if (!j.is_object()) throw std::runtime_error("a replay is a JSON object");
    Replay r;
    if (j.contains("seed")) {
        const auto& s = j["seed"];
        // A value too big for a signed 64-bit number turns negative in the conversion and fails
        // the first range test. A number written as 3.0 is not an integer to the JSON library and
        // is refused.
        if (!s.is_number_integer() || s.get<long long>() < 0 || s.get<long long>() > 4294967295LL)
            throw std::runtime_error("seed must be a whole number from 0 to 4294967295");
        r.seed = static_cast<uint32_t>(s.get<long long>());
    }
    if (j.contains("seconds")) {
        // Written as "not above 0" so that NaN, which fails every comparison, is refused as well.
        if (!j["seconds"].is_number() || !(j["seconds"].get<double>() > 0) || j["seconds"].get<double>() > kMaxSeconds)
            throw std::runtime_error("seconds must be a positive number of at most " + std::to_string(int(kMaxSeconds)));
        r.seconds = j["seconds"].get<double>();
    }
    if (j.contains("expect")) {
        if (!j["expect"].is_object()) throw std::runtime_error("expect must be an object");
        r.expect = j["expect"];
    }
    if (j.contains("inputs")) {
        if (!j["inputs"].is_array()) throw std::runtime_error("inputs must be an array");
        if (j["inputs"].size() > kMaxInputs)
            throw std::runtime_error("at most " + std::to_string(kMaxInputs) + " inputs");
        for (const auto& in : j["inputs"]) {
            ReplayInput ri;
            if (!in.is_object() || !in.contains("t") || !in["t"].is_number() || !(in["t"].get<double>() >= 0) ||
                in["t"].get<double>() > kMaxSeconds)
                throw std::runtime_error("each input needs a time t from 0 to " + std::to_string(int(kMaxSeconds)));
            ri.t = in["t"].get<double>();
            if (in.contains("scene")) {
                if (!in["scene"].is_number_integer() || in["scene"].get<int64_t>() < 0 ||
                    in["scene"].get<int64_t>() > static_cast<int64_t>(kMaxInputs))
                    throw std::runtime_error("an input's scene counts the scenes of the run from 0");
                ri.scene = static_cast<int>(in["scene"].get<int64_t>());
            }
            // The first kind found wins, in the order drag, press, key, text; an input that names
            // two of them is read as the earlier one and the other is ignored.
            if (in.contains("drag")) {
                const auto& d = in["drag"];
                ri.kind = ReplayInput::Kind::Drag;
                // When the drag has no such point, value hands over null, which ReadPoint refuses
                // with a message naming the end concerned.
                ri.from = ReadPoint(d.value("from", nlohmann::json()), "from");
                ri.to = ReadPoint(d.value("to", nlohmann::json()), "to");
                if (d.contains("duration")) {
                    if (!d["duration"].is_number() || !(d["duration"].get<double>() >= 0) ||
                        d["duration"].get<double>() > kMaxSeconds)
                        throw std::runtime_error("drag duration must be from 0 to " + std::to_string(int(kMaxSeconds)));
                    ri.duration = d["duration"].get<double>();
                }
            } else if (in.contains("press")) {
                if (!in["press"].is_string()) throw std::runtime_error("press names a button object");
                ri.kind = ReplayInput::Kind::Press;
                ri.name = in["press"].get<std::string>();
            } else if (in.contains("key")) {
                const auto& k = in["key"];
                // A key that is not a string differs from all four names and is refused here, so
                // the conversion to a string below cannot fail.
                if (k != "back" && k != "backspace" && k != "enter" && k != "paste")
                    throw std::runtime_error("a key is \"back\", \"backspace\", \"enter\" or \"paste\"");
                ri.kind = ReplayInput::Kind::Key;
                ri.name = k.get<std::string>();
            } else if (in.contains("text")) {
                // The limit counts bytes, not characters. The type test must come first because
                // get_ref throws on anything but a string; it also measures the text without
                // copying it.
                if (!in["text"].is_string() || in["text"].get_ref<const std::string&>().size() > kMaxText)
                    throw std::runtime_error("text is a string of at most " + std::to_string(kMaxText) + " bytes");
                ri.kind = ReplayInput::Kind::Text;
                ri.name = in["text"].get<std::string>();
            } else {
                throw std::runtime_error("an input needs drag, press, key or text");
            }
            // Inputs keep the order of the file and are not sorted by time. ReplayDriver looks
            // through all of them on each frame, so a later time may stand before an earlier one.
            r.inputs.push_back(std::move(ri));
        }
    }
    return r;
}

Replay ParseReplayText(std::string_view text, const std::string& name) {
    std::string why;
    // A failed parse shows as a discarded value, with the reason in why; it becomes an exception
    // here so that callers have one kind of failure to handle.
    const nlohmann::json j = engine::ParseJsonLimited(text, {kMaxFileBytes, kMaxDepth}, &why);
    if (j.is_discarded()) throw std::runtime_error("replay " + name + " " + why);
    return ParseReplay(j);
}

Replay LoadReplay(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) throw std::runtime_error("cannot read replay " + path);
    // Read no more than the limit allows, so a huge file is refused without being loaded whole;
    // in pieces, so a small one costs only its own size.
    std::string text;
    char piece[1 << 14];
    while (text.size() <= kMaxFileBytes && f) {
        // Reads at most one byte past the limit. That byte tells a file of exactly 16777216 bytes,
        // which is allowed, from a longer one, which ParseReplayText then refuses. The loop
        // condition keeps want at 1 or more.
        const size_t want = std::min(sizeof piece, kMaxFileBytes + 1 - text.size());
        f.read(piece, static_cast<std::streamsize>(want));
        // The last read usually falls short and puts the stream in a failed state, yet its bytes
        // are valid; gcount says how many there are.
        text.append(piece, static_cast<size_t>(f.gcount()));
    }
    return ParseReplayText(text, path);
}

// Walks down expect and looks up the same place in report, so extra report fields go unnoticed and
// an empty expected object matches any object. The path grows on the way down, as in a.b[2], and
// is empty only at the top.
std::vector<std::string> CompareExpect(const nlohmann::json& expect, const nlohmann::json& report,
                                       const std::string& path) {
    std::vector<std::string> diffs;
    if (expect.is_object()) {
        if (!report.is_object()) {
            diffs.push_back((path.empty() ? "report" : path) + ": expected an object, got " + report.dump());
            return diffs;
        }
        for (auto it = expect.begin(); it != expect.end(); ++it) {
            const std::string p = path.empty() ? it.key() : path + "." + it.key();
            if (!report.contains(it.key())) {
                diffs.push_back(p + ": expected " + it.value().dump() + ", missing from the report");
                continue;
            }
            auto sub = CompareExpect(it.value(), report[it.key()], p);
            diffs.insert(diffs.end(), sub.begin(), sub.end());
        }
        return diffs;
    }
    if (expect.is_number() && report.is_number()) {
        const double a = expect.get<double>(), b = report.get<double>();
        // The margin is fixed for small numbers and grows with large ones: expecting 0.5 allows
        // 0.0001 either way, expecting 50000 allows 5.
        if (std::fabs(a - b) > 1e-4 * std::max(1.0, std::fabs(a)))
            diffs.push_back(path + ": expected " + expect.dump() + ", got " + report.dump());
        return diffs;
    }
    // Unlike objects, arrays must have the same length. If they do not, the comparison falls
    // through to the last test and gives one line showing both arrays whole.
    if (expect.is_array() && report.is_array() && expect.size() == report.size()) {
        for (size_t i = 0; i < expect.size(); ++i) {
            auto sub = CompareExpect(expect[i], report[i], path + "[" + std::to_string(i) + "]");
            diffs.insert(diffs.end(), sub.begin(), sub.end());
        }
        return diffs;
    }
    // Strings, booleans, nulls and values of different types end here and must be exactly equal.
    if (expect != report) diffs.push_back(path + ": expected " + expect.dump() + ", got " + report.dump());
    return diffs;
}

}  // namespace app
