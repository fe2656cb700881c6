/*
 * Turns the JSON text of a scene or Template file into a Prototype, or into a LoadError with the
 * file, a JSON pointer and a message. The text is checked for nesting depth, stripped of layout
 * and parsed, and a Reader made for that one file then walks the JSON value. The Reader first
 * builds the flat entity list with its components, then reads component fields, so that paths can
 * be turned into indices whatever their order in the file. Failures travel as false return values
 * while the Reader keeps the first error, and finish() turns that state into the result. Nested
 * Templates go through the TemplateCache together with the list of Templates being read, which is
 * how an inclusion cycle is noticed.
 */
#include "platform/io/SceneFile.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <unordered_map>

#include "platform/core/Codecs.h"
#include "platform/core/Registry.h"
#include "platform/io/TemplateCache.h"

namespace pimpo {

using nlohmann::json;
namespace fs = std::filesystem;

// The pointer is empty when the failure concerns the whole file, such as a syntax error or a file
// that cannot be opened.
std::string LoadError::text() const {
    if (pointer.empty()) return file + ": " + message;
    return file + ": " + pointer + ": " + message;
}

namespace {

// Optimal string alignment distance, ignoring case: a swap of two neighbours costs one edit.
size_t editDistance(std::string_view a, std::string_view b) {
    // The cast matters: std::tolower is undefined for a negative char, which bytes above 127 in
    // UTF-8 names can be.
    auto low = [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); };
    const size_t n = a.size(), m = b.size();
    // d[i][j] is the cost of turning the first i characters of a into the first j of b. Row 0 and
    // column 0 are pure insertions and deletions, so an empty string is as far away as the other
    // one is long.
    std::vector<std::vector<size_t>> d(n + 1, std::vector<size_t>(m + 1, 0));
    for (size_t i = 0; i <= n; ++i) d[i][0] = i;
    for (size_t j = 0; j <= m; ++j) d[0][j] = j;
    for (size_t i = 1; i <= n; ++i) {
        for (size_t j = 1; j <= m; ++j) {
            const size_t cost = low(a[i - 1]) == low(b[j - 1]) ? 0 : 1;
            // In order: drop a character of a, insert one of b, or match or replace the pair.
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // The last two characters are swapped. For "tpye" against "type", d[3][3] becomes
            // d[1][1] + 1 = 1, where replacing both letters would cost 2.
            if (i > 1 && j > 1 && low(a[i - 1]) == low(b[j - 2]) && low(a[i - 2]) == low(b[j - 1]))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[n][m];
}

// The hint starts with its own space and is empty when no name is close, so callers append it
// without a test.
std::string didYouMean(std::string_view name, const std::vector<std::string>& candidates) {
    const std::string best = closestName(name, candidates);
    return best.empty() ? std::string() : " (did you mean \"" + best + "\"?)";
}

// "invalid JSON at line 3, column 5: <what the parser expected>"
std::string syntaxMessage(const json::parse_error& e) {
    // The library puts its own exception tag before the position, so the message is cut from "at
    // line " on. Without that phrase the whole text is kept.
    const std::string what = e.what();
    const size_t at = what.find("at line ");
    return "invalid JSON " + (at == std::string::npos ? what : what.substr(at));
}

// checkMembers runs against this list before readEntity looks at a member, so a new entity member
// has to be added here as well as read there. The same names serve as spelling hints.
const std::vector<std::string> kEntityMembers = {"name",     "tag",   "active",     "position",
                                                 "rotation", "scale", "components", "children"};
const std::vector<std::string> kBindingMembers = {"target", "call", "argument"};

// Reads one scene or Template file. Entities are read in two passes: first the tree (names,
// placement, component types), so that every path exists; then the fields, whose references are
// resolved at once against the finished tree, which makes forward references work.
class Reader final : public LoadContext {
public:
    // The registry and the cache are held by reference and must outlive the Reader. The including
    // list is empty for a scene and otherwise names the Templates whose reading led here.
    Reader(std::string file, const Registry& registry, TemplateCache& templates,
           std::vector<std::string> including)
        : file_(std::move(file)),
          registry_(registry),
          templates_(templates),
          including_(std::move(including)) {}

    // The steps are chained so that each runs only if the one before succeeded. Their bool is not
    // passed on, because finish() decides by the stored error.
    LoadResult<Prototype> readScene(const json& root, const LoadProgress& progress) {
        if (!root.is_object())
            fail("expected an object {\"entities\": [...]}, found " + jsonKindName(root));
        else if (checkMembers(root, {"entities"}, "scene file member") && readSceneEntities(root))
            readFields(progress);
        return finish();
    }

    // isTemplate_ is set before anything can fail, since both the error pointer and the path hints
    // depend on it.
    LoadResult<Prototype> readTemplate(const json& root) {
        isTemplate_ = true;
        if (!root.is_object()) {
            fail("expected an object {\"root\": {...}}, found " + jsonKindName(root));
        } else if (checkMembers(root, {"root"}, "Template file member")) {
            if (!root.contains("root")) {
                fail("a Template file needs a \"root\" entity object");
            } else {
                // This guard is still active while readFields runs, which is why readFields must
                // put place_ back before it returns.
                PlaceGuard g(*this, "root");
                if (readEntity(root["root"], -1, 0)) readFields({});
            }
        }
        return finish();
    }

    // Returns false so that a caller can write "return fail(...)". The pointer is built right
    // here, while the PlaceGuards of the failing place are still alive. Later failures do not
    // replace the first one.
    bool fail(std::string message) override {
        if (!error_) error_ = LoadError{file_, pointer(), prefix_ + std::move(message)};
        return false;
    }
    void push(std::string segment) override { place_.push_back(std::move(segment)); }
    void pop() override { place_.pop_back(); }

    // Resolves a path to indices into the entity list and that entity's component list. Without a
    // component type the reference means the entity itself, marked by component position -1. A
    // JSON null clears the slot and counts as success.
    bool reference(RefBase& slot, const json& value, const TypeInfo* componentType) override {
        if (value.is_null()) {
            slot.reset();
            return true;
        }
        if (!value.is_string())
            return fail("expected an entity path or null, found " + jsonKindName(value));
        int entity = -1;
        if (!findEntity(value.get<std::string>(), entity)) return false;
        if (componentType == nullptr) {
            slot.makeLocal(uint32_t(entity), -1);
            return true;
        }
        int position = -1;
        if (!findComponent(entity, *componentType, position)) return false;
        slot.makeLocal(uint32_t(entity), position);
        return true;
    }

    // The target is resolved before the call, because the operation is looked up on a component
    // that the target entity must have. The slot is written only once its parts have been
    // accepted, so a failed binding leaves it as it was.
    bool binding(EventBinding& slot, const json& value) override {
        if (!value.is_object()) {
            return fail("expected a binding {\"target\": ..., \"call\": ...}, found " +
                        jsonKindName(value));
        }
        if (!checkMembers(value, kBindingMembers, "binding member")) return false;
        if (!value.contains("target")) return fail("binding has no \"target\"");
        if (!value.contains("call")) return fail("binding has no \"call\"");

        int entity = -1;
        {
            // The inner scope ends this guard before "call" is read; otherwise later error
            // pointers would still contain "target".
            PlaceGuard g(*this, "target");
            const json& t = value["target"];
            if (!t.is_string()) return fail("expected an entity path, found " + jsonKindName(t));
            if (!findEntity(t.get<std::string>(), entity)) return false;
        }
        const TypeInfo* type = nullptr;
        const OperationInfo* op = nullptr;
        int position = -1;
        {
            PlaceGuard g(*this, "call");
            const json& c = value["call"];
            if (!c.is_string())
                return fail("expected \"Type.operation\", found " + jsonKindName(c));
            const std::string call = c.get<std::string>();
            // The first dot splits the name: "Door.open" gives type "Door" and operation "open".
            // "Door", ".open" and "Door." are refused, since one half would be missing.
            const size_t dot = call.find('.');
            if (dot == std::string::npos || dot == 0 || dot + 1 == call.size())
                return fail("expected \"Type.operation\", found \"" + call + "\"");
            const std::string typeName = call.substr(0, dot), opName = call.substr(dot + 1);
            type = componentType(typeName);
            if (type == nullptr) return false;
            if (!findComponent(entity, *type, position)) return false;
            op = type->operation(opName);
            // The list of operation names is gathered only on this failure path, for the hint.
            if (op == nullptr) {
                std::vector<std::string> names;
                for (const OperationInfo& o : type->operations) names.push_back(o.name);
                return fail(type->name + " has no operation \"" + opName + "\"" +
                            didYouMean(opName, names));
            }
        }
        const std::string callName = type->name + "." + op->name;
        // For an operation without argument the mere presence of the member is an error, even if
        // its value is null.
        if (op->argument == ArgType::None) {
            if (value.contains("argument")) {
                PlaceGuard g(*this, "argument");
                return fail(callName + " takes no argument");
            }
            slot.argument = std::monostate{};
        } else {
            if (!value.contains("argument"))
                return fail(callName + " needs an argument (" + argTypeName(op->argument) + ")");
            PlaceGuard g(*this, "argument");
            // fail() puts this prefix before whatever the codec reports, so the reader of the
            // message learns which operation wanted the value. It is cleared on success and
            // failure alike, or it would leak into messages about later fields; a failure has
            // already copied it by then.
            prefix_ = callName + " takes " + argumentKind(op->argument) + ": ";
            const bool ok = readArgument(op->argument, value["argument"], slot.argument);
            prefix_.clear();
            if (!ok) return false;
        }
        slot.target.makeLocal(uint32_t(entity), position);
        slot.operation = op;
        return true;
    }

    // Loads the referenced Template through the cache and stores its prototype. The slot keeps the
    // path as the file spells it, while the normalized key is used for the cycle check.
    bool templateRef(TemplateRef& slot, const json& value) override {
        if (value.is_null()) {
            slot = TemplateRef{};
            return true;
        }
        if (!value.is_string())
            return fail("expected a Template path or null, found " + jsonKindName(value));
        const std::string path = value.get<std::string>();
        const std::string key = TemplateCache::normalize(path);
        if (key.empty()) {
            return fail("Template path \"" + path +
                        "\" must be relative to the content folder, inside it");
        }
        // Checked before the cache is asked to load. If a includes b and b includes a again,
        // including_ is {a, b} and the message shows the chain "a -> b -> a".
        if (std::find(including_.begin(), including_.end(), key) != including_.end()) {
            std::string chain;
            for (const std::string& p : including_) chain += p + " -> ";
            return fail("Template \"" + path + "\" includes itself (" + chain + key + ")");
        }
        TemplateCache::Result r = templates_.get(path, including_);
        // The inner error's full text, with its own file and pointer, becomes part of this
        // message, while the outer pointer shows where the Template is referenced.
        if (!r.ok()) return fail("Template \"" + path + "\" does not load: " + r.error().text());
        slot.prototype = std::move(r).value();
        slot.path = path;
        return true;
    }

private:
    // Where an entity sits in the file: its parent (-1: a top-level entity) and its position in
    // the parent's "children" (or in "entities").
    struct Placement {
        int parent;
        size_t position;
    };

    // Moves the error or the prototype out of the Reader, so it has to be the last call on it.
    LoadResult<Prototype> finish() {
        if (error_) return std::move(*error_);
        proto_.source = file_;
        return std::move(proto_);
    }

    // Built only for a failure: the second pass keeps no copy of the place of each component.
    std::string pointer() const {
        // In the first pass fieldsOf_.first is -1 and place_ holds the whole route from the file's
        // root. In the second pass place_ holds just the part inside the component, and the rest
        // is rebuilt from indices: "/entities/0/children/1" + "/components/0" + "/time".
        std::string p;
        if (fieldsOf_.first >= 0) {
            p = entityPointer(fieldsOf_.first) + "/components/" + std::to_string(fieldsOf_.second);
        }
        for (const std::string& s : place_) {
            p += '/';
            p += pointerSegment(s);
        }
        return p;
    }

    // Climbs through the parents up to a top-level entity. The recursion is bounded by the depth
    // limit that readEntity enforces.
    std::string entityPointer(int entity) const {
        const Placement& w = placements_[size_t(entity)];
        if (w.parent >= 0)
            return entityPointer(w.parent) + "/children/" + std::to_string(w.position);
        return isTemplate_ ? "/root" : "/entities/" + std::to_string(w.position);
    }

    // Entity paths for references, built at the first lookup: files without references never
    // pay for them.
    void ensurePaths() {
        // Equal sizes mean that the list is already built. This relies on lookups happening after
        // the tree is complete.
        if (pathList_.size() == proto_.entities.size()) return;
        pathList_.clear();
        pathList_.reserve(proto_.entities.size());
        paths_.reserve(proto_.entities.size());
        for (const ProtoEntity& e : proto_.entities) {
            // A parent stands before its children in the entity list, so its path is already
            // there. "Room" at 0 and "Door" with parent 0 give "Room/Door".
            std::string path = e.parent < 0 ? e.name : pathList_[size_t(e.parent)] + "/" + e.name;
            // Of two entities with one path, the first is meant.
            paths_.emplace(path, int(pathList_.size()));
            pathList_.push_back(std::move(path));
        }
    }

    // Unknown members are errors, hinting at the closest known name.
    bool checkMembers(const json& object, const std::vector<std::string>& known, const char* what) {
        // The library's default object type iterates in key order, so with several unknown members
        // the one reported is the first by name, not the first in the file.
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (std::find(known.begin(), known.end(), it.key()) != known.end()) continue;
            // Lets the error pointer end at the unknown member itself instead of at the object
            // around it.
            PlaceGuard g(*this, it.key());
            return fail(std::string("unknown ") + what + " \"" + it.key() + "\"" +
                        didYouMean(it.key(), known));
        }
        return true;
    }

    bool readSceneEntities(const json& root) {
        if (!root.contains("entities")) return fail("a scene file needs an \"entities\" array");
        PlaceGuard g(*this, "entities");
        const json& list = root["entities"];
        if (!list.is_array())
            return fail("expected an array of entities, found " + jsonKindName(list));
        // Stops at the first bad entity. The position i is kept with the entity, because its index
        // in the flat list differs once earlier entities have children.
        for (size_t i = 0; i < list.size(); ++i) {
            PlaceGuard gi(*this, std::to_string(i));
            if (!readEntity(list[i], -1, i)) return false;
        }
        return true;
    }

    // First pass: the entity, its components (created, fields not read yet) and its children.
    bool readEntity(const json& j, int parent, size_t position) {
        // Counts the level up here and down again on whichever return is taken. A top-level entity
        // is at level 1, and level kMaxEntityDepth is still accepted.
        struct Depth {
            explicit Depth(int& d) : depth(++d) {}
            ~Depth() { --depth; }
            int& depth;
        } level(depth_);
        if (depth_ > kMaxEntityDepth) {
            return fail("entities nested deeper than " + std::to_string(kMaxEntityDepth) +
                        " levels");
        }
        if (!j.is_object()) return fail("expected an entity object, found " + jsonKindName(j));
        if (!checkMembers(j, kEntityMembers, "entity member")) return false;
        if (!j.contains("name")) return fail("entity has no \"name\"");

        // Filled as a local and appended after its own members are read, so an entity with a bad
        // name or placement does not enter the list.
        ProtoEntity e;
        e.parent = parent;
        {
            PlaceGuard g(*this, "name");
            const json& n = j["name"];
            if (!n.is_string()) return fail("expected a name (a string), found " + jsonKindName(n));
            e.name = n.get<std::string>();
            if (e.name.empty()) return fail("an entity name cannot be empty");
            if (e.name.find('/') != std::string::npos)
                return fail("entity name \"" + e.name +
                            "\" contains '/', which separates path parts");
        }
        if (j.contains("tag")) {
            PlaceGuard g(*this, "tag");
            if (!FieldCodec<std::string>::read(e.tag, j["tag"], *this)) return false;
        }
        if (j.contains("active")) {
            PlaceGuard g(*this, "active");
            if (!FieldCodec<bool>::read(e.active, j["active"], *this)) return false;
        }
        // A missing member leaves the ProtoEntity's initial value in place. Note that "rotation"
        // is stored in euler.
        const std::pair<const char*, Vec3*> placement[] = {
            {"position", &e.position}, {"rotation", &e.euler}, {"scale", &e.scale}};
        for (const auto& [member, out] : placement) {
            if (!j.contains(member)) continue;
            PlaceGuard g(*this, member);
            if (!FieldCodec<Vec3>::read(*out, j[member], *this)) return false;
        }
        if (j.contains("scale") && j["scale"].size() == 2) e.scale.z = 1;  // [x, y] keeps z

        // The three vectors grow together, so one index addresses the entity, its placement and
        // its pending components. They must grow before components and children are read:
        // createComponent indexes them and children store this index as their parent. An index is
        // used instead of a reference because reading children can reallocate the vectors.
        const int index = int(proto_.entities.size());
        placements_.push_back({parent, position});
        proto_.entities.push_back(std::move(e));
        pending_.emplace_back();

        if (j.contains("components")) {
            PlaceGuard g(*this, "components");
            const json& list = j["components"];
            if (!list.is_array())
                return fail("expected an array of components, found " + jsonKindName(list));
            for (size_t i = 0; i < list.size(); ++i) {
                PlaceGuard gi(*this, std::to_string(i));
                if (!createComponent(index, list[i])) return false;
            }
        }
        if (j.contains("children")) {
            PlaceGuard g(*this, "children");
            const json& list = j["children"];
            if (!list.is_array())
                return fail("expected an array of entities, found " + jsonKindName(list));
            for (size_t i = 0; i < list.size(); ++i) {
                PlaceGuard gi(*this, std::to_string(i));
                if (!readEntity(list[i], index, i)) return false;
            }
        }
        return true;
    }

    // Creates the component and applies "enabled", but does not look at other members. Unknown or
    // wrong fields therefore show up in the second pass, after errors in the tree.
    bool createComponent(int entity, const json& j) {
        if (!j.is_object())
            return fail("expected a component object {\"type\": ...}, found " + jsonKindName(j));
        if (!j.contains("type")) return fail("component has no \"type\"");
        const TypeInfo* type = nullptr;
        {
            PlaceGuard g(*this, "type");
            const json& t = j["type"];
            if (!t.is_string())
                return fail("expected a component type name, found " + jsonKindName(t));
            type = componentType(t.get<std::string>());
            if (type == nullptr) return false;
        }
        std::unique_ptr<Component> c = type->create();
        if (j.contains("enabled")) {
            PlaceGuard g(*this, "enabled");
            bool enabled = true;
            if (!FieldCodec<bool>::read(enabled, j["enabled"], *this)) return false;
            c->setEnabled(enabled);  // unattached: only stores the flag
        }
        proto_.entities[size_t(entity)].components.push_back(std::move(c));
        // Only the address of the JSON object is kept, so the parsed value must stay alive and
        // unchanged until readFields is done. It is pushed together with the component, which
        // makes position k mean the same one in both lists.
        pending_[size_t(entity)].push_back(&j);
        return true;
    }

    // Second pass: every component's fields, entity by entity.
    bool readFields(const LoadProgress& progress) {
        // place_ is emptied because pointer() now gets the leading part from fieldsOf_; left in, a
        // Template's "root" would appear a second time, in the middle of the pointer. It is
        // restored below, or the caller's guard would pop an empty vector.
        const std::vector<std::string> outer = place_;  // PlaceGuards around this call pop it
        place_.clear();
        const size_t count = proto_.entities.size();
        bool ok = true;
        for (size_t e = 0; e < count && ok; ++e) {
            for (size_t k = 0; k < pending_[e].size() && ok; ++k) {
                fieldsOf_ = {int(e), k};
                ok = readComponentFields(*proto_.entities[e].components[k], *pending_[e][k]);
            }
            // Reports the share of entities done, those without components included: four entities
            // give 0.25, 0.5, 0.75 and 1. A failed entity is not reported, and an empty callback
            // is skipped.
            if (ok && progress) progress(float(e + 1) / float(count));
        }
        // Back to first-pass addressing. An error from the loop is not affected, since fail() has
        // already stored its pointer as text.
        fieldsOf_ = {-1, 0};
        place_ = outer;
        return ok;
    }

    // Goes by the members in the file, so fields that are not mentioned keep the values the new
    // component was created with.
    bool readComponentFields(Component& c, const json& j) {
        const TypeInfo& type = c.type();
        // Field access works on this untyped pointer, which has to come from the same TypeInfo
        // that supplies the fields.
        void* object = type.self(&c);
        for (auto it = j.begin(); it != j.end(); ++it) {
            // Both were used up by createComponent.
            if (it.key() == "type" || it.key() == "enabled") continue;
            PlaceGuard g(*this, it.key());
            const FieldInfo* f = type.field(it.key());
            if (f == nullptr) {
                // "enabled" is no registered field but is valid here, so it joins the candidates.
                // Internal fields are left out, as a hint at one would lead straight to the next
                // error.
                std::vector<std::string> names{"enabled"};
                for (const FieldInfo& fi : type.fields) {
                    if (fi.configured) names.push_back(fi.name);
                }
                return fail("unknown field \"" + it.key() + "\" of " + type.name +
                            didYouMean(it.key(), names));
            }
            // A separate message, because the name does exist and calling it unknown would send
            // the author looking for a typo.
            if (!f->configured) {
                return fail("field \"" + it.key() + "\" of " + type.name +
                            " is internal and cannot be set");
            }
            if (!readField(*f, object, it.value(), *this)) return false;
        }
        return true;
    }

    // A registered component or Script type, or an error at the current place.
    const TypeInfo* componentType(const std::string& name) {
        const TypeInfo* type = registry_.find(name);
        if (type != nullptr && type->isComponent()) return type;
        if (type != nullptr) {
            fail("\"" + name + "\" is a " + typeKindName(type->kind) + " type, not a component");
            return nullptr;
        }
        std::vector<std::string> names;
        for (const TypeInfo* t : registry_.types()) {
            // Other registered kinds are not offered, since they would be refused above.
            if (t->isComponent()) names.push_back(t->name);
        }
        fail("unknown component type \"" + name + "\"" + didYouMean(name, names));
        return nullptr;
    }

    // The match is exact, including case; closeness matters only for the hint.
    bool findEntity(const std::string& path, int& entity) {
        ensurePaths();
        if (auto it = paths_.find(path); it != paths_.end()) {
            entity = it->second;
            return true;
        }
        std::string hint = didYouMean(path, pathList_);
        // Used when no path is similar. In a Template with root "House", the path "Lamp/Bulb"
        // starts with "Lamp", so the hint names the root. A path without '/' is compared whole,
        // because substr then takes all of it.
        if (hint.empty() && isTemplate_ && !proto_.entities.empty()) {
            const std::string& root = proto_.entities.front().name;
            if (path.substr(0, path.find('/')) != root)
                hint = " (paths in a Template start at its root \"" + root + "\")";
        }
        return fail("no entity at path \"" + path + "\"" + hint);
    }

    // Compares the exact C++ type. If the entity has several components of that type, the first
    // one is meant.
    bool findComponent(int entity, const TypeInfo& type, int& position) {
        const auto& list = proto_.entities[size_t(entity)].components;
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i]->type().cppType == type.cppType) {
                position = int(i);
                return true;
            }
        }
        // Returns at once if findEntity has already built the list, as it has on the way through
        // reference() and binding().
        ensurePaths();
        return fail("entity \"" + pathList_[size_t(entity)] + "\" has no " + type.name);
    }

    // Fills the "takes ..." part of the prefix set in binding(). There is no default label, so a
    // compiler that checks enum switches can point here when an ArgType is added.
    static std::string argumentKind(ArgType t) {
        switch (t) {
            case ArgType::Bool:
                return "true or false";
            case ArgType::Int:
                return "an integer";
            case ArgType::Float:
                return "a number";
            case ArgType::String:
                return "a string";
            case ArgType::Entity:
                return "an entity path";
            case ArgType::None:
                break;
        }
        return "no argument";
    }

    // The declared type selects the codec, and out is written only after a successful read.
    bool readArgument(ArgType type, const json& j, OpArg& out) {
        switch (type) {
            case ArgType::Bool:
                return readAs<bool>(j, out);
            case ArgType::Int:
                return readAs<int>(j, out);
            case ArgType::Float:
                return readAs<float>(j, out);
            case ArgType::String:
                return readAs<std::string>(j, out);
            case ArgType::Entity: {
                // Resolved like a field reference to an entity, so null is accepted and yields an
                // empty EntityRef.
                EntityRef r;
                if (!reference(r, j, nullptr)) return false;
                out = r;
                return true;
            }
            case ArgType::None:
                break;
        }
        return fail("no argument expected");
    }

    // T decides which alternative of the argument variant is set, so it must match what the
    // operation's ArgType stands for.
    template <class T>
    bool readAs(const json& j, OpArg& out) {
        T v{};
        if (!FieldCodec<T>::read(v, j, *this)) return false;
        out = std::move(v);
        return true;
    }

    std::string file_;
    const Registry& registry_;
    TemplateCache& templates_;
    std::vector<std::string> including_;  // Templates being read, outermost first
    // Selects "/root" or "/entities/..." as the start of pointers, and enables the hint about
    // Template roots.
    bool isTemplate_ = false;

    Prototype proto_;
    std::unordered_map<std::string, int> paths_;  // entity path -> position in proto_.entities
    std::vector<std::string> pathList_;           // by position
    std::vector<Placement> placements_;                   // by position
    std::vector<std::vector<const json*>> pending_;       // by entity, in component order
    std::pair<int, size_t> fieldsOf_{-1, 0};  // entity and component whose fields are read
    std::vector<std::string> place_;                      // JSON pointer segments, unescaped
    std::string prefix_;                                  // put before messages while set
    int depth_ = 0;                                       // of the entity being read
    std::optional<LoadError> error_;                      // the first failure
};

