/*
 * Checks how texts from a language file reach the program. TLanguage follows dotted paths through
 * a tree of components and sets the published property at the end, and it also reads numbered
 * messages, which LoadMessageTable merges into a MessageTable. ComponentTree is a small tree whose
 * properties write to plain fields, and State() shows these fields as one string, so a change to
 * the wrong property is noticed as well. Apply is called directly where a single path matters,
 * Translate where the file, the list of paths and the events do.
 */
#include "LanguageFixture.h"

#include "lang/MessageTable.h"
#include "lang/PropertyValues.h"

#include <QStringList>
#include <QtGlobal>

#include <vector>

using namespace brikkon;
using namespace brikkon::testing;
using namespace Qt::StringLiterals;

namespace {

// Application > MainForm > {WebSIteMenuItem (Caption, Tag), Items (Lines),
// Äitem (Caption), Language}: the shape of the program's own tree.
struct ComponentTree {
    // The closures published here hold this or references to fields, so they work only while the
    // tree stays where it was built.
    ComponentTree()
        : form(app.Add(u"MainForm"_s))
        , item(form.Add(u"WebSIteMenuItem"_s))
        , language(form.Add(std::make_unique<TLanguage>()))
    {
        form.Publish(u"Caption"_s, Text(formCaption));
        item.Publish(u"Caption"_s, Text(itemCaption));
        item.Publish(u"Tag"_s, PublishedProperty::Integer([this](int v) { tag = v; }));
        form.Add(u"Items"_s).Publish(u"Lines"_s, PublishedProperty::Strings([this](const QStringList& v) { lines = v; }));
        form.Add(u"Äitem"_s).Publish(u"Caption"_s, Text(umlautCaption));
        language.SetSeparator(u","_s);
    }

    // Both closures share one field. The getter is what lets OnTranslate see the old text; Tag and
    // Lines are published with a setter alone.
    static PublishedProperty Text(QString& field)
    {
        return PublishedProperty::String([&field] { return field; }, [&field](const QString& v) { field = v; });
    }

    QString State() const
    {
        // The lines are joined with a bar so that empty items stay visible: "a", "" and "b" show
        // as "a||b".
        return u"form=%1 item=%2 tag=%3 lines=%4 umlaut=%5"_s.arg(formCaption, itemCaption).arg(tag).arg(
            lines.join(u'|'), umlautCaption);
    }

    QString formCaption = u"Brikkon"_s;
    QString itemCaption = u"&Web Site"_s;
    QString umlautCaption = u"-"_s;
    int tag = 0;
    QStringList lines;
    // Members are initialised in the order they are declared, so app must stand before the three
    // references, whose initialisers add to it. Standing after the fields, it is also destroyed
    // before them, and no closure outlives the field it writes to.
    TComponent app{u"Application"_s};
    TComponent& form;
    TComponent& item;
    TLanguage& language;
};

struct PathCase {
    const char16_t* path;
    const char16_t* value;
    const char16_t* state;  // empty: nothing changes
};

// This is State() of a new tree; it has to change along with the default values of the fields in
// ComponentTree.
const QString Untouched = u"form=Brikkon item=&Web Site tag=0 lines= umlaut=-"_s;

class PropertyPaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(PropertyPaths, ReachTheirPropertyByTheResolverRules)
{
    const PathCase& c = GetParam();
    ComponentTree tree;
    // Without a language file, this tests the path rules alone. The whole state is compared, so a
    // path that must fail may not change some other property either.
    tree.language.Apply(QString::fromUtf16(c.path), QString::fromUtf16(c.value));
    const QString expected = QString::fromUtf16(c.state);
    EXPECT_EQ(tree.State(), expected.isEmpty() ? Untouched : expected);
}

// Paths start at the form, below the application, even though the TLanguage that resolves them
// sits inside the form. Spaces around each part are ignored. The tree's separator is a comma, so
// for Lines "a, ,b," becomes "a", an empty item and "b", and the empty tail is dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, PropertyPaths,
    ::testing::Values(
        PathCase{u"MainForm.WebSiteMenuItem.Caption", u"&Site", u"form=Brikkon item=&Site tag=0 lines= umlaut=-"},
        PathCase{u"  MainForm . WebSIteMenuItem .Caption  ", u"&Site", u"form=Brikkon item=&Site tag=0 lines= umlaut=-"},
        PathCase{u"MAINFORM.websitemenuitem.caption", u"&Site", u"form=Brikkon item=&Site tag=0 lines= umlaut=-"},
        PathCase{u"MainForm.Caption", u"Spiel", u"form=Spiel item=&Web Site tag=0 lines= umlaut=-"},
        PathCase{u"MainForm.WebSIteMenuItem.Tag", u"12", u"form=Brikkon item=&Web Site tag=12 lines= umlaut=-"},
        PathCase{u"MainForm.Items.Lines", u"a, ,b,", u"form=Brikkon item=&Web Site tag=0 lines=a||b umlaut=-"},
        // a separator in a value for a text is no separator
        PathCase{u"MainForm.WebSIteMenuItem.Caption", u"a, b", u"form=Brikkon item=a, b tag=0 lines= umlaut=-"},
        PathCase{u"MainForm.Äitem.Caption", u"x", u"form=Brikkon item=&Web Site tag=0 lines= umlaut=x"},
        PathCase{u"MainForm.äitem.Caption", u"x", u""},               // only ASCII letters compare case-blind
        PathCase{u"MainForm.LoadMenuItem", u"x", u""},                // a property the form does not have
        PathCase{u"MainForm.Missing.Caption", u"x", u""},             // a component that does not exist
        PathCase{u"Other.WebSIteMenuItem.Caption", u"x", u""},        // the chain breaks at the start
        PathCase{u"MainForm.Missing.WebSIteMenuItem.Caption", u"x", u""},
        PathCase{u"MainForm.WebSIteMenuItem.Caption", u"", u""},      // empty values never apply
        PathCase{u"   ", u"x", u""}));

