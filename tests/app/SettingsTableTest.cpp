/*
 * Holds the settings table against the documentation's Markdown tables. DocumentedSettings turns
 * the text into a map from setting name to its row, Problem compares one setting with its row and
 * names the first part that differs, and LeadingNumber reads the figures for it. The first test
 * takes each setting's row out of the map, so that rows left at the end belong to no setting; the
 * second feeds Problem rows made by hand, right and wrong.
 */
#include "app/SettingsTable.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>

namespace brikkon {
namespace {

// One row of the documentation's tables: the keys it names, its default and
// its range as written.
struct DocumentedRow {
    QString fallback;
    QString range;
};

// A row such as | "Rows" | 24 | 1 to 48 | splits at the bars into an empty cell, the names, the
// default and the range, which is why the names are in cell 1. Names met a second time go to
// repeated, and the later row replaces the earlier.
QMap<QString, DocumentedRow> DocumentedSettings(const QString& text, QStringList& repeated)
{
    QMap<QString, DocumentedRow> rows;
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]+)\""));
    for (const QString& line : text.split(u'\n')) {
        if (!line.startsWith(QLatin1StringView("| \"")))
            continue;
        const QStringList cells = line.split(u'|');
        if (cells.size() < 4)
            continue;
        // One row may name several settings in quotes; each gets the same default and range.
        for (const QRegularExpressionMatch& key : quoted.globalMatch(cells[1])) {
            if (rows.contains(key.captured(1)))
                repeated << key.captured(1);
            rows.insert(key.captured(1), {cells[2].trimmed(), cells[3].trimmed()});
        }
    }
    return rows;
}

// A number as the documentation writes it: decimal, negative or 0x hex.
long long LeadingNumber(const QString& text, bool* ok)
{
    // The hex form is tried first, since otherwise 0x00FFFFFF would match as a bare 0. Text after
    // the number is ignored, so -1 (not assigned) gives -1.
    static const QRegularExpression number(QStringLiteral("^-?(0x[0-9A-Fa-f]+|[0-9]+)"));
    const QRegularExpressionMatch match = number.match(text);
    *ok = match.hasMatch();
    // Base 0 lets the prefix choose the base: 0x means hex.
    return match.hasMatch() ? match.captured().toLongLong(nullptr, 0) : 0;
}

QString Problem(const Setting& s, const DocumentedRow& row)
{
    bool ok = false;
    switch (s.form) {
    case SettingForm::Bool:
        return row.fallback.startsWith(s.fallback != 0 ? QLatin1StringView("true") : QLatin1StringView("false"))
            ? QString()
            : QStringLiteral("default");
    case SettingForm::Text:
        return row.fallback.startsWith(QLatin1StringView("empty")) ? QString() : QStringLiteral("default");
    case SettingForm::Date:
        return row.fallback.startsWith(QLatin1StringView("today")) ? QString() : QStringLiteral("default");
    case SettingForm::Decimal:
    case SettingForm::KeyCode:
    case SettingForm::Integer: {
        // Text with no number yields 0, which could equal a real default, so ok is tested as well,
        // after the call has set it.
        if (LeadingNumber(row.fallback, &ok) != s.fallback || !ok)
            return QStringLiteral("default");
        if (s.rule == DefaultRule::ZeroOnSmallScreen && !row.fallback.contains(QLatin1StringView("800")))
            return QStringLiteral("default's screen rule");
        // The second group takes as little as it can, leaving closing punctuation out: "-1 to 254:
        // a key code" gives -1 and 254.
        static const QRegularExpression span(QStringLiteral("^(\\S+) to (\\S+?)[:;,]?( |$)"));
        const QRegularExpressionMatch match = span.match(row.range);
        bool minOk = false;
        bool maxOk = false;
        const bool same = match.hasMatch() && LeadingNumber(match.captured(1), &minOk) == s.min &&
                          LeadingNumber(match.captured(2), &maxOk) == s.max;
        return same && minOk && maxOk ? QString() : QStringLiteral("range");
    }
    }
    return QStringLiteral("form");
}

// The documentation is what a player or packager reads; it must tell the
// defaults and ranges the program really uses, for every setting it has.
TEST(SettingsTable, TheDocumentedDefaultsAndRangesAreTheTablesOwn)
{
    QFile file(QStringLiteral(BRIKKON_TEST_SOURCE_DIR "/docs/settings-defaults.md"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList repeated;
    QMap<QString, DocumentedRow> documented = DocumentedSettings(QString::fromUtf8(file.readAll()), repeated);
    EXPECT_EQ(repeated.join(u' ').toStdString(), "") << "documented twice";
    for (const Setting& s : Settings()) {
        const QString key = QLatin1StringView(s.key);
        SCOPED_TRACE(key.toStdString());
        ASSERT_TRUE(documented.contains(key)) << "not documented";
        EXPECT_EQ(Problem(s, documented.take(key)).toStdString(), "");
    }
    EXPECT_EQ(QStringList(documented.keys()).join(u' ').toStdString(), "")
        << "documented, but the program has no such setting";
}

// The check above catches a wrong default or range, not just a missing row.
TEST(SettingsTable, TheDocumentationCheckNoticesAWrongDefaultOrRange)
{
    const Setting rows{"Rows", SettingForm::Decimal, &TOptions::Rows, 1, 48, 24};
    EXPECT_EQ(Problem(rows, {"24", "1 to 48 (a stored 0 gives 24)"}), QString());
    EXPECT_EQ(Problem(rows, {"25", "1 to 48"}), QStringLiteral("default"));
    EXPECT_EQ(Problem(rows, {"24", "1 to 47"}), QStringLiteral("range"));
    const Setting colour{"TextColor", SettingForm::Integer, &TOptions::TextColor, 0, 0x00FFFFFF, 0};
    EXPECT_EQ(Problem(colour, {"0", "0 to 0x00FFFFFF"}), QString());
    const Setting key{"LeftKeyP2", SettingForm::KeyCode, PieceAction::MoveLeft, -1, 254, -1};
    EXPECT_EQ(Problem(key, {"-1 (not assigned)", "-1 to 254: a key code"}), QString());
    const Setting flag{"BGMusic", SettingForm::Bool, &TOptions::BGMusic, 0, 1, true};
    // A switch is compared by its default alone, so the empty range does not matter here.
    EXPECT_EQ(Problem(flag, {"false", ""}), QStringLiteral("default"));
}

}  // namespace
}  // namespace brikkon
