/*
 * Finds two kinds of mistake in JSON that is otherwise well formed. Duplicate keys are found by
 * streaming the text through a SAX handler, since a parsed value no longer holds them. References
 * are found by walking entities, components and fields next to the registry's type information,
 * which tells which values name content; those end in checkValue, which asks the build list or
 * tests the file. Values of an unexpected shape are passed over without an error.
 */
#include "platform/io/ContentRefs.h"

#include <SDL_image.h>

#include <fstream>
#include <set>

#include "platform/core/Registry.h"
#include "platform/media/AnimationClip.h"
#include "platform/media/SkeletonData.h"
#include "platform/media/WavHeader.h"

namespace pimpo {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Tracks the JSON pointer of each value and the keys seen in each object.
class DuplicateFinder final : public json::json_sax_t {
public:
    // Appends to the caller's list, which must outlive the finder.
    DuplicateFinder(std::string file, std::vector<LoadError>& errors)
        : file_(std::move(file)), errors_(errors) {}

    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override {
        enter();
        stack_.push_back({true, {}, {}, 0});
        return true;
    }
    // The parser reports a key before its value, so storing it here lets anything nested in that
    // value build its pointer. Each repeat is an error of its own: a key written three times gives
    // two, as long as the list is below its limit.
    bool key(string_t& k) override {
        Level& l = stack_.back();
        if (!l.keys.insert(k).second && errors_.size() < kMaxErrors) {
            errors_.push_back({file_, pointer() + "/" + pointerSegment(k),
                               "duplicate key \"" + k + "\" (only the last one counts)"});
        }
        l.key = k;
        return true;
    }
    bool end_object() override { return leave(); }
    bool start_array(std::size_t) override {
        enter();
        stack_.push_back({false, {}, {}, 0});
        return true;
    }
    bool end_array() override { return leave(); }
    bool parse_error(std::size_t, const std::string&, const json::exception&) override {
        return false;  // syntax errors are the scene reader's to report
    }

private:
    // One open object or array. Only one of `key` and `index` is in use, depending on `object`.
    struct Level {
        bool object;
        std::set<std::string> keys;
        std::string key;  // object: the member being read
        size_t index;     // array: the element being read
    };
    static constexpr size_t kMaxErrors = 50;

    // Leaves out the innermost level, whose key the caller appends itself. In {"a": [{"x": 1},
    // {"x": 1, "x": 2}]} the outer levels hold key "a" and index 1 at the second object, so the
    // repeat is reported at /a/1/x.
    std::string pointer() const {
        std::string p;
        for (size_t i = 0; i + 1 < stack_.size(); ++i) {
            const Level& l = stack_[i];
            p += "/" + (l.object ? pointerSegment(l.key) : std::to_string(l.index));
        }
        return p;
    }
    bool value() {
        // A finished value moves an enclosing array on to its next element. Objects need no count,
        // as their position is the key.
        if (!stack_.empty() && !stack_.back().object) ++stack_.back().index;
        return true;
    }
    // A container starts: it is a value of the level around it, counted when it ends.
    void enter() {}
    // The pop has to come first, so that the finished container counts as an element of the level
    // around it and not of itself.
    bool leave() {
        stack_.pop_back();
        return value();
    }

    std::string file_;
    std::vector<LoadError>& errors_;
    std::vector<Level> stack_;
};

// A file that cannot be opened or is shorter than eight bytes gives a smaller gcount and so is no
// PNG.
bool isPng(const fs::path& file) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::ifstream in(file, std::ios::binary);
    unsigned char head[8] = {};
    in.read(reinterpret_cast<char*>(head), 8);
    return in.gcount() == 8 && std::equal(head, head + 8, kSignature);
}

}  // namespace

std::vector<LoadError> duplicateKeys(std::string_view text, const std::string& fileName) {
    std::vector<LoadError> errors;
    // Text nested beyond the limit is not scanned, and the result is then an empty list.
    if (!jsonDepthError(text, kMaxJsonDepth).empty()) return errors;
    DuplicateFinder finder(fileName, errors);
    // The last argument lets text follow the first value. The result is ignored, so duplicates
    // found before a syntax error are kept.
    json::sax_parse(text.begin(), text.end(), &finder, json::input_format_t::json, false);
    return errors;
}

