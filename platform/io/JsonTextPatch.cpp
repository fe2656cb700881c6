/*
 * Changes values inside a JSON text while leaving the bytes around them, and so the layout, as
 * they were. A scanner first records where each value stands, then each edit is looked up in that
 * tree and becomes a splice, and the splices are applied from the end of the text backwards. Edits
 * are resolved against the original text, so one cannot address a member that another adds. The
 * first edit without a place ends the call with an error and no partial result.
 */
#include "platform/io/JsonTextPatch.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

namespace pimpo {

using nlohmann::json;

namespace {

// Where each value of the text stands: enough of a parse to find members and their bytes.
struct Span {
    // Half open: `end` is the offset just past the last byte.
    size_t begin = 0, end = 0;  // the value's bytes
    char kind = 's';            // 'o' object, 'a' array, 's' anything else
    struct Member {
        std::string key;
        size_t keyBegin = 0;
        std::unique_ptr<Span> value;
    };
    std::vector<Member> members;               // objects
    std::vector<std::unique_ptr<Span>> items;  // arrays
};

// A recursive descent over the text with one shared cursor, i_. It checks only the structure it
// needs to find byte ranges; numbers and literals are not validated.
class Scanner {
public:
    explicit Scanner(std::string_view t) : t_(t) {}

    // Skips blanks, reads one value and leaves the cursor just past it. Null means failure and is
    // handed up through the outer calls, so a broken inner value rejects the whole text. What
    // follows the root value is not looked at.
    std::unique_ptr<Span> value() {
        skipBlank();
        auto s = std::make_unique<Span>();
        s->begin = i_;
        if (i_ >= t_.size()) return fail();
        const char c = t_[i_];
        if (c == '{') {
            s->kind = 'o';
            ++i_;
            skipBlank();
            if (peek() == '}') {
                ++i_;
            } else {
                while (true) {
                    skipBlank();
                    Span::Member m;
                    m.keyBegin = i_;
                    if (!string(&m.key)) return fail();
                    skipBlank();
                    if (peek() != ':') return fail();
                    ++i_;
                    m.value = value();
                    if (!m.value) return nullptr;
                    s->members.push_back(std::move(m));
                    skipBlank();
                    if (peek() == ',') {
                        ++i_;
                        continue;
                    }
                    if (peek() != '}') return fail();
                    ++i_;
                    break;
                }
            }
        } else if (c == '[') {
            s->kind = 'a';
            ++i_;
            skipBlank();
            if (peek() == ']') {
                ++i_;
            } else {
                while (true) {
                    auto item = value();
                    if (!item) return nullptr;
                    s->items.push_back(std::move(item));
                    skipBlank();
                    if (peek() == ',') {
                        ++i_;
                        continue;
                    }
                    if (peek() != ']') return fail();
                    ++i_;
                    break;
                }
            }
        } else if (c == '"') {
            if (!string(nullptr)) return fail();
        } else {
            // A number or literal runs up to the next separator, so "12.5," ends at the comma. An
            // empty run means the value is missing, as in "[,".
            while (i_ < t_.size() &&
                   std::string_view(",}] \t\r\n").find(t_[i_]) == std::string_view::npos)
                ++i_;
            if (i_ == s->begin) return fail();
        }
        s->end = i_;
        return s;
    }

private:
    // The zero at the end of the text equals none of the characters tested for, so a text that
    // breaks off fails like a wrong character.
    char peek() const { return i_ < t_.size() ? t_[i_] : '\0'; }
    void skipBlank() {
        while (i_ < t_.size() &&
               (t_[i_] == ' ' || t_[i_] == '\t' || t_[i_] == '\n' || t_[i_] == '\r'))
            ++i_;
    }
    bool string(std::string* out) {
        if (peek() != '"') return false;
        const size_t start = i_;
        // A backslash takes the following byte with it, so an escaped quote does not close the
        // string. At the end of the text this can carry the cursor past the size, which the test
        // after the loop covers.
        ++i_;
        while (i_ < t_.size() && t_[i_] != '"') i_ += t_[i_] == '\\' ? 2 : 1;
        if (i_ >= t_.size()) return false;
        ++i_;
        if (out) {
            // Decoding the key lets one written with escapes match a plain pointer part. The last
            // argument turns exceptions off, and a bad key then comes back as something other than
            // a string.
            const json key = json::parse(t_.substr(start, i_ - start), nullptr, false);
            if (!key.is_string()) return false;
            *out = key.get<std::string>();
        }
        return true;
    }
    std::unique_ptr<Span> fail() { return nullptr; }

