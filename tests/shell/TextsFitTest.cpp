// Every caption, label, check box, spin box, group title and column header of the
// main window and of each dialog, in every shipped language: the text must
// fit the widget that shows it, at the font it is drawn in.
#include "MainFormFixture.h"

#include "app/StatisticsKeeper.h"
#include "components/FittedFont.h"
#include "dialogs/TAboutBox.h"
#include "dialogs/TBackgroundDlg.h"
#include "dialogs/TBlocksDlg.h"
#include "dialogs/TDimDlg.h"
#include "dialogs/TMessageFrm.h"
#include "dialogs/TScoresDlg2.h"
#include "dialogs/TSoundDlg.h"
#include "dialogs/TStatisticsDlg.h"
#include "dialogs/TfrmControl.h"
#include "online/TWinnerNameDlg.h"
#include "shell/ShadowLabel.h"
#include "support/SourceTree.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QRegularExpression>
#include <QTableWidget>

#include <memory>

using namespace Qt::StringLiterals;

namespace brikkon::testing {
namespace {

// Drops the mark of a shortcut letter, which is not drawn: "&File" becomes "File". Of a doubled
// mark the pattern takes only the second, so "A&&B" becomes "A&B", as it is shown.
QString Shown(QString text)
{
    return text.remove(QRegularExpression(u"&(?!&)"_s));
}

// The texts that do not fit, as "where: text (needed > available)".
QStringList Overflows(const QWidget& top)
{
    QStringList found;
    // Widths are in pixels, and a text that needs exactly the width available still fits. A widget
    // without a name is reported by its class.
    const auto check = [&found](const QWidget& widget, const QString& text, const QFont& font, int available) {
        const int needed = QFontMetrics(font).horizontalAdvance(text);
        if (!text.isEmpty() && needed > available)
            found << u"%1 '%2' (%3 > %4)"_s.arg(widget.objectName().isEmpty() ? widget.metaObject()->className()
                                                                                : widget.objectName(),
                                                text)
                         .arg(needed)
                         .arg(available);
    };
    for (const QWidget* widget : top.findChildren<QWidget*>()) {
        // Hidden widgets are passed over, so a test must first show whatever it wants measured,
        // such as the banners of the main window.
        if (!widget->isVisibleTo(&top))
            continue;
        if (const auto* shadow = qobject_cast<const ShadowLabel*>(widget)) {
            // Measured in the font it paints with, since a text shrunk to fit would be reported
            // wrongly at the size of font().
            const QFont font = shadow->PaintedFont();
            // A wrapped text can break between words, so only its widest word has to fit; the
            // height is not looked at.
            check(*shadow, shadow->wordWrap() ? WidestWord(shadow->text(), font) : shadow->text(), font,
                  shadow->contentsRect().width());
        } else if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            // Rich text would be measured as if its tags were drawn.
            if (label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text()))
                continue;
            const QString text = Shown(label->text());
            // An unset indent is -1 and counts as 0, while the margin lies on both sides: indent
            // -1 and margin 2 take 4 px off the width.
            const int indent = std::max(label->indent(), 0) + 2 * label->margin();
            check(*label, label->wordWrap() ? WidestWord(text, label->font()) : text, label->font(),
                  label->contentsRect().width() - indent);
        } else if (const auto* box = qobject_cast<const QCheckBox*>(widget)) {
            // The hint includes the indicator and its spacing, which the width of the text alone
            // would leave out.
            if (box->sizeHint().width() > box->width())
                found << u"check box '%1' (%2 > %3)"_s.arg(box->text()).arg(box->sizeHint().width()).arg(box->width());
        } else if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget)) {
            // The hint holds the widest of its values, units and special text.
            if (spin->sizeHint().width() > spin->width())
                found << u"spin box '%1' (%2 > %3)"_s.arg(spin->objectName()).arg(spin->sizeHint().width()).arg(spin->width());
        } else if (const auto* radio = qobject_cast<const QRadioButton*>(widget)) {
            if (radio->sizeHint().width() > radio->width())
                found << u"radio '%1' (%2 > %3)"_s.arg(radio->text()).arg(radio->sizeHint().width()).arg(radio->width());
        } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
            check(*group, Shown(group->title()), group->font(), group->width() - 16);
        } else if (const auto* table = qobject_cast<const QTableWidget*>(widget)) {
            const QHeaderView* header = table->horizontalHeader();
            const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            for (int column = 0; column < table->columnCount(); ++column)
                if (const QTableWidgetItem* item = table->horizontalHeaderItem(column);
                    item && !table->isColumnHidden(column))
                    check(*table, item->text(), item->font(), header->sectionSize(column) - margins);
        }
    }
    return found;
}

