// SettingsStore: a read served by the cache, and a durable write as the frame sees it (one
// committed SQLite transaction into the write-ahead log; the fsync runs on the store's own
// thread). The file lives in a folder of the current directory, on a real disk unless that is
// memory-backed (the program says which), or in $PIMPO_BENCH_DIR.
#include <linux/magic.h>
#include <sys/vfs.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <thread>

#include "bench/BenchSupport.h"
#include "platform/io/SettingsStore.h"

namespace pimpo {
namespace {

namespace fs = std::filesystem;

constexpr int kReadBatch = 1000;  // one read is far below the clock's resolution
constexpr int kReadBatches = 2000;
constexpr int kWrites = 200;

std::string keyName(long i) {
    return "Level" + std::to_string(i) + "Stars";
}

// One file-backed store per size, filled once with durable writes and shared by both benchmarks.
struct Fixture {
    fs::path dir;
    std::unique_ptr<SettingsStore> store;
    std::vector<std::string> keys;
};

// The folder's file system, to tell a disk from memory-backed storage.
std::string fileSystemOf(const fs::path& dir) {
    struct statfs info {};
    if (statfs(dir.c_str(), &info) != 0) return "unknown file system";
    if (info.f_type == TMPFS_MAGIC) return "tmpfs, memory-backed: not what a player's disk costs";
    return "on disk, file system type 0x" + [&] {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%lx", (unsigned long)info.f_type);
        return std::string(hex);
    }();
}

fs::path benchRoot() {
    if (const char* dir = std::getenv("PIMPO_BENCH_DIR"); dir != nullptr && *dir) return dir;
    return fs::current_path();
}

fs::path makeTempDir() {
    std::string pattern = (benchRoot() / "pimpo-bench-settings-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    return pattern;
}

std::map<long, Fixture>& fixtures() {
    static std::map<long, Fixture> all;
    return all;
}

Fixture& fixture(long n) {
    Fixture& f = fixtures()[n];
    if (f.store) return f;
    f.dir = makeTempDir();
    SettingsStore::OpenResult opened = SettingsStore::open(f.dir / "settings.db");
    if (!opened.warning.empty()) std::fprintf(stderr, "settings: %s\n", opened.warning.c_str());
    f.store = std::move(opened.store);
    for (long i = 0; i < n; ++i) {
        f.keys.push_back(keyName(i));
        f.store->writeInt(f.keys.back(), int(i));
    }
    return f;
}

void removeFixtures() {
    for (auto& [n, f] : fixtures()) {
        f.store.reset();
        std::error_code ec;
        fs::remove_all(f.dir, ec);
    }
}

std::string readKey(long n) {
    return "settings/readInt/" + std::to_string(n);
}
std::string writeKey(long n) {
    return "settings/writeInt/" + std::to_string(n);
}
std::string pacedKey(long n) {
    return "settings/writeIntAt60Hz/" + std::to_string(n);
}

void runRead(benchmark::State& state, long n) {
    Fixture& f = fixture(n);
    const SettingsStore& store = *f.store;
    // Keys as string_views, like the game's key constants; a fixed stride visits them all.
    std::vector<std::string_view> order;
    for (long i = 0; i < kReadBatch; ++i) order.emplace_back(f.keys[size_t((i * 7919) % n)]);
    std::vector<double> perRead;
    perRead.reserve(kReadBatches);
    long long sum = 0;
    for (auto _ : state) {
        const auto t0 = bench::Clock::now();
        for (std::string_view k : order) sum += store.readInt(k);
        benchmark::DoNotOptimize(sum);
        const double dt = bench::secondsSince(t0);
        state.SetIterationTime(dt);
        perRead.push_back(dt / kReadBatch);
    }
    state.SetItemsProcessed(state.iterations() * kReadBatch);
    bench::Series& s = bench::series(readKey(n));
    s.seconds.insert(s.seconds.end(), perRead.begin(), perRead.end());
    s.count += sum;
    state.counters["median_ns"] = bench::median(perRead) * 1e9;
}

// `paced`: one write per 60 Hz frame, as the game writes, so the store's background syncs of
// the log run between and during the writes.
void runWrite(benchmark::State& state, long n, bool paced) {
    Fixture& f = fixture(n);
    SettingsStore& store = *f.store;
    std::vector<double> samples;
    samples.reserve(kWrites);
    long i = 0;
    for (auto _ : state) {
        const std::string& k = f.keys[size_t(i % n)];
        const auto t0 = bench::Clock::now();
        store.writeInt(k, int(i + n));
        const double dt = bench::secondsSince(t0);
        state.SetIterationTime(dt);
        samples.push_back(dt);
        ++i;
        if (paced) std::this_thread::sleep_for(std::chrono::microseconds(16667));
    }
    bench::Series& s = bench::series(paced ? pacedKey(n) : writeKey(n));
    s.seconds.insert(s.seconds.end(), samples.begin(), samples.end());
    state.counters["median_ms"] = bench::median(samples) * 1e3;
}

}  // namespace
}  // namespace pimpo

int main(int argc, char** argv) {
    using namespace pimpo;
    const std::vector<long> sizes = bench::takeSizes(argc, argv, {100});
    for (long n : sizes) {
        benchmark::RegisterBenchmark(readKey(n).c_str(), runRead, n)
            ->UseManualTime()
            ->Iterations(kReadBatches)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(writeKey(n).c_str(), runWrite, n, false)
            ->UseManualTime()
            ->Iterations(kWrites)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(pacedKey(n).c_str(), runWrite, n, true)
            ->UseManualTime()
            ->Iterations(kWrites)
            ->Unit(benchmark::kMillisecond);
    }
    const int rc = bench::runAndSummarize(argc, argv, [&] {
        for (long n : sizes) {
            if (const bench::Series* s = bench::findSeries(readKey(n))) {
                std::printf("settings N=%ld median readInt %.1f ns (%zu batches of %d reads)\n", n,
                            bench::median(s->seconds) * 1e9, s->seconds.size(), kReadBatch);
            }
            for (bool paced : {false, true}) {
                if (const bench::Series* s = bench::findSeries(paced ? pacedKey(n) : writeKey(n))) {
                    std::printf(
                        "settings N=%ld median writeInt%s %s ms (durable, as the frame sees it), "
                        "max %s ms, %zu writes; file in %s (%s)\n",
                        n, paced ? " at 60 Hz" : "", bench::formatMs(bench::median(s->seconds)).c_str(),
                        bench::formatMs(bench::maximum(s->seconds)).c_str(), s->seconds.size(),
                        fixtures()[n].dir.c_str(), fileSystemOf(fixtures()[n].dir).c_str());
                }
            }
        }
    });
    removeFixtures();
    return rc;
}