TEST(TLanguage, ATranslationRunSetsEveryListedPathBetweenItsTwoEvents)
{
    LanguageFiles files;
    ComponentTree tree;
    std::vector<QString> seen;
    // Each handler records the state at the moment it fires, which proves that nothing is set
    // before the first event and everything by the second.
    tree.language.OnBeforeTranslation = [&](TLanguage&) { seen.push_back(u"before "_s + tree.State()); };
    tree.language.OnAfterTranslation = [&](TLanguage&) { seen.push_back(u"after "_s + tree.State()); };
    tree.language.LanguageFile = files.Write(u"de.lng"_s, "[Translations]\n"
                                                          "MainForm.Caption=Spiel\n"
                                                          "MainForm.WebSIteMenuItem.Caption=\n"
                                                          "MainForm.WebSIteMenuItem.Tag=3\n");
    // The empty path, the caption with an empty value and Items.Lines, which has no key in the
    // file, are all passed over without stopping the run: Tag, listed after the first two, is
    // still set to 3.
    tree.language.SetProperties({u"MainForm.Caption"_s, u""_s, u"MainForm.WebSIteMenuItem.Caption"_s,
                                 u"MainForm.WebSIteMenuItem.Tag"_s, u"MainForm.Items.Lines"_s});
    tree.language.Translate();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], u"before "_s + Untouched);
    EXPECT_EQ(seen[1], u"after form=Spiel item=&Web Site tag=3 lines= umlaut=-"_s);

    // Without its file a run changes nothing, and both events still fire.
    tree.language.LanguageFile = files.Folder() + u"/gone.lng"_s;
    // Cleared so that the count covers the second run alone. That run does not restore earlier
    // texts either: the form keeps "Spiel".
    seen.clear();
    tree.language.Translate();
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(tree.formCaption, u"Spiel"_s);
}

TEST(TLanguage, AValueThatIsNoNumberStopsTheRunWithTheConversionError)
{
    LanguageFiles files;
    ComponentTree tree;
    int before = 0;
    int after = 0;
    tree.language.OnBeforeTranslation = [&](TLanguage&) { ++before; };
    tree.language.OnAfterTranslation = [&](TLanguage&) { ++after; };
    // The bad number comes first in the file and in the list, so the valid caption after it shows
    // whether the run went on.
    tree.language.LanguageFile = files.Write(u"x.lng"_s, "[Translations]\n"
                                                         "MainForm.WebSIteMenuItem.Tag=twelve\n"
                                                         "MainForm.Caption=Spiel\n");
    tree.language.SetProperties({u"MainForm.WebSIteMenuItem.Tag"_s, u"MainForm.Caption"_s});
    try {
        tree.language.Translate();
        ADD_FAILURE() << "no error";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), u"'twelve' is not a valid integer value"_s);
    }
    EXPECT_EQ(before, 1);
    // The exception leaves Translate before the second event, so a caller that pairs work across
    // the two events has to finish it in its own catch.
    EXPECT_EQ(after, 0);
    EXPECT_EQ(tree.formCaption, u"Brikkon"_s);  // the lines after the error are left out
}

TEST(TLanguage, OnTranslateSeesTheOldTextAndMayReplaceTheNewOne)
{
    ComponentTree tree;
    struct Call {
        QString component, property, oldValue, newValue;
    };
    std::vector<Call> calls;
    // The new value is passed by reference, and what the handler leaves in it is what gets set.
    // This handler empties captions and lets other values through.
    tree.language.OnTranslate = [&](TLanguage&, TComponent& c, const QString& property, const QString& oldValue,
                                    QString& newValue) {
        calls.push_back({c.Name(), property, oldValue, newValue});
        newValue = property == u"Caption" ? QString() : newValue;
    };
    tree.language.Apply(u"MainForm.WebSIteMenuItem. Caption "_s, u"&Site"_s);
    tree.language.Apply(u"MainForm.WebSIteMenuItem.Tag"_s, u"4"_s);
    // The handler is called even for a property the component does not have, so three calls are
    // recorded for two changes.
    tree.language.Apply(u"MainForm.WebSIteMenuItem.Nothing"_s, u"x"_s);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].component, u"WebSIteMenuItem"_s);
    EXPECT_EQ(calls[0].property, u"Caption"_s);
    EXPECT_EQ(calls[0].oldValue, u"&Web Site"_s);
    EXPECT_EQ(calls[0].newValue, u"&Site"_s);
    EXPECT_EQ(calls[1].oldValue, u""_s);  // no text property
    EXPECT_EQ(calls[2].property, u"Nothing"_s);
    // Apply drops an empty value it is given, but not one put in by the handler, so a handler
    // cannot veto a change by emptying the text; it would have to write the old value back.
    EXPECT_EQ(tree.itemCaption, u""_s);  // the handler's empty value is set
    EXPECT_EQ(tree.tag, 4);
}