// Turns exceptions derived from std::exception, such as a failed allocation, into an ordinary
// LoadError. The pointer stays empty because the Reader and its place are already gone when the
// handler runs.
template <class Read>
LoadResult<Prototype> guarded(const std::string& fileName, Read&& read) {
    try {
        return read();
    } catch (const std::exception& e) {
        return LoadError{fileName, "",
                         std::string("unexpected failure while reading: ") + e.what()};
    }
}

}  // namespace

// Escapes one object key for a JSON pointer: "a/b~c" becomes "a~1b~0c". Going through the input
// once keeps the '~' of an added "~1" from being escaped again.
std::string pointerSegment(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

// The text without the whitespace between tokens, which is most of an indented file and most of
// the parser's work. A space stays where two tokens would merge ("1 2"), so that a text the parser
// rejects stays rejected.
std::string withoutLayout(std::string_view text) {
    // Exactly the four characters JSON allows as whitespace. With std::isspace a form feed would
    // be dropped too, and text the parser must reject could pass.
    auto space = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
    auto word = [](char c) {
        return c != '{' && c != '}' && c != '[' && c != ']' && c != ':' && c != ',' && c != '"';
    };
    std::string out;
    out.reserve(text.size());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const char c = text[i];
        if (c == '"') {
            // Copy the string through its closing quote, escapes included.
            size_t j = i + 1;
            while (j < n && text[j] != '"') j += text[j] == '\\' ? 2 : 1;
            // j can lie past the end if the string is not closed or the text ends in a backslash.
            // Clamping copies what is there and leaves the complaint to the parser.
            j = std::min(j + 1, n);
            out.append(text.data() + i, j - i);
            i = j;
        } else if (space(c)) {
            size_t j = i + 1;
            while (j < n && space(text[j])) ++j;
            // "[1, 2]" becomes "[1,2]", because ',' is no word character. Whitespace at the start
            // or end of the text vanishes, having no neighbour on one side.
            if (!out.empty() && j < n && word(out.back()) && word(text[j])) out += ' ';
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// Counts brackets in a plain loop, so deep nesting cannot exhaust the stack here. An empty result
// means the text is within the limit: with a limit of 2, "[[]]" passes and "[[[" fails at the
// third bracket. Whether brackets match is left to the parser.
std::string jsonDepthError(std::string_view text, size_t limit) {
    size_t depth = 0, line = 1, column = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        ++column;
        if (c == '\n') {
            ++line, column = 0;
        } else if (c == '"') {
            // Brackets inside strings do not count. The loop stops on the closing quote, which the
            // outer loop then steps over.
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                // Skips the escaped character, so that \" does not end the string.
                if (text[i] == '\\') ++i;
                if (i < text.size() && text[i] == '\n') ++line, column = 0;
            }
        } else if (c == '[' || c == '{') {
            if (++depth > limit) {
                return "nested deeper than " + std::to_string(limit) + " levels at line " +
                       std::to_string(line) + ", column " + std::to_string(column);
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Guarded above by depth > 0, as a stray closing bracket would otherwise wrap the
            // unsigned counter around.
            --depth;
        }
    }
    return {};
}

LoadResult<json> parseJson(std::string_view text, const std::string& fileName) {
    // Copying, printing or comparing a JSON value recurses through its levels.
    if (std::string deep = jsonDepthError(text, kMaxJsonDepth); !deep.empty())
        return LoadError{fileName, "", std::move(deep)};
    try {
        // The original text, should the short one fail, for the line and column of the error.
        json j = json::parse(withoutLayout(text), nullptr, false);
        // With exceptions turned off, a failed parse yields a discarded value. The error is then
        // produced by parsing again, since positions in the stripped text would not match the
        // file.
        if (!j.is_discarded()) return j;
        return json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        // Must stand before the general handler: parse_error derives from std::exception and would
        // otherwise lose its shortened message.
        return LoadError{fileName, "", syntaxMessage(e)};
    } catch (const std::exception& e) {
        return LoadError{fileName, "", std::string("cannot be parsed: ") + e.what()};
    }
}

std::string closestName(std::string_view name, const std::vector<std::string>& candidates) {
    // Close enough: about one edit in three characters, at most three.
    const size_t limit = std::max<size_t>(1, std::min<size_t>(3, (name.size() + 1) / 3));
    std::string best;
    // One above the limit, so the strict comparison accepts distances up to the limit and the
    // earlier candidate wins a tie. The limit is 1 for a name of 3 characters, 2 for 5, and 3 from
    // 8 on.
    size_t bestDistance = limit + 1;
    for (const std::string& c : candidates) {
        const size_t d = editDistance(name, c);
        // A distance as large as the longer name means nothing was kept. "x" against "y" has
        // distance 1, within the limit, yet is no useful hint.
        if (d < bestDistance && d < std::max(name.size(), c.size())) {
            best = c;
            bestDistance = d;
        }
    }
    // Names of one or two characters skip the abbreviation test, as they would match too easily.
    if (!best.empty() || name.size() < 3) return best;
    // An abbreviation ("arg") of exactly one candidate.
    auto startsWith = [&](const std::string& c) {
        // Distance 0 means equal apart from case. "arg" is 5 edits from "argument" and fails the
        // test above, but matches its first three characters.
        return c.size() > name.size() &&
               editDistance(name, std::string_view(c).substr(0, name.size())) == 0;
    };
    // If several candidates begin this way, the choice would be a guess; best is empty here, so no
    // hint is given.
    if (std::count_if(candidates.begin(), candidates.end(), startsWith) != 1) return best;
    return *std::find_if(candidates.begin(), candidates.end(), startsWith);
}

// Reads the whole file as bytes, without newline conversion. Exceptions are caught here as well,
// so callers need to check only the result.
LoadResult<std::string> readTextFile(const fs::path& file) {
    const std::string name = file.generic_string();
    try {
        std::error_code ec;
        const fs::file_status st = fs::status(file, ec);
        // Tested before ec, so a missing file gets the plain message even where the library also
        // reports it as an error code.
        if (st.type() == fs::file_type::not_found) return LoadError{name, "", "no such file"};
        if (ec) return LoadError{name, "", "cannot be read: " + ec.message()};
        if (fs::is_directory(st)) return LoadError{name, "", "is a folder, not a file"};
        // A FIFO or a device would block the reader or never end.
        if (!fs::is_regular_file(st)) return LoadError{name, "", "is not a regular file"};
        std::ifstream in(file, std::ios::binary);
        if (!in) return LoadError{name, "", "cannot be opened for reading"};
        // One sized read: a character-by-character copy costs more than parsing a large scene.
        in.seekg(0, std::ios::end);
        const std::streamoff size = in.tellg();
        in.seekg(0, std::ios::beg);
        std::string text;
        if (size > 0) {
            text.resize(size_t(size));
            in.read(text.data(), size);
            // Trims to what was really read, in case the file shrank after it was measured. Such a
            // short read sets failbit but not badbit, so it is not treated as an error below.
            text.resize(size_t(in.gcount()));
        }
        if (in.bad()) return LoadError{name, "", "cannot be read"};
        return text;
    } catch (const std::exception& e) {
        return LoadError{name, "", std::string("cannot be read: ") + e.what()};
    }
}

// The parsed value lives until readScene returns, which the Reader needs because it keeps pointers
// into it between its passes. The including list is empty, since a scene is the outermost file.
LoadResult<Prototype> parseSceneText(std::string_view text, const std::string& fileName,
                                     const Registry& registry, TemplateCache& templates,
                                     const LoadProgress& progress) {
    return guarded(fileName, [&]() -> LoadResult<Prototype> {
        LoadResult<json> j = parseJson(text, fileName);
        if (!j.ok()) return j.error();
        return Reader(fileName, registry, templates, {}).readScene(j.value(), progress);
    });
}

// The path with forward slashes becomes the file name in errors and the source of the prototype.
LoadResult<Prototype> readSceneFile(const fs::path& file, const Registry& registry,
                                    TemplateCache& templates, const LoadProgress& progress) {
    LoadResult<std::string> text = readTextFile(file);
    if (!text.ok()) return text.error();
    return parseSceneText(text.value(), file.generic_string(), registry, templates, progress);
}

// Works like parseSceneText, but hands the including list on, so that references inside this
// Template can be checked against the files that led to it. No progress is reported for Templates.
LoadResult<Prototype> parseTemplateText(std::string_view text, const std::string& fileName,
                                        const Registry& registry, TemplateCache& templates,
                                        const std::vector<std::string>& including) {
    return guarded(fileName, [&]() -> LoadResult<Prototype> {
        LoadResult<json> j = parseJson(text, fileName);
        if (!j.ok()) return j.error();
        return Reader(fileName, registry, templates, including).readTemplate(j.value());
    });
}

}  // namespace pimpo
