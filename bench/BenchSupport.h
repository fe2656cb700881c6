#pragma once
// Shared by the bench programs: the size argument, per-sample medians printed after the Google
// Benchmark report, a scene with its services, and the shape of the 2,000-entity interface tree
// used by both the instancing and the scene-loading programs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/Registration.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace pimpo::bench {

using Clock = std::chrono::steady_clock;

inline double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    const size_t mid = v.size() / 2;
    std::nth_element(v.begin(), v.begin() + long(mid), v.end());
    if (v.size() % 2 == 1) return v[mid];
    const double upper = v[mid];
    return (*std::max_element(v.begin(), v.begin() + long(mid)) + upper) / 2;
}

inline double maximum(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

// Samples in seconds, kept across repetitions so the plain line is one median over all of them.
struct Series {
    std::vector<double> seconds;
    long long count = 0;  // a sanity figure of the workload (firings, entities, ...)
};

inline std::vector<std::pair<std::string, Series>>& allSeries() {
    static std::vector<std::pair<std::string, Series>> series;
    return series;
}

inline Series& series(const std::string& key) {
    auto& all = allSeries();
    for (auto& [k, s] : all) {
        if (k == key) return s;
    }
    all.emplace_back(key, Series{});
    return all.back().second;
}

// Null when the benchmark did not run (filtered out).
inline const Series* findSeries(const std::string& key) {
    for (auto& [k, s] : allSeries()) {
        if (k == key && !s.seconds.empty()) return &s;
    }
    return nullptr;
}

// Takes a leading size argument ("bench_timers 50000 --benchmark_...") out of argv, so Google
// Benchmark sees only its own flags. Without one, the defaults.
inline std::vector<long> takeSizes(int& argc, char** argv, std::vector<long> defaults) {
    if (argc > 1 && argv[1][0] != '-') {
        char* end = nullptr;
        const long n = std::strtol(argv[1], &end, 10);
        if (end == argv[1] || *end != '\0' || n <= 0) {
            std::fprintf(stderr, "usage: %s [N] [google-benchmark flags]\n", argv[0]);
            std::exit(2);
        }
        for (int i = 1; i + 1 < argc; ++i) argv[i] = argv[i + 1];
        --argc;
        return {n};
    }
    return defaults;
}

// Registers `fn(state, n)` timed by hand (UseManualTime), `samples` iterations, in milliseconds.
template <class Fn>
void registerTimed(const std::string& name, Fn fn, long n, long samples) {
    benchmark::RegisterBenchmark(name.c_str(), fn, n)
        ->UseManualTime()
        ->Iterations(samples)
        ->Unit(benchmark::kMillisecond);
}

// Runs the registered benchmarks, then prints the plain summary lines.
inline int runAndSummarize(int argc, char** argv, const std::function<void()>& summarize) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fflush(stdout);
    summarize();
    std::fflush(stdout);
    return 0;
}

// A scene with the services Scripts reach, the game's types registered, and no log echo.
struct World {
    Registry registry;
    Log log;
    Random random{20240601};
    Screen screen;
    std::unique_ptr<Scene> scene;

    World() {
        log.setEcho(false);
        registerAll(registry);
        scene = std::make_unique<Scene>(
            Context{.registry = &registry, .log = &log, .random = &random, .screen = &screen});
    }

    // A camera and a root canvas, as in every interface scene; returns the canvas entity.
    Entity* addCanvas() {
        Entity* cam = scene->createEntity("Main Camera");
        scene->addComponent<Camera>(*cam);
        Entity* canvas = scene->createEntity("Canvas");
        scene->addComponent<UiRect>(*canvas);
        scene->addComponent<Canvas>(*canvas);
        return canvas;
    }
};

