// A full language switch from the menu (two shipped files in turn: the
// translation run, the message table and every caption), and the main
// window's start-up with and without a language chosen. The language files
// are those the build puts beside the program.
#include "lang/MessageTable.h"
#include "lang/TLanguage.h"
#include "shell/MainFormTranslation.h"
#include "shell/TMainForm.h"
#include "tests/support/TestWindow.h"

#include <QAction>
#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace brikkon {
namespace {

using testing::TestMainForm;
using testing::TestProgram;

std::unique_ptr<TestProgram> Window(const QString& languageFile)
{
    auto options = std::make_unique<TOptions>();
    options->WindowSize = 0;
    options->LanguageFile = languageFile;
    ServiceParts parts;
    parts.Options = std::move(options);
    return std::make_unique<TestProgram>(std::move(parts), WindowParts{});
}

QAction* Entry(TestMainForm& form, const QString& name)
{
    for (QAction* entry : form.Translation().Entries())
        if (entry->objectName() == name)
            return entry;
    return nullptr;
}

void SwitchLanguage(benchmark::State& state)
{
    const auto program = Window(QStringLiteral("english.lng"));
    QAction* german = Entry(program->Window, QStringLiteral("deutsch"));
    QAction* russian = Entry(program->Window, QStringLiteral("russkij"));
    if (!german || !russian) {
        state.SkipWithError("no Lang folder beside the program");
        return;
    }
    bool toGerman = true;
    for (auto _ : state) {
        (toGerman ? german : russian)->trigger();
        toGerman = !toGerman;
    }
    if (program->Services.Options().LanguageFile.isEmpty())
        state.SkipWithError("the switch did not happen");
}
BENCHMARK(SwitchLanguage)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

// The part of a switch that reads the file: 146 messages, one read each.
void LoadMessages(benchmark::State& state)
{
    TLanguage language;
    language.LanguageFile = QCoreApplication::applicationDirPath() + QStringLiteral("/Lang/russkij.lng");
    MessageTable table;
    for (auto _ : state)
        LoadMessageTable(table, language);
    if (table[MessageId::GameMenu] == MessageTable()[MessageId::GameMenu])
        state.SkipWithError("no Lang folder beside the program");
}
BENCHMARK(LoadMessages)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

void StartUp(benchmark::State& state, const char* languageFile)
{
    for (auto _ : state) {
        auto form = Window(QString::fromLatin1(languageFile));
        benchmark::DoNotOptimize(form.get());
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(StartUp, WithoutLanguage, "")->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(StartUp, WithGerman, "deutsch.lng")->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace brikkon
