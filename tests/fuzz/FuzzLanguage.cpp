// Language files: every message lookup and a translation run over a small
// program of string, integer and list properties. A value that is no whole
// number for an integer property is the one refusal the reader may raise.
#include "lang/IniFile.h"
#include "lang/PropertyValues.h"
#include "lang/TLanguage.h"
#include "tests/fuzz/FuzzFile.h"

using namespace brikkon;

namespace {

struct Program {
    TComponent root{QStringLiteral("Application")};
    TLanguage* language = nullptr;
    QString caption = QStringLiteral("before");
    int level = 0;
    QStringList items;

    explicit Program(const QString& file)
    {
        TComponent& form = root.Add(QStringLiteral("MainForm"));
        TComponent& label = form.Add(QStringLiteral("Label1"));
        label.Publish(QStringLiteral("Caption"), PublishedProperty::String([this] { return caption; },
                                                                           [this](const QString& v) { caption = v; }));
        label.Publish(QStringLiteral("Tag"), PublishedProperty::Integer([this](int v) { level = v; }));
        label.Publish(QStringLiteral("Items"), PublishedProperty::Strings([this](const QStringList& v) { items = v; }));
        language = &form.Add(std::make_unique<TLanguage>());
        language->LanguageFile = file;
        language->SetProperties({QStringLiteral("MainForm.Label1.Caption"), QStringLiteral("MainForm.Label1.Items"),
                                 QStringLiteral("MainForm.Label1.Tag"), QStringLiteral("MainForm.Missing.Caption")});
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = WriteFuzzFile(QStringLiteral("fuzz.lng"), data, size);
    Program program(path);
    for (int key = 1; key <= 160; ++key) {
        const QString text = program.language->ReadMessage(QString::number(key));
        FUZZ_CHECK(text.size() <= IniFile::MaxValueLength);
    }
    try {
        program.language->Translate();
    } catch (const EConvertError&) {
        // a refused integer: the run stops there, as the window expects
    }
    FUZZ_CHECK(program.caption.size() <= IniFile::MaxValueLength);
    return 0;
}