    std::string_view t_;
    size_t i_ = 0;
};

// Splits a JSON pointer and undoes its escapes: "/a~1b/0" gives "a/b" and "0". The empty pointer
// gives no parts, while "/" gives one empty part.
std::vector<std::string> pointerParts(const std::string& pointer) {
    std::vector<std::string> parts;
    size_t i = 1;
    while (i <= pointer.size() && !pointer.empty()) {
        const size_t j = std::min(pointer.find('/', i), pointer.size());
        std::string p = pointer.substr(i, j - i);
        std::string out;
        for (size_t k = 0; k < p.size(); ++k) {
            if (p[k] == '~' && k + 1 < p.size()) {
                out += p[k + 1] == '1' ? '/' : '~';
                ++k;
            } else {
                out += p[k];
            }
        }
        parts.push_back(out);
        i = j + 1;
    }
    return parts;
}

// Whole numbers below 1e15 are written without a fraction, so 3.0 becomes "3", and negative zero
// loses its sign.
std::string number(double d) {
    if (std::isfinite(d) && std::floor(d) == d && std::fabs(d) < 1e15) {
        char b[32];
        std::snprintf(b, sizeof b, "%.0f", d);
        return std::string(b) == "-0" ? "0" : b;
    }
    // The shortest spelling that reads back as the same float: fields are floats.
    char b[40];
    // The float nearest 0.1 is 0.10000000149 as a double, yet one digit already reads back as the
    // same float, so "0.1" is written.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(b, sizeof b, "%.*g", digits, d);
        if (float(std::strtod(b, nullptr)) == float(d)) break;
    }
    return b;
}

// Replaces `length` bytes at `at`; a length of 0 inserts. `order` decides between splices at the
// same offset.
struct Splice {
    size_t at, length;
    std::string text;
    size_t order;
};

// Numbers as the files write them: whole ones as integers, others in their shortest float form.
json normalized(const json& v) {
    if (v.is_array() || v.is_object()) {
        json out = v;
        for (auto& item : out) item = normalized(item);
        return out;
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (std::isfinite(d) && std::floor(d) == d && std::fabs(d) < 1e15) return json(int64_t(d));
        // The detour through text gives dump a double that prints short, instead of the long
        // digits of a widened float.
        return json(std::strtod(number(d).c_str(), nullptr));
    }
    return v;
}

// How the file lays out its values: broken over lines with `step` spaces per level (as
// nlohmann's dump(2) writes them), or on one line.
struct Style {
    bool expanded = false;
    int step = 2;
};

// Without a list of numbers broken over lines the style stays on one line, even when the objects
// are spread out.
Style styleOf(std::string_view text) {
    Style s;
    for (size_t i = text.find('['); i != std::string_view::npos; i = text.find('[', i + 1)) {
        // A list of numbers broken over lines (a position, a colour) tells; lists of objects
        // are broken in either style.
        size_t j = i + 1;
        while (j < text.size() && (text[j] == ' ' || text[j] == '\r')) ++j;
        if (j >= text.size() || text[j] != '\n') continue;
        while (j < text.size() && (text[j] == ' ' || text[j] == '\n' || text[j] == '\r')) ++j;
        if (j < text.size() &&
            (std::isdigit(static_cast<unsigned char>(text[j])) || text[j] == '-')) {
            s.expanded = true;
            break;
        }
    }
    const size_t nl = text.find('\n');
    if (nl != std::string_view::npos) {
        size_t k = nl + 1;
        while (k < text.size() && text[k] == ' ') ++k;
        // The indentation of the second line gives the step: four spaces after the first newline
        // give 4. A line that starts with anything but a space leaves the default.
        if (k > nl + 1) s.step = int(k - nl - 1);
    }
    return s;
}

// Leading blanks of the line holding `at`.
std::string indentAt(std::string_view text, size_t at) {
    size_t b = at;
    while (b > 0 && text[b - 1] != '\n') --b;
    size_t e = b;
    while (e < text.size() && (text[e] == ' ' || text[e] == '\t')) ++e;
    return std::string(text.substr(b, e - b));
}

// dump starts its lines at column zero, so `indent` is added after each newline. The first line
// gets none, because it continues the line it is inserted into. Newlines inside strings are
// escaped by dump and are not touched.
std::string styled(const json& v, const Style& style, const std::string& indent) {
    if (!style.expanded) return formatJsonValue(v);
    std::string out = normalized(v).dump(style.step);
    for (size_t i = out.find('\n'); i != std::string::npos; i = out.find('\n', i + 1)) {
        out.insert(i + 1, indent);
        i += indent.size();
    }
    return out;
}

}  // namespace

// Writes containers by hand because dump() without an indent puts no space after commas and
// colons. Keys still go through dump for their quotes and escapes.
std::string formatJsonValue(const json& v) {
    if (v.is_array()) {
        std::string s = "[";
        for (size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + formatJsonValue(v[i]);
        return s + "]";
    }
    if (v.is_object()) {
        std::string s = "{";
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            s += (first ? "" : ", ") + json(it.key()).dump() + ": " + formatJsonValue(it.value());
            first = false;
        }
        return s + "}";
    }
    if (v.is_number_float()) return number(v.get<double>());
    return v.dump();
}