// One node of the interface tree: a root, 20 groups, 9 rows per group, and leaves (alternately
// images and text labels) spread evenly over the rows. Depth first, parents before children.
struct TreeNode {
    enum class Kind { Root, Group, Row, Image, Label } kind;
    std::string name;
    int parent = -1;
    Vec2 position;  // anchored position, canvas units
    Vec2 size;
    std::string content;  // sprite path or label text
    Color color;
};

constexpr int kGroups = 20;
constexpr int kRowsPerGroup = 9;
constexpr long kContainers = 1 + kGroups + kGroups * kRowsPerGroup;

inline std::vector<TreeNode> interfaceTree(long entityCount) {
    const long rows = kGroups * kRowsPerGroup;
    const long leaves = std::max(0L, entityCount - kContainers);
    std::vector<TreeNode> nodes;
    nodes.reserve(size_t(kContainers + leaves));
    nodes.push_back({TreeNode::Kind::Root, "Board", -1, {0, 0}, {1800, 1000}, "", {}});
    long leaf = 0;
    for (int g = 0; g < kGroups; ++g) {
        const int group = int(nodes.size());
        nodes.push_back({TreeNode::Kind::Group,
                         "Group" + std::to_string(g),
                         0,
                         {float(g % 5) * 360 - 720, float(g / 5) * 250 - 375},
                         {340, 230},
                         "",
                         {}});
        for (int r = 0; r < kRowsPerGroup; ++r) {
            const long rowIndex = long(g) * kRowsPerGroup + r;
            const int row = int(nodes.size());
            nodes.push_back({TreeNode::Kind::Row,
                             "Row" + std::to_string(r),
                             group,
                             {0, float(r) * 25 - 100},
                             {340, 24},
                             "",
                             {}});
            const long inRow = leaves / rows + (rowIndex < leaves % rows ? 1 : 0);
            for (long i = 0; i < inRow; ++i, ++leaf) {
                const Vec2 pos{float(i) * 30 - 150, 0};
                const Color tint{float(leaf % 7) / 7, float(leaf % 5) / 5, float(leaf % 3) / 3, 1};
                if (i % 2 == 0) {
                    nodes.push_back({TreeNode::Kind::Image,
                                     "Icon" + std::to_string(i),
                                     row,
                                     pos,
                                     {24, 24},
                                     "sprites/icon" + std::to_string(leaf % 12) + ".png",
                                     tint});
                } else {
                    nodes.push_back({TreeNode::Kind::Label,
                                     "Label" + std::to_string(i),
                                     row,
                                     pos,
                                     {28, 24},
                                     "Item " + std::to_string(leaf),
                                     tint});
                }
            }
        }
    }
    return nodes;
}

// The same tree as a Prototype, components created through their TypeInfo like a scene reader.
inline std::shared_ptr<const Prototype> interfacePrototype(long entityCount) {
    auto p = std::make_shared<Prototype>();
    p->source = "bench";
    for (const TreeNode& n : interfaceTree(entityCount)) {
        ProtoEntity pe;
        pe.name = n.name;
        pe.parent = n.parent;
        auto rect = typeInfoOf<UiRect>().create();
        auto* r = static_cast<UiRect*>(rect.get());
        r->sizeDelta = n.size;
        r->setAnchoredPosition(n.position);
        pe.components.push_back(std::move(rect));
        if (n.kind == TreeNode::Kind::Image) {
            auto image = typeInfoOf<Image>().create();
            auto* im = static_cast<Image*>(image.get());
            im->sprite = n.content;
            im->color = n.color;
            pe.components.push_back(std::move(image));
        } else if (n.kind == TreeNode::Kind::Label) {
            auto text = typeInfoOf<Text>().create();
            auto* t = static_cast<Text*>(text.get());
            t->text = n.content;
            t->color = n.color;
            t->fontSize = 18;
            pe.components.push_back(std::move(text));
        }
        p->entities.push_back(std::move(pe));
    }
    return p;
}

inline std::string formatMs(double seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", seconds * 1e3);
    return buf;
}

}  // namespace pimpo::bench