// What stays the same during the walk of one file: the name to report and the list to append to.
struct ContentRefChecker::Place {
    std::string file;
    std::vector<LoadError>& errors;
};

ContentRefChecker::ContentRefChecker(fs::path contentRoot, const Registry& registry,
                                     const BuildList* build)
    : root_(std::move(contentRoot)), registry_(registry), build_(build) {}

// The two layouts are looked for independently, and a file with neither adds no errors.
void ContentRefChecker::checkFile(const json& root, const std::string& fileName,
                                  std::vector<LoadError>& errors) {
    Place place{fileName, errors};
    if (const auto it = root.find("entities"); it != root.end() && it->is_array()) {
        for (size_t i = 0; i < it->size(); ++i)
            checkEntity((*it)[i], "/entities/" + std::to_string(i), place);
    }
    if (const auto it = root.find("root"); it != root.end()) checkEntity(*it, "/root", place);
}

// Calls itself for the children, extending the pointer at each level, so an error deep in the tree
// carries its full position.
void ContentRefChecker::checkEntity(const json& e, const std::string& pointer, Place& place) {
    if (!e.is_object()) return;
    if (const auto it = e.find("components"); it != e.end() && it->is_array()) {
        for (size_t i = 0; i < it->size(); ++i) {
            const json& c = (*it)[i];
            // On a value that is not an object find returns end(), so such a component is skipped
            // here.
            const auto type = c.find("type");
            if (type == c.end() || !type->is_string()) continue;
            if (const TypeInfo* t = registry_.find(type->get<std::string>()))
                checkObject(*t, c, pointer + "/components/" + std::to_string(i), place);
        }
    }
    if (const auto it = e.find("children"); it != e.end() && it->is_array()) {
        for (size_t i = 0; i < it->size(); ++i)
            checkEntity((*it)[i], pointer + "/children/" + std::to_string(i), place);
    }
}

// A field is handled by the first description that fits: a content kind, then a nested record,
// then an event list. Records come back into this method with their own type, so references are
// found at any depth. For the first two an array is taken element by element, with the index added
// to the pointer.
void ContentRefChecker::checkObject(const TypeInfo& type, const json& object,
                                    const std::string& pointer, Place& place) {
    if (!object.is_object()) return;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const FieldInfo* f = type.field(it.key());
        if (f == nullptr) continue;
        const std::string at = pointer + "/" + pointerSegment(it.key());
        if (f->content != ContentKind::None) {
            if (it->is_array()) {
                for (size_t i = 0; i < it->size(); ++i)
                    checkValue(f->content, (*it)[i], at + "/" + std::to_string(i), place, f->name);
            } else {
                checkValue(f->content, *it, at, place, f->name);
            }
        } else if (f->recordType != nullptr) {
            const TypeInfo* record = f->recordType();
            if (it->is_array()) {
                for (size_t i = 0; i < it->size(); ++i)
                    checkObject(*record, (*it)[i], at + "/" + std::to_string(i), place);
            } else {
                checkObject(*record, *it, at, place);
            }
        } else if (f->typeName == "EventList") {
            checkBindings(*it, at, place);
        }
    }
}

void ContentRefChecker::checkBindings(const json& list, const std::string& pointer, Place& place) {
    if (!list.is_array()) return;
    for (size_t i = 0; i < list.size(); ++i) {
        const json& b = list[i];
        if (!b.is_object() || !b.contains("call") || !b["call"].is_string()) continue;
        const std::string call = b["call"].get<std::string>();
        // Splits at the first dot: "Door.open" looks for the operation "open" on the type "Door".
        // Without a dot there is no type, and the entry is skipped before the argument is looked
        // at.
        const size_t dot = call.find('.');
        const TypeInfo* type = dot == std::string::npos ? nullptr : registry_.find(call.substr(0, dot));
        const OperationInfo* op = type ? type->operation(call.substr(dot + 1)) : nullptr;
        if (op == nullptr || op->content == ContentKind::None || !b.contains("argument")) continue;
        checkValue(op->content, b["argument"], pointer + "/" + std::to_string(i) + "/argument",
                   place, call);
    }
}

