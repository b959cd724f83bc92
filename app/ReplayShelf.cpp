#include "app/ReplayShelf.h"

#include "app/TScoresAll.h"
#include "core/AtomicWrite.h"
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

// The name as the best-scores table keeps it, for a player named in a file
// kept before the shelf named players as the table does.
std::string TableName(const std::string& utf8)
{
    return DecodeFieldText(EncodeFieldText(utf8, TScoresAll::MaxNameLength));
}

bool IsEntry(Variant variant, int rank)
{
    return IsVariantNumber(VariantNumber(variant)) && rank >= 1 && rank <= TScoresAll::RankCount;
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
// zeros, a percent-encoded name (which never holds a '+') and, for the
// second to fifth of alike lines, their number less one.
const QRegularExpression& OurFileName()
{
    static const QRegularExpression pattern(QStringLiteral("^[0-") + QString::number(VariantCount - 1) +
                                            QStringLiteral("]-(0|[1-9][0-9]{0,9})-[A-Za-z0-9._~%-]*(\\+[1-4])?\\.bkr$"));
    return pattern;
}

} // namespace

ReplayShelf::ReplayShelf(QString folder)
    : Folder(std::move(folder))
{
}

QString ReplayShelf::FileName(const TScoresAll& table, Variant variant, int rank)
{
    const std::uint32_t score = table.Score(variant, rank);
    const QString name = table.Name(variant, rank);
    int above = 0;
    for (int r = 1; r < rank; ++r)
        if (table.Score(variant, r) == score && table.Name(variant, r) == name)
            ++above;
    // Percent-encoding keeps plain names readable and any other name safe
    // for every file system: no '/', no leading dot, no control character.
    // The first of alike lines has no number, as every line had before.
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(name));
    const QString number = above > 0 ? QStringLiteral("+%1").arg(above) : QString();
    return QStringLiteral("%1-%2-%3%4.bkr").arg(VariantNumber(variant)).arg(score).arg(encoded, number);
}

bool ReplayShelf::Keep(const TScoresAll& table, Variant variant, int rank, const Replay& replay)
{
    if (!IsEntry(variant, rank) || replay.Start.Variant != variant || replay.Result.Score != table.Score(variant, rank))
        return false;
    const fs::path folder = PathOf(Folder);
    if (!MakePrivateFolder(folder))
        return false;
    RemoveStaleTemporaries(folder, [](const std::string& target) {
        return OurFileName().match(QString::fromStdString(target)).hasMatch();
    });
    Replay named = replay;
    named.Player = table.Name(variant, rank).toStdString();
    // Made 0600: the folder already keeps others out, the file keeps to the
    // same rule wherever it is copied.
    return WriteBytesAtomically(folder / PathOf(FileName(table, variant, rank)), EncodeReplay(named), FileMode);
}

std::optional<QString> ReplayShelf::Find(const TScoresAll& table, Variant variant, int rank) const
{
    if (!IsEntry(variant, rank))
        return std::nullopt;
    const QString file = Folder + u'/' + FileName(table, variant, rank);
    const std::optional<Replay> replay = LoadReplay(PathOf(file));
    if (!replay || replay->Start.Variant != variant || replay->Result.Score != table.Score(variant, rank)
        || TableName(replay->Player) != table.Name(variant, rank).toStdString())
        return std::nullopt;
    return file;
}

void ReplayShelf::Prune(const TScoresAll& table)
{
    std::set<QString> named;
    for (int number = 0; number < VariantCount; ++number)
        for (int rank = 1; rank <= TScoresAll::RankCount; ++rank)
            named.insert(FileName(table, VariantFromNumber(number), rank));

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
