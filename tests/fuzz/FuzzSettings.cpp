// The settings file: parse, load the options, save them and parse again:
// the options come back the same, and a save never exceeds what is read.
#include "app/OptionsIO.h"
#include "tests/fuzz/FuzzCheck.h"

using namespace brikkon;

namespace {

// Folders that do not exist: no best-scores file is read.
const DataPaths Nowhere{"/nonexistent/brikkon-fuzz", "/nonexistent/brikkon-fuzz", "/nonexistent/brikkon-fuzz"};

QByteArray Saved(const TOptions& options, const QString& lastName, SettingsStore store)
{
    SaveOptions(options, lastName, store, Nowhere, false);
    return store.Serialize(SettingsKeyPath);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const SettingsStore store =
        SettingsStore::Parse(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    TOptions first;
    QString firstName;
    LoadOptions(first, firstName, store, Nowhere, 1024, 45000.0);
    const QByteArray text = Saved(first, firstName, store);
    FUZZ_CHECK(text.size() <= SettingsStore::MaxFileSize);

    TOptions second;
    QString secondName;
    LoadOptions(second, secondName, SettingsStore::Parse(text), Nowhere, 1024, 45000.0);
    FUZZ_CHECK(Saved(second, secondName, {}) == Saved(first, firstName, {}));
    return 0;
}
