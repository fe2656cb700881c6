/*
 * Applies one operation to a component in a scene file and turns its effect into small edits of
 * the file's text. runAuthor reads the text twice, into prototypes for the engine and into plain
 * JSON, and relies on both listing entities in the same order, so that one index names an entity
 * in either. It resolves the target, stages the content, takes a snapshot of the entities before
 * and after the call, and has diff express the difference as JSON pointers with new values. The
 * patched text has to parse as a scene before writeReplacing puts it in place. authorCommand maps
 * options to the request and the result to output and an exit status.
 */
#include "game/Author.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <map>

#include "game/Engine.h"
#include "platform/core/Codecs.h"
#include "platform/device/DesktopDevice.h"
#include "platform/io/JsonTextPatch.h"
#include "platform/io/SceneFile.h"
#include "platform/io/TemplateCache.h"

namespace pimpo {

using nlohmann::json;

namespace {

const char* kAuthorHelp =
    "usage: pimpo author --scene FILE --entity PATH --component TYPE [--record FIELD/INDEX]\n"
    "                    --run OPERATION [ARG] [--content DIR] [--settings FILE]\n"
    "\n"
    "Runs an authoring operation (marked \"authoring\": true by pimpo schema) on the first TYPE\n"
    "component of the entity at PATH in the scene FILE, or with --record on element INDEX of that\n"
    "component's record list FIELD, and writes what it changed back into FILE, leaving the rest "
    "of\n"
    "the file as it is. No frame runs. Errors are printed as pimpo check prints them and leave "
    "the\n"
    "file untouched.\n"
    "  --run OPERATION [ARG]  the operation, and its argument when it takes one\n"
    "  --content DIR          the content folder (default: $PIMPO_CONTENT or the source tree's)\n"
    "  --settings FILE        the settings store operations use (default: the game's own)\n";

// An entity as the file spells it. The parent is an index into the same vector, -1 for a root, and
// node points into the parsed document, which therefore has to outlive the list.
struct FileEntity {
    std::string pointer;  // "/entities/0/children/1"
    std::string path;     // "Canvas/Panel"
    int parent = -1;
    const json* node = nullptr;
};

// Entities of the file in the reader's order: file order, parents before children.
void listEntities(const json& list, const std::string& pointer, const std::string& parentPath,
                  int parent, std::vector<FileEntity>& out) {
    // A "children" value that is not an array adds no entities; the count check in runAuthor then
    // decides whether the file still matches its prototypes.
    if (!list.is_array()) return;
    for (size_t i = 0; i < list.size(); ++i) {
        const json& e = list[i];
        FileEntity fe;
        fe.pointer = pointer + "/" + std::to_string(i);
        // An element that is not an object still gets an entry with an empty name, so the
        // numbering stays in step with the array.
        const std::string name = e.is_object() ? e.value("name", std::string()) : std::string();
        fe.path = parentPath.empty() ? name : parentPath + "/" + name;
        fe.parent = parent;
        fe.node = &e;
        out.push_back(fe);
        // An index rather than a reference, because the recursive call appends to the same vector
        // and may move its elements.
        const int self = int(out.size()) - 1;
        if (e.is_object() && e.contains("children"))
            listEntities(e["children"], fe.pointer + "/children", fe.path, self, out);
    }
}

json vec3(Vec3 v) {
    return {v.x, v.y, v.z};
}

// What a scene file can say about one entity and its components, as the codecs write it.
struct EntityState {
    json entity;                   // name, tag, active, position, rotation, scale
    std::vector<json> components;  // configured fields by name, plus "enabled"
};

// The configured part of a value of `type` (record internals cannot be written to a file).
json configuredOnly(const json& value, const FieldInfo& field) {
    // Only lists of records need filtering. Plain values and lists of plain values pass through
    // whole.
    if (field.elementType == nullptr || !value.is_array()) return value;
    json out = json::array();
    for (const json& item : value) {
        json o = json::object();
        // The recursion handles records that hold record lists themselves. Run-time state inside a
        // record is left out here, so a change to it does not show up as a difference between two
        // snapshots.
        for (const FieldInfo& f : field.elementType->fields) {
            if (f.configured && item.contains(f.name)) o[f.name] = configuredOnly(item[f.name], f);
        }
        out.push_back(std::move(o));
    }
    return out;
}

// Reads a live entity into plain JSON, so that two snapshots of it can be compared value by value.
// Children are not included: runAuthor takes one snapshot per entity of the file.
EntityState snapshot(const Entity& e) {
    EntityState s;
    s.entity = {{"name", e.name()},
                {"tag", e.tag()},
                {"active", e.activeSelf()},
                {"position", vec3(e.localPosition())},
                {"rotation", vec3(e.localEuler())},
                {"scale", vec3(e.localScale())}};
    for (const Component* c : e.components()) {
        const TypeInfo& t = c->type();
        json fields = json::object();
        // The cast is needed because self takes a mutable component; the pointer is used here just
        // to read fields.
        const void* self = t.self(const_cast<Component*>(c));
        for (const FieldInfo& f : t.fields) {
            if (f.configured) fields[f.name] = configuredOnly(f.write(self), f);
        }
        // Set after the loop, so the component's own flag wins over a registered field of the same
        // name.
        fields["enabled"] = c->enabled();
        s.components.push_back(std::move(fields));
    }
    return s;
}

// Edits that turn `before` into `after` under `pointer`, descending where the file already has
// the value so that only the leaves that changed are written.
void diff(const json& before, const json& after, const json* inFile, const std::string& pointer,
          std::vector<JsonTextEdit>& edits) {
    // Equal subtrees stop here, so a value the operation did not change produces no edit, even if
    // the file spells it differently from the codecs.
    if (before == after) return;
    if (inFile && before.is_object() && after.is_object() && inFile->is_object()) {
        // The keys of the new state drive the loop, so a key that disappeared yields no edit.
        for (auto it = after.begin(); it != after.end(); ++it) {
            // A key that is new counts as null before. The reference binds to a temporary copy and
            // keeps it alive for this turn of the loop.
            const json& was = before.contains(it.key()) ? before[it.key()] : json();
            // A key the file leaves out is written whole, and only if its value changed, so
            // untouched defaults stay out of the file. For example, a move from [0,0,0] to [1,0,0]
            // on an entity without "position" adds the whole array at its pointer.
            const json* sub = inFile->contains(it.key()) ? &(*inFile)[it.key()] : nullptr;
            if (sub)
                diff(was, it.value(), sub, pointer + "/" + pointerSegment(it.key()), edits);
            else if (was != it.value())
                edits.push_back({pointer + "/" + pointerSegment(it.key()), it.value()});
        }
        return;
    }
    // Records are compared one by one only while the list keeps its length. If a record was added
    // or removed, or the elements are plain numbers as in a position, the whole array is replaced
    // below, because matching by index would no longer mean much.
    if (inFile && before.is_array() && after.is_array() && inFile->is_array() &&
        before.size() == after.size() && inFile->size() == after.size() &&
        (after.empty() || after[0].is_object())) {
        for (size_t i = 0; i < after.size(); ++i)
            diff(before[i], after[i], &(*inFile)[i], pointer + "/" + std::to_string(i), edits);
        return;
    }
    edits.push_back({pointer, after});
}

// Turns the command line text into the type the operation declares. On failure it returns nullopt
// with the cause in why, except for an entity, which cannot be looked up from text alone.
std::optional<OpArg> parseArgument(ArgType type, const std::string& text, std::string& why) {
    // stol and stof throw when there are no digits or the number does not fit. The catch is empty
    // so that those cases reach the same message as the break statements.
    try {
        switch (type) {
            case ArgType::None:
                return OpArg{};
            case ArgType::Bool:
                if (text == "true") return OpArg{true};
                if (text == "false") return OpArg{false};
                why = "expected true or false";
                return std::nullopt;
            case ArgType::Int: {
                size_t used = 0;
                const long v = std::stol(text, &used);
                // The whole text has to be used: "12x" stops after 2 of 3 characters and is
                // refused. The range test matters where long is wider than int, as with
                // 3000000000, which the cast would otherwise change.
                if (used != text.size() || v < std::numeric_limits<int>::min() ||
                    v > std::numeric_limits<int>::max())
                    break;
                return OpArg{int(v)};
            }
            case ArgType::Float: {
                size_t used = 0;
                const float v = std::stof(text, &used);
                if (used != text.size()) break;
                return OpArg{v};
            }
            case ArgType::String:
                return OpArg{text};
            case ArgType::Entity:
                return std::nullopt;  // resolved by the caller
        }
    } catch (const std::exception&) {
    }
    // Only the integer and number cases get this far; the others have returned with their own
    // result.
    why = std::string("expected ") + (type == ArgType::Int ? "an integer" : "a number") +
          ", found \"" + text + "\"";
    return std::nullopt;
}

std::vector<std::string> namesOf(const std::vector<OperationInfo>& ops) {
    std::vector<std::string> n;
    for (const auto& o : ops) n.push_back(o.name);
    return n;
}

// Writes the text to a temporary file in the same folder and renames it over the target. Being in
// the same folder keeps the rename within one file system, so a reader sees either the old file or
// the new one.
bool writeReplacing(const std::filesystem::path& file, const std::string& text, std::string& why) {
    std::string tmpl = file.string() + ".author-XXXXXX";
    // mkstemp replaces the X characters in place, so afterwards tmpl holds the real name that the
    // rename and the cleanup use.
    const int fd = mkstemp(tmpl.data());
    if (fd < 0) {
        why = "cannot create a temporary file beside it";
        return false;
    }
    // A write that takes fewer bytes than asked counts as a failure and is not continued.
    bool ok = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    // The call stands before "&& ok" so that it runs even after an earlier failure; the other way
    // round, close could be skipped and the descriptor would leak. Syncing before the rename puts
    // the data on disk before the file's name leads to it.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    std::error_code ec;
    if (ok) {
        // mkstemp creates a file only its owner can use, so the old file's permissions are copied
        // over. The rename sets ec anew, which means its result alone decides success, and a
        // failed copy of the permissions does not stop the replacement.
        const auto perms = std::filesystem::status(file, ec).permissions();
        if (!ec) std::filesystem::permissions(tmpl, perms, ec);
        std::filesystem::rename(tmpl, file, ec);
        ok = !ec;
    }
    if (!ok) {
        std::filesystem::remove(tmpl, ec);
        why = "cannot be written";
    }
    return ok;
}

}  // namespace

// The checks run from cheap to costly, and the scene file is written in one place near the end, so
// each earlier return leaves it as it was. The result starts with ok false and turns true only for
// a written file or a quiet operation that changed nothing.
AuthorResult runAuthor(const AuthorRequest& rq) {
    AuthorResult result;
    const std::string fileName = rq.sceneFile.string();
    // Returns a copy of the shared result, so log lines gathered up to the failure still reach the
    // caller.
    auto fail = [&](const std::string& pointer, const std::string& message) {
        result.message = LoadError{fileName, pointer, message}.text();
        return result;
    };

    // The engine as in the game: registry, services, systems; no scene loaded, no frame.
    EngineOptions eo;
    eo.contentRoot = rq.contentRoot;
    eo.echoLog = false;
    eo.device = std::make_unique<DesktopDevice>();
    const std::filesystem::path settings =
        rq.settingsFile.empty() ? SettingsStore::defaultPath() : rq.settingsFile;
    // The path can still be empty when no settings file was named and there is no default path;
    // the store then lives in memory.
    if (rq.settingsInMemory || settings.empty()) {
        eo.settings = SettingsStore::inMemory();
    } else {
        auto opened = SettingsStore::open(settings);
        // A warning from the store does not stop the run. It lands in the log before the operation
        // starts and so is not taken for the operation's own output.
        if (!opened.warning.empty()) result.log.push_back(opened.warning);
        eo.settings = std::move(opened.store);
    }
    auto created = Engine::create(std::move(eo));
    if (auto* err = std::get_if<std::string>(&created)) {
        result.message = *err;
        return result;
    }
    Engine& engine = *std::get<std::unique_ptr<Engine>>(created);
    // The sink writes into result, which is declared before the engine and so outlives it. Each
    // view is copied into a string because the line's own storage may not last.
    engine.log().addSink([&](std::string_view line) { result.log.emplace_back(line); });
    const Registry& registry = engine.registry();

    auto text = readTextFile(rq.sceneFile);
    if (!text.ok()) {
        result.message = text.error().text();
        return result;
    }
    TemplateCache templates(rq.contentRoot, registry);
    auto proto = parseSceneText(text.value(), fileName, registry, templates);
    if (!proto.ok()) {
        result.message = proto.error().text();
        return result;
    }
    // Parsed again as plain JSON because the prototypes do not tell which keys the file spells
    // out. A failed parse gives a discarded value instead of an exception, which leaves the list
    // empty for the count check below.
    const json doc = json::parse(text.value(), nullptr, false);
    std::vector<FileEntity> inFile;
    if (doc.is_object() && doc.contains("entities"))
        listEntities(doc["entities"], "/entities", "", -1, inFile);
    Prototype& content = proto.value();
    // From here on index i means the same entity in inFile and in the prototypes. If the counts
    // differ, edits could land on the wrong entity.
    if (inFile.size() != content.entities.size())
        return fail("", "the file's entities do not match what was read from it");

    // The operation's target, checked before anything is built.
    int target = -1;
    // With duplicate paths the first entity in file order is taken, since the loop ends once
    // target is set.
    for (size_t i = 0; i < inFile.size() && target < 0; ++i) {
        if (inFile[i].path == rq.entity) target = int(i);
    }
    if (target < 0) return fail("", "no entity at path \"" + rq.entity + "\"");
    const FileEntity& fe = inFile[size_t(target)];
    const TypeInfo* type = registry.find(rq.component);
    if (type == nullptr || !type->isComponent()) {
        std::vector<std::string> names;
        for (const TypeInfo* t : registry.types())
            if (t->isComponent()) names.push_back(t->name);
        const std::string near = closestName(rq.component, names);
        return fail(fe.pointer, "unknown component type \"" + rq.component + "\"" +
                                    (near.empty() ? "" : " (did you mean \"" + near + "\"?)"));
    }
    const ProtoEntity& pe = content.entities[size_t(target)];
    int position = -1;
    for (size_t k = 0; k < pe.components.size(); ++k) {
        // Types are compared by the address of their TypeInfo, so this is an exact match. A second
        // component of the same type on the entity cannot be reached.
        if (&pe.components[k]->type() == type) {
            position = int(k);
            break;
        }
    }
    if (position < 0) return fail(fe.pointer, "entity \"" + rq.entity + "\" has no " + type->name);
    const std::string componentPointer = fe.pointer + "/components/" + std::to_string(position);
    // The component is held by pointer, so moving the content into the scene later does not move
    // the object itself, and the address is still good when the operation is invoked.
    Component* component = pe.components[size_t(position)].get();

    // These three describe what the operation acts on. They start as the component and are
    // switched to the record when one is named, so the checks and the call below serve both cases.
    const TypeInfo* opType = type;
    void* opObject = type->self(component);
    std::string where = componentPointer;
    if (!rq.record.empty()) {
        // Split at the last slash. For "items/12" the slash is at 5 and the length is 8, so the
        // number has to use 8 - 5 - 1 = 2 characters. Without a slash the whole text is the field
        // name, and converting the empty index throws.
        const size_t slash = rq.record.rfind('/');
        const std::string fieldName = rq.record.substr(0, slash);
        const FieldInfo* field = type->field(fieldName);
        if (field == nullptr || !field->element) {
            return fail(componentPointer, "--record needs FIELD/INDEX of a record list of " +
                                              type->name + ", found \"" + rq.record + "\"");
        }
        size_t index = 0;
        try {
            size_t used = 0;
            index =
                std::stoul(slash == std::string::npos ? "" : rq.record.substr(slash + 1), &used);
            // Thrown on purpose, so that trailing characters end in the same message as an index
            // that is no number.
            if (used != rq.record.size() - slash - 1) throw std::invalid_argument("index");
        } catch (const std::exception&) {
            return fail(componentPointer,
                        "--record needs FIELD/INDEX, found \"" + rq.record + "\"");
        }
        opObject = field->element(opObject, index);
        where = componentPointer + "/" + pointerSegment(fieldName) + "/" + std::to_string(index);
        if (opObject == nullptr)
            return fail(
                where, fieldName + " of " + type->name + " has no record " + std::to_string(index));
        opType = field->elementType;
    }
    const OperationInfo* op = opType->operation(rq.operation);
    if (op == nullptr) {
        const std::string near = closestName(rq.operation, namesOf(opType->operations));
        return fail(where, opType->name + " has no operation \"" + rq.operation + "\"" +
                               (near.empty() ? "" : " (did you mean \"" + near + "\"?)"));
    }
    // Refused before anything is staged, so an operation that is not marked for authoring is not
    // called at all.
    if (!op->authoring) {
        return fail(where, opType->name + "." + op->name +
                               " is not an authoring operation (pimpo schema marks those with "
                               "\"authoring\": true)");
    }
    OpArg argument;
    if (op->argument == ArgType::None && rq.argument) {
        return fail(where, opType->name + "." + op->name + " takes no argument");
    }
    if (op->argument != ArgType::None) {
        if (!rq.argument)
            return fail(where, opType->name + "." + op->name + " needs an argument (" +
                                   argTypeName(op->argument) + ")");
        // An entity argument has to wait until the content is staged, because it needs a reference
        // to a live entity.
        if (op->argument != ArgType::Entity) {
            std::string why;
            auto a = parseArgument(op->argument, *rq.argument, why);
            if (!a) return fail(where, opType->name + "." + op->name + ": " + why);
            argument = std::move(*a);
        }
    }

    // Built as a staged content: references bound, engine components attached, no Script hook.
    // The components keep their addresses, which leads to the entities.
    std::vector<const Component*> firstComponent(content.entities.size(), nullptr);
    // Noted before the content is moved away, as the prototypes cannot be asked afterwards. One
    // component per entity is enough, since it leads to its entity and from there to the tree.
    for (size_t i = 0; i < content.entities.size(); ++i) {
        if (!content.entities[i].components.empty())
            firstComponent[i] = content.entities[i].components[0].get();
    }
    Scene& scene = engine.scene();
    const Scene::StageId stage = scene.stage(std::move(content));
    scene.stageSome(stage, std::numeric_limits<size_t>::max());

    // The staged entities by position in the file: each tree is found from any component in it.
    std::vector<Entity*> live(inFile.size(), nullptr);
    std::vector<int> rootOf(inFile.size());
    // Parents stand before their children, so the parent's root is already known. With 0 as a
    // root, 1 under 0 and 2 under 1, the three get 0, 0, 0.
    for (size_t i = 0; i < inFile.size(); ++i)
        rootOf[i] = inFile[i].parent < 0 ? int(i) : rootOf[size_t(inFile[i].parent)];
    std::vector<Entity*> rootEntity(inFile.size(), nullptr);
    for (size_t i = 0; i < inFile.size(); ++i) {
        const Component* c = firstComponent[i];
        // The first attached component found in a tree leads to its top. A tree without one keeps
        // a null root, and its entities are then left out of the snapshots and the edits.
        if (c == nullptr || !c->attached() || rootEntity[size_t(rootOf[i])]) continue;
        Entity* e = &c->entity();
        while (e->parent()) e = e->parent();
        rootEntity[size_t(rootOf[i])] = e;
    }
    for (size_t i = 0; i < inFile.size(); ++i) {
        if (inFile[i].parent < 0) {
            live[i] = rootEntity[i];
            continue;
        }
        Entity* parent = live[size_t(inFile[i].parent)];
        if (parent == nullptr) continue;
        // Children come after their parent, so the count starts right behind it. With the parent
        // at 0, children at 1 and 3 and a grandchild at 2, entity 3 counts one earlier sibling and
        // is child(1).
        int nth = 0;  // its place among the parent's children in the file
        for (size_t j = size_t(inFile[i].parent) + 1; j < i; ++j)
            if (inFile[j].parent == inFile[i].parent) ++nth;
        live[i] = parent->child(nth);
    }
    if (op->argument == ArgType::Entity) {
        EntityRef ref;
        for (size_t i = 0; i < inFile.size(); ++i) {
            if (inFile[i].path == *rq.argument && live[i]) {
                ref = EntityRef(live[i]);
                break;
            }
        }
        // The word null is accepted as an empty reference when no live entity has that path. This
        // is the one early return while the content is staged, so it has to drop the stage itself.
        if (!ref && *rq.argument != "null") {
            scene.dropStaged(stage);
            return fail(where, "no entity at path \"" + *rq.argument + "\"");
        }
        argument = ref;
    }

    std::vector<EntityState> before(inFile.size());
    for (size_t i = 0; i < inFile.size(); ++i)
        if (live[i]) before[i] = snapshot(*live[i]);
    // Lines from engine setup and loading are already in the log; the count separates them from
    // what the operation writes.
    const size_t logBefore = result.log.size();
    op->invoke(opObject, argument);

    std::vector<JsonTextEdit> edits;
    for (size_t i = 0; i < inFile.size(); ++i) {
        if (live[i] == nullptr) continue;
        const EntityState after = snapshot(*live[i]);
        const json& node = *inFile[i].node;
        json entityBefore = before[i].entity, entityAfter = after.entity;
        // An element's place is written once: its UiRect's anchored position, unless the file
        // places it by the entity's position.
        const bool placedByPosition = node.contains("position");
        // Components are paired by index as far as both snapshots reach, so one that the operation
        // added or removed is not written back. Putting the old position into the new state hides
        // the move from diff, and the anchored position alone carries it.
        for (size_t k = 0; k < after.components.size() && k < before[i].components.size(); ++k) {
            const json& b = before[i].components[k];
            if (b.contains("anchoredPosition") &&
                b["anchoredPosition"] != after.components[k]["anchoredPosition"]) {
                if (!placedByPosition) entityAfter["position"] = entityBefore["position"];
            }
        }
        diff(entityBefore, entityAfter, &node, inFile[i].pointer, edits);
        const json* list = node.contains("components") ? &node["components"] : nullptr;
        for (size_t k = 0; k < after.components.size() && k < before[i].components.size(); ++k) {
            // Null when the file has no entry at this index; diff cannot descend then and would
            // write the component as a whole.
            const json* inList =
                list && list->is_array() && k < list->size() ? &(*list)[k] : nullptr;
            json b = before[i].components[k], a = after.components[k];
            // The reverse case: the file gives the entity's position and no anchored position, so
            // the anchored change is hidden and the position carries the move. A file that spells
            // out both gets both updated.
            if (placedByPosition && b.contains("anchoredPosition") &&
                !(inList && inList->contains("anchoredPosition")))
                a["anchoredPosition"] = b["anchoredPosition"];
            diff(b, a, inList, inFile[i].pointer + "/components/" + std::to_string(k), edits);
        }
    }
    // The snapshots are plain JSON and stay usable, but the live entities and the operation's
    // object must not be touched after this.
    scene.dropStaged(stage);
    const bool logged = result.log.size() > logBefore;

    // Doing nothing in silence counts as success, so repeating an operation is no error. If it
    // wrote a log line, that line is taken as the reason why nothing changed and the run fails
    // with it.
    if (edits.empty()) {
        result.ok = !logged;
        result.message = logged ? fileName + ": " + opType->name + "." + op->name +
                                      " changed nothing: " + result.log.back()
                                : fileName + ": " + opType->name + "." + op->name +
                                      " changed nothing; the file is as it was";
        return result;
    }
    auto patched = patchJsonText(text.value(), edits, fileName);
    if (!patched.ok()) {
        result.message = patched.error().text();
        return result;
    }
    // A new cache, so that the second read does not depend on what the first one left behind.
    TemplateCache check(rq.contentRoot, registry);
    auto reread = parseSceneText(patched.value(), fileName, registry, check);
    if (!reread.ok()) {
        result.message =
            "the changed file would not load, so it is left as it was: " + reread.error().text();
        return result;
    }
    std::string why;
    if (!writeReplacing(rq.sceneFile, patched.value(), why)) return fail("", why);
    // The pointers are recorded only after the file is replaced, so a failed write reports none as
    // changed.
    for (const JsonTextEdit& e : edits) result.changed.push_back(e.pointer);
    result.ok = true;
    result.message = fileName + ": " + opType->name + "." + op->name + " on \"" + rq.entity +
                     "\" changed " + std::to_string(edits.size()) + " value" +
                     (edits.size() == 1 ? "" : "s");
    return result;
}

// Returns 0 on success or help, 1 when the operation or the file fails, and 2 for a mistake in the
// options.
int authorCommand(const std::vector<std::string>& args) {
    AuthorRequest rq;
    std::string content, settings;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") return std::fputs(kAuthorHelp, stdout), 0;
        // Takes the next argument as the value, whatever it looks like, and moves i past it. With
        // nothing left it ends the process at once, since a lambda cannot return from the command.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "pimpo author: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            out = args[++i];
        };
        std::string file;
        if (a == "--scene")
            value(file), rq.sceneFile = file;
        else if (a == "--entity")
            value(rq.entity);
        else if (a == "--component")
            value(rq.component);
        else if (a == "--record")
            value(rq.record);
        else if (a == "--content")
            value(content);
        else if (a == "--settings")
            value(settings);
        else if (a == "--run") {
            value(rq.operation);
            // The argument is optional, so the next word is taken only if it does not begin with
            // two dashes. A negative number such as -3 still counts as an argument, while
            // --content is read as the next option.
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) rq.argument = args[++i];
        } else {
            std::fprintf(stderr, "pimpo author: unknown option %s (see pimpo author --help)\n",
                         a.c_str());
            return 2;
        }
    }
    if (rq.sceneFile.empty() || rq.entity.empty() || rq.component.empty() || rq.operation.empty()) {
        std::fprintf(stderr,
                     "pimpo author: --scene, --entity, --component and --run are required (see "
                     "pimpo author --help)\n");
        return 2;
    }
    rq.contentRoot = content.empty() ? defaultContentRoot() : std::filesystem::path(content);
    rq.settingsFile = settings;
    const AuthorResult r = runAuthor(rq);
    // Log lines go to standard error, so standard output holds just the message and the changed
    // pointers.
    for (const std::string& line : r.log) std::fprintf(stderr, "pimpo author: %s\n", line.c_str());
    if (!r.ok) {
        std::printf("%s\n", r.message.c_str());
        return 1;
    }
    std::printf("%s\n", r.message.c_str());
    for (const std::string& p : r.changed) std::printf("  %s\n", p.c_str());
    return 0;
}

}  // namespace pimpo