LoadResult<std::string> patchJsonText(std::string_view text, const std::vector<JsonTextEdit>& edits,
                                      const std::string& fileName) {
    Scanner scanner(text);
    const std::unique_ptr<Span> root = scanner.value();
    if (!root) return LoadError{fileName, "", "not a JSON text that can be edited in place"};
    const Style style = styleOf(text);
    std::vector<Splice> splices;
    // Members added to an object that had none, written together with their separators.
    std::map<const Span*, std::vector<std::pair<std::string, json>>> emptyInserts;
    for (size_t n = 0; n < edits.size(); ++n) {
        const JsonTextEdit& e = edits[n];
        const std::vector<std::string> parts = pointerParts(e.pointer);
        if (parts.empty()) return LoadError{fileName, e.pointer, "cannot replace the whole file"};
        const Span* at = root.get();
        // Stops one part short: `at` becomes the container, and the last part is then replaced in
        // it or added to it.
        for (size_t k = 0; k + 1 < parts.size() && at; ++k) {
            const Span* next = nullptr;
            if (at->kind == 'o') {
                for (const auto& m : at->members) {
                    if (m.key == parts[k]) {
                        next = m.value.get();
                        break;
                    }
                }
            } else if (at->kind == 'a') {
                char* end = nullptr;
                const unsigned long i = std::strtoul(parts[k].c_str(), &end, 10);
                // The whole part has to be a number in range; "1x" stops at the x and finds
                // nothing.
                if (end && *end == '\0' && i < at->items.size()) next = at->items[i].get();
            }
            at = next;
        }
        if (at == nullptr) return LoadError{fileName, e.pointer, "has no place in the file"};
        const std::string& last = parts.back();
        if (at->kind == 'a') {
            char* end = nullptr;
            const unsigned long i = std::strtoul(last.c_str(), &end, 10);
            // Array elements can be replaced but not appended: in a list of three, index 3 is
            // refused, and so is "-".
            if (!end || *end != '\0' || i >= at->items.size())
                return LoadError{fileName, e.pointer, "has no place in the file"};
            const Span& item = *at->items[i];
            splices.push_back({item.begin, item.end - item.begin,
                               styled(e.value, style, indentAt(text, item.begin)), n});
            continue;
        }
        if (at->kind != 'o') return LoadError{fileName, e.pointer, "has no place in the file"};
        const Span::Member* found = nullptr;
        for (const auto& m : at->members) {
            // The search does not stop at a match, so among repeated keys the last one is edited,
            // which is the one a parser keeps.
            if (m.key == last) found = &m;
        }
        if (found) {
            // Only the bytes of the value are replaced; the key, the colon and the spacing stay.
            splices.push_back({found->value->begin, found->value->end - found->value->begin,
                               styled(e.value, style, indentAt(text, found->keyBegin)), n});
            continue;
        }
        // There is no member to copy the layout from, and several additions need separators
        // between them, so they are collected and written after the loop.
        if (at->members.empty()) {
            emptyInserts[at].push_back({last, e.value});
            continue;
        }
        // After the last member, laid out like it: on its own line with its indentation when the
        // members stand one per line, else after ", ".
        const Span::Member& tail = at->members.back();
        size_t lineStart = tail.keyBegin;
        while (lineStart > 0 && (text[lineStart - 1] == ' ' || text[lineStart - 1] == '\t'))
            --lineStart;
        // In a file that starts {, newline, two spaces, "a", the walk back stops right after the
        // newline, and the separator is a comma, a newline and two spaces. In {"a": 1} it stops at
        // the brace, and the separator is ", ".
        const bool ownLine = lineStart > 0 && text[lineStart - 1] == '\n';
        const std::string indent(text.substr(lineStart, tail.keyBegin - lineStart));
        const std::string sep = ownLine ? ",\n" + indent : ", ";
        const std::string member =
            json(last).dump() + ": " +
            styled(e.value, style, ownLine ? indent : indentAt(text, tail.keyBegin));
        // Inserted right behind the last value, so the newline and the closing brace keep their
        // place after the new member.
        splices.push_back({tail.value->end, 0, sep + member, n});
    }
    for (const auto& [object, members] : emptyInserts) {
        const std::string outer = indentAt(text, object->begin);
        const std::string inner = outer + std::string(size_t(style.step), ' ');
        std::string body;
        for (size_t k = 0; k < members.size(); ++k) {
            const std::string m =
                json(members[k].first).dump() + ": " + styled(members[k].second, style, inner);
            // Expanded members each start on a new line, and only the later ones are preceded by a
            // comma.
            body += style.expanded ? (k ? ",\n" : "\n") + inner + m : (k ? ", " : "") + m;
        }
        if (style.expanded) body += "\n" + outer;
        // Replaces everything between the braces, including blanks: "{ }" at offset 10 ends at 13,
        // so one byte at 11 goes.
        splices.push_back({object->begin + 1, object->end - object->begin - 2, body, edits.size()});
    }
    // From the back, so earlier offsets stay good; at one place, in the order of the edits.
    std::sort(splices.begin(), splices.end(), [](const Splice& a, const Splice& b) {
        // Two members added at offset 40 by edits 0 and 1 are inserted as 1, then 0. The later
        // insertion pushes the earlier one to the right, so they read in edit order.
        return a.at != b.at ? a.at > b.at : a.order > b.order;
    });
    std::string out(text);
    // The offsets are those of the original text, which holds as long as the replaced ranges do
    // not overlap.
    for (const Splice& s : splices) out.replace(s.at, s.length, s.text);
    return out;
}

}  // namespace pimpo
