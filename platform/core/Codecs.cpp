/*
 * Turns JSON into field values and back, for single values, event lists and whole records
 * described by a TypeInfo. readRecord looks up each key and passes its value to readField, which
 * checks the range and then calls the field's own reader; writeRecord and visitRecordRefs walk the
 * same field list. Bad input is refused through ctx.fail, and the first refusal ends the read.
 */
#include "platform/core/Codecs.h"

#include <cmath>
#include <limits>

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"

namespace pimpo {

using nlohmann::json;

std::string jsonKindName(const json& j) {
    switch (j.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "a boolean";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            return "an integer";
        case json::value_t::number_float:
            return "a number";
        case json::value_t::string:
            return "a string";
        case json::value_t::array:
            return "an array";
        case json::value_t::object:
            return "an object";
        default:
            return "an unsupported value";
    }
}

// A reference is saved as its entity's path, or as null when it has no target.
json refToJson(const RefBase& r) {
    if (Entity* e = r.targetEntity()) return e->path();
    return nullptr;
}

bool FieldCodec<int>::read(int& v, const json& j, LoadContext& ctx) {
    if (j.is_number_integer() || j.is_number_unsigned()) {
        const auto x = j.get<long long>();
        // Tested as unsigned because the conversion to long long can wrap: 18446744073709551615
        // would become -1 and pass the signed test below.
        if (j.is_number_unsigned() &&
            j.get<unsigned long long>() > unsigned(std::numeric_limits<int>::max()))
            return ctx.fail("integer out of range");
        if (x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max())
            return ctx.fail("integer out of range");
        v = int(x);
        return true;
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        // A float with no fraction is accepted, so 3.0 reads as 3 while 3.5 is refused. The 2e9
        // bound lies below the largest int, 2147483647, so the cast cannot overflow.
        if (std::floor(d) == d && std::fabs(d) < 2e9) {
            v = int(d);
            return true;
        }
        return ctx.fail("expected an integer, found " + j.dump());
    }
    return ctx.fail("expected an integer, found " + jsonKindName(j));
}

bool FieldCodec<float>::read(float& v, const json& j, LoadContext& ctx) {
    if (!j.is_number()) return ctx.fail("expected a number, found " + jsonKindName(j));
    const double d = j.get<double>();
    // Checked after narrowing: 1e39 is a finite double but an infinite float.
    if (!std::isfinite(d) || !std::isfinite(float(d)))
        return ctx.fail("expected a finite number, found " + j.dump());
    v = float(d);
    return true;
}

// `out` needs room for maxCount numbers. Entries the array does not supply keep the caller's
// defaults: a two-number Vec3 gets z 0, a three-number colour gets alpha 1. A failure may leave
// `out` half filled, which is why callers read into a local array and copy it on success.
static bool readNumbers(float* out, size_t minCount, size_t maxCount, const json& j,
                        LoadContext& ctx, const char* what) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
        return ctx.fail(
            std::string("expected ") + what + ", found " +
            (j.is_array() ? "an array of " + std::to_string(j.size()) : jsonKindName(j)));
    }
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            PlaceGuard g(ctx, std::to_string(i));
            return ctx.fail("expected a number, found " + jsonKindName(j[i]));
        }
        const double d = j[i].get<double>();
        if (!std::isfinite(float(d))) {
            PlaceGuard g(ctx, std::to_string(i));
            return ctx.fail("expected a finite number");
        }
        out[i] = float(d);
    }
    return true;
}

bool FieldCodec<Vec2>::read(Vec2& v, const json& j, LoadContext& ctx) {
    float f[2] = {0, 0};
    if (!readNumbers(f, 2, 2, j, ctx, "[x, y]")) return false;
    v = {f[0], f[1]};
    return true;
}

bool FieldCodec<Vec3>::read(Vec3& v, const json& j, LoadContext& ctx) {
    float f[3] = {0, 0, 0};
    if (!readNumbers(f, 2, 3, j, ctx, "[x, y] or [x, y, z]")) return false;
    v = {f[0], f[1], f[2]};
    return true;
}

bool FieldCodec<Color>::read(Color& v, const json& j, LoadContext& ctx) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        auto hex = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            return -1;
        };
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float c[4] = {1, 1, 1, 1};
            bool ok = true;
            // Takes two hex digits per channel. "#FF8000" has three pairs: 255, 128 and 0, giving
            // 1, about 0.502 and 0, while alpha stays at 1. A bad digit only clears `ok`; the text
            // is then refused after the loop.
            for (size_t i = 1, k = 0; i + 1 < s.size() + 1 && k < (s.size() - 1) / 2; i += 2, ++k) {
                const int hi = hex(s[i]), lo = hex(s[i + 1]);
                if (hi < 0 || lo < 0) ok = false;
                c[k] = float(hi * 16 + lo) / 255.0f;
            }
            if (ok) {
                v = {c[0], c[1], c[2], c[3]};
                return true;
            }
        }
        return ctx.fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + s + "\"");
    }
    float f[4] = {1, 1, 1, 1};
    if (!readNumbers(f, 3, 4, j, ctx, "a colour [r, g, b] or [r, g, b, a]")) return false;
    v = {f[0], f[1], f[2], f[3]};
    return true;
}

