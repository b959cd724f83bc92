// A settings file of 1 MiB (the most that is read) parsed and written back:
// the start-up and the exit of a player whose file other programs filled.
// Then the options read from and written to a store that holds every value,
// as at every start and end.
#include "app/OptionsIO.h"
#include "app/SettingsStore.h"

#include <benchmark/benchmark.h>

namespace {

// Values of `length` characters, `perKey` to a key, until the text nears
// the size limit; the program's own key last.
QByteArray FullFile(int perKey, int length)
{
    QByteArray text = "; Brikkon settings\n";
    const QByteArray value(length, 'x');
    for (int i = 0; text.size() < brikkon::SettingsStore::MaxFileSize - 4096; ++i) {
        if (i % perKey == 0)
            text += "\n[Other\\Key" + QByteArray::number(i / perKey) + "]\n";
        text += "\"Name" + QByteArray::number(i) + "\"=\"" + value + "\"\n";
    }
    text += "\n[Software\\Quillmark Ltd.\\Brikkon\\4.0]\n\"Rows\"=\"20\"\n";
    return text;
}

void ParseOneMegabyte(benchmark::State& state)
{
    const QByteArray text = FullFile(int(state.range(0)), int(state.range(1)));
    std::size_t values = 0;
    for (auto _ : state) {
        const brikkon::SettingsStore store = brikkon::SettingsStore::Parse(text);
        values = store.Keys().size();
        benchmark::DoNotOptimize(values);
    }
    state.counters["bytes"] = double(text.size());
}
// About 60,000 short values under one key, and the same spread over 1000 keys.
BENCHMARK(ParseOneMegabyte)->Args({1 << 20, 4})->Args({60, 4})->Unit(benchmark::kMillisecond);

// The same key's header before every value, as a careless program might
// write it: still one key, read in linear time.
void ParseRepeatedHeader(benchmark::State& state)
{
    QByteArray text = "; Brikkon settings\n";
    for (int i = 0; text.size() < brikkon::SettingsStore::MaxFileSize - 4096; ++i)
        text += "[Other\\One]\n\"Name" + QByteArray::number(i) + "\"=\"x\"\n";
    for (auto _ : state)
        benchmark::DoNotOptimize(brikkon::SettingsStore::Parse(text).Keys().size());
}
BENCHMARK(ParseRepeatedHeader)->Unit(benchmark::kMillisecond);

void SerializeOneMegabyte(benchmark::State& state)
{
    const brikkon::SettingsStore store = brikkon::SettingsStore::Parse(FullFile(1 << 20, 4));
    for (auto _ : state)
        benchmark::DoNotOptimize(store.Serialize(QStringLiteral("Software\\Quillmark Ltd.\\Brikkon\\4.0")));
}
BENCHMARK(SerializeOneMegabyte)->Unit(benchmark::kMillisecond);

// Folders that do not exist: no best-scores file is read or written.
const brikkon::DataPaths Nowhere{"/nonexistent/brikkon-bench", "/nonexistent/brikkon-bench",
                                 "/nonexistent/brikkon-bench"};

brikkon::SettingsStore EveryValueStored()
{
    brikkon::TOptions options;
    brikkon::SettingsStore store;
    brikkon::SaveOptions(options, QStringLiteral("Player"), store, Nowhere, false);
    return store;
}

void LoadEveryOption(benchmark::State& state)
{
    const brikkon::SettingsStore store = EveryValueStored();
    brikkon::TOptions options;
    QString name;
    for (auto _ : state) {
        brikkon::LoadOptions(options, name, store, Nowhere, 1024, 45000.0);
        benchmark::DoNotOptimize(options.Rows);
    }
}
BENCHMARK(LoadEveryOption)->Unit(benchmark::kMicrosecond);

void SaveEveryOption(benchmark::State& state)
{
    const brikkon::TOptions options;
    brikkon::SettingsStore store = EveryValueStored();
    for (auto _ : state) {
        brikkon::SaveOptions(options, QStringLiteral("Player"), store, Nowhere, false);
        benchmark::DoNotOptimize(store.Keys().size());
    }
}
BENCHMARK(SaveEveryOption)->Unit(benchmark::kMicrosecond);

} // namespace