// The parameter is the name of a language file, empty for the built-in texts, and each test runs
// once for every value.
class TextsFit : public MainFormTest, public ::testing::WithParamInterface<QString> {
protected:
    void BuildAt(int windowSize)
    {
        Build(
            [&](TOptions& o) {
                o.LanguageFile = GetParam();
                o.WindowSize = std::uint8_t(windowSize);
                o.TetrisType = 4;  // "Blocks", the longer counter caption
            },
            SourceTree() + u"/Lang"_s);
    }
    // Events must run after show, so that the layout has given the widgets their sizes before they
    // are measured. The dialog is shown without exec, so the test goes on at once.
    template <typename Dialog>
    void ExpectFits(Dialog& dialog, const char* name)
    {
        dialog.show();
        ProcessEvents();
        const QStringList overflows = Overflows(dialog);
        EXPECT_TRUE(overflows.isEmpty()) << name << ": " << overflows.join(u", "_s).toStdString();
        dialog.hide();
    }
};

TEST_P(TextsFit, InTheMainWindowAtEverySize)
{
    for (int size = 0; size <= 3; ++size) {
        BuildAt(size);
        form->show();
        ProcessEvents();
        // The banners are turned on together, because Overflows passes over hidden ones. Level 10
        // gives the caption a second digit.
        form->Effects().ShowPauseBanner(true);
        form->Screen().ShowGameOver(true);
        form->Effects().ShowLevelBanner(10);
        form->Screen().ShowReplay(Messages()[MessageId::ReplayOf].arg(u"Maximilian Rosenberg"_s));
        const QStringList overflows = Overflows(*form);
        EXPECT_TRUE(overflows.isEmpty()) << "window size " << size << ": " << overflows.join(u", "_s).toStdString();
        // Fitted by shrinking, a replay's banner with the longest name would
        // become hard to read: it has room enough.
        const ShadowLabel& replay = form->Screen().Banner(WellBanner::Replay);
        // Overflows measures the painted font and so would pass a shrunk banner; equal sizes prove
        // that nothing was shrunk.
        EXPECT_EQ(replay.PaintedFont().pixelSize(), replay.font().pixelSize()) << "window size " << size;
        // Ends this size's program before the next BuildAt makes another, so nothing taken from
        // form may be used after this.
        program.reset();
    }
}

TEST_P(TextsFit, InEveryDialog)
{
    // Each dialog below lives in a block of its own, so it is destroyed before the next one is
    // built on the same form.
    BuildAt(0);
    const MessageTable& m = Messages();
    TOptions& o = Options();
    {
        TBackgroundDlg dialog(form, m, o, {}, *boxes);
        ExpectFits(dialog, "background");
    }
    {
        TBlocksDlg dialog(form, m, o, form->Images(), TBlocksDlgGame{false, [] {}});
        ExpectFits(dialog, "blocks");
    }
    {
        TDimDlg dialog(form, m, o, TDimDlgHost{});
        ExpectFits(dialog, "dimensions");
    }
    {
        TfrmControl dialog(form, m, o, [](const QString&) {});
        ExpectFits(dialog, "control");
    }
    {
        TSoundDlg dialog(form, m, o, TSoundDlgActions{[](const QString&) {}, [] {}, [] {}});
        ExpectFits(dialog, "sounds");
    }
    {
        TScoresDlg2 dialog(form, o.Scores, 0, m);
        ExpectFits(dialog, "best scores");
    }
    {
        // The widest figures a variant can reach.
        StatisticsKeeper statistics;
        for (int rows = 1; rows <= 5; ++rows)
            statistics.RowsRemoved(rows);
        // 4'294'967'295 and 255 are the largest values that 32 and 8 unsigned bits can hold.
        statistics.GameEnded(Variant::ColorTetris, 4'294'967'295u, 255, 3'599'999'999);
        TStatisticsDlg dialog(form, statistics, 4, m);
        ExpectFits(dialog, "statistics");
    }
    {
        bool showing = false;
        TAboutBox dialog(form, m, showing);
        ExpectFits(dialog, "about");
    }
    // The mode is fixed when the dialog is built, so each one needs a dialog of its own.
    for (MessageBoxMode mode : {MessageBoxMode::GameOver, MessageBoxMode::StopPlaying, MessageBoxMode::ExitGame,
                                MessageBoxMode::AreYouSure, MessageBoxMode::ResetStatistics}) {
        TMessageFrm dialog(form, mode, m);
        ExpectFits(dialog, "message");
    }
    {
        TWinnerNameDlg dialog(form, o, m);
        ExpectFits(dialog, "winner name");
    }
}

// Called while the tests are registered, before any fixture exists. If no .lng file is found, the
// list still holds the built-in entry, so the suite is never empty.
QStringList ShippedLanguages()
{
    QStringList files = QDir(SourceTree() + u"/Lang"_s).entryList({u"*.lng"_s}, QDir::Files, QDir::Name);
    files.prepend(QString());  // the built-in English
    return files;
}

INSTANTIATE_TEST_SUITE_P(ShippedLanguages, TextsFit, ::testing::ValuesIn(ShippedLanguages()),
                         [](const ::testing::TestParamInfo<QString>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and each must be unique: "pt-br.lng" would become "ptbr".
                             // The copy is needed because remove changes the string in place.
                             return info.param.isEmpty() ? std::string("builtin")
                                                         : QString(info.param).remove(u".lng"_s).remove(u'-').toStdString();
                         });

}  // namespace
}  // namespace brikkon::testing
