/*
 * Checks the JSON events and probes of a simulator input without keeping what they hold.
 * checkEvent and checkProbe pull members through one shared InputReader, whose accessors look a
 * member up, test it and report trouble through fail. The reader holds a single error message, and
 * the checks are chained so that they stop at the first member that fails. Values read along the
 * way mostly go into throwaway locals, since only acceptance matters here. parseDateTime works
 * without a reader and gives no message, so its caller supplies one.
 */
#include "game/SimulatorInput.h"

#include <climits>
#include <cmath>
#include <cstdio>

#include "platform/core/Codecs.h"
#include "platform/device/SystemLanguage.h"

namespace pimpo {

using nlohmann::json;

namespace {

// Ten significant digits keep the limits readable: plain %g keeps six and would print 10000000 as
// 1e+07. The longest result (sign, ten digits, point, exponent) fits in the 32 bytes.
std::string numberText(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", v);
    return text;
}

// The wording must agree with the comparison in numberValue: 0 and 5 give "above 0 and at most 5"
// when the minimum is excluded, otherwise "from 0 to 5".
std::string rangeText(double min, double max, bool minExclusive) {
    if (minExclusive) return "above " + numberText(min) + " and at most " + numberText(max);
    return "from " + numberText(min) + " to " + numberText(max);
}

// The root's pointer is the empty string, not "/", so that a member of it becomes "/value" and not
// "//value".
std::string child(const std::string& at, const char* name) {
    return at + "/" + name;
}

// The size is tested before the elements are indexed, because reading past the end of a const json
// array is undefined.
bool isPoint(const json& j) {
    return j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number();
}

// Screen points are pixels of a screen at most kMaxScreen wide; a pointer may sit a screen off it.
constexpr double kPointLimit = 4.0 * simlimits::kMaxScreen;

// An absent point passes, so a caller that requires one tests for it first, as drag does. Each
// coordinate is checked under its own pointer, so a bad y of "from" is reported at "/from/1".
bool point(InputReader& in, const json& e, const std::string& at, const char* name) {
    const json* p = in.member(e, at, name);
    if (p == nullptr) return true;
    if (!isPoint(*p))
        return in.fail(child(at, name), "expected [x, y] (screen pixels), found " + jsonTypeName(*p));
    double v = 0;
    return in.numberValue((*p)[0], child(at, name) + "/0", v, -kPointLimit, kPointLimit) &&
           in.numberValue((*p)[1], child(at, name) + "/1", v, -kPointLimit, kPointLimit);
}

// The type is checked before the presence, which works because string accepts an absent member and
// leaves the path empty. An optional path that is absent then counts as one part and passes.
bool entityPath(InputReader& in, const json& o, const std::string& at, const char* name,
                bool required) {
    std::string path;
    if (!in.string(o, at, name, path)) return false;
    if (required && !o.contains(name)) return in.fail(at, std::string("needs \"") + name + "\"");
    // A path has one part more than it has slashes: "a/b/c" has 3. With a limit of 256 parts, 255
    // slashes still pass.
    size_t parts = 1;
    for (char c : path) parts += c == '/';
    if (parts > simlimits::kMaxPathParts) {
        return in.fail(child(at, name), "a path of more than " +
                                            std::to_string(simlimits::kMaxPathParts) + " parts");
    }
    return true;
}

}  // namespace

// The library stores signed, unsigned and floating numbers as different kinds; a reader of the
// message needs just one name for them.
std::string jsonTypeName(const json& j) {
    return j.is_number() ? "a number" : jsonKindName(j);
}

// The first message is kept because later ones may merely follow from it. The constant false lets
// callers write `return in.fail(...)`.
bool InputReader::fail(const std::string& pointer, const std::string& message) {
    if (error_.empty())
        error_ = "simulator input: " + (pointer.empty() ? std::string("/") : pointer) + ": " + message;
    return false;
}

// A null result means either that the member is absent or that `object` is no object, in which
// case an error is recorded. The typed accessors answer null with ok() to tell the two apart. The
// pointer refers into `object` and is good only while that stays unchanged.
const json* InputReader::member(const json& object, const std::string& at, const char* name) {
    if (!object.is_object()) {
        fail(at, "expected an object, found " + jsonTypeName(object));
        return nullptr;
    }
    const auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

bool InputReader::string(const json& object, const std::string& at, const char* name,
                         std::string& out) {
    const json* v = member(object, at, name);
    // ok() covers the whole reader, so an error recorded by an earlier call makes this false even
    // when the member is merely absent.
    if (v == nullptr) return ok();
    if (!v->is_string()) return fail(child(at, name), "expected a string, found " + jsonTypeName(*v));
    out = v->get<std::string>();
    return true;
}

bool InputReader::boolean(const json& object, const std::string& at, const char* name, bool& out) {
    const json* v = member(object, at, name);
    if (v == nullptr) return ok();
    // There is no conversion: 0, 1 and "true" are refused.
    if (!v->is_boolean())
        return fail(child(at, name), "expected true or false, found " + jsonTypeName(*v));
    out = v->get<bool>();
    return true;
}

bool InputReader::number(const json& object, const std::string& at, const char* name, double& out,
                         double min, double max, bool minExclusive) {
    const json* v = member(object, at, name);
    if (v == nullptr) return ok();
    return numberValue(*v, child(at, name), out, min, max, minExclusive);
}

bool InputReader::integer(const json& object, const std::string& at, const char* name,
                          long long& out, long long min, long long max) {
    const json* v = member(object, at, name);
    if (v == nullptr) return ok();
    return integerValue(*v, child(at, name), out, min, max);
}

bool InputReader::numberValue(const json& v, const std::string& at, double& out, double min,
                              double max, bool minExclusive) {
    if (!v.is_number()) return fail(at, "expected a number, found " + jsonTypeName(v));
    // Integers convert too, so 3 and 3.0 are read alike.
    const double d = v.get<double>();
    // The finite test comes first, so an infinity is refused whatever the bounds are. With a
    // minimum of 0, the value 0 passes unless minExclusive is set.
    const bool inside = std::isfinite(d) && (minExclusive ? d > min : d >= min) && d <= max;
    if (!inside) {
        return fail(at, "expected a number " + rangeText(min, max, minExclusive) + ", found " +
                            v.dump());
    }
    out = d;
    return true;
}

bool InputReader::integerValue(const json& v, const std::string& at, long long& out,
                               long long min, long long max) {
    const std::string expected =
        "expected an integer from " + std::to_string(min) + " to " + std::to_string(max);
    if (!v.is_number()) return fail(at, expected + ", found " + jsonTypeName(v));
    if (v.is_number_unsigned()) {
        const auto u = v.get<unsigned long long>();
        if (u > (unsigned long long)LLONG_MAX || (long long)u > max)
            return fail(at, expected + ", found " + v.dump());
        out = (long long)u;
        return true;
    }
    // is_number_integer is also true for unsigned values, so this branch has to follow the
    // unsigned one; it then sees just the signed ones.
    if (v.is_number_integer()) {
        const auto i = v.get<long long>();
        if (i < min || i > max) return fail(at, expected + ", found " + v.dump());
        out = i;
        return true;
    }
    // 1e3 is an integer written as a number; 1.5 is not. Compared as doubles before converting.
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::floor(d) != d || d < double(min) || d > double(max))
        return fail(at, expected + ", found " + v.dump());
    out = (long long)d;
    return true;
}

bool parseDateTime(const std::string& s, LocalDateTime& out) {
    // Exactly "YYYY-MM-DDTHH:MM:SS".
    static constexpr char kShape[] = "dddd-dd-ddTdd:dd:dd";
    // sizeof counts the closing zero byte, hence the minus one: the text must have 19 characters.
    if (s.size() != sizeof kShape - 1) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        const bool digit = s[i] >= '0' && s[i] <= '9';
        // A 'd' in the shape stands for a digit, and other characters stand for themselves. Once
        // this loop has passed, num can subtract '0' without testing again.
        if (kShape[i] == 'd' ? !digit : s[i] != kShape[i]) return false;
    }
    auto num = [&s](size_t from, size_t n) {
        int v = 0;
        for (size_t i = from; i < from + n; ++i) v = v * 10 + (s[i] - '0');
        return v;
    };
    LocalDateTime t;
    t.year = num(0, 4), t.month = num(5, 2), t.day = num(8, 2);
    t.hour = num(11, 2), t.minute = num(14, 2), t.second = num(17, 2);
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be checked before it indexes kDays: month 0 would read in front of the table.
    if (t.month < 1 || t.month > 12) return false;
    // 2000 and 2024 are leap years, 1900 is not.
    const bool leap = (t.year % 4 == 0 && t.year % 100 != 0) || t.year % 400 == 0;
    const int days = kDays[t.month - 1] + (t.month == 2 && leap ? 1 : 0);
    if (t.day < 1 || t.day > days || t.hour > 23 || t.minute > 59 || t.second > 60) return false;
    // Written only after the checks, so a refused text leaves the caller's value alone.
    out = t;
    return true;
}

