/*
 * Writes and reads the value reply through one table, Places, which pairs a field's position with
 * the member that holds it. Both functions walk that table, so a field missing from it is neither
 * written nor read.
 */
#include "protocol/ValueReply.h"

#include "protocol/ResultMessage.h"

#include <array>
#include <vector>

namespace brikkon {

namespace {

// Each field with its place in the reply.
constexpr std::array<std::pair<ValueField, std::string ValueReply::*>, 4> Places{{
    {ValueField::NewestVersion, &ValueReply::newestVersion},
    {ValueField::P, &ValueReply::p},
    {ValueField::VersionText, &ValueReply::versionText},
    {ValueField::Replays, &ValueReply::replays},
}};

} // namespace

std::string WriteValueReply(const ValueReply& reply)
{
    // Positions that Places does not name stay empty, so a reply with version 4.12 begins
    // "OK|||4.12|".
    std::array<std::string_view, std::size_t(ValueField::Count)> fields{};
    fields[std::size_t(ValueField::Status)] = OkStatus;
    for (const auto& [place, member] : Places)
        fields[std::size_t(place)] = reply.*member;
    std::string text;
    for (const std::string_view field : fields)
        text.append(field).append("|");
    return text;
}

ValueReply ReadValueReply(std::string_view reply)
{
    // The result has Count entries however short the reply is, which keeps the indexing below in
    // range. The status is not looked at here.
    const std::vector<std::string> fields = ReplyFields(reply, std::size_t(ValueField::Count));
    ValueReply read;
    for (const auto& [place, member] : Places)
        read.*member = fields[std::size_t(place)];
    return read;
}

} // namespace brikkon