TEST(TLanguage, SeparatorAndPropertiesFollowTheirSetters)
{
    TLanguage language;
    EXPECT_EQ(language.Separator(), u""_s);
    // A separator made only of spaces turns into a comma, while " ; " below keeps its spaces.
    language.SetSeparator(u"  "_s);
    EXPECT_EQ(language.Separator(), u","_s);
    language.SetSeparator(u" ; "_s);
    EXPECT_EQ(language.Separator(), u" ; "_s);

    // The component's own properties are reachable too: a list of paths
    // split at the separator replaces its list.
    TComponent app;
    // No name is given here, yet the path below finds the component as "Language", so that is the
    // name a new TLanguage carries.
    TLanguage& owned = app.Add(u"MainForm"_s).Add(std::make_unique<TLanguage>());
    owned.SetSeparator(u" ; "_s);
    // Each of the two middle spaces belongs to a different separator, which leaves an empty item
    // between them; the ";" without spaces stays inside the last item.
    owned.Apply(u"MainForm.Language.Properties"_s, u"A.B ;  ; C.D;E"_s);
    EXPECT_EQ(owned.Properties(), QStringList({u"A.B"_s, u""_s, u"C.D;E"_s}));
}

TEST(TLanguage, ReadMessageTellsAnAbsentKeyFromAnEmptyOne)
{
    LanguageFiles files;
    TLanguage language;
    language.LanguageFile = files.Write(u"x.lng"_s, "[Messages]\n4=\n17=Abmessungen\n");
    EXPECT_EQ(language.ReadMessage(u"17"_s), u"Abmessungen"_s);
    // A missing key gives back the key itself, and so does a missing file below. A caller can
    // therefore recognise an absent message only by comparing the result with the key.
    EXPECT_EQ(language.ReadMessage(u"5"_s), u"5"_s);
    EXPECT_EQ(language.ReadMessage(u"4"_s), u""_s);
    language.LanguageFile = files.Folder() + u"/gone.lng"_s;
    EXPECT_EQ(language.ReadMessage(u"17"_s), u"17"_s);
}

TEST(LoadMessageTable, MergesTheFileOverThePreviousTexts)
{
    LanguageFiles files;
    TLanguage language;
    MessageTable table;
    // Merging starts from whatever the table holds, not from English. To switch languages without
    // a mix of both, start from a new MessageTable.
    table.set(MessageId::StartLevelMenu, u"Livello iniziale"_s);
    language.LanguageFile = files.Write(u"x.lng"_s, "[Messages]\n5=5\n6=\n7=Schwierigkeit\n22=Reserve\n");
    LoadMessageTable(table, language);
    EXPECT_EQ(table[MessageId::ScoresItem], u"Highs&cores..."_s);  // "5=5" reads like an absent key
    EXPECT_EQ(table[MessageId::ExitItem], u""_s);                  // present but empty
    EXPECT_EQ(table[MessageId::TetrisTypeMenu], u"Schwierigkeit"_s);
    // The previous language stays where the file is silent.
    EXPECT_EQ(table[MessageId::StartLevelMenu], u"Livello iniziale"_s);
    EXPECT_EQ(table[MessageId::Slot22], u"Reserve"_s);  // slots no screen shows load too
}

}  // namespace

namespace {

// A Qt message handler is a plain function pointer and cannot capture, so the texts are collected
// in a variable at namespace scope.
QStringList warnings;

void RecordWarning(QtMsgType, const QMessageLogContext&, const QString& text)
{
    warnings << text;
}

}  // namespace

// No language chosen is the usual first start: loading the table from no
// file must leave the defaults and say nothing on the terminal.
TEST(LoadMessageTable, NoLanguageFileLeavesTheDefaultsWithoutAWord)
{
    warnings.clear();
    // The handler applies to the whole process. It is put back before the checks, and nothing
    // between the two calls may leave the test early, or later tests would go on writing into the
    // list.
    const QtMessageHandler previous = qInstallMessageHandler(RecordWarning);
    TLanguage language;
    MessageTable table;
    LoadMessageTable(table, language);
    language.Translate();
    qInstallMessageHandler(previous);
    EXPECT_EQ(table[MessageId::GameMenu], MessageTable()[MessageId::GameMenu]);
    EXPECT_EQ(warnings, QStringList()) << warnings.size() << " messages";
}
