/*
 * Finds languages forgotten in content by comparing the entries of one component with each other,
 * not with a fixed requirement. A component with every entry empty therefore passes, while a
 * single filled entry makes the others due. Both checks use missingEntries for their strings, and
 * checkLanguageLists also compares the lengths of the event lists. An empty result means no
 * problem was found.
 */
#include "app/LanguageCheck.h"

#include <array>
#include <string>

#include "app/AudioChangeByLanguage.h"
#include "app/Language.h"

namespace pimpo {

namespace {

// The field name for the report and a pointer into the checked component, which must outlive the
// entry.
struct Entry {
    const char* field;
    const std::string* value;
};

// Every empty entry, when at least one is set.
void missingEntries(const std::array<Entry, 5>& entries, const char* what,
                    std::vector<ContentProblem>& out) {
    // The first filled entry becomes the example in the message: with only Russian and Italian
    // set, the other three are reported against Russian.
    const Entry* set = nullptr;
    for (const Entry& e : entries) {
        if (!e.value->empty()) {
            set = &e;
            break;
        }
    }
    if (set == nullptr) return;
    for (const Entry& e : entries) {
        if (e.value->empty())
            out.push_back({e.field, std::string(e.field) + " is empty, while " + set->field +
                                        " has " + what});
    }
}

std::string bindings(size_t n) {
    return std::to_string(n) + (n == 1 ? " binding" : " bindings");
}

}  // namespace

std::vector<ContentProblem> checkLanguageLists(const Language& l) {
    std::vector<ContentProblem> out;
    missingEntries({{{"English", &l.English},
                     {"Russian", &l.Russian},
                     {"Spain", &l.Spain},
                     {"Italian", &l.Italian},
                     {"Deutsch", &l.Deutsch}}},
                   "a text", out);
    const std::array<std::pair<const char*, const EventList*>, 5> events{{
        {"englishEvent", &l.englishEvent},
        {"russianEvent", &l.russianEvent},
        {"spainEvent", &l.spainEvent},
        {"italianEvent", &l.italianEvent},
        {"deutschEvent", &l.deutschEvent},
    }};
    const std::pair<const char*, const EventList*>* longest = &events[0];
    for (const auto& e : events) {
        // The strict comparison keeps the earliest of equally long lists. Lengths 2, 3, 3, 0, 3
        // select russianEvent, and then englishEvent and italianEvent are reported.
        if (e.second->bindings().size() > longest->second->bindings().size()) longest = &e;
    }
    for (const auto& e : events) {
        // Only lengths count here; what the bindings call is not compared.
        if (e.second->bindings().size() < longest->second->bindings().size())
            out.push_back({e.first, std::string(e.first) + " has " +
                                        bindings(e.second->bindings().size()) + ", " +
                                        longest->first + " has " +
                                        bindings(longest->second->bindings().size())});
    }
    return out;
}

std::vector<ContentProblem> checkLanguageClips(const AudioChangeByLanguage& a) {
    std::vector<ContentProblem> out;
    // With the swap off the clips go unused, and a defaultClip fills every gap.
    if (!a.useDefaultClip || !a.defaultClip.empty()) return out;
    missingEntries({{{"clipEnglish", &a.clipEnglish},
                     {"clipRussian", &a.clipRussian},
                     {"clipSpain", &a.clipSpain},
                     {"clipItalian", &a.clipItalian},
                     {"clipDeutsch", &a.clipDeutsch}}},
                   "a clip and there is no defaultClip", out);
    return out;
}

}  // namespace pimpo