// The old bindings are cleared before reading, so a failure part way leaves just those read before
// the bad one.
bool FieldCodec<EventList>::read(EventList& v, const json& j, LoadContext& ctx) {
    if (!j.is_array()) return ctx.fail("expected an array of bindings, found " + jsonKindName(j));
    v.clear();
    for (size_t i = 0; i < j.size(); ++i) {
        PlaceGuard g(ctx, std::to_string(i));
        EventBinding b;
        if (!ctx.binding(b, j[i])) return false;
        v.add(std::move(b));
    }
    return true;
}

json FieldCodec<EventList>::write(const EventList& v) {
    json a = json::array();
    for (const EventBinding& b : v.bindings()) {
        json item;
        Component* c = b.target.get();
        item["target"] = c ? json(c->entity().path()) : json(nullptr);
        // Written as type name, dot, operation name. Without a target only the operation name
        // remains, and without an operation the part after the dot is empty.
        item["call"] =
            (c ? c->type().name + "." : std::string()) + (b.operation ? b.operation->name : "");
        std::visit(
            [&](const auto& x) {
                using X = std::decay_t<decltype(x)>;
                // An entity argument is stored as a path; a binding with no argument gets no
                // "argument" key at all.
                if constexpr (std::is_same_v<X, EntityRef>)
                    item["argument"] = refToJson(x);
                else if constexpr (!std::is_same_v<X, std::monostate>)
                    item["argument"] = x;
            },
            b.argument);
        a.push_back(std::move(item));
    }
    return a;
}

// An entity passed as the argument is a reference too, so it is visited along with the target.
void FieldCodec<EventList>::visitRefs(EventList& v, const RefVisitor& f) {
    for (EventBinding& b : v.bindings()) {
        f(b.target);
        if (auto* e = std::get_if<EntityRef>(&b.argument)) f(*e);
    }
}

// Fields that `j` does not mention keep their present values. nlohmann::json sorts object keys, so
// fields are set in key order, not in the order of the text. Those set before a failure stay
// changed.
bool readRecord(const TypeInfo& info, void* object, const json& j, LoadContext& ctx) {
    if (!j.is_object())
        return ctx.fail("expected an object (" + info.name + "), found " + jsonKindName(j));
    for (auto it = j.begin(); it != j.end(); ++it) {
        PlaceGuard g(ctx, it.key());
        const FieldInfo* f = info.field(it.key());
        if (f == nullptr) return ctx.fail("unknown field \"" + it.key() + "\" of " + info.name);
        if (!f->configured)
            return ctx.fail("field \"" + it.key() + "\" of " + info.name +
                            " is internal and cannot be set");
        if (!readField(*f, object, it.value(), ctx)) return false;
    }
    return true;
}

namespace {

// The first number of `j` (a number, or nested arrays of them) outside `range`, if any.
const json* outOfRange(const json& j, const FieldRange& range, int depth = 0) {
    if (j.is_number()) return range.contains(j.get<double>()) ? nullptr : &j;
    // Anything that is neither a number nor an array passes here and is left to the field's
    // reader. Arrays are entered at depths 0 to 2; deeper ones are not checked.
    if (!j.is_array() || depth > 2) return nullptr;
    for (const json& e : j) {
        if (const json* bad = outOfRange(e, range, depth + 1)) return bad;
    }
    return nullptr;
}

}  // namespace

// The range is tested on the JSON before the reader runs, so an out-of-range value never reaches
// the object. With a range of 0 to 1, [0.5, 2] fails and the message quotes 2.
bool readField(const FieldInfo& f, void* object, const json& j, LoadContext& ctx) {
    if (f.range.limited()) {
        if (const json* bad = outOfRange(j, f.range))
            return ctx.fail(f.name + " must be " + f.range.text() + ", found " + bad->dump());
    }
    return f.read(object, j, ctx);
}

// Writes internal fields as well, although readRecord refuses to set them.
json writeRecord(const TypeInfo& info, const void* object) {
    json o = json::object();
    for (const FieldInfo& f : info.fields) o[f.name] = f.write(object);
    return o;
}

void visitRecordRefs(const TypeInfo& info, void* object, const RefVisitor& v) {
    for (const FieldInfo& f : info.fields) {
        // The visitor hook may be empty, and such a field is passed over.
        if (f.visitRefs) f.visitRefs(object, v);
    }
}

}  // namespace pimpo
