/*
 * Runs one administrator's command on the result store. RunAdmin takes an optional "--database"
 * pair from the front, opens the store and hands the rest to Run, which picks the command. Wrong
 * arguments are thrown as Usage and become a message in RunAdmin. The status is 0 when all was
 * done, 1 when a result or ban was not found, and 2 for wrong usage or a StoreError.
 */
#include "server/AdminCommand.h"

#include "server/ResultStore.h"
#include "server/ServerOptions.h"
#include "server/UtcTime.h"

#include <charconv>
#include <optional>
#include <ostream>
#include <string>

namespace brikkon::server {

namespace {

struct Usage {
    std::string why;
};

// The type of `least` also picks the type that is read, unless the caller names one as "remove"
// does for its 64-bit ids.
template <class Number>
Number ToNumber(std::string_view text, Number least, std::string_view what)
{
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "12x" and an empty text are refused, as is a number too
    // large for the type.
    if (error != std::errc() || end != text.data() + text.size() || value < least)
        throw Usage{std::string(what) + " needs a whole number, not " + std::string(text)};
    return value;
}

int List(ResultStore& store, const std::vector<std::string_view>& arguments, std::ostream& out)
{
    ResultFilter filter;
    // Options come in pairs, and one given again replaces the earlier value. The missing value is
    // reported before the option's name is looked at.
    for (std::size_t i = 0; i < arguments.size(); i += 2) {
        if (i + 1 == arguments.size())
            throw Usage{std::string(arguments[i]) + " needs a value"};
        const std::string_view option = arguments[i];
        const std::string_view value = arguments[i + 1];
        if (option == "--variant")
            filter.type = ToNumber(value, 0, option);
        else if (option == "--address")
            filter.address = value;
        else if (option == "--limit")
            filter.limit = ToNumber(value, 1, option);
        else
            throw Usage{"unknown option of list: " + std::string(option)};
    }
    out << "id\ttime\taddress\tvariant\tscore\tname\tcountry\tplayed\n";
    for (const StoredResult& result : store.ListResults(filter))
        out << result.id << '\t' << FormatUtcTime(result.submitted) << '\t' << result.address << '\t' << result.type
            << '\t' << result.score << '\t' << result.name << '\t' << result.country << '\t'
            << (result.played ? "yes" : "no") << '\n';
    return 0;
}

int Run(ResultStore& store, std::string_view command, const std::vector<std::string_view>& rest, std::ostream& out,
        std::ostream& err, std::int64_t now)
{
    if (command == "list")
        return List(store, rest, out);
    if (command == "bans" && rest.empty()) {
        for (const std::string& address : store.BannedAddresses())
            out << address << '\n';
        return 0;
    }
    // Ids are handled one by one from the left. An unknown id sets the status to 1 and the loop
    // goes on, but one that is no number throws: in "remove 5 x" the removal of 5 has already been
    // carried out when x ends the command with status 2.
    if (command == "remove" && !rest.empty()) {
        int status = 0;
        for (const std::string_view id : rest) {
            if (store.RemoveResult(ToNumber<std::int64_t>(id, 1, "remove"))) {
                out << "removed " << id << '\n';
            } else {
                err << "brikkon-server admin: no result " << id << '\n';
                status = 1;
            }
        }
        return status;
    }
    if ((command == "ban" || command == "unban") && rest.size() == 1) {
        const std::string address(rest[0]);
        if (command == "ban") {
            store.Ban(address, now);
        } else if (!store.Unban(address)) {
            err << "brikkon-server admin: " << address << " is not banned\n";
            return 1;
        }
        // The ending completes both words: "ban" gives "banned", "unban" gives "unbanned".
        out << command << "ned " << address << '\n';
        return 0;
    }
    throw Usage{"unknown admin command or wrong arguments: " + std::string(command)};
}

} // namespace

int RunAdmin(const std::vector<std::string_view>& arguments, std::ostream& out, std::ostream& err, std::int64_t now)
{
    std::string database = ServerOptions().database;
    std::vector<std::string_view> rest = arguments;
    // The pair counts only in front of the command. A lone "--database" stays in `rest` and is
    // then taken for the command, which Run refuses.
    if (rest.size() >= 2 && rest[0] == "--database") {
        database = rest[1];
        rest.erase(rest.begin(), rest.begin() + 2);
    }
    try {
        // This has to come before rest[0] and rest.begin() + 1, which need at least one element.
        // The command's name is checked only in Run, after the store has been opened.
        if (rest.empty())
            throw Usage{"an admin command is needed"};
        const auto store = OpenResultStore(database);
        return Run(*store, rest[0], {rest.begin() + 1, rest.end()}, out, err, now);
    } catch (const Usage& usage) {
        err << "brikkon-server admin: " << usage.why << " (see --help)\n";
    } catch (const StoreError& error) {
        err << "brikkon-server admin: " << error.what() << '\n';
    }
    return 2;
}

} // namespace brikkon::server
