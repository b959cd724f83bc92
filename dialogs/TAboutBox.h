#pragma once

#include <QDialog>

class QLabel;

namespace brikkon {

class MessageTable;

// The About box: product name, version, the maker's notice and two links,
// one to the maker's web page and one for e-mail to the maker's support.
// While it exists the owner's flag aboutShowing is set, so that the owner's
// About and Exit commands can refuse to run meanwhile.
class TAboutBox : public QDialog {
    Q_OBJECT

public:
    TAboutBox(QWidget* owner, const MessageTable& messages, bool& aboutShowing);
    ~TAboutBox() override;

    // The address a link label opens: an e-mail address becomes a mailto:
    // with the product's subject, anything else is used as it stands.
    static QString LinkTarget(const QString& linkText);

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate(const MessageTable& messages);
    QLabel* MakeLink(const QString& text, const QString& hint);
    void Label1Click(const QLabel& link);

    bool& aboutShowing_;
    QLabel* Label1 = nullptr;
    QLabel* Label4 = nullptr;
};

}  // namespace brikkon
