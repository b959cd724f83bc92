#include "app/ReplayShelf.h"

#include "app/TScoresAll.h"
#include "core/ReplayFile.h"
#include "protocol/NameEncoding.h"

#include <QRegularExpression>
#include <QUrl>

#include <filesystem>
#include <set>
#include <string>
#include <system_error>

namespace brikkon {

namespace {

namespace fs = std::filesystem;

constexpr fs::perms FolderMode = fs::perms::owner_all;
constexpr fs::perms FileMode = fs::perms::owner_read | fs::perms::owner_write;

fs::path PathOf(const QString& text)
{
    return fs::path(text.toStdString());
}

// The name as the best-scores table keeps it (the first characters that fit
// its field), so that a long name typed at the entry and the one the table
// gives back later lead to the same file.
std::string TableName(const std::string& utf8)
{
    return DecodeFieldText(EncodeFieldText(utf8, TScoresAll::MaxNameLength));
}

bool MakePrivateFolder(const fs::path& folder)
{
    std::error_code error;
    if (fs::is_directory(folder, error))
        return true;
    fs::create_directories(folder, error);
    if (error)
        return false;
    fs::permissions(folder, FolderMode, fs::perm_options::replace, error);
    return !error;
}

// What FileName gives and nothing else: a variant, a score without leading
// zeros and a percent-encoded name.
const QRegularExpression& OurFileName()
{
    static const QRegularExpression pattern(QStringLiteral("^[0-") + QString::number(VariantCount - 1) +
                                            QStringLiteral("]-(0|[1-9][0-9]{0,9})-[A-Za-z0-9._~%-]*\\.bkr$"));
    return pattern;
}

} // namespace

ReplayShelf::ReplayShelf(QString folder)
    : Folder(std::move(folder))
{
}

QString ReplayShelf::FileName(int variant, std::uint32_t score, const QString& name)
{
    // Percent-encoding keeps plain names readable and any other name safe
    // for every file system: no '/', no leading dot, no control character.
    const QByteArray encoded = QUrl::toPercentEncoding(QString::fromStdString(TableName(name.toStdString())));
    return QStringLiteral("%1-%2-%3.bkr").arg(variant).arg(score).arg(QString::fromLatin1(encoded));
}

bool ReplayShelf::Keep(int variant, const QString& name, const Replay& replay)
{
    if (!IsVariantNumber(variant) || VariantNumber(replay.Start.Variant) != variant)
        return false;
    const fs::path folder = PathOf(Folder);
    if (!MakePrivateFolder(folder))
        return false;
    Replay named = replay;
    named.Player = name.toStdString(); // the file keeps what fits
    const fs::path file = folder / PathOf(FileName(variant, replay.Result.Score, name));
    if (!SaveReplay(file, named))
        return false;
    // The folder already keeps others out; the file keeps to the same rule
    // wherever it is copied.
    std::error_code error;
    fs::permissions(file, FileMode, fs::perm_options::replace, error);
    return true;
}

std::optional<QString> ReplayShelf::Find(int variant, std::uint32_t score, const QString& name) const
{
    if (!IsVariantNumber(variant))
        return std::nullopt;
    const QString file = Folder + u'/' + FileName(variant, score, name);
    const std::optional<Replay> replay = LoadReplay(PathOf(file));
    if (!replay || VariantNumber(replay->Start.Variant) != variant || replay->Result.Score != score
        || TableName(replay->Player) != TableName(name.toStdString()))
        return std::nullopt;
    return file;
}

void ReplayShelf::Prune(const TScoresAll& table)
{
    std::set<QString> named;
    for (int variant = 0; variant < TScoresAll::VariantCount; ++variant)
        for (int rank = 1; rank <= TScoresAll::RankCount; ++rank)
            named.insert(FileName(variant, table.Score(variant, rank), table.Name(variant, rank)));

    std::error_code error;
    for (fs::directory_iterator it(PathOf(Folder), error), end; !error && it != end; it.increment(error)) {
        const QString name = QString::fromStdString(it->path().filename().string());
        std::error_code ignored;
        if (!OurFileName().match(name).hasMatch() || named.contains(name) || it->is_directory(ignored))
            continue;
        fs::remove(it->path(), ignored);
    }
}

} // namespace brikkon
