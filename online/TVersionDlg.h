#pragma once

#include <QDialog>

class QLabel;

namespace brikkon {

class DialogButtonRow;
class MessageTable;
class TOptions;

// The answer of a version check: the newest version the server knows, its
// message (or the invitation to download) and a link to the download page.
// It has no close box; OK (or Enter) is the only way out.
class TVersionDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int DesignWidth = 330;
    static constexpr int DesignHeight = 265;

    // Reads NewestVersion and VersionMessage of options as they are now.
    TVersionDlg(QWidget* owner, const TOptions& options, const MessageTable& messages);

    QLabel* Version = nullptr;     // "Version" and this program's version
    QLabel* Label1 = nullptr;      // "The newest version of Brikkon is"
    QLabel* VersionStr = nullptr;  // the server's version number
    QLabel* MessageStr = nullptr;
    QLabel* Label4 = nullptr;      // "Download"
    QLabel* Label3 = nullptr;      // the download page, a link
    DialogButtonRow* Buttons = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate(const TOptions& options, const MessageTable& messages);
    void Label3Click();
};

} // namespace brikkon
