/*
 * Reads the argument list once from left to right into an Options value, then checks the
 * combinations that can only be judged when every argument has been seen. The first problem ends
 * the work and comes back as one line in the result's error; options read before it keep their
 * values, so a caller has to look at error before it uses them. Numbers pass through two strict
 * parsers that take the whole string or nothing, and each option adds its own range. An option
 * given twice keeps the later value.
 */
#include "app/CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace app {

namespace {

// Leaves out untouched on failure. The end pointer must reach the closing zero, so "12" gives 12
// while "12x" stops at the x and is refused, as is "abc", where nothing was read at all.
bool ParseLong(const std::string& s, long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    // strtol reports overflow through errno but does not clear it on success, so an old error left
    // there would make a good number fail.
    errno = 0;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

bool ParseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(s.c_str(), &end);
    // strtod accepts "inf" and "nan" without an error. NaN has to stop here: it makes every
    // comparison false, so it would slip through range tests such as s <= 0 || s > 86400.
    if (errno != 0 || *end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

}  // namespace

const char* Usage() {
    return "usage: inkfuse [--headless] [--scene NAME] [--stage N] [--stages-dir DIR] [--replay FILE]\n"
           "               [--seconds S | --frames N] [--seed N] [--data-dir DIR] [--report FILE|-]\n"
           "               [--screenshot FILE.png [--at S]] [--dev]\n"
           "               [--ad-latency S] [--ad-fill RATE] [--play-code CODE] [--share-code N]\n"
           "               [--hz N] [--frame-jitter P] [--fullscreen] [--size WxH]\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    auto fail = [&](std::string msg) {
        r.error = std::move(msg);
        return r;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on to the next argument, so the loop does not read the value again as an option.
        // The argument is taken whatever it looks like, which lets "-5" reach the range test of a
        // numeric option.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--dev") {
            o.dev = true;
        } else if (a == "--help" || a == "-h") {
            // Does not end the pass: a bad argument after --help still gives an error.
            o.help = true;
        } else if (a == "--scene") {
            if (!value(v) || v.empty()) return fail("--scene needs a scene name");
            o.scene = v;
        } else if (a == "--stage") {
            long n;
            // The order of the tests matters: n has no value until ParseLong succeeds, and the
            // short circuit keeps the range tests from reading it before then. The other numeric
            // options rely on the same order.
            if (!value(v) || !ParseLong(v, n) || n < 1 || n > 99999) return fail("--stage needs a stage number from 1 to 99999");
            o.stage = static_cast<int>(n);
        } else if (a == "--stages-dir") {
            if (!value(v) || v.empty()) return fail("--stages-dir needs a folder");
            o.stagesDir = v;
        } else if (a == "--share-code") {
            long n;
            if (!value(v) || !ParseLong(v, n) || n < 1 || n > 99999) return fail("--share-code needs a stage number from 1 to 99999");
            o.shareStage = static_cast<int>(n);
        } else if (a == "--play-code") {
            if (!value(v) || v.empty()) return fail("--play-code needs a stage code");
            o.playCode = v;
        } else if (a == "--replay") {
            if (!value(v) || v.empty()) return fail("--replay needs a file");
            o.replayFile = v;
        } else if (a == "--seconds") {
            double s;
            if (!value(v) || !ParseDouble(v, s) || s <= 0 || s > 86400) return fail("--seconds needs a positive number of seconds");
            o.seconds = s;
        } else if (a == "--frames") {
            long n;
            if (!value(v) || !ParseLong(v, n) || n < 1) return fail("--frames needs a positive whole number");
            o.frames = n;
        } else if (a == "--seed") {
            long n;
            if (!value(v) || !ParseLong(v, n) || n < 0 || n > static_cast<long>(std::numeric_limits<uint32_t>::max()))
                return fail("--seed needs a whole number from 0 to 4294967295");
            o.seed = static_cast<uint32_t>(n);
        } else if (a == "--data-dir") {
            if (!value(v) || v.empty()) return fail("--data-dir needs a folder");
            o.dataDir = v;
        } else if (a == "--report") {
            if (!value(v) || v.empty()) return fail("--report needs a file or -");
            o.reportFile = v;
        } else if (a == "--screenshot") {
            if (!value(v) || v.empty()) return fail("--screenshot needs a .png file");
            o.screenshotFile = v;
        } else if (a == "--at") {
            double s;
            if (!value(v) || !ParseDouble(v, s) || s < 0) return fail("--at needs a time in seconds, 0 or more");
            o.screenshotAt = s;
        } else if (a == "--ad-latency") {
            double s;
            if (!value(v) || !ParseDouble(v, s) || s < 0 || s > 600) return fail("--ad-latency needs seconds from 0 to 600");
            o.adLatency = s;
        } else if (a == "--ad-fill") {
            double f;
            if (!value(v) || !ParseDouble(v, f) || f < 0 || f > 1) return fail("--ad-fill needs a rate from 0 to 1");
            o.adFill = f;
        } else if (a == "--hz") {
            double hz;
            if (!value(v) || !ParseDouble(v, hz) || hz < 1 || hz > 1000) return fail("--hz needs a display rate from 1 to 1000");
            o.hz = hz;
        } else if (a == "--frame-jitter") {
            double p;
            if (!value(v) || !ParseDouble(v, p) || p < 0 || p > 0.9) return fail("--frame-jitter needs a share from 0 to 0.9");
            o.frameJitter = p;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--size") {
            long w = 0, h = 0;
            // A missing value and a value without an x both end up as npos and share one error.
            // "1280x720" splits at 4 into "1280" and "720"; "1280x" leaves an empty height and
            // "1x2x3" leaves "2x3", both refused by ParseLong.
            const size_t x = value(v) ? v.find('x') : std::string::npos;
            if (x == std::string::npos || !ParseLong(v.substr(0, x), w) || !ParseLong(v.substr(x + 1), h) || w < 64 ||
                h < 64 || w > 16384 || h > 16384)
                return fail("--size needs WIDTHxHEIGHT in pixels, each from 64 to 16384");
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else {
            return fail("unknown option " + a);
        }
    }
    // These checks wait until the loop is over so that the order of options does not matter: --at
    // may come before --screenshot. Optional fields are tested for being present, not for their
    // value, so --at 0 still needs --screenshot.
    if (o.seconds && o.frames) return fail("--seconds and --frames cannot be used together");
    if (o.screenshotAt && o.screenshotFile.empty()) return fail("--at needs --screenshot");
    if ((o.hz || o.frameJitter > 0) && !o.headless) return fail("--hz and --frame-jitter simulate a display: use them with --headless");
    // A width above 0 means --size was given, since the smallest size it accepts is 64.
    if (o.fullscreen && o.width > 0) return fail("--fullscreen and --size cannot be used together");
    return r;
}

}  // namespace app