// `what` is the field or call that holds the value and opens the message.
void ContentRefChecker::checkValue(ContentKind kind, const json& value, const std::string& pointer,
                                   Place& place, const std::string& what) {
    if (kind == ContentKind::Scene && value.is_number_integer() && build_ != nullptr) {
        const long long index = value.get<long long>();
        // With three scenes, 0 to 2 pass and 3 is reported. When there is no build list, an
        // integer falls through to the string test and is dropped there.
        if (index < 0 || index >= build_->size()) {
            place.errors.push_back({place.file, pointer,
                                    what + ": build index " + std::to_string(index) + " is not in " +
                                        "build.json, which has scenes 0 to " +
                                        std::to_string(build_->size() - 1)});
        }
        return;
    }
    if (!value.is_string()) return;
    const std::string name = value.get<std::string>();
    if (name.empty()) return;  // nothing named: the step does nothing
    if (kind == ContentKind::Scene) {
        if (build_ == nullptr || build_->indexOf(name) >= 0) return;
        std::vector<std::string> names;
        // Suggestions are drawn from the short names, although indexOf also accepts paths.
        for (int i = 0; i < build_->size(); ++i) names.push_back(build_->name(i));
        const std::string close = closestName(name, names);
        place.errors.push_back({place.file, pointer,
                                what + ": no scene \"" + name + "\" in build.json" +
                                    (close.empty() ? "" : " (did you mean \"" + close + "\"?)")});
        return;
    }
    const std::string problem = fileProblem(kind, name);
    if (!problem.empty()) {
        place.errors.push_back({place.file, pointer,
                                what + ": " + contentKindName(kind) + " \"" + name + "\" " + problem});
    }
}

// The answer is remembered per kind and path, so a sprite used by many entities is decoded once,
// while each place that names it still gets its own error. The kind is part of the key because a
// file can be good as one kind and bad as another.
std::string ContentRefChecker::fileProblem(ContentKind kind, const std::string& path) {
    const auto key = std::make_pair(kind, path);
    if (const auto it = seen_.find(key); it != seen_.end()) return it->second;
    // Creates the entry as empty, meaning no problem, and the branches below fill it through this
    // reference. References into a std::map stay valid.
    std::string& problem = seen_[key];
    const fs::path file = root_ / path;
    std::error_code ec;
    // Follows symbolic links and reports failure through `ec` instead of throwing; a failed status
    // does not pass the exists test.
    const fs::file_status st = fs::status(file, ec);
    if (!fs::exists(st)) return problem = "does not exist in the content folder";
    if (!fs::is_regular_file(st)) return problem = "is not a regular file";
    switch (kind) {
        case ContentKind::Sprite: {
            // IMG_Load accepts other image formats too, so this test is what limits sprites to
            // PNG.
            if (!isPng(file)) return problem = "is not a PNG file";
            SDL_Surface* s = IMG_Load(file.c_str());
            if (s == nullptr) return problem = std::string("cannot be decoded (") + IMG_GetError() + ")";
            // Decoding was the whole test; the surface is not kept.
            SDL_FreeSurface(s);
            break;
        }
        case ContentKind::Sound: {
            auto h = readWavHeader(file, path);
            if (!h.ok()) problem = "cannot be used: " + h.error().message;
            break;
        }
        case ContentKind::Clip:
        case ContentKind::Skeleton: {
            auto text = readTextFile(file);
            if (!text.ok()) return problem = "cannot be read";
            std::string error;
            if (kind == ContentKind::Clip) {
                auto clip = AnimationClip::parse(text.value(), path);
                if (!clip.ok()) error = clip.error().text();
            } else {
                auto skeleton = SkeletonData::parse(text.value(), path);
                if (!skeleton.ok()) error = skeleton.error().text();
            }
            if (!error.empty()) problem = "does not load: " + error;
            break;
        }
        // Scene names are settled against the build list in checkValue, so no file is opened for
        // them here.
        case ContentKind::Scene:
        case ContentKind::None:
            break;
    }
    return problem;
}

}  // namespace pimpo