// The parameter `at` is the event's JSON pointer, while the member "at" is its time. `dt` must be
// above zero, because the drag branch divides by it.
bool checkEvent(InputReader& in, const json& e, const std::string& at, double dt) {
    if (!e.is_object()) return in.fail(at, "expected an event object, found " + jsonTypeName(e));
    // Without "at" the time stays 0 and is accepted. Without "do" the kind stays empty, matches no
    // branch and reaches the last return.
    double when = 0;
    std::string what;
    if (!in.number(e, at, "at", when, 0, simlimits::kMaxSeconds) || !in.string(e, at, "do", what))
        return false;
    const std::string value = child(at, "value");
    // The accessors let an absent member pass, so a required one is tested with this first;
    // otherwise leaving it out would go unnoticed.
    auto needs = [&](const char* name) {
        return e.contains(name) || in.fail(at, what + " needs \"" + name + "\"");
    };
    if (what == "pause" || what == "focus" || what == "online") {
        // The value may be left out here; if present it must be a boolean.
        bool b = true;
        return in.boolean(e, at, "value", b);
    }
    if (what == "language") {
        std::string name;
        if (!needs("value") || !in.string(e, at, "value", name)) return false;
        // An Unknown result alone is no failure: the word "Unknown" is accepted as a name, and a
        // text that is no known name gets a second try as a locale.
        if (languageFromName(name) == SystemLanguage::Unknown && name != "Unknown" &&
            languageFromLocale(name) == SystemLanguage::Unknown)
            return in.fail(value, "unknown language \"" + name + "\" (a name such as \"German\", or a locale such as \"de_DE.UTF-8\")");
        return true;
    }
    if (what == "now") {
        std::string text;
        LocalDateTime t;
        if (!needs("value") || !in.string(e, at, "value", text)) return false;
        return parseDateTime(text, t) || in.fail(value, "expected \"YYYY-MM-DDTHH:MM:SS\", found \"" + text + "\"");
    }
    if (what == "timeScale") {
        // Zero is in range, so an event may set the scale to 0.
        double s = 1;
        return needs("value") && in.number(e, at, "value", s, 0, simlimits::kMaxTimeScale);
    }
    if (what == "pointerDown" || what == "pointerMove" || what == "pointerUp") {
        // A release may come without a position; a press or a move may not. After this test both
        // coordinates are known to be there for those two, so the next one can fail just for
        // pointerUp, which is why its message names that kind.
        if (what != "pointerUp" && (!e.contains("x") || !e.contains("y")))
            return in.fail(at, what + " needs numbers \"x\" and \"y\" (screen pixels)");
        if (e.contains("x") != e.contains("y"))
            return in.fail(at, "pointerUp takes both \"x\" and \"y\" (screen pixels) or neither");
        double v = 0;
        return in.number(e, at, "x", v, -kPointLimit, kPointLimit) &&
               in.number(e, at, "y", v, -kPointLimit, kPointLimit);
    }
    if (what == "drag") {
        // Presence is tested here because point accepts an absent member.
        if (!e.contains("from") || !e.contains("to"))
            return in.fail(at, "drag needs \"from\": [x, y] and \"to\": [x, y] (screen pixels)");
        double duration = 0;
        if (!point(in, e, at, "from") || !point(in, e, at, "to") ||
            !in.number(e, at, "duration", duration, 0, simlimits::kMaxDuration))
            return false;
        // The quotient is the number of frames the drag would take: 3600 seconds at a dt of
        // 0.00001 make 360 million, over the limit of 100 million.
        if (duration / dt > double(simlimits::kMaxFrames))
            return in.fail(child(at, "duration"), "more than " + std::to_string(simlimits::kMaxFrames) + " frames at this dt");
        return true;
    }
    if (what == "key") {
        std::string key;
        return (e.contains("value") || in.fail(at, "key needs a \"value\" (\"R\")")) &&
               in.string(e, at, "value", key);
    }
    if (what == "call") {
        std::string s;
        // Each `needs` stands before the read of the same member, so a missing one is reported as
        // missing. `s` is reused because the texts are not kept.
        if (!entityPath(in, e, at, "entity", true) || !needs("component") ||
            !in.string(e, at, "component", s) || !needs("operation") ||
            !in.string(e, at, "operation", s))
            return false;
        // The event is known to be an object by now, so null from member simply means that there
        // is no argument. An explicit JSON null is accepted too; arrays and objects are not.
        if (const json* arg = in.member(e, at, "argument");
            arg != nullptr && !(arg->is_boolean() || arg->is_number() || arg->is_string() || arg->is_null()))
            return in.fail(child(at, "argument"), "expected true, false, a number, a string or an entity path, found " + jsonTypeName(*arg));
        return true;
    }
    return in.ok();  // an unknown kind is an error event of the trace, in its frame
}

// The three times are checked first because both kinds of probe take them; each may be absent.
bool checkProbe(InputReader& in, const json& p, const std::string& at) {
    if (!p.is_object()) return in.fail(at, "expected a probe object, found " + jsonTypeName(p));
    double t = 0, every = 0, until = 0;
    if (!in.number(p, at, "at", t, 0, simlimits::kMaxSeconds) ||
        !in.number(p, at, "every", every, 0, simlimits::kMaxSeconds) ||
        !in.number(p, at, "until", until, 0, simlimits::kMaxSeconds))
        return false;
    std::string s;
    // Having "probe" selects the kind. Such a probe is checked for a position, and its "entity",
    // "field" and "component" are not looked at.
    if (p.contains("probe")) {
        double v = 0;
        return in.string(p, at, "probe", s) && in.number(p, at, "x", v, -kPointLimit, kPointLimit) &&
               in.number(p, at, "y", v, -kPointLimit, kPointLimit);
    }
    return entityPath(in, p, at, "entity", false) && in.string(p, at, "field", s) &&
           in.string(p, at, "component", s);
}

}  // namespace pimpo
