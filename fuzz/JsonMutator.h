/*
 * Makes one structural edit per call: mutateJson parses the buffer, collects pointers to its
 * nodes, changes a randomly chosen one and writes the text back into the same buffer.
 * RegistryNames supplies names that the game's readers know, and extremeValue supplies values at
 * the edges of their types. The choices made here come from one generator seeded with the caller's
 * seed, so the same input and seed repeat the same edit. A target installs all this by expanding
 * the macro at the end.
 */
#pragma once
// A JSON-aware libFuzzer mutator: most of the time it parses the input and changes it as a scene
// author would break it (a registered type, field or "Type.operation" name in the wrong place, an
// extreme value of some type, a member gone, a subtree copied elsewhere), so mutated scenes
// mostly still parse and reach the field readers; otherwise it leaves the bytes to libFuzzer.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "game/Registration.h"
#include "platform/core/Registry.h"

// Supplied by libFuzzer when linking, so a program that uses mutateJson has to be linked with it.
extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace pimpo::fuzz {

struct RegistryNames {
    std::vector<std::string> types, fields, calls;
    static const RegistryNames& get() {
        static const RegistryNames names = [] {
            Registry registry;
            registerAll(registry);
            RegistryNames n;
            for (const TypeInfo* t : registry.types()) {
                // Only component types are collected, while fields and operations come from every
                // registered type, records included.
                if (t->isComponent()) n.types.push_back(t->name);
                for (const FieldInfo& f : t->fields) n.fields.push_back(f.name);
                for (const OperationInfo& o : t->operations) n.calls.push_back(t->name + "." + o.name);
            }
            return n;
        }();
        return names;
    }
};

inline nlohmann::json extremeValue(std::mt19937& rng) {
    using nlohmann::json;
    // The numbers sit just outside or at the edge of a type: 1e39 is beyond a float's range,
    // 2147483648 is one more than a 32-bit int holds, and 1e-300 becomes 0 as a float.
    switch (rng() % 16) {
        case 0: return 1e39;
        case 1: return -1e39;
        case 2: return -1;
        case 3: return 0;
        case 4: return 2147483648LL;
        case 5: return -2147483649LL;
        case 6: return INT_MIN;
        case 7: return INT_MAX;
        case 8: return "";
        case 9: return std::string(300, 'x');
        case 10: return nullptr;
        case 11: return true;
        case 12: return json::array();
        case 13: return json::object();
        case 14: return 1e-300;
        default: return json::array({1e30, -1e30});
    }
}

template <class T>
const std::string& pick(const std::vector<T>& v, std::mt19937& rng) {
    // `v` must not be empty, since a remainder by zero is undefined. The result refers into `v`.
    return v[rng() % v.size()];
}

inline size_t mutateJson(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    using nlohmann::json;
    std::mt19937 rng(seed);
    // About one call in eight changes raw bytes, which can also produce text that is no longer
    // JSON.
    if (rng() % 8 == 0) return LLVMFuzzerMutate(data, size, maxSize);
    json root = json::parse(data, data + size, nullptr, false);
    if (root.is_discarded() || !(root.is_object() || root.is_array()))
        return LLVMFuzzerMutate(data, size, maxSize);
    std::vector<json*> nodes;
    // An explicit stack, so deep nesting does not use up the call stack. The limit of 5000 nodes
    // bounds the work on large inputs; nodes beyond it are not chosen.
    for (std::vector<json*> stack{&root}; !stack.empty() && nodes.size() < 5000;) {
        json* j = stack.back();
        stack.pop_back();
        nodes.push_back(j);
        if (j->is_structured())
            for (auto& child : *j) stack.push_back(&child);
    }
    const RegistryNames& names = RegistryNames::get();
    json& node = *nodes[rng() % nodes.size()];
    // Just one edit is made, because changing a node may invalidate the other pointers in `nodes`.
    // If the chosen edit does not suit the node's type, the document keeps its content and is only
    // written out again.
    switch (rng() % 8) {
        case 0:
            node = extremeValue(rng);
            break;
        case 1:
            // Replaces the member if the object already has that name, otherwise adds it.
            if (node.is_object()) node[pick(names.fields, rng)] = extremeValue(rng);
            break;
        case 2:
            if (node.is_object()) node["type"] = pick(names.types, rng);
            break;
        case 3:
            if (node.is_string()) {
                const int which = int(rng() % 3);
                node = which == 0 ? pick(names.types, rng)
                                  : which == 1 ? pick(names.fields, rng) : pick(names.calls, rng);
            }
            break;
        case 4:
            if (node.is_array() && !node.empty()) {
                // Either repeats a random element at the end or removes one, with equal chance.
                if (rng() % 2) node.push_back(node[rng() % node.size()]);
                else node.erase(rng() % node.size());
            }
            break;
        case 5:
            if (node.is_object() && !node.empty()) {
                auto it = node.begin();
                std::advance(it, long(rng() % node.size()));
                node.erase(it);
            }
            break;
        case 6: {
            // Copied first because the source may contain the node or lie inside it. If the source
            // is the root, the document ends up nested within itself once.
            const json copy = *nodes[rng() % nodes.size()];
            node = copy;
            break;
        }
        default:
            if (node.is_number()) {
                const double d = node.get<double>();
                // The result is a floating-point number even for an integer: 3 becomes 30.0 or
                // -4.0, and 0 becomes 0.0 or -1.0.
                node = (rng() % 2) ? d * 10 : -d - 1;
            }
            break;
    }
    const std::string out = root.dump();
    // The edits were made in `root`, so `data` still holds the original input and can go to the
    // byte mutator when the new text does not fit.
    if (out.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, out.data(), out.size());
    return out.size();
}

}  // namespace pimpo::fuzz

// In a target's file: the target's own mutator is the JSON-aware one.
#define PIMPO_JSON_MUTATOR                                                                 \
    extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, \
                                              unsigned int seed) {                         \
        return pimpo::fuzz::mutateJson(data, size, maxSize, seed);                         \
    }
