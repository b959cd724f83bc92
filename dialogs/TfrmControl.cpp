/*
 * Edits the game's control settings: the input mode, the user's keys and the key repeat.
 * FormCreate builds the controls, loads them from TOptions and then puts the dialog's event filter
 * on them. Key presses pass through eventFilter to KeyListKeyDown, which moves, clears or assigns
 * keys; capturing_ holds the row waiting for a key, or -1. The table's hidden code column is the
 * working copy of the user's keys, and OkBtnClick alone writes the controls back to the options.
 */
#include "dialogs/TfrmControl.h"

#include "app/ActionKeys.h"
#include "app/DialogButtonRow.h"
#include "app/DialogStyle.h"
#include "app/KeyCodes.h"
#include "app/TOptions.h"
#include "components/FittedFont.h"
#include "components/TBitBtnWithColor.h"
#include "dialogs/TRadioGroup.h"
#include "lang/MessageTable.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace brikkon {
namespace {

// The rows' captions and actions; each shows the action's fixed default key
// beside the user's.
struct KeyRow {
    MessageId message;
    PieceAction action;
};
// An entry's index is its row in KeyList. Captions, default keys, loading and storing all go
// through this table, so changing the order moves rows on the screen without changing the action a
// key is stored under.
constexpr std::array<KeyRow, TfrmControl::RowCount> KeyRows{{
    {MessageId::MoveLeft, PieceAction::MoveLeft},
    {MessageId::MoveRight, PieceAction::MoveRight},
    {MessageId::Rotate, PieceAction::Rotate},
    {MessageId::Drop, PieceAction::Drop},
    {MessageId::Down, PieceAction::Down},
    {MessageId::RotateBack, PieceAction::RotateBack},
}};

constexpr int DefaultKeyWidth = 85;

// One step below each range stands for the keyboard's own repeat.
constexpr int DelayStep = 10;
// The delay boxes run from -10 in steps of 10, so 0 ms remains a real delay and one step below it
// means "System".
constexpr int SystemDelay = -DelayStep;
// Real rates start at 5, one step above this value.
constexpr int SystemRate = 4;

QSpinBox* RepeatBox(int system, int max, int step, const QString& systemText, const QString& unit, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setRange(system, max);
    box->setSingleStep(step);
    // Qt shows this text in place of the number and the suffix while the box is at its minimum, so
    // the minimum must be the "System" value.
    box->setSpecialValueText(systemText);
    box->setSuffix(u' ' + unit);
    box->setAlignment(Qt::AlignRight);
    return box;
}

// The delay and the rate leave "System" together and come back to it
// together; a pair leaving it takes the values last stored.
void LinkSystem(QSpinBox* delay, QSpinBox* rate, int storedDelay, int storedRate)
{
    // Brings the other box into line only when the two disagree. Its own valueChanged then finds
    // them in agreement, which ends the exchange. With a stored rate of 20, raising the delay from
    // -10 to 0 moves the rate from 4 to 20; the rate's signal then sees a delay already off its
    // minimum and does nothing.
    const auto follow = [](QSpinBox* other, bool system, int stored) {
        if (system && other->value() != other->minimum())
            other->setValue(other->minimum());
        else if (!system && other->value() == other->minimum())
            other->setValue(stored);
    };
    QObject::connect(delay, &QSpinBox::valueChanged, rate, [=](int value) {
        follow(rate, value == delay->minimum(), storedRate);
    });
    QObject::connect(rate, &QSpinBox::valueChanged, delay, [=](int value) {
        follow(delay, value == rate->minimum(), storedDelay);
    });
}

QLabel* WrappedHint(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

TfrmControl::TfrmControl(QWidget* owner, const MessageTable& messages, TOptions& options,
                         std::function<void(const QString& topic)> openHelp)
    : QDialog(owner)
    , options_(options)
    , openHelp_(std::move(openHelp))
    , messages_(messages)
{
    FormCreate(messages);
}

// Works in a fixed order: the controls are made, then loaded from the options, and the event
// filter comes last. findChildren returns only widgets that exist at that moment, so a control
// created after the loop would bypass the help key.
void TfrmControl::FormCreate(const MessageTable& messages)
{
    const QString title = StripAmpersands(messages[MessageId::GameControl]);
    ApplyDialogStyle(*this, title);

    RadioGroup = new TRadioGroup(
        title, {messages[MessageId::Keyboard], messages[MessageId::Mouse], messages[MessageId::Joystick]}, this);
    RadioGroup->setObjectName(u"RadioGroup"_s);
    auto* left = new QVBoxLayout;
    left->setSpacing(10);
    left->addWidget(RadioGroup);
    left->addWidget(MakeModeGroups(messages), 1);

    KeysUse = new TRadioGroup(messages[MessageId::KeysInUse],
                              {messages[MessageId::DefaultKeys], messages[MessageId::UserKeys]}, this);
    KeysUse->setObjectName(u"KeysUse"_s);
    auto* right = new QVBoxLayout;
    right->setSpacing(10);
    right->addWidget(KeysUse);
    // MakeKeyList also creates KeyNote, so it has to run before the note is added on the next
    // line.
    right->addWidget(MakeKeyList(messages), 1);
    right->addWidget(KeyNote);

    auto* halves = new QHBoxLayout;
    halves->setSpacing(10);
    halves->addLayout(left);
    halves->addLayout(right, 1);
    auto* layout = MakeDialogFrame(*this);
    layout->addLayout(halves);
    layout->addLayout(MakeRepeatGrid(messages));
    Buttons = DialogButtonRow::OkCancel(this, messages, [this] { OkBtnClick(); });
    layout->addWidget(Buttons);

    // Any nonzero UseDefaultKeys selects the second item, the user's keys, and 0 the first, the
    // default keys. OkBtnClick stores the item index back in the same sense, so the two must
    // change together.
    KeysUse->SetItemIndex(options_.UseDefaultKeys != 0 ? 1 : 0);
    for (int row = 0; row < RowCount; ++row)
        ShowKey(row, options_.UserKeys[KeyRows[row].action]);

    connect(RadioGroup, &TRadioGroup::Click, this, &TfrmControl::RadioGroupClick);
    RadioGroup->SetItemIndex(options_.Control);
    CheckBox->setChecked(options_.ReverseButtons);
    ScrollBar->setValue(options_.Sense);
    CheckBox1->setChecked(options_.joyReverseButtons);
    ScrollBar1->setValue(options_.joySense);
    // Called directly so that the stored mode's page is in front at the start, whether or not
    // SetItemIndex raises Click.
    RadioGroupClick(RadioGroup->ItemIndex());

    // The dialog sees every key before its controls (the help key).
    for (QWidget* control : findChildren<QWidget*>())
        control->installEventFilter(this);
}

// The three groups share one place; only the selected mode's is shown.
QWidget* TfrmControl::MakeModeGroups(const MessageTable& messages)
{
    // The pages must be added in the order of the radio buttons, because RadioGroupClick uses the
    // button's index as the page number.
    ModeGroups = new QStackedWidget(this);
    ModeGroups->addWidget(MakeKeyboardGroup(messages));
    GroupBox1 = MakeSensitivityGroup(messages[MessageId::MouseControl], messages[MessageId::ReverseButtons],
                                     messages[MessageId::MouseSensitivity], CheckBox, Label1, ScrollBar);
    GroupBox1->setObjectName(u"GroupBox1"_s);
    ScrollBar->setRange(0, 5);
    ScrollBar->setSingleStep(1);
    ScrollBar->setPageStep(1);
    ModeGroups->addWidget(GroupBox1);
    GroupBox3 = MakeSensitivityGroup(messages[MessageId::JoystickControl], messages[MessageId::ReverseButtons],
                                     messages[MessageId::JoystickSensitivity], CheckBox1, Label3, ScrollBar1);
    GroupBox3->setObjectName(u"GroupBox3"_s);
    // Steps of 200 divide the joystick's range into 40 steps, where the mouse has 5.
    ScrollBar1->setRange(0, 8000);
    ScrollBar1->setSingleStep(200);
    ScrollBar1->setPageStep(200);
    ModeGroups->addWidget(GroupBox3);
    return ModeGroups;
}

QGroupBox* TfrmControl::MakeKeyboardGroup(const MessageTable& messages)
{
    GroupBox2 = new QGroupBox(messages[MessageId::KeyboardControl], this);
    GroupBox2->setObjectName(u"GroupBox2"_s);
    PaintWhite(*GroupBox2);
    Label5 = WrappedHint(messages[MessageId::ChooseActionHint], GroupBox2);
    Label6 = WrappedHint(messages[MessageId::ClearKeyHint], GroupBox2);
    Label2 = WrappedHint(messages[MessageId::SeeHelp], GroupBox2);
    Label2->hide();
    auto* column = new QVBoxLayout(GroupBox2);
    column->addStretch();
    column->addWidget(Label5);
    column->addSpacing(6);
    column->addWidget(Label6);
    column->addWidget(Label2);
    column->addStretch();
    return GroupBox2;
}

// Builds the page that mouse and joystick share and hands its three controls back through the
// reference parameters. The bar's range is left to the caller, since the two modes differ in it.
QGroupBox* TfrmControl::MakeSensitivityGroup(const QString& caption, const QString& reverse, const QString& sense,
                                             QCheckBox*& check, QLabel*& label, QScrollBar*& bar)
{
    auto* group = new QGroupBox(caption, this);
    PaintWhite(*group);
    check = new QCheckBox(reverse, group);
    bar = new QScrollBar(Qt::Horizontal, group);
    label = new QLabel(sense, group);
    label->setBuddy(bar);
    auto* column = new QVBoxLayout(group);
    column->addWidget(check);
    column->addSpacing(6);
    column->addWidget(label);
    column->addWidget(bar);
    column->addStretch();
    return group;
}

QTableWidget* TfrmControl::MakeKeyList(const MessageTable& messages)
{
    KeyList = new QTableWidget(RowCount, 4, this);
    KeyList->setObjectName(u"KeyList"_s);
    KeyList->setHorizontalHeaderLabels({messages[MessageId::ActionColumn], messages[MessageId::DefaultKeysColumn],
                                        messages[MessageId::UserKeysColumn], QString()});
    KeyList->verticalHeader()->hide();
    KeyList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab moves on to the next control instead of walking the cells.
    KeyList->setTabKeyNavigation(false);
    KeyList->setSelectionBehavior(QAbstractItemView::SelectRows);
    KeyList->setSelectionMode(QAbstractItemView::SingleSelection);
    KeyList->setShowGrid(true);
    KeyList->setWordWrap(false);
    // No scroll bars are needed, because the table is given a fixed size below that is worked out
    // from its columns and rows.
    KeyList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    KeyList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The selected row stays marked while the focus is elsewhere.
    QPalette palette = KeyList->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    KeyList->setPalette(palette);

    QHeaderView* header = KeyList->horizontalHeader();
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionResizeMode(UserKeyColumn, QHeaderView::Stretch);
    // The hidden column holds each row's key code as text; ShowKey writes it and KeyCode reads it.
    KeyList->setColumnHidden(CodeColumn, true);

    int actionWidth = 0;
    for (int row = 0; row < RowCount; ++row) {
        auto* action = new QTableWidgetItem(messages[KeyRows[row].message]);
        KeyList->setItem(row, ActionColumn, action);
        auto* fixed = new QTableWidgetItem(KeyName(FixedDefaultKeys[KeyRows[row].action], messages));
        fixed->setTextAlignment(Qt::AlignCenter);
        KeyList->setItem(row, DefaultKeyColumn, fixed);
        // The user and code cells get empty items here because item() returns null for a cell
        // without one, and ShowKey and KeyCode use the result unchecked.
        auto* user = new QTableWidgetItem;
        user->setTextAlignment(Qt::AlignCenter);
        KeyList->setItem(row, UserKeyColumn, user);
        KeyList->setItem(row, CodeColumn, new QTableWidgetItem);
        actionWidth = std::max(actionWidth, KeyList->fontMetrics().horizontalAdvance(action->text()));
    }
    KeyList->setColumnWidth(ActionColumn, actionWidth + 12);
    KeyList->setColumnWidth(DefaultKeyColumn, DefaultKeyWidth);
    // A translated header wider than its fixed column is set smaller, not cut.
    const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (const int column : {ActionColumn, DefaultKeyColumn}) {
        QTableWidgetItem* caption = KeyList->horizontalHeaderItem(column);
        caption->setFont(FittedFont(header->font(), caption->text(), KeyList->columnWidth(column) - margins));
    }
    KeyList->resizeRowsToContents();
    const int userWidth = KeyList->fontMetrics().horizontalAdvance(messages[MessageId::UserKeysColumn]) + 16;
    const int frame = 2 * KeyList->frameWidth();
    // The user column stretches over what the other two leave. With an action width of 100, a
    // userWidth of 90 and a frame of 2, the table is 112 + 85 + 105 + 2 = 304 wide.
    KeyList->setFixedWidth(actionWidth + 12 + DefaultKeyWidth + std::max(userWidth, DefaultKeyWidth + 20) + frame);
    // Row 0 stands for the height of all rows, so this must follow resizeRowsToContents.
    KeyList->setFixedHeight(header->sizeHint().height() + RowCount * KeyList->rowHeight(0) + frame);
    KeyList->clearSelection();
    connect(KeyList, &QTableWidget::cellDoubleClicked, this, [this](int row) { StartCapture(row); });
    // Moving to another row gives up the wait, so that a key pressed next cannot land in a row no
    // longer selected.
    connect(KeyList, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (capturing_ >= 0 && row != capturing_)
            EndCapture({});
    });

    KeyNote = WrappedHint(messages[MessageId::KeyCaptureHint], this);
    KeyNote->setObjectName(u"KeyNote"_s);
    KeyNote->setFixedWidth(KeyList->width());
    // Room for the longest note, so that the dialog keeps its size.
    KeyNote->setFixedHeight(3 * KeyNote->fontMetrics().lineSpacing());
    return KeyList;
}

QGridLayout* TfrmControl::MakeRepeatGrid(const MessageTable& messages)
{
    const QString system = messages[MessageId::RepeatSystem];
    const QString ms = messages[MessageId::Milliseconds];
    const QString perSecond = messages[MessageId::PerSecond];
    SidewaysDelay = RepeatBox(SystemDelay, 500, DelayStep, system, ms, this);
    SidewaysDelay->setObjectName(u"SidewaysDelay"_s);
    SidewaysRate = RepeatBox(SystemRate, 60, 1, system, perSecond, this);
    SidewaysRate->setObjectName(u"SidewaysRate"_s);
    DownDelay = RepeatBox(SystemDelay, 500, DelayStep, system, ms, this);
    DownDelay->setObjectName(u"DownDelay"_s);
    DownRate = RepeatBox(SystemRate, 60, 1, system, perSecond, this);
    DownRate->setObjectName(u"DownRate"_s);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->addWidget(new QLabel(messages[MessageId::RepeatDelay], this), 0, 1);
    grid->addWidget(new QLabel(messages[MessageId::RepeatRate], this), 0, 2);
    const struct {
        MessageId caption;
        QSpinBox* delay;
        QSpinBox* rate;
        bool own;
        int storedDelay;
        int storedRate;
    } rows[] = {
        {MessageId::RepeatSideways, SidewaysDelay, SidewaysRate, options_.SidewaysRepeat,
         options_.SidewaysRepeatDelay, options_.SidewaysRepeatRate},
        {MessageId::Down, DownDelay, DownRate, options_.DownRepeat, options_.DownRepeatDelay,
         options_.DownRepeatRate},
    };
    int at = 1;
    for (const auto& row : rows) {
        auto* caption = new QLabel(messages[row.caption], this);
        caption->setBuddy(row.delay);
        grid->addWidget(caption, at, 0);
        grid->addWidget(row.delay, at, 1);
        grid->addWidget(row.rate, at, 2);
        // Both start values are set before the boxes are linked; otherwise setting the delay would
        // already move the rate.
        row.delay->setValue(row.own ? row.storedDelay : SystemDelay);
        row.rate->setValue(row.own ? row.storedRate : SystemRate);
        LinkSystem(row.delay, row.rate, row.storedDelay, row.storedRate);
        ++at;
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    return grid;
}

int TfrmControl::KeyCode(int row) const
{
    // Gives -1 for a row without a key. Text that is no number would read as 0, so ShowKey must
    // have filled the row first, as FormCreate does for each one.
    return KeyList->item(row, CodeColumn)->text().toInt();
}

// A code without a name is shown, and later stored, as no key.
void TfrmControl::ShowKey(int row, int code)
{
    QString name = code >= 0 ? KeyName(code, messages_) : QString();
    if (name.isEmpty()) {
        name = messages_[MessageId::NotAssigned];
        code = -1;
    }
    KeyList->item(row, UserKeyColumn)->setText(name);
    KeyList->item(row, CodeColumn)->setText(QString::number(code));
}

void TfrmControl::RadioGroupClick(int index)
{
    // Keyboard 0, mouse 1, joystick 2, in the order of the groups' pages.
    ModeGroups->setCurrentIndex(std::max(index, 0));
}

int TfrmControl::SelectedRow() const
{
    // Returns -1 when no row is selected; callers test for that before using the row.
    const QList<QModelIndex> selected = KeyList->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.constFirst().row();
}

void TfrmControl::StartCapture(int row)
{
    // Selecting comes first: if another row was waiting, the change of row calls EndCapture, which
    // would overwrite a prompt already set.
    KeyList->selectRow(row);
    capturing_ = row;
    KeyNote->setText(messages_[MessageId::KeyCapturePrompt].arg(KeyList->item(row, ActionColumn)->text()));
}

// An empty note puts the hint back.
void TfrmControl::EndCapture(const QString& note)
{
    capturing_ = -1;
    KeyNote->setText(note.isEmpty() ? messages_[MessageId::KeyCaptureHint] : note);
}

// One key serves one action: a key another row has is refused, and a
// waiting row goes on waiting.
void TfrmControl::AssignKey(int row, int code)
{
    // The row itself is skipped, so giving it the key it already has succeeds. A refusal returns
    // before EndCapture and leaves capturing_ as it was. Clearing a key goes straight to ShowKey
    // instead, so several rows may hold -1.
    for (int other = 0; other < RowCount; ++other) {
        if (other != row && KeyCode(other) == code) {
            KeyNote->setText(messages_[MessageId::KeyInUse].arg(KeyName(code, messages_),
                                                                KeyList->item(other, ActionColumn)->text()));
            return;
        }
    }
    ShowKey(row, code);
    EndCapture({});
}

// Tab and Shift+Tab always move on to the next control. A row waiting for
// its key takes any named key, Escape gives up the wait and Backspace
// clears the key. Otherwise Enter starts the wait, Escape closes the dialog,
// the moving keys move through the list and any other named key goes to the
// selected row at once; a key without a name does nothing at all.
bool TfrmControl::KeyListKeyDown(const QKeyEvent& key)
{
    // The result tells eventFilter whether the key is used up: true stops it here, false lets the
    // table and the dialog handle it as usual.
    const int qtKey = key.key();
    if (qtKey == Qt::Key_Tab || qtKey == Qt::Key_Backtab) {
        EndCapture({});
        return false;
    }
    // A waiting row takes precedence over the selected one; with neither, row is -1.
    const int row = capturing_ >= 0 ? capturing_ : SelectedRow();
    if (capturing_ >= 0 && qtKey == Qt::Key_Escape) {
        EndCapture({});
        return true;
    }
    // These keys have their list meaning only while no row waits. During a wait Enter, Home and
    // the arrows skip the switch and can be assigned like other named keys.
    if (capturing_ < 0) {
        switch (qtKey) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (row < 0)
                return false;
            StartCapture(row);
            return true;
        case Qt::Key_Escape:
            Buttons->Second()->click();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return false;
        // The table's own Home and End walk the columns of a row.
        case Qt::Key_Home:
            KeyList->selectRow(0);
            return true;
        case Qt::Key_End:
            KeyList->selectRow(RowCount - 1);
            return true;
        // Used up without effect, so that the current cell does not wander between the columns.
        case Qt::Key_Left:
        case Qt::Key_Right:
            return true;
        default:
            break;
        }
    }
    if (row < 0)
        return false;
    // Tested before the key is translated, so Backspace clears a row whether or not it is waiting
    // and can never be assigned itself.
    if (qtKey == Qt::Key_Backspace) {
        ShowKey(row, -1);
        EndCapture({});
        return true;
    }
    const int code = VirtualKeyFromEvent(key);
    if (HasKeyName(code))
        AssignKey(row, code);
    // An unnamed key is used up as well, and a waiting row goes on waiting.
    return true;
}

void TfrmControl::FormKeyDown(int key)
{
    // Keyboard mode opens one topic, the other modes share the second. Without a handler nothing
    // opens, but eventFilter still uses up the key.
    if (key == Qt::Key_F1 && openHelp_)
        openHelp_(RadioGroup->ItemIndex() == 0 ? u"Topic310"_s : u"Topic320"_s);
}

bool TfrmControl::eventFilter(QObject* watched, QEvent* event)
{
    // Read once before the event is handled, since KeyListKeyDown and EndCapture change
    // capturing_.
    const bool waiting = watched == KeyList && capturing_ >= 0;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // A waiting row takes every key as a key press, shortcuts included.
        if (waiting) {
            event->accept();
            return true;
        }
        break;
    // The waiting row is served before the help key, so F1 can itself be assigned during a wait.
    case QEvent::KeyPress: {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (waiting)
            return KeyListKeyDown(key);
        // The help key is the dialog's: no control acts on it as well.
        if (key.key() == Qt::Key_F1) {
            FormKeyDown(key.key());
            return true;
        }
        if (watched == KeyList && KeyListKeyDown(key))
            return true;
        break;
    }
    // currentRow() is -1 in a list that has had no current cell, and max turns that into row 0.
    case QEvent::FocusIn:
        // Tabbing into the list selects a row, so that the keys act at once.
        if (watched == KeyList && SelectedRow() < 0)
            KeyList->selectRow(std::max(KeyList->currentRow(), 0));
        break;
    // A wait must not outlast the focus, or the note would go on asking for a key the list no
    // longer receives.
    case QEvent::FocusOut:
        if (waiting)
            EndCapture({});
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmControl::OkBtnClick()
{
    // The casts lose nothing within the bars' ranges: at most 5 here and 8000 for the joystick.
    // The key codes go into a signed type because -1 marks a row without a key.
    options_.Sense = static_cast<std::uint8_t>(ScrollBar->value());
    options_.ReverseButtons = CheckBox->isChecked();
    options_.Control = static_cast<std::uint8_t>(RadioGroup->ItemIndex());
    options_.joySense = static_cast<std::uint16_t>(ScrollBar1->value());
    options_.joyReverseButtons = CheckBox1->isChecked();
    for (int row = 0; row < RowCount; ++row)
        options_.UserKeys[KeyRows[row].action] = static_cast<std::int16_t>(KeyCode(row));
    options_.UseDefaultKeys = static_cast<std::uint16_t>(KeysUse->ItemIndex());
    // "System" keeps the last delay and rate stored for a later return.
    const auto store = [](const QSpinBox* delay, const QSpinBox* rate, bool& own, std::uint16_t& storedDelay,
                          std::uint8_t& storedRate) {
        // Testing the delay is enough, as LinkSystem keeps both boxes on or off "System" together.
        // A delay of 200 with a rate of 15 is stored as own values; at -10 only the flag is
        // cleared, and 200 and 15 remain for the next time the pair leaves "System".
        own = delay->value() != SystemDelay;
        if (own) {
            storedDelay = static_cast<std::uint16_t>(delay->value());
            storedRate = static_cast<std::uint8_t>(rate->value());
        }
    };
    store(SidewaysDelay, SidewaysRate, options_.SidewaysRepeat, options_.SidewaysRepeatDelay,
          options_.SidewaysRepeatRate);
    store(DownDelay, DownRate, options_.DownRepeat, options_.DownRepeatDelay, options_.DownRepeatRate);
}

}  // namespace brikkon
